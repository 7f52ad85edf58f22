/*
 * Checks how an editor gets its lexer from a language letter, how the word lexers style BASIC and
 * French text, and how the single line mark is set, moved, removed and scrolled to. Each test
 * builds its own editor, so no lexer or mark passes from one to another. testApp() has to come
 * before the editor, because Qt widgets need an application object. Within a test the calls build
 * on each other, and their order is part of what is checked.
 */
#include "codegen/forms/editor_helpers.h"

#include <QString>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include "../../common/forms/test_app.h"
#include "codegen/forms/word_lexer.h"
#include "platform/codec.h"

namespace {

// Gives an empty name when there is no lexer, so a comparison fails instead of following a null
// pointer.
std::string lexerName(const QsciScintilla& e) {
  return e.lexer() ? fromQ(e.lexer()->objectName()) : std::string();
}

TEST(ChoisitAnalyseur, GivesTheLexerOfALetter) {
  testApp();
  QsciScintilla editor;
  // A paper colour unlike any usual default, set before the first lexer, shows below that the
  // lexer took it over from the editor.
  editor.setPaper(QColor(0xF0, 0xE0, 0xD0));
  ChoisitAnalyseur(&editor, 'x');
  EXPECT_EQ(editor.lexer(), nullptr);
  ChoisitAnalyseur(&editor, '?');  // no present language
  EXPECT_EQ(editor.lexer(), nullptr);

  ChoisitAnalyseur(&editor, 'c');
  ASSERT_NE(editor.lexer(), nullptr);
  EXPECT_EQ(lexerName(editor), "Lxc");
  EXPECT_EQ(editor.lexer()->paper(editor.lexer()->defaultStyle()), QColor(0xF0, 0xE0, 0xD0));
  // The pointer is kept because the name alone could not tell an untouched lexer from a new one
  // for the same language.
  const QsciLexer* first = editor.lexer();
  ChoisitAnalyseur(&editor, 'c');  // same letter: unchanged
  EXPECT_EQ(editor.lexer(), first);
  ChoisitAnalyseur(&editor, 'x');  // no lexer for the letter: unchanged
  EXPECT_EQ(editor.lexer(), first);
  ChoisitAnalyseur(&editor, '?');  // the present language, set again
  EXPECT_EQ(lexerName(editor), "Lxc");

  const std::pair<char, const char*> letters[] = {{'b', "Lxb"}, {'p', "Lxp"}, {'f', "Lxf"},
                                                  {'g', "Lxg"}, {'i', "Lxi"}};
  for (const auto& [letter, name] : letters) {
    ChoisitAnalyseur(&editor, letter);
    EXPECT_EQ(lexerName(editor), name);
  }
  // A lexer whose name is too short to carry a letter is left alone.
  editor.lexer()->setObjectName(QStringLiteral("ab"));
  ChoisitAnalyseur(&editor, 'c');
  EXPECT_EQ(lexerName(editor), "ab");
}

// SCI_GETSTYLEAT counts in bytes of the document, not in characters.
int styleAt(QsciScintilla& e, int pos) {
  return static_cast<int>(e.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(pos)));
}

TEST(WordLexers, ColourBasicAndFrenchText) {
  testApp();
  QsciScintilla editor;
  editor.setUtf8(true);
  ChoisitAnalyseur(&editor, 'b');
  // The quote inside the comment must not open a string that runs on into the next line, and the
  // apostrophe inside the string must not start a comment.
  const std::string basic = "If x Then ' note \"\r\nPrint \"a'b\" 12 rem x\r\n";
  editor.setText(toQ(basic));
  // Scintilla styles text lazily, as it is displayed; this styles the whole text at once, so that
  // the styles can be read without painting.
  editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
  EXPECT_EQ(styleAt(editor, 0), WordLexer::Keyword);                                      // If
  EXPECT_EQ(styleAt(editor, 3), WordLexer::Default);                                      // x
  EXPECT_EQ(styleAt(editor, static_cast<int>(basic.find("' note"))), WordLexer::Comment);
  EXPECT_EQ(styleAt(editor, static_cast<int>(basic.find("Print"))), WordLexer::Keyword);
  EXPECT_EQ(styleAt(editor, static_cast<int>(basic.find("'b"))), WordLexer::String);     // inside the string
  EXPECT_EQ(styleAt(editor, static_cast<int>(basic.find("12"))), WordLexer::Number);
  EXPECT_EQ(styleAt(editor, static_cast<int>(basic.find("rem"))), WordLexer::Comment);

  ChoisitAnalyseur(&editor, 'f');
  const std::string french = "Répéter x // fin\r\nSi a Alors";
  editor.setText(toQ(french));
  editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
  // Each "é" takes two bytes in UTF-8: "//" is character 10 but byte 12, so positions are searched
  // in the encoded text.
  const QByteArray bytes = toQ(french).toUtf8();
  EXPECT_EQ(styleAt(editor, 0), WordLexer::Keyword);
  EXPECT_EQ(styleAt(editor, static_cast<int>(bytes.indexOf("//"))), WordLexer::Comment);
  EXPECT_EQ(styleAt(editor, static_cast<int>(bytes.indexOf("Alors"))), WordLexer::Keyword);
}

TEST(MarqueLigne, OneMarkPerEditorWithKindColours) {
  testApp();
  QsciScintilla editor;
  QString text;
  for (int i = 0; i < 30; ++i) text += QStringLiteral("ligne\r\n");
  editor.setText(text);

  EXPECT_FALSE(CurrentMark(&editor));
  // With colour 0 the kind decides, here 0xD0FFFF for kind 5; a nonzero colour, as in the next
  // call, is used as given.
  MarqueLigne(&editor, 5, 5, "Ligne en erreur", 0);
  std::optional<LineMark> mark = CurrentMark(&editor);
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->line, 5);
  EXPECT_EQ(mark->picture, 1);
  EXPECT_EQ(mark->colour, 0xD0FFFFu);
  EXPECT_EQ(mark->hint, "Ligne en erreur");
  EXPECT_NE(editor.markersAtLine(5), 0u);

  MarqueLigne(&editor, 7, 2, "Position", 0x123456);  // the mark moves
  mark = CurrentMark(&editor);
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->line, 7);
  EXPECT_EQ(mark->picture, 2);
  EXPECT_EQ(mark->colour, 0x123456u);
  EXPECT_EQ(editor.markersAtLine(5), 0u);

  MarqueLigne(&editor, 0, 2, "", 0);  // line 0 only removes the mark
  EXPECT_FALSE(CurrentMark(&editor));
  EXPECT_EQ(editor.markersAtLine(7), 0u);

  EXPECT_EQ(MarkKindColour(0), 0x8080FFu);
  EXPECT_EQ(MarkKindColour(7), 0x00FF00u);
  EXPECT_EQ(MarkKindColour(9), 0xFFFFFFu);
}

TEST(MarqueLigne, ScrollsTheLineIntoView) {
  testApp();
  QsciScintilla editor;
  QString text;
  for (int i = 0; i < 200; ++i) text += QStringLiteral("ligne %1\r\n").arg(i);
  editor.setText(text);
  editor.resize(300, 200);
  // Lets the new size take effect before the visible lines are counted.
  QApplication::processEvents();
  const int visible = static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
  ASSERT_GT(visible, 3);
  MarqueLigne(&editor, 150, 0, "", 0);
  // Scrolling down leaves one line below the mark: with 10 visible lines the first is 142 and the
  // last 151. Scrolling up leaves two above it, 20 - 2 = 18.
  EXPECT_EQ(editor.firstVisibleLine(), 150 - visible + 2);
  MarqueLigne(&editor, 20, 0, "", 0);
  EXPECT_EQ(editor.firstVisibleLine(), 18);
  MarqueLigne(&editor, 22, 0, "", 0);  // already visible: no scrolling
  EXPECT_EQ(editor.firstVisibleLine(), 18);
}

}  // namespace
