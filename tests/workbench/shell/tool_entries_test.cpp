// The main window's tool entries that need no window: the C skeleton, the interrupt
// enabling line, the application builder's checks and the component list.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "shell/tool_entries.h"
#include "support/run_tool.h"

namespace {

// Writes the text as a file in the test's temporary folder and opens it. The default name is
// reused, so a second call without a name replaces the first file; a test that keeps two
// toolchains at once gives the second its own name. The write is checked with EXPECT because
// ASSERT needs a function that returns nothing.
IniFile toolchain(TempDir& dir, const std::string& text, const std::string& name = "t.ini") {
  const std::string file = dir.file(name);
  EXPECT_TRUE(writeFileAtomic(file, text));
  return IniFile(file);
}

TEST(ToolEntries, CSkeletonFromTheHeaderKeys) {
  TempDir dir;
  const IniFile ini = toolchain(dir, "[EnTete]\r\nIncA = stdio.h stdlib.h\r\nIncC = never.h\r\n[Fonctions]\r\nMainStyle = void main()\r\n");
  // IncA is split at the space into one #include per header, each written as it stands in the key,
  // without added brackets. The IncC value must not show up in the text.
  EXPECT_EQ(CSkeletonText(&ini),
            "// Fichiers d'en-tête\r\n#include stdio.h\r\n#include stdlib.h\r\n\r\n//Constantes et variables\r\n\r\n"
            "// Le code exécutable commence ici\r\nvoid main()\r\n{\r\n\r\n}");
  // With no [Inter0] section the line falls back to enable(); the Enable key below replaces the
  // call, and the semicolon and the remark are added to either.
  EXPECT_EQ(ValideInterText(&ini), "\r\nenable();  // Fin initialisation: autoriser interruptions");
  const IniFile avr = toolchain(dir, "[Inter0]\r\nEnable = sei()\r\n", "avr.ini");
  EXPECT_EQ(ValideInterText(&avr), "\r\nsei();  // Fin initialisation: autoriser interruptions");
}

TEST(ToolEntries, BuilderChecks) {
  TempDir dir;
  struct Case {
    const char* info;
    bool language;
    bool controller;
  };
  // The language is compared without regard to case, so "c" fits, but "C++" does not. ATmega and
  // AT90S names fit the controller check and ATtiny does not; the last case has no ControleurCible
  // key at all and is refused too.
  const Case cases[] = {{"LangageCible = c\r\nControleurCible = ATmega32", true, true},
                        {"LangageCible = C\r\nControleurCible = AT90S8535", true, true},
                        {"LangageCible = C++\r\nControleurCible = ATtiny13", false, false},
                        {"LangageCible = Pascal", false, false}};
  for (const Case& c : cases) {
    const IniFile ini = toolchain(dir, std::string("[Info]\r\n") + c.info + "\r\n");
    EXPECT_EQ(BuilderLanguageFits(&ini), c.language) << c.info;
    EXPECT_EQ(BuilderControllerFits(&ini), c.controller) << c.info;
  }
  EXPECT_EQ(BuilderKind("/x/Filieres/C Atmel ATmega32 avr-gcc.ini"), 1);
  EXPECT_EQ(BuilderKind("/x/Filieres/C PIC16F877A SDCC.ini"), 2);
}

TEST(ToolEntries, ComponentListKeepsStoredValues) {
  TempDir dir;
  const IniFile ini =
      toolchain(dir, "[Composants]\r\nC0 = <DirPlexoria>\\Composants\\led.alm\r\nC1 = /home/x/Mes composants/bouton.alm\r\n");
  const std::string text = ComponentListText(ini);
  EXPECT_EQ(text, "C0 = <DirPlexoria>\\Composants\\led.alm\r\nC1 = /home/x/Mes composants/bouton.alm\r\n");
  // The list already ends with a line break, so the added one makes an empty line. That line and
  // "sans valeur", which has no equals sign, are dropped: C0, C1 and C2 remain.
  const auto parsed = ParseComponentLines(text + "\r\nsans valeur\r\nC2 = C:\\a b\\c.alm\r\n");
  ASSERT_EQ(parsed.size(), 3u);
  EXPECT_EQ(parsed[0], std::make_pair(std::string("C0"), std::string("<DirPlexoria>\\Composants\\led.alm")));
  EXPECT_EQ(parsed[1].second, "/home/x/Mes composants/bouton.alm");
  EXPECT_EQ(parsed[2].second, "C:\\a b\\c.alm");
}

// The toolchain's compiler is looked for as written, then by its name on PATH; what is not
// an executable program is not a compiler.
TEST(ToolEntries, CompilerSearch) {
  TempDir dir;
  namespace fs = std::filesystem;
  fs::create_directories(dir.file("bin"));
  const std::string cc = dir.file("bin/moncc");
  ASSERT_TRUE(writeFileAtomic(cc, "#!/bin/sh\n"));
  fs::permissions(cc, fs::perms::owner_all);
  ASSERT_TRUE(writeFileAtomic(dir.file("bin/texte"), "rien"));
  // The value is copied before PATH changes, since setenv may invalidate the pointer getenv
  // returned.
  const char* oldPath = std::getenv("PATH");
  const std::string savedPath = oldPath ? oldPath : "";
  // PATH is replaced, not extended, so a compiler installed on the machine running the test cannot
  // be found by chance.
  setenv("PATH", (dir.file("bin") + ":/nulle/part").c_str(), 1);
  struct Case {
    const char* edi;
    int n;
    std::string found;
  } const cases[] = {
      {"Acces1 = CC", 1, ""},                               // too short to be a path
      {"", 1, ""},                                          // absent: "-"
      {"Acces1 = C:\\Outils\\moncc", 1, cc},                // another machine's path: found by name
      {"Acces1 = /opt/ailleurs/moncc", 1, cc},
      {"Acces2 = /nulle/part/texte", 2, ""},                 // not a program
      {"Acces1 = /x/y\r\nAcces3 = /opt/moncc", 3, cc},
  };
  for (const Case& c : cases) {
    const IniFile ini = toolchain(dir, std::string("[EDI]\r\n") + c.edi + "\r\n");
    EXPECT_EQ(TrouveAcces(&ini, c.n), c.found) << c.edi;
  }
  const IniFile direct = toolchain(dir, "[EDI]\r\nAcces1 = " + cc + "\r\n");
  EXPECT_EQ(TrouveAcces(&direct, 1), cc);
  EXPECT_EQ(TrouveAcces(nullptr, 1), "");
  // The environment belongs to the whole process, so later tests need PATH back. Only EXPECT
  // checks stand between the change and this line: a failing ASSERT would return early and skip
  // it.
  setenv("PATH", savedPath.c_str(), 1);
}

TEST(ToolEntries, ComponentMailListsTheFilesBesideTheComponent) {
  TempDir dir;
  for (const char* f : {"moteur.alm", "moteur.c", "moteur.gif", "autre.bas"}) ASSERT_TRUE(writeFileAtomic(dir.file(f), "x"));
  const IniFile ini = toolchain(dir, "[Info]\r\nControleurCible = ATmega32\r\nNomDuLogiciel = avr-gcc\r\n");
  const ComponentMail mail = ComponentMailText(dir.file("moteur.alm"), &ini);
  // Files sharing the component's stem are listed, the component first, each path ended by a line
  // break; autre.bas has another stem and stays out.
  EXPECT_EQ(mail.attachments, dir.file("moteur.alm") + "\r\n" + dir.file("moteur.c") + "\r\n" + dir.file("moteur.gif") + "\r\n");
  EXPECT_EQ(mail.subject, "Un composant pour Plexoria Desk");
  EXPECT_EQ(mail.comment, "Au nom de tous les utilisateurs,\rL'auteur vous en remercie vivement");
  EXPECT_EQ(mail.text,
            "Veuillez trouver ci-joint un composant dont je suis l'auteur.\r\nIl pourra-t-ètre mis à disposition des autres "
            "utilisateurs.\r\nIl est adapté au contrôleur \"ATmega32\" et utilise la filière \"avr-gcc\"");
}

}  // namespace
