// The PIC builder's window, offscreen: the pages show the model's values, follow the chosen
// controller, list the entries once a second and place them; a refused value is shown in
// French with nothing to place.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <Qsci/qsciscintilla.h>

#include <memory>
#include <string>

#include "builders/forms/pic_builder_form.h"
#include "codegen/toolchain.h"
#include "platform/codec.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"

namespace {

// Drives the PIC builder's real window through its widgets and slots, without running an event
// loop. Go opens the window, setting a widget recomputes the shown values at once, and
// ExpTimerTimer is called by hand in place of the timer tick to rebuild SPListBox from the current
// choices. ShowItem and PlaceItem then work on that list, so a test must call ExpTimerTimer after
// its last change and before it reads or places an entry. The toolchain settings come from
// FiliereIni, a global that each test sets up anew.
class PicBuilderForm : public ::testing::Test {
 protected:
  // QApplication keeps a reference to argc and uses argv for its whole life, hence the statics. A
  // process may hold only one instance, so an existing one is reused.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
  void SetUp() override {
    // The toolchain is loaded before the form is built, and TearDown releases them in reverse, so
    // the form never outlives its settings.
    FiliereIni = std::make_unique<IniFile>(std::string(PLEXO_TEST_SOURCE_DIR) + "/data/Filieres/C PIC16F877A SDCC.ini");
    form = std::make_unique<TPicBuilderForm>();
  }
  void TearDown() override {
    form.reset();
    FiliereIni.reset();
  }
  RecordingMessageService messages;
  // Declared after messages, which it refers to, so it is destroyed first.
  ScopedMessageService scope{messages};
  std::unique_ptr<TPicBuilderForm> form;
};

TEST_F(PicBuilderForm, PagesShowTheModelsValuesAndListEntries) {
  form->Go(nullptr, nullptr, true);
  // The toolchain's controller and crystal, in the caption too.
  EXPECT_EQ(form->cbMic->currentText(), QStringLiteral("PIC16F877A"));
  EXPECT_EQ(form->XtalBox->currentText(), QStringLiteral("4000"));
  EXPECT_EQ(form->windowTitle(), toQ("PIC16F877A cadencé à 4000 kHz"));
  // Instruction clock in kHz: 4000 / 4.
  EXPECT_EQ(form->edFSyst->text(), QStringLiteral("1000"));
  EXPECT_EQ(form->cbHorlogeT0->itemText(0), QStringLiteral("500000"));
  EXPECT_EQ(form->cbHorlogeT0->currentText(), QStringLiteral("3906"));
  // Timer 0's page, before any change, is computed on the clock it shows: 50 Hz at 3906 Hz.
  EXPECT_EQ(form->timers[0].calc->text(), QStringLiteral("177.88"));
  // 3906 / 50 is about 78.12 ticks; 256 - 78.12 = 177.88, rounded to 178, which is B2.
  EXPECT_EQ(form->timers[0].adopted->text(), QStringLiteral("B2"));
  auto& t1 = form->timers[1];
  t1.used->setChecked(true);
  t1.value->setText(QStringLiteral("10"));
  t1.unit->setCurrentIndex(0);
  t1.overflowInt->setChecked(true);
  // 10 ms at 1 MHz is 10000 ticks: 65536 - 10000 = 55536, or D8F0.
  EXPECT_EQ(t1.adopted->text(), QStringLiteral("D8F0"));
  form->cbUseRX->setChecked(true);
  form->cbUseTX->setChecked(true);
  form->cbBauds->setCurrentText(QStringLiteral("9600"));
  // 4000000 / (64 x 9600) - 1 = 5.51, rounded to 6; the rate is then 8928.6 baud, 6.994 % too
  // slow.
  EXPECT_EQ(form->edSPBRG->text(), QStringLiteral("0x06"));
  EXPECT_EQ(form->edErrBaud->text(), QStringLiteral("6.994"));
  // Timer 1 is valid here, yet one refused page empties the whole list.
  form->ExpTimerTimer();
  EXPECT_EQ(form->SPListBox->count(), 0);  // the UART is red
  form->cbBRGH->setChecked(true);
  // BRGH divides by 16 instead of 64: 26.04 - 1 rounds to 25, or 0x19.
  EXPECT_EQ(form->edSPBRG->text(), QStringLiteral("0x19"));
  EXPECT_EQ(form->edBaudObt->text(), QStringLiteral("9615.385"));
  form->ExpTimerTimer();
  ASSERT_EQ(form->SPListBox->count(), 3);
  EXPECT_EQ(form->SPListBox->item(0)->text(), QStringLiteral("Timer1 UART "));
  form->ShowItem(0);
  const std::string preview = fromQ(form->edCodeInit->text());
  EXPECT_NE(preview.find("RCSTA = 0x90;"), std::string::npos) << preview;
  // Bit 6 is PEIE, without which timer 1's overflow interrupt in PIE1 stays masked.
  EXPECT_NE(preview.find("INTCON = 0x40;"), std::string::npos) << preview;
  // The 16F84 has no page 3 to 7.
  form->cbMic->setCurrentIndex(0);
  EXPECT_FALSE(form->_Classeur->isTabEnabled(3));
  EXPECT_TRUE(form->_Classeur->tabText(7).isEmpty());
  // edAffect is indexed by port from A at 0, so 2 is port C.
  EXPECT_FALSE(form->edAffect[2]->isEnabled());
  // The 16F627 has ports A and B, comparators and no synchronous serial port; the 16F870
  // ports A to C and no synchronous serial port; the 16F877 ports A to E and both.
  form->cbMic->setCurrentIndex(1);
  EXPECT_TRUE(form->_Classeur->isTabEnabled(6));
  EXPECT_FALSE(form->_Classeur->isTabEnabled(7));
  EXPECT_FALSE(form->edAffect[2]->isEnabled());
  // isHidden tests the group's own flag; isVisible would also be false whenever its tab is not the
  // current one.
  EXPECT_FALSE(form->gbCA->isHidden());
  EXPECT_TRUE(form->gbCAN->isHidden());
  form->cbMic->setCurrentIndex(3);
  EXPECT_FALSE(form->_Classeur->isTabEnabled(7));
  EXPECT_TRUE(form->edAffect[2]->isEnabled());
  EXPECT_FALSE(form->edAffect[3]->isEnabled());
  for (int controller : {8, 9}) {
    form->cbMic->setCurrentIndex(controller);
    EXPECT_TRUE(form->_Classeur->isTabEnabled(7));
    EXPECT_TRUE(form->edAffect[4]->isEnabled());
  }
  form->close();
}

TEST_F(PicBuilderForm, RefusedValueAndPwmGroup) {
  form->Go(nullptr, nullptr, true);
  auto& t2 = form->timers[2];
  t2.used->setChecked(true);
  t2.value->setText(QStringLiteral("1"));
  t2.unit->setCurrentIndex(0);
  form->cbHorlogeT2->setCurrentIndex(1);
  // 1 ms at 1 MHz / 4 is 250 ticks, and 256 - 250 = 6.
  EXPECT_EQ(t2.adopted->text(), QStringLiteral("06"));
  EXPECT_FALSE(form->gbPWM->isEnabled());
  form->cbCCP1->setCurrentIndex(9);
  EXPECT_TRUE(form->gbPWM->isEnabled());
  form->edCCPR1->setText(QStringLiteral("40"));
  // Duty is 40 / (PR2 + 1) with the two low bits at 0: 40 / 81 = 0.494, PR2 being 80 though this
  // test never sets it.
  EXPECT_EQ(form->edPWMR->text(), QStringLiteral("0.494"));
  form->ExpTimerTimer();
  EXPECT_GE(form->SPListBox->count(), 1);
  form->edPR2->setText(QStringLiteral("trois"));
  form->ExpTimerTimer();
  EXPECT_EQ(form->SPListBox->count(), 0);
  EXPECT_NE(fromQ(form->errorLabel->text()).find("PR2 : la valeur \"trois\""), std::string::npos);
  form->close();
}

TEST_F(PicBuilderForm, PortPageWritesTrisLinesAndPlacesEntries) {
  std::vector<TBuilderPlacement> placed;
  TBuilderHost host;
  host.hasInsertPoint = [] { return true; };
  host.place = [&placed](const TBuilderPlacement& p, int kind) {
    EXPECT_EQ(kind, 2);
    placed.push_back(p);
    // False means the entry was placed at once, not handed to the pointer for a manual drop.
    return false;
  };
  form->Go(nullptr, &host, true);
  ASSERT_EQ(form->rgPorts->count(), 5);
  form->rgPorts->setCurrentIndex(1);
  form->Fleches[0]->setChecked(true);
  form->Fleches[1]->setChecked(true);
  // Switches the line from binary to hexadecimal; done before bAjouterClick, which adds the line
  // as it then stands.
  form->bFormatClick();
  // A TRIS bit at 0 makes an output, so arrows 0 and 1 clear bits 0 and 1 of 0xFF.
  EXPECT_EQ(form->edBroches->text(), QStringLiteral("TRISB  = 0xFC;"));
  form->bAjouterClick();
  form->ExpTimerTimer();
  ASSERT_EQ(form->SPListBox->count(), 1);
  form->PlaceItem(0, true);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_NE(placed[0].text.find("TRISB  = 0xFC;"), std::string::npos) << placed[0].text;
  form->close();
}

// Port B's pull-ups: the box on the port page writes the /RBPU bit of OPTION_REG.
TEST_F(PicBuilderForm, PullUpBoxClearsRbpu) {
  form->Go(nullptr, nullptr, true);
  form->show();
  // isVisible needs the window shown and this page current, hence both steps before the check.
  form->_Classeur->setCurrentIndex(1);
  EXPECT_TRUE(form->cbPullUp->isVisible());
  form->rgPorts->setCurrentIndex(1);
  form->Fleches[0]->setChecked(true);
  form->cbPullUp->setChecked(true);
  EXPECT_TRUE(form->bAjouter->isEnabled());
  form->bAjouterClick();
  // /RBPU is bit 7 and active low; the AND with 0x7F clears it alone and keeps the other
  // OPTION_REG bits, such as timer 0's prescaler.
  EXPECT_EQ(form->ddrMemo->toPlainText(), toQ("TRISB  = 0b11111110;  // Direction de données pour PORTB\n"
                                              "OPTION_REG &= 0x7F;  // /RBPU à 0 : résistances de tirage"))
      << fromQ(form->ddrMemo->toPlainText());
  // Port A has no pull-ups.
  form->bEffacerClick();
  form->rgPorts->setCurrentIndex(0);
  form->Fleches[0]->setChecked(true);
  form->bAjouterClick();
  // The test never unticks the box, so choosing port A must be enough to leave the OPTION_REG line
  // out.
  EXPECT_EQ(form->ddrMemo->toPlainText().count(QStringLiteral("OPTION_REG")), 0);
  form->close();
}

}  // namespace
