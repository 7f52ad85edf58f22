#pragma once

// Small helpers shared by the module dialogs' widgets: Windows-1252 text in and out of Qt
// controls, and the program-text editor.

#include <QString>
#include <string>

class QComboBox;
class QPlainTextEdit;
class QWidget;
class QsciScintilla;

// The text of a plain editor with CR LF line ends, and back.
std::string memoText(const QPlainTextEdit* memo);
void setMemoText(QPlainTextEdit* memo, const std::string& text);
// A program editor in CR LF mode with the lexer of lang (through the services).
QsciScintilla* makeProgramEditor(QWidget* parent, char lang);
std::string editorText(const QsciScintilla* editor);
void setEditorText(QsciScintilla* editor, const std::string& text);
// Loads a list of examples, one a line, from the data root's "Doc\ExList\" folder; a
// missing file leaves the list empty.
void loadExampleList(QComboBox* combo, const std::string& fileName);
// The data root as a stored path, with its final separator.
std::string storedDataRoot();
// Qt text of Windows-1252 bytes.
QString q(const std::string& text);
