#include "codegen/route_form.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "support/run_tool.h"

namespace {

// Literals are Windows-1252 bytes.
const char kIni[] =
    "[Test]\r\n"
    "Quoted = $A$\r\n"
    "TwoNames = <Nom> et <Nom>\r\n"
    "Algo = <DirAlgo>\\proto.h <DirAlgo>\\b.h\r\n"
    "Proj = <DirProj>\\x.h\r\n"
    "Vector = <Vecteur>\r\n"
    "Order = <Type>:<Nom>\r\n"
    "Type = <Type>\r\n"
    "Empty =\r\n"
    "[Inter1]\r\n"
    "12 = TIMER0_OVF_vect Débordement du timer 0\r\n"
    "13 =\r\n"
    "0 = INT0_vect Interruption externe 0\r\n"
    "9 = ADC_vect Fin de conversion\r\n"
    "T0IF = AUTRE\r\n"
    "[Inter0]\r\n"
    "Declaration = $<Nom>$ <Type> <Nom>(<Type>) <Vecteur> <Vecteur>\r\n";

class CleIniTest : public ::testing::Test {
 protected:
  void TearDown() override { SetCleIniContext({}); }
  std::string value(const char* section, const char* key, const char* module = "") {
    return TRouteForm::CleIni(&ini_, section, key, module);
  }
  IniFile ini_ = IniFile::fromBytes(kIni);
};

TEST_F(CleIniTest, NullIniMissingKeyAndEmptyValueGiveEmpty) {
  EXPECT_EQ(TRouteForm::CleIni(nullptr, "Test", "Quoted", "a b c"), "");
  EXPECT_EQ(value("Test", "Absent"), "");
  EXPECT_EQ(value("Absent", "Quoted"), "");
  EXPECT_EQ(value("Test", "Empty", "a b c"), "");
  EXPECT_EQ(value("test", "QUOTED"), "\"A\"");  // names compare without case
}

TEST_F(CleIniTest, ModuleTextPlaceholders) {
  struct Case {
    const char* key;
    const char* module;
    const char* expected;
  } cases[] = {
      {"TwoNames", "Tmr void 12", "Tmr et <Nom>"},
      {"TwoNames", "", "<Nom> et <Nom>"},                 // no module text: tokens stay
      {"Vector", "Tmr void 12", "TIMER0_OVF_vect"},       // numeric: word 1 of [Inter1] 12
      {"Vector", "Tmr void 7", "7"},                      // no such key: the number itself
      {"Vector", "Tmr void 13", ""},                      // key present but empty
      {"Vector", "Tmr void 0", "INT0_vect"},              // the first and last digits are numbers
      {"Vector", "Tmr void 9", "ADC_vect"},
      {"Vector", "Tmr void T0IF", "T0IF"},                // a name is used as it stands, never looked up
      {"Vector", "Tmr\tvoid,T0IF", "T0IF"},               // "," and tabs separate too
      {"Type", "Tmr\tint 3", "int"},                      // words: blanks and tabs
      {"Order", "Tmr <Nom> 12", "Tmr:<Nom>"},             // <Type> is replaced before <Nom>
      {"Type", "Tmr $x 12", "$x"},                        // "$" is replaced before the module text
      {"Declaration", "Tmr void 12", "\"Tmr\" void <Nom>(<Type>) TIMER0_OVF_vect <Vecteur>"},
  };
  for (const Case& c : cases) {
    const char* section = std::string(c.key) == "Declaration" ? "Inter0" : "Test";
    EXPECT_EQ(value(section, c.key, c.module), c.expected) << c.key << " / " << c.module;
  }
}

TEST_F(CleIniTest, FolderPlaceholders) {
  // No flowchart document open: "<DirAlgo>\" stays.
  SetCleIniContext({"R:\\Data\\", [] { return std::optional<std::string>(); }});
  EXPECT_EQ(value("Test", "Algo"), "<DirAlgo>\\proto.h <DirAlgo>\\b.h");
  EXPECT_EQ(value("Test", "Proj"), "R:\\Data\\Projets\\x.h");
  // A document open: every occurrence is replaced.
  SetCleIniContext({"R:\\Data\\", [] { return std::optional<std::string>("D:\\Algo\\"); }});
  EXPECT_EQ(value("Test", "Algo"), "D:\\Algo\\proto.h D:\\Algo\\b.h");
  // Without a data root of its own the context takes the data root of the folders.
  SetCleIniContext({});
  EXPECT_NE(value("Test", "Proj").find("Projets\\x.h"), std::string::npos);
  EXPECT_EQ(value("Test", "Proj").find("<DirProj>"), std::string::npos);
}

TEST(CleIniFile, EachReadSeesTheFileOnDisk) {
  TempDir dir;
  const std::string path = dir.file("t.ini");
  std::ofstream(path, std::ios::binary) << "[Info]\r\nLangageCible=C\r\n";
  IniFile ini(path);
  EXPECT_EQ(TRouteForm::CleIni(&ini, "Info", "LangageCible"), "C");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "[Info]\r\nLangageCible=Pascal du jour\r\n";
  EXPECT_EQ(TRouteForm::CleIni(&ini, "Info", "LangageCible"), "Pascal du jour");
}

}  // namespace
