/*
 * Drives the wizard forms and the schematic viewer with clicks and keys, and judges them by what
 * they leave behind: files under a temporary data root, the global Config record, the registry and
 * the recorded messages. The toolchain wizard turns its pages into one ini file. The configuration
 * wizard changes the live Config while its pages are walked and hands other work to the callbacks
 * in TConfigWizardServices, which the tests fill with lambdas; Finish has the record written,
 * Cancel restores it. Config and FiliereIni outlive a test, so the fixture resets them each time.
 */
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "codegen/toolchain.h"
#include "common/config.h"
#include "common/gif_reader.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "platform/path_resolver.h"
#include "shell/config_wizard.h"
#include "shell/config_wizard_model.h"
#include "shell/sch_form.h"
#include "shell/toolchain_wizard.h"
#include "support/run_tool.h"
#include "platform/registry.h"
#include "../common/forms/test_app.h"

namespace fs = std::filesystem;

namespace {

std::string bytesOf(const std::string& path) {
  std::string b;
  readFileBytes(path, b);
  return b;
}

// A data root of its own with a toolchain folder; the option record points at it.
class WizardTest : public ::testing::Test {
 protected:
  // The last argument of setenv replaces a value already present. A failed write here is a fatal
  // failure, after which the test body is not run.
  void SetUp() override {
    root = dir.file("racine") + "/";
    setenv("PLEXODESK_DATA_ROOT", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
    makeFolders(root + "Filieres/generique");
    makeFolders(root + "Tutorial/Simulation");
    ASSERT_TRUE(writeFileAtomic(root + "Filieres/generique/c.ini", "[Info]\r\nLangageCible = C\r\n"));
    // Config is global: what an earlier test left in it is cleared before the defaults go in.
    std::memset(&Config, 0, sizeof Config);
    ConfigParDefaut();
    FiliereIni.reset();
  }
  void TearDown() override {
    FiliereIni.reset();
    unsetenv("PLEXODESK_DATA_ROOT");
    unsetenv("XDG_CONFIG_HOME");
  }
  // Clicks 5 pixels from the left edge, where a radio button draws its indicator: the middle of a
  // wide one may lie beyond its label, and Qt ignores a click there. The fatal check leaves only
  // this helper, so after an unknown id the calling test goes on.
  void click(QButtonGroup* group, int id) {
    QAbstractButton* b = group->button(id);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
  }
  TempDir dir;
  std::string root;
  RecordingMessageService messages;
  // Has to follow messages, which it refers to: members are built in this order and destroyed in
  // reverse.
  ScopedMessageService scope{messages};
};

TEST_F(WizardTest, ToolchainWizardWritesItsFileAndKeepsItOnRefusal) {
  TWizFilForm w;
  std::string edited;
  w.editIni = [&edited](const std::string& path) { edited = path; };
  w.Go();
  EXPECT_TRUE(w.onWelcomePage());
  EXPECT_FALSE(w.btnBack->isEnabled());
  w.btnNext->click();
  EXPECT_EQ(w.currentSheet()->objectName(), QStringLiteral("TabSheet1"));
  EXPECT_EQ(w.labWizHeader->text(), toQ("Boites de saisie"));
  // Button 0 starts from empty fields; button 1, used in the prefill test, reads them from an
  // existing file.
  click(w.rgBoites, 0);
  w.btnNext->click();
  EXPECT_EQ(w.currentSheet()->objectName(), QStringLiteral("tsFirst"));
  // No way on before a language is chosen.
  EXPECT_FALSE(w.btnNext->isEnabled());
  w.EdEDI->setText(QStringLiteral("MPLab"));
  w.edMicro->setText(QStringLiteral("PIC16F877"));
  click(w.rgLang, 1);
  EXPECT_TRUE(w.btnNext->isEnabled());
  EXPECT_EQ(w.VarList->count(), 7);
  w.btnNext->click();
  // Keys typed into a key field become key-macro text.
  QTest::keyClick(w.edCompile, Qt::Key_F7, Qt::ControlModifier);
  QTest::keyClick(w.edPas, Qt::Key_C, Qt::AltModifier);
  QTest::keyClick(w.edStopDebug, Qt::Key_B, Qt::ShiftModifier);
  EXPECT_EQ(w.edCompile->text(), QStringLiteral("^{F7}"));
  EXPECT_EQ(w.edPas->text(), QStringLiteral("%C"));
  EXPECT_EQ(w.edStopDebug->text(), QStringLiteral("B"));
  // The walk from the welcome page to the finish page takes seven clicks in all: three so far,
  // three here, one more from pgInter.
  for (int i = 0; i < 3; ++i) w.btnNext->click();
  EXPECT_EQ(w.currentSheet()->objectName(), QStringLiteral("pgInter"));
  w.btnNext->click();
  ASSERT_TRUE(w.onFinishPage());
  EXPECT_EQ(w.btnNext->text(), toQ("&Terminer"));
  EXPECT_TRUE(w.labFinish->text().contains(QStringLiteral("MPLab pour PIC16F877.Ini")));
  EXPECT_TRUE(w.labFinish->text().contains(QStringLiteral("/Autres/"))) << fromQ(w.labFinish->text());
  EXPECT_FALSE(w.labFinish->text().contains(QLatin1Char('\\')));
  w.btnBack->click();
  EXPECT_EQ(w.currentSheet()->objectName(), QStringLiteral("pgInter"));
  w.btnNext->click();

  // On the finish page the same button saves. SetUp made no Autres folder, so it has to exist by
  // the time the file is written.
  w.btnNext->click();
  const std::string file = root + "Filieres/Autres/MPLab pour PIC16F877.Ini";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(bytesOf(file), BuildToolchainFile(w.fields()));
  EXPECT_NE(bytesOf(file).find("Compiler = ^{F7}\r\n"), std::string::npos);
  EXPECT_EQ(edited, file);
  EXPECT_FALSE(w.isVisible());

  // The same file again: refusing to replace it stays on the finish page, file unchanged.
  const std::string before = bytesOf(file);
  w.Go();
  // The same form is used again with its entries kept: Next would stay disabled on the language
  // sheet otherwise, and a click on a disabled button does nothing.
  for (int i = 0; i < 7; ++i) w.btnNext->click();
  ASSERT_TRUE(w.onFinishPage());
  w.edTitre->setText(QStringLiteral("autre titre"));
  // The answer is queued first because the question is asked inside the click.
  messages.queueAnswers({false});
  w.btnNext->click();
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.onFinishPage());
  EXPECT_EQ(bytesOf(file), before);
  ASSERT_FALSE(messages.shown().empty());
  EXPECT_EQ(messages.shown().back().text, "Le fichier existe déjà..\rVoulez-vous le remplacer ?");
  messages.queueAnswers({true});
  w.btnNext->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_NE(bytesOf(file).find("Titre = autre titre\r\n"), std::string::npos);
}

TEST_F(WizardTest, ToolchainWizardPrefillsFromAFile) {
  TToolchainFields f;
  f.tool = "Outil";
  f.micro = "AT90";
  f.language = 'p';
  f.headers = {"<a.h>", "<b.h>"};
  f.types = {"Byte", "Word"};
  f.ports[0] = {"PORTA", "8"};
  f.registers = "R1 R2 R3";
  f.interruptSyntax = "procedure <Nom>; interrupt;";
  f.interrupts[0] = {"INT0", "Externe"};
  const std::string path = dir.file("source.ini");
  ASSERT_TRUE(writeFileAtomic(path, BuildToolchainFile(f)));
  TWizFilForm w;
  w.chooseToolchain = [&path]() { return path; };
  w.Go();
  w.btnNext->click();
  // The file is read as soon as the button is chosen: the fields are compared before Next is
  // clicked.
  click(w.rgBoites, 1);
  TToolchainFields shown = w.fields();
  EXPECT_EQ(shown.registers, " R1 R2 R3 ");
  shown.registers = f.registers;
  EXPECT_EQ(shown, f);
  w.btnNext->click();
  EXPECT_TRUE(w.btnNext->isEnabled());  // the language came with the file
  click(w.rgBoites, 0);
  EXPECT_TRUE(w.fields().tool.empty());
}

TEST_F(WizardTest, ConfigWizardSimulationOnlyIsSavedAndOpensATutorial) {
  Registry registry = Registry::user();
  std::string askedFolder, opened;
  bool simulationChecked = false;
  TConfigWizardServices s;
  s.setSimulation = [&](bool on) { simulationChecked = on; };
  s.writeRecord = []() { EcritConfig(); };
  // The folder arrives with its closing slash, so the name can be appended directly. compteur.alm
  // need not exist, as the opening is only recorded.
  s.askOpenFile = [&](const std::string&, const std::string& folder, const QString&) {
    askedFolder = folder;
    return folder + "compteur.alm";
  };
  s.openFlowchart = [&](const std::string& stored) { opened = stored; };
  TWizConfigForm w(s);
  w.Start();
  w.btnNext->click();
  EXPECT_EQ(w.currentSheet()->objectName(), QStringLiteral("pgStrat"));
  EXPECT_FALSE(w.btnNext->isEnabled());
  click(w.rgStrat, 0);
  w.btnNext->click();
  ASSERT_TRUE(w.onFinishPage());
  EXPECT_EQ(w.labFinish->text(), toQ("Plexo desk est maintenant prêt à utiliser le simulateur intégré en C."));
  EXPECT_TRUE(simulationChecked);
  // The live record already names the toolchain, but nothing is stored yet.
  EXPECT_FALSE(registry.readBinary(kConfigKey, kConfigValue).has_value());
  w.btnNext->click();
  EXPECT_TRUE(w.saved());
  EXPECT_EQ(Config.ToolchainIni.str(), Config.Folders[1].str() + "generique\\c.ini");
  EXPECT_EQ(Config.ForceSim, 1);
  TConfig stored{};
  ASSERT_EQ(LitConfig(stored, Registry::user()), 0);
  EXPECT_EQ(ConfigBytes(stored), ConfigBytes(Config));
  EXPECT_EQ(askedFolder, root + "Tutorial/Simulation/");
  EXPECT_EQ(opened, toStoredPath(root + "Tutorial/Simulation/compteur.alm"));
}

TEST_F(WizardTest, ConfigWizardCancelOrPostponeLeavesTheRecordAsItWas) {
  const std::string before = ConfigBytes(Config);
  bool simulationChecked = false;
  TConfigWizardServices s;
  s.setSimulation = [&](bool on) { simulationChecked = on; };
  bool written = false;
  s.writeRecord = [&]() { written = true; };
  {
    TWizConfigForm w(s);
    w.Start();
    w.btnNext->click();
    click(w.rgStrat, 0);
    w.btnNext->click();
    ASSERT_TRUE(w.onFinishPage());
    EXPECT_NE(ConfigBytes(Config), before);
    // Back skips the controller and tool sheets, which the simulation does not use.
    w.btnBack->click();
    EXPECT_EQ(w.currentSheet()->objectName(), QStringLiteral("pgStrat"));
    w.btnNext->click();
    ASSERT_TRUE(w.onFinishPage());
    w.btnCancel->click();
    EXPECT_EQ(ConfigBytes(Config), before);
    // The simulation option was switched on at the finish page; Cancel has to switch it off
    // through the same callback.
    EXPECT_FALSE(simulationChecked);
  }
  {
    // No controller, "later": Next stays disabled, nothing is saved.
    TWizConfigForm w(s);
    w.Start();
    w.btnNext->click();
    click(w.rgStrat, 1);
    w.btnNext->click();
    EXPECT_EQ(w.currentSheet()->objectName(), QStringLiteral("tsFirst"));
    EXPECT_FALSE(w.btnNext->isEnabled());
    click(w.rgNoList, 1);
    EXPECT_FALSE(w.btnNext->isEnabled());
    w.btnCancel->click();
  }
  {
    // A controller and a tool whose toolchain file is missing: an error, the choice undone,
    // and no way on to a finish page saying it is configured.
    TWizConfigForm w(s);
    w.Start();
    w.btnNext->click();
    click(w.rgStrat, 1);
    w.btnNext->click();
    click(w.rgMic, 0);  // Atmel ATmega32
    w.btnNext->click();
    EXPECT_EQ(w.currentSheet()->objectName(), QStringLiteral("pgEDI"));
    ASSERT_EQ(w.rgDevTool->buttons().size(), 1);
    // The toolchain file is looked for at this click, not at Next, and the only one SetUp wrote,
    // generique/c.ini, does not fit.
    click(w.rgDevTool, 0);
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().kind, 3);
    EXPECT_EQ(messages.shown().back().text.rfind("Filière non trouvée dans le dossier \"" + root + "Filieres/\"", 0), 0u);
    EXPECT_EQ(w.rgDevTool->checkedId(), -1);
    EXPECT_FALSE(w.btnNext->isEnabled());
    w.btnCancel->click();
  }
  {
    // The robot's toolchain file is not there: the robot is not offered.
    TWizConfigForm w(s);
    w.Start();
    w.btnNext->click();
    EXPECT_FALSE(w.rgStrat->button(2)->isEnabled());
    w.btnCancel->click();
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(ConfigBytes(Config), before);
}

TEST_F(WizardTest, FindToolchainFileTakesWholeWords) {
  makeFolders(root + "Filieres/Autres");
  makeFolders(root + "Filieres/microchip");
  // Only the first name fits. The second lacks cc5x and pic16f87x, the third has mplab only as a
  // part of mplabx. Letter case does not count.
  for (const char* f : {"Filieres/Autres/MPLab et CC5X pour PIC16F87x.ini", "Filieres/microchip/mplab pic16f84.ini",
                        "Filieres/microchip/mplabx cc5x pic16f87x.ini"})
    ASSERT_TRUE(writeFileAtomic(root + f, "[Info]\r\n"));
  const std::string folder = Config.Folders[1].str();
  // The first argument is the folder searched, subfolders included; the second is the one named in
  // the message.
  EXPECT_EQ(FindToolchainFile(root + "Filieres/", folder, "MPLab", "cc5x", "pic16f87x"),
            root + "Filieres/Autres/MPLab et CC5X pour PIC16F87x.ini");
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(FindToolchainFile(root + "Filieres/", folder, "MPLab", "mcc18", "PIC18Fxxx"), "");
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Filière non trouvée dans le dossier \"" + folder +
                                          "\" :\raucun fichier \"*.ini\" dont le nom contient les mots : "
                                          "MPLab mcc18 PIC18Fxxx");
  EXPECT_EQ(messages.shown()[0].kind, 3);
}

// Every controller and tool the wizard offers ends on a shipped toolchain file for that
// controller, and the wizard finishes configured with it.
TEST_F(WizardTest, ConfigWizardOffersTheShippedToolchains) {
  const std::string shipped = std::string(std::getenv("PLEXO_SOURCE_DIR")) + "/data/Filieres/";
  // overwrite_existing lets the copy replace the c.ini that SetUp wrote, should the same file be
  // shipped; without it fs::copy would throw.
  fs::copy(shipped, root + "Filieres/", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  TConfigWizardServices s;
  s.reopenToolchain = []() { OpenFiliere(resolvePath(Config.ToolchainIni.str())); };
  for (size_t mic = 0; mic < ControllerChoices().size(); ++mic) {
    for (size_t tool = 0; tool < ControllerChoices()[mic].tools.size(); ++tool) {
      SCOPED_TRACE(std::string(ControllerChoices()[mic].controller) + " / " + ControllerChoices()[mic].tools[tool].name);
      // Fresh defaults for each pair, so that a toolchain chosen in the pass before cannot satisfy
      // the checks.
      std::memset(&Config, 0, sizeof Config);
      ConfigParDefaut();
      TWizConfigForm w(s);
      w.Start();
      w.btnNext->click();
      click(w.rgStrat, 1);
      w.btnNext->click();
      click(w.rgMic, static_cast<int>(mic));
      w.btnNext->click();
      click(w.rgDevTool, static_cast<int>(tool));
      EXPECT_TRUE(messages.shown().empty());
      ASSERT_TRUE(w.btnNext->isEnabled());
      w.btnNext->click();
      ASSERT_TRUE(w.onFinishPage());
      w.cbExemple->setChecked(false);
      w.btnNext->click();
      ASSERT_TRUE(w.saved());
      const std::string file = resolvePath(Config.ToolchainIni.str());
      ASSERT_TRUE(fs::is_regular_file(file)) << file;
      const std::string controller = IniFile(file).readString("Info", "ControleurCible", "");
      // Searches for the file's controller inside the wizard's wording, which can be longer, as in
      // "Atmel ATmega32".
      EXPECT_NE(std::string(ControllerChoices()[mic].controller).find(controller), std::string::npos) << controller;
    }
  }
}

// A tool not found on this machine leaves its place empty and says which tool is missing
// and what to do; a toolchain without a tool says its text goes to a tool of one's choice;
// a tool found is shown without a word. Finished, the wizard leaves the chosen tool's
// compiler, or none: never the one of the toolchain it replaced.
TEST_F(WizardTest, ConfigWizardSaysWhichToolIsMissing) {
  const std::string shipped = std::string(std::getenv("PLEXO_SOURCE_DIR")) + "/data/Filieres/";
  // The names of these three files must contain the words the wizard searches for, or its choice
  // would end in an error message.
  fs::copy_file(shipped + "Basic PIC16F84A.ini", root + "Filieres/Basic PIC16F84A.ini");
  ASSERT_TRUE(writeFileAtomic(root + "Filieres/C PIC16F877A SDCC.ini",
                              "[Info]\r\nNomDuLogiciel = SDCC (sdcc)\r\nLangageCible = C\r\n"
                              "[EDI]\r\nAcces1 = /nulle/part/sdcc-absent\r\n"));
  ASSERT_TRUE(writeFileAtomic(root + "Filieres/C Atmel ATmega32 avr-gcc.ini",
                              "[Info]\r\nLangageCible = C\r\n[EDI]\r\nAcces1 = /bin/sh\r\n"));
  TConfigWizardServices s;
  s.reopenToolchain = []() { OpenFiliere(resolvePath(Config.ToolchainIni.str())); };
  // The first number is the button in the controller list: 1 takes the SDCC file, 2 the Basic one,
  // 0 the ATmega32 one.
  const struct {
    int controller;
    std::vector<std::string> hint;  // empty: the tool is found, no hint
    std::string shown;
  } cases[] = {
      {1, {"Le compilateur SDCC (sdcc) est introuvable sur ce poste", "\"/nulle/part/sdcc-absent\"",
           "L'installer, ou indiquer ci-dessus l'emplacement du programme sdcc-absent."}, ""},
      {2, {"Cette filière ne nomme aucun compilateur", "Indiquer ci-dessus l'emplacement de cet outil"}, ""},
      {0, {}, "/bin/sh"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ControllerChoices()[static_cast<size_t>(c.controller)].controller);
    // A compiler left from another toolchain: it must be gone at the end, replaced by an empty
    // text in the first two cases and by /bin/sh in the last.
    Config.Compiler.assign("/usr/bin/avr-gcc");
    TWizConfigForm w(s);
    w.Start();
    w.btnNext->click();
    click(w.rgStrat, 1);
    w.btnNext->click();
    click(w.rgMic, c.controller);
    w.btnNext->click();
    click(w.rgDevTool, 0);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(fromQ(w.edDevTool->text()), c.shown);
    // isHidden looks at the label's own state, whereas isVisible would also depend on the page and
    // window around it.
    EXPECT_EQ(w.labDevToolHint->isHidden(), c.hint.empty());
    // The label holds Unicode while the expected parts are in the workbench's code page, so the
    // label is converted before the search.
    const std::string hint = utf8ToCp1252(w.labDevToolHint->text().toStdString());
    for (const std::string& part : c.hint) EXPECT_NE(hint.find(part), std::string::npos) << hint;
    EXPECT_TRUE(w.btnNext->isEnabled());
    w.btnNext->click();
    ASSERT_TRUE(w.onFinishPage());
    w.btnNext->click();
    EXPECT_TRUE(w.saved());
    EXPECT_EQ(Config.Compiler.str(), c.shown);
  }
}

TEST_F(WizardTest, LongPathsAreKeptWholeOrRefused) {
  ShortString<128> field;
  field.assign("avant");
  const std::string storedRoot = toStoredPath(root);
  // 9 + 95 + 6 characters after the root make 110, so a stored root of 19 or more takes the path
  // past the 128 of the field.
  const std::string deep = storedRoot + "Filieres\\" + std::string(95, 'x') + "\\c.ini";
  ASSERT_GT(deep.size(), 128u);
  // With the root replaced by <DirPlexoria> the path shrinks to 13 + 10 + 95 + 6 = 124 characters
  // and fits whole.
  EXPECT_TRUE(StorePathField(field, deep, storedRoot));
  EXPECT_EQ(field.str(), "<DirPlexoria>\\Filieres\\" + std::string(95, 'x') + "\\c.ini");
  EXPECT_EQ(resolvePath(field.str()), root + "Filieres/" + std::string(95, 'x') + "/c.ini");
  // 141 characters outside the root, so the placeholder cannot shorten them: the call refuses and
  // the field keeps its earlier path instead of a cut one.
  EXPECT_FALSE(StorePathField(field, "\\elsewhere\\" + std::string(130, 'y'), storedRoot));
  EXPECT_EQ(field.str().substr(0, 14), "<DirPlexoria>\\");
  ASSERT_EQ(messages.shown().size(), 1u);
}

TEST_F(WizardTest, SchematicViewerFindsThePictureBesideTheName) {
  // A 2 x 2 GIF: colours 1, 2, 3, 0 of a four-colour table.
  std::string gif = "GIF89a";
  // The explicit lengths keep the zero bytes; without them each literal would end at its first
  // one.
  gif += std::string("\x02\x00\x02\x00\x81\x00\x00", 7);
  gif += std::string("\x00\x00\x00\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF", 12);
  gif += std::string(",\x00\x00\x00\x00\x02\x00\x02\x00\x00\x02", 11);
  // Codes 4 1 2 3 0 5 at 3, 3, 3, 3, 4, 4 bits.
  uint32_t bits = 4 | 1 << 3 | 2 << 6 | 3 << 9 | 0 << 12 | 5 << 16;
  // The shifts above add up the widths: 0, 3, 6, 9, 12, 16. That makes 20 bits, which fit the
  // three bytes copied here. The copy expects the lowest byte first, as on a little-endian
  // machine.
  gif += std::string("\x03", 1) + std::string(reinterpret_cast<const char*>(&bits), 3) + std::string("\0;", 2);
  GifImage decoded;
  ASSERT_EQ(TGif().Decode(gif, decoded), GifError::None);
  ASSERT_EQ(decoded.pixels, (std::vector<uint8_t>{1, 2, 3, 0}));

  // The folder's name contains ".gif", so an extension searched for in the whole path instead of
  // the file name would be found in the wrong place.
  const std::string folder = dir.file("My.gifts") + "/";
  makeFolders(folder);
  // Files are added from the lowest rank to the highest: for a name without extension a GIF wins
  // over a BMP and an SFI over both. Finding needs no valid picture, so two letters are enough.
  ASSERT_TRUE(writeFileAtomic(folder + "Carte.bmp", "BM"));
  EXPECT_EQ(SchematicPicture(folder + "Carte"), folder + "Carte.bmp");
  ASSERT_TRUE(writeFileAtomic(folder + "Carte.gif", gif));
  EXPECT_EQ(SchematicPicture(folder + "Carte"), folder + "Carte.gif");
  ASSERT_TRUE(writeFileAtomic(folder + "Carte.SFI", ScrambleSfi(gif)));
  EXPECT_EQ(SchematicPicture(folder + "Carte"), folder + "Carte.SFI");
  // An extension in the name settles the choice, even beside the SFI. Letter case is ignored and
  // the name on disk is returned.
  EXPECT_EQ(SchematicPicture(folder + "carte.gif"), folder + "Carte.gif");
  EXPECT_EQ(SchematicPicture(folder + "Autre.gif"), "");
  EXPECT_EQ(SchematicPicture(folder + "Autre"), "");

  TSchForm viewer;
  // Takes Carte.SFI, the highest rank, so the pixels below also show that the scrambling was
  // undone.
  ASSERT_TRUE(viewer.Go(folder + "Carte"));
  EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Carte"));
  EXPECT_EQ(viewer.picture().size(), QSize(2, 2));
  EXPECT_EQ(viewer.picture().pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(viewer.picture().pixel(1, 1), qRgb(0, 0, 0));
  EXPECT_TRUE(viewer.isVisible());
  viewer.Fermer1Click();
  EXPECT_FALSE(viewer.isVisible());
  EXPECT_FALSE(viewer.Go(folder + "Autre"));
  EXPECT_FALSE(viewer.isVisible());
  // A broken picture is reported with the reader's message.
  ASSERT_TRUE(writeFileAtomic(folder + "Casse.gif", gif.substr(0, 20)));
  EXPECT_FALSE(viewer.Go(folder + "Casse"));
  ASSERT_FALSE(messages.shown().empty());
  EXPECT_EQ(messages.shown().back().text, "Table des couleurs absente");
}

}  // namespace
