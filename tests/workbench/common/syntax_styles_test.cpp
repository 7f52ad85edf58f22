/*
 * Checks that syntax colours survive being written as INI-style text and read back, and that
 * unusable entries are dropped.
 */
#include "common/syntax_styles.h"

#include <gtest/gtest.h>

TEST(SyntaxStyles, WrittenAsRgbAndReadBack) {
  // Red sits in the low byte of the stored value but comes first in the text: 0x102030 is written
  // 302010.
  const TSyntaxStyles styles = {{{1, 5}, 0x0000FF}, {{1, 12}, 0x102030}, {{5, 0}, 0xFF0000}};
  const std::string text = SyntaxStylesText(styles);
  EXPECT_NE(text.find("[Lexer1]\r\nStyle5 = FF0000\r\nStyle12 = 302010\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[Lexer5]\r\nStyle0 = 0000FF\r\n"), std::string::npos) << text;
  EXPECT_EQ(ParseSyntaxStyles(text), styles);
}

TEST(SyntaxStyles, EntriesThatAreNotColoursAreSkipped) {
  const TSyntaxStyles styles = ParseSyntaxStyles(
      "[Lexer1]\r\nStyle2 = 00FF00\r\nStyle3 = vert\r\nStyleX = 000000\r\nStyle999 = 000000\r\nTaille = 10\r\n"
      "[Lexer9]\r\nStyle1 = 000000\r\n");
  EXPECT_EQ(styles, (TSyntaxStyles{{{1, 2}, 0x00FF00}}));
  EXPECT_TRUE(ParseSyntaxStyles("").empty());
}
