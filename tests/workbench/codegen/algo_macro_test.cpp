// A structure described as a short algorithm: choosing, filling, the structure number and
// the members' titles.

#include <gtest/gtest.h>

#include <string>

#include "codegen/algo_macro.h"
#include "flowchart/box.h"
#include "platform/message_service.h"

namespace {

const std::string kData = std::string(PLEXO_TEST_SOURCE_DIR) + "/data";

// Chooses structure line n and fills each placeholder with its example sentence.
TAlgoMacro filled(int n, const std::vector<std::string>& sentences) {
  TAlgoMacro a;
  a.Reset();
  a.Click(n, kData);
  size_t s = 0;
  for (int i = 0; i < static_cast<int>(a.Lines.size()); ++i)
    if (a.Lines[static_cast<size_t>(i)].find("<Nom") != std::string::npos) {
      a.Click(i, kData);
      if (s < sentences.size() && !sentences[s].empty()) a.ChooseExample(sentences[s]);
      ++s;
    }
  return a;
}

TEST(AlgoMacro, ChoosingAndFilling) {
  TAlgoMacro a;
  a.Reset();
  a.Click(0, kData);  // the title line of the choice screen
  a.Click(2, kData);
  EXPECT_EQ(a.Structure, 0);
  a.Click(3, kData);
  EXPECT_EQ(a.Structure, 3);
  EXPECT_EQ(a.Lines[2], "Si <Nom de la condition>");
  EXPECT_TRUE(a.SubProgramEnabled);
  a.Click(0, kData);  // a comment line of the template
  EXPECT_EQ(a.Lines[0], "; * Alternative simple ou complète *");
  a.Click(3, kData);
  EXPECT_EQ(a.Lines[3], "");
  EXPECT_TRUE(a.ExamplesEnabled);
  EXPECT_EQ(a.ExamplesText, "  Actions");
  ASSERT_FALSE(a.Examples.empty());
  EXPECT_EQ(a.Examples[0], "Allumer la lampe");
  a.ChooseExample("Allumer la lampe");
  EXPECT_EQ(a.Lines[3], " Allumer la lampe");
  a.Click(2, kData);
  EXPECT_EQ(a.Lines[2], "Si ");
  EXPECT_EQ(a.ExamplesText, "  Conditions");
  EXPECT_FALSE(a.OkEnabled);  // the second action still waits
  a.Click(5, kData);
  EXPECT_TRUE(a.OkEnabled);
}

TEST(AlgoMacro, StructureNumbers) {
  struct Case {
    int line;
    std::vector<std::string> sentences;
    uint8_t result;
  } cases[] = {
      {3, {"la porte est ouverte", "Allumer", "Éteindre"}, amAlternativeElse},
      {3, {"la porte est ouverte", "Allumer", ""}, amAlternative},
      {4, {"la porte est ouverte", "Sonner"}, amWhile},
      {4, {"la porte est ouverte", ""}, amWaiting},
      {5, {"Sonner", "la porte est ouverte"}, amRepeat},
      {5, {"", "la porte est ouverte"}, amWaiting},
  };
  for (const Case& c : cases) {
    TAlgoMacro a = filled(c.line, c.sentences);
    a.Ok();
    EXPECT_EQ(a.Result, c.result) << c.line;
  }
  TAlgoMacro a = filled(3, {"x", "y", "z"});
  a.SubProgram = true;
  a.Ok();
  EXPECT_EQ(a.SubProgramName, "Alternative");
  TAlgoMacro b = filled(5, {"x", "y"});
  b.SubProgram = true;
  b.SubProgramName = "Attente";
  b.Ok();
  EXPECT_EQ(b.SubProgramName, "Attente");
  TAlgoMacro c;
  c.Reset();
  c.Cancel();
  EXPECT_EQ(c.Result, amCancelled);
}

TEST(AlgoMacro, MissingExampleListLeavesItEmpty) {
  TAlgoMacro a;
  a.Reset();
  a.Click(4, "/nonexistent");
  a.Click(2, "/nonexistent");
  EXPECT_TRUE(a.Examples.empty());
  EXPECT_NE(a.ExamplesMissing.find("condition.txt"), std::string::npos);
}

TEST(AlgoMacro, MembersGetTheTitles) {
  RecordingMessageService quiet;
  ScopedMessageService scope(quiet);
  TOBox box(TPrinterPage{4950, 7000});
  auto member = [&](const char* code) {
    TFigure* m = box.Pbx().AddFigure();
    m->Structure = code;
    return m;
  };
  TFigure* before = box.Pbx().AddFigure();
  TFigure* a = member("BA2");
  TFigure* b = member("BB2");
  TFigure* c = member("BC2");
  before->DownStream[0] = a;
  TAlgoMacro alt = filled(3, {"la porte est ouverte ?", "Allumer", "Éteindre"});
  alt.Ok();
  alt.Caracterise(box, before);
  EXPECT_EQ(a->Title, "la porte est\r\nouverte");
  EXPECT_EQ(b->Title, "Allumer");
  EXPECT_EQ(c->Title, "Éteindre");
  // A waiting loop: the test's outputs are exchanged and its skeleton loses the negation.
  a->Hint = "while(!(@A));";
  TAlgoMacro wait = filled(4, {"le bouton est appuyé", ""});
  wait.Ok();
  ASSERT_EQ(wait.Result, amWaiting);
  wait.Caracterise(box, a);
  EXPECT_EQ(a->Title, "le bouton est\r\nappuyé");  // the condition wrapped without its keyword
  EXPECT_TRUE(a->Gauche & kGaucheSwapped);
  EXPECT_EQ(a->Hint, "while(@A);");
  // A keyword and a first word longer together than a title line lose no word.
  for (const int structure : {4, 5}) {
    TAlgoMacro loop = structure == 4 ? filled(4, {"compteur pas plein", "Compter"})
                                     : filled(5, {"Compter", "compteur pas plein"});
    loop.Ok();
    loop.Caracterise(box, a);
    EXPECT_EQ((structure == 4 ? a : b)->Title, "compteur pas\r\nplein") << structure;
  }
}

}  // namespace
