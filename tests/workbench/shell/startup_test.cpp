/*
 * Checks the start-up side of the program through its free functions: sorting arguments, building
 * captions, setting up the data folder, keeping the recent list, saving, choosing a toolchain and
 * handing work to a running instance. Many tests start from a zeroed and defaulted TConfig, change
 * a few fields and compare the text or path that comes back. Those that touch the disk work in a
 * TempDir and check what is left there, failures included. The two instance tests also change
 * DISPLAY and XDG_RUNTIME_DIR for the whole process, so they put DISPLAY back and unset the other
 * at their end.
 */
#include "shell/startup.h"

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "codegen/config_options.h"
#include "common/config.h"
#include "flowchart/box.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "shell/about_box.h"
#include "shell/single_instance.h"
#include "support/run_tool.h"
#include "../common/forms/test_app.h"

namespace fs = std::filesystem;

namespace {

// The record is zeroed before ConfigParDefaut runs, so a field that function leaves alone still
// has a fixed value and the tests don't depend on old stack content. The memset also means TConfig
// must stay a plain record, without members that own memory.
TConfig defaults() {
  TConfig c;
  std::memset(&c, 0, sizeof c);
  ConfigParDefaut(c);
  return c;
}

std::string bytesOf(const std::string& path) {
  std::string b;
  readFileBytes(path, b);
  return b;
}

}  // namespace

TEST(CommandLine, ArgumentsAreClassifiedByShapeAndFileName) {
  // A slash or dash followed by exactly one character is a switch, and letter then holds that
  // character with its case kept; for the other kinds it is 0. One character more turns "/ab" into
  // a path. Only the end of the file name decides the extension, so "moteur.c.bak" is ignored
  // although it contains ".c".
  struct Case {
    const char* arg;
    TCommandArg::Kind kind;
    char letter;
  } cases[] = {
      {"", TCommandArg::None, 0},
      {"a", TCommandArg::None, 0},
      {"/x", TCommandArg::Switch, 'x'},
      {"-E", TCommandArg::Switch, 'E'},
      {"/?", TCommandArg::Switch, '?'},
      {"/home/anne/moteur.alm", TCommandArg::File, 0},  // absolute paths are files
      {"/ab", TCommandArg::File, 0},
      {"/home/anne/.cache/moteur.alm", TCommandArg::File, 0},  // ".c" in a folder does not count
      {"/home/anne/moteur.c", TCommandArg::File, 0},  // C sources open as text pages
      {"MOTEUR.C", TCommandArg::File, 0},
      {"prog.cpp", TCommandArg::File, 0},
      {"essai.cfg", TCommandArg::Ignored, 0},
      {"moteur.c.bak", TCommandArg::Ignored, 0},
  };
  for (const Case& c : cases) {
    const TCommandArg r = ClassifyArgument(c.arg);
    EXPECT_EQ(r.kind, c.kind) << c.arg;
    EXPECT_EQ(r.letter, c.letter) << c.arg;
  }
  // Two letters may share a key, as A and P do, and 0 means there is nothing to forward.
  EXPECT_EQ(ForwardedKey('A'), 'b');
  EXPECT_EQ(ForwardedKey('P'), 'b');
  EXPECT_EQ(ForwardedKey('T'), 'c');
  EXPECT_EQ(ForwardedKey('x'), 0);
  EXPECT_EQ(ReopenKind("D:\\x\\prog.org"), 0);
  EXPECT_EQ(ReopenKind("/x/prog.alg"), 'g');
}

TEST(Startup, VersionAndCaption) {
  // The last two digits follow the dot and keep their zero: 1306 gives 13 and 06. A number under
  // 100 has nothing before the dot, so 5 gives ".05", while 0 gives an empty text rather than
  // ".00".
  EXPECT_EQ(VersionStr(1306), "13.06");
  EXPECT_EQ(VersionStr(0), "");
  EXPECT_EQ(VersionStr(1200), "12.00");
  EXPECT_EQ(VersionStr(5), ".05");
  // A French date whatever the system's language.
  EXPECT_EQ(ReleaseDateText(), "23/06/2013");
  TConfig c = defaults();
  // The simulation flag takes precedence over the file path, which is then left out, and the
  // language gets a capital there. The toolchain caption keeps the language as passed.
  EXPECT_EQ(CaptionFor(false, "", c, "langage C"), "Plexo Desk");
  EXPECT_EQ(CaptionFor(false, "/p/moteur.alm", c, "langage C"), "Plexo Desk - /p/moteur.alm");
  EXPECT_EQ(CaptionFor(true, "/p/moteur.alm", c, "langage C"), "Plexo Desk - Simulation (Langage C)");
  // The toolchain shows as its file name without folder or extension. The two caption texts are
  // set to "a" and "b", yet neither appears in the expected caption.
  c.ToolchainIni.assign("/f/C generique.ini");
  c.CaptionText1.assign("a");
  c.CaptionText2.assign("b");
  EXPECT_EQ(CaptionFor(false, "", c, "langage C"), "Plexo Desk avec \"C generique\"   ( langage C )");
}

TEST(Startup, ProvisioningCopiesWhatIsMissingAndNeverOverwrites) {
  TempDir dir;
  const std::string tpl = dir.file("template"), root = dir.file("root") + "/";
  makeFolders(tpl + "/doc/ExList");
  makeFolders(tpl + "/Structures");
  writeFileAtomic(tpl + "/doc/c.txt", "modele");
  writeFileAtomic(tpl + "/Structures/256.gif", "GIF89a");
  makeFolders(tpl + "/Tutorial");
  writeFileAtomic(tpl + "/Tutorial/a.alm", "x");
  makeFolders(root + "doc");
  // The root already has its own c.txt, different from the template's, so an overwrite would show
  // in the bytes compared below.
  writeFileAtomic(root + "doc/c.txt", "du client");
  const std::string interpreter = dir.file("tavrin");
  writeFileAtomic(interpreter, "#!");

  // Structures is missing as well, but one item is reported at a time, written with a backslash.
  // An empty answer means nothing is missing.
  EXPECT_EQ(MissingInstallItem(root), "doc\\ExList");
  ASSERT_TRUE(ProvisionDataRoot(tpl, root, interpreter));
  EXPECT_EQ(bytesOf(root + "doc/c.txt"), "du client");
  EXPECT_EQ(bytesOf(root + "Structures/256.gif"), "GIF89a");
  EXPECT_EQ(MissingInstallItem(root), "");
  EXPECT_EQ(fs::read_symlink(root + "Bin/Plexoria.Sim"), interpreter);
  // The components' folder is there to save into, though the template has none.
  EXPECT_TRUE(fs::is_directory(root + "Composants"));

  // A link to an interpreter that went away is made again; a user's own file stays.
  fs::remove(root + "Bin/Plexoria.Sim");
  // The old link has to be removed first, since create_symlink fails on an existing name. "gone"
  // is never created, so this link dangles: a plain existence test, which follows links, would
  // take it for absent.
  fs::create_symlink(dir.file("gone"), root + "Bin/Plexoria.Sim");
  ASSERT_TRUE(ProvisionDataRoot(tpl, root, interpreter));
  EXPECT_EQ(fs::read_symlink(root + "Bin/Plexoria.Sim"), interpreter);

  // Names are looked up without regard to case, as the check writes "doc\".
  fs::rename(root + "doc", root + "Doc");
  EXPECT_EQ(MissingInstallItem(root), "");
  fs::remove(root + "Structures/256.gif");
  EXPECT_EQ(MissingInstallItem(root), "Structures\\256.gif");
}

TEST(Startup, RecentFilesKeepTenNewestFirst) {
  TConfig c = defaults();
  AddRecentFile(c, "moteur.alm");  // no folder: not recorded
  EXPECT_EQ(c.RecentFiles[0].str(), "-");
  // Eleven files go into ten places: f10 ends at index 0, f1 at index 9, and f0 drops out. So f5
  // sits at index 5, which the next checks rely on.
  for (int i = 0; i < 11; ++i) AddRecentFile(c, "/p/f" + std::to_string(i) + ".alm");
  EXPECT_EQ(c.RecentFiles[0].str(), "/p/f10.alm");
  EXPECT_EQ(c.RecentFiles[9].str(), "/p/f1.alm");
  AddRecentFile(c, "/p/f5.alm");  // already there: keeps its place
  EXPECT_EQ(c.RecentFiles[0].str(), "/p/f10.alm");
  EXPECT_EQ(c.RecentFiles[5].str(), "/p/f5.alm");
  AddRecentFile(c, "\\p\\f5.alm");  // the same file written with the other separators
  EXPECT_EQ(c.RecentFiles[0].str(), "/p/f10.alm");
  EXPECT_EQ(c.RecentFiles[5].str(), "/p/f5.alm");
  // The predicate returns true for a file to keep. A removed entry becomes "-" in place and the
  // others don't move up: f6 stays at 4 and index 5 is not refilled by f4.
  PruneRecentFiles(c, [](const std::string& p) { return p != "/p/f5.alm"; });
  EXPECT_EQ(c.RecentFiles[5].str(), "-");
  EXPECT_EQ(c.RecentFiles[4].str(), "/p/f6.alm");
  // A list that holds a file twice keeps it once, at its first place.
  c.RecentFiles[7].assign("\\p\\f6.alm");
  // Every path is accepted here, so only the duplicate can go. Index 7 held f3 before it was given
  // f6 with backslashes; the comparison has to treat both separators alike to find it.
  PruneRecentFiles(c, [](const std::string&) { return true; });
  EXPECT_EQ(c.RecentFiles[4].str(), "/p/f6.alm");
  EXPECT_EQ(c.RecentFiles[7].str(), "-");
}

TEST(Startup, RoutedTextGoesWhereTheOptionsSay) {
  TConfig c = defaults();
  EXPECT_EQ(RoutedTextPath(c, "/p/moteur.alm", "moteur", 'c'), "");
  // With 2 the text goes beside the flowchart, with 3 into DossierCible, and the last argument
  // becomes the extension. An empty result means that no file is to be written.
  c.ApresRoutag = 2;
  EXPECT_EQ(RoutedTextPath(c, "/p/moteur.alm", "moteur", 'c'), "/p/moteur.c");
  EXPECT_EQ(RoutedTextPath(c, "", "SansNom", 'c'), "");  // untitled: nothing written
  c.ApresRoutag = 3;
  EXPECT_EQ(RoutedTextPath(c, "/p/moteur.alm", "moteur", 'b'), "");  // no target folder
  c.DossierCible.assign("/out");
  EXPECT_EQ(RoutedTextPath(c, "/p/moteur.alm", "moteur", 'b'), "/out/moteur.b");
  // UseCourant replaces the flowchart's name with a fixed one, so successive flowcharts share one
  // output file per extension.
  c.UseCourant = 1;
  EXPECT_EQ(RoutedTextPath(c, "/p/moteur.alm", "moteur", 'p'), "/out/Courant.p");
}

TEST(Saving, BackupHoldsThePreviousFileAndAFailureKeepsTheOldOne) {
  TempDir dir;
  const std::string file = dir.file("moteur.alm");
  TOBox box;
  std::string error;
  ASSERT_TRUE(SaveFlowchartSequence(box, file, "", true, false, error)) << error;
  // A first save has no earlier file to keep, so no backup appears.
  EXPECT_FALSE(fs::exists(dir.file("moteur.bak")));
  const std::string first = bytesOf(file);

  // The added figure makes the second save differ from the first. Without it the backup check
  // could not tell the old content from the new.
  TFigure* m = box.Pbx().AddFigure();
  m->Title = "A";
  ASSERT_TRUE(SaveFlowchartSequence(box, file, "decl", true, true, error)) << error;
  EXPECT_EQ(bytesOf(dir.file("moteur.bak")), first);
  EXPECT_NE(bytesOf(file), first);
  EXPECT_TRUE(fs::exists(dir.file("moteur.alt")));

  // A target that cannot be replaced: nothing changes and no temporary file is left.
  const std::string blocked = dir.file("bloque.alm");
  // A folder that is not empty stands where the file should go, and a file cannot be renamed over
  // it. That makes the save fail at its target without relying on permissions.
  makeFolders(blocked + "/dedans");
  EXPECT_FALSE(SaveFlowchartSequence(box, blocked, "", false, false, error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_directory(blocked + "/dedans"));
  // The iterator lists one level only, so bloque.alm counts once and the folder inside it does not
  // count.
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir.path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 4);  // moteur.alm, .bak, .alt, bloque.alm: no temporary file
}

TEST(Saving, TwoPointsAreCountedInTheFileNameOnly) {
  EXPECT_TRUE(HasTwoPoints("/p/moteur.essai.alm"));
  EXPECT_FALSE(HasTwoPoints("/home/anne/my.project/moteur.alm"));
  // The extension is replaced, not added to, which is why the saving test looks for moteur.bak.
  EXPECT_EQ(BackupName("/p/moteur.alm"), "/p/moteur.bak");
}

TEST(Toolchain, SummaryAndFamily) {
  TempDir dir;
  writeFileAtomic(dir.file("t.ini"),
                  "[Info]\r\nNomDuLogiciel=Compilateur & co\r\nLangageCible=C\r\nControleurCible=ATmega32\r\n");
  IniFile ini(dir.file("t.ini"));
  // The ampersand comes out doubled because Qt takes a single one in label or menu text as a
  // shortcut mark. Lines end in a bare \r, although the ini file uses \r\n.
  EXPECT_EQ(FiliereActive(&ini),
            "Filiere actuellement active :\r  - Compilateur: Compilateur && co\r  - Langage: C\r"
            "  - Processeur: ATmega32\r\r");
  // The last argument asks for the PIC family when true and the Atmel one when false. The second
  // is the folder to leave out before the name is examined.
  EXPECT_TRUE(ToolchainFamilyFits("/d/Filieres/Compilateur Atmel ATMEGA8.ini", "/d/Filieres/", false));
  EXPECT_TRUE(ToolchainFamilyFits("/d/Filieres/Compilateur PIC16F877.ini", "/d/Filieres/", true));
  // The user's folder name does not decide the family.
  EXPECT_TRUE(ToolchainFamilyFits("/home/atmelfan/Filieres/pic.ini", "/home/atmelfan/Filieres/", true));
  EXPECT_FALSE(ToolchainFamilyFits("/home/atmelfan/Filieres/pic.ini", "/home/atmelfan/Filieres/", false));
  // A toolchain of the other family does not fit, whatever the case of its name.
  EXPECT_FALSE(ToolchainFamilyFits("/d/Filieres/Compilateur Atmel ATMEGA8.ini", "/d/Filieres/", true));
  EXPECT_FALSE(ToolchainFamilyFits("/d/Filieres/compilateur ATMEL.ini", "/d/Filieres/", true));
  EXPECT_FALSE(ToolchainFamilyFits("/d/Filieres/Compilateur PIC16F877.ini", "/d/Filieres/", false));
}

TEST(Options, RecordFeedsTheRouterAndTheFileForms) {
  TConfig c = defaults();
  TRouteOptions o = RouteOptionsFrom(c);
  EXPECT_TRUE(o.comModules && o.optimBloc && o.multiLineParam && o.delimExt);
  EXPECT_FALSE(o.gotoMode || o.sepFonct);
  c.ComModules = 0;
  c.Goto = 1;
  // The options are a copy taken at the time of the call, so a change to the record shows only
  // after another call.
  o = RouteOptionsFrom(c);
  EXPECT_FALSE(o.comModules);
  EXPECT_TRUE(o.gotoMode);
  EXPECT_TRUE(DeclLanguageFrom(c, 'c', "//").multiLineParam);
}

// Tool switches go to the instance on the same display only.
TEST(SingleInstance, OneInstancePerDisplay) {
  testApp();
  TempDir dir;
  setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  const char* before = std::getenv("DISPLAY");
  // The value is copied because a later setenv may invalidate the pointer from getenv. After this,
  // before only tells whether the variable was set.
  const std::string saved = before ? before : "";
  auto serverOn = [](const char* display) {
    setenv("DISPLAY", display, 1);
    auto server = std::make_unique<TInstanceServer>([](char) {});
    const bool listening = server->listen();
    return std::make_pair(std::move(server), listening);
  };
  // first must stay alive through the next checks: it holds the socket of display :90. The servers
  // made inside the expectations are destroyed at the end of their own statement.
  auto first = serverOn(":90");
  EXPECT_TRUE(first.second);
  EXPECT_FALSE(serverOn(":90.0").second);  // the same display, another screen
  EXPECT_TRUE(serverOn(":91").second);     // another display has its own
  // The screen number is dropped and the colon becomes an underscore; without a display the name
  // has no suffix.
  EXPECT_EQ(InstanceSocketName("localhost:10.2"), "instance-localhost_10");
  EXPECT_EQ(InstanceSocketName(nullptr), "instance");
  if (before) setenv("DISPLAY", saved.c_str(), 1);
  else unsetenv("DISPLAY");
  unsetenv("XDG_RUNTIME_DIR");
}

// A later start hands its file to the running instance, which opens it once the socket is
// left; what is not one absolute path, or not a known switch, is refused.
TEST(SingleInstance, ALaterStartHandsItsFileOver) {
  // Incomplete means that more bytes could still make a valid message: "fi" may grow into "file:",
  // and a path is not finished until its newline. Anything after that newline refuses the whole
  // message, as does a second switch letter.
  const struct {
    const char* data;
    TInstanceMessage::Kind kind;
    const char* path;
  } cases[] = {
      {"E", TInstanceMessage::Switch, ""},
      {"Z", TInstanceMessage::Refused, ""},
      {"fi", TInstanceMessage::Incomplete, ""},
      {"file:/p/moteur.alm", TInstanceMessage::Incomplete, ""},
      {"file:/p/moteur.alm\n", TInstanceMessage::File, "/p/moteur.alm"},
      {"file:/p/mon dossier/é.c\n", TInstanceMessage::File, "/p/mon dossier/é.c"},
      {"file:p/moteur.alm\n", TInstanceMessage::Refused, ""},
      {"file:\n", TInstanceMessage::Refused, ""},
      {"file:/a\n/b\n", TInstanceMessage::Refused, ""},
      {"fichier:/p/moteur.alm\n", TInstanceMessage::Refused, ""},
      {"EE", TInstanceMessage::Refused, ""},
  };
  for (const auto& c : cases) {
    const TInstanceMessage m = ReadInstanceMessage(c.data);
    EXPECT_EQ(m.kind, c.kind) << c.data;
    EXPECT_EQ(m.path, c.path) << c.data;
  }
  // The length is limited too: this path is absolute and properly ended, but its 9001 characters
  // are too many.
  EXPECT_EQ(ReadInstanceMessage("file:/" + std::string(9000, 'a') + "\n").kind, TInstanceMessage::Refused);

  testApp();
  TempDir dir;
  setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
  const char* before = std::getenv("DISPLAY");
  const std::string saved = before ? before : "";
  setenv("DISPLAY", ":92", 1);
  std::vector<std::string> opened;
  // opened has no lock, so the callback must run on this thread, from processEvents in the loop
  // below. answer is atomic because the other thread writes it; -1 means that no result has come
  // yet.
  TInstanceServer server([](char) {}, [&opened](const std::string& path) { opened.push_back(path); });
  ASSERT_TRUE(server.listen());
  std::atomic<int> answer{-1};
  // ForwardFile runs on a second thread so that this one stays free to serve the socket while the
  // sender waits for its result.
  std::thread later([&answer]() { answer = ForwardFile("/p/moteur.alm") ? 1 : 0; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Both conditions are needed, as the sender may have its answer before the file is opened. The
  // deadline ends the loop if either never comes, and the expectations below then fail.
  while ((answer < 0 || opened.empty()) && std::chrono::steady_clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  later.join();
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(opened, std::vector<std::string>{"/p/moteur.alm"});
  // A path that is not absolute is never sent.
  EXPECT_FALSE(ForwardFile("relative/moteur.alm"));
  if (before) setenv("DISPLAY", saved.c_str(), 1);
  else unsetenv("DISPLAY");
  unsetenv("XDG_RUNTIME_DIR");
}
