// The shell's tool windows, offscreen: options dialog, user toolbar, text and ini editor,
// mail, update check, file list and component bar.

#include "shell/shell_tools.h"

#include <QComboBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTableWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "codegen/forms/syntax_style_form.h"
#include "codegen/toolchain.h"
#include "common/config.h"
#include "common/files.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/flowchart_stream.h"
#include "flowchart/forms/flow_canvas.h"
#include "flowchart/surface_editor.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "platform/registry.h"
#include "shell/mail_form.h"
#include "shell/keystrokes.h"
#include "shell/main_form.h"
#include "shell/message_panel.h"
#include "shell/msj_form.h"
#include "shell/options_form.h"
#include "shell/script_runner.h"
#include "shell/startup.h"
#include "shell/text_form.h"
#include "shell/update_check.h"
#include "shell/user_toolbar.h"
#include "support/run_tool.h"
#include "support/xvfb_display.h"
#include "../common/forms/test_app.h"

namespace fs = std::filesystem;

namespace {

std::string bytesOf(const std::string& path) {
  std::string b;
  readFileBytes(path, b);
  return b;
}

// Lets the event loop run until done() holds, however long the machine takes: a wait that
// never ends is stopped by the test's own time limit.
bool waitFor(const std::function<bool()>& done) {
  while (!done()) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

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

void writeScript(const std::string& path, const std::string& text) {
  ASSERT_TRUE(writeFileAtomic(path, "#!/bin/sh\n" + text));
  ::chmod(path.c_str(), 0755);
}

// A started main window on a fresh data root, with the generic C toolchain and the tool
// windows installed.
class ShellToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = dir.file("racine") + "/";
    setenv("PLEXODESK_DATA_ROOT", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
    setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
    const std::string bin = std::getenv("PLEXO_BINARY_DIR");
    ASSERT_TRUE(ProvisionDataRoot(bin + "/share/plexoria/data", root, bin + "/bin/tavrin"));
    std::memset(&Config, 0, sizeof Config);
    makeFolders(dir.file("p"));
    makeFolders(dir.file("data"));
  }
  void TearDown() override {
    form.reset();
    unsetenv("PLEXODESK_DATA_ROOT");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
  }
  void start() {
    form = std::make_unique<TMainForm>();
    ASSERT_TRUE(form->Init({}));
    Config.ToolchainIni.assign(root + "Filieres/generique/c.ini");
    ASSERT_GT(form->GetFiliere(), 0);
    tools = InstallShellTools(*form);
    messages.clear();
  }
  bool shown(uint8_t kind, const std::string& start) const {
    for (const auto& m : messages.shown())
      if (m.kind == kind && m.text.rfind(start, 0) == 0) return true;
    return false;
  }
  template <class W>
  W* child(QObject* parent, const char* name) {
    W* w = parent->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  TempDir dir;
  std::string root;
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
  std::unique_ptr<TMainForm> form;
  TShellTools tools;
};

}  // namespace

// A routing option changed in the dialog is in the record on disk, holds after a restart
// and changes the next routing.
TEST_F(ShellToolsTest, OptionsDialogChangesARoutingOptionForGood) {
  fs::copy_file(root + "Tutorial/moteur.alm", dir.file("p/moteur.alm"));
  start();
  ASSERT_TRUE(form->ChargeSource(dir.file("p/moteur.alm")));
  form->findChild<QAction*>(QStringLiteral("Router1"))->trigger();
  const std::string withComments = fromQ(form->edAlgo()->text());
  ASSERT_EQ(Config.ComModules, 1);

  form->findChild<QAction*>(QStringLiteral("Options1"))->trigger();
  ASSERT_TRUE(tools.options->isVisible());
  QCheckBox* comments = child<QCheckBox>(tools.options, "cbAlgoCom");
  ASSERT_TRUE(comments->isChecked());
  comments->click();
  child<QPushButton>(tools.options, "bFermer")->click();
  EXPECT_FALSE(tools.options->isVisible());
  EXPECT_EQ(Config.ComModules, 0);

  form->findChild<QAction*>(QStringLiteral("Router1"))->trigger();
  const std::string without = fromQ(form->edAlgo()->text());
  EXPECT_NE(without, withComments);
  EXPECT_LT(std::count(without.begin(), without.end(), '/'), std::count(withComments.begin(), withComments.end(), '/'));

  // The record on disk holds it, and the next run reads it.
  TConfig onDisk{};
  ASSERT_EQ(LitConfig(onDisk, Registry::user()), 0);
  EXPECT_EQ(onDisk.ComModules, 0);
  form.reset();
  std::memset(&Config, 0, sizeof Config);
  TMainForm again;
  ASSERT_TRUE(again.Init({}));
  EXPECT_EQ(Config.ComModules, 0);
}

// The options stay on top: the mail window that their "Envoyer par mail" opens, modal,
// must stay on top as well to come over them.
TEST_F(ShellToolsTest, TheToolchainMailComesOverTheOptions) {
  start();
  form->findChild<QAction*>(QStringLiteral("Options1"))->trigger();
  ASSERT_TRUE(tools.options->isVisible());
  bool over = false, attached = false;
  QTimer::singleShot(0, tools.mail, [&]() {
    over = QApplication::activeModalWidget() == tools.mail &&
           (tools.mail->windowFlags() & Qt::WindowStaysOnTopHint);
    attached = child<QPlainTextEdit>(tools.mail, "memoFichJoints")->toPlainText().contains(QStringLiteral("c.ini"));
    tools.mail->close();
  });
  child<QPushButton>(tools.options, "bEnvoyerINI")->click();
  EXPECT_TRUE(over);
  EXPECT_TRUE(attached);
  child<QPushButton>(tools.options, "bFermer")->click();
}

TEST_F(ShellToolsTest, ToolchainChoiceRefusesAPathTooLongForTheRecord) {
  start();
  tools.options->Go(1, false);
  const std::string longPath = "/" + std::string(140, 'a') + "/c.ini";
  QueueAnswer(longPath);
  setenv("PLEXO_ANSWERS", "", 1);
  EXPECT_FALSE(tools.options->bChoisirClick());
  unsetenv("PLEXO_ANSWERS");
  EXPECT_TRUE(shown(2, "Le chemin de la filière est trop long"));
  EXPECT_EQ(Config.ToolchainIni.str(), root + "Filieres/generique/c.ini");
}

// A toolchain of another language gives the program editor that language's colours; an
// algorithm being typed keeps its own when the dialog opens.
TEST_F(ShellToolsTest, ChoosingAToolchainPreparesTheProgramEditorForItsLanguage) {
  start();
  form->edAlgo()->setText(QStringLiteral("x = 1;"));
  tools.options->Go(1, false);
  EXPECT_EQ(form->editorLexer(), 'c');
  QueueAnswer(root + "Filieres/Pascal Free Pascal.ini");
  setenv("PLEXO_ANSWERS", "", 1);
  EXPECT_TRUE(tools.options->bChoisirClick());
  unsetenv("PLEXO_ANSWERS");
  EXPECT_EQ(LangChar, 'p');
  EXPECT_EQ(form->editorLexer(), 'p');
  // The compiler field follows the toolchain; the simulator's names none.
  auto* compiler = tools.options->findChild<QComboBox*>(QStringLiteral("cbxComp"));
  ASSERT_NE(compiler, nullptr);
  EXPECT_EQ(compiler->currentText(), QStringLiteral("/usr/bin/fpc"));
  QueueAnswer(root + "Filieres/Tavrin.ini");
  setenv("PLEXO_ANSWERS", "", 1);
  EXPECT_TRUE(tools.options->bChoisirClick());
  unsetenv("PLEXO_ANSWERS");
  EXPECT_EQ(compiler->currentText(), QString());
  tools.options->close();

  form->findChild<QAction*>(QStringLiteral("Nouvelalgorithme1"))->trigger();
  ASSERT_EQ(form->editorLexer(), 'g');
  tools.options->Go(0, false);
  EXPECT_EQ(form->editorLexer(), 'g');
  tools.options->close();
  form->activeTab()->box().Pbx().Modified = false;
  form->Toutfermer1Click();
}

// The buttons of "UserBtn.ini" are loaded and renumbered; deleting them rewrites, then
// removes, the file; a button starts its program with the project's values.
TEST_F(ShellToolsTest, UserButtonsLoadRunAndGo) {
  const std::string recorder = dir.file("outil");
  const std::string record = dir.file("args.txt");
  writeScript(recorder, "printf '%s\\n' \"$@\" > \"" + record + "\"\n");
  const std::string ini = root + "Boutons/UserBtn.ini";
  ASSERT_TRUE(writeFileAtomic(ini, "[Button0]\r\nCmdLine = " + recorder + " %ProjDir %ProjName %CntName\r\nTitle = outil\r\n"
                                   "Hint = un#deux\r\n[Button3]\r\nCmdLine = /bin/true\r\nTitle = vrai\r\n"
                                   "[Button40]\r\nCmdLine = /bin/false\r\n"));
  fs::copy_file(root + "Tutorial/moteur.alm", dir.file("p/mon projet.alm"));
  start();
  ASSERT_NE(tools.userToolbar->toolbar(), nullptr);
  ASSERT_EQ(tools.userToolbar->buttons().size(), 2u);
  EXPECT_EQ(tools.userToolbar->buttons()[0].Button.Hint, "un\rdeux");

  ASSERT_TRUE(form->ChargeSource(dir.file("p/mon projet.alm")));
  child<QToolButton>(tools.userToolbar->toolbar(), "UserButton0")->click();
  ASSERT_TRUE(waitFor([&] { return fs::exists(record) && bytesOf(record).size() > 0; }));
  EXPECT_EQ(bytesOf(record), dir.file("p/") + "\nmon projet\n" + cp1252ToUtf8(FiliereIni->readString("Info", "ControleurCible", "")) + "\n");

  // Deleting the second button rewrites the file with one section; deleting the last one
  // removes the toolbar and the file.
  tools.userToolbar->setCurrent(1);
  messages.queueAnswers({true});
  child<QAction>(tools.userToolbar->toolbar(), "Supprimerlebouton1")->trigger();
  EXPECT_NE(bytesOf(ini).find("[Button0]"), std::string::npos);
  EXPECT_EQ(bytesOf(ini).find("[Button1]"), std::string::npos);
  EXPECT_NE(bytesOf(ini).find("Hint    = un#deux"), std::string::npos);
  tools.userToolbar->setCurrent(0);
  messages.queueAnswers({true});
  child<QAction>(tools.userToolbar->toolbar(), "Supprimerlebouton1")->trigger();
  EXPECT_EQ(tools.userToolbar->toolbar(), nullptr);
  EXPECT_FALSE(fs::exists(ini));
}

TEST_F(ShellToolsTest, ButtonsPageAddsTestsAndRequiresATitle) {
  start();
  tools.options->Go(5, false);
  child<QLineEdit>(tools.options, "edCmdLine")->setText(QStringLiteral("/bin/true %file"));
  child<QLineEdit>(tools.options, "edBulle")->setText(QStringLiteral("a#b"));
  child<QPushButton>(tools.options, "bTester")->click();
  EXPECT_TRUE(shown(2, "Le titre de la fenêtre de l'application\rà lancer ne peut pas être vide"));
  child<QLineEdit>(tools.options, "EdReactiver")->setText(QStringLiteral("vrai"));
  messages.clear();
  child<QPushButton>(tools.options, "bTester")->click();
  EXPECT_TRUE(messages.shown().empty());
  // "%file" asked for the information file.
  EXPECT_NE(bytesOf(root + "Boutons/InfoBtn.ini").find("[Controler]"), std::string::npos);
  child<QPushButton>(tools.options, "bAddBouton")->click();
  ASSERT_EQ(tools.userToolbar->buttons().size(), 1u);

  // A click in the empty title of a known environment takes the toolchain's [EDI] Titre.
  FiliereIni->writeString("EDI", "Titre", "MPLAB IDE");
  child<QLineEdit>(tools.options, "EdReactiver")->clear();
  child<QLineEdit>(tools.options, "edCmdLine")->setText(QStringLiteral("/opt/mplab/bin/mplab %ProjDir"));
  QTest::mouseClick(child<QLineEdit>(tools.options, "EdReactiver"), Qt::LeftButton);
  EXPECT_EQ(child<QLineEdit>(tools.options, "EdReactiver")->text(), QStringLiteral("MPLAB IDE"));
  child<QLineEdit>(tools.options, "edCmdLine")->setText(QStringLiteral("/usr/bin/geany"));
  child<QLineEdit>(tools.options, "EdReactiver")->clear();
  QTest::mouseClick(child<QLineEdit>(tools.options, "EdReactiver"), Qt::LeftButton);
  EXPECT_TRUE(child<QLineEdit>(tools.options, "EdReactiver")->text().isEmpty());
  EXPECT_EQ(tools.userToolbar->buttons()[0].Button.Hint, "a\rb");
  EXPECT_NE(bytesOf(root + "Boutons/UserBtn.ini").find("CmdLine = /bin/true %file"), std::string::npos);
}

TEST_F(ShellToolsTest, IniEditorExplainsTheLineUnderTheCaretAndSavesOnClose) {
  start();
  const std::string file = dir.file("p/avr.ini");
  ASSERT_TRUE(writeFileAtomic(file, "; filière\r\n[EDI]\r\nTitre = MPLAB\r\n\r\n[Info]\r\n"));
  TTextForm& text = *tools.text;
  ASSERT_TRUE(text.Go(file, {}, true, 62, false, 'i'));
  // The editor tells its caret moves when it updates its view.
  auto caret = [&](int line, int index, const std::string& expected) {
    text.editor()->setCursorPosition(line, index);
    return waitFor([&] { return text.helpText().rfind(expected, 0) == 0; });
  };
  EXPECT_TRUE(caret(1, 2, fromQ(toQ("Section \"EDI\" :\nElle fixe le compotement de la chaine de développement "
                                    "(Editeur, compilateur, débogueur etc..)\nen envoyant des ordres par émulation "
                                    "du clavier de l'ordinateur."))))
      << text.helpText();
  EXPECT_TRUE(caret(0, 0, "Le point-virgule")) << text.helpText();
  // Moving within the line does not refresh the help.
  text.IniMemoCaretPosChanged(0);
  EXPECT_TRUE(caret(0, 3, "Le point-virgule"));
  EXPECT_TRUE(caret(2, 0, "Titre ")) << text.helpText();

  text.editor()->insertAt(QStringLiteral("; été\r\n"), 0, 0);
  messages.queueAnswers({true});
  text.close();
  EXPECT_TRUE(shown(1, "Le texte a été modifié"));
  EXPECT_EQ(bytesOf(file).rfind("; \xE9t\xE9\r\n; filière", 0), 0u);

  // A given text has no file: "Enregistrer" asks where, as "Enregistrer sous" does.
  ASSERT_TRUE(text.Go({}, "int a;\r\n", false, 0, false, 'c'));
  setenv("PLEXO_ANSWERS", "", 1);
  QueueAnswer(dir.file("p/sortie.c"));
  EXPECT_TRUE(text.Enregistrer1Click());
  unsetenv("PLEXO_ANSWERS");
  EXPECT_EQ(bytesOf(dir.file("p/sortie.c")), "int a;\r\n");
  text.close();
}

TEST_F(ShellToolsTest, MailGoesThroughXdgEmailWithTheAttachment) {
  start();
  const std::string bin = dir.file("bin");
  makeFolders(bin);
  const std::string record = dir.file("mail.txt");
  writeScript(bin + "/xdg-email", "printf '%s\\n' \"$@\" > \"" + record + "\"\nexit ${MAIL_EXIT:-0}\n");
  const std::string path = std::getenv("PATH");
  setenv("PATH", (bin + ":" + path).c_str(), 1);
  const std::string attachment = dir.file("p/moteur.alm");
  fs::copy_file(root + "Tutorial/moteur.alm", attachment);

  TMailForm& mail = *tools.mail;
  mail.Go("a@b.fr", "Objet", 1, "", attachment, "Texte", false);
  EXPECT_TRUE(mail.bEnvoyerClick());
  EXPECT_EQ(bytesOf(record), "--utf8\n--subject\nObjet\n--body\nTexte\r\n\r\nFichiers joints :\r\n" + attachment +
                                 "\r\n\n--attach\n" + attachment + "\na@b.fr\n");
  EXPECT_TRUE(child<QLabel>(&mail, "InfoLab")->isVisibleTo(&mail));
  EXPECT_FALSE(child<QPushButton>(&mail, "bEnvoyer")->isEnabled());

  setenv("MAIL_EXIT", "2", 1);
  mail.Go("a@b.fr", "Objet", 1, "", attachment, "Texte", false);
  EXPECT_FALSE(mail.bEnvoyerClick());
  unsetenv("MAIL_EXIT");
  setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(shown(3, "Le message ne peut pas être envoyé\r\rFichier attaché non trouvé"));
  EXPECT_TRUE(child<QPushButton>(&mail, "bEnvoyer")->isEnabled());
  mail.close();
}

namespace {

// A small HTTPS server on 127.0.0.1 with the test certificate: every request gets a
// header-only answer with the Last-Modified date given.
class UpdateServer {
 public:
  explicit UpdateServer(QDateTime lastModified) : date_(std::move(lastModified)) {
    const std::string folder = std::string(std::getenv("PLEXO_SOURCE_DIR")) + "/tests/data/tls/";
    QFile certFile(QString::fromStdString(folder + "localhost.crt"));
    QFile keyFile(QString::fromStdString(folder + "localhost.key"));
    certFile.open(QIODevice::ReadOnly);
    keyFile.open(QIODevice::ReadOnly);
    cert_ = QSslCertificate(certFile.readAll());
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setLocalCertificate(cert_);
    ssl.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
    server_.setSslConfiguration(ssl);
    QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, [this]() {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() {
          request_ += socket->readAll();
          if (!request_.contains("\r\n\r\n")) return;
          socket->write("HTTP/1.1 200 OK\r\nLast-Modified: " +
                        date_.toUTC().toString(QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1() +
                        "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
          socket->disconnectFromHost();
        });
      }
    });
    server_.listen(QHostAddress::LocalHost, 0);
  }
  std::string address() const { return "https://127.0.0.1:" + std::to_string(server_.serverPort()) + "/"; }
  const QSslCertificate& certificate() const { return cert_; }
  const QByteArray& request() const { return request_; }

 private:
  QSslServer server_;
  QSslCertificate cert_;
  QDateTime date_;
  QByteArray request_;
};

}  // namespace

TEST_F(ShellToolsTest, UpdateCheckAsksTheServerOverHttpsOnly) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS support";
  start();
  const std::string program = dir.file("plexoria");
  ASSERT_TRUE(writeFileAtomic(program, "x"));
  const QDateTime local = QFileInfo(QString::fromStdString(program)).lastModified();
  auto check = [&](TMsjForm& msj) {
    QSignalSpy spy(&msj, &TMsjForm::checked);
    msj.setLocalFile(program);
    EXPECT_TRUE(msj.Go());
    if (spy.isEmpty()) {
      EXPECT_TRUE(spy.wait(10000));
    }
    msj.close();
    return msj.result();
  };

  // Not configured: said in French, no request.
  {
    TMsjForm msj(form.get());
    EXPECT_EQ(check(msj), 2);
    EXPECT_NE(msj.logText().find("n'est pas configurée"), std::string::npos);
  }
  // Plain HTTP is refused before any request.
  ASSERT_TRUE(SetUpdateServerAddress("http://127.0.0.1:9/"));
  {
    TMsjForm msj(form.get());
    EXPECT_EQ(check(msj), 2);
    EXPECT_NE(msj.logText().find("https://"), std::string::npos);
  }
  // Same day (hours later) is not newer; the next day is.
  {
    UpdateServer server(local.addSecs(local.time().hour() < 20 ? 3600 : -3600));
    ASSERT_TRUE(SetUpdateServerAddress(server.address()));
    TMsjForm msj(form.get());
    msj.addCaCertificates({server.certificate()});
    EXPECT_EQ(check(msj), 0);
    EXPECT_NE(msj.logText().find("Vous avez déjà la dernière version"), std::string::npos);
    EXPECT_TRUE(server.request().startsWith("HEAD /telech/msj/plexoria/fr/plexoria "));
  }
  {
    UpdateServer server(local.addDays(1));
    ASSERT_TRUE(SetUpdateServerAddress(server.address()));
    TMsjForm msj(form.get());
    msj.addCaCertificates({server.certificate()});
    EXPECT_EQ(check(msj), 1);
    EXPECT_NE(msj.logText().find("Une nouvelle version de PlexoDesk est disponible."), std::string::npos);
    EXPECT_TRUE(msj.findChild<QPushButton*>(QStringLiteral("bTelech"))->isEnabled());
  }
  // A certificate the program does not trust gets no answer.
  {
    UpdateServer server(local.addDays(1));
    ASSERT_TRUE(SetUpdateServerAddress(server.address()));
    TMsjForm msj(form.get());
    EXPECT_EQ(check(msj), 2);
    EXPECT_NE(msj.logText().find("Connexion serveur introuvable"), std::string::npos);
  }
}

TEST_F(ShellToolsTest, FileListShowsUsesAndMovesUnusedFilesToTheTrash) {
  SetTrashFunction(moveToTrash);
  const std::string folder = dir.file("p") + "/";
  writeFlowchart(folder + "moteur.alm", {"moteur.A.alm"});
  writeFlowchart(folder + "moteur.A.alm", {});
  writeFlowchart(folder + "moteur.B.alm", {});
  start();
  ASSERT_TRUE(form->ChargeSource(folder + "moteur.alm"));
  tools.files->bFilesClick();
  QTableWidget* grid = tools.files->grid();
  ASSERT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("moteur"));
  EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("moteur.A"));
  EXPECT_EQ(grid->item(1, 3)->text(), QStringLiteral("1 "));
  EXPECT_EQ(grid->item(2, 2)->text(), QStringLiteral("moteur.B"));
  EXPECT_EQ(grid->item(2, 3)->text(), QString());
  EXPECT_TRUE(child<QPushButton>(tools.files, "bEraseNotUsed")->isEnabled());

  messages.queueAnswers({true});
  tools.files->bEraseNotUsedClick();
  EXPECT_TRUE(shown(1, "Les fichiers:\r" + folder + "moteur.B.alm\rne sont plus utilisés par \"moteur\"."));
  EXPECT_FALSE(fs::exists(folder + "moteur.B.alm"));
  EXPECT_TRUE(fs::exists(dir.file("data/Trash/files/moteur.B.alm")));
  EXPECT_TRUE(fs::exists(dir.file("data/Trash/info/moteur.B.alm.trashinfo")));
  EXPECT_EQ(grid->rowCount(), 2);

  // On a sub-flowchart's page only the warning.
  ASSERT_TRUE(form->ChargeSource(folder + "moteur.A.alm"));
  messages.clear();
  tools.files->bFilesClick();
  EXPECT_TRUE(shown(2, "La liste ne peut être reconstruite\rqu'à partir de l'algorigramme principal."));
  SetTrashFunction(nullptr);
}

// The list follows the active page: another main flowchart shows its own files, its
// sub-flowchart's page keeps them, an untitled page shows none.
TEST_F(ShellToolsTest, FileListFollowsTheActivePage) {
  const std::string first = dir.file("p") + "/";
  const std::string second = dir.file("q") + "/";
  makeFolders(dir.file("q"));
  writeFlowchart(first + "moteur.alm", {"moteur.A.alm"});
  writeFlowchart(first + "moteur.A.alm", {});
  writeFlowchart(second + "pompe.alm", {});
  start();
  ASSERT_TRUE(form->ChargeSource(first + "moteur.alm"));
  tools.files->bFilesClick();
  QTableWidget* grid = tools.files->grid();
  ASSERT_EQ(grid->rowCount(), 2);
  ASSERT_TRUE(form->ChargeSource(second + "pompe.alm"));
  QCoreApplication::processEvents();
  ASSERT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("pompe"));
  auto* pages = child<QTabWidget>(form.get(), "_Classeur");
  pages->setCurrentIndex(0);
  QCoreApplication::processEvents();
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("moteur"));
  ASSERT_TRUE(form->ChargeSource(first + "moteur.A.alm"));
  QCoreApplication::processEvents();
  EXPECT_EQ(grid->rowCount(), 2);
  form->NewClick();
  QCoreApplication::processEvents();
  EXPECT_EQ(grid->rowCount(), 0);
}

TEST_F(ShellToolsTest, ComponentBarFollowsTheToolchainAndDropsACall) {
  const std::string components = root + "Composants/";
  makeFolders(components);
  TOBox box(TPrinterPage{4950, 7000});
  ASSERT_TRUE(SaveBinary(box, components + "Commande moteur pas a pas.alm", "// moteur\r\nvoid Pas(unsigned char n);\r\n"));
  const std::string toolchain = dir.file("p/c.ini");
  fs::copy_file(root + "Filieres/generique/c.ini", toolchain);
  IniFile ini(toolchain);
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(ini.writeString("Composants", "C" + std::to_string(i), "<DirPlexoria>\\Composants\\Commande moteur pas a pas.alm"));
  form = std::make_unique<TMainForm>();
  ASSERT_TRUE(form->Init({}));
  // Started before a toolchain is known, the bar is filled with the first page.
  FiliereIni.reset();
  Config.ToolchainIni.assign("");
  tools = InstallShellTools(*form);
  ASSERT_EQ(tools.components->count(), 0);
  Config.ToolchainIni.assign(toolchain);
  form->NewClick();
  ASSERT_EQ(tools.components->count(), 5);
  tools.components->InitBarreComp();
  EXPECT_EQ(tools.components->count(), 5);

  form->NewClick();
  ASSERT_NE(CurrentBox, nullptr);
  const int before = CurrentBox->ModuleCount();
  const uint8_t undo = CurrentBox->UndoIndex;
  tools.components->bCompClick(0);
  ASSERT_EQ(CurrentBox->ModuleCount(), before + 1);
  const TFigure* m = CurrentBox->Module(before);
  EXPECT_EQ(m->Title, "Commande moteur pas\r\na pas");
  EXPECT_EQ(m->File, "<DirPlexoria>\\Composants\\Commande moteur pas a pas.alm");
  EXPECT_EQ(m->Kind, 4);
  // The call names the parameter to give, and the drop says so.
  EXPECT_EQ(m->Text, "Pas(/* unsigned char n */);");
  EXPECT_TRUE(shown(0, "Le composant \"Commande moteur pas a pas\" appelle Pas(unsigned char n)"));
  // The module follows the pointer, as a module button's does, and goes where it is dropped.
  TFlowCanvas* view = form->activeTab()->view;
  ASSERT_EQ(view->editor().mode(), TSurfaceEditor::Mode::Placing);
  EXPECT_EQ(CurrentBox->DroppedModule, m);
  const QRect page = view->visiblePage();
  QTest::mouseMove(view->viewport(), QPoint(300, 200));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(300, 200));
  EXPECT_EQ(view->editor().mode(), TSurfaceEditor::Mode::Idle);
  EXPECT_EQ(CurrentBox->DroppedModule, nullptr);
  EXPECT_TRUE(m->Visible);
  EXPECT_NEAR(m->CenterX(), page.left() + 300, 8);
  EXPECT_NEAR(m->Middle(), page.top() + 200, 8);
  EXPECT_EQ(CurrentBox->UndoIndex, undo + 1);

  // "Envoyer par mail" opens the mail window with the component's files and the maker's
  // address; nothing is sent before its "Envoyer".
  ASSERT_TRUE(writeFileAtomic(components + "Commande moteur pas a pas.c", "void Pas(unsigned char n) {}\n"));
  std::string subject, files, text, address;
  QTimer::singleShot(0, tools.mail, [&]() {
    subject = fromQ(child<QLineEdit>(tools.mail, "edObjet")->text());
    address = fromQ(child<QLineEdit>(tools.mail, "edAdresse")->text());
    files = child<QPlainTextEdit>(tools.mail, "memoFichJoints")->toPlainText().toStdString();
    text = fromQ(child<QPlainTextEdit>(tools.mail, "memoTexte")->toPlainText());
    tools.mail->close();
  });
  ASSERT_TRUE(tools.components->sendByMail);
  tools.components->sendByMail(components + "Commande moteur pas a pas.alm", "Commande moteur pas a pas");
  EXPECT_EQ(subject, "Un composant pour Plexoria Desk");
  EXPECT_EQ(address, kMakerAddress);
  EXPECT_EQ(files, components + "Commande moteur pas a pas.alm\n" + components + "Commande moteur pas a pas.c\n");
  EXPECT_NE(text.find("et utilise la filière \""), std::string::npos);
  EXPECT_FALSE(tools.mail->sent());

  // A new component takes the first free key, never an existing one.
  setenv("PLEXO_ANSWERS", "", 1);
  QueueAnswer(components + "Commande moteur pas a pas.alm");
  tools.components->Ajouteruncomposant1Click();
  unsetenv("PLEXO_ANSWERS");
  EXPECT_EQ(IniFile(toolchain).readSection("Composants").size(), 6u);
  EXPECT_EQ(tools.components->count(), 6);

  // A component saved from the workbench carries its routed code, so a flowchart calling it
  // routes and holds the component's function.
  auto flowchart = [](const std::string& start, const std::string& sequence) {
    return "[General]\r\nModuleHeight=160\r\nModuleWidth=384\r\n\r\n"
           "[Module0]\r\nLook=1\r\nNumber=0\r\nLink0_PointsNumber=8\r\n"
           "Link0_Points=148 79 148 126 148 126 148 139 \r\nLink0_Head=6\r\nDownStream0=1\r\n"
           "Left=100\r\nTop=40\r\nType=0\r\n" + start + "\r\n"
           "[Module1]\r\nLook=1\r\nNumber=1\r\nLink0_PointsNumber=8\r\n"
           "Link0_Points=148 179 148 226 148 226 148 239 \r\nLink0_Head=6\r\nDownStream0=2\r\n"
           "UpStream=0 \r\nLeft=100\r\nTop=140\r\nType=1\r\n" + sequence + "\r\n"
           "[Module2]\r\nLook=1\r\nKind=0\r\nNumber=2\r\nUpStream=1 \r\nLeft=100\r\nTop=240\r\nType=3\r\nTitle=Fin\r\n";
  };
  const std::string source = dir.file("p/pas.alt");
  ASSERT_TRUE(writeFileAtomic(source, flowchart("Kind=2\r\nTitle=Pas\r\nSymbol=Pas void\r\nText=P unsigned char n",
                                                "Kind=0\r\nTitle=Avancer\r\nSymbol=-\r\nText=PORTB = n;")));
  ASSERT_TRUE(form->ChargeSource(source));
  fs::remove(components + "Commande moteur pas a pas.alm");
  setenv("PLEXO_ANSWERS", "", 1);
  QueueAnswer(components + "Commande moteur pas a pas.alm");
  const bool saved = form->SaveAs(false);
  unsetenv("PLEXO_ANSWERS");
  ASSERT_TRUE(saved);
  const std::string header = ReadHeaderText(components + "Commande moteur pas a pas.alm");
  EXPECT_NE(header.find("PORTB = n;"), std::string::npos) << header;

  const std::string main = dir.file("p/principal.alt");
  ASSERT_TRUE(writeFileAtomic(main, flowchart("Kind=0\r\nTitle=Debut\r\nSymbol=main",
                                              "Kind=4\r\nTitle=Commande\r\nSymbol=Call_Commande\r\n"
                                              "File=<DirPlexoria>\\Composants\\Commande moteur pas a pas.alm\r\n"
                                              "Text=Pas(3);")));
  ASSERT_TRUE(form->ChargeSource(main));
  setenv("PLEXO_ANSWERS", "", 1);
  form->findChild<QAction*>(QStringLiteral("Router1"))->trigger();
  unsetenv("PLEXO_ANSWERS");
  const std::string program = fromQ(form->edAlgo()->text());
  EXPECT_EQ(AbortFlag, 0) << program;
  EXPECT_NE(program.find("void Pas(unsigned char n)"), std::string::npos) << program;
  EXPECT_NE(program.find("PORTB = n;"), std::string::npos) << program;
}

namespace {

// A flowchart file from a tutorial text flowchart, with edits to its text first.
void flowchartFromTutorial(const std::string& tutorial, const std::string& target,
                           const std::vector<std::pair<std::string, std::string>>& edits) {
  std::string text = bytesOf(std::string(std::getenv("PLEXO_SOURCE_DIR")) + "/data/Tutorial/" + tutorial);
  for (const auto& [from, to] : edits) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }
  const std::string alt = target + ".alt";
  ASSERT_TRUE(writeFileAtomic(alt, text));
  TOBox box(TPrinterPage{4950, 7000});
  ASSERT_TRUE(box.LoadText(alt));
  ASSERT_TRUE(SaveBinary(box, target, ""));
  fs::remove(alt);
}

}  // namespace

// Routing a main flowchart first routes and saves the sub-flowcharts it uses, so their
// code reaches the main program; a sub-flowchart that cannot be routed stops the routing.
TEST_F(ShellToolsTest, RoutingAMainFlowchartRebuildsItsSubFlowcharts) {
  const std::string folder = dir.file("p") + "/";
  flowchartFromTutorial("moteur.alt", folder + "moteur.alm", {{"Title=Initialiser", "File=moteur.A.alm\r\nTitle=Initialiser"}});
  flowchartFromTutorial("compteur.alt", folder + "moteur.A.alm", {{"Kind=0", "Kind=1"}});
  start();
  ASSERT_TRUE(form->ChargeSource(folder + "moteur.alm"));
  ASSERT_TRUE(ReadHeaderText(folder + "moteur.A.alm").empty());
  form->findChild<QAction*>(QStringLiteral("Router1"))->trigger();
  const std::string header = ReadHeaderText(folder + "moteur.A.alm");
  EXPECT_NE(header.find("i < 10"), std::string::npos) << header;
  EXPECT_NE(header[0], '{');
  EXPECT_NE(fromQ(form->edAlgo()->text()).find("while(i < 10)"), std::string::npos);
  EXPECT_EQ(form->statusText().find("moteur.A reconstruit(s)") != std::string::npos, true) << form->statusText();

  // A sub-flowchart the router refuses: the routing stops and says which one.
  TOBox empty(TPrinterPage{4950, 7000});
  ASSERT_TRUE(SaveBinary(empty, folder + "moteur.A.alm", ""));
  form->findChild<QAction*>(QStringLiteral("Fermer1"))->trigger();
  ASSERT_TRUE(form->ChargeSource(folder + "moteur.alm"));
  form->findChild<QAction*>(QStringLiteral("Router1"))->trigger();
  EXPECT_EQ(fromQ(form->edAlgo()->text()),
            "Routage impossible suite à une erreur\r\ndans la sous structure :\r\n\"moteur.A\"");
}

// A user button under a private X server: its program starts with the project's values,
// its window is found by its title and the button's keys are typed into that window.
TEST_F(ShellToolsTest, UserButtonTypesItsKeysIntoItsOwnWindow) {
  XvfbDisplay server;
  if (!server.start("800x600x24")) GTEST_SKIP() << "Xvfb is not available";
  const char* previous = std::getenv("DISPLAY");
  const std::string kept = previous ? previous : "";
  setenv("DISPLAY", server.name().c_str(), 1);
  const std::string record = dir.file("sonde.txt");
  fs::copy_file(root + "Tutorial/moteur.alm", dir.file("p/mon projet.alm"));
  start();
  ASSERT_TRUE(form->ChargeSource(dir.file("p/mon projet.alm")));
  Tbtn b;
  b.CmdLine = cp1252ToUtf8(builtProgram("key-probe")) + " " + record + " \"Sonde %ProjName\" %ProjDir";
  b.Title = "sonde";
  b.Keys = "+(abc)d{LEFT}~";
  EXPECT_TRUE(TUserToolbar::Run(b));
  EXPECT_TRUE(waitFor([&] { return bytesOf(record).find("<Enter>") != std::string::npos; }));
  EXPECT_EQ(bytesOf(record), "Sonde mon projet\n" + dir.file("p/") + "\nABCd<Enter>\n");
  EXPECT_TRUE(messages.shown().empty());

  // A title that no window takes: the command runs, but no key is typed anywhere.
  b.Title = "Aucune fenêtre de ce titre";
  b.CmdLine = "sh -c true";
  b.Keys = "xyz~";
  EXPECT_FALSE(TUserToolbar::Run(b));
  EXPECT_TRUE(shown(2, "La ligne de commande :"));

  // A program started and awaited until a window whose title begins with the given one
  // shows; a window that never comes is a failure said after the seconds given.
  const std::string ide = dir.file("ide.txt");
  EXPECT_TRUE(LaunchProgram(builtProgram("key-probe") + " " + ide, "\"IDE test\" fichier.c", "IDE", 5, 0));
  EXPECT_EQ(WindowTitle(ForegroundWindow()), "IDE test");
  EXPECT_TRUE(SendKeys("{HOME}+{END}^c@~", true, false, ForegroundWindow()));
  EXPECT_TRUE(waitFor([&] { return bytesOf(ide).find("<Enter>") != std::string::npos; }));
  EXPECT_EQ(bytesOf(ide), "IDE test\nfichier.c\n<Enter>\n");
  messages.clear();
  EXPECT_FALSE(LaunchProgram("/bin/true", "", "Jamais", 2, 0));
  EXPECT_TRUE(shown(3, "Mauvais lancement de \"/bin/true\""));
  if (previous) setenv("DISPLAY", kept.c_str(), 1);
  else unsetenv("DISPLAY");
  ForegroundWindow();  // the connection to the private server closes before the server
}

// "Changer" on the program page: the colour chosen for a style of the C colouring is kept
// in "Styles.s" and taken by the open editors; the default options forget it.
TEST_F(ShellToolsTest, SyntaxColoursAreKeptForEveryEditor) {
  start();
  QsciLexer* lexer = form->edAlgo()->lexer();
  ASSERT_NE(lexer, nullptr);
  ASSERT_EQ(lexer->objectName(), QStringLiteral("Lxc"));
  const QColor before = lexer->color(1);
  tools.options->Go(0, false);
  tools.options->findChild<QAbstractButton*>(QStringLiteral("rgCoulLang1"))->click();
  tools.options->styleDialogHook = [](TSyntaxStyleForm& f) {
    f.list()->setCurrentRow(1);  // the comment style
    EXPECT_EQ(f.currentStyle(), 1);
    f.askColour = [](uint32_t) { return std::optional<uint32_t>(0x0000FF); };
    f.findChild<QPushButton*>(QStringLiteral("bCouleur"))->click();
    EXPECT_EQ(f.sample()->lexer()->color(1), QColor(255, 0, 0));
    QTimer::singleShot(0, &f, [&f]() { f.findChild<QPushButton*>(QStringLiteral("bOk"))->click(); });
  };
  child<QPushButton>(tools.options, "bChangeCoul")->click();
  const std::string styles = dir.file("config") + "/Dunor/PlexoDesk/Styles.s";
  EXPECT_NE(bytesOf(styles).find("[Lexer1]\r\nStyle1 = FF0000"), std::string::npos) << bytesOf(styles);
  EXPECT_EQ(lexer->color(1), QColor(255, 0, 0));

  messages.queueAnswers({true});
  tools.options->bDefautClick();
  EXPECT_FALSE(fs::exists(styles));
  EXPECT_EQ(lexer->color(1), before);
  tools.options->close();
}

namespace {
// A saved page whose sequences hold loops: each can become a sub-flowchart.
TFigure* loopModule(TOBox& box, const std::string& title, int32_t top) {
  TFigure* m = box.Pbx().AddFigure();
  m->SetTyp(ftSequence);
  m->Title = title;
  m->Text = "for (i = 0; i < 3; i++)\r\n{\r\n  a++;\r\n}\r\n";
  m->Left = 100;
  m->Top = top;
  m->Visible = true;
  return m;
}
}  // namespace

// "Créer" turns a module's loop into a flowchart of its own, saved beside the page and
// opened on a page of its own; the module becomes its call. "Créer sous-algorigrammes"
// does so for every complex sequence of the page.
TEST_F(ShellToolsTest, ModuleCodeBecomesASubFlowchartOnItsOwnPage) {
  const std::string folder = dir.file("p") + "/";
  {
    TOBox box(TPrinterPage{4950, 7000});
    loopModule(box, "Boucle un", 100);
    loopModule(box, "Boucle deux", 300);
    ASSERT_TRUE(SaveBinary(box, folder + "moteur.alm", ""));
  }
  start();
  ASSERT_TRUE(form->ChargeSource(folder + "moteur.alm"));
  TTab* parent = form->activeTab();
  TOBox& box = parent->box();
  TFigure* first = box.Module(0);
  messages.queueAnswers({true});
  ASSERT_TRUE(form->saCreer1Click(first));
  EXPECT_TRUE(fs::exists(folder + "moteur.A.alm"));
  EXPECT_EQ(form->pageCount(), 2);
  EXPECT_EQ(form->activeTab(), parent);
  EXPECT_EQ(first->Look, flCall);
  EXPECT_EQ(first->Title, "Sous structure\r\nA");
  EXPECT_EQ(form->pageCaption(1), "moteur.A");

  messages.queueAnswers({true});
  EXPECT_EQ(form->Crersousalgorigrammes1Click(), 1);
  EXPECT_TRUE(fs::exists(folder + "moteur.B.alm"));
  EXPECT_EQ(form->pageCount(), 3);
  EXPECT_EQ(form->activeTab(), parent);
}

// An external structure chosen for a module is saved beside the page as a flowchart of
// its own, which the module calls.
TEST_F(ShellToolsTest, ExternalStructureIsSavedBesideThePage) {
  const std::string folder = dir.file("p") + "/";
  fs::copy_file(root + "Tutorial/moteur.alm", folder + "moteur.alm");
  start();
  ASSERT_TRUE(form->ChargeSource(folder + "moteur.alm"));
  TOBox& box = form->activeTab()->box();
  const int undoBefore = box.UndoIndex;
  setenv("PLEXO_ANSWERS", "", 1);
  QueueAnswer("6 Tant que");
  form->MacExterne(false, true, ftSequence);
  unsetenv("PLEXO_ANSWERS");
  EXPECT_EQ(box.UndoIndex, undoBefore + 1);  // one Ctrl+Z takes the placement back
  ASSERT_NE(box.DroppedModule, nullptr);
  EXPECT_EQ(box.DroppedModule->File, "moteur.A.alm");
  EXPECT_EQ(box.DroppedModule->Look, flCall);
  EXPECT_EQ(box.DroppedModule->Title, "Sous structure\r\nA");
  EXPECT_NE(ReadHeaderText(folder + "moteur.A.alm").find("while"), std::string::npos);

  // Escape gives the placement up: no module, no undo step, and the file it would have
  // called is gone, so the next structure takes the letter without asking to replace it.
  ASSERT_TRUE(form->activeTab()->view->editor().Key(kKeyEscape, false, false));
  EXPECT_EQ(box.DroppedModule, nullptr);
  EXPECT_EQ(box.UndoIndex, undoBefore);
  EXPECT_FALSE(fs::exists(folder + "moteur.A.alm"));
  setenv("PLEXO_ANSWERS", "", 1);
  QueueAnswer("6 Tant que");
  form->MacExterne(false, true, ftSequence);
  unsetenv("PLEXO_ANSWERS");
  EXPECT_FALSE(shown(1, "Le fichier \"moteur.A.alm\" existe"));
  ASSERT_NE(box.DroppedModule, nullptr);
  EXPECT_EQ(box.DroppedModule->File, "moteur.A.alm");
  EXPECT_TRUE(fs::exists(folder + "moteur.A.alm"));

  // An insertion into a link that cannot take the module places nothing, and the file the
  // module would have called does not stay behind.
  ASSERT_TRUE(form->activeTab()->view->editor().Key(kKeyEscape, false, false));
  ASSERT_FALSE(fs::exists(folder + "moteur.A.alm"));
  box.HitVertical = 0;
  box.Pbx().InsertCursor = false;
  const int modules = box.ModuleCount();
  setenv("PLEXO_ANSWERS", "", 1);
  QueueAnswer("6 Tant que");
  form->MacExterne(true, false, ftSequence);
  unsetenv("PLEXO_ANSWERS");
  EXPECT_TRUE(shown(2, "Vous ne pouvez pas insérer un module"));
  EXPECT_EQ(box.ModuleCount(), modules);
  EXPECT_FALSE(fs::exists(folder + "moteur.A.alm"));
}

// The "Structure externe" button on a page with an insertion point puts the module there
// or lets it follow the pointer: a button press is no point on a link to insert into.
TEST_F(ShellToolsTest, ExternalStructureButtonPlacesItsModuleBesideAnInsertionPoint) {
  const std::string folder = dir.file("p") + "/";
  fs::copy_file(root + "Tutorial/moteur.alm", folder + "moteur.alm");
  start();
  ASSERT_TRUE(form->ChargeSource(folder + "moteur.alm"));
  TOBox& box = form->activeTab()->box();
  box.InsertPoint = {600, 200};
  const int undoBefore = box.UndoIndex;
  setenv("PLEXO_ANSWERS", "", 1);
  QueueAnswer("6 Tant que");
  form->findChild<QAction*>(QStringLiteral("bMacExt"))->trigger();
  unsetenv("PLEXO_ANSWERS");
  EXPECT_EQ(box.UndoIndex, undoBefore + 1);
  EXPECT_FALSE(shown(2, "Vous ne pouvez pas insérer un module"));
  const TFigure* module = box.DroppedModule ? box.DroppedModule : box.CurrentModule;
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->File, "moteur.A.alm");
  EXPECT_EQ(module->Look, flCall);
}

// A message whose line carries the marker of another flowchart opens that flowchart.
TEST_F(ShellToolsTest, MessageNamingAnotherFlowchartOpensIt) {
  const std::string folder = dir.file("p") + "/";
  fs::copy_file(root + "Tutorial/moteur.alm", folder + "moteur.alm");
  fs::copy_file(root + "Tutorial/moteur.alm", folder + "moteur.B.alm");
  start();
  ASSERT_TRUE(form->ChargeSource(folder + "moteur.alm"));
  form->edAlgo()->setText(toQ("void main()\r\n{\r\n  a++; // 3B `Compter`\r\n}\r\n"));
  form->errorPanel()->RenvoiErreur("prog.c:3: error: a inconnu", true);
  EXPECT_EQ(form->pageCount(), 2);
  EXPECT_EQ(form->pageCaption(form->pageCount() - 1), "moteur.B");
  EXPECT_EQ(form->activeTab()->Hint, folder + "moteur.B.alm");
}

// Routing without a toolchain: "Oui" to "Définir la filière maintenant ?" opens the
// toolchain chooser and waits for it; the routing that asked then goes on with the
// toolchain chosen.
TEST_F(ShellToolsTest, TheToolchainChosenAtTheQuestionLetsTheRoutingGoOn) {
  fs::copy_file(root + "Tutorial/moteur.alm", dir.file("p/moteur.alm"));
  start();
  ASSERT_TRUE(form->ChargeSource(dir.file("p/moteur.alm")));
  form->edAlgo()->setText(QString());
  Config.ToolchainIni.assign(root + "Filieres/absente.ini");
  setenv("PLEXO_ANSWERS", "", 1);
  while (TakeAnswer()) {
  }
  QueueAnswer(utf8ToCp1252(root) + "Filieres/generique/c.ini");  // the file chosen
  messages.queueAnswers({true});
  form->findChild<QAction*>(QStringLiteral("Router1"))->trigger();
  while (TakeAnswer()) {
  }
  unsetenv("PLEXO_ANSWERS");
  EXPECT_TRUE(shown(1, "Filière non trouvée"));
  EXPECT_EQ(Config.ToolchainIni.str(), utf8ToCp1252(root) + "Filieres/generique/c.ini");
  const std::string program = fromQ(form->edAlgo()->text());
  EXPECT_NE(program.find("main"), std::string::npos) << program;
}

// The options' folder page shows the folders with the system's slashes.
TEST_F(ShellToolsTest, TheFolderPageShowsPathsWithSlashes) {
  start();
  form->findChild<QAction*>(QStringLiteral("Options1"))->trigger();
  auto* list = child<QListWidget>(tools.options, "RepListBox");
  ASSERT_GT(list->count(), 1);
  auto* delegate = qobject_cast<QStyledItemDelegate*>(list->itemDelegate());
  ASSERT_NE(delegate, nullptr);
  for (int i = 0; i < list->count(); ++i) {
    const QString shown = delegate->displayText(list->item(i)->data(Qt::DisplayRole), QLocale());
    EXPECT_FALSE(shown.contains(QLatin1Char('\\'))) << fromQ(shown);
  }
  EXPECT_TRUE(delegate->displayText(list->item(1)->data(Qt::DisplayRole), QLocale()).endsWith(QStringLiteral("Filieres/")));
  child<QPushButton>(tools.options, "bFermer")->click();
}
