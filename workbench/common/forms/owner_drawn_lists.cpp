/*
 * Draws list items by hand through delegates and gives combo boxes a caption label or word
 * descriptions. Picture items keep a 32-bit number in the model, from which the delegate picks a
 * cell of the strip. Two-part items are split at paint time, with colours and alignment read from
 * the widget's own Style. In the documented combo box, showPopup, describe and hidePopup work as
 * one cycle, and a single-shot timer reports the new text.
 */
#include "common/forms/owner_drawn_lists.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "platform/codec.h"

namespace {

constexpr int kObjectRole = Qt::UserRole + 1;

// The lowest byte is red, so 0x800000 gives a dark blue, not a dark red.
QColor colour(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

class BmpDelegate : public QStyledItemDelegate {
 public:
  explicit BmpDelegate(TBmpListBox* list) : QStyledItemDelegate(list), list_(list) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    if (list_->StripUsable())
      s.setHeight(std::max(option.fontMetrics.height(), list_->Strip().height()) + 2 * list_->TopAndBottomMargin);
    return s;
  }
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    p->fillRect(r, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
    int textLeft = r.left() + list_->BmpItemWidth();
    if (list_->StripUsable()) {
      // Object 0x00020005 picks cell 2; with 16-pixel cells the copy starts at x = 32.
      const uint32_t cell = index.data(kObjectRole).toUInt() >> 16;
      const int w = list_->BmpItemWidth();
      // The product is taken in 64 bits because the cell can be as high as 65535. A cell past the
      // strip's end draws no picture, yet the text keeps its indent.
      if (static_cast<int64_t>(cell) * w < list_->Strip().width()) {
        QImage picture = list_->Strip().copy(static_cast<int>(cell) * w, 0, w, list_->Strip().height());
        // With an alpha channel, a pixel value of 0 is fully transparent, so the loop can blank
        // out the key colour. It works on a copy, and the strip stays whole.
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        const QRgb transparent = colour(list_->TransparentColor).rgb();
        for (int y = 0; y < picture.height(); ++y)
          for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) == (transparent & 0xFFFFFF)) picture.setPixel(x, y, 0);
        p->drawImage(r.left() + list_->LeftMargin, r.top() + (r.height() - picture.height()) / 2, picture);
      }
      textLeft += 2 * list_->LeftMargin;
    }
    p->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    p->drawText(QRect(textLeft, r.top(), r.right() - textLeft, r.height()), Qt::AlignVCenter | Qt::TextShowMnemonic,
                index.data().toString());
  }

 private:
  TBmpListBox* list_;
};

// Draws a two-part item on its line colour.
void paintTwoPart(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index, const TTwoPartStyle& s,
                  QWidget* owner) {
  const QRect r = option.rect;
  const bool selected = option.state & QStyle::State_Selected;
  const QColor back = selected ? (s.Couleur.ItemSelect ? colour(s.Couleur.ItemSelect) : option.palette.color(QPalette::Button))
                               : colour(index.row() % 2 ? s.Couleur.LignePaire : s.Couleur.LigneImpaire);
  p->fillRect(r, back);
  const QString full = index.data().toString();
  const auto [first, second] = SplitTwoPart(fromQ(full), s.CarSep, s.RepOnly);
  const QString a = toQ(first), b = toQ(second.substr(0, 255));
  const QFontMetrics& fm = option.fontMetrics;
  const int wb = fm.horizontalAdvance(b), wa = fm.horizontalAdvance(a);
  // Gauche is the starting case. For Droite, with right edge 200, wa 60 and wb 40, xb is 158 and
  // xa 98, so a text that is too wide loses the start of its first part, not the end of its
  // second.
  int xa = r.left() + 2, xb = xa + wa;
  if (s.PositionTexte == TPosition::Droite) {
    xb = r.right() - 2 - wb;
    xa = xb - wa;
  } else if (s.PositionTexte == TPosition::Centre) {
    xa = r.left() + (r.width() - wa - wb) / 2;
    xb = xa + wa;
  }
  // drawText at a point takes the baseline, so the ascent is added to the centred top.
  const int y = r.top() + (r.height() - fm.height()) / 2 + fm.ascent();
  p->setPen(colour(selected ? s.Couleur.PathSelect : s.Couleur.PathNonSelect));
  p->drawText(xa, y, a);
  p->setPen(colour(selected ? s.Couleur.FileSelect : s.Couleur.FileNonSelect));
  p->drawText(xb, y, b);
  if (owner) owner->setToolTip(full);
}

class TwoPartDelegate : public QStyledItemDelegate {
 public:
  TwoPartDelegate(const TTwoPartStyle& style, QWidget* owner) : QStyledItemDelegate(owner), style_(style), owner_(owner) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    paintTwoPart(p, option, index, style_, owner_);
  }

 private:
  // A reference, so a change to the widget's Style shows at the next paint. The delegate is a
  // child of that same widget and must not paint once the Style is gone.
  const TTwoPartStyle& style_;
  QWidget* owner_;
};

// The first word of a documented item, the rest its description.
QString firstWord(const QString& text) { return text.trimmed().section(QRegularExpression(QStringLiteral("[ \\t]+")), 0, 0); }
// Cuts at the first blank after trimming: "LOOP  repeats a block" gives "repeats a block", and a
// lone word gives an empty string.
QString description(const QString& text) {
  const QString t = text.trimmed();
  const qsizetype cut = t.indexOf(QRegularExpression(QStringLiteral("[ \\t]")));
  return cut < 0 ? QString() : t.mid(cut).trimmed();
}

// Shortens only what is drawn; the model keeps the whole item, which describe needs for the text
// after the word.
class WordDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = firstWord(option->text);
  }
};

}  // namespace

// --- picture list ------------------------------------------------------------------------

TBmpListBox::TBmpListBox(QWidget* parent) : QListWidget(parent) { setItemDelegate(new BmpDelegate(this)); }

void TBmpListBox::SetBitmapStrip(const QImage& strip) {
  strip_ = strip;
  // Row heights depend on the strip, so a repaint alone would keep the old ones.
  doItemsLayout();
  viewport()->update();
}

void TBmpListBox::SetBmpItemWidth(int width) {
  itemWidth_ = width;
  doItemsLayout();
  viewport()->update();
}

void TBmpListBox::AddItem(const QString& text, uint32_t object) {
  auto* item = new QListWidgetItem(text, this);
  item->setData(kObjectRole, object);
}

uint32_t TBmpListBox::ObjectOf(const QListWidgetItem* item) { return item->data(kObjectRole).toUInt(); }

// --- two-part items ------------------------------------------------------------------------

std::pair<std::string, std::string> SplitTwoPart(const std::string& text, char sep, bool repOnly) {
  std::string scan = text;
  // The separator is dropped only from the scan, so "src/lib/" splits into "src/" and "lib/".
  // Without repOnly it would give "src/lib/" and an empty second part.
  if (repOnly && !scan.empty() && scan.back() == sep) scan.pop_back();
  const size_t cut = scan.rfind(sep);
  if (cut == std::string::npos) return {std::string(), text};
  return {text.substr(0, cut + 1), text.substr(cut + 1)};
}

TrbListBox::TrbListBox(QWidget* parent) : QListWidget(parent) { setItemDelegate(new TwoPartDelegate(Style, this)); }

TrbComboBox::TrbComboBox(QWidget* parent) : QComboBox(parent), titre_(new QLabel(toQ("Titre"))) {
  setItemDelegate(new TwoPartDelegate(Style, this));
  // The label is a sibling of the box, since a child would be clipped to the box's own area.
  titre_->setParent(parent);
  titre_->adjustSize();
}

// For a box at (100, 50) sized 120 x 24, a 40 x 16 label and gap 2: BasP gives (100, 76), DroiteP
// (222, 54), GaucheP (58, 54) and HautP, by the last return, (100, 32).
QPoint TitrePlace(TrbComboBox::TTitrePosition position, const QRect& c, const QSize& label, int gap) {
  switch (position) {
    case TrbComboBox::BasP: return {c.left(), c.top() + c.height() + gap};
    case TrbComboBox::DroiteP: return {c.left() + c.width() + gap, c.top() + (c.height() - label.height()) / 2};
    case TrbComboBox::GaucheP: return {c.left() - label.width() - gap, c.top() + (c.height() - label.height()) / 2};
    case TrbComboBox::HautP: break;
  }
  return {c.left(), c.top() - label.height() - gap};
}

void TrbComboBox::placeTitre() {
  // geometry() is in the parent's coordinates, so the label has to have the same parent before it
  // is moved.
  if (titre_->parentWidget() != parentWidget()) titre_->setParent(parentWidget());
  titre_->move(TitrePlace(position_, geometry(), titre_->size(), gap_));
}

void TrbComboBox::SetPositionTitre(TTitrePosition position) {
  position_ = position;
  placeTitre();
}

void TrbComboBox::SetEspaceTitre(int gap) {
  gap_ = gap;
  placeTitre();
}

void TrbComboBox::SelectionneTexte(const QString& text) {
  const int i = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  setCurrentIndex(i >= 0 ? i : (count() > 0 ? 0 : -1));
}

void TrbComboBox::moveEvent(QMoveEvent* event) {
  QComboBox::moveEvent(event);
  placeTitre();
}

void TrbComboBox::resizeEvent(QResizeEvent* event) {
  QComboBox::resizeEvent(event);
  placeTitre();
}

void TrbComboBox::changeEvent(QEvent* event) {
  QComboBox::changeEvent(event);
  // A sibling does not inherit the box's state, so it is passed on by hand.
  if (event->type() == QEvent::EnabledChange) titre_->setEnabled(isEnabled());
  if (event->type() == QEvent::LayoutDirectionChange) titre_->setLayoutDirection(layoutDirection());
  if (event->type() == QEvent::ParentChange) placeTitre();
}

void TrbComboBox::showEvent(QShowEvent* event) {
  QComboBox::showEvent(event);
  // Placing may give the label a new parent, which hides it, so show comes last.
  placeTitre();
  titre_->show();
}

void TrbComboBox::hideEvent(QHideEvent* event) {
  QComboBox::hideEvent(event);
  titre_->hide();
}

// --- documented combo box --------------------------------------------------------------------

TComboHint::TComboHint(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  timer_.setSingleShot(true);
  timer_.setInterval(25);
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (OnNewText) OnNewText();
  });
  connect(this, &QComboBox::highlighted, this, [this](int row) {
    if (Doc && open_) describe(model()->index(row, 0));
  });
}

void TComboHint::describe(const QModelIndex& index) {
  QString text = description(index.data().toString());
  if (StatusBar) {
    StatusBar->showMessage(text);
    return;
  }
  if (text.isEmpty()) {
    QToolTip::hideText();
    return;
  }
  if (PlusPoint) text += QLatin1Char('.');
  QToolTip::showText(mapToGlobal(QPoint(0, -4)), text, this);
}

void TComboHint::showPopup() {
  // An empty box has nothing to offer.
  setEnabled(count() > 0);
  if (count() == 0) return;
  if (Doc) {
    // Only the first opening stores the text; later ones keep that same fallback for hidePopup.
    if (!rememberedSet_) {
      remembered_ = currentText();
      rememberedSet_ = true;
    }
    setItemDelegate(new WordDelegate(this));
    QPalette pal = view()->palette();
    pal.setColor(QPalette::Base, colour(DrawColor));
    view()->setPalette(pal);
  }
  // Set before the base call, so a row highlighted while the list opens is already described.
  open_ = true;
  QComboBox::showPopup();
}

void TComboHint::hidePopup() {
  QComboBox::hidePopup();
  open_ = false;
  if (isEnabled()) timer_.start();
  if (Doc) {
    // Only the chosen word stays; an empty text brings back the one the box had before.
    const QString word = firstWord(currentText());
    if (word.isEmpty()) {
      // Putting the old text back is no new text, so the pending OnNewText is dropped.
      timer_.stop();
      setEditText(remembered_);
    } else {
      setEditText(word);
    }
    QToolTip::hideText();
    if (StatusBar) StatusBar->clearMessage();
  }
}

void TComboHint::keyPressEvent(QKeyEvent* event) {
  QComboBox::keyPressEvent(event);
  // A running delay is not restarted: keys in quick succession give one call, 25 ms after the
  // first of them.
  if (KeySensitiv && !timer_.isActive()) timer_.start();
}
