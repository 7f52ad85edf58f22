#pragma once

// Lists that draw their own items: a list with a small picture before each item (the
// message lists), lists and combo boxes whose items are drawn in two parts split at a
// separator (folder and file) on alternating line colours, and the combo box that
// documents its words and tells its owner of a new text a moment after a choice.

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class QStatusBar;

// --- picture list ------------------------------------------------------------------------

class TBmpListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TBmpListBox(QWidget* parent = nullptr);
  void SetBitmapStrip(const QImage& strip);
  void SetBmpItemWidth(int width);
  int BmpItemWidth() const { return itemWidth_; }
  int LeftMargin = 4;
  int TopAndBottomMargin = 3;
  uint32_t TransparentColor = 0x808080;
  // Adds an item; the high 16 bits of object choose the picture cell.
  void AddItem(const QString& text, uint32_t object = 0);
  static uint32_t ObjectOf(const QListWidgetItem* item);

  bool StripUsable() const { return itemWidth_ > 0 && !strip_.isNull(); }
  const QImage& Strip() const { return strip_; }

 private:
  QImage strip_;
  int itemWidth_ = 0;
};

// --- two-part items ------------------------------------------------------------------------

// The item split at its last separator (for folders, a trailing separator does not count):
// the first part up to and including that separator, the second the rest of the full text.
// Without a separator the first part is empty.
std::pair<std::string, std::string> SplitTwoPart(const std::string& text, char sep, bool repOnly);

// Item colours (0x00BBGGRR).
struct TCouleur {
  uint32_t LignePaire = 0xE3F0E3;    // items of odd index
  uint32_t LigneImpaire = 0xECFFFF;  // items of even index
  uint32_t ItemSelect = 0;           // 0: the button face
  uint32_t PathSelect = 0x800000;
  uint32_t PathNonSelect = 0x800000;
  uint32_t FileSelect = 0xFF0000;
  uint32_t FileNonSelect = 0xFF0000;
};

enum class TPosition { Droite, Gauche, Centre };

// What the two-part lists share: the delegate reads these through the view.
struct TTwoPartStyle {
  TCouleur Couleur;
  TPosition PositionTexte = TPosition::Droite;
  char CarSep = '\\';
  bool RepOnly = false;
};

class TrbListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TrbListBox(QWidget* parent = nullptr);
  TTwoPartStyle Style;
};

class TrbComboBox : public QComboBox {
  Q_OBJECT
 public:
  enum TTitrePosition { BasP, DroiteP, GaucheP, HautP };
  explicit TrbComboBox(QWidget* parent = nullptr);
  TTwoPartStyle Style;
  QLabel* Titre() const { return titre_; }  // the caption label, "Titre" at creation
  void SetPositionTitre(TTitrePosition position);
  void SetEspaceTitre(int gap);
  // Selects the first item equal to text (case counts); the first item when absent.
  void SelectionneTexte(const QString& text);

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void placeTitre();
  QLabel* titre_;
  TTitrePosition position_ = HautP;
  int gap_ = 2;
};

// Where the caption label goes beside a combo box at (left, top) of size (w, h).
QPoint TitrePlace(TrbComboBox::TTitrePosition position, const QRect& combo, const QSize& label, int gap);

// --- documented combo box --------------------------------------------------------------------

class TComboHint : public QComboBox {
  Q_OBJECT
 public:
  explicit TComboHint(QWidget* parent = nullptr);
  bool Doc = false;               // items are "word description"; the list shows the words
  uint32_t DrawColor = 0xD0FFD0;  // colour while the list is open in documentation mode
  QStatusBar* StatusBar = nullptr;  // where descriptions go (else a tooltip)
  bool KeySensitiv = false;       // a key also starts the delay of OnNewText
  bool PlusPoint = false;         // "." after a description shown as tooltip
  std::function<void()> OnNewText;  // 25 ms after a choice (or a key)

  void showPopup() override;
  void hidePopup() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void describe(const QModelIndex& index);
  QTimer timer_;
  QString remembered_;
  bool rememberedSet_ = false;
  bool open_ = false;
};
