/*
 * Moves text between std::string and the dialog widgets, and builds the program editor and the
 * example lists. Memo text is converted both ways, since QPlainTextEdit separates lines with LF
 * while the strings carry CRLF.
 */
#include "flowchart/forms/dialog_widgets.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <Qsci/qsciscintilla.h>

#include "common/string_utils.h"
#include "flowchart/forms/module_dialogs.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/path_resolver.h"

QString q(const std::string& text) { return toQ(text); }

// Existing CRs are dropped before each LF becomes CRLF, so a line end is never doubled.
std::string memoText(const QPlainTextEdit* memo) {
  std::string s = fromQ(memo->toPlainText());
  std::string out;
  for (char c : s) {
    if (c == '\n') out += "\r\n";
    else if (c != '\r') out += c;
  }
  return out;
}

void setMemoText(QPlainTextEdit* memo, const std::string& text) {
  std::string s;
  for (char c : text)
    if (c != '\r') s += c;
  memo->setPlainText(toQ(s));
}

QsciScintilla* makeProgramEditor(QWidget* parent, char lang) {
  auto* editor = new QsciScintilla(parent);
  editor->setUtf8(true);
  editor->setEolMode(QsciScintilla::EolWindows);
  editor->setMarginWidth(1, 0);
  if (ModuleDialogServices().chooseLexer) ModuleDialogServices().chooseLexer(editor, lang);
  return editor;
}

std::string editorText(const QsciScintilla* editor) { return fromQ(editor->text()); }

// The caret returns to the start after each replacement.
void setEditorText(QsciScintilla* editor, const std::string& text) {
  editor->setText(toQ(text));
  editor->setCursorPosition(0, 0);
}

// Ends a non-empty root with a backslash so that callers can append a relative path directly.
std::string storedDataRoot() {
  std::string root = toStoredPath(dataRoot());
  if (!root.empty() && root.back() != '\\') root += '\\';
  return root;
}

void loadExampleList(QComboBox* combo, const std::string& fileName) {
  std::string bytes;
  // An unreadable file leaves the list as it was, with no message.
  if (!readFileBytes(resolvePath(storedDataRoot() + "Doc\\ExList\\" + fileName), bytes)) return;
  for (const std::string& line : TextToLines(bytes))
    if (!TrimAll(line).empty()) combo->addItem(toQ(line));
}
