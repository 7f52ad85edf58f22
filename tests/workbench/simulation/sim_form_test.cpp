#include "simulation/sim_form.h"

#include <cstdlib>
#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QScreen>

#include <gtest/gtest.h>

#include "../common/forms/test_app.h"
#include "platform/codec.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "support/run_tool.h"

namespace fs = std::filesystem;

namespace {

class Editor : public SimEditor {
 public:
  std::string text;
  int current = -1, marked = -1;
  std::string Text() const override { return text; }
  int CurrentLine() const override { return current; }
  void SetCurrentLine(int line) override { current = line; }
  void MarkLine(int line, int, const std::string&) override { marked = line; }
  void ClearMarks() override { marked = -1; }
};

std::string cellText(QTableWidget* grid, int row, int column) {
  QTableWidgetItem* item = grid->item(row, column);
  return item ? fromQ(item->text()) : std::string();
}

int rowOf(QTableWidget* grid, const std::string& name) {
  for (int r = 0; r < grid->rowCount(); ++r)
    if (cellText(grid, r, 0) == name) return r;
  return -1;
}

}  // namespace

// The help on a variable's type names it by the position of its word in the simulation
// toolchain's type list: the list shipped in Tavrin.ini must give each C type its true size.
TEST(SimForm, TypeHelpOfTheShippedSimulationToolchainDescribesEachType) {
  const IniFile ini(std::string(std::getenv("PLEXO_SOURCE_DIR")) + "/data/Filieres/Tavrin.ini");
  const std::string typesVar = ini.readString("EnTete", "TypesVar", "");
  const std::pair<const char*, const char*> cases[] = {
      {"char", "entier 8 bits sign\xE9"}, {"double", "r\xE9" "el 64 bits"},
      {"int", "entier 32 bits sign\xE9"}, {"float", "r\xE9" "el 32 bits"},
      {"long", "entier 64 bits"},          {"short", "entier 16 bits sign\xE9"},
  };
  for (const auto& [type, kind] : cases)
    EXPECT_EQ(TypeHelp(type, typesVar), std::string("Le type\"") + type + "\" d\xE9signe un " + kind) << type;
}

// At the window's default size every heading of the variable grid shows whole.
TEST(SimForm, VariableGridHeadingsShowWhole) {
  testApp();
  Editor editor;
  TSimForm form(&editor);
  form.show();
  QApplication::processEvents();
  QHeaderView* header = form.VarGrid->horizontalHeader();
  const QFontMetrics fm(header->font());
  const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  for (int c = 0; c < form.VarGrid->columnCount(); ++c) {
    const QString text = form.VarGrid->horizontalHeaderItem(c)->text();
    EXPECT_GE(header->sectionSize(c), fm.horizontalAdvance(text) + margins) << fromQ(text);
    EXPECT_LE(header->sectionViewportPosition(c) + fm.horizontalAdvance(text) + margins, header->width())
        << fromQ(text);
  }
}

// The buttons' hints are their captions as written, on their own lines; the window opens
// in the screen's corner that hides the least of what the user follows.
TEST(SimForm, ButtonsCarryTheirHintsAndTheWindowOpensAwayFromTheFlowchart) {
  testApp();
  Editor editor;
  TSimForm form(&editor);
  const std::pair<const char*, const char*> hints[] = {
      {"bSyntax", "V\xE9rifier la syntaxe"},
      {"bStop", "Arr\xEAter l'ex\xE9" "cution\rCtrl-F2"},
      {"bF4", "Ex\xE9" "cuter jusqu'au\rcurseur F4"},
      {"bF8", "Pas \xE0 pas en sautant\rles sous-programmes F8"},
      {"bF7", "Pas \xE0 pas approfondi F7"},
      {"bRun", "Ex\xE9" "cuter librement F9"},
      {"ToolbarButton972", "Fermer"},
      {"bHmax", "Hauteur maxi"},
      {"bEraseJournal", "Effacer la zone de texte"},
      {"bHexa", "Afficher en hexad\xE9" "cimal"},
      {"bBinaire", "Afficher en binaire"},
      {"ToolbarButton971", "Afficher en d\xE9" "cimal"},
      {"bReg", "Surveiller registres"},
      {"bConst", "Surveiller les\rconstantes typ\xE9" "es"},
      {"bGlob", "Surveiller les\rvariables globales"},
      {"bUseSymbol", "Voir symbole du \xB5" "C"},
      {"bPlus", "Plus de ports"},
      {"bMoins", "Moins de ports"},
  };
  for (const auto& [name, hint] : hints) {
    auto* a = form.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(fromQ(a->toolTip()), hint) << name;
    EXPECT_EQ(fromQ(a->text()).find('\r'), std::string::npos) << name;
  }
  // Every button of both bars shows at the window's width: none behind the extension arrow.
  form.show();
  QCoreApplication::processEvents();
  for (QToolBar* bar : form.findChildren<QToolBar*>()) {
    int width = 0;
    for (QAction* a : bar->actions())
      if (QWidget* button = bar->widgetForAction(a)) width += button->sizeHint().width();
    EXPECT_LE(width, form.width() - 24) << fromQ(bar->objectName());
  }

  const QRect screen(0, 0, 1280, 800);
  const QSize frame(760, 433);
  const struct {
    const char* what;
    QRect chart;
    QPoint at;
  } places[] = {
      {"a chart on the left: bottom right", QRect(100, 200, 350, 500), QPoint(520, 367)},
      {"a chart at the bottom right: top right", QRect(600, 500, 500, 250), QPoint(520, 0)},
      {"a chart on the right: bottom left", QRect(800, 100, 400, 650), QPoint(0, 367)},
      {"a chart everywhere: the corner that hides least", QRect(0, 0, 1280, 700), QPoint(520, 367)},
  };
  for (const auto& c : places) EXPECT_EQ(SimWindowPlace(screen, frame, c.chart), c.at) << c.what;
}

// Opened beside the main window, the simulation window lies whole on the screen, every
// button of its tool bar in sight (none behind the extension arrow).
TEST(SimForm, TheWindowOpensWholeOnTheScreenWithEveryButtonInSight) {
  testApp();
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  QWidget main;
  const QRect screen = main.screen()->availableGeometry();
  main.setGeometry(screen.adjusted(0, 0, -screen.width() / 10, -screen.height() / 10));
  main.show();
  Editor editor;
  editor.text = "void main(void){\r\n}\r\n";
  TSimForm form(&editor, &main);
  form.Go(SimRegisters{});
  QApplication::processEvents();
  const QRect frame = form.frameGeometry();
  EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
                                      << " on " << screen.width() << "x" << screen.height();
  for (const char* name : {"bSyntax", "bRun", "bF7", "bF8", "bF4", "bStop", "bEraseJournal", "bHmax", "ToolbarButton972"}) {
    auto* a = form.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    auto* bar = qobject_cast<QToolBar*>(a->parent());
    ASSERT_NE(bar, nullptr) << name;
    QWidget* button = bar->widgetForAction(a);
    ASSERT_NE(button, nullptr) << name;
    EXPECT_TRUE(button->isVisible()) << name;
  }
  form.close();
}

TEST(SimForm, StepsFillTheGridAndThePinViewAndAPinClickSendsTheRegister) {
  testApp();
  TempDir dir;
  const std::string root = dir.path() + "/";
  fs::create_directories(root + "Bin");
  fs::create_directories(root + "Sim");
  fs::create_symlink(builtProgram("tavrin"), root + "Bin/Plexoria.Sim");
  fs::copy_file(std::string(std::getenv("PLEXO_SOURCE_DIR")) + "/data/Sim/plexosim.h", root + "Sim/plexosim.h");
  setenv("PLEXODESK_DATA_ROOT", root.c_str(), 1);
  RecordingMessageService messages;
  ScopedMessageService scope(messages);

  Editor editor;
  editor.text = "// test\r\n\r\nint n;\r\nvoid main(void){\r\n  ddra = 0x0F;\r\n  porta = 10;\r\n  n = porta;\r\n  n = 1;\r\n}\r\n";
  TSimForm form(&editor);
  form.Go(SimRegisters{});
  EXPECT_TRUE(form.bUseSymbol->isChecked());
  QTest::keyClick(&form, Qt::Key_F7);
  EXPECT_EQ(editor.marked, 4);
  EXPECT_EQ(fromQ(form.windowTitle()), "Simulation en cours");
  QTest::keyClick(&form, Qt::Key_F7);
  QTest::keyClick(&form, Qt::Key_F7);
  EXPECT_EQ(editor.marked, 6);
  const int porta = rowOf(form.VarGrid, "porta");
  ASSERT_GE(porta, 0);
  EXPECT_EQ(cellText(form.VarGrid, porta, 3), "10");
  EXPECT_EQ(form.VarGrid->item(porta, 3)->foreground().color(), QColor(255, 0, 0));  // changed: red
  EXPECT_EQ(cellText(form.VarGrid, porta, 2), "Globale");
  // Pins: A1 and A3 are outputs at 1, A0 an output at 0; A4 an input.
  EXPECT_EQ(cellText(form.SimulGrid, 1, 1), "1");
  EXPECT_EQ(cellText(form.SimulGrid, 0, 1), "0");
  EXPECT_EQ(cellText(form.SimulGrid, 0, 3), "PA0");
  EXPECT_EQ(cellText(form.SimulGrid, 0, 4), "PB0");

  form.bHexa->trigger();
  EXPECT_EQ(cellText(form.VarGrid, rowOf(form.VarGrid, "porta"), 3), "0x0A");
  form.bDecimal->trigger();
  EXPECT_EQ(cellText(form.VarGrid, rowOf(form.VarGrid, "porta"), 3), "10");

  // A click on the level of input pin A4 sends porta = 10 | 16; the next listing shows it.
  QTableWidgetItem* level = form.SimulGrid->item(4, 1);
  ASSERT_TRUE(level);
  QTest::mouseClick(form.SimulGrid->viewport(), Qt::LeftButton, {}, form.SimulGrid->visualItemRect(level).center());
  EXPECT_EQ(cellText(form.SimulGrid, 4, 1), "1");
  QTest::keyClick(&form, Qt::Key_F7);  // n = porta
  EXPECT_EQ(cellText(form.VarGrid, rowOf(form.VarGrid, "n"), 3), "26");
  EXPECT_TRUE(messages.shown().empty());
  form.close();

  // Opened again, the window shows nothing of that session: no output, no variable, every
  // pin an input at 0 as at the controller's reset.
  form.Go(SimRegisters{});
  EXPECT_EQ(fromQ(form.edJ->toPlainText()), "Cet \xE9" "diteur re\xE7oit le flux de sortie texte");
  EXPECT_EQ(form.VarGrid->rowCount(), 0);
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(cellText(form.SimulGrid, row, 1), "0") << row;
    EXPECT_EQ(form.SimulGrid->item(row, 2)->text(), QString(QChar(0x2192))) << row;  // an input
  }
  form.close();
  unsetenv("PLEXODESK_DATA_ROOT");
}
