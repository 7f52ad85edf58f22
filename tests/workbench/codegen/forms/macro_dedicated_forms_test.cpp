// The macrostructure window, the dedicated-modules window and the DED editor, offscreen.

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <QPushButton>
#include <QTreeWidget>
#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "../../common/forms/test_app.h"
#include "codegen/forms/dedies_form.h"
#include "codegen/forms/dedit_form.h"
#include "codegen/forms/editor_helpers.h"
#include "codegen/forms/macro_form.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/macro.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/message_service.h"
#include "support/run_tool.h"

namespace {

const std::string kData = std::string(PLEXO_TEST_SOURCE_DIR) + "/data/";

struct Page {
  TOBox box{TPrinterPage{4950, 7000}};
  Page() {
    TFigure* start = box.Pbx().NewFigure(ftStart);
    start->Left = 100;
    start->Top = 40;
    start->Title = start->Symbol = "main";
    box.DroppedModule = nullptr;
  }
};

int row(QListWidget* list, const std::string& name) {
  for (int i = 0; i < list->count(); ++i)
    if (fromQ(list->item(i)->text()) == name) return i;
  return -1;
}

TEST(MacroForm, ChosenStructureIsShownInsertedAndUndoneInOneStep) {
  testApp();
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  Page page;
  TOBox* before = CurrentBox;
  TMacroForm form(kData);
  std::string shownCode;
  bool previewWasCurrent = false;
  form.beforeShow = [&](TMacroForm& f) {
    previewWasCurrent = CurrentBox == &f.preview();
    f.MacList->setCurrentRow(row(f.MacList, "2 Alternative complète"));
    shownCode = fromQ(f.sxEdit->text());
    EXPECT_TRUE(f.bImplanter->isEnabled());
    f.bImplanter->click();
  };
  const uint8_t undo = page.box.UndoIndex;
  EXPECT_EQ(form.Go(page.box, 0, 0, 300, 200, 'B'), 1);
  EXPECT_TRUE(previewWasCurrent);
  EXPECT_EQ(CurrentBox, before);  // the real document is current again
  EXPECT_EQ(shownCode, "if(B_A)\r\n{\r\n  B_B;\r\n}\r\nelse\r\n{\r\n  B_C;\r\n}");
  ASSERT_NE(form.Head(), nullptr);
  EXPECT_EQ(form.Head()->Typ, ftDecision);
  EXPECT_GE(form.Head()->Left, 300);  // the structure's extent (with the test's side mark) starts there
  EXPECT_LT(form.Head()->Left, 320);
  EXPECT_EQ(page.box.ModuleCount(), 4);
  EXPECT_EQ(page.box.UndoIndex, undo + 1);
  page.box.Undo();
  EXPECT_EQ(page.box.ModuleCount(), 1);

  // Cancelled: nothing changes and no undo step is left.
  form.beforeShow = [](TMacroForm& f) { f.bCancel->click(); };
  EXPECT_EQ(form.Go(page.box, 0, 0, 300, 200, 'B'), 0);
  EXPECT_EQ(page.box.ModuleCount(), 1);

  // Automatic insertion of a structure that is not there: said, and the first one used.
  form.beforeShow = nullptr;
  EXPECT_EQ(form.Go(page.box, 4, 99, 300, 200, 'C'), 1);
  ASSERT_FALSE(messages.shown().empty());
  EXPECT_EQ(messages.shown().back().text.rfind("Aucune sortie de module", 0), 0u);
  EXPECT_TRUE(FindByStructPrefix(page.box, 'C', 'A'));

  // A sub-program: the ".stp" files, placed apart, with a call where it was asked for.
  form.beforeShow = [](TMacroForm& f) {
    EXPECT_EQ(fromQ(f.bImplanter->text()), "  Valider");
    f.MacList->setCurrentRow(row(f.MacList, "6 Tant que"));
    f.bImplanter->click();
  };
  EXPECT_EQ(form.Go(page.box, 1, 0, 300, 200, 'D'), 1);
  int calls = 0, starts = 0;
  for (int i = 0; i < page.box.ModuleCount(); ++i) {
    const TFigure* m = page.box.Module(i);
    if (m->Text == "MacroSousProg();") ++calls;
    if (m->Typ == ftStart && m->Title == "MacroSousProg") ++starts;
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(starts, 1);
}

TEST(DediesForm, TreeHoverAndDrop) {
  testApp();
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  Page page;
  TDediesForm form(kData);
  form.testModules = []() { return false; };
  ASSERT_TRUE(form.LoadBank(kData + "ModulesDedies/ATmega32.ded"));
  ASSERT_EQ(form.Tv->topLevelItemCount(), 1);
  QTreeWidgetItem* root = form.Tv->topLevelItem(0);
  EXPECT_EQ(fromQ(root->text(0)), "ATmega32");
  ASSERT_GE(root->childCount(), 5);
  QTreeWidgetItem* led = root->child(0);
  EXPECT_EQ(fromQ(led->text(0)), "LED sur PB0");
  // The test module is hidden outside the expert mode.
  for (int i = 0; i < led->childCount(); ++i) EXPECT_EQ(fromQ(led->child(i)->text(0)).find("?t"), std::string::npos);

  // A group cannot be dropped; neither can a test with a sequence.
  led->setSelected(true);
  EXPECT_EQ(form.SelectionValide(), 0);
  EXPECT_EQ(messages.shown().back().text, "LED sur PB0\rn'est pas un module valide");

  TFigure* created = nullptr;
  form.beginDrop = [&](const TDedDrop& drop) {
    created = page.box.Pbx().NewFigure(drop.type);
    created->Title = drop.title;
    created->Text = drop.code;
    page.box.PendingModule = created;
    page.box.PendingDrop = '1';
    return true;
  };
  QTreeWidgetItem* on = led->child(1);
  EXPECT_EQ(fromQ(on->text(0)), "Allumer LED");
  EXPECT_EQ(fromQ(led->child(0)->text(0)), "Configurer LED - PB0 en sortie");
  on->setSelected(true);
  EXPECT_EQ(form.SelectionValide(), 1);
  ASSERT_TRUE(form.StartDrop());
  EXPECT_TRUE(form.DropPending());
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->Typ, ftSequence);
  EXPECT_EQ(created->Title, "Allumer LED");
  EXPECT_EQ(created->Text, "PORTB |= (1 << PB0);");
  ASSERT_TRUE(form.Chosen());
  EXPECT_EQ(form.Chosen()->kind, dpAction);
  EXPECT_FALSE(form.StartDrop());  // one drop at a time
  form.UnSelect();
  EXPECT_FALSE(form.DropPending());
  EXPECT_TRUE(form.Tv->selectedItems().isEmpty());
}

// The codes before a module's title are read, never shown, in every shipped bank, the
// test modules of the expert mode included.
TEST(DediesForm, TheTreeShowsTitlesWithoutTheirCodes) {
  testApp();
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  TDediesForm form(kData);
  form.testModules = []() { return true; };
  for (const char* bank : {"ATmega32.ded", "PIC16F877A.ded", "Exemple.Ded"}) {
    ASSERT_TRUE(form.LoadBank(kData + "ModulesDedies/" + bank));
    int modules = 0;
    for (QTreeWidgetItemIterator it(form.Tv); *it; ++it) {
      const TDedModule* m = DedModuleOf(*it, form.bank());
      if (!m) continue;
      ++modules;
      EXPECT_EQ(fromQ((*it)->text(0)), m->title) << bank;
      EXPECT_FALSE((*it)->text(0).startsWith(QLatin1Char('?'))) << bank << ": " << fromQ((*it)->text(0));
    }
    EXPECT_GE(modules, 3) << bank;
  }
}

// A module pressed and dragged to the tree's left strip is the one dropped, whatever
// modules the pointer crosses on its way; modules chosen together are dropped together.
TEST(DediesForm, ADragDropsThePressedModule) {
  testApp();
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  TDediesForm form(kData);
  form.testModules = []() { return false; };
  ASSERT_TRUE(form.LoadBank(kData + "ModulesDedies/ATmega32.ded"));
  form.resize(340, 450);
  form.show();
  QTreeWidgetItem* led = form.Tv->topLevelItem(0)->child(0);
  led->setExpanded(true);
  std::vector<TDedDrop> drops;
  form.beginDrop = [&drops](const TDedDrop& drop) {
    drops.push_back(drop);
    return true;
  };
  QWidget* viewport = form.Tv->viewport();
  auto centre = [&](int child) { return form.Tv->visualItemRect(led->child(child)).center(); };
  auto move = [&](QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  };
  // Pressed on "Allumer LED", dragged down over the next two modules, then left.
  QTest::mousePress(viewport, Qt::LeftButton, {}, centre(1));
  move(centre(2), Qt::LeftButton);
  move(centre(3), Qt::LeftButton);
  move(QPoint(10, centre(3).y()), Qt::LeftButton);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(10, centre(3).y()));
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].title, "Allumer LED");
  EXPECT_EQ(drops[0].code, "PORTB |= (1 << PB0);");
  EXPECT_EQ(form.edCode->text(), QStringLiteral("PORTB |= (1 << PB0);"));

  // Two modules chosen with Ctrl make one sequence of both codes, titled by their group.
  form.UnSelect();
  QTest::mouseClick(viewport, Qt::LeftButton, {}, centre(1));
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, centre(2));
  move(QPoint(10, centre(3).y()), Qt::NoButton);
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[1].title, "LED sur PB0");
  EXPECT_EQ(drops[1].code, "PORTB |= (1 << PB0);\r\nPORTB &= ~(1 << PB0);");
  form.close();
}

TEST(DeditForm, LoadsChecksAndMarksTheFaultyLine) {
  testApp();
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  TempDir dir;
  const std::string file = dir.file("essai.ded");
  std::string text = "; essai\r\nMoteur\r\n ?r Début SP - marche avant (MAV)\r\nMAV\r\n\r\nAutre\r\n ?s Appel\r\nABC();\r\n";
  text += "\r\n; " + std::string(260, '-') + "\r\nCapteurs\r\n ?i Lire\r\nx = PINA;";
  ASSERT_TRUE(writeFileAtomic(file, text));
  std::string dedFile;
  TDeditForm form(kData, dedFile);
  form.ChargeFichier(file);
  EXPECT_EQ(dedFile, file);
  EXPECT_TRUE(form.modified());  // the trailer was added
  const std::string shown = form.text();
  EXPECT_NE(shown.find("\r\n;------------- Nouveau groupe ------------------\r\nAutre"), std::string::npos);
  EXPECT_NE(shown.find("x = PINA;\r\n\r\n;-------------- Fin du texte -------------------"), std::string::npos);
  ASSERT_EQ(form.Tv->topLevelItemCount(), 1);
  EXPECT_EQ(form.Tv->topLevelItem(0)->childCount(), 3);
  ASSERT_EQ(form.spMemo->count(), 1);
  EXPECT_EQ(fromQ(form.spMemo->item(0)->text()), "3 MAV");

  // The call of an undeclared sub-program: its line is marked and the check stops on No.
  form.Sousprogrammes1Click();
  ASSERT_FALSE(messages.shown().empty());
  EXPECT_EQ(messages.shown().back().text.rfind("Le sous programme \"ABC\" appelé ligne 9 n'a pas été trouvé..", 0),
            0u);
  const auto mark = CurrentMark(form.Editor);
  ASSERT_TRUE(mark);
  EXPECT_EQ(fromQ(form.Editor->text(mark->line)).rfind("ABC();", 0), 0u);

  // A syntax error is marked at its line.
  form.Editor->setText(toQ(shown + "\r\nGroupe\r\n ?x Essai\r\ny;"));
  EXPECT_FALSE(form.Syntax1Click(true));
  EXPECT_EQ(messages.shown().back().text.rfind("Erreur :\rCommande inconnue ligne", 0), 0u);
  const auto bad = CurrentMark(form.Editor);
  ASSERT_TRUE(bad);
  EXPECT_EQ(fromQ(form.Editor->text(bad->line)).rfind(" ?x Essai", 0), 0u);

  // New: the example's head.
  form.Editor->setModified(false);
  form.Nouveau1Click();
  EXPECT_EQ(std::filesystem::path(dedFile).filename(), "SansNom.ded");
  EXPECT_EQ(form.text().find("-----"), std::string::npos);
  EXPECT_NE(form.text().find("Mon composant"), std::string::npos);
}

}  // namespace
