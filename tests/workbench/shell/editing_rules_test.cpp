/*
 * Pins the text rules behind editing, mostly by comparing exact strings, so a changed space or
 * line ending fails a test. Keyword tests run in two steps: the edits are computed from a text,
 * then applied to that same text or used to move a caret. Title simplification works on modules
 * built in memory, and register lists are read back from ini files in a temporary folder. The
 * tests share no state and can run in any order.
 */
#include "shell/editing_rules.h"

#include <gtest/gtest.h>

#include "flowchart/box.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "support/run_tool.h"

namespace {

std::string normalised(const std::string& text) { return ApplyEdits(text, KeywordEdits(text)); }

}  // namespace

// Matching ignores case and accepts missing accents. An underscore counts as part of a word, so
// si_x stays whole.
TEST(KeywordNormalisation, WholeKeywordsTakeTheirWrittenForm) {
  const struct {
    const char* typed;
    const char* written;
  } cases[] = {
      {"tantque x<3 faire", "TantQue x<3 Faire"},
      {"si a alors b sinon c finsi", "Si a Alors b Sinon c FinSi"},
      {"repeter\r\n  x\r\njusqua x>3", "Répéter\r\n  x\r\nJusqu`à x>3"},
      {"jusqu'a fin", "Jusqu`à fin"},
      {"JUSQUÀ", "Jusqu`à"},
      {"iterer\r\nfiniterer", "Itérer\r\nFinItérer"},
      {"RÉPÉTERTOUJOURS", "RépéterToujours"},
      {"sortirsi x", "SortirSi x"},
      // Words that only contain a keyword are the user's own.
      {"aussi position affaires si_x alorsx", "aussi position affaires si_x alorsx"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(normalised(c.typed), c.written) << c.typed;
}

TEST(KeywordNormalisation, TheCaretFollowsTheRewrittenText) {
  const std::string text = "x jusqua";  // the caret at the end, just after the word
  const auto edits = KeywordEdits(text);
  ASSERT_EQ(edits.size(), 1u);
  // The caret counts positions in the old text; at its end it must land at the end of the new one.
  EXPECT_EQ(CaretAfterEdits(text.size(), edits), normalised(text).size());
  EXPECT_EQ(CaretAfterEdits(1, edits), 1u);  // before the word: unchanged
  const std::string two = "jusqua jusqua y";
  const auto more = KeywordEdits(two);
  // Each jusqua goes from six characters to seven, with à counted as one byte, so a caret after
  // both shifts by 2.
  EXPECT_EQ(CaretAfterEdits(two.size(), more), two.size() + 2);
  // Text already in its written form gives no edits, so normalising twice changes nothing more.
  EXPECT_TRUE(KeywordEdits(std::string("TantQue x Faire")).empty());
}

TEST(KeywordMenu, CPagesTakeLowerCaseCWordsOrRefuse) {
  EXPECT_EQ(CKeywordFor("TantQue"), "while");
  EXPECT_EQ(CKeywordFor(std::string("Itérer")), "do");
  EXPECT_EQ(CKeywordFor(std::string("FinRépéterToujours")), "while(1);");
  EXPECT_EQ(CKeywordFor("Sinon"), "else");
  // nullopt is the refusal: the keyword has no C word to insert.
  EXPECT_EQ(CKeywordFor("FinSi"), std::nullopt);
  EXPECT_EQ(CKeywordFor(std::string("Jusqu`à")), std::nullopt);
  EXPECT_EQ(CKeywordFor("SortirSi"), std::nullopt);
}

TEST(Skeletons, EachLanguageGetsItsOwnCode) {
  EXPECT_EQ(IterationSkeleton('c', 0), "while (i <= 10)\r\n{\r\n  i++ ;\r\n}");
  EXPECT_EQ(IterationSkeleton('p', 2), "For i=0 to 10 Do\r\nBegin\r\n---\r\nEnd ;");
  // The number is the position in the choice list, counted from 0, so 3 inserts nothing.
  EXPECT_EQ(IterationSkeleton('c', 3), "");  // "Aucune"
  EXPECT_EQ(IterationChoices('c'), "While .. |Do .. While|For(initialisation;condition;variation)|Aucune|");
  EXPECT_EQ(SubProgramCode('p', "Moteur"), "Procedure Moteur()\r\nBegin\r\n\r\nEnd;");
  EXPECT_EQ(SubProgramCode('b', "Moteur"), "Moteur:\r\n\r\nReturn");
  const std::string c = SelectorSkeleton('c', "etat");
  // rfind with position 0 tests only the beginning of the text.
  EXPECT_EQ(c.rfind("switch ( etat )\r\n{\r\ncase 0:\r\n  {\r\n    --- ;\r\n    break ;\r\n  }\r\n", 0), 0u);
  EXPECT_NE(c.find("default:\r\n  {\r\n    --- ;\r\n  }\r\n}\r\n"), std::string::npos);
  EXPECT_EQ(SelectorSkeleton('b', "n"),
            "If n=0 Then\r\n\r\nElse\r\nIf n=1 Then\r\n\r\nElse\r\nIf n=2 Then\r\n\r\nElse\r\n\r\nEndIf\r\nEndIf\r\nEndIf\r\n");
}

TEST(SimplifyTitles, DuplicatesTakeFreeLettersOrNumbers) {
  TOBox box;
  auto add = [&box](uint8_t type, const char* title) {
    TFigure* m = box.Pbx().AddFigure();
    m->SetTyp(type);
    m->Title = title;
    return m;
  };
  TFigure* a = add(ftSequence, "Lire capteur");
  TFigure* b = add(ftSequence, "Lire\r\nport");
  TFigure* c = add(ftSequence, "Afficher");
  TFigure* d = add(ftDecision, "Lire ?");
  TFigure* e = add(ftDecision, "Lire encore");
  TFigure* note = add(ftComment, "Lire la notice");
  SimplifyTitles(box);
  EXPECT_EQ(a->Title, "Lire");
  // The first module keeps the shortened title; "Lire" is then taken, so this sequence gets a
  // letter while decisions get C and a number.
  EXPECT_EQ(b->Title, "A");
  EXPECT_EQ(c->Title, "Afficher");
  EXPECT_EQ(d->Title, "C0");
  EXPECT_EQ(e->Title, "C1");
  EXPECT_EQ(note->Title, "Lire la notice");
}

TEST(Registers, PlainListsSplitWordsDocumentedOnesKeepLines) {
  TempDir dir;
  const std::string plain = dir.file("plain.ini");
  writeFileAtomic(plain, "[Registres]\r\nR0=PORTA PORTB,TRISA\r\nR2=\tDDRB\r\n");
  // Starts as the opposite of the expected result, so the read must really clear it.
  bool documented = true;
  // Spaces split entries but commas do not, and the missing R1 does not stop the reading.
  EXPECT_EQ(ReadRegisters(IniFile(plain), documented, false), "PORTA\rPORTB,TRISA\rDDRB");
  EXPECT_FALSE(documented);
  const std::string doc = dir.file("doc.ini");
  writeFileAtomic(doc, "[Registres]\r\nDocum=1\r\nR0=PORTB Port B\r\nR57=DDRB Direction\r\n");
  EXPECT_EQ(ReadRegisters(IniFile(doc), documented, false), "PORTB Port B\rDDRB Direction");
  EXPECT_TRUE(documented);
  // With true as last argument, only the first word of each documented line remains.
  EXPECT_EQ(ReadRegisters(IniFile(doc), documented, true), "PORTB\rDDRB");
}
