#pragma once

// The window frame of the application builders: eight pages (the builder fills them), the
// entry list with a picture per kind on the left, the code preview below, the common
// options, the port configuration page's direction and pull-up controls, and the timer
// that marks the pages and regenerates the code once a second after a change. A builder
// derives from it and supplies its pages, its shown values and its code generation.

#include <QDialog>
#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "builders/builder.h"
#include "codegen/toolchain.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class QWidget;
class QsciScintilla;

// What the window that opened a builder does with a placed entry.
struct TBuilderHost {
  // The document has an insertion point (automatic placement with the left button).
  std::function<bool()> hasInsertPoint;
  // Places a module (start module of a routine, or initialisation sequence); kind is the
  // builder's kind (1 AVR, 2 PIC), so that a manual drop can reopen it. True when the
  // module follows the pointer (also an automatic placement that found no place): the
  // builder steps aside until the drop.
  std::function<bool(const TBuilderPlacement&, int kind)> place;
  // The interrupt vectors whose routine the page already holds.
  std::function<std::vector<std::string>()> vectorsOnPage;
};

class TBuilderFrame : public QDialog {
  Q_OBJECT

 public:
  // caption: the form's caption; captions: the eight page captions.
  TBuilderFrame(int kind, const std::vector<std::string>& captions, QWidget* parent = nullptr);
  ~TBuilderFrame() override;

  // Opens the builder: with callerText, opened from a sequence dialog whose text the chosen
  // entry replaces; with a host, entries become flowchart modules; with neither, the
  // stand-alone mode (copy and save only). Shown modally unless modeless is set. resume:
  // reopened after the drop of one of its entries, whose placed entries it does not offer
  // again.
  void Go(std::string* callerText, const TBuilderHost* host, bool modeless = false, bool resume = false);

  // --- frame operations ----------------------------------------------------------------
  void Actualiser();
  // A timer tick: page marks, validity, regeneration on request.
  void ExpTimerTimer();
  // Regenerates the pages' buffers and the entry list.
  void construitCode(bool skeletonSender = false);
  void ShowItem(int index);
  void PlaceItem(int index, bool leftButton);
  void bCopyClick();
  bool SaveToFile(const std::string& realPath);
  void bOssatClick();
  void FlechesClick();
  void bAjouterClick();
  void bEffacerClick();
  void bFormatClick();

  TBuilder& builder() { return builder_; }
  bool standAlone() const { return standAlone_; }

  QTabWidget* _Classeur;
  QListWidget* SPListBox;
  QsciScintilla* edCodeInit;
  QCheckBox* cbNoComments;
  QCheckBox* cbUneSeq;
  QPushButton* bCopy;
  QPushButton* bSave;
  QPushButton* bOssat;
  QPushButton* bFermer;
  QLabel* errorLabel;
  QTimer* ExpTimer;
  // Port configuration page (common part).
  QComboBox* rgPorts;
  std::array<QToolButton*, 8> Fleches;   // direction of each pin: checked = output
  std::array<QToolButton*, 8> PullUps;   // pull-up of each pin: checked = connected (red)
  QCheckBox* cbUneBroche;
  QCheckBox* cbAccesDirect;
  QCheckBox* cbPullUp;
  QComboBox* cbBroche;                   // the pin of "une broche"
  QLineEdit* edBroches;
  QToolButton* bFormat;
  QPushButton* bAjouter;
  QPushButton* bEffacer;
  QPlainTextEdit* ddrMemo;

 protected:
  // The builder's part: the values shown, page marks and validity, and the code.
  virtual void recompute() = 0;
  virtual std::array<int, kBuilderPages> pageMarks() const = 0;
  virtual bool choicesValid() const = 0;
  virtual void generate(bool skeletonSender) = 0;
  virtual std::string frequencyCaption() const = 0;
  // The direction register's text for a port letter and the value to write for the pins
  // set as outputs (bit = 1).
  virtual std::string directionRegister(char letter) const = 0;
  virtual uint8_t directionValue(uint8_t outputs) const = 0;
  // The pull-up line for the chosen port when "Résistances de rappel" is checked (empty: none);
  // by default the pins marked red that are inputs, written to the port.
  virtual std::string pullUpLine(const std::string& port) const;
  // Called once at every Go before the first regeneration.
  virtual void opening() {}
  // Builds the port configuration page: the common controls, then one value to write per
  // port of values (PORTA, PORTB...).
  QWidget* portPage(std::span<QLineEdit*> values);
  // Connects a control's change to Actualiser.
  void watch(QObject* control);
  void setErrors(const std::vector<std::string>& errors);
  void closeEvent(QCloseEvent* event) override;

  // The pages' controls: a list, a shown value (read only), a typed value, a box, a label.
  static QComboBox* combo(const std::vector<std::string>& items, QWidget* parent, bool editable = false);
  static QLineEdit* shownEdit(QWidget* parent, int width = 90);
  static QLineEdit* edit(const char* text, QWidget* parent, int width = 90);
  static QCheckBox* check(const char* text, QWidget* parent);
  static QLabel* label(const char* text, QWidget* parent);
  // The text colour of a control (none: the default) and of a group's title.
  static void paint(QWidget* w, const char* colour);
  static void paintGroup(QGroupBox* g, const char* colour);
  static constexpr const char* kNavy = "#000080";
  static constexpr const char* kRed = "#d00000";
  static constexpr const char* kGreen = "#008000";
  static constexpr const char* kGrey = "#909090";
  bool eventFilter(QObject* watched, QEvent* event) override;

  TBuilder builder_;
  bool regenerate_ = false;
  bool standAlone_ = false;
  std::string* callerText_ = nullptr;
  const TBuilderHost* host_ = nullptr;
  int kind_ = 0;

 private:
  void refillList();
  void updateMarks();
  int lastPin_ = 0;
};
