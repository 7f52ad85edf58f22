/*
 * Checks the model behind the toolchain wizard without opening a form: fields become the text and
 * the name of an ini file, and that text is read back. Small cases pin the exact bytes, the
 * cutting of long register lists, the key-macro notation and the types of a language. The last
 * test writes a file, opens it as the current toolchain, routes a flowchart with it and prefills
 * the fields from it. OpenFiliere leaves its result in the globals FiliereIni and LangChar, so it
 * has to come before the reads of them.
 */
#include "shell/toolchain_wizard_model.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "codegen/route_form.h"
#include "codegen/toolchain.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "support/run_tool.h"

namespace {

// The last line gets its CR LF too, so the expected text ends with a line end and not with the
// last word.
std::string joinLines(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* l : lines) out += std::string(l) + "\r\n";
  return out;
}

TEST(ToolchainWizardFile, MplabForPic16f877InCIsExact) {
  TToolchainFields f;
  f.tool = "MPLab";
  f.micro = "PIC16F877";
  f.language = 'c';
  EXPECT_EQ(ToolchainFileName(f.tool, f.micro), "MPLab pour PIC16F877.Ini");
  const std::string expected = joinLines({
      ";", "; Vous pouvez placer ici commentaires et remarques", ";", "",
      "[Info]  ; Informations générales", "NomDuLogiciel = MPLab", "ControleurCible = PIC16F877", "LangageCible = c", "",
      "[EDI]    ; Environnement de Développement Intégré", "Acces1 = ", ";Titre de la fenetre principale:", "Titre = ",
      "ProjetParDefaut = -", "Compiler = ", "; terminer la session de debogage précédente:", "DebugStop = ",
      "; démarrer une nouvelle session de debogage:", "DebugStart = ", "",
      "[EnTete]", "FichiersH = ", "TypesVar = ", "Modificateurs = ", "",
      "[Ports]", ";Nom et taille des broches", ";Registres de direction de données", "Direction = Direction de données", "",
      "[Fonctions]", "MainStyle = void main(void)",
      "MainPos = End : placer main en fin de texte evite la declaration des prototypes pour les autres fonctions",
      "DelayName = delay : Tempo en millisecondes",
      "DelaySize = 16 bits pour le paramètre d'entrée de la fonction delay(..)", "",
      "[Inter1]", ";Syntaxe de déclaration des interruptions", "Declaration = ", ";Noms des drapeaux et description", "",
      "[Separateurs]", "DebutAssembleur = asm", "FinAssembleur = endasm", "",
      "[Registres]", "",
      "[Composants]",
  });
  // An empty field still writes its key, as in "Titre = ", trailing blank included; the comparison
  // is byte for byte.
  EXPECT_EQ(BuildToolchainFile(f), expected);
  // Other languages have no [Fonctions]; none chosen writes "?".
  for (char lang : {'b', 'p', '\0'}) {
    f.language = lang;
    const std::string text = BuildToolchainFile(f);
    EXPECT_EQ(text.find("[Fonctions]"), std::string::npos) << lang;
    // The line end in the searched text makes sure that nothing follows the letter; '\0' has to
    // come out as "LangageCible = ?".
    EXPECT_NE(text.find(std::string("LangageCible = ") + (lang ? lang : '?') + "\r\n"), std::string::npos);
  }
}

TEST(ToolchainWizardFile, FileNameStaysInItsFolder) {
  // Separators become '_' while dots stay, so the name has no folder part left: "../../etc" gives
  // ".._.._etc".
  EXPECT_EQ(ToolchainFileName("../../etc", "x/y"), ".._.._etc pour x_y.Ini");
  // The length 4 counts c, LF, d and the last control byte; both control characters turn into '_',
  // one for one.
  EXPECT_EQ(ToolchainFileName("a\\b", std::string("c\nd\x01", 4)), "a_b pour c_d_.Ini");
}

TEST(ToolchainWizardFile, RegistersAreCutAtBlanksAndNeverLost) {
  // 150 characters: words of 9 letters and a blank.
  std::string text;
  for (int i = 0; i < 15; ++i) text += std::string(9, static_cast<char>('A' + i)) + " ";
  // Swaps the closing blank for a letter: still 150 characters, with blanks at 9, 19 and so on up
  // to 139.
  text.pop_back();
  text += "X";
  ASSERT_EQ(text.size(), 150u);
  std::vector<std::string> pieces = RegisterPieces(text);
  ASSERT_EQ(pieces.size(), 3u);
  // The first blank at or after character 60 is at index 59.
  EXPECT_EQ(pieces[0], text.substr(0, 59));
  // The blank at a cut opens the next piece, so this one runs from 59 up to the blank at 119, and
  // the pieces join up to the exact text.
  EXPECT_EQ(pieces[1], text.substr(59, 60));
  EXPECT_EQ(pieces[2], text.substr(119));
  // A piece without a blank is cut after 81 characters.
  pieces = RegisterPieces(std::string(100, 'R'));
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].size(), 81u);
  // A text needing more than 11 pieces: R10 holds all the rest.
  std::string many;
  // Makes 1990 characters, while ten pieces cut near 60 take only some 600: the eleventh has to
  // hold the rest.
  for (int i = 0; i < 300; ++i) many += "REG" + std::to_string(i) + " ";
  pieces = RegisterPieces(many);
  ASSERT_EQ(pieces.size(), 11u);
  std::string joined;
  for (const auto& p : pieces) joined += p;
  EXPECT_EQ(joined, many);
  EXPECT_NE(pieces[10].find("REG299"), std::string::npos);
}

TEST(ToolchainWizardFile, KeyFields) {
  struct Case {
    char letter;
    int fn;
    bool ctrl, alt, shift;
    const char* text;
  } cases[] = {
      {0, 7, true, false, false, "^{F7}"}, {'C', 0, false, true, false, "%C"}, {'B', 0, false, false, true, "B"},
      {'B', 0, true, false, true, "^B"},   {0, 12, false, false, true, "+{F12}"}, {0, 3, false, true, true, "%{F3}"},
      {0, 0, true, false, false, "^"},     {0, 0, false, true, false, "%"},       {0, 0, false, false, true, ""},
      {0, 5, false, false, false, "{F5}"},
  };
  // Letter 0 and function key 0 mean no key. Shift shows only as '+' before a function key and
  // gives way to Alt: Alt+Shift+F3 is "%{F3}", Shift+B a plain "B".
  for (const Case& c : cases)
    EXPECT_EQ(KeyMacroText(c.letter, c.fn, c.ctrl, c.alt, c.shift), c.text) << c.text;
}

TEST(ToolchainWizardFile, LanguageTypes) {
  EXPECT_EQ(LanguageTypes('b'), (std::vector<std::string>{"Byte", "Word"}));
  EXPECT_EQ(LanguageTypes('c').size(), 7u);
  EXPECT_EQ(LanguageTypes('p').front(), "Boolean");
  EXPECT_TRUE(LanguageTypes('?').empty());
}

// The wizard's file is read back by the workbench as a toolchain, and by the wizard's own
// prefill with every field as typed.
TEST(ToolchainWizardFile, RoundTripThroughTheReaderAndThePrefill) {
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  TempDir dir;
  TToolchainFields f;
  f.tool = "MPLab";
  f.micro = "PIC16F877";
  f.language = 'c';
  f.exec = "/opt/mplab/bin/mplab ide";
  f.title = "MPLAB IDE v8";
  f.compile = "^{F10}";
  f.stepRun = "{F7}";
  f.stopDebug = "%D";
  f.headers = {"<pic16f877.h>", "<delay.h>"};
  f.types = {"char", "int", "unsigned"};
  f.modifiers = {"register", "signed"};
  f.ports[0] = {"PORTA", "6"};
  f.ports[1] = {"PORTB", "8"};
  f.ports[2] = {"PORTC", "8"};
  std::string regs;
  // 40 names with 39 blanks make 429 characters; cuts at the blanks 59, 121, 187, 253, 319 and 385
  // give the seven keys R0 to R6 expected below.
  for (int i = 0; i < 40; ++i) regs += (i ? " " : "") + std::string("REGISTRE") + std::to_string(i);
  f.registers = regs;
  f.direction = "TRIS";
  f.interruptSyntax = "void interrupt <Nom>(void)";
  f.interrupts[0] = {"INTF", "Interruption externe RB0"};
  f.interrupts[1] = {"T0IF", "Débordement du timer 0"};

  const std::string path = dir.file(ToolchainFileName(f.tool, f.micro));
  ASSERT_TRUE(writeFileAtomic(path, BuildToolchainFile(f)));

  ASSERT_EQ(OpenFiliere(path), FiliereOpen::Opened);
  EXPECT_EQ(LangChar, 'c');
  EXPECT_EQ(TRouteForm::CleIni(FiliereIni.get(), "Info", "ControleurCible"), "PIC16F877");
  EXPECT_EQ(TRouteForm::CleIni(FiliereIni.get(), "EDI", "Compiler"), "^{F10}");
  // The port's index gives the key letter, ports[1] being B, and name and size are joined into one
  // value.
  EXPECT_EQ(TRouteForm::CleIni(FiliereIni.get(), "Ports", "B"), "PORTB 8 bits");
  EXPECT_EQ(TRouteForm::CleIni(FiliereIni.get(), "Fonctions", "MainStyle"), "void main(void)");
  EXPECT_EQ(ReadNumberedKeys("Registres", "R", 0, 10, true).size(), 7u);

  // A flowchart routes with it: the main function takes the form of its [Fonctions].
  const std::string flowchart = std::string(std::getenv("PLEXO_BINARY_DIR")) + "/share/plexoria/data/Tutorial/moteur.alm";
  ToolRun run = runPlexoTool({"route", flowchart, "--toolchain", path});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("void main(void)"), std::string::npos) << run.out;

  TToolchainFields back = PrefillToolchain(IniFile(path));
  // The register memo comes back framed by blanks.
  EXPECT_EQ(back.registers, " " + regs + " ");
  // Puts the memo back as typed, so that the comparison covers all the other fields unchanged.
  back.registers = regs;
  EXPECT_EQ(back, f);
  EXPECT_TRUE(messages.shown().empty());
}

}  // namespace
