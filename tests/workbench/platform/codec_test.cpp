/*
 * Checks the conversions between Windows-1252 and UTF-8 in both directions, with a question mark
 * standing in for what cannot be converted, then checks the recording message service.
 */
#include "platform/codec.h"

#include <gtest/gtest.h>

TEST(Codec, EveryByteRoundTripsThroughUtf8) {
  // Bytes the code page leaves undefined, such as 0x81, are included, so they too need a UTF-8
  // form that maps back.
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(one)), one) << "byte " << b;
  }
}

TEST(Codec, KnownCharacters) {
  // Literals here are Windows-1252 bytes: the workbench compiles with that charset.
  EXPECT_EQ(std::string("\xA3"), "£");
  EXPECT_EQ(cp1252ToUtf8("été"), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(cp1252ToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
  EXPECT_EQ(utf8ToCp1252("\xE2\x82\xAC"), "\x80");
}

TEST(Codec, MissingOrMalformedBecomesQuestionMark) {
  EXPECT_EQ(utf8ToCp1252("\xE4\xB8\xAD"), "?");  // a CJK character
  EXPECT_EQ(utf8ToCp1252("a\xC3"), "a?");         // cut sequence
  EXPECT_EQ(utf8ToCp1252("\xFF"), "?");
}

#include "platform/message_service.h"

TEST(MessageService, RecorderKeepsTextsAndAnswersOnlyQuestions) {
  RecordingMessageService rec;
  ScopedMessageService scope(rec);
  // The single queued answer must outlive the first show, of kind 0, and be spent on the question,
  // kind 1.
  rec.queueAnswers({true});
  EXPECT_FALSE(messageService().show("info", 0, 0, 0));
  EXPECT_TRUE(messageService().show("Continuer ?", 1, 0, 0));
  EXPECT_FALSE(messageService().show("Erreur", 3, 0, 0));  // an error never answers Yes
  ASSERT_EQ(rec.shown().size(), 3u);
  EXPECT_EQ(rec.shown()[1].text, "Continuer ?");
  EXPECT_EQ(rec.shown()[2].kind, 3);
}
