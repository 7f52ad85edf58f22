/*
 * Builds a tool window that lists a bank of modules as a tree and lets the user carry a selection
 * into the flowchart. LoadBank parses the file into tree_, and FillDedTree mirrors it in the
 * widget, storing group and module indexes that DedModuleOf later resolves against the same bank.
 * Mouse moves over the tree reach hover, which previews the module under the pointer or, in the
 * left strip, calls StartDrop. There the selection is checked, packed into a TDedDrop and offered
 * to beginDrop. Once it is accepted, dropPending_ freezes the preview until UnSelect or closeEvent
 * clears it.
 */
#include "codegen/forms/dedies_form.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <filesystem>

#include "codegen/forms/editor_helpers.h"
#include "common/common_services.h"
#include "common/string_utils.h"
#include "platform/codec.h"
#include "platform/path_resolver.h"

namespace {

constexpr int kGroupRole = Qt::UserRole;      // index of the group, -1 for the root
constexpr int kModuleRole = Qt::UserRole + 1;  // index of the module in its group, -1 for a group
constexpr int kDataRole = Qt::UserRole + 2;    // code lines shl 16 or header line

// A small picture per kind of node: the module's shape in the flowchart's colours.
QIcon pictureIcon(int picture, bool cut) {
  QPixmap pixmap(18, 14);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::darkBlue, 1.2));
  const QRectF r(2, 2, 14, 10);
  QColor fill(Qt::white);
  // Only the fill is chosen here; the outline follows below, so a kind without a case, such as
  // dpTest, stays white and still gets its diamond.
  switch (picture) {
    case dpInput: fill = QColor(0xC0, 0xFF, 0xC0); break;
    case dpAction: fill = QColor(0xFF, 0xD0, 0xA0); break;
    case dpConfiguration: fill = QColor(0xC0, 0xE0, 0xFF); break;
    case dpCall: fill = QColor(0xFF, 0xFF, 0xC0); break;
    case dpGroup: fill = QColor(0xF0, 0xD0, 0x60); break;
    default: break;
  }
  p.setBrush(fill);
  if (picture == dpTest) {
    QPainterPath d;
    d.moveTo(9, 1);
    d.lineTo(17, 7);
    d.lineTo(9, 13);
    d.lineTo(1, 7);
    d.closeSubpath();
    p.drawPath(d);
  } else if (picture == dpStart || picture == dpEnd) {
    p.drawRoundedRect(r, 5, 5);
    // The box runs from y = 2 to y = 12, so y = 7 strikes it through the middle; cut has no effect
    // on the other shapes.
    if (cut) p.drawLine(QPointF(2, 7), QPointF(16, 7));
  } else if (picture == dpGroup) {
    p.drawRect(QRectF(1, 3, 16, 10));
    p.drawRect(QRectF(1, 1, 7, 2));
  } else {
    p.drawRect(r);
    if (picture == dpCall) {
      p.drawLine(QPointF(4, 2), QPointF(4, 12));
      p.drawLine(QPointF(14, 2), QPointF(14, 12));
    }
  }
  return QIcon(pixmap);
}

}  // namespace

void FillDedTree(QTreeWidget* tree, const TDedTree& bank) {
  tree->clear();
  auto* root = new QTreeWidgetItem(tree, {toQ(bank.rootText)});
  // The -1 has to be stored: a role never set reads back as 0 through toInt, and DedModuleOf would
  // take the root for the first module of the first group.
  root->setData(0, kGroupRole, -1);
  root->setData(0, kModuleRole, -1);
  root->setIcon(0, pictureIcon(dpGroup, false));
  for (size_t g = 0; g < bank.groups.size(); ++g) {
    const TDedGroup& group = bank.groups[g];
    auto* node = new QTreeWidgetItem(root, {toQ(group.title)});
    node->setData(0, kGroupRole, static_cast<int>(g));
    node->setData(0, kModuleRole, -1);
    node->setData(0, kDataRole, group.line);
    node->setIcon(0, pictureIcon(dpGroup, false));
    for (size_t k = 0; k < group.modules.size(); ++k) {
      const TDedModule& m = group.modules[k];
      // The codes word before the title is read, not shown: the picture tells the kind.
      auto* leaf = new QTreeWidgetItem(node, {toQ(m.title)});
      // Positions are kept, not addresses, so an item can only be resolved against the bank it was
      // filled from; when the bank is rebuilt, the tree must be filled again.
      leaf->setData(0, kGroupRole, static_cast<int>(g));
      leaf->setData(0, kModuleRole, static_cast<int>(k));
      leaf->setData(0, kDataRole, m.Data());
      leaf->setIcon(0, pictureIcon(m.picture, m.cut));
    }
  }
  root->setExpanded(true);
}

const TDedModule* DedModuleOf(const QTreeWidgetItem* item, const TDedTree& bank) {
  if (!item) return nullptr;
  const int g = item->data(0, kGroupRole).toInt();
  const int k = item->data(0, kModuleRole).toInt();
  // Negative indexes are ruled out before the casts, since -1 as a size_t would be a huge number.
  // The pointer returned leads into the bank and lasts only as long as its vectors are left
  // unchanged.
  if (g < 0 || k < 0 || static_cast<size_t>(g) >= bank.groups.size()) return nullptr;
  const TDedGroup& group = bank.groups[static_cast<size_t>(g)];
  return static_cast<size_t>(k) < group.modules.size() ? &group.modules[static_cast<size_t>(k)] : nullptr;
}

TDediesForm::TDediesForm(const std::string& dataRoot, QWidget* parent) : QWidget(parent, Qt::Tool), dataRoot_(dataRoot) {
  setObjectName(QStringLiteral("DediesForm"));
  setWindowTitle(toQ("Modules dédiés"));
  resize(340, 450);
  Tv = new QTreeWidget(this);
  Tv->setObjectName(QStringLiteral("Tv"));
  Tv->setHeaderHidden(true);
  Tv->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Without tracking, Qt sends moves only while a button is held, and the preview could not follow
  // a free pointer. The filter sits on the viewport because that is the widget that receives them.
  Tv->setMouseTracking(true);
  Tv->viewport()->setMouseTracking(true);
  Tv->viewport()->installEventFilter(this);
  edCode = new QsciScintilla(this);
  edCode->setObjectName(QStringLiteral("edCode"));
  edCode->setMarginWidth(0, 0);
  edCode->setMarginWidth(1, 0);
  edCode->setReadOnly(true);
  edCode->setEolMode(QsciScintilla::EolWindows);
  edCode->SendScintilla(QsciScintillaBase::SCI_SETHSCROLLBAR, 0UL);
  edCode->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  edCode->setFixedHeight(29);
  ChoisitAnalyseur(edCode, 'c');
  MemoCom = new QPlainTextEdit(this);
  MemoCom->setObjectName(QStringLiteral("MemoCom"));
  MemoCom->setReadOnly(true);
  MemoCom->setFixedHeight(70);
  bHMax = new QPushButton(toQ("Hauteur max."), this);
  bHMax->setObjectName(QStringLiteral("bHMax"));
  bHMax->setCheckable(true);
  bAide = new QPushButton(toQ("Aide"), this);
  bAide->setObjectName(QStringLiteral("bAide"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(bHMax);
  buttons->addStretch(1);
  buttons->addWidget(bAide);
  auto* all = new QVBoxLayout(this);
  all->addLayout(buttons);
  all->addWidget(Tv, 1);
  all->addWidget(edCode);
  all->addWidget(MemoCom);
  connect(bAide, &QPushButton::clicked, this, []() { ShowHelpTopic(1, 3); });
  // Down stretches the window to the available height less 4 pixels; up goes back to the
  // constructor's 450, or less on a small screen, centred vertically. Width and horizontal
  // position are kept.
  connect(bHMax, &QPushButton::toggled, this, [this](bool down) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    if (down) {
      setGeometry(x(), area.top() + 2, width(), area.height() - 4);
    } else {
      resize(width(), std::min(450, area.height()));
      move(x(), area.top() + (area.height() - height()) / 2);
    }
  });
}

bool TDediesForm::Go() {
  // A bank already loaded is kept: later calls skip the file choice and only place, deselect and
  // show the window.
  if (bank_.empty()) {
    const std::string folder = resolvePath("ModulesDedies\\", PathContext{{}, {}, dataRoot_});
    std::string chosen;
    if (askBank) {
      chosen = askBank(folder);
    } else {
      chosen = QFileDialog::getOpenFileName(this, toQ("Modules dédiés"), QString::fromStdString(folder),
                                            toQ("Modules dédiés (*.ded);;Tous fichiers (*)"))
                   .toStdString();
    }
    if (chosen.empty()) return false;
    // The question is put only when autoLinks reports automatic linking, and manualLinks runs only
    // after a yes. Each callback is tested first because calling an empty std::function throws.
    if (autoLinks && autoLinks() && ShowMsg("Désactiver la liaison\rautomatique des modules ?", 1) && manualLinks)
      manualLinks();
    if (!LoadBank(chosen)) return false;
  }
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    resize(width(), std::min(height(), area.height() - 40));
    // Against the right edge, centred vertically: on a 1920 x 1040 area at the origin, a 340 x 450
    // window goes to x = 1919 - 340 - 2 = 1577 and y = (1040 - 450) / 2 = 295.
    move(std::max(area.left(), area.right() - width() - 2), area.top() + (area.height() - height()) / 2);
  }
  UnSelect();
  return true;
}

bool TDediesForm::LoadBank(const std::string& realPath) {
  std::vector<std::string> lines;
  std::string error;
  // Nothing is assigned before the read succeeds, so a failure leaves the former bank, title and
  // tree in place.
  if (!ReadDedFile(realPath, lines, error)) {
    ShowMsg(error, 3);
    return false;
  }
  bank_ = realPath;
  tree_.rootText = utf8ToCp1252(std::filesystem::path(realPath).stem().string());
  setWindowTitle(toQ(tree_.rootText));
  ConstruitTV(tree_, lines, false, testModules && testModules());
  FillDedTree(Tv, tree_);
  if (tree_.errorLine >= 0) ShowMsg("Erreur dans le fichier DED:\r" + tree_.error, 3);
  // hovered_ points into tree_, which has just been rebuilt, so the old address must not be
  // compared or used again.
  hovered_ = nullptr;
  showModule(nullptr);
  return true;
}

void TDediesForm::UnSelect() {
  Tv->clearSelection();
  // While this flag is set, hover is idle and StartDrop refuses, so a finished drop has to come
  // through here, or through closing the window, before the next one.
  dropPending_ = false;
  chosen_.reset();
  hovered_ = nullptr;
  showModule(nullptr);
  show();
  raise();
}

std::vector<const TDedModule*> TDediesForm::selection(std::string* group) const {
  std::vector<const TDedModule*> modules;
  for (const QTreeWidgetItem* item : Tv->selectedItems())
    if (const TDedModule* m = DedModuleOf(item, tree_)) {
      modules.push_back(m);
      // Overwritten for each module: with modules from several groups, the title of the last one
      // visited remains.
      if (group && item->parent()) *group = fromQ(item->parent()->text(0));
    }
  return modules;
}

int TDediesForm::SelectionValide() {
  const QList<QTreeWidgetItem*> items = Tv->selectedItems();
  for (const QTreeWidgetItem* item : items)
    if (!DedModuleOf(item, tree_)) {
      // Clearing the selection after a refusal also keeps the message from coming back: hover
      // calls StartDrop on every move in the left strip while something is selected.
      ShowMsg(fromQ(item->text(0)) + "\rn'est pas un module valide", 2);
      Tv->clearSelection();
      return 0;
    }
  const std::vector<const TDedModule*> modules = selection();
  if (!DedGroupable(modules)) {
    ShowMsg("On ne peut grouper\rque des séquences.", 2);
    Tv->clearSelection();
    return 0;
  }
  return static_cast<int>(modules.size());
}

bool TDediesForm::StartDrop() {
  // Emptiness is tested before SelectionValide, so an empty selection ends here without a message.
  if (dropPending_ || Tv->selectedItems().isEmpty() || SelectionValide() == 0) return false;
  std::string group;
  const std::vector<const TDedModule*> modules = selection(&group);
  const TDedDrop drop = DedDropOf(modules, group);
  // The code shown is the dropped module's, not that of the last module the pointer crossed.
  edCode->setText(toQ(drop.code));
  edCode->setFixedHeight(17 * std::max(1, edCode->lines()) + 12);
  MemoCom->setPlainText(toQ("Déposer le module dans l'algorigramme.."));
  // chosen_ and dropPending_ are set only after beginDrop has accepted; with no callback
  // installed, or on a refusal, the window goes on hovering.
  if (!beginDrop || !beginDrop(drop)) return false;
  chosen_ = drop;
  dropPending_ = true;
  return true;
}

void TDediesForm::showModule(const TDedModule* m) {
  if (!m) {
    edCode->setText(QString());
    MemoCom->clear();
    return;
  }
  edCode->setText(toQ(m->CodeText()));
  // 17 pixels a line plus 12: three lines give 63, and empty code still gets the 29 of one line.
  edCode->setFixedHeight(17 * std::max<int>(1, static_cast<int>(m->code.size())) + 12);
  // Help lines that begin with a blank continue the line before.
  std::string help;
  for (const std::string& line : m->help) help += (help.empty() ? "" : "\r\n") + line;
  MemoCom->setPlainText(toQ(help));
}

void TDediesForm::hover(const QPoint& pos) {
  if (dropPending_) return;
  if (pos.x() < 50 && !Tv->selectedItems().isEmpty()) {
    StartDrop();
    return;
  }
  const TDedModule* m = DedModuleOf(Tv->itemAt(pos), tree_);
  // Moves within one module end here, so the help text is not reset and keeps its scroll position.
  if (m == hovered_) return;
  hovered_ = m;
  showModule(m);
}

bool TDediesForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Tv->viewport() && event->type() == QEvent::MouseMove) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Called before the move is swallowed below, so dragging a pressed module into the left strip
    // still starts the drop.
    hover(mouse->position().toPoint());
    // A module pressed and dragged toward the page is the one dropped: the pointer crossing
    // other modules on its way does not add them to the selection. Several modules are
    // dropped together only when chosen together (Ctrl or Shift click).
    if (mouse->buttons() != Qt::NoButton) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TDediesForm::closeEvent(QCloseEvent* event) {
  // The pending state goes first, so a closed callback that asks DropPending or Chosen already
  // finds nothing.
  dropPending_ = false;
  chosen_.reset();
  if (closed) closed();
  QWidget::closeEvent(event);
}
