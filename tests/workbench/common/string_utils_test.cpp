/*
 * Covers the text helpers: line-break encoding, trimming, searching, cutting, word wrapping, and
 * building identifiers from expressions. Positions in strings count from 1 with 0 for "not found",
 * whereas line numbers count from 0 with -1 for "not found". Several helpers change their argument
 * in place, so those tests work on a copy. The accent tests also record messages, because removing
 * accents can warn the user.
 */
#include "common/string_utils.h"

#include <gtest/gtest.h>

#include "platform/message_service.h"

TEST(LineBreaks, PoundEscapesCrLfPairsOnly) {
  const std::string text = "a\r\nb\rc\nd\r\n";
  const std::string stored = EncodeLineBreaks(text);
  // The literal is split after \xA3 because a hex escape takes all the hex digits that follow, and
  // b would be read as one.
  EXPECT_EQ(stored, "a\xA3" "b\rc\nd\xA3");
  EXPECT_EQ(DecodeLineBreaks(stored), text);
  EXPECT_EQ(DecodeLineBreaks("\xA3\xA3"), "\r\n\r\n");
  EXPECT_EQ(EncodeLineBreaks("\n\r"), "\n\r");  // LF CR is no pair
  EXPECT_EQ(FlattenLines("a\r\nb\r\n", " / "), "a / b / ");
  EXPECT_EQ(FlattenLines("a\r\nb", ""), "ab");
  EXPECT_EQ(StripTrailingCRLF("a\r\n\n\r"), "a");
}

TEST(LineBreaks, CompactLines) {
  EXPECT_EQ(CompactLines("   one line"), "   one line");  // one line: unchanged
  EXPECT_EQ(CompactLines("   one line\r\n"), "   one line\r\n");
  // With several lines, leading blanks go, blank lines vanish and the last line gains a CR LF.
  // Trailing blanks stay, as after the a.
  EXPECT_EQ(CompactLines("  a  \r\n \t \r\n\tb"), "a  \r\nb\r\n");
}

TEST(Trimming, TrimsControlCodesAndParens) {
  EXPECT_EQ(TrimAll("\t\x01 x y \r\n"), "x y");
  EXPECT_EQ(TrimAll("  \t "), "");
  EXPECT_EQ(TrimStart("  a "), "a ");
  EXPECT_EQ(TrimEnd("  a "), "  a");
  struct Case {
    std::string in, out;
  } cases[] = {{" (a+b) ", "a+b"}, {"(a)+(b)", "a)+(b"}, {"()", ""}, {"(", "("}, {"(a", "(a"}};
  // The text is trimmed first, then its first and last characters are compared without pairing the
  // parentheses between them. A lone "(" is too short to have two ends and stays.
  for (auto& c : cases) {
    std::string t = c.in;
    StripOuterParens(t);
    EXPECT_EQ(t, c.out) << c.in;
  }
  EXPECT_EQ(LowerChar('Q'), 'q');
  EXPECT_EQ(UpperChar('\xE9'), '\xE9');  // only ASCII letters change
  std::string s = "a  b   c ";
  CollapseRepeats(s, ' ');
  EXPECT_EQ(s, "a b c ");
}

TEST(Searching, PositionsAreOneBased) {
  EXPECT_EQ(PosFrom(1, "ab", "xabab"), 2);
  EXPECT_EQ(PosFrom(3, "ab", "xabab"), 4);
  EXPECT_EQ(PosFrom(6, "b", "xabab"), 0);  // from beyond the text
  EXPECT_EQ(PosFrom(1, "", "xabab"), 0);
  const char* text = "Hello World";
  EXPECT_EQ(StrPosNoCase(text, "wORLD"), text + 6);
  EXPECT_EQ(StrPosNoCase(text, "worlds"), nullptr);
  EXPECT_EQ(LastCharPos('a', "abca"), 4);
  EXPECT_EQ(LastCharPos('z', "abca"), 0);
  EXPECT_EQ(CountChar('a', "abca"), 2);
  // Blanks, tabs and semicolons separate words, and a run of them produces no empty word.
  EXPECT_EQ(CountWords(" a;b \tc;;"), 3);
}

TEST(Searching, WholeWords) {
  EXPECT_EQ(WordPos("cpt", "x = cpt + 1", false), 5);
  EXPECT_EQ(WordPos("cpt", "x = cpt2", false), 0);
  EXPECT_EQ(WordPos("cpt", "2cpt", false), 2);  // a digit before is accepted
  // An underscore counts as part of a word, so the first cpt is passed over and the one at
  // position 6 is found.
  EXPECT_EQ(WordPos("cpt", "_cpt cpt", false), 6);
  EXPECT_EQ(WordPos("CPT", "x=cpt", false), 0);
  EXPECT_EQ(WordPos("CPT", "x=cpt", true), 3);
  EXPECT_EQ(CountWord("ab", "ab cab ab"), 2);
  // The searched word is trimmed before the search, and tabs and line breaks delimit words as
  // blanks do.
  EXPECT_EQ(CountWord(" ab ", "ab\tab\r\nab"), 3);
  EXPECT_EQ(CountWord("", "ab"), 0);
}

TEST(Searching, LinesOfPositionsAndTexts) {
  const char* buffer = "first\nsecond\nthird key\n";
  EXPECT_EQ(LineOfPos(buffer, 1), 0);
  EXPECT_EQ(LineOfPos(buffer, 7), 1);  // just past the first LF
  // A position past the end counts the line feeds of the whole buffer, here three.
  EXPECT_EQ(LineOfPos(buffer, 1000), 3);
  EXPECT_EQ(LineOfText("KEY", buffer, true), 2);
  EXPECT_EQ(LineOfText("KEY", buffer, false), -1);
  EXPECT_EQ(LineOfText("first", buffer, false), 0);
}

TEST(Searching, Classification) {
  EXPECT_TRUE(IsIdentifier("_a1"));
  EXPECT_FALSE(IsIdentifier("1a"));
  EXPECT_FALSE(IsIdentifier(""));
  EXPECT_FALSE(IsIdentifier("a-b"));
  EXPECT_TRUE(IsPlainText("é\r\n~ "));
  EXPECT_FALSE(IsPlainText(""));
  EXPECT_FALSE(IsPlainText("a\tb"));
  // The explicit length keeps the text after the NUL; built from the literal alone the string
  // would be "a" and would pass.
  EXPECT_FALSE(IsPlainText(std::string("a\0b", 3)));
}

TEST(Cutting, BeforeAndAfterDelimiters) {
  EXPECT_EQ(CopyBefore(";", "a;b;c", 1), "a");
  // The last argument is the position where the search starts: from 3, the next semicolon is at 4,
  // which leaves "a;b".
  EXPECT_EQ(CopyBefore(";", "a;b;c", 3), "a;b");
  EXPECT_EQ(CopyBefore("#", "a;b", 1), "a;b");
  EXPECT_EQ(LastWordBefore(";", "int x = a, b; rest", 1), "b");
  EXPECT_EQ(LastWordBefore(";", ";x", 1), "");
  EXPECT_EQ(CopyAfter("=", "k = v", false), " v");
  EXPECT_EQ(CopyAfter("#", "k = v", false), "k = v");
  // The flag decides what a missing delimiter gives: the empty text when true, the whole text when
  // false.
  EXPECT_EQ(CopyAfter("#", "k = v", true), "");
  EXPECT_EQ(CopyAfter("=", "=" + std::string(300, 'x'), false), std::string(255, 'x'));
  std::string t = "aabbb";
  DeleteAllOf(t, "ab");  // "aabbb" -> "abb" -> "b"
  EXPECT_EQ(t, "b");
  DeleteAllOf(t, "");
  EXPECT_EQ(t, "b");
}

TEST(Cutting, SwapWordsBetweenBlanks) {
  EXPECT_EQ(SwapWords("a", "b", " a = b "), " b = a ");
  // Words match without regard to case, but are written back as the arguments spell them.
  EXPECT_EQ(SwapWords("x", "y", " X < Y "), " y < x ");
  EXPECT_EQ(SwapWords("a", "b", "a = b"), "a = b");  // no blank on the outer sides
}

TEST(Cutting, SmallBuilders) {
  EXPECT_EQ(StrFromPCharMax("abcdef", 3), "abc");
  EXPECT_EQ(StrFromPCharMax("ab", 30), "ab");
  EXPECT_EQ(StrFromPCharMax(nullptr, 3), "");
  EXPECT_EQ(RepeatChar(3, '-'), "---");
  EXPECT_EQ(BoolDigit(true), '1');
  EXPECT_EQ(LongestLineWidth("\t\tab\r\nx\ty\r\nabcdefghijklmnopqrs"), 19);
  // A tab counts as eight columns: two tabs and "ab" make 18. The 19 letters in the line above
  // beat that by one.
  EXPECT_EQ(LongestLineWidth("\t\tab\r\nx\ty"), 18);
}

TEST(Cutting, WordWrapText) {
  struct Case {
    std::string in;
    int width;
    std::string out;
  } cases[] = {
      {"short", 10, "short"},
      {"aaa bbb ccc ddd", 7, "aaa bbb\r\nccc ddd"},
      {"aaa  bbb   ccc ddd", 7, "aaa bbb\r\nccc ddd"},  // runs of blanks collapse first
      {"abcdefghij klm no", 5, "abcdefghij\r\nklm\r\nno"},  // a long word overflows
      {"ab abcdefghijkl", 4, "ab\r\nabcdefghijkl"},  // ends on a word that cannot break
  };
  // The width is inclusive: "aaa bbb" has exactly 7 characters and stays whole, and the blank at
  // the break is replaced by CR LF.
  for (auto& c : cases) {
    std::string t = c.in;
    WordWrapText(t, c.width);
    EXPECT_EQ(t, c.out) << c.in;
  }
}

TEST(Names, ExprToName) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"porte ouverte", "PorteOuverte"},
      {"x >= 10 ?", "siXGreatEg10"},
      {"compteur++", "CompteurPlusPlus"},
      {"", ""},
      {"123", ""},
      {"a1", "A1"},
      {"  x", "X"},
      {"a==b", "AEqalEqalB"},
      {"a<>b <= c", "ANonEqalBLowEqC"},
      {"a&/b|/c^/d&e", "ANandBNorCNoXOrDAndE"},
      {"a//b/c", "AModBDivC"},
      {"(été) à_bord", "eTea_bord"},  // folded accents are never capitals
      {"x\r\ny", "XY"},
  };
  // Words are capitalised and joined, and operators are spelled out. Two-character operators are
  // tried before single ones, so "&/" gives Nand, not And and Div. A question mark puts "si" in
  // front of the name, and digits are dropped until the name has begun, so "123" leaves nothing.
  for (auto& c : cases) EXPECT_EQ(ExprToName(c.in), c.out) << c.in;
}

TEST(Names, AccentsFoldAndWarnPerCharacter) {
  char c = '\xE7';  // ç
  EXPECT_TRUE(FoldAccent(c));
  EXPECT_EQ(c, 'c');
  c = '\xEB';  // ë is not folded
  EXPECT_FALSE(FoldAccent(c));

  RecordingMessageService rec;
  ScopedMessageService scope(rec);
  EXPECT_EQ(RemoveAccents("éçù", false, false), "ecu");
  EXPECT_TRUE(rec.shown().empty());
  // The last flag limits folding to the file name: the folder keeps its accents, and the message
  // names just debut.alt.
  EXPECT_EQ(RemoveAccents("Répértoire\\début.alt", true, true), "Répértoire\\debut.alt");
  ASSERT_EQ(rec.shown().size(), 1u);
  EXPECT_EQ(rec.shown()[0].kind, 2);
  EXPECT_EQ(rec.shown()[0].text,
            "Des accents ont été supprimés\rpour la compatibilité réseaux :\r\rdebut.alt");
  rec.clear();
  EXPECT_EQ(RemoveAccents("àéô", true, false), "aeo");
  ASSERT_EQ(rec.shown().size(), 3u);  // once per folded character, each with the name so far
  EXPECT_EQ(rec.shown()[0].text.substr(rec.shown()[0].text.size() - 3), "aéô");
  EXPECT_EQ(rec.shown()[2].text.substr(rec.shown()[2].text.size() - 3), "aeo");
}
