// Banks of dedicated modules: the reader's tree, its first error, the syntax and
// sub-program call checks, and the shipped banks.

#include <gtest/gtest.h>

#include <filesystem>

#include "codegen/dedicated_modules.h"
#include "common/string_utils.h"
#include "flowchart/figure.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "support/run_tool.h"

namespace {

// Reads banks of dedicated modules from text into a TDedTree of groups and modules, then checks
// the tree, the first error met and the calls between sub-programs. Small banks written in the
// tests pass through lines() to ConstruitTV; files go through ReadDedFile first. The later checks,
// DedMissingCalls and DedCallAdvice, work on the tree that ConstruitTV filled, so they must follow
// it. The last tests ask plexo-tool for the same checks and for the code of structure files.
std::vector<std::string> lines(const std::string& text) { return TextToLines(text); }

// Returns the first module whose title begins with the given text. The pointer refers into the
// tree, so look the module up again after the tree is rebuilt.
const TDedModule* find(const TDedTree& tree, const std::string& title) {
  for (const TDedGroup& g : tree.groups)
    for (const TDedModule& m : g.modules)
      if (m.title.rfind(title, 0) == 0) return &m;
  return nullptr;
}

TEST(DedReader, ModulesTakeTheirCodesPicturesCodeAndHelp) {
  TDedTree tree;
  const int error = ConstruitTV(tree,
                                lines("; banque d'essai\n"
                                      "Capteurs\n"
                                      "\n"
                                      " ?3i Température - sonde sur ADC0\n"
                                      "ADMUX = 0;\n"
                                      "  ADCSRA |= 0x40;  \n"
                                      "while (ADCSRA & 0x40) ;\n"
                                      "Lit la sonde.\n"
                                      "Ligne 2 de l'aide.\n"
                                      "\n"
                                      " Lire sans code\n"
                                      "x = PINA;\n"
                                      "\n"
                                      " ?T Seuil atteint ?\n"
                                      "ADC > 100\n"
                                      "\n"
                                      "Actions\n"
                                      " Allumer\n"
                                      "PORTB = 1;\n"
                                      "\n"
                                      " ?2m Dernier sans fin de texte\n"
                                      "PORTB = 2;"),
                                false);
  EXPECT_EQ(error, -1) << tree.error;
  ASSERT_EQ(tree.groups.size(), 2u);
  const TDedModule* t = find(tree, "Température");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->type, 'i');
  EXPECT_EQ(t->picture, dpInput);
  EXPECT_EQ(t->codeLines, 3);
  // Each code line loses the blanks around it, and the lines are joined by "\r\n" with none after
  // the last.
  EXPECT_EQ(t->CodeText(), "ADMUX = 0;\r\nADCSRA |= 0x40;\r\nwhile (ADCSRA & 0x40) ;");
  EXPECT_EQ(t->help.size(), 2u);
  EXPECT_EQ(t->Data(), (3 << 16) | 3);
  // The " - " of the title line separates two parts, which become two lines in the flowchart
  // module.
  EXPECT_EQ(t->ModuleTitle(), "Température\r\nsonde sur ADC0");
  // Without codes the picture follows the group's title; test modules are hidden.
  ASSERT_TRUE(find(tree, "Lire sans code"));
  EXPECT_EQ(find(tree, "Lire sans code")->picture, dpInput);
  EXPECT_EQ(find(tree, "Allumer")->picture, dpAction);
  EXPECT_FALSE(find(tree, "Seuil"));
  // The last module is kept even though the file ends right after its code.
  ASSERT_TRUE(find(tree, "Dernier"));
  // "?2m" announces two code lines but the text ends after one; the module keeps the line there
  // is.
  EXPECT_EQ(find(tree, "Dernier")->code, std::vector<std::string>({"PORTB = 2;"}));

  // The fourth argument, left out in the first reading, brings in the "?T" modules that were
  // hidden there.
  ConstruitTV(tree, lines("Capteurs\n ?T Seuil atteint ?\nADC > 100\n"), false, true);
  ASSERT_TRUE(find(tree, "Seuil"));
  EXPECT_EQ(find(tree, "Seuil")->picture, dpTest);
}

TEST(DedReader, FirstErrorStopsTheReading) {
  // line counts from 0 and the message from 1, so index 4 goes with "ligne 5". The cases cover an
  // unknown letter, an unknown letter between digits, too many letters, and a sub-program start
  // whose title has neither a name in parentheses nor a description after " - " to take one from.
  const struct {
    const char* text;
    int line;
    const char* error;
  } cases[] = {
      {"Groupe\n Un\nx;\n\n ?x Essai\ny;\n ?m Apres\nz;", 4, "Commande inconnue ligne 5: ?x"},
      {"Groupe\n ?3q2 Essai\ny;", 1, "Commande inconnue ligne 2: ?3q2"},
      {"Groupe\n ?mmmmm Essai\ny;", 1, "Commande inconnue ligne 2: ?mmmmm"},
      {"Groupe\n ?r Début sans nom\ny;", 1, "Nom de sous programme non défini ligne 2.\rUtiliser des parenthèses"},
  };
  for (const auto& c : cases) {
    TDedTree tree;
    EXPECT_EQ(ConstruitTV(tree, lines(c.text), true), c.line) << c.text;
    EXPECT_EQ(tree.error, c.error);
    EXPECT_EQ(tree.errorLine, c.line);
  }
  TDedTree tree;
  ConstruitTV(tree, lines(cases[0].text), true);
  ASSERT_EQ(tree.groups.size(), 1u);
  EXPECT_EQ(tree.groups[0].modules.size(), 1u);  // built up to the line in error
}

TEST(DedReader, SubProgramCallsAreCheckedEveryOne) {
  std::string text = "Moteur\n ?r Début SP - marche arrière (MAR)\nMAR\n\n ?s Reculer\nMAR();\n\n";
  TDedTree tree;
  ConstruitTV(tree, lines(text), true);
  // The entry joins a number and the name with a tab. The name comes from the parentheses, not
  // from the description "marche arrière".
  EXPECT_EQ(tree.subPrograms, std::vector<std::string>({"2\tMAR"}));
  EXPECT_TRUE(DedMissingCalls(tree).empty());
  EXPECT_EQ(DedCallAdvice(tree), "");
  // Thirty calls, the last one of an undeclared name: it is found missing all the same.
  for (int i = 0; i < 30; ++i) text += " ?s Appel\n" + std::string(i == 29 ? "ABC();" : "MAR();") + "\n\n";
  ConstruitTV(tree, lines(text), true);
  const std::vector<TDedCall> missing = DedMissingCalls(tree);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].name, "ABC");
  EXPECT_EQ(missing[0].line, 9 + 29 * 3);  // the line of its code
  // A start named from its description is declared and brings the advice.
  ConstruitTV(tree, lines("Moteur\n ?r Début SP - marche arrière\nx;\n"), true);
  ASSERT_EQ(tree.subPrograms.size(), 1u);
  EXPECT_EQ(tree.adviceLine, 1);
  EXPECT_NE(DedCallAdvice(tree).find("Il faudrait déclarer le nom des sous programmes entre parenthèses."),
            std::string::npos);
}

TEST(DedReader, SyntaxCheckSkipsShortTextsAndDropsFollowTheSelection) {
  TDedTree tree;
  const std::string bad = "Groupe\r\n ?x Essai\r\ny;\r\n";
  EXPECT_FALSE(DedSyntaxCheck(tree, bad).checked);
  // The same bank made longer by a comment line. The padding goes at the end, so the faulty line
  // keeps its place.
  const TDedSyntax long_ = DedSyntaxCheck(tree, bad + "; " + std::string(260, '-') + "\r\n");
  EXPECT_TRUE(long_.checked);
  EXPECT_EQ(long_.errorLine, 1);
  EXPECT_EQ(long_.message, "Erreur :\rCommande inconnue ligne 2: ?x");

  ConstruitTV(tree, lines("Moteur\n ?r Début SP (MAR)\nMAR\n\n ?t Fin de course ?\nPINB & 1\n\n"
                          " ?m Un\na = 1;\n\n ?c Deux\nb = 2;\n\n ?s Appel\nMAR();\n"),
              true);
  const auto& m = tree.groups[0].modules;
  ASSERT_EQ(m.size(), 5u);
  const TDedDrop start = DedDropOf({&m[0]}, "Moteur");
  EXPECT_EQ(start.type, ftStart);
  EXPECT_EQ(start.subProgram, "MAR");
  EXPECT_EQ(DedDropOf({&m[1]}, "Moteur").type, ftDecision);
  // Plain code modules may be dropped together. The two refusals below show that neither a
  // sub-program call nor a test may join them.
  EXPECT_TRUE(DedGroupable({&m[2], &m[3]}));
  const TDedDrop two = DedDropOf({&m[2], &m[3]}, "Moteur");
  EXPECT_EQ(two.type, ftSequence);
  // A single sequence made from several modules takes the title of the group, since no one
  // module's title fits it.
  EXPECT_EQ(two.title, "Moteur");
  EXPECT_EQ(two.code, "a = 1;\r\nb = 2;");
  EXPECT_FALSE(DedGroupable({&m[2], &m[4]}));
  EXPECT_FALSE(DedGroupable({&m[1], &m[2]}));
}

TEST(DedReader, UnreadableFilesAreNamed) {
  TempDir dir;
  const std::string file = dir.file("binaire.ded");
  ASSERT_TRUE(writeFileAtomic(file, std::string("Groupe\r\n ?m Un\r\nx\0y;\r\n", 20)));
  std::vector<std::string> read;
  std::string error;
  EXPECT_FALSE(ReadDedFile(file, read, error));
  EXPECT_NE(error.find("binaire.ded"), std::string::npos) << error;
  EXPECT_NE(error.find("ligne 3"), std::string::npos) << error;
  EXPECT_FALSE(ReadDedFile(dir.file("absent.ded"), read, error));
}

std::vector<std::string> shippedBanks() {
  std::vector<std::string> banks;
  for (const auto& e : std::filesystem::directory_iterator(std::string(PLEXO_TEST_SOURCE_DIR) + "/data/ModulesDedies"))
    if (e.path().extension() == ".ded") banks.push_back(e.path().string());
  return banks;
}

TEST(DedReader, ShippedBanksPassTheirChecks) {
  const std::vector<std::string> banks = shippedBanks();
  // Guards against a loop over nothing: with no bank found, every check below would pass unseen.
  ASSERT_GE(banks.size(), 2u);
  for (const std::string& bank : banks) {
    std::vector<std::string> read;
    std::string error;
    ASSERT_TRUE(ReadDedFile(bank, read, error)) << error;
    TDedTree tree;
    EXPECT_EQ(ConstruitTV(tree, read, true), -1) << bank << ": " << tree.error;
    EXPECT_TRUE(DedMissingCalls(tree).empty()) << bank;
    EXPECT_EQ(tree.adviceLine, -1) << bank;
    EXPECT_GE(tree.groups.size(), 5u) << bank;
    // The lines read are joined into text again because this check takes text. checked must be
    // true as well, since a text that is too short is skipped and reports no error either.
    const TDedSyntax syntax = DedSyntaxCheck(tree, LinesToText(read));
    EXPECT_TRUE(syntax.checked && syntax.errorLine < 0) << bank;
  }
}

std::string tool() { return builtProgram("plexo-tool"); }

TEST(DedTool, CheckPrintsTheTreeAndTheFirstError) {
  TempDir dir;
  const std::string bad = dir.file("essai.ded");
  ASSERT_TRUE(writeFileAtomic(bad, "; essai\r\nGroupe\r\n ?m Un\r\nx = 1;\r\n\r\n ?x Essai\r\ny;\r\n"));
  const ToolRun r = runProgram(tool(), {"ded-check", bad});
  EXPECT_EQ(r.code, 1);
  // The tree is printed up to the line in error, then the error itself. The leading comment of the
  // bank appears as the first line without its ";".
  EXPECT_EQ(r.out, "essai\ngroupe Groupe\n  module 1 ?m Un\n    | x = 1;\nCommande inconnue ligne 6: ?x\n");
  const std::string calls = dir.file("appels.ded");
  ASSERT_TRUE(writeFileAtomic(calls, "Moteur\r\n ?s Appel\r\nABC();\r\n"));
  const ToolRun c = runProgram(tool(), {"ded-check", calls});
  // This bank reads without a syntax error; the call to an undeclared sub-program alone is enough
  // for exit code 1.
  EXPECT_EQ(c.code, 1);
  // The tool writes UTF-8, so the expected text, held here in the Windows code page, is converted
  // before the search.
  EXPECT_NE(c.out.find(cp1252ToUtf8("Le sous programme \"ABC\" appelé ligne 3 n'a pas été trouvé..")), std::string::npos) << c.out;
  for (const std::string& bank : shippedBanks()) {
    const ToolRun ok = runProgram(tool(), {"ded-check", bank});
    EXPECT_EQ(ok.code, 0) << bank << ok.out << ok.err;
  }
  EXPECT_EQ(runProgram(tool(), {"ded-check"}).code, 2);
}

TEST(DedTool, StructureCodeWithAndWithoutMarkers) {
  const std::string file = std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Structures/A Pour.str";
  const ToolRun shown = runProgram(tool(), {"structure-code", file, "--id", "C"});
  EXPECT_EQ(shown.code, 0) << shown.err;
  EXPECT_EQ(shown.out, "for(C_A;C_B;C_D)\n{\nC_C;\n}\n");
  const ToolRun routed = runProgram(tool(), {"structure-code", file, "--id", "C", "--routing"});
  EXPECT_EQ(routed.code, 0) << routed.err;
  // Only the first line is compared. With --routing it gains a marker comment after the same code
  // that the plain run printed.
  EXPECT_EQ(routed.out.substr(0, routed.out.find('\n')), "for(C_A;C_B;C_D) // 1 `C:B`");
  EXPECT_EQ(runProgram(tool(), {"structure-code", file}).code, 2);
  EXPECT_EQ(runProgram(tool(), {"structure-code", "/nonexistent/1 Si.str", "--id", "C"}).code, 1);
  // Garbage and empty structure files are refused, naming the file (and the line).
  TempDir dir;
  const std::string garbage = dir.file("1 Binaire.str");
  ASSERT_TRUE(writeFileAtomic(garbage, std::string("[General]\r\nZoom=2\r\n\x7F" "ELF\0\0\x01", 24)));
  const ToolRun g = runProgram(tool(), {"structure-code", garbage, "--id", "C"});
  EXPECT_EQ(g.code, 1);
  EXPECT_NE(g.err.find("1 Binaire.str"), std::string::npos) << g.err;
  EXPECT_NE(g.err.find("ligne 3"), std::string::npos) << g.err;
  const std::string empty = dir.file("2 Vide.str");
  // Readable text with a valid-looking header but no structure in it must be refused too.
  ASSERT_TRUE(writeFileAtomic(empty, "[General]\r\nZoom=2\r\n"));
  const ToolRun e = runProgram(tool(), {"structure-code", empty, "--id", "C"});
  EXPECT_EQ(e.code, 1);
  EXPECT_NE(e.err.find("2 Vide.str"), std::string::npos) << e.err;
}

}  // namespace
