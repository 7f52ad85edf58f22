// The hand-over to an outside development environment without windows: the steps typed
// for each launch mode, the step keys of the debugger follower and the text of a watched
// key, the checks on a marker's flowchart name, and the lines a compiler message names.

#include "shell/edi_launch.h"

#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "shell/message_panel.h"

namespace {

using K = TEdiStep::Kind;

TEdiKeys fullKeys() {
  TEdiKeys k;
  k.Titre = "FakeIDE";
  k.NouvelleFenetre = "^n";
  k.Attendre = "700";
  k.AutoFocus = "{F6}";
  k.Ouvrir[0] = "^o";
  k.Ouvrir[3] = "~";
  k.EffacerColler = "^a^v";
  k.Compiler = "{F9}";
  k.DebugStop = "^{F2}";
  k.DebugStart = "{F7}";
  k.Execute = "^{F9}";
  return k;
}

}  // namespace

TEST(EdiSteps, EachLaunchModeTypesItsKeys) {
  const TEdiKeys k = fullKeys();
  // The window was there: no start keys, no Ouvrir keys, the copy loop, then the paste.
  EXPECT_EQ(EdiSteps(k, elmPresent, 1),
            (std::vector<TEdiStep>{{K::FindEditor, "{F6}", 0}, {K::CopyProgram, "", 0}, {K::Wait, "", 10},
                                   {K::Keys, "^a^v", 0}, {K::Wait, "", 300}, {K::Keys, "{F9}", 0}}));
  // Started: a new window, the wait, the Ouvrir keys that are set, in order.
  EXPECT_EQ(EdiSteps(k, elmStarted, 2),
            (std::vector<TEdiStep>{{K::Keys, "^n", 0}, {K::Wait, "", 700}, {K::Keys, "^o", 0}, {K::Keys, "~", 0},
                                   {K::FindEditor, "{F6}", 0}, {K::CopyProgram, "", 0}, {K::Wait, "", 10},
                                   {K::Keys, "^a^v", 0}, {K::Wait, "", 300}, {K::Keys, "^{F2}", 0},
                                   {K::Wait, "", 300}, {K::Keys, "{F7}", 0}}));
  // A programmer tool: 50 ms, no transfer keys at all.
  EXPECT_EQ(EdiSteps(k, elmProgrammer, 3),
            (std::vector<TEdiStep>{{K::Keys, "^n", 0}, {K::Wait, "", 50}, {K::Wait, "", 300}, {K::Keys, "^{F9}", 0}}));
  // No AutoFocus: no copy loop; no entry action: nothing after the paste; no wait given: 2 s.
  TEdiKeys bare;
  bare.EffacerColler = "^v";
  bare.Compiler = "{F9}";
  EXPECT_EQ(EdiSteps(bare, elmStarted, 0), (std::vector<TEdiStep>{{K::Wait, "", 2000}, {K::Keys, "^v", 0}}));
  bare.Attendre = "abc";
  EXPECT_EQ(EdiSteps(bare, elmStarted, 1).front(), (TEdiStep{K::Wait, "", 2000}));
  EXPECT_TRUE(EdiSteps(TEdiKeys{}, elmPresent, 1).empty());
}

TEST(EdiSteps, ToolchainKeysAndProgrammerTools) {
  const IniFile ini = IniFile::fromBytes(
      "[EDI]\r\nTitre = FakeIDE\r\nLigneCde = --log \"<DirProj>\\k.txt\"\r\nCompiler = {F9}\r\n"
      "StepInto = {F11}\r\nStepOver = {F10}\r\nStepRun = ^{F5}\r\n");
  const TEdiKeys k = ReadEdiKeys(&ini);
  EXPECT_EQ(k.Titre, "FakeIDE");
  EXPECT_EQ(k.Compiler, "{F9}");
  EXPECT_NE(k.LigneCde.find("Projets"), std::string::npos);  // placeholders expanded
  EXPECT_TRUE(k.AutoFocus.empty());
  for (const char* tool : {"/opt/t/LK87X.EXE", "c:\\outils\\vr11acps.exe", "lk84c"}) EXPECT_TRUE(IsProgrammerTool(tool)) << tool;
  for (const char* tool : {"/usr/bin/avr-gcc", "/opt/lk87/ide", "lk87xx"}) EXPECT_FALSE(IsProgrammerTool(tool)) << tool;

  const std::string list = StepKeyList(&ini);
  EXPECT_EQ(list, " X {F11} {F10} X ^{F5} X ");
  EXPECT_TRUE(HasStepKeys(list));
  EXPECT_EQ(StepKey(list, 2), "{F11}");
  EXPECT_EQ(StepKey(list, 5), "^{F5}");
  EXPECT_EQ(StepKey(list, 7), "");
  // Every key left to its default: no step keys.
  EXPECT_FALSE(HasStepKeys(StepKeyList(nullptr)));
}

TEST(EdiSteps, CopyLoopStopsOnEitherHeader) {
  EXPECT_TRUE(IsGeneratedHeader("/** Plexo Desk - moteur **/", ""));
  EXPECT_TRUE(IsGeneratedHeader("/** Programme pour ATmega32 **/", "Programme pour ATmega32"));
  EXPECT_FALSE(IsGeneratedHeader("int main(void)", "Programme pour ATmega32"));
  EXPECT_FALSE(IsGeneratedHeader("", ""));
}

TEST(StepKeyText, ModifiersAndReleasedKeys) {
  TStepKeyText t;
  EXPECT_EQ(t.Key("F10", false), "");
  EXPECT_EQ(t.Key("F10", true), " {F10} ");
  EXPECT_EQ(t.Key("CTRL", false), "");
  EXPECT_EQ(t.Modifier(), '^');
  EXPECT_EQ(t.Key("F5", true), " ^{F5} ");
  EXPECT_EQ(t.Key("CTRL", true), "");
  EXPECT_EQ(t.Modifier(), ' ');
  EXPECT_EQ(t.Key("F5", true), " {F5} ");
  t.Key("MAJ", false);
  EXPECT_EQ(t.Key("F11", true), " +{F11} ");
  t.Key("MAJ", true);
  t.Key("ALT", false);
  EXPECT_EQ(t.Key("F2", true), " %{F2} ");
  // One-character names are no step keys.
  EXPECT_EQ(t.Key("A", true), "");
  const std::string list = " X {F11} X X ^{F5} X ";
  EXPECT_TRUE(IsStepKey(list, " {F11} "));
  EXPECT_TRUE(IsStepKey(list, " ^{F5} "));
  EXPECT_FALSE(IsStepKey(list, " {F5} "));
  EXPECT_FALSE(IsStepKey(list, ""));
}

TEST(StepKeyText, MarkerFlowchartNamesArePlainFileNames) {
  for (const char* ok : {"sous", "A", "moteur_2", "Éclairage"}) EXPECT_TRUE(SafeFlowchartName(ok)) << ok;
  for (const char* bad : {"", "../x", "a/b", "a\\b", "..", "x..y", "c:x", "a\tb"}) EXPECT_FALSE(SafeFlowchartName(bad)) << bad;
}

TEST(MessageLine, CompilerMessagesNameTheirLineNotTheColumn) {
  const struct {
    const char* text;
    std::vector<int> lines;
  } cases[] = {
      {"moteur.c:23:5: error: 'x' undeclared (first use in this function)", {22}},
      {"/home/j.doe/p 2/moteur.c:7:12: warning: unused variable", {6}},  // dots and blanks in folders
      {"moteur.c:7:12: warning: unused variable 'b'", {6}},
      {"prog.c:12:error", {11}},
      {"C:\\p\\prog.c:3:1: error: x", {2}},
      {"  moteur.c:40: note: here", {39}},
      {"moteur.c: In function 'main':", {}},
      {"Attention ligne 3 puis 45", {2, 44}},
      {"moteur.c:0:1: error: x", {0}},  // no line 0: the numbered words, of which only 1
  };
  for (const auto& c : cases) EXPECT_EQ(MessageLines(c.text), c.lines) << c.text;
}
