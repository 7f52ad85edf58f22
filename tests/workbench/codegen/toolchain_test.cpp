/*
 * Checks how a toolchain ini file is opened and read, then checks the files of the data tree
 * themselves. OpenFiliere loads the file into the global FiliereIni and sets the global LangChar;
 * the key readers then work on that loaded file, so a test opens a file before it reads keys. The
 * first tests write small files to a temporary folder to try missing, damaged and partial content.
 * The later ones walk the tables kShipped and kKeys to prove that each listed file holds the keys
 * its kind of controller and language needs.
 */
#include "codegen/toolchain.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "codegen/route_form.h"
#include "common/common_services.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/message_service.h"
#include "support/run_tool.h"

namespace fs = std::filesystem;

namespace {

// The "%" marks where the path goes, and the line breaks are bare carriage returns, so the
// comparison with the message shown is exact.
const std::string kNotFound =
    "Filière non trouvée: %\r\rIl faut définir le microcontrôleur\ret le langage à utiliser."
    "\r\rDéfinir la filière maintenant ?";

std::string notFoundText(const std::string& path) {
  std::string t = kNotFound;
  // Only the first "%" is replaced, so a "%" inside the path itself would stay. The work is done
  // on a copy because replace changes its string.
  return t.replace(t.find('%'), 1, path);
}

// Clears the loaded toolchain and the language letter on both sides of a test, since both are
// globals. Messages are recorded instead of shown, which lets a test answer questions in advance.
class ToolchainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FiliereIni.reset();
    LangChar = 0;
  }
  void TearDown() override {
    FiliereIni.reset();
    LangChar = 0;
  }
  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = dir_.file(name);
    // Binary mode keeps the CR LF pairs and the garbage bytes as given. The stream is a temporary,
    // so it is closed at the end of this statement and the file is complete when the path is
    // returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  TempDir dir_;
  RecordingMessageService messages_;
  // Declared after messages_ so that it is built after the recorder it refers to and destroyed
  // before it.
  ScopedMessageService scope_{messages_};
};

// The results follow the first character, in either case: "C++" gives 'c' and "p" gives 'p'. A
// leading blank is not skipped, so " C" gives 0 just like an unknown language.
TEST_F(ToolchainTest, LanguageLetterOfLangageCible) {
  const std::pair<const char*, char> cases[] = {
      {"C", 'c'}, {"C++", 'c'}, {"c", 'c'}, {"Pascal", 'p'}, {"p", 'p'}, {"Basic", 'b'},
      {"Asm", 0}, {"", 0},      {"?", 0},   {" C", 0},
  };
  for (const auto& [value, letter] : cases) EXPECT_EQ(LanguageLetter(value), letter) << value;
}

// Opens two files in a row to show which state the second one replaces.
TEST_F(ToolchainTest, OpensAFileAndSetsTheLanguage) {
  const std::string path = write("p.ini", "[Info]\r\nLangageCible = Pascal\r\n");
  EXPECT_EQ(OpenFiliere(path), FiliereOpen::Opened);
  ASSERT_TRUE(FiliereIni);
  EXPECT_EQ(LangChar, 'p');
  EXPECT_TRUE(messages_.shown().empty());

  // A file without a usable language replaces the toolchain but leaves the letter.
  const std::string asmPath = write("a.ini", "[Info]\r\nLangageCible = Asm\r\nNomDuLogiciel = X\r\n");
  EXPECT_EQ(OpenFiliere(asmPath), FiliereOpen::NoLanguage);
  // Still the letter of the Pascal file. A caller must therefore look at the result of
  // OpenFiliere, because LangChar alone does not tell that the new file has no usable language.
  EXPECT_EQ(LangChar, 'p');
  // Read from the second file, which proves that FiliereIni was replaced in spite of the
  // NoLanguage result.
  EXPECT_EQ(TRouteForm::CleIni(FiliereIni.get(), "Info", "NomDuLogiciel"), "X");
}

TEST_F(ToolchainTest, MissingOrUnreadableFileAsksAndKeepsEverything) {
  // A folder with an ini name exists on disk but cannot be read as a file, so a mere test for
  // existence would not be enough.
  fs::create_directory(dir_.file("folder.ini"));
  const std::string cases[] = {"", dir_.file("absent.ini"), dir_.file("folder.ini")};
  for (const std::string& path : cases) {
    // Forgets the message of the previous round, so that the count of 1 below concerns this path
    // only.
    messages_.clear();
    // The answer must be queued before the call that asks; it comes back through defineNow.
    messages_.queueAnswers({true});
    bool defineNow = false;
    EXPECT_EQ(OpenFiliere(path, &defineNow), FiliereOpen::Missing) << path;
    EXPECT_TRUE(defineNow);
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, notFoundText(path));
    EXPECT_EQ(messages_.shown()[0].kind, 1);
    EXPECT_FALSE(FiliereIni);
    EXPECT_EQ(LangChar, 0);
    // FiliereIni is null here, so CleIni is handed a null pointer and must answer with an empty
    // value. ReadNumberedKeys likewise finds no keys.
    EXPECT_EQ(TRouteForm::CleIni(FiliereIni.get(), "Info", "LangageCible"), "");
    EXPECT_TRUE(ReadNumberedKeys("Comment", "C", 0, 25, true).empty());
  }
}

// A file that can be read but makes no sense is still opened. The outcome is a missing language,
// not a missing file, and reading a key gives an empty value.
TEST_F(ToolchainTest, GarbageFileReadsAsEmptyValues) {
  std::string bytes;
  // 7919 is odd, so each run of 256 steps goes through all byte values once; 4096 bytes hold each
  // value 16 times, control characters included.
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 7919 + 13) & 0xFF);
  // Added on its own, because a null inside a literal would end the text appended with +=.
  bytes.push_back('\0');
  // Broken ini syntax: a section without its closing bracket, a line with neither key nor value, a
  // section without a name, and a key without "=".
  bytes += "[Info\r\n=\r\n[]\r\nLangageCible\r\n";
  EXPECT_EQ(OpenFiliere(write("g.ini", bytes)), FiliereOpen::NoLanguage);
  EXPECT_EQ(TRouteForm::CleIni(FiliereIni.get(), "Inter0", "Declaration", "a b 12"), "");
  EXPECT_EQ(LangChar, 0);
}

// A key that is present but empty counts as a value, while an absent key ends the run.
TEST_F(ToolchainTest, KeyRunsStopAtTheFirstMissingKey) {
  write("k.ini",
        "[Info]\r\nLangageCible=C\r\n[Comment]\r\nC0=un\r\nC1=\r\nC3=trois\r\n"
        "[EnTete]\r\nEquA=X 1\r\nEquB=$Y$\r\nEquD=Z\r\n[Inter0]\r\nProlog0=<Nom>\r\nProlog1=<Nom> <Type>\r\n");
  ASSERT_EQ(OpenFiliere(dir_.file("k.ini")), FiliereOpen::Opened);
  // C1 is empty and is kept; C2 is absent, so C3 is not reached although it exists.
  EXPECT_EQ(ReadNumberedKeys("Comment", "C", 0, 25, true), (std::vector<std::string>{"un", ""}));
  // EquC is absent, so EquD is not reached. With false the placeholders are replaced and "$Y$"
  // comes out in double quotes; with true, on the next line, the value is returned raw.
  EXPECT_EQ(ReadLetterKeys("EnTete", "Equ", false), (std::vector<std::string>{"X 1", "\"Y\""}));
  EXPECT_EQ(ReadLetterKeys("EnTete", "Equ", true), (std::vector<std::string>{"X 1", "$Y$"}));
  // The words of the last argument fill the placeholders: <Nom> takes "Tmr" and <Type> takes
  // "void", which gives "Tmr void" for Prolog1.
  EXPECT_EQ(ReadNumberedKeys("Inter0", "Prolog", 0, 255, false, "Tmr void 12"),
            (std::vector<std::string>{"Tmr", "Tmr void"}));
}

// ---- The toolchain files of the data tree ----------------------------------------------

enum Need : unsigned {
  // Each value is a separate bit, so the kinds of a file can be combined with | and compared with
  // a key's need by a single &.
  kAll = 1,         // every toolchain
  kC = 2,           // C toolchains: the router's main head and interrupt head
  kPorts = 4,       // toolchains of a controller with ports
  kInterrupts = 8,  // toolchains of a controller with interrupt vectors
};

// One key and how it is read. A key that has a default cannot also be needed, since the reader
// copes without it; the test below enforces this for each row.
struct Key {
  const char* section;
  const char* key;
  const char* fallback;  // the reader's default; nullptr: none
  bool direct;           // read raw, without the placeholders
  unsigned need;         // which toolchains must hold it (0: optional)
};

// Every single key the workbench reads from a toolchain file.
const Key kKeys[] = {
    {"Info", "LangageCible", nullptr, false, kAll},
    {"Info", "ControleurCible", nullptr, false, kAll},
    {"Info", "NomDuLogiciel", nullptr, false, kAll},
    {"EnTete", "FichierProto", nullptr, false, 0},
    {"EnTete", "HeaderComment", "", true, 0},
    {"EnTete", "IncA", nullptr, true, 0},
    {"EnTete", "Unites", nullptr, false, 0},
    {"EnTete", "TypesVar", nullptr, false, kAll},
    {"EnTete", "Modificateurs", nullptr, false, 0},
    {"EnTete", "ModifParDefaut", nullptr, false, 0},
    {"Commentaires", "Debut", "//", false, 0},
    {"Commentaires", "Fin", nullptr, false, 0},
    {"Separateurs", "DebutAssembleur", nullptr, false, 0},
    {"Separateurs", "FinAssembleur", nullptr, false, 0},
    {"Separateurs", "Encapsulation", nullptr, false, 0},
    {"Fonctions", "MainPos", "End", false, 0},
    {"Fonctions", "MainStyle", nullptr, false, kC},
    {"Fonctions", "MainReturn", nullptr, false, 0},
    {"Fonctions", "DelayXTAL", "1000", true, 0},
    {"Fonctions", "XtalCorrection", "1", true, 0},
    {"Fonctions", "DelayMax_s", nullptr, true, 0},
    {"Fonctions", "DelayMax_ms", nullptr, true, 0},
    {"Fonctions", "DelayMax_us", nullptr, true, 0},
    {"Fonctions", "delayName_s", nullptr, true, 0},
    {"Fonctions", "delayName_ms", nullptr, true, 0},
    {"Fonctions", "delayName_us", nullptr, true, 0},
    {"Ports", "A", nullptr, false, kPorts},
    {"Ports", "Direction", nullptr, false, kPorts},  // only the simulator falls back on "ddr"
    {"Ports", "Nom", "port", true, 0},
    {"Ports", "Lecture", "Port", false, 0},
    {"Ports", "Ecriture", "Port", false, 0},
    {"Ports", "AccesBits", nullptr, false, 0},
    {"Ports", "Init", nullptr, false, kPorts},
    {"Inter0", "Disable", "disable()", false, 0},
    {"Inter0", "Enable", "enable()", false, 0},
    {"Inter0", "Declaration", nullptr, false, kC},
    {"Inter0", "Save", nullptr, false, 0},
    {"Inter0", "Restore", nullptr, false, 0},
    {"Registres", "Docum", nullptr, false, 0},
    {"Registres", "R0", nullptr, false, kPorts},
    {"EDI", "LigneCde", nullptr, false, 0},
    {"EDI", "Titre", nullptr, false, 0},
    {"EDI", "ProjetParDefaut", nullptr, false, 0},
    {"EDI", "NouvelleFenetre", nullptr, false, 0},
    {"EDI", "Attendre", "2000", false, 0},
    {"EDI", "AutoFocus", nullptr, false, 0},
    {"EDI", "EffacerColler", nullptr, false, 0},
    {"EDI", "DebugStop", nullptr, false, 0},
    {"EDI", "DebugStart", nullptr, false, 0},
    {"EDI", "Execute", nullptr, false, 0},
    {"EDI", "Compiler", nullptr, false, 0},
    {"EDI", "Acces1", "-", true, 0},
    {"EDI", "StepGoto", "X", true, 0},
    {"EDI", "StepInto", "X", true, 0},
    {"EDI", "StepOver", "X", true, 0},
    {"EDI", "StepOut", "X", true, 0},
    {"EDI", "StepRun", "X", true, 0},
    {"EDI", "StepReset", "X", true, 0},
    {"EDI", "GestEv", nullptr, false, 0},
};

// One file of the data tree, with the letter that opening it must set and the Need bits that
// decide which keys it must hold.
struct Shipped {
  const char* file;  // under data/Filieres
  char lang;
  unsigned kinds;
};

const Shipped kShipped[] = {
    {"C Atmel ATmega32 avr-gcc.ini", 'c', kAll | kC | kPorts | kInterrupts},
    {"C PIC16F877A SDCC.ini", 'c', kAll | kC | kPorts | kInterrupts},
    {"Basic PIC16F84A.ini", 'b', kAll | kPorts},
    {"Pascal Free Pascal.ini", 'p', kAll},
    {"Tavrin.ini", 'c', kAll | kC | kPorts},
    {"generique/c.ini", 'c', kAll | kC},
};

// The source tree's data folder: PLEXO_SOURCE_DIR, else the nearest folder up from the
// current one that holds data/Filieres.
std::string dataDir() {
  // A variable that is set but empty is treated as if it were not set.
  if (const char* src = std::getenv("PLEXO_SOURCE_DIR"); src && *src) return std::string(src) + "/data/";
  // Climbs from the current folder, so the tests can be started from a build folder inside the
  // tree.
  for (fs::path p = fs::current_path(); !p.empty(); p = p.parent_path()) {
    if (fs::is_directory(p / "data" / "Filieres")) return (p / "data").string() + "/";
    // The parent of a root folder is that folder itself, so without this stop the loop would never
    // end there.
    if (p == p.parent_path()) break;
  }
  // Nothing was found: a relative path makes the tests that need the files fail on opening them.
  return "data/";
}

// Goes from the folder to the table, so a newly added file cannot escape the checks. The opposite
// case, a listed file that is absent, fails in the next test when it is read.
TEST_F(ToolchainTest, EveryShippedToolchainFileIsListedHere) {
  std::set<std::string> listed;
  for (const Shipped& s : kShipped) listed.insert(s.file);
  for (const auto& entry : fs::recursive_directory_iterator(dataDir() + "Filieres")) {
    if (entry.path().extension() != ".ini") continue;
    // Made relative and written with forward slashes on any platform, to match entries such as
    // "generique/c.ini".
    const std::string rel = fs::relative(entry.path(), dataDir() + "Filieres").generic_string();
    EXPECT_TRUE(listed.count(rel)) << rel << " is not checked by this test";
  }
}

// Checks the raw bytes first, then the single keys, then the key runs, ports and interrupt
// vectors. OpenFiliere must come before the key checks, as they read the globals it sets.
TEST_F(ToolchainTest, ShippedToolchainFilesHoldEveryNeededKey) {
  for (const Shipped& s : kShipped) {
    SCOPED_TRACE(s.file);
    const std::string path = dataDir() + "Filieres/" + s.file;
    std::string bytes;
    ASSERT_TRUE(readFileBytes(path, bytes));
    // Windows-1252 text with CR LF line ends: no bare LF, and no byte that reads as UTF-8
    // accents (which would show the file was saved in the wrong code page).
    for (size_t i = 0; i < bytes.size(); ++i)
      if (bytes[i] == '\n') {
        ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i;
      }
    // These two bytes are the UTF-8 form of an accented e, which takes a single byte in
    // Windows-1252.
    EXPECT_EQ(bytes.find("\xC3\xA9"), std::string::npos);

    ASSERT_EQ(OpenFiliere(path), FiliereOpen::Opened);
    EXPECT_EQ(LangChar, s.lang);
    for (const Key& k : kKeys) {
      ASSERT_TRUE(k.need == 0 || k.fallback == nullptr) << k.key << ": a key with a default is never needed";
      // The default passed is empty, not the one in the table, so a key that is absent from the
      // file shows up as an empty value.
      const std::string value = k.direct ? FiliereIni->readString(k.section, k.key, "")
                                         : TRouteForm::CleIni(FiliereIni.get(), k.section, k.key);
      // One common bit is enough. MainStyle needs kC, so the Pascal file, which has only kAll, may
      // lack it, whereas NomDuLogiciel needs kAll and is required of each file.
      if (k.need & s.kinds) {
        EXPECT_FALSE(value.empty()) << "[" << k.section << "] " << k.key << " is needed";
      }
      // No value may keep a placeholder that CleIni would have replaced.
      if (!k.direct) {
        EXPECT_EQ(value.find('$'), std::string::npos) << k.key;
      }
    }
    // Key runs: each is read to its first missing key without surprise.
    for (const char* prefix : {"Equ", "Inc", "Mac"}) ReadLetterKeys("EnTete", prefix, false);
    // The values returned by these runs are not compared; the calls have to get through the file's
    // real content.
    ReadNumberedKeys("EnTete", "Var", 0, 255, false);
    ReadNumberedKeys("Comment", "C", 0, 25, true);
    ReadNumberedKeys("Inter0", "Prolog", 0, 255, false, "Tmr void 12");
    ReadNumberedKeys("Inter0", "Epilog", 0, 255, false);
    ReadNumberedKeys("EDI", "Ouvrir", 0, 7, false);
    ReadNumberedKeys("Composants", "C", 0, 255, false);
    EXPECT_TRUE(FiliereIni->sectionExists("Composants"));

    // Ports A..P: no gap, and each names its register and pin count.
    const std::vector<std::string> ports = ReadLetterKeys("Ports", "", false);
    for (const std::string& port : ports) {
      // An empty port entry holds the place of its letter so that the run goes on to the next one;
      // it has no register to check.
      if (port.size() == 0) continue;
      EXPECT_FALSE(NthWord(1, port, 0).empty()) << port;
      // atoi gives 0 for a missing or non-numeric word, so both fail here along with a count of
      // zero.
      EXPECT_GT(std::atoi(NthWord(2, port, 0).c_str()), 0) << port;
    }
    // Interrupt vectors: every numbered source names its vector, and an interrupt head
    // built from a module text keeps no placeholder.
    const std::vector<std::string> sources = FiliereIni->readSection("Inter1");
    // Works in both directions: a file marked kInterrupts must list sources, and a file without
    // that mark must have none.
    EXPECT_EQ(!sources.empty(), (s.kinds & kInterrupts) != 0);
    for (const std::string& key : sources)
      EXPECT_FALSE(NthWord(1, FiliereIni->readString("Inter1", key, ""), 2).empty()) << key;
    if (!sources.empty()) {
      // The first source key becomes the third word of a module text, in the same form as "Tmr
      // void 12". Any "<" left over would be a placeholder that was not filled.
      const std::string head =
          TRouteForm::CleIni(FiliereIni.get(), "Inter0", "Declaration", "Tmr void " + sources[0]);
      EXPECT_EQ(head.find('<'), std::string::npos) << head;
    }
    // The builders' family check looks for "atmel" in the path.
    const bool avr = std::string(s.file).find("Atmel") != std::string::npos;
    // Folder name and content must agree: a file has "Atmel" in its name exactly when its
    // controller name starts with "ATmega".
    EXPECT_EQ(avr, TRouteForm::CleIni(FiliereIni.get(), "Info", "ControleurCible").find("ATmega") == 0);
  }
}

// Compares heads built from real files with exact text, then checks that the simulator's C header
// provides the routines its toolchain file names.
TEST_F(ToolchainTest, ShippedInterruptHeadsAndSimulatorHelpers) {
  ASSERT_EQ(OpenFiliere(dataDir() + "Filieres/C Atmel ATmega32 avr-gcc.ini"), FiliereOpen::Opened);
  // The third word selects the interrupt source. This toolchain's head uses the vector name found
  // under 12 and leaves the routine name out.
  EXPECT_EQ(TRouteForm::CleIni(FiliereIni.get(), "Inter0", "Declaration", "Tmr void 12"),
            "ISR(TIMER0_OVF_vect)");
  ASSERT_EQ(OpenFiliere(dataDir() + "Filieres/C PIC16F877A SDCC.ini"), FiliereOpen::Opened);
  // Here the routine name is used, and source 2 comes out as interrupt 0: the number in the module
  // text is a key of the file, not the vector number.
  EXPECT_EQ(TRouteForm::CleIni(FiliereIni.get(), "Inter0", "Declaration", "Tmr void 2"),
            "void Tmr(void) __interrupt 0");
  EXPECT_EQ(TRouteForm::CleIni(FiliereIni.get(), "Inter0", "Prolog0", "Tmr void 2"),
            "/* Interruption Tmr : drapeau T0IF */");

  // The simulator's includes: every quoted header lies in the Sim folder and defines the
  // routines that the toolchain names.
  ASSERT_EQ(OpenFiliere(dataDir() + "Filieres/Tavrin.ini"), FiliereOpen::Opened);
  // The program's second line must stay empty for the registers that the simulation window
  // declares there: no comment lines, and the includes go to the prototypes file.
  EXPECT_TRUE(ReadNumberedKeys("Comment", "C", 0, 25, true).empty());
  EXPECT_FALSE(TRouteForm::CleIni(FiliereIni.get(), "EnTete", "FichierProto").empty());
  std::string header;
  // Words are counted from 1, and the first empty one marks the end of the include list.
  for (uint16_t n = 1;; ++n) {
    const std::string word = NthWord(n, FiliereIni->readString("EnTete", "IncA", ""), 2);
    if (word.empty()) break;
    // Only headers in double quotes are looked for in the Sim folder; the others are skipped.
    if (word.front() != '"') continue;
    // Strips the two quotes: a word of n characters leaves a name of n - 2, starting at index 1.
    ASSERT_TRUE(readFileBytes(dataDir() + "Sim/" + word.substr(1, word.size() - 2), header)) << word;
  }
  // Fails if the list had no quoted header at all, in which case the searches below would have
  // nothing to look in.
  ASSERT_FALSE(header.empty());
  for (const char* key : {"delayName_s", "delayName_ms", "delayName_us"}) {
    const std::string name = FiliereIni->readString("Fonctions", key, "");
    // The search is for exact text, so the header must write "void", one blank, the name and the
    // bracket without a gap.
    EXPECT_NE(header.find("void " + name + "("), std::string::npos) << name;
  }
  for (const char* key : {"Enable", "Disable"}) {
    std::string call = TRouteForm::CleIni(FiliereIni.get(), "Inter0", key);
    // The file holds a call, which is cut at its bracket and rebuilt as a declaration: a value
    // such as "enable()" is searched for as "void enable(void)".
    EXPECT_NE(header.find("void " + call.substr(0, call.find('(')) + "(void)"), std::string::npos) << call;
  }
}

}  // namespace
