// The "structure from an algorithm" dialog driven from the keyboard: Enter chooses the
// structure, goes from one line to fill to the next without breaking the template, and
// ends with OK once nothing is left to fill.

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include "../../common/forms/test_app.h"
#include "codegen/forms/algo_macro_form.h"
#include "platform/codec.h"
#include "platform/message_service.h"

namespace {

TEST(AlgoMacroForm, EnterLeadsFromLineToLineUpToOk) {
  RecordingMessageService quiet;
  ScopedMessageService scope(quiet);
  TAlgoMacroForm form("/nonexistent/");
  std::vector<std::string> seen;
  WhenShown<TAlgoMacroForm> act([&](TAlgoMacroForm* f) {
    f->Sm->setCursorPosition(4, 2);  // " Tant_que .. Faire .."
    QTest::keyClick(f->Sm, Qt::Key_Return);
    seen.push_back(fromQ(f->Sm->text(2)));
    QTest::keyClick(f->Sm, Qt::Key_Return);  // to the condition line
    QTest::keyClicks(f->Sm, QStringLiteral("bouton"));
    EXPECT_FALSE(f->bOk->isEnabled());
    QTest::keyClick(f->Sm, Qt::Key_Return);  // to the action line
    QTest::keyClicks(f->Sm, QStringLiteral("   allumer"));
    EXPECT_TRUE(f->bOk->isEnabled());
    seen.push_back(std::to_string(f->Sm->lines()));
    QTest::keyClick(f->Sm, Qt::Key_Return);  // nothing left to fill: OK
  });
  EXPECT_EQ(form.Go(), amWhile);
  EXPECT_TRUE(act.fired());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "Tant_Que <Nom de la condition>\r\n");
  EXPECT_EQ(seen[1], "5");  // no line added
  EXPECT_EQ(form.model().Lines[2], "Tant_Que bouton");
  EXPECT_EQ(form.model().Lines[3], "   allumer");
}

// Escape closes the dialog as "Annuler" does, from the memo (which would keep the key for
// itself) as from any other field.
TEST(AlgoMacroForm, EscapeCancelsFromEveryField) {
  RecordingMessageService quiet;
  ScopedMessageService scope(quiet);
  TAlgoMacroForm form("/nonexistent/");
  for (const bool inMemo : {true, false}) {
    WhenShown<TAlgoMacroForm> act([&](TAlgoMacroForm* f) {
      f->Sm->setCursorPosition(4, 2);
      QTest::keyClick(f->Sm, Qt::Key_Return);  // a structure chosen: OK would give it
      QTest::keyClick(inMemo ? static_cast<QWidget*>(f->Sm) : f->cbExemples, Qt::Key_Escape);
    });
    EXPECT_EQ(form.Go(), amCancelled);
    EXPECT_TRUE(act.fired());
  }
}

}  // namespace
