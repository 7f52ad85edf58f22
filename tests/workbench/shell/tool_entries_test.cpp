// The main window's tool entries that need no window: the C skeleton, the interrupt
// enabling line, the application builder's checks and the component list.

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "shell/tool_entries.h"
#include "support/run_tool.h"

namespace {

IniFile toolchain(TempDir& dir, const std::string& text, const std::string& name = "t.ini") {
  const std::string file = dir.file(name);
  EXPECT_TRUE(writeFileAtomic(file, text));
  return IniFile(file);
}

TEST(ToolEntries, CSkeletonFromTheHeaderKeys) {
  TempDir dir;
  const IniFile ini = toolchain(dir, "[EnTete]\r\nIncA = stdio.h stdlib.h\r\nIncC = never.h\r\n[Fonctions]\r\nMainStyle = void main()\r\n");
  EXPECT_EQ(CSkeletonText(&ini),
            "// Fichiers d'en-tête\r\n#include stdio.h\r\n#include stdlib.h\r\n\r\n//Constantes et variables\r\n\r\n"
            "// Le code exécutable commence ici\r\nvoid main()\r\n{\r\n\r\n}");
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
  const auto parsed = ParseComponentLines(text + "\r\nsans valeur\r\nC2 = C:\\a b\\c.alm\r\n");
  ASSERT_EQ(parsed.size(), 3u);
  EXPECT_EQ(parsed[0], std::make_pair(std::string("C0"), std::string("<DirPlexoria>\\Composants\\led.alm")));
  EXPECT_EQ(parsed[1].second, "/home/x/Mes composants/bouton.alm");
  EXPECT_EQ(parsed[2].second, "C:\\a b\\c.alm");
}

}  // namespace
