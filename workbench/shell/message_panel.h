#pragma once

// The main window's message pane: the list of messages of the pseudo-code converter and of
// outside tools, each with its picture (plain, warning, error). A click on a message marks
// the line it names in the program editor and shows the module that produced that line.

#include <QFrame>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QsciScintilla;
class TBmpListBox;
class TOBox;
struct TConvMessage;

// What a message line says of itself: its picture in the list (0 plain, 1 warning,
// 2 error) and the kind of the editor mark it puts on its line (4, 3, 0).
struct TMessageKind {
  int picture = 0;
  int mark = 4;
};
TMessageKind MessageKindOf(const std::string& text);
// The line numbers a message names, in order. A compiler's message that begins with
// "file:line:" or "file:line:column:" names that line only; otherwise every word (blank, tab, ",", ":", ";" and
// "." separate words) that begins with a digit 1-9 gives its value - 1 (0-based).
std::vector<int> MessageLines(const std::string& text);

class TErrorPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TErrorPanel(QWidget* parent = nullptr);

  TBmpListBox* lbMSG() const { return lbMSG_; }
  // The program editor and the document whose lines and modules a message shows.
  std::function<QsciScintilla*()> editor;
  std::function<TOBox*()> document;
  // The editor holds French pseudo-code (no module markers to follow).
  std::function<bool()> frenchText;
  // Opens the flowchart of that name that a line's marker names (another file's module).
  std::function<void(const std::string& name)> openExternal;

  // The pane's height; 0 hides it.
  int PanelHeight() const { return height_; }
  void SetPanelHeight(int height);
  // Emptied and closed (height 0), as a conversion starts.
  void Clear();
  // A converter's message added at the end with the picture of its type; the pane opens to
  // at least 10 pixels and grows by 25.
  void AddConverterMessage(const TConvMessage& message);
  // A message line of an outside tool: the pane grows by 32 pixels while below 100; with
  // add the line goes to the top of the list; then each line number it names is marked.
  void RenvoiErreur(const std::string& line, bool add);
  // Texts of the list, top first.
  std::vector<std::string> Texts() const;

 private:
  void ErrMontreLigne(int line, int kind, const std::string& hint);
  void TrouveModule(int line, int kind);

  TBmpListBox* lbMSG_ = nullptr;
  int height_ = 0;
};
