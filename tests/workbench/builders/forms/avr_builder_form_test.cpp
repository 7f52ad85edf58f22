// The AVR builder's window, offscreen: choices typed into the pages give the values shown,
// the timer tick fills the entry list, entries are previewed, copied, saved and placed, and
// a refused value is shown in French with no entry to place.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTabWidget>
#include <Qsci/qsciscintilla.h>

#include <memory>
#include <string>

#include "builders/forms/avr_builder_form.h"
#include "codegen/toolchain.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "support/run_tool.h"

namespace {

class AvrBuilderForm : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
  void SetUp() override {
    FiliereIni = std::make_unique<IniFile>(std::string(PLEXO_TEST_SOURCE_DIR) +
                                           "/data/Filieres/C Atmel ATmega32 avr-gcc.ini");
    form = std::make_unique<TAtmelBuilderForm>();
  }
  void TearDown() override {
    form.reset();
    FiliereIni.reset();
  }
  // Timer 0 every 10 ms with its overflow interrupt, the USART at 9600 baud.
  void chooseTimerAndUart() {
    form->XTALBox->setCurrentText(QStringLiteral("8000"));
    auto& t = form->timers[0];
    t.used->setChecked(true);
    t.value->setText(QStringLiteral("10"));
    t.unit->setCurrentIndex(0);
    t.clock->setCurrentIndex(5);
    t.overflowInt->setChecked(true);
    form->cbUART->setChecked(true);
    form->cbBauds->setCurrentText(QStringLiteral("9600"));
    form->cbRX->setChecked(true);
    form->cbTX->setChecked(true);
    form->ExpTimerTimer();
  }
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
  std::unique_ptr<TAtmelBuilderForm> form;
};

TEST_F(AvrBuilderForm, StandAloneShowsValuesListsEntriesAndCopies) {
  form->Go(nullptr, nullptr, true);
  EXPECT_EQ(form->cbMic->currentText(), QStringLiteral("ATMEGA32"));
  EXPECT_EQ(form->SPListBox->count(), 0);
  EXPECT_FALSE(form->bCopy->isEnabled());
  chooseTimerAndUart();
  EXPECT_EQ(form->timers[0].calc->text(), QStringLiteral("177.88"));
  EXPECT_EQ(form->timers[0].adopted->text(), QStringLiteral("B2"));
  EXPECT_EQ(form->timers[0].obtained->text(), QStringLiteral("9.98"));
  EXPECT_EQ(form->edUBRR->text(), QStringLiteral("033"));
  ASSERT_EQ(form->SPListBox->count(), 3);
  EXPECT_EQ(form->SPListBox->item(0)->text(), QStringLiteral("Timer0 UART "));
  EXPECT_EQ(form->SPListBox->item(1)->text(), QStringLiteral("Traiter Timer0_Ovr"));
  EXPECT_EQ(form->SPListBox->item(2)->text(), QStringLiteral("Ebauche de programme"));
  // Page marks: timer 0 and the USART in use.
  const QIcon unused = form->_Classeur->tabIcon(3);
  EXPECT_NE(form->_Classeur->tabIcon(2).cacheKey(), unused.cacheKey());

  form->ShowItem(0);
  const std::string preview = fromQ(form->edCodeInit->text());
  EXPECT_EQ(preview.rfind("cli();", 0), 0u) << preview;
  EXPECT_NE(preview.find("UCSRC = 0x86;"), std::string::npos);
  EXPECT_TRUE(form->bCopy->isEnabled());
  form->bCopyClick();
  EXPECT_EQ(fromQ(QApplication::clipboard()->text()), preview);
  EXPECT_FALSE(form->bCopy->isEnabled());
  TempDir dir;
  ASSERT_TRUE(form->SaveToFile(dir.file("init.c")));
  std::string saved;
  ASSERT_TRUE(readFileBytes(dir.file("init.c"), saved));
  EXPECT_EQ(saved, cp1252ToUtf8(preview));
  // A press never places anything when the builder is the whole program.
  form->PlaceItem(0, true);
  EXPECT_EQ(form->SPListBox->count(), 3);
  form->close();
}

TEST_F(AvrBuilderForm, RefusedValueEmptiesTheListWithAFrenchMessage) {
  form->Go(nullptr, nullptr, true);
  chooseTimerAndUart();
  ASSERT_EQ(form->SPListBox->count(), 3);
  form->timers[0].value->setText(QStringLiteral("dix"));
  form->ExpTimerTimer();
  EXPECT_EQ(form->SPListBox->count(), 0);
  EXPECT_TRUE(form->errorLabel->isVisibleTo(form.get()));
  EXPECT_NE(fromQ(form->errorLabel->text()).find("Timer 0 : la valeur \"dix\""), std::string::npos);
  form->timers[0].value->setText(QStringLiteral("10"));
  form->ExpTimerTimer();
  EXPECT_EQ(form->SPListBox->count(), 3);
  EXPECT_FALSE(form->errorLabel->isVisibleTo(form.get()));
  form->close();
}

TEST_F(AvrBuilderForm, EntriesGoToTheHostOrTheCallersText) {
  std::vector<TBuilderPlacement> placed;
  TBuilderHost host;
  host.hasInsertPoint = [] { return true; };
  bool followsPointer = false;
  host.place = [&placed, &followsPointer](const TBuilderPlacement& p, int kind) {
    EXPECT_EQ(kind, 1);
    placed.push_back(p);
    return followsPointer;
  };
  form->Go(nullptr, &host, true);
  EXPECT_FALSE(form->bCopy->isVisible());
  chooseTimerAndUart();
  ASSERT_EQ(form->SPListBox->count(), 2);
  form->PlaceItem(0, true);
  EXPECT_TRUE(form->isVisible());
  form->PlaceItem(0, true);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].action, TBuilderPlacement::SequenceModule);
  EXPECT_EQ(placed[1].title, "Traiter Timer0_Ovr");
  EXPECT_EQ(form->SPListBox->count(), 0);
  // Its last entry placed, the builder closes.
  EXPECT_FALSE(form->isVisible());
  // An automatic placement that found no place hands the module to the pointer: the
  // builder steps aside until the drop.
  followsPointer = true;
  form->Go(nullptr, &host, true);
  chooseTimerAndUart();
  form->PlaceItem(0, true);
  EXPECT_FALSE(form->isVisible());

  // From a sequence dialog: the chosen sequence replaces its text.
  std::string caller;
  form->Go(&caller, nullptr, true);
  chooseTimerAndUart();
  form->PlaceItem(0, true);
  EXPECT_EQ(caller.rfind("cli();  // Pas d'interruption", 0), 0u) << caller;
}

// Reopened after the drop of an entry placed by hand, the builder offers what is left to
// place, not that entry again; opened anew, it offers every entry.
TEST_F(AvrBuilderForm, AReopeningAfterADropOffersOnlyWhatIsLeft) {
  TBuilderHost host;
  host.hasInsertPoint = [] { return false; };
  host.place = [](const TBuilderPlacement&, int) { return true; };
  form->Go(nullptr, &host, true);
  chooseTimerAndUart();
  ASSERT_EQ(form->SPListBox->count(), 2);
  const QString placed = form->SPListBox->item(0)->text();
  form->PlaceItem(0, false);
  EXPECT_FALSE(form->isVisible());
  form->Go(nullptr, &host, true, true);
  form->Actualiser();  // a regeneration too leaves the placed entry out
  form->ExpTimerTimer();
  ASSERT_EQ(form->SPListBox->count(), 1);
  EXPECT_NE(form->SPListBox->item(0)->text(), placed);
  form->close();
  form->Go(nullptr, &host, true);
  form->ExpTimerTimer();
  EXPECT_EQ(form->SPListBox->count(), 2);
  form->close();
}

// Reopened after a drop, the builder keeps the choices the placed entry came from: the
// external interrupt stays chosen, its routine is still offered and the initialisation
// placed is not offered again.
TEST_F(AvrBuilderForm, AReopeningAfterADropKeepsTheChoices) {
  TBuilderHost host;
  host.hasInsertPoint = [] { return false; };
  host.place = [](const TBuilderPlacement&, int) { return true; };
  form->Go(nullptr, &host, true);
  form->rgInt0->setCurrentIndex(3);
  chooseTimerAndUart();
  ASSERT_EQ(form->SPListBox->count(), 3);
  EXPECT_EQ(form->SPListBox->item(1)->text(), QStringLiteral("Traiter Int0"));
  form->PlaceItem(0, false);
  form->Go(nullptr, &host, true, true);
  form->ExpTimerTimer();
  EXPECT_EQ(form->rgInt0->currentIndex(), 3);
  ASSERT_EQ(form->SPListBox->count(), 2);
  EXPECT_EQ(form->SPListBox->item(0)->text(), QStringLiteral("Traiter Int0"));
  form->close();
}

// A TWI value that cannot be used is shown red even when its field is empty.
TEST_F(AvrBuilderForm, AnEmptyTwiValueIsFramedRed) {
  form->Go(nullptr, nullptr, true);
  form->cbTWI->setChecked(true);
  form->edAdrSlave->setText(QStringLiteral("20"));
  EXPECT_EQ(form->edAdrSlave->styleSheet().indexOf(QStringLiteral("border")), -1);
  for (QLineEdit* field : {form->edAdrSlave, form->edBitRate}) {
    field->clear();
    EXPECT_NE(field->styleSheet().indexOf(QStringLiteral("border: 2px solid #d00000")), -1)
        << fromQ(field->styleSheet());
  }
  form->edAdrSlave->setText(QStringLiteral("80"));  // out of range: red, framed
  EXPECT_NE(form->edAdrSlave->styleSheet().indexOf(QStringLiteral("border: 2px solid #d00000")), -1);
  form->close();
}

TEST_F(AvrBuilderForm, PortPageWritesDirectionLines) {
  form->Go(nullptr, nullptr, true);
  ASSERT_EQ(form->rgPorts->count(), 4);
  // No port chosen: a French warning.
  form->FlechesClick();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Veuillez choisir un port SVP");
  form->rgPorts->setCurrentIndex(1);
  form->Fleches[0]->setChecked(true);
  form->Fleches[1]->setChecked(true);
  EXPECT_EQ(form->edBroches->text(), QStringLiteral("DDRB  = 0b00000011;"));
  form->bFormatClick();
  EXPECT_EQ(form->edBroches->text(), QStringLiteral("DDRB  = 0x03;"));
  form->cbPullUp->setChecked(true);
  form->PullUps[7]->setChecked(true);
  form->bAjouterClick();
  EXPECT_EQ(form->ddrMemo->toPlainText(),
            toQ("DDRB  = 0x03;  // Direction de données pour PORTB\nPORTB = 0b10000000;  // Résistances de rappel"));
  form->ExpTimerTimer();
  ASSERT_GE(form->SPListBox->count(), 1);
  EXPECT_EQ(form->SPListBox->item(0)->text(), QStringLiteral("Ports "));
  form->close();
}

}  // namespace
