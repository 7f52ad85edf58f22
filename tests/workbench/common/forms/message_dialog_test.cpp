/*
 * Opens real Qt message boxes, answers them with clicks and keys, and checks their text, icon,
 * buttons, position and return value. A box is modal, so the call that opens it returns only after
 * the answer; the tests therefore arm a WhenShown first, whose timer runs the answering code
 * inside the box's own event loop. What that code sees is copied into variables of the test and
 * compared after the call has returned. The first test also sends its messages through a recording
 * service and expects both to agree.
 */
#include "common/forms/message_dialog.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

#include "common/common_services.h"
#include "platform/codec.h"
#include "test_app.h"

namespace {

// What the user saw in the Qt box, turned back into the workbench's form of the text.
struct Seen {
  std::string text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  int visibleButtons = 0;
  std::string labels;  // the visible buttons' texts, separated by "|"
};

// Shows one message through the Qt service and answers it with a click on answer (or by
// Escape when answer is NoButton).
bool showAndAnswer(const std::string& text, uint8_t kind, QMessageBox::StandardButton answer,
                   Seen& seen) {
  WhenShown<QMessageBox> answerer([&](QMessageBox* box) {
    QString shown = box->text();
    // Qt holds line feeds where the workbench's text has carriage returns, so they are turned back
    // before the text is compared with the recorder's copy.
    shown.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    // The whole struct is replaced, which also resets the count and the labels that the loop below
    // adds to.
    seen = {fromQ(shown), box->icon(), box->standardButtons(), 0, {}};
    for (QAbstractButton* b : box->buttons()) {
      if (!b->isVisible()) continue;
      ++seen.visibleButtons;
      seen.labels += (seen.labels.empty() ? "" : "|") + fromQ(b->text());
    }
    // NoButton names nothing that could be clicked, so such a box is left by its Escape key.
    if (answer == QMessageBox::NoButton)
      QTest::keyClick(box, Qt::Key_Escape);
    else
      QTest::mouseClick(box->button(answer), Qt::LeftButton);
  });
  QtMessageService service;
  bool result = service.show(text, kind, 0, 0);
  // Without this check a box that was never found would leave seen empty and show up only as
  // confusing mismatches in the caller.
  EXPECT_TRUE(answerer.fired());
  return result;
}

TEST(QtMessageService, ShowsWhatTheRecorderKeepsAndAnswersLikeIt) {
  testApp();
  struct Case {
    std::string text;
    uint8_t kind;
    QMessageBox::StandardButton click;
    bool expected;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
  } cases[] = {
      {"Fichier sauvé.", 0, QMessageBox::Ok, false, QMessageBox::Information, QMessageBox::Ok},
      {"Utiliser ce fichier ?\r\rOui ou non", 1, QMessageBox::Yes, true, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No},
      {"Utiliser ce fichier ?", 1, QMessageBox::No, false, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No},
      {"Fermé sans réponse ?", 1, QMessageBox::NoButton, false, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No},
      {"Attention: <b>pas</b> de balise", 2, QMessageBox::Ok, false, QMessageBox::Warning,
       QMessageBox::Ok},
      {"Erreur: Fichier \"a.alm\" non trouvé.", 3, QMessageBox::Ok, false, QMessageBox::Critical,
       QMessageBox::Ok},
      {"Écraser le fichier ?", 4, QMessageBox::Yes, true, QMessageBox::Warning,
       QMessageBox::Yes | QMessageBox::No},
      {"Patienter", 5, QMessageBox::NoButton, false, QMessageBox::Warning, QMessageBox::NoButton},
      {"Genre inconnu", 9, QMessageBox::Ok, false, QMessageBox::Information, QMessageBox::Ok},
  };
  for (const auto& c : cases) {
    RecordingMessageService recorder;
    {
      // The inner block ends the scope before the Qt box opens, while the recorder itself lives on
      // so that its list can be read below.
      ScopedMessageService scope(recorder);
      recorder.queueAnswers({c.expected});
      EXPECT_EQ(ShowMsg(c.text, c.kind), c.expected);
    }
    Seen seen;
    EXPECT_EQ(showAndAnswer(c.text, c.kind, c.click, seen), c.expected) << c.text;
    // An assertion that ends the test, because element 0 is read on the next line.
    ASSERT_EQ(recorder.shown().size(), 1u);
    EXPECT_EQ(seen.text, recorder.shown()[0].text);
    EXPECT_EQ(seen.icon, c.icon) << c.text;
    EXPECT_EQ(seen.buttons, c.buttons) << c.text;
    // The expected count follows from the button set: 0 for kind 5 with no buttons, 2 when No is
    // among them as for kinds 1 and 4, otherwise 1 for a lone Ok.
    EXPECT_EQ(seen.visibleButtons, static_cast<int>(c.buttons.toInt() == 0          ? 0
                                                    : (c.buttons & QMessageBox::No) ? 2
                                                                                    : 1))
        << c.text;
    if (c.buttons & QMessageBox::No) {
      EXPECT_NE(seen.labels.find("Oui"), std::string::npos) << seen.labels;
      EXPECT_NE(seen.labels.find("Non"), std::string::npos) << seen.labels;
    }
  }
}

// The question that may be cancelled: Escape and the close box cancel, never answer No.
TEST(QtMessageService, AYesNoCancelQuestionIsCancelledByEscapeAndTheCloseBox) {
  testApp();
  QtMessageService service;
  // Asks the same question with a given way of answering and returns the result: 1 for Yes, 0 for
  // No, -1 for cancelled.
  const auto ask = [&](const std::function<void(QMessageBox*)>& answer, std::string* labels = nullptr) {
    WhenShown<QMessageBox> answerer([&](QMessageBox* box) {
      // The labels are gathered before the answer is given, since the answer ends the box.
      if (labels)
        for (QAbstractButton* b : box->buttons()) *labels += fromQ(b->text()) + "|";
      answer(box);
    });
    const int result = service.askYesNoCancel("Sauvegarder \"essai\" ?");
    EXPECT_TRUE(answerer.fired());
    return result;
  };
  std::string labels;
  EXPECT_EQ(ask([](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, &labels), -1);
  for (const char* label : {"Oui|", "Non|", "Annuler|"}) EXPECT_NE(labels.find(label), std::string::npos) << labels;
  EXPECT_EQ(ask([](QMessageBox* b) { b->close(); }), -1);
  EXPECT_EQ(ask([](QMessageBox* b) { QTest::mouseClick(b->button(QMessageBox::No), Qt::LeftButton); }), 0);
  // Return presses no particular button, so the 1 shows that Yes is the default.
  EXPECT_EQ(ask([](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); }), 1);
}

TEST(QtMessageService, PlacesTheBoxBelowTheActiveWindowsClientTop) {
  testApp();
  QWidget owner;
  owner.setGeometry(200, 150, 400, 300);
  owner.show();
  owner.activateWindow();
  // The box is placed relative to the active window, so the test cannot go on until the owner
  // really is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
  QPoint boxAt;
  WhenShown<QMessageBox> answerer([&](QMessageBox* box) {
    boxAt = box->frameGeometry().topLeft();
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  QtMessageService().show("Ici", 0, 30, 40);
  // The two offsets start from different edges: x counts from the left of the frame, y from the
  // top of the client area. With the client top at 150, the box is expected at 150 + 40 = 190,
  // whatever the height of the title bar.
  EXPECT_EQ(boxAt, QPoint(owner.frameGeometry().left() + 30, owner.geometry().top() + 40));
}

TEST(QtServices, InstalledHooksServeShowMsgAndWaitMs) {
  testApp();
  installQtCommonServices();
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(5);
  WaitMs(200);  // events keep flowing during the wait
  // A 5 ms timer could tick about 40 times in 200 ms; asking for 3 leaves room for a slow machine.
  EXPECT_GE(ticks, 3);
  const int before = ticks;
  WaitMs(30, true);  // no event processing
  // Compared at once, before anything runs the event loop again; a tick that fell due during the
  // wait would be delivered there.
  EXPECT_EQ(ticks, before);

  Seen seen;
  WhenShown<QMessageBox> answerer([&](QMessageBox* box) {
    seen.text = fromQ(box->text());
    QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
  });
  EXPECT_TRUE(ShowMsg("Oui ?", 1));
  EXPECT_EQ(seen.text, "Oui ?");
  EXPECT_FALSE(IsCtrlDown(false));
  // The service was installed for the whole process, so it is taken out again before other tests
  // run.
  setMessageService(nullptr);
}

}  // namespace
