/*
 * Shows one flowchart page in a scroll area and passes Qt mouse, key and focus events in page
 * coordinates to the editing state machine. The constructor hooks lambdas into the document, which
 * then asks through them for repaints, scrolling, text prompts and link blinking; the destructor
 * takes them out again. A page point is a viewport point plus the scroll-bar values, and painting
 * applies the opposite shift. The in-place editors are children of the viewport placed at fixed
 * viewport positions, so scrolling closes them and stores their text. Links that a paint reports
 * as bad are repaired later from the event loop.
 */
#include "flowchart/forms/flow_canvas.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <array>

#include "common/common_services.h"
#include "common/forms/get_txt_form.h"
#include "flowchart/document_commands.h"
#include "flowchart/forms/module_dialogs.h"
#include "flowchart/paint/flowchart_painter.h"
#include "platform/codec.h"

namespace {

// Cursor pictures of the program's own cursors, in TSurfaceCursor order, with hot spots.
struct OwnCursor {
  const char* file;
  int hotX, hotY;
};
constexpr std::array<OwnCursor, kOwnCursorCount> kOwnCursors{{
    {"linked_left.png", 2, 16},
    {"linked_right.png", 29, 16},
    {"linked_down.png", 16, 29},
    {"join_left.png", 16, 16},
    {"join_right.png", 16, 16},
    {"join_down.png", 16, 16},
    {"join_up.png", 16, 16},
    {"place_start.png", 2, 2},
    {"place_sequence.png", 2, 2},
    {"place_decision.png", 2, 2},
    {"place_end.png", 2, 2},
    {"place_comment.png", 2, 2},
    {"place_annotation.png", 2, 2},
}};

QCursor cursorFor(TSurfaceCursor c) {
  const int i = static_cast<int>(c);
  // The program's own cursors hold the enum values below kOwnCursorCount; the values above them go
  // to the Qt shapes in the switch.
  if (i < kOwnCursorCount) {
    static std::array<std::optional<QCursor>, kOwnCursorCount> cache;
    auto& slot = cache[static_cast<size_t>(i)];
    // Each picture is loaded at its first use and then kept, since the cursor is set again after
    // every mouse event. A picture that fails to load is kept as the plain arrow and not tried
    // again.
    if (!slot) {
      const OwnCursor& own = kOwnCursors[static_cast<size_t>(i)];
      const QPixmap pixmap(QStringLiteral(":/cursors/") + QString::fromLatin1(own.file));
      slot = pixmap.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(pixmap, own.hotX, own.hotY);
    }
    return *slot;
  }
  switch (c) {
    case TSurfaceCursor::Move: return QCursor(Qt::SizeAllCursor);
    case TSurfaceCursor::Cross: return QCursor(Qt::CrossCursor);
    case TSurfaceCursor::No: return QCursor(Qt::ForbiddenCursor);
    case TSurfaceCursor::SizeHor: return QCursor(Qt::SizeHorCursor);
    case TSurfaceCursor::SizeVer: return QCursor(Qt::SizeVerCursor);
    default: return QCursor(Qt::ArrowCursor);
  }
}

// CR LF line ends of the model from a Qt editor's text, and back.
std::string fromEditor(const QString& text) {
  std::string bytes = fromQ(text);
  std::string out;
  for (char c : bytes) {
    // Dropping CR and writing CR LF for each LF gives the same result whatever the input had:
    // "a\nb" and "a\r\nb" both become "a\r\nb".
    if (c == '\n') out += "\r\n";
    else if (c != '\r') out += c;
  }
  return out;
}

QString toEditor(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return toQ(out);
}

}  // namespace

TFlowCanvas::TFlowCanvas(TOBox& box, QWidget* parent) : QAbstractScrollArea(parent), box_(box), editor_(box) {
  // Without tracking, Qt sends moves only while a button is down, and hovering over a module could
  // not open its direct editor or sub-structure.
  viewport()->setMouseTracking(true);
  // Qt no longer erases the background before a paint, so the painting has to cover the whole
  // viewport.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  InstallFlowchartMetrics(box_);

  // The document may have grown or shrunk, so the scroll ranges are brought up to date before the
  // redraw.
  box_.OnRepaint = [this] {
    updateScrollBars();
    viewport()->update();
  };
  box_.OnZoomFont = [this] { InstallFlowchartMetrics(box_); };
  box_.VisibleArea = [this] {
    const QRect r = visiblePage();
    // Right and bottom are built from the size because QRect::right() is one less than left plus
    // width: from 100 with width 800 this gives 900, where right() gives 899.
    return TExtent{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  };
  box_.OnScrollBy = [this](int32_t dx, int32_t dy) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dx);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
  };
  box_.AskText = [](const std::string& prompt, const std::string& initial) -> std::optional<std::string> {
    TGetTxtForm form;
    std::string text = initial;
    // A cancelled prompt returns no value, which keeps it apart from an accepted empty text.
    if (!form.Go(prompt, text, true)) return std::nullopt;
    return text;
  };
  // A link blinks: pen width 2, lime on even steps, the background on odd ones, 25 ms apart.
  flashTimer_ = new QTimer(this);
  flashTimer_->setInterval(25);
  connect(flashTimer_, &QTimer::timeout, this, [this] {
    // With 4 steps the ticks repaint at 3, 2 and 1, then at 0, where paintEvent adds nothing and
    // the link is left in its normal look.
    if (--flashSteps_ <= 0) flashTimer_->stop();
    viewport()->update();
  });
  box_.OnFlashLink = [this](TFigure& m, int output, int steps) {
    flashModule_ = &m;
    flashOutput_ = output;
    flashSteps_ = steps;
    flashTimer_->start();
  };
  editor_.OnDoubleClick = [this](TFigure& m) { emit moduleDoubleClicked(&m); };
  connect(this, &TFlowCanvas::moduleDoubleClicked, this, [this](TFigure* m) {
    // documentChanged goes out only for a validated dialog, but the page is redrawn in both cases.
    if (OpenModuleDialog(box_, m, this)) emit documentChanged();
    viewport()->update();
  });
  editor_.OnChanged = [this] { emit documentChanged(); };
  editor_.OnTitleEdit = [this](TFigure& m, const TGeoRect& r) { openTitleEditor(m, r); };
  editor_.OnScrollHome = [this] { scrollToPage(0, 0); };

  // Scroll-bar drags suspend the shadows; the end of the drag repaints.
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
    connect(bar, &QScrollBar::sliderPressed, this, [this] { box_.Scrolling = true; });
    connect(bar, &QScrollBar::sliderReleased, this, [this] {
      box_.Scrolling = false;
      viewport()->update();
    });
  }
  updateScrollBars();
}

// The callbacks capture this canvas, and the document is only referenced, not owned, so it may
// live on; left in place they would call into a destroyed object. The sub-structure view is closed
// first, while its own document still exists.
TFlowCanvas::~TFlowCanvas() {
  closeSubStructure();
  box_.OnRepaint = nullptr;
  box_.OnZoomFont = nullptr;
  box_.VisibleArea = nullptr;
  box_.OnScrollBy = nullptr;
  box_.AskText = nullptr;
  box_.OnFlashLink = nullptr;
}

void TFlowCanvas::SetPopupMenus(QMenu* surface, QMenu* comment, QMenu* link, QMenu* module) {
  if (!comment && !link && !module) comment = link = module = surface;
  // The table in mousePressEvent picks menus by these slot numbers, so both must change together.
  menus_[0] = surface;
  menus_[1] = comment;
  menus_[2] = link;
  menus_[3] = module;
}

// The scroll-bar values are the page coordinates of the view's top left corner, one unit to a
// pixel.
QRect TFlowCanvas::visiblePage() const {
  return QRect(horizontalScrollBar()->value(), verticalScrollBar()->value(), viewport()->width(),
               viewport()->height());
}

void TFlowCanvas::scrollToPage(int x, int y) {
  horizontalScrollBar()->setValue(x);
  verticalScrollBar()->setValue(y);
}

void TFlowCanvas::updateScrollBars() {
  const TGeoRect bounds = DrawingBounds(box_);
  // The range is what does not fit: a drawing 1000 wide in a viewport of 600 scrolls from 0 to
  // 400, and one that fits gets 0. A shrinking range can move the bar's value, which comes back
  // through scrollContentsBy and closes the in-place editors.
  horizontalScrollBar()->setRange(0, std::max(0, bounds.right - viewport()->width()));
  verticalScrollBar()->setRange(0, std::max(0, bounds.bottom - viewport()->height()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  verticalScrollBar()->setPageStep(viewport()->height());
  horizontalScrollBar()->setSingleStep(16);
  verticalScrollBar()->setSingleStep(16);
}

void TFlowCanvas::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

void TFlowCanvas::scrollContentsBy(int, int) {
  // The editors would stay at their old viewport position while their modules move away, so they
  // are closed and their text is kept. This comes before the redraw, so the page shows the new
  // text.
  closeTitleEditor(true);
  closeDirectEditor();
  viewport()->update();
}

// --- painting ---------------------------------------------------------------------------

void TFlowCanvas::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  const QRect page = visiblePage();
  // After this shift everything is drawn in page coordinates, the reverse of what pointer() adds
  // to the mouse position.
  p.translate(-page.left(), -page.top());
  TFlowPaintOptions o;
  o.screen = true;
  o.moveAnchor = editor_.MoveAnchorSet();
  o.printScale = box_.Pbx().PrintScale;
  o.visible = {page.left(), page.top(), page.left() + page.width(), page.top() + page.height()};
  o.overlay.dropOutline = editor_.DropOutline();
  if (box_.DroppedModule) o.overlay.dropType = box_.DroppedModule->Typ;
  o.overlay.band = editor_.BandRect();
  o.overlay.rubberSegment = editor_.RubberSegment();
  o.overlay.heldAnnotation = editor_.HeldAnnotation();
  o.overlay.frame = frame_;
  std::vector<TBadLink> bad;
  PaintFlowchart(p, box_, o, &bad);
  // The module may have left the document since the blinking began, so it is looked up there
  // before the pointer is followed.
  if (flashSteps_ > 0 && box_.Pbx().IndexOf(flashModule_) >= 0) {
    // The mask keeps the output at 0 or 1, the two outgoing links of a module.
    if (const TLien* link = flashModule_->Link[static_cast<size_t>(flashOutput_ & 1)].get()) {
      QPolygon poly;
      for (int i = 0; i < link->PointCount(); ++i) poly << QPoint(link->X(i), link->Y(i));
      p.setPen(QPen(ToQColor(flashSteps_ % 2 == 0 ? 0x00FF00 : BackColor), 2));
      p.drawPolyline(poly);
    }
  }
  // A link with a bad coordinate is repaired after the paint, never during it.
  if (!bad.empty() && !repairQueued_ && box_.Zoom < 3 && !o.moveAnchor) {
    badLinks_.clear();
    for (const TBadLink& b : bad) badLinks_.push_back({b.module, b.output});
    repairQueued_ = true;
    // A zero delay runs the repair once control is back in the event loop. With this canvas as
    // context, Qt drops the call if the canvas is destroyed first.
    QTimer::singleShot(0, this, [this] { repairBadLinks(); });
  }
}

void TFlowCanvas::repairBadLinks() {
  // The flag is cleared before the work, so a paint that follows can queue another round.
  repairQueued_ = false;
  // The list is taken into a local, so nothing that runs during the loop can change what is being
  // walked. The clear() then gives the moved-from member a known empty state.
  const auto links = std::move(badLinks_);
  badLinks_.clear();
  bool repaired = false;
  for (const auto& [module, output] : links)
    if (RepairBadLink(box_, module, output)) repaired = true;
  if (repaired) emit documentChanged();
  viewport()->update();
}

// --- mouse ------------------------------------------------------------------------------

TPointerEvent TFlowCanvas::pointer(QMouseEvent* event, bool release) const {
  const QRect page = visiblePage();
  TPointerEvent e;
  // The position is cut to whole pixels before the scroll offset is added: a click at 40.7 with
  // the bar at 200 is page point 240.
  e.x = static_cast<int32_t>(event->position().x()) + page.left();
  e.y = static_cast<int32_t>(event->position().y()) + page.top();
  // For a move event Qt reports no button here, so the editor sees None and learns from held
  // whether one is down.
  switch (event->button()) {
    case Qt::LeftButton: e.button = TButton::Left; break;
    case Qt::RightButton: e.button = TButton::Right; break;
    case Qt::MiddleButton: e.button = TButton::Middle; break;
    default: e.button = TButton::None; break;
  }
  // A release counts as not held even when another button is still down.
  e.held = !release && event->buttons() != Qt::NoButton;
  e.shift = event->modifiers() & Qt::ShiftModifier;
  e.ctrl = event->modifiers() & Qt::ControlModifier;
  return e;
}

void TFlowCanvas::updateCursor() { viewport()->setCursor(cursorFor(editor_.cursor())); }

// The state machine may have changed both its cursor and its overlays, so each event handler ends
// here and the whole view is redrawn.
void TFlowCanvas::afterEvent() {
  updateCursor();
  viewport()->update();
}

void TFlowCanvas::mousePressEvent(QMouseEvent* event) {
  // The sub-structure view: a middle click toggles zoom 2 and 3 and fits the view to it.
  if (&box_ == SubStructureView.get() && event->button() == Qt::MiddleButton) {
    // Any zoom other than 2 goes to 2 first. The extent is read after the change, since the window
    // is fitted to the new size with 20 pixels to spare: an extent of 300 by 200 gives 320 by 220.
    SetZoom(box_, box_.Zoom == 2 ? 3 : 2);
    const TExtent e = box_.GetExtent(3);
    resize(e.Right + 20, e.Bottom + 20);
    viewport()->update();
    return;
  }
  setFocus(Qt::MouseFocusReason);
  // The pending title is stored before the press reaches the editor, so the new gesture starts
  // from the document with that title in it.
  closeTitleEditor(true);
  const TPointerEvent e = pointer(event);
  editor_.Press(e);
  afterEvent();
  const TPopupKind popup = editor_.popup();
  // The request is read and then cleared, or the same menu would open again at the next press.
  editor_.ClearPopup();
  if (popup != TPopupKind::None) {
    // The popup kinds are numbered differently from the menu slots: Comment is kind 4 but slot 1,
    // while Link is 2 in both. Surface is kind 1 and slot 0.
    static const int kMenuIndex[] = {0, 0, 2, 3, 1};  // None, Surface, Link, Module, Comment
    if (QMenu* menu = menus_[kMenuIndex[static_cast<int>(popup)]]) menu->popup(event->globalPosition().toPoint());
  }
}

void TFlowCanvas::mouseMoveEvent(QMouseEvent* event) {
  const TPointerEvent e = pointer(event);
  editor_.Move(e);
  // Direct editing follows the pointer only between gestures. A module with a File shows its
  // sub-structure, others get a text editor, and end modules get neither. The test against
  // directModule_ keeps an open editor from being rebuilt, and its cursor position lost, at each
  // move.
  if (box_.DirectEdit && editor_.mode() == TSurfaceEditor::Mode::Idle) {
    TFigure* m = editor_.MouseModule();
    if (m && m != directModule_ && m->Typ != ftEnd) {
      if (!m->File.empty()) ShowSubStructure(m);
      else showDirectEditor(*m);
    }
  }
  // The view's outline is taken 2 pixels smaller, so its border already counts as outside: one
  // covering x 100 to 299 stays open for x 102 to 297.
  if (subView_ && !subView_->geometry().adjusted(2, 2, -2, -2).contains(event->position().toPoint()))
    closeSubStructure();
  afterEvent();
}

void TFlowCanvas::mouseReleaseEvent(QMouseEvent* event) {
  editor_.Release(pointer(event, true));
  afterEvent();
}

void TFlowCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  const TPointerEvent e = pointer(event);
  // Qt sends a double click in place of the second press, so for the other buttons it is handed on
  // as an ordinary press; otherwise every second quick click would be lost.
  if (e.button == TButton::Left) editor_.DoubleClick(e);
  else editor_.Press(e);
  afterEvent();
}

void TFlowCanvas::leaveEvent(QEvent* event) {
  editor_.Leave();
  afterEvent();
  QAbstractScrollArea::leaveEvent(event);
}

void TFlowCanvas::focusOutEvent(QFocusEvent* event) {
  // A popup menu of our own takes the focus on purpose, and so does a message of the
  // program telling why a link cannot end there: the link being drawn goes on after it.
  // Anything else ends the gesture.
  const bool messageOverLink =
      editor_.mode() == TSurfaceEditor::Mode::LinkDrawing && QApplication::activeModalWidget() != nullptr;
  if (event->reason() != Qt::PopupFocusReason && !messageOverLink) {
    editor_.CancelGesture();
    afterEvent();
  }
  QAbstractScrollArea::focusOutEvent(event);
}

bool TFlowCanvas::viewportEvent(QEvent* event) {
  // Losing the mouse grab (another window took it) ends the gesture like Escape.
  if (event->type() == QEvent::UngrabMouse && editor_.mode() != TSurfaceEditor::Mode::Idle &&
      editor_.mode() != TSurfaceEditor::Mode::Placing && editor_.mode() != TSurfaceEditor::Mode::LinkDrawing) {
    editor_.CancelGesture();
    afterEvent();
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void TFlowCanvas::keyPressEvent(QKeyEvent* event) {
  // Zero stands for a key the editor is not asked about; it goes on to the base class.
  int key = 0;
  switch (event->key()) {
    case Qt::Key_Left: key = kKeyLeft; break;
    case Qt::Key_Right: key = kKeyRight; break;
    case Qt::Key_Up: key = kKeyUp; break;
    case Qt::Key_Down: key = kKeyDown; break;
    case Qt::Key_Delete: key = kKeyDelete; break;
    case Qt::Key_Escape: key = kKeyEscape; break;
    default:
      if ((event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) ||
          (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9))
        key = event->key();  // Qt's codes of letters and digits are their upper-case characters
      break;
  }
  const Qt::KeyboardModifiers mods = event->modifiers();
  // Alt and Meta combinations are left to the rest of the program. An arrow key the editor does
  // not take reaches the base class too, which scrolls the page with it.
  if (key && !(mods & (Qt::AltModifier | Qt::MetaModifier)) &&
      editor_.Key(key, mods & Qt::ShiftModifier, mods & Qt::ControlModifier)) {
    afterEvent();
    event->accept();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

// --- in-place editors ---------------------------------------------------------------------

void TFlowCanvas::openTitleEditor(TFigure& module, const TGeoRect& r) {
  // An editor still open is dropped without storing its text; callers that want it kept must close
  // it with commit before.
  closeTitleEditor(false);
  titleEditor_ = new QPlainTextEdit(viewport());
  titleEditor_->setFont(FlowchartFont(box_.Zoom, box_.BoldLines));
  titleEditor_->setFrameStyle(0);
  titleEditor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  titleEditor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette pal = titleEditor_->palette();
  // The editor takes the fill colour of its module, so the title seems to be edited in place.
  pal.setColor(QPalette::Base, ToQColor(ModuleColours(box_, module).fill));
  titleEditor_->setPalette(pal);
  const QRect page = visiblePage();
  titleEditor_->setGeometry(r.left - page.left(), r.top - page.top(), r.right - r.left, r.bottom - r.top);
  titleEditor_->setPlainText(toEditor(module.Title));
  titleEditor_->selectAll();
  titleEditor_->show();
  titleEditor_->setFocus();
}

void TFlowCanvas::closeTitleEditor(bool commit) {
  if (!titleEditor_) return;
  QPlainTextEdit* ed = titleEditor_;
  // The member is cleared before the commit, because storing the title may repaint or scroll and
  // so lead back here; the second call then finds nothing to close.
  titleEditor_ = nullptr;
  if (commit) editor_.CommitTitle(fromEditor(ed->toPlainText()));
  ed->hide();
  // Deletion waits for the event loop, as an event of the widget itself may still be under way.
  ed->deleteLater();
  viewport()->update();
}

bool TFlowCanvas::SetDirectEdit(bool on) {
  // Closing first stores the text of an open editor before the mode changes.
  closeDirectEditor();
  return DirectEditMode(box_, on, true);
}

void TFlowCanvas::showDirectEditor(TFigure& module) {
  closeDirectEditor();
  // A text without line breaks counts as one line: two line breaks make 3 lines and a height of
  // 100, one makes 2 lines and a height of 40. A decision stays at 25 whatever its text.
  const int lines = static_cast<int>(std::count(module.Text.begin(), module.Text.end(), '\n')) + 1;
  const int height = module.Typ == ftDecision ? 25 : (lines > 2 ? 100 : 40);
  const int width = (module.Typ == ftComment || module.Typ == ftAnnotation) ? module.Width + 30 : 200;
  uint32_t colour = 0xFFF5F5;
  if (module.Typ == ftSequence) colour = 0xF5FFFF;
  else if (module.Typ == ftDecision) colour = 0xF5FFF5;
  else if (module.Typ == ftComment || module.Typ == ftAnnotation) colour = 0xF5F5F5;
  directEditor_ = new QPlainTextEdit(viewport());
  QPalette pal = directEditor_->palette();
  pal.setColor(QPalette::Base, ToQColor(colour));
  directEditor_->setPalette(pal);
  directEditor_->setToolTip(toQ("Cliquer pour modifier directement.\rAgrandir la zône avec la molette."));
  const TPagePoint at = CentreEditor(module, width, height);
  const QRect page = visiblePage();
  directEditor_->setGeometry(at.x - page.left(), at.y - page.top(), width, height);
  // The text is set before textChanged is connected, so filling the editor does not mark the
  // document as modified.
  directEditor_->setPlainText(toEditor(module.Text));
  directModule_ = &module;
  box_.CurrentModule = &module;
  connect(directEditor_, &QPlainTextEdit::textChanged, this, [this] {
    // Typing marks the document at once, but the module's Text changes only when closeDirectEditor
    // runs.
    box_.Pbx().Modified = true;
    emit documentChanged();
  });
  if (directMenu_) {
    directEditor_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(directEditor_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
      // Both pointers are tested again, since the menu can be replaced or set to null while the
      // editor is open.
      if (directMenu_ && directEditor_) directMenu_->exec(directEditor_->mapToGlobal(at));
    });
  }
  directEditor_->show();
}

void TFlowCanvas::GrowDirectEditor() {
  if (!directEditor_ || !directModule_) return;
  // Each call multiplies by one and a half in whole numbers: a width of 200 becomes 300, then 450,
  // and a height of 40 becomes 60, then 90.
  const int width = directEditor_->width() * 3 / 2;
  const int height = directModule_->Typ == ftDecision ? directEditor_->height() : directEditor_->height() * 3 / 2;
  const TPagePoint at = CentreEditor(*directModule_, width, height);
  const QRect page = visiblePage();
  directEditor_->setGeometry(at.x - page.left(), at.y - page.top(), width, height);
}

void TFlowCanvas::closeDirectEditor() {
  if (!directEditor_) return;
  QPlainTextEdit* ed = directEditor_;
  // Cleared first for the same reason as the title editor: a scroll set off below would come back
  // into this method.
  directEditor_ = nullptr;
  // Its text goes back to the module (not for start and end modules).
  if (directModule_ && box_.Pbx().IndexOf(directModule_) >= 0 && directModule_->Typ != ftStart &&
      directModule_->Typ != ftEnd) {
    const std::string text = fromEditor(ed->toPlainText());
    // Unchanged text leaves the module alone, so its size is not worked out again for nothing.
    if (text != directModule_->Text) {
      directModule_->Text = text;
      directModule_->SetHW();
      box_.Pbx().Modified = true;
      emit documentChanged();
    }
  }
  // Forgetting the module lets the next hover over the same one open an editor again.
  directModule_ = nullptr;
  ed->hide();
  ed->deleteLater();
  viewport()->update();
}

// --- sub-structure view ---------------------------------------------------------------------

bool TFlowCanvas::ShowSubStructure(TFigure* module) {
  closeSubStructure();
  TExtent rect;
  // The free function of the same name prepares SubStructureView and the rectangle in page
  // coordinates; without the leading colons the member would call itself. When it fails, the old
  // view is already closed and no new one opens.
  if (!::ShowSubStructure(box_, module, {}, rect)) return false;
  // The view is a second canvas on its own document. It has both a Qt parent and a unique_ptr; the
  // pointer deletes it first, which also takes it off the parent's list of children, so it is not
  // deleted twice.
  subView_ = std::make_unique<TFlowCanvas>(*SubStructureView, viewport());
  subView_->setFrameStyle(QFrame::Box);
  subView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  subView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  subView_->setToolTip(toQ(SubStructureView->Hint));
  const QRect page = visiblePage();
  subView_->setGeometry(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top).translated(-page.topLeft()));
  subView_->show();
  return true;
}

void TFlowCanvas::closeSubStructure() {
  if (!subView_) return;
  // The view must go while its document still exists, because its destructor clears that
  // document's callbacks.
  subView_.reset();
  CloseSubStructure();
  viewport()->update();
}

// --- picture export -------------------------------------------------------------------------

QImage TFlowCanvas::Picture(bool monochrome) { return ExportImage(box_, ExportArea(box_), monochrome); }

void TFlowCanvas::CopyImage(bool monochrome) {
  // The area is worked out once, so the picture and the frame on screen match.
  const TExtent area = ExportArea(box_);
  QGuiApplication::clipboard()->setImage(ExportImage(box_, area, monochrome));
  // The frame shows what went to the clipboard without holding the interface.
  frame_ = TGeoRect{area.Left, area.Top, area.Right, area.Bottom};
  viewport()->update();
  // The wait runs in the event loop, and the call is dropped if the canvas is gone by then.
  QTimer::singleShot(1000, this, [this] {
    frame_.reset();
    viewport()->update();
  });
}

bool TFlowCanvas::SaveImage(const QString& fileName, bool monochrome) { return Picture(monochrome).save(fileName); }
