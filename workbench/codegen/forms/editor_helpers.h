#pragma once

// Services shared by every text editor of the workbench: the lexer of a language letter,
// and one coloured line mark with a hint in the editor's gutter.

#include <QList>
#include <QPixmap>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "common/syntax_styles.h"

class QObject;
class QsciLexer;
class QsciScintilla;

// The six lexers of the workbench, in this order: 0 Basic, 1 C, 2 Pascal, 3 French text of
// the router's French mode, 4 French pseudo-code, 5 ini files. A lexer's name (its object
// name) has three characters, the third being its language letter. The main window owns
// one manager; it also holds the four gutter pictures of the line marks.
class SyntaxManager {
 public:
  int count() const { return 6; }
  // Index of a language letter: b 0, c 1, p 2, f 3, g 4, i 5; -1 for any other letter.
  static int indexOfLetter(char letter);
  // A new lexer of that index, owned by parent (one lexer serves one editor).
  QsciLexer* makeLexer(int index, QObject* parent) const;
  // Gutter pictures of the mark kinds (kind and 3); drawn ones until the main window sets
  // its own.
  QList<QPixmap> gutterPictures() const;
  void setGutterPictures(QList<QPixmap> pictures) { pictures_ = std::move(pictures); }

  // The user's colours of the lexers' styles ("Styles.s" in the settings folder), read at
  // the first use; every lexer made here takes them.
  const TSyntaxStyles& styles() const;
  // New colours (style -> 0x00BBGGRR) for lexer index, in place of its former ones: the file
  // is written and every open editor of that lexer recoloured. False when the file could
  // not be written (the colours still hold for this run).
  bool setLexerStyles(int index, const std::map<int, uint32_t>& colours);
  // The file changed behind the manager (removed by the default options): read it again.
  void reloadStyles();
  // Gives lexer the colours of lexer index: the user's, else the lexer's defaults.
  void applyStyles(QsciLexer* lexer, int index) const;
  // The language letter of an index ("bcpfgi").
  static char letterOf(int index);

 private:
  mutable QList<QPixmap> pictures_;
  mutable std::optional<TSyntaxStyles> styles_;
};

// The program's manager.
SyntaxManager& syntaxManager();

// Gives editor the lexer of letter ("?": the editor's present language, set again). A
// letter without lexer changes nothing; so does the letter of the present lexer.
void ChoisitAnalyseur(QsciScintilla* editor, char letter);

// Puts the editor's one mark on line (0-based; 0 or below only removes the mark), with the
// gutter picture kind and 3, the hint shown when the mouse rests on the line, and the
// background colour (0x00BBGGRR; 0 or below: the kind's default). Scrolls the line into
// view.
void MarqueLigne(QsciScintilla* editor, int line, int kind, const std::string& hint, int32_t colour);

// The editor's mark as MarqueLigne left it; none when the editor has no mark.
struct LineMark {
  int line;
  int picture;
  uint32_t colour;   // 0x00BBGGRR
  std::string hint;  // Windows-1252
};
std::optional<LineMark> CurrentMark(const QsciScintilla* editor);

// Default background colour of a mark kind (0x00BBGGRR); white beyond the table.
uint32_t MarkKindColour(int kind);
