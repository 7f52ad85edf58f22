// The pseudo-code converter: links and titles of each structure, the "Alors" repair, its
// errors and limits.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "codegen/algo_to_flowchart.h"
#include "flowchart/box.h"
#include "platform/message_service.h"

namespace {

// One conversion with all it touched. The figures belong to box, so the pointers that m() and
// titled() give out are good only while the Build lives.
struct Build {
  std::unique_ptr<TOBox> box = std::make_unique<TOBox>(TPrinterPage{4950, 7000});
  TAlgo2Orga converter;
  std::vector<std::string> lines;
  bool ok = false;

  // There is no range check: i must be below ModuleCount().
  const TFigure& m(int i) const { return *box->Module(i); }
  // Exact match on the whole title, first module in index order, null when none has it. Decisions
  // carry a final "?", so the line "Si y Alors" is looked up as "y?". Texts that use this need
  // distinct titles, or the later module is never found.
  const TFigure* titled(const std::string& title) const {
    for (int i = 0; i < box->ModuleCount(); ++i)
      if (m(i).Title == title) return &m(i);
    return nullptr;
  }
  // Each message ends with a newline, so a search for a message plus "\n" cannot match one that
  // merely starts the same way.
  std::string messages() const {
    std::string all;
    for (const TConvMessage& msg : converter.Messages) all += msg.text + "\n";
    return all;
  }
};

// Runs the converter on a new box. The scoped message service lasts only until the return; tests
// read what the converter reported from converter.Messages instead.
std::unique_ptr<Build> build(std::vector<std::string> lines, bool withPrevious = false) {
  auto b = std::make_unique<Build>();
  RecordingMessageService quiet;
  ScopedMessageService scope(quiet);
  // A flowchart already on the page: its module is placed and shown.
  if (withPrevious) b->box->Pbx().NewFigure(ftStart)->Visible = true;
  // The lines move into the Build before the conversion because Construit edits them in place: an
  // added "Alors" is then visible in b->lines.
  b->lines = std::move(lines);
  b->ok = b->converter.Construit(*b->box, b->lines);
  return b;
}

TEST(Algo2Orga, EmptyTextGivesALinkedStartAndEnd) {
  auto b = build({});
  ASSERT_TRUE(b->ok);
  ASSERT_EQ(b->box->ModuleCount(), 2);
  EXPECT_EQ(b->m(0).Typ, ftStart);
  EXPECT_EQ(b->m(1).Typ, ftEnd);
  // Output 0 is the only one a plain module uses; on a decision it is the Yes output and output 1
  // the No output.
  EXPECT_EQ(b->m(0).DownStream[0], &b->m(1));
  EXPECT_TRUE(b->converter.Messages.empty());
}

TEST(Algo2Orga, SiWithoutAlorsGetsItAndAWarning) {
  auto b = build({"Si x > 3 // chaud", "  Refroidir", "FinSi", "Si y Alors", "  z", "FinSi"});
  ASSERT_TRUE(b->ok);
  // Comparing the whole text also shows that the second Si, which already has its "Alors", brings
  // no warning.
  EXPECT_EQ(b->messages(), "Attention ligne 1: Le Mot clé \"Alors\" a été ajouté\n");
  EXPECT_EQ(b->converter.Messages[0].mark, 5);
  // The word goes before the trailing comment; appended at the end of the line it would be part of
  // the comment.
  EXPECT_EQ(b->lines[0], "Si x > 3 Alors // chaud");
  EXPECT_EQ(b->lines[3], "Si y Alors");
  // Without Sinon, the first decision's No output goes to the second decision.
  const TFigure* first = b->titled("x > 3?");
  const TFigure* second = b->titled("y?");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->DownStream[1], second);
  EXPECT_EQ(first->DownStream[0]->Title, "Refroidir");
  EXPECT_EQ(first->DownStream[0]->DownStream[0], second);
}

TEST(Algo2Orga, SequencesTakeTheirTitles) {
  // Blank lines separate the sequences, and each takes its title from another place: a comment
  // line ahead of it, a comment at the end of its line, or failing both its first word.
  auto b = build({"// Préparer", "Lire a", "Lire b", "", "Calculer la somme // somme", "", "Afficher s"});
  ASSERT_TRUE(b->ok);
  const TFigure* first = b->titled("Préparer");
  ASSERT_TRUE(first);
  // The comment line that gave the title is not kept in the text, and the two statements share one
  // module.
  EXPECT_EQ(first->Text, "Lire a\r\nLire b");
  EXPECT_TRUE(b->titled("somme"));
  EXPECT_TRUE(b->titled("Afficher"));
  // Keywords are case-sensitive: "si" is a plain word.
  auto lower = build({"si x alors"});
  ASSERT_TRUE(lower->ok);
  // Module 0 is the start, so module 1 is the first one made from the text.
  EXPECT_EQ(lower->m(1).Typ, ftSequence);
  EXPECT_EQ(lower->m(1).Title, "si");
}

TEST(Algo2Orga, LoopsGoBackToTheirFirstModule) {
  // Three loops in a row, one of each kind with a condition. The last "TantQue" has no "Faire"
  // after it and closes the open "Faire" loop instead of starting a new one.
  auto b = build({"Répéter", "  Lire", "  Compter", "Jusqu`à n = 10", "TantQue porte ouverte Faire", "  Sonner",
                  "FinTantQue", "Faire", "  Avancer", "TantQue obstacle absent"});
  ASSERT_TRUE(b->ok) << b->messages();
  const TFigure* lire = b->titled("Lire");
  const TFigure* until = b->titled("n = 10?");
  const TFigure* whileTest = b->titled("porte ouverte?");
  const TFigure* sonner = b->titled("Sonner");
  const TFigure* avancer = b->titled("Avancer");
  const TFigure* doTest = b->titled("obstacle absent?");
  ASSERT_TRUE(lire && until && whileTest && sonner && avancer && doTest);
  EXPECT_EQ(until->DownStream[1], lire);       // No: again
  // A "TantQue..Faire" loop is entered by its test, so the link from the previous loop arrives
  // there; a "Faire" loop is entered by its body, hence avancer below.
  EXPECT_EQ(until->DownStream[0], whileTest);  // Yes: on
  EXPECT_EQ(whileTest->DownStream[0], sonner);
  EXPECT_EQ(sonner->DownStream[0], whileTest);
  EXPECT_EQ(whileTest->DownStream[1], avancer);
  // The output that goes back depends on the keyword: "TantQue" repeats on Yes, "Jusqu`à" on No.
  EXPECT_EQ(doTest->DownStream[0], avancer);   // yes: again
  EXPECT_EQ(doTest->DownStream[1]->Typ, ftEnd);
}

TEST(Algo2Orga, EndlessLoopsAndExits) {
  auto b = build({"Itérer", "  Lire", "  SortirSi fin", "  Écrire", "FinItérer", "Fermer"});
  ASSERT_TRUE(b->ok) << b->messages();
  const TFigure* exit = b->titled("fin?");
  ASSERT_TRUE(exit);
  // "SortirSi" leaves on Yes, so its No output carries on with the rest of the body.
  EXPECT_EQ(exit->DownStream[1]->Title, "Écrire");
  EXPECT_EQ(exit->DownStream[1]->DownStream[0], b->titled("Lire"));
  EXPECT_EQ(exit->DownStream[0], b->titled("Fermer"));
  // An endless loop keeps its link back; a decision closing its body loops back too;
  // what follows never runs.
  auto e = build({"RépéterToujours", "  Lire", "  Si a Alors", "    b", "  FinSi", "FinRépéterToujours", "Perdu"});
  ASSERT_TRUE(e->ok) << e->messages();
  // This alternative has no "Sinon" and nothing follows it in the body, so both its No output and
  // the end of its Yes branch must return to the first module.
  EXPECT_EQ(e->titled("a?")->DownStream[1], e->titled("Lire"));
  EXPECT_EQ(e->titled("b")->DownStream[0], e->titled("Lire"));
  EXPECT_NE(e->messages().find("Attention : La séquence \"Perdu\" n'est jamais exécutée"), std::string::npos);
  // The unreachable sequence is still placed, but no link arrives at it; the conversion succeeds
  // with a message only.
  EXPECT_TRUE(e->titled("Perdu")->UpStream.Vide());
}

// Every exit of a loop, not only the last one met, goes on with what follows the loop, whatever
// the kind of loop: no decision is left with an unlinked Yes output.
// A FinSi joins only its own alternative's branches: the Yes branch of an alternative whose
// Sinon holds another one waits for the outer FinSi, past the rest of the Sinon branch.
TEST(Algo2Orga, NestedAlternativeInSinonJoinsOnlyItsOwnBranches) {
  auto b = build({"Si a Alors", "  Un", "Sinon", "  Si b Alors", "    Deux", "  Sinon", "    Trois", "  FinSi",
                  "  Quatre", "FinSi", "Cinq"});
  ASSERT_TRUE(b->ok) << b->messages();
  // Un skips Quatre, which belongs to the outer "Sinon" branch. Joining it at the inner "FinSi"
  // would run Quatre in both cases.
  EXPECT_EQ(b->titled("Un")->DownStream[0], b->titled("Cinq"));
  EXPECT_EQ(b->titled("Deux")->DownStream[0], b->titled("Quatre"));
  EXPECT_EQ(b->titled("Trois")->DownStream[0], b->titled("Quatre"));
  EXPECT_EQ(b->titled("Quatre")->DownStream[0], b->titled("Cinq"));
}

TEST(Algo2Orga, EveryExitOfALoopLeadsPastIt) {
  // The same body with two exits in each kind of loop, so one set of expectations serves all four;
  // only the place of the test c changes.
  const std::vector<std::string> cases[] = {
      {"Itérer", "  Lire", "  SortirSi a", "  Écrire", "  SortirSi b", "  Compter", "FinItérer", "Fermer"},
      {"Faire", "  Lire", "  SortirSi a", "  Écrire", "  SortirSi b", "  Compter", "TantQue c", "Fermer"},
      {"Répéter", "  Lire", "  SortirSi a", "  Écrire", "  SortirSi b", "  Compter", "Jusqu`à c", "Fermer"},
      {"TantQue c Faire", "  Lire", "  SortirSi a", "  Écrire", "  SortirSi b", "  Compter", "FinTantQue",
       "Fermer"},
  };
  for (const auto& lines : cases) {
    auto b = build(lines);
    ASSERT_TRUE(b->ok) << lines[0] << "\n" << b->messages();
    for (const char* exit : {"a?", "b?"}) {
      const TFigure* d = b->titled(exit);
      ASSERT_TRUE(d) << lines[0];
      EXPECT_EQ(d->DownStream[0], b->titled("Fermer")) << lines[0] << " " << exit;
    }
    // The No outputs stay inside the body, each leading to the statement that follows its exit.
    EXPECT_EQ(b->titled("a?")->DownStream[1], b->titled("Écrire")) << lines[0];
    EXPECT_EQ(b->titled("b?")->DownStream[1], b->titled("Compter")) << lines[0];
  }
}

TEST(Algo2Orga, ErrorsLeaveTheDocumentAsItWas) {
  std::vector<std::string> deepIf, deepLoop;
  for (int i = 0; i < 10; ++i) {
    deepIf.push_back("Si a Alors");
    deepLoop.push_back("Répéter");
  }
  // Line numbers count from 1. A structure left open is noticed only when the text ends, so those
  // messages carry no line number.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"Si a Alors", "b", "Sinon", "FinSi"},
       "Erreur ligne 4: La branche \"Sinon\" de l'alternative \"a?\" est vide: il faut la supprimer"},
      {{"x", "Sinon"}, "Erreur ligne 2: \"Sinon\" sans \"Si\""},
      {{"FinSi"}, "Erreur ligne 1: \"FinSi\" sans \"Si\""},
      {{"FinItérer"}, "Erreur ligne 1: \"FinItérer\" hors de toute itération"},
      {{"Jusqu`à x"}, "Erreur ligne 1: \"Jusqu'à\" hors de toute itération"},
      {{"Répéter", "x", "FinTantQue"}, "Erreur ligne 3: Une itération de type \"Répéter\" ne peut se terminer par \"FinTantQue\""},
      {{"Itérer", "x", "Jusqu`à y"}, "Erreur ligne 3: Une itération de type \"Itérer\" ne peut se terminer par \"Jusqu`à\""},
      {{"Itérer", "FinItérer"},
       "Erreur ligne 2: Impossible de représenter graphiquement une itération vide de type \"Itérer..FinItérer\""},
      {{"Itérer", "x", "SortirSi y", "FinItérer"},
       "Erreur ligne 4: \"SortirSi\" en fin d'itération : Utiliser plutôt \"Répéter..Jusqu'à\""},
      // With an apostrophe "Jusqu'à" is a plain line: the loop stays open.
      {{"Répéter", "x", "Jusqu'à y"}, "Erreur : Itération non terminée"},
      {{"Si a", "b"}, "Erreur : Alternative non terminée"},
      {deepIf, "Erreur ligne 10: Imbrication trop profonde (9 niveaux au plus)"},
      {deepLoop, "Erreur ligne 10: Imbrication trop profonde (9 niveaux au plus)"},
  };
  for (const auto& [lines, message] : cases) {
    // The box starts with one module, so a count of 1 after the failure shows that nothing of the
    // partial flowchart remains.
    auto b = build(lines, true);
    EXPECT_FALSE(b->ok) << message;
    EXPECT_EQ(b->box->ModuleCount(), 1) << message;
    // A search rather than an equality, because other messages may come first: "Si a" without its
    // "Alors" also draws the warning about the added word.
    EXPECT_NE(b->messages().find(message + "\n"), std::string::npos) << b->messages();
    EXPECT_TRUE(b->converter.ShowGutter);
  }
}

TEST(Algo2Orga, ReplacingAFlowchartSaysSoAndCanBeUndone) {
  auto b = build({"Lire"}, true);
  ASSERT_TRUE(b->ok);
  EXPECT_EQ(b->converter.Messages[0].text,
            "Remarque : L'algorigramme précédent a été écrasé. Utiliser \"Défaire\" pour le retrouver");
  // Start, Lire and end: the earlier module was replaced, not added to. A single Undo then has to
  // bring back the one module.
  EXPECT_EQ(b->box->ModuleCount(), 3);
  b->box->Undo();
  EXPECT_EQ(b->box->ModuleCount(), 1);
}

}  // namespace
