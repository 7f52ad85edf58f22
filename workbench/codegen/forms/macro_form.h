#pragma once

// The macrostructure window: the structure files listed, the chosen one shown in a preview
// document with the code it gives, and inserted into the document (at a point, or in a new
// sub-program), or chosen to be associated as a sub-structure file. While the window is
// open the preview is the current document, so that module dialogs edit it.

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QsciScintilla;
class TFigure;
class TFlowCanvas;
class TOBox;

class TMacroForm : public QDialog {
  Q_OBJECT

 public:
  // dataRoot: the real data root folder, which holds "Structures".
  explicit TMacroForm(const std::string& dataRoot, QWidget* parent = nullptr);
  ~TMacroForm() override;

  // Modes: 0 insert into the document at (x, y) (".str" files; ".stp" once a sub-program
  // name is typed); 1-3 insert as a sub-program ("MacroSousProg" proposed; mode 1 also puts
  // a call module at (x, y)); 4 insert the structure of index at once, without showing the
  // window; 5 likewise in a sub-program named by subProgram; 6 choose a structure to
  // associate (".stp" files, nothing is inserted: ChosenName gives it). Returns Result:
  // 1 done, 0 cancelled. One undo step takes an insertion back.
  int Go(TOBox& box, uint8_t mode, int index, int32_t x, int32_t y, char id, const std::string& subProgram = {});

  int Result = 0;
  std::string Code;  // the code of the structure shown
  // The head member inserted into the document (nullptr when nothing was).
  TFigure* Head() const { return head_; }
  // The chosen structure's base name.
  std::string ChosenName() const;
  std::string SubProgramName() const;
  // The structure goes (went) into a new sub-program rather than into the document's flow.
  bool SubProgram() const { return subProgramList(); }
  // Run before the window is shown; when it inserts or cancels, the window is not shown.
  std::function<void(TMacroForm&)> beforeShow;

  void MacListClick();
  void bImplanterClick();
  void bZoomClick();
  void edSPChange();

  QListWidget* MacList;
  TFlowCanvas* sb;
  QsciScintilla* sxEdit;
  QLineEdit* edSP;
  QLabel* SPLab;
  QPushButton* bImplanter;
  QPushButton* bCancel;
  QPushButton* bZoom;
  QLabel* AideLab;
  TOBox& preview() { return *preview_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool subProgramList() const;
  void fillList();
  void showCode();
  void restore();

  std::string dataRoot_;
  std::unique_ptr<TOBox> preview_;
  TOBox* real_ = nullptr;
  TOBox* saved_ = nullptr;  // the current document before the window opened
  uint8_t mode_ = 0;
  char id_ = 'A';
  int32_t x_ = 0, y_ = 0;
  bool listSub_ = false;
  bool listFilled_ = false;
  bool finished_ = false;
  TFigure* head_ = nullptr;
  static int lastIndex_;
};
