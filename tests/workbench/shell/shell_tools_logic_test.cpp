// The logic under the shell's tool windows: user buttons, the file list, the component
// bar, the ini editor's help, the update check's decisions and the mail arguments.

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "common/files.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/flowchart_stream.h"
#include "platform/child_process.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "shell/component_bar.h"
#include "shell/file_list.h"
#include "shell/ini_help.h"
#include "shell/mail.h"
#include "shell/update_check.h"
#include "shell/user_buttons.h"
#include "support/run_tool.h"

namespace fs = std::filesystem;

namespace {

std::string bytesOf(const std::string& path) {
  std::string b;
  readFileBytes(path, b);
  return b;
}

ButtonContext projectContext() {
  ButtonContext c;
  c.pageOpen = true;
  c.projectFolder = "/t/my proj/";
  c.projectName = "moteur";
  c.dataRoot = "/d/";
  c.errorFile = "/d/Boutons/ErrBtn.txt";
  c.langageCible = "C";
  c.nomDuLogiciel = "avr-gcc";
  c.controleurCible = "ATmega32";
  c.delayXtal = "8000 kHz";
  return c;
}

}  // namespace

// ---- user buttons ------------------------------------------------------------------------

TEST(UserButtons, LoadSkipsEmptyAndOutOfRangeSectionsAndRenumbersOnSave) {
  const IniFile ini = IniFile::fromBytes(
      "[Button0]\r\nCmdLine = geany\r\nHint = ligne1#ligne2\r\nTitle = Geany\r\n"
      "[Button2]\r\nImage = x.bmp\r\n"  // no command line: skipped
      "[Button3]\r\nCmdLine = make\r\nKeys = ~\r\n"
      "[Button40]\r\nCmdLine = ignored\r\n");
  const std::vector<Tbtn> buttons = ParseUserButtons(ini);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].Hint, "ligne1\rligne2");
  EXPECT_EQ(buttons[0].Title, "Geany");
  EXPECT_EQ(buttons[1].CmdLine, "make");

  std::vector<TaggedButton> tagged;
  for (size_t i = 0; i < buttons.size(); ++i) tagged.push_back({static_cast<int>(i), buttons[i]});
  EXPECT_EQ(UserButtonsText(tagged),
            ";           ***** Plexo Desk : User buttons *****\r\n"
            "\r\n[Button0]\r\nImage   = \r\nHint    = ligne1#ligne2\r\nCmdLine = geany\r\n"
            "Title   = Geany\r\nKeys    = \r\n"
            "\r\n[Button1]\r\nImage   = \r\nHint    = \r\nCmdLine = make\r\nTitle   = \r\nKeys    = ~\r\n"
            "\r\n; End of text\r\n");
  // Written and read back, the buttons are the same.
  EXPECT_EQ(ParseUserButtons(IniFile::fromBytes(UserButtonsText(tagged))), buttons);
}

TEST(UserButtons, SaveWritesDeletesAndReportsFailure) {
  TempDir dir;
  const std::string file = dir.file("UserBtn.ini");
  Tbtn b;
  b.CmdLine = "geany";
  ASSERT_TRUE(SaveUserButtons(file, {{0, b}}));
  EXPECT_NE(bytesOf(file).find("[Button0]"), std::string::npos);
  // No button left: the file goes.
  ASSERT_TRUE(SaveUserButtons(file, {}));
  EXPECT_FALSE(fs::exists(file));
  // A folder that does not exist cannot receive the file: the caller is told.
  EXPECT_FALSE(SaveUserButtons(dir.file("absent/UserBtn.ini"), {{0, b}}));
}

TEST(UserButtons, InformationFileListsProjectAndToolchain) {
  EXPECT_EQ(InfoFileText(projectContext()),
            ";    Plexo Desk Information File\r\n\r\n[Files]\r\nSourceLanguage = C\r\nCompiler = avr-gcc\r\n"
            "MainDirectory = /d/\r\nProjectDirectory = /t/my proj/\r\nProjectName = moteur\r\n"
            "ErrorFile = /d/Boutons/ErrBtn.txt\r\n\r\n[Controler]\r\nName = ATmega32\r\nClockFreq_kHz = 8000\r\n\r\n");
  ButtonContext none = projectContext();
  none.pageOpen = false;
  EXPECT_NE(InfoFileText(none).find("ProjectDirectory = \r\nProjectName = \r\n"), std::string::npos);
}

TEST(UserButtons, ParametersAreReplacedOnceInsideOneArgument) {
  struct Case {
    const char* line;
    std::vector<std::string> argv;
    bool info;
  } cases[] = {
      // First occurrence only; a value with a blank stays one argument.
      {"prog x %ProjDir y %ProjDir", {"prog", "x", "/t/my proj/", "y", "%ProjDir"}, false},
      {"prog --out=%ProjDir%ProjName.hex %CntName %ClkFreq",
       {"prog", "--out=/t/my proj/moteur.hex", "ATmega32", "8000"}, false},
      // "%file" disappears and asks for the information file.
      {"/usr/bin/outil %file -v", {"/usr/bin/outil", "-v"}, true},
      {"'/opt/mon outil/run' \"a b\" %ErrFile", {"/opt/mon outil/run", "a b", "/d/Boutons/ErrBtn.txt"}, false},
      // Case matters.
      {"prog %projdir", {"prog", "%projdir"}, false},
      // A shell's script reads the values as positional parameters, quoted to fit.
      {"sh -c \"cd %ProjDir&&make all>%ErrFile 2>&1\"",
       {"sh", "-c", "cd \"${1}\"&&make all>\"${2}\" 2>&1", "plexoria", "/t/my proj/", "/d/Boutons/ErrBtn.txt"},
       false},
      {"bash -c 'echo \"[%ProjName]\" %CntName'", {"bash", "-c", "echo \"[${1}]\" \"${2}\"", "plexoria", "moteur", "ATmega32"}, false},
      {"/bin/sh -c \"x '%CntName'\" zero un", {"/bin/sh", "-c", "x ''\"${2}\"''", "zero", "un", "ATmega32"}, false},
  };
  for (const Case& c : cases) {
    const auto r = ExParam(c.line, projectContext());
    ASSERT_TRUE(r) << c.line;
    EXPECT_EQ(r->argv, c.argv) << c.line;
    EXPECT_EQ(r->writeInfoFile, c.info) << c.line;
  }
  // Without a page the project parameters stay as typed.
  ButtonContext none = projectContext();
  none.pageOpen = false;
  EXPECT_EQ(ExParam("prog %ProjDir %ProjName", none)->argv,
            (std::vector<std::string>{"prog", "%ProjDir", "%ProjName"}));
  EXPECT_FALSE(ExParam("   ", projectContext()));
  // A value that itself holds a parameter's name is not expanded again.
  ButtonContext tricky = projectContext();
  tricky.projectName = "%ErrFile";
  EXPECT_EQ(ExParam("p %ProjName %ErrFile", tricky)->argv,
            (std::vector<std::string>{"p", "%ErrFile", "/d/Boutons/ErrBtn.txt"}));
}

// Values full of shell characters reach exactly one program as plain text, whether the
// line names the program directly or runs it through the user's own shell script.
TEST(UserButtons, HostileValuesRunOneProgramAsPlainText) {
  TempDir dir;
  const std::string stub = dir.file("stub");
  const std::string record = dir.file("args.txt");
  ASSERT_TRUE(writeFileAtomic(stub, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + record + "\"\n"));
  ::chmod(stub.c_str(), 0755);
  const std::string marker = dir.file("pwned");

  ButtonContext c = projectContext();
  c.projectFolder = dir.path() + "/a\"b;c&d$(touch " + marker + ")`touch " + marker + "`/";
  c.projectName = "x'; touch " + marker + "; '";
  c.controleurCible = "$(touch " + marker + ")&&\"";

  for (const std::string& line : {stub + " %ProjDir %ProjName %CntName",
                                 "sh -c '" + stub + " %ProjDir \"%ProjName\" %CntName'"}) {
    fs::remove(record);
    const auto e = ExParam(line, c);
    ASSERT_TRUE(e) << line;
    auto child = ChildProcess::start(e->argv[0], {e->argv.begin() + 1, e->argv.end()});
    ASSERT_TRUE(child) << line;
    EXPECT_EQ(child->wait(10000), 0) << line;
    EXPECT_EQ(bytesOf(record), c.projectFolder + "\n" + c.projectName + "\n" + c.controleurCible + "\n") << line;
    EXPECT_FALSE(fs::exists(marker)) << line;
  }
}

// ---- component bar -------------------------------------------------------------------

TEST(ComponentBar, TitleSplitAtTheLastBlankWithinTheWidth) {
  struct Case {
    const char* text;
    size_t n;
    const char* split;
  } cases[] = {
      {"Moteur pas a pas", 20, "Moteur pas a pas"},
      {"Commande moteur pas a pas", 20, "Commande moteur pas\r\na pas"},
      {"Commandemoteurpasapas longue", 20, "Commandemoteurpasapas longue"},  // no blank in reach
      {"A bcdefghijklmnopqrstuvwxyz", 20, "A\r\nbcdefghijklmnopqrstuvwxyz"},  // position 2 is the last looked at
      {"Exactement vingt car", 20, "Exactement vingt car"},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.text, c.n), c.split) << c.text;
}

TEST(ComponentBar, NewComponentsTakeTheFirstFreeKey) {
  EXPECT_EQ(FreeComponentKey({}), "C0");
  EXPECT_EQ(FreeComponentKey({"C0", "c1", "Moteur", "C3"}), "C2");
  // After a button was removed the bar holds fewer buttons than keys: no key is reused.
  EXPECT_EQ(FreeComponentKey({"C0", "C1", "C2", "C3", "C4"}), "C5");
}

TEST(ComponentBar, DroppedModuleCallsTheComponent) {
  const std::string root = "\\d\\root\\";
  const std::string file = ToComponentPath("\\d\\root\\Composants\\Moteur pas a pas.alm", root);
  EXPECT_EQ(file, "<DirPlexoria>\\Composants\\Moteur pas a pas.alm");
  EXPECT_EQ(FromComponentPath(file, root), "\\d\\root\\Composants\\Moteur pas a pas.alm");
  EXPECT_EQ(ToComponentPath("\\ailleurs\\x.alm", root), "\\ailleurs\\x.alm");

  const ComponentModule m = MakeComponentModule("Commande moteur pas a pas", file,
                                                "// moteur\r\nvoid Pas(unsigned char n);\r\n", 'c');
  EXPECT_EQ(m.Title, "Commande moteur pas\r\na pas");
  EXPECT_EQ(m.Symbol.rfind("Call_", 0), 0u);
  EXPECT_EQ(m.Kind, 4);
  // The call names the parameters the student is told to give at the drop.
  EXPECT_EQ(m.Text, "Pas(/* unsigned char n */);");
  EXPECT_EQ(m.Function, "Pas");
  EXPECT_EQ(m.Missing, "unsigned char n");
  EXPECT_EQ(m.File, file);
  // A component with parameters carries its signature on a comment line before its routine.
  EXPECT_EQ(MakeComponentModule("M", file,
                                "/* Plexo Desk - Sous programme partagé */\r\n//Pas void unsigned n\r\n"
                                "void Pas(unsigned char n) // 3 `Pas`\r\n{\r\n",
                                'c').Text,
            "Pas(/* unsigned char n */);");
  // A routine without parameters is called as it stands, by the name its start module gives.
  const ComponentModule call = MakeComponentModule(
      "Clignoter", file, "/* Plexo Desk - Sous programme partagé */\r\nvoid Clignoter(void) // 3 `Clignoter`\r\n{\r\n", 'c');
  EXPECT_EQ(call.Text, "Clignoter();");
  EXPECT_EQ(call.Missing, "");
  // The name runs back from its "(" over letters, digits and underscores.
  EXPECT_EQ(MakeComponentModule("M", file, "// lcd\r\nvoid lcd_init2(void)\r\n", 'c').Text, "lcd_init2();");
  // In Basic the kind is set but no call text; a one-line header gives neither.
  EXPECT_EQ(MakeComponentModule("M", file, "a\r\nSub Pas(n)\r\n", 'b').Text, "");
  const ComponentModule one = MakeComponentModule("M", file, "void Pas(void);\r\n", 'c');
  EXPECT_EQ(one.Kind, 0);
  EXPECT_EQ(one.Text, "");
}

// ---- file list -------------------------------------------------------------------------

namespace {

void writeFlowchart(const std::string& path, const std::vector<std::string>& calls) {
  TOBox box(TPrinterPage{4950, 7000});
  int top = 40;
  for (const std::string& file : calls) {
    TFigure* m = box.Pbx().AddFigure();
    m->SetTyp(ftSequence);
    m->Title = "appel";
    m->File = file;
    m->Top = top += 200;
    m->Left = 100;
    m->Visible = true;
  }
  ASSERT_TRUE(SaveBinary(box, path, ""));
}

}  // namespace

TEST(FileList, RowsUsesAndCleanUpOfAProject) {
  TempDir dir;
  // The folder's own name holds a dot: it must not cut the main flowchart's name.
  const std::string folder = dir.path() + "/mes.projets/";
  fs::create_directories(folder);
  writeFlowchart(folder + "moteur.alm", {"moteur.A.alm"});
  writeFlowchart(folder + "moteur.A.alm", {});
  writeFlowchart(folder + "moteur.B.alm", {});
  writeFlowchart(folder + "autre.alm", {});

  EXPECT_EQ(MainFlowchartStem(folder + "moteur.A.alm"), folder + "moteur");
  EXPECT_EQ(FilesToOpenAll(folder + "moteur.A.alm"),
            (std::vector<std::string>{folder + "moteur.alm", folder + "moteur.B.alm"}));

  RecordingMessageService messages;
  ScopedMessageService scoped(messages);
  std::vector<FileListRow> rows = BuildFileList(folder + "moteur.alm", [](const std::string& f, bool) {
    return FileReferences(f);
  });
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "moteur");
  EXPECT_EQ(rows[1].name, "moteur.A");
  EXPECT_EQ(rows[2].name, "moteur.B");
  EXPECT_EQ(rows[0].level, 0);
  EXPECT_EQ(rows[1].level, 1);
  EXPECT_EQ(rows[1].usedBy, "1 ");
  EXPECT_EQ(rows[2].usedBy, "");
  EXPECT_EQ(UnusedFiles(rows, folder), (std::vector<std::string>{folder + "moteur.B.alm"}));

  // A main flowchart that refers to nothing: every sub-flowchart is unused.
  rows[0].references = "";
  ComputeUsedBy(rows);
  EXPECT_EQ(UnusedFiles(rows, folder).size(), 2u);

  // The open document's references are those of its stream.
  TOBox open(TPrinterPage{4950, 7000});
  ASSERT_TRUE(open.LoadBinary(folder + "moteur.alm"));
  EXPECT_EQ(DocumentReferences(open), " moteur.A ");
  EXPECT_TRUE(messages.shown().empty());
}

TEST(FileList, FilesThatCannotGoToTheTrashAreReturned) {
  std::vector<std::string> trashed;
  SetTrashFunction([&](const std::string& real) {
    if (real.find("garde") != std::string::npos) return false;
    trashed.push_back(real);
    return true;
  });
  TempDir dir;
  writeFileAtomic(dir.file("m.a.alm"), "x");
  writeFileAtomic(dir.file("m.garde.alm"), "x");
  EXPECT_EQ(MoveFilesToTrash({dir.file("m.a.alm"), dir.file("m.garde.alm")}),
            (std::vector<std::string>{dir.file("m.garde.alm")}));
  EXPECT_EQ(trashed.size(), 1u);
  SetTrashFunction(nullptr);
  EXPECT_EQ(CleanupQuestion({"p/m.B.alm"}, "m"),
            "Les fichiers:\rp/m.B.alm\rne sont plus utilisés par \"m\".\r\rLes placer dans la corbeille ?");
}

TEST(FileList, RebuiltTextAndSummary) {
  EXPECT_EQ(SubFlowchartHeader("{   // p\r\n  a = 1;\r\n}  // fin\r\n"), "   // p\r\n  a = 1;\r\n");
  EXPECT_EQ(SubFlowchartHeader("a = 1;\r\n"), "a = 1;\r\n");
  SubFlowchartRebuild r;
  EXPECT_EQ(RebuildSummary(r), "");
  r.rebuilt = {"m.B", "m.A"};
  r.unused = 1;  // the main flowchart only
  EXPECT_EQ(RebuildSummary(r), "m.B, m.A reconstruit(s)");
  r.unused = 3;
  EXPECT_EQ(RebuildSummary(r), "m.B, m.A reconstruit(s) [2 fichier(s) inutilisé(s)]");
}

// ---- ini editor help -------------------------------------------------------------------

TEST(IniHelp, SectionsCommentsAndKeys) {
  EXPECT_EQ(HelpForLine("[EDI]", "/f/avr.ini", ""),
            "Section \"EDI\" :\r\nElle fixe le compotement de la chaine de développement (Editeur, compilateur, "
            "débogueur etc..)\r\nen envoyant des ordres par émulation du clavier de l'ordinateur.");
  EXPECT_EQ(HelpForLine("  [Module3]  ; x", "/s/1boucle.str", ""),
            "Section \"Module3\" :\r\nLa cle \"Structure\" doit être \"Structure=D\"\r\n"
            "Vous devez effacer les clés \"Hint\", \"Title\" et \"Text\" si elles existent.");
  EXPECT_EQ(HelpForLine("[Autre]", "/f/avr.ini", ""), "Section \"Autre\" :\r\nElle ");
  EXPECT_EQ(HelpForLine("[Module9]", "/s/x.str", ""), "Section \"Module9\" :\r\n");
  EXPECT_EQ(HelpForLine("; note", "/f/avr.ini", ""),
            "Le point-virgule délimite un commentaire\r\nLes caractères suivants sont ignorés, jusqu'à la fin de ligne.");
  EXPECT_EQ(HelpForLine("   ", "/f/avr.ini", ""), "");

  // The first entry of the help file is found too; an entry ends at its empty line.
  const std::string help = "Titre explication\r\nsuite\r\n\r\nAcces1 programme lancé\r\n\r\nNom du port";
  EXPECT_EQ(HelpForLine("Titre = MPLAB", "/f/avr.ini", help), "Titre explication\r\nsuite\r\n");
  EXPECT_EQ(HelpForLine("ACCES1=/usr/bin/x", "/f/avr.ini", help), "Acces1 programme lancé\r\n");
  // The last entry needs no empty line after it.
  EXPECT_EQ(HelpForLine("Nom=PORT", "/f/avr.ini", help), "Nom du port\r\n");
  EXPECT_EQ(HelpForLine("Inconnue = 1", "/f/avr.ini", help), "");
  EXPECT_EQ(HelpForLine("suite = 1", "/f/avr.ini", help), "");  // a continuation line is no entry
}

// ---- update check ------------------------------------------------------------------------

TEST(UpdateCheck, ServerDateAgainstTheProgramsDate) {
  std::tm noon{};
  noon.tm_year = 126;
  noon.tm_mon = 5;
  noon.tm_mday = 10;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  const std::time_t local = std::mktime(&noon);
  EXPECT_EQ(CompareUpdateDates(local + 11 * 3600, local), 0);  // same day, hours later
  EXPECT_EQ(CompareUpdateDates(local + 24 * 3600, local), 1);
  EXPECT_EQ(CompareUpdateDates(local - 24 * 3600, local), 0);
  EXPECT_EQ(CompareUpdateDates(std::nullopt, local), 2);

  EXPECT_EQ(CheckServerAddress(""), ServerAddress::NotSet);
  EXPECT_EQ(CheckServerAddress("   "), ServerAddress::NotSet);
  EXPECT_EQ(CheckServerAddress("http://maj.example/"), ServerAddress::NotHttps);
  EXPECT_EQ(CheckServerAddress("ftp://maj.example/"), ServerAddress::NotHttps);
  EXPECT_EQ(CheckServerAddress("https://"), ServerAddress::NotHttps);
  EXPECT_EQ(CheckServerAddress("HTTPS://maj.example"), ServerAddress::Usable);
  EXPECT_EQ(UpdateFileAddress("https://maj.example", "plexoria"), "https://maj.example/telech/msj/plexoria/fr/plexoria");
}

// ---- mail -----------------------------------------------------------------------------

TEST(Mail, EveryFieldIsOneArgumentAndAttachmentsAreListed) {
  MailMessage m;
  m.address = " a@b.fr ";
  m.subject = "Un fichier INI";
  m.text = "Bonjour; $(rm -rf ~) & \"x\"";
  m.attachments = {"/t/Filieres/avr.ini"};
  EXPECT_EQ(MailArguments(m),
            (std::vector<std::string>{"--utf8", "--subject", "Un fichier INI", "--body",
                                      "Bonjour; $(rm -rf ~) & \"x\"\r\n\r\nFichiers joints :\r\n/t/Filieres/avr.ini\r\n",
                                      "--attach", "/t/Filieres/avr.ini", "a@b.fr"}));
  m.address = "";
  m.attachments.clear();
  EXPECT_EQ(MailArguments(m).back(), m.text);  // no address: the mail program asks for it
  m.address = "--attach=/etc/passwd";
  EXPECT_TRUE(MailArguments(m).empty());

  EXPECT_EQ(MailFailureReason(2, 1), "Fichier attaché non trouvé");
  EXPECT_EQ(MailFailureReason(5, 1), "Impossible d'ouvrir le fichier attaché");
  EXPECT_EQ(MailFailureReason(4, 1), "");
  EXPECT_EQ(MailFailureReason(2, 0), "ATTACHMENT_NOT_FOUND");
}
