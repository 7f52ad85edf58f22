/*
 * Plays the user in the small modal dialogs: types, picks from lists, confirms or cancels, and
 * checks both what the dialog showed and what the caller got back. Each dialog is opened by a
 * blocking call, so a WhenShown created just before it carries the user's actions. The
 * expectations inside those lambdas see the live form, the ones after the call see the returned
 * text. The notice at the end needs no answer: it is looked at while visible and must be gone when
 * its call returns.
 */
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QTextDocument>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "common/common_services.h"
#include "common/forms/choix_form.h"
#include "common/forms/delay_msg_form.h"
#include "common/forms/get_str_form.h"
#include "common/forms/get_txt_form.h"
#include "common/forms/message_dialog.h"
#include "platform/codec.h"
#include "test_app.h"

namespace {

// Opens the list and clicks its entry i, as a user would.
void clickEntry(QComboBox* box, int i) {
  // The list must be open before its view can say where an entry lies. That rectangle is in the
  // viewport's coordinates, so the click goes to the viewport too.
  box->showPopup();
  QAbstractItemView* view = box->view();
  const QRect r = view->visualRect(view->model()->index(i, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
}

// Types text key by key (QTest's own typing takes ASCII only).
void typeText(QWidget* w, const QString& text) {
  for (QChar c : text)
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Clicks a radio button on its round indicator (its wide empty right part takes no click).
void clickRadio(QRadioButton* b) {
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

std::vector<std::string> entries(QComboBox* box) {
  std::vector<std::string> out;
  for (int i = 0; i < box->count(); ++i) out.push_back(fromQ(box->itemText(i)));
  return out;
}

TEST(AskString, TypedTextConfirmedOrCancelled) {
  testApp();
  // The string is both the proposed text and the result, so it carries over from one block to the
  // next. The blocks also end each answerer before the next one starts looking for a form of the
  // same type.
  std::string text = "départ";
  {
    WhenShown<TGetStrForm> user([](TGetStrForm* f) {
      EXPECT_EQ(fromQ(f->windowTitle()), "Nom du fichier");
      EXPECT_EQ(fromQ(f->Edit1->text()), "départ");
      EXPECT_FALSE(f->Cb1->isVisible());
      f->Edit1->clear();
      typeText(f->Edit1, toQ("arrivée,"));
      QTest::mouseClick(f->bOk, Qt::LeftButton);
    });
    EXPECT_TRUE(AskString("Nom du fichier", text, 0, 0, false));
  }
  EXPECT_EQ(text, "arrivée");  // the final "," goes
  {
    WhenShown<TGetStrForm> user([](TGetStrForm* f) {
      QTest::keyClicks(f->Edit1, QStringLiteral("xyz"));
      QTest::keyClick(f->Edit1, Qt::Key_Escape);
    });
    EXPECT_FALSE(AskString("Nom", text, 0, 0, false));
  }
  // The typed "xyz" was thrown away with Escape; the caller's string is written on confirmation
  // only.
  EXPECT_EQ(text, "arrivée");
  {
    WhenShown<TGetStrForm> user([](TGetStrForm* f) { QTest::keyClick(f->Edit1, Qt::Key_Return); });
    EXPECT_TRUE(AskString(std::string(200, 'c'), text, 420, 0, false));
  }
}

TEST(AskString, ListOfWordsClosesOnAClick) {
  testApp();
  // Both the space and the tab separate words.
  std::string text = "rouge vert\tbleu";
  WhenShown<TGetStrForm> user([](TGetStrForm* f) {
    EXPECT_EQ(entries(f->Cb1), (std::vector<std::string>{"rouge", "vert", "bleu"}));
    EXPECT_FALSE(f->Edit1->isVisible());
    EXPECT_FALSE(f->bOk->isVisible());
    // There is no OK button in this mode, so the click on an entry is itself the confirmation.
    clickEntry(f->Cb1, 1);
  });
  EXPECT_TRUE(AskString("Couleur", text, 0, kAskList, false));
  EXPECT_EQ(text, "vert");
}

TEST(AskString, AppendModeCollectsChoices) {
  testApp();
  std::string text = "a b c";
  WhenShown<TGetStrForm> user([](TGetStrForm* f) {
    EXPECT_TRUE(f->Edit1->isVisible());
    clickEntry(f->Cb1, 0);
    clickEntry(f->Cb1, 2);
    // In append mode a click must not close the dialog, or the second choice could not be made.
    // The two choices are joined with a comma.
    EXPECT_TRUE(f->isVisible());
    QTest::mouseClick(f->bOk, Qt::LeftButton);
  });
  EXPECT_TRUE(AskString("Bits", text, 0, kAskList | kAskListAppend, false));
  EXPECT_EQ(text, "a,c");
}

TEST(AskString, ListTextAnswerHidesOkOnThePrompt) {
  testApp();
  // Three lines go in but two entries come out: a line counts when its line break is there.
  std::string text = "un\r\ndeux\r\ntrois";  // no line break after the last line
  WhenShown<TGetStrForm> user([](TGetStrForm* f) {
    EXPECT_EQ(entries(f->Cb1), (std::vector<std::string>{"un", "deux"}));
    // The prompt is the box's current text without being one of its entries, and OK stays hidden
    // until a real entry replaces it.
    EXPECT_EQ(fromQ(f->Cb1->currentText()), " Choisir dans la liste ou saisir directement");
    EXPECT_FALSE(f->bOk->isVisible());
    clickEntry(f->Cb1, 1);
    EXPECT_TRUE(f->bOk->isVisible());
    QTest::mouseClick(f->bOk, Qt::LeftButton);
  });
  EXPECT_TRUE(AskString("Ligne", text, 0, kAskList | kAskListLines | kAskListIsAnswer, false));
  EXPECT_EQ(text, "deux");
}

TEST(TChoixForm, ClickOnAnAnswerChoosesIt) {
  testApp();
  TChoixForm form;
  WhenShown<TChoixForm> user([](TChoixForm* f) {
    const auto buttons = f->rg->findChildren<QRadioButton*>();
    // The three answers come from "0|1|Annuler|", each closed by its "|". ASSERT stops here if the
    // count differs, as the list is indexed below.
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(fromQ(f->REd->toPlainText()), "Comment démarrer ?\nAvec un modèle");
    clickRadio(buttons[1]);
  });
  form.Choisir("Comment démarrer ?\rAvec un modèle", "0|1|Annuler|", "Choix");
  EXPECT_EQ(form.ChosenIndex(), 1);
  EXPECT_EQ(form.ChosenText(), "1");
  EXPECT_EQ(fromQ(form.windowTitle()), "Choix");

  // The first answerer is still alive but stopped its timer when it fired, so this one alone acts
  // on the second showing.
  WhenShown<TChoixForm> again([](TChoixForm* f) {
    const auto buttons = f->rg->findChildren<QRadioButton*>();
    EXPECT_EQ(buttons.size(), 1);        // "Annuler" has no final "|"
    QTest::keyClick(f, Qt::Key_Escape);  // no way out but an answer
    EXPECT_TRUE(f->isVisible());
    clickRadio(buttons[0]);
  });
  form.Choisir("", "Oui|Annuler", "Choix");
  EXPECT_EQ(form.ChosenIndex(), 0);
  EXPECT_EQ(form.ChosenText(), "Oui");
}

TEST(TChoixForm, TheNewFlowchartQuestionShowsWhole) {
  testApp();
  TChoixForm form;
  const std::string caption = "Comment démarrer ce nouvel algorigramme ?";
  WhenShown<TChoixForm> user([&caption](TChoixForm* f) {
    // Every line of the explanation fits the editor's visible room, beside the scroll bar.
    const QFontMetrics fm(f->REd->font());
    // The document keeps a margin on both sides of the text, so it is taken off twice.
    const int room = f->REd->viewport()->width() - 2 * static_cast<int>(f->REd->document()->documentMargin());
    for (const QString& line : f->REd->toPlainText().split(QLatin1Char('\n')))
      EXPECT_LE(fm.horizontalAdvance(line), room) << fromQ(line);
    // Blank lines count as well: with one line per carriage return, the text below makes six.
    const int lines = static_cast<int>(f->REd->toPlainText().split(QLatin1Char('\n')).size());
    EXPECT_LE(lines * fm.lineSpacing(), f->REd->viewport()->height());
    EXPECT_GE(f->width(), QFontMetrics(f->font()).horizontalAdvance(toQ(caption)));
    // Fitting the text must not make the form larger than a screen of 1280 by 800.
    EXPECT_LE(f->width(), 1280);
    EXPECT_LE(f->height(), 800);
    clickRadio(f->rg->findChildren<QRadioButton*>().front());
  });
  form.Choisir(
      "Vous pouvez utiliser un modèle.\r\rSinon, cliquer sur \"Page vide\".\r\r\"Page vide et liens auto\" active le\r"
      "tracé automatique des liens.",
      "Exemple|Page vide|Page vide et liens auto|", caption);
  EXPECT_EQ(form.ChosenText(), "Exemple");
}

TEST(TGetTxtForm, EditsWithCrLfOrLeavesTheTextOnCancel) {
  testApp();
  TGetTxtForm form;
  std::string text = "ligne 1\r\nligne 2";
  {
    WhenShown<TGetTxtForm> user([](TGetTxtForm* f) {
      // The editor works with bare line feeds; the CR LF pairs come back when the text is
      // returned, as the last check shows.
      EXPECT_EQ(fromQ(f->reTexte->toPlainText()), "ligne 1\nligne 2");
      f->reTexte->clear();
      QTest::mouseClick(f->bAnnule, Qt::LeftButton);
    });
    EXPECT_FALSE(form.Go("Composants", text, false));
  }
  EXPECT_EQ(text, "ligne 1\r\nligne 2");
  {
    WhenShown<TGetTxtForm> user([](TGetTxtForm* f) {
      QTest::mouseMove(f->reTexte->viewport(), QPoint(20, 20));
      QTest::mouseMove(f->reTexte->viewport(), QPoint(30, 25));
      // With the last argument true the editor is empty at this point, although the caller's
      // string still holds two lines. What is typed next becomes the whole result.
      EXPECT_EQ(f->reTexte->toPlainText(), QString());
      f->reTexte->setFocus();
      QTest::keyClicks(f->reTexte, QStringLiteral("a"));
      QTest::keyClick(f->reTexte, Qt::Key_Return);
      typeText(f->reTexte, toQ("é"));
      QTest::mouseClick(f->bOk, Qt::LeftButton);
    });
    EXPECT_TRUE(form.Go("Texte", text, true));
  }
  EXPECT_EQ(text, "a\r\né");
}

TEST(TDelayMsgForm, NoticeShowsItsTextsThenGoes) {
  testApp();
  installQtCommonServices();
  std::string message, hint;
  WhenShown<TDelayMsgForm> look([&](TDelayMsgForm* f) {
    message = fromQ(f->dlLab->text());
    hint = fromQ(f->ConseilLab->text());
    // "Fichier sauvé" has 13 characters, which makes 22 * 13 = 286; counting its UTF-8 bytes would
    // give 14, since "é" takes two.
    EXPECT_EQ(f->width(), 22 * 13);
  });
  ShowNotice(300, "Fichier sauvé", "Patienter");
  // Checked from copies, because the form is no longer shown. Had it never appeared, both strings
  // would be empty and fail here.
  EXPECT_EQ(message, "Fichier sauvé");
  EXPECT_EQ(hint, "Patienter..");
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<TDelayMsgForm*>(w) && w->isVisible());
  // Takes out the message service and the wait hook, which would otherwise stay in place for the
  // tests that follow.
  setMessageService(nullptr);
  SetEventWaitHook({});
}

}  // namespace
