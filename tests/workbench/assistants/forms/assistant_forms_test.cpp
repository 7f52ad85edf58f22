// The assistants' windows, offscreen: what each writes, where it goes, and the table's
// graph.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <Qsci/qsciscintilla.h>

#include <QTest>

#include <gtest/gtest.h>

#include "../../common/forms/test_app.h"
#include "assistants/forms/ajout_var_form.h"
#include "assistants/forms/bits_forms.h"
#include "assistants/forms/evalue_form.h"
#include "assistants/forms/gene_table_form.h"
#include "assistants/forms/tempo_form.h"
#include "codegen/toolchain.h"
#include "common/config.h"
#include "flowchart/forms/dialog_widgets.h"
#include "platform/clipboard_service.h"
#include "platform/codec.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"

namespace {

std::string shipped(const char* name) { return std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Filieres/" + name; }

// The ATmega32 toolchain as the current one, for the length of a test.
struct AvrToolchain {
  // The windows read these globals rather than receive a toolchain as a parameter, so an instance
  // must exist before a form is opened.
  AvrToolchain() {
    FiliereIni = std::make_unique<IniFile>(shipped("C Atmel ATmega32 avr-gcc.ini"));
    LangChar = 'c';
    Config.Quartz.assign("");
  }
  // The toolchain and the language are cleared so that a later test does not run on the ATmega32
  // by accident.
  ~AvrToolchain() {
    FiliereIni.reset();
    LangChar = 0;
  }
};

TEST(BitForms, TestWindowWritesTheMaskComparison) {
  testApp();
  MemoryClipboard clipboard;
  ScopedClipboardService scope(clipboard);
  TTestbitsForm form;
  // Go runs the window and returns only once it is closed. The lambda is therefore queued first
  // and runs inside the window's own event loop; it must end by closing the window, or Go would
  // never return.
  QTimer::singleShot(0, &form, [&form]() {
    for (int i = 0; i < 4; ++i) form.b[i]->setChecked(true);
    form.rgFormat[1]->setChecked(true);
    // Bits 0 to 3 add up to 1 + 2 + 4 + 8 = 15, and the second format shows this as 0x0F.
    EXPECT_EQ(fromQ(form.MasqueBox->title()), "Masque: 0x0F");
    form.bCopyClose->click();
  });
  // Only the first word of a list line reaches the code: the description after PORTB is dropped,
  // and the heading line is not taken as a register.
  const std::string result = form.Go({"---Registres---", "PORTB Sortie du port B", "PINB Entrées du port B"}, false, true, false);
  EXPECT_EQ(result, "(( PORTB & 0x0F ) == 0x0F )");
  EXPECT_EQ(clipboard.text(), result);
  EXPECT_EQ(fromQ(form.windowTitle()), "Plexoria - Tester des bits");

  // The bits stay from one opening to the next; without any, nothing to copy, and
  // cancelling gives nothing.
  QTimer::singleShot(0, &form, [&form]() {
    // The same form object is opened again, so the four boxes ticked above are still set and have
    // to be cleared by hand.
    EXPECT_TRUE(form.b[0]->isChecked());
    for (QCheckBox* b : form.b) b->setChecked(false);
    EXPECT_FALSE(form.bCopyClose->isEnabled());
    form.bAnnuler->click();
  });
  EXPECT_EQ(form.Go({"PORTB"}, false, false, false), "");
  // Stand-alone: no cancel button.
  QTimer::singleShot(0, &form, [&form]() {
    EXPECT_FALSE(form.bAnnuler->isVisible());
    // With no cancel button to click, reject() closes the window and lets Go return.
    form.reject();
  });
  form.Go({"PORTB"}, false, false, true);
}

TEST(BitForms, AssignmentWindowFollowsItsState) {
  testApp();
  TAffectBitsForm form;
  QTimer::singleShot(0, &form, [&form]() {
    // Bits 4 to 7 make the mask 0xF0. Clearing them is an AND with its complement, 0x0F; the
    // trailing comment shows the cleared bits as 0 and the untouched ones as X.
    for (int i = 4; i < 8; ++i) form.b[i]->setChecked(true);
    form.rgFormat[1]->setChecked(true);
    form.cbAutoAffect->setChecked(true);
    EXPECT_EQ(fromQ(form.cbAutres->text()), "Autres bits à 1");
    // The third state hides the box about the other bits. The first state is put back before
    // copying, since the expected line is the one that clears.
    form.cbState->setCurrentIndex(2);
    EXPECT_FALSE(form.cbAutres->isVisibleTo(&form));
    form.cbState->setCurrentIndex(0);
    form.bCopyClose->click();
  });
  EXPECT_EQ(form.Go({"PORTB"}, true, false, false), "PORTB &= 0x0F; // 0000XXXX");
}

TEST(TempoForm, WritesTheDelayForTheToolchainsCrystal) {
  testApp();
  AvrToolchain avr;
  MemoryClipboard clipboard;
  ScopedClipboardService scope(clipboard);
  TTempoForm form;
  QTimer::singleShot(0, &form, [&form]() {
    // The crystal proposed at opening is the one of the toolchain set up by AvrToolchain, in kHz.
    EXPECT_EQ(fromQ(form.edQuartz->text()), "8000");
    EXPECT_FALSE(form.bCopyClose->isEnabled());  // no duration yet
    // The third field counts milliseconds, as the 10ms in the result shows.
    form.TimePanel->edits[2]->setValue(10);
    // The button's state is refreshed by a timer handler. Calling it directly avoids waiting for
    // the timer and makes the check repeatable.
    form.Timer1Timer();
    EXPECT_TRUE(form.bCopyClose->isEnabled());
    EXPECT_EQ(fromQ(form.bCopyClose->text()), "Implanter le module");
    form.bCopyClose->click();
  });
  ASSERT_TRUE(form.Go('c', false));
  EXPECT_EQ(form.code(), "_delay_ms(10) ; // 10ms avec quartz 8000 kHz\r\n");
  EXPECT_EQ(form.durationText(), "10ms ");
  // One call is enough for 10 ms, so there is no loop and no counter for the caller to declare.
  EXPECT_EQ(form.loopType(), "");
  // Cancelled: nothing for the caller.
  QTimer::singleShot(0, &form, [&form]() { form.RBtn2->click(); });
  EXPECT_FALSE(form.Go('c', true));
  // The code of the first opening must not survive a cancel, or a caller could insert an old
  // delay.
  EXPECT_EQ(form.code(), "");
}

TEST(GeneTable, BuildsDrawsAndTransfers) {
  testApp();
  TGeneTable table;
  // The editor has no parent, so the test owns it and deletes it at the end.
  QsciScintilla* caller = makeProgramEditor(nullptr, 'c');
  setEditorText(caller, "G char i;");
  // Unlike the dialogs above, this Go returns while the window stays open, so the test calls the
  // handlers directly. With a caller's editor, the window offers the transfer button instead of
  // the copy button.
  table.Go(caller, 'c', false);
  EXPECT_TRUE(table.bValid->isVisibleTo(&table));
  EXPECT_FALSE(table.bCopy->isVisibleTo(&table));
  // Nothing can be transferred until a table has been built; the successful TableClick below
  // enables the button.
  EXPECT_FALSE(table.bValid->isEnabled());
  ASSERT_TRUE(table.TableClick());
  EXPECT_TRUE(table.bValid->isEnabled());
  // Searching backwards from position 0 can match only at the very start, which makes this a test
  // of the prefix.
  EXPECT_EQ(table.tableLines().front().rfind("char Table64[] = {127,", 0), 0u);
  const std::string shown = editorText(table.edTable);
  EXPECT_EQ(shown.rfind("char Table64[] = {", 0), 0u);
  EXPECT_NE(shown.find("Création d'une table de valeurs"), std::string::npos);  // instructions below
  EXPECT_TRUE(table.TableClick());  // built already: nothing changes
  EXPECT_EQ(editorText(table.edTable), shown);

  // The graph: the first value (127) is a red point at (8, 280 - 127).
  table.GrapheClick();
  ASSERT_TRUE(table.Graph->isVisible());
  table.Graph->resize(560, 400);
  QImage image(table.Graph->size(), QImage::Format_RGB32);
  table.Graph->render(&image);
  // The step between points is a whole number of pixels: 560 / 64 is 8.75, cut to 8.
  EXPECT_EQ(table.Graph->step(), 560 / 64);
  bool red = false;
  // A square of 7 by 7 pixels is searched around the expected centre (280 - 127 = 153), and the
  // colour limits are loose, so the exact drawing of the point does not matter.
  for (int dx = -3; dx <= 3; ++dx)
    for (int dy = -3; dy <= 3; ++dy) {
      const QColor c = image.pixelColor(8 + dx, 153 + dy);
      red = red || (c.red() > 180 && c.green() < 100 && c.blue() < 100);
    }
  EXPECT_TRUE(red);

  table.bValidClick();
  const std::string text = editorText(caller);
  EXPECT_EQ(text.rfind("char Table64[] = {127,", 0), 0u);
  // The table is put before the text already in the caller's editor, with an empty line between
  // them, and that text is kept.
  EXPECT_NE(text.find("} ;\r\n\r\nG char i;"), std::string::npos);
  delete caller;
}

// Escape closes the window, from the table's editor (which would keep the key) as from a field.
TEST(GeneTable, EscapeClosesFromTheEditorAndTheFields) {
  testApp();
  TGeneTable table;
  // The list type is spelled out because the three members are of different widget classes and
  // share only the QWidget base. Each pass calls Go again, since Escape has hidden the window.
  for (QWidget* field : std::initializer_list<QWidget*>{table.edTable, table.Fonction, table.bGraph}) {
    table.Go(nullptr, 'c', false);
    ASSERT_TRUE(table.isVisible());
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(table.isVisible()) << field->objectName().toStdString();
  }
}

TEST(GeneTable, ExpressionErrorIsShownAndOutOfRangeAsked) {
  testApp();
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  TGeneTable table;
  table.Go(nullptr, 'p', false);
  // The last closing parenthesis is missing on purpose.
  table.Fonction->setText(QStringLiteral("127*(1+sin(X)"));
  EXPECT_FALSE(table.TableClick());
  // The error text takes the place of the table in the editor.
  EXPECT_EQ(editorText(table.edTable).rfind("Erreur dans l'expression de la fonction: ", 0), 0u);
  table.Fonction->setText(QStringLiteral("300"));
  int asked = 0;
  // The hook answers in place of a question to the user; returning false refuses to go on.
  table.outOfRangeHook = [&asked](int, double) { return ++asked, false; };
  EXPECT_FALSE(table.TableClick());
  // A constant 300 is out of range at every point, yet the question comes once: the first refusal
  // ends the calculation.
  EXPECT_EQ(asked, 1);
  table.close();
}

TEST(Evalue, AppendsOneBlockPerCalculation) {
  testApp();
  TEvalue form;
  EXPECT_NE(fromQ(form.Resultat->toPlainText()).find("Evaluation d'une expression"), std::string::npos);
  form.Fonction->setText(QStringLiteral("-1"));
  form.CalculClick();
  form.Fonction->setText(QStringLiteral("65.5"));
  form.CalculClick();
  // The text is read after both calculations, so it holds both blocks: 65535 and FFFF come from
  // -1, the ASCII line from 65.5.
  const std::string text = fromQ(form.Resultat->toPlainText());
  EXPECT_NE(text.find("\tDécimal non signé:\t65535"), std::string::npos);
  EXPECT_NE(text.find("\tHexadécimal :\tFFFF"), std::string::npos);
  // The 16-bit value is shown as two characters, high byte first: 65.5 is cut to 65, so the high
  // byte is 0 (NUL) and the low byte 65 is 'A'.
  EXPECT_NE(text.find("\tASCII :\t\t<NUL>  'A'"), std::string::npos);
  form.Fonction->setText(QStringLiteral("2*(3"));
  form.CalculClick();
  EXPECT_NE(fromQ(form.Resultat->toPlainText()).find("Erreur dans l'expression."), std::string::npos);
}

TEST(AjoutVarForm, AppendsTheDeclarationLine) {
  testApp();
  AvrToolchain avr;
  QsciScintilla* declarations = makeProgramEditor(nullptr, 'c');
  setEditorText(declarations, "G int n;");
  TAjoutVarForm form;
  form.Go(declarations, true, true, nullptr);
  EXPECT_EQ(form.typeColumns(), 2);  // eleven types
  EXPECT_EQ(form.chosenModifier(), "(Aucun)");
  // As in the delay window, the timer handler decides whether the button is enabled and is called
  // by hand after each change.
  form.Timer1Timer();
  EXPECT_FALSE(form.bAjout->isEnabled());  // no name, no type
  form.Edit1->setText(QStringLiteral("Compteur"));
  // The type and modifier buttons are found by their caption within each group.
  for (QRadioButton* r : form.rgTyp->findChildren<QRadioButton*>())
    if (r->text() == QStringLiteral("char")) r->setChecked(true);
  for (QRadioButton* r : form.rgModif->findChildren<QRadioButton*>())
    if (r->text() == QStringLiteral("volatile")) r->setChecked(true);
  form.Timer1Timer();
  ASSERT_TRUE(form.bAjout->isEnabled());
  form.bAjout->click();
  // The new line goes after the existing text, in the order visibility, modifier, type, name.
  EXPECT_EQ(editorText(declarations), "G int n;\r\nG volatile char Compteur;");
  // A parameter cannot be declared in the main program.
  for (QRadioButton* r : form.rgVisib->findChildren<QRadioButton*>())
    if (r->text() == q("Paramètre")) r->setChecked(true);
  form.Timer1Timer();
  EXPECT_FALSE(form.bAjout->isEnabled());
  // The form was given this editor by Go, so it is closed before the editor is deleted.
  form.close();
  delete declarations;
}

}  // namespace
