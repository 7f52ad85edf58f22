#pragma once

// The dialog that composes the code of a port or iteration module just dropped on the flowchart: a
// port configuration, a port read or write, an iteration begin or end. Each statement is
// appended to the module's code and to the annotation beside it, so the code grows in view;
// "Valider" removes the annotation, "Fermer" keeps it, "Annuler" removes both modules.

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TFigure;
class TFlechesPanel;
class TPortsPanel;
class TOBox;

class TSpecialForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSpecialForm(QWidget* parent = nullptr);

  // Opens the dialog for the module that box's pending letter ('i', 'e', 's', 'd', 'f')
  // completes, with the annotation beside it; the letter is consumed. repaint redraws the
  // document. Nothing happens when the module is gone.
  void Go(TOBox& box, std::function<void()> repaint);

  // Appends a statement to the module's code and to the annotation.
  void Ajoute(const std::string& text);

  // Controls, named as the user sees them.
  QGroupBox* gbBroches;  // port configuration
  QComboBox* rgPorts;
  TPortsPanel* PortsPanel1;     // the pin names beside the arrows
  TFlechesPanel* FlechesPanel1; // one direction arrow per pin
  QCheckBox* cbUneBroche;
  QLineEdit* edBroches;
  QPushButton* bImplanter;
  QGroupBox* gbAcces;  // port read or write
  QComboBox* cbPorts;
  TPortsPanel* PortsPanel2;     // the pins to mark
  QButtonGroup* rgQuoi;
  QComboBox* cbVarConst;
  QPushButton* bValue;
  QLabel* masqueLab;
  QCheckBox* cbActMan;
  QPlainTextEdit* mmTitre;
  QPushButton* bAjouter2;
  QGroupBox* gbIter;  // iteration
  QButtonGroup* rgIt;
  QButtonGroup* rgCond;
  QLineEdit* edCond;
  QPushButton* bImpIt;
  QCheckBox* cbFinAuto;
  QCheckBox* cbLier;
  QPushButton* bEffacer;
  QPushButton* bOk;
  QPushButton* bClose;
  QPushButton* bAnnule;
  QTimer* Timer1;               // 500 ms: the buttons' enabled state

 protected:
  void reject() override;

 private:
  bool alive(const TFigure* m) const;
  void bEffacerClick();
  void rgPortsClick();
  void FlechesClick();
  void cbPortsClick();
  void bAjouter2Click();
  void bImpItClick();
  void rgCondClick();
  void finish(int how);  // 0 validate, 1 keep the annotation, 2 cancel both
  void placeLoopEnd();
  void refresh();
  uint8_t markedMask() const;
  std::string singleMark() const;

  TOBox* box_ = nullptr;
  TFigure* module_ = nullptr;
  TFigure* note_ = nullptr;
  std::function<void()> repaint_;
  char letter_ = 0;
  int pins_ = 8;
  std::array<std::string, 16> portNames_;  // first word of each [Ports] letter value
  std::string direction_;                  // [Ports] Direction
  std::string endTitle_, endText_;         // for the end placed after an iteration begin
};
