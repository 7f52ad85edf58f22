/*
 * Colours text for languages described by a list of keywords and a list of comment marks.
 * QScintilla calls styleText with a byte range; it goes back to the start of the line, cuts the
 * bytes into comments, strings, words and single characters, and gives each piece one style.
 * Matching is done on the editor's raw bytes, so the word lists are first converted to its
 * encoding. The two functions at the end supply the lists for Basic and French.
 */
#include "codegen/forms/word_lexer.h"

#include <QFont>
#include <Qsci/qsciscintilla.h>

#include "platform/codec.h"

namespace {

// Bytes from 0x80 up count as letters, so an accented word such as "Répéter" stays in one piece in
// UTF-8 as well as in Latin-1.
bool isWordByte(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
         u >= 0x80;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only ASCII letters are folded: "SINON" matches "Sinon", but "RÉPÉTER" does not match "Répéter",
// because the bytes of É and é differ.
bool sameNoCase(const char* a, const QByteArray& b, int n) {
  if (b.size() != n) return false;
  for (int i = 0; i < n; ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

}  // namespace

// The language pointer is stored without copying the text, so it must outlive the lexer; a string
// literal does.
WordLexer::WordLexer(const char* language, std::vector<std::string> keywords,
                     std::vector<std::string> commentStarts, QObject* parent)
    : QsciLexerCustom(parent),
      language_(language),
      keywords_(std::move(keywords)),
      commentStarts_(std::move(commentStarts)) {}

QString WordLexer::description(int style) const {
  switch (style) {
    case Default: return toQ("Par défaut");
    case Comment: return toQ("Commentaire");
    case Keyword: return toQ("Mot-clé");
    case String: return toQ("Chaîne");
    case Number: return toQ("Nombre");
    default: return QString();
  }
}

QColor WordLexer::defaultColor(int style) const {
  switch (style) {
    case Comment: return QColor(0x00, 0x80, 0x00);
    case Keyword: return QColor(0x00, 0x00, 0x80);
    case String: return QColor(0x80, 0x00, 0x00);
    case Number: return QColor(0x00, 0x80, 0x80);
    default: return QColor(0x00, 0x00, 0x00);
  }
}

QFont WordLexer::defaultFont(int style) const {
  QFont f = QsciLexerCustom::defaultFont(style);
  if (style == Keyword) f.setBold(true);
  return f;
}

// Converted anew on each styleText call, so a change of the editor's encoding is followed. Without
// an editor the result is Latin-1.
QList<QByteArray> WordLexer::encoded(const std::vector<std::string>& words) const {
  const bool utf8 = editor() && editor()->isUtf8();
  QList<QByteArray> out;
  for (const std::string& w : words) out.append(utf8 ? toQ(w).toUtf8() : toQ(w).toLatin1());
  return out;
}

void WordLexer::styleText(int start, int end) {
  QsciScintilla* ed = editor();
  if (ed == nullptr || end <= start) return;
  // Restart at the beginning of the line: nothing here spans lines.
  const long line = ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
  const int from = static_cast<int>(ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
  const QByteArray text = ed->bytes(from, end);
  // The smaller length keeps the styling within the requested end, even if the array returned is
  // longer.
  const int n = std::min(static_cast<int>(text.size()), end - from);
  const QList<QByteArray> keywords = encoded(keywords_);
  const QList<QByteArray> comments = encoded(commentStarts_);
  const char* s = text.constData();

  startStyling(from);
  int i = 0;
  while (i < n) {
    int len = 1;
    int style = Default;
    bool comment = false;
    // A mark that begins or ends with a word byte must stand alone there: "Rem" opens a comment in
    // "REM note" but not in "Remise" or "xRem". The tests do not touch marks such as "'". Comments
    // are tried first, otherwise "Rem" would be read as an ordinary word.
    for (const QByteArray& c : comments) {
      const int cl = static_cast<int>(c.size());
      if (cl > 0 && i + cl <= n && sameNoCase(s + i, c, cl) &&
          (!isWordByte(c.back()) || i + cl == n || !isWordByte(s[i + cl])) &&
          (!isWordByte(c.front()) || i == 0 || !isWordByte(s[i - 1]))) {
        comment = true;
        break;
      }
    }
    if (comment) {
      while (i + len < n && s[i + len] != '\r' && s[i + len] != '\n') ++len;
      style = Comment;
    } else if (s[i] == '"') {
      // The closing quote is included: for "ab" in quotes len goes from 1 to 4. A string left open
      // stops at the end of the line, which lets styling restart at any line.
      while (i + len < n && s[i + len] != '\r' && s[i + len] != '\n') {
        if (s[i + len++] == '"') break;
      }
      style = String;
    } else if (isWordByte(s[i])) {
      while (i + len < n && isWordByte(s[i + len])) ++len;
      // The first byte decides: "10h" is a number as a whole, while "a1" is looked up as a
      // keyword. In "3.14" the point gets the default style between two numbers.
      if (s[i] >= '0' && s[i] <= '9') {
        style = Number;
      } else {
        for (const QByteArray& k : keywords)
          if (sameNoCase(s + i, k, len)) style = Keyword;
      }
    }
    // The length is at least 1, so the loop advances and the styled pieces follow one another
    // without gaps.
    setStyling(len, style);
    i += len;
  }
}

WordLexer* makeBasicLexer(QObject* parent) {
  return new WordLexer("Basic",
                       {"If", "Then", "Else", "EndIf", "While", "Do", "EndWhile", "Repeat", "Until",
                        "For", "To", "Step", "Next", "Goto", "Gosub", "Return", "Break", "Not", "And",
                        "Or", "Xor", "Dim", "As", "Var", "Byte", "Word", "Bit", "Pause", "Print",
                        "Input", "End", "TRUE", "FALSE"},
                       {"'", "Rem"}, parent);
}

WordLexer* makeFrenchLexer(QObject* parent) {
  return new WordLexer("Francais",
                       {"Si", "Alors", "Sinon", "FinSi", "Tant_que", "Faire", "FinTantQue",
                        "Répéter", "Jusque", "Pour", "De", "A", "Fin", "Début", "Lire", "Ecrire",
                        "Afficher", "Et", "Ou", "Non", "Retour", "Aller", "Sortir", "Attendre",
                        "Vrai", "Faux"},
                       {"//", "''"}, parent);
}
