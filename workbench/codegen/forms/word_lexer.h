#pragma once

// Our own syntax colouring for the languages QScintilla has no lexer for: Basic and the
// French text of the router's French mode and of the pseudo-code converter. Line-based:
// keywords, comments to the end of the line, strings in double quotes, numbers.

#include <QByteArray>
#include <QList>
#include <Qsci/qscilexercustom.h>

#include <string>
#include <vector>

class WordLexer : public QsciLexerCustom {
  Q_OBJECT

 public:
  enum Style { Default = 0, Comment = 1, Keyword = 2, String = 3, Number = 4 };

  // language: the name shown for the lexer; keywords and commentStarts in Windows-1252.
  // Keywords compare without regard to the case of ASCII letters.
  WordLexer(const char* language, std::vector<std::string> keywords,
            std::vector<std::string> commentStarts, QObject* parent = nullptr);

  const char* language() const override { return language_; }
  QString description(int style) const override;
  QColor defaultColor(int style) const override;
  QFont defaultFont(int style) const override;
  void styleText(int start, int end) override;

 private:
  // The keywords and comment marks in the editor's encoding (UTF-8 or Latin-1).
  QList<QByteArray> encoded(const std::vector<std::string>& words) const;

  const char* language_;
  std::vector<std::string> keywords_;
  std::vector<std::string> commentStarts_;
};

// Basic: "'" and "Rem" comments.
WordLexer* makeBasicLexer(QObject* parent);
// French text ("f", the router's French mode) and French pseudo-code ("g"): "//" and "''"
// comments.
WordLexer* makeFrenchLexer(QObject* parent);
