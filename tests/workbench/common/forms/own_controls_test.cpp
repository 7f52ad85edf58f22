/*
 * Drives the workbench's own controls with simulated mouse events, direct events and plain calls,
 * and checks the state they end in. Tests that need widgets call testApp() first, because a
 * QWidget cannot exist without the QApplication. The rules that are free functions, such as
 * splitting a text, placing a caption or sizing a dragged panel, are checked with plain numbers
 * and need no window. Callbacks of the controls write into variables of the test, which are
 * compared after the action.
 */
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include "common/forms/adv_panel.h"
#include "common/forms/owner_drawn_lists.h"
#include "common/forms/page_control.h"
#include "common/forms/relief_controls.h"
#include "platform/codec.h"
#include "test_app.h"

namespace {

// A shown control with three closable tabs that logs its callbacks. The lambdas hold this, so an
// object of this type must stay where it was built and not be copied or moved.
struct Pages {
  TPageExtControl control;
  std::vector<int> clicks, deletes;
  Pages() {
    control.SetCloseBtn(true);
    for (const char* name : {"un", "deux", "trois"}) control.addTab(new QWidget, toQ(name));
    // Set after the tabs were added, so the logs hold just what the test itself causes.
    control.OnTabClick = [this](int i) { clicks.push_back(i); };
    control.OnTabDelete = [this](int i) { deletes.push_back(i); };
    control.resize(400, 300);
    control.show();
  }
  void pressClose(int i) {
    QWidget* button = control.tabBar()->tabButton(i, QTabBar::RightSide);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }
};

TEST(PageExtControl, CloseButtonSelectsAsksAndRequests) {
  testApp();
  Pages p;
  p.pressClose(2);  // an unselected tab: selected first, then its close request
  EXPECT_EQ(p.control.currentIndex(), 2);
  EXPECT_TRUE(p.control.CloseRequest);
  // The flag is cleared by hand so that the next press, which OnTabClose refuses, can be seen to
  // leave it false.
  p.control.CloseRequest = false;
  p.control.OnTabClose = [](int) { return false; };
  p.pressClose(1);
  EXPECT_FALSE(p.control.CloseRequest);
  // The press on tab 2 ended as a close request and is not in the list; the refused press on tab 1
  // was reported as an ordinary tab click.
  EXPECT_EQ(p.clicks, std::vector<int>{1});
}

TEST(PageExtControl, RemovalMovesSelectionToSameIndexOrLast) {
  testApp();
  Pages p;
  p.control.setCurrentIndex(2);
  p.control.RemovePage(p.control.widget(2));  // the last: the new last is selected
  EXPECT_EQ(p.control.currentIndex(), 1);
  p.control.setCurrentIndex(0);
  p.control.RemovePage(p.control.widget(0));  // an earlier one: the tab taking its index
  EXPECT_EQ(p.control.currentIndex(), 0);
  EXPECT_EQ(fromQ(p.control.tabText(0)), "deux");
  // The indices are those at the time of each removal: "trois" went from 2, then "un" from 0.
  EXPECT_EQ(p.deletes, (std::vector<int>{2, 0}));
  p.control.RemovePage(p.control.widget(0));
  // With the last page gone there is nothing to select, hence -1.
  EXPECT_EQ(p.control.currentIndex(), -1);
}

TEST(PageControlEx, NextEnabledPageWithoutWrap) {
  testApp();
  TPageControlEx pages;
  QWidget* w[3];
  for (auto& page : w) pages.addWidget(page = new QWidget);
  // With the middle page disabled, a step forward from page 0 must land on 2 and a step back from
  // 2 on 0. A null start means from the first page going forward and from the last going back;
  // past either end the answer is null.
  w[1]->setEnabled(false);
  EXPECT_EQ(pages.FindNextEnabledPage(w[0], true), w[2]);
  EXPECT_EQ(pages.FindNextEnabledPage(nullptr, false), w[2]);
  EXPECT_EQ(pages.FindNextEnabledPage(nullptr, true), w[0]);
  EXPECT_EQ(pages.FindNextEnabledPage(w[2], true), nullptr);
  EXPECT_EQ(pages.FindNextEnabledPage(w[2], false), w[0]);
}

TEST(DropButton, ThePressDecidesFaceOrMenu) {
  testApp();
  TrbTnDrop button;
  // At a width of 60, x = 10 lies on the face and x = 55 on the arrow.
  button.resize(60, 22);
  button.PMenu()->addAction(toQ("récent.alm"));
  button.show();
  QSignalSpy up(&button, &TrbTnDrop::mouseUp);
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(55, 10));  // released over the arrow
  EXPECT_EQ(up.count(), 1);
  EXPECT_FALSE(button.PMenu()->isVisible());
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(55, 10));
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));  // released over the face
  // Still 1: a press on the arrow opens the menu and sends no mouseUp, even when the release falls
  // on the face.
  EXPECT_EQ(up.count(), 1);
  EXPECT_TRUE(button.PMenu()->isVisible());
  // Hidden first, so that the last check tells whether the disabled button opened it anew.
  button.PMenu()->hide();
  button.setEnabled(false);
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(55, 10));
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(55, 10));
  EXPECT_FALSE(button.PMenu()->isVisible());
}

TEST(ReliefLabel, SensibleSinksUnderThePointer) {
  testApp();
  TRBLabel label(toQ("Titre"));
  label.Sensible = true;
  label.show();
  // The pointer's coming and going is sent as events straight to the label; sendEvent returns
  // after they are handled, so the style can be read at once.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(&label, &enter);
  EXPECT_EQ(label.TextStyle(), TRBLabel::tsRecessed);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&label, &leave);
  EXPECT_EQ(label.TextStyle(), TRBLabel::tsRaised);
}

// The separator stays at the end of the first part. With repOnly a closing separator belongs to
// the last name, so "C:\a\b\" gives "C:\a\" and "b\"; a text without a separator goes whole into
// the second part.
TEST(TwoPartItems, SplitAtTheLastSeparator) {
  struct Case {
    std::string text;
    char sep;
    bool repOnly;
    std::string first, second;
  } cases[] = {
      {"C:\\a\\b\\", '\\', true, "C:\\a\\", "b\\"},
      {"C:\\a\\f.alm", '\\', false, "C:\\a\\", "f.alm"},
      {"sans", '\\', false, "", "sans"},
      {"unsigned char", ' ', false, "unsigned ", "char"},
      {"Tous_vecteurs", '_', false, "Tous_", "vecteurs"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SplitTwoPart(c.text, c.sep, c.repOnly), std::make_pair(c.first, c.second)) << c.text;
}

TEST(TwoPartItems, CaptionPlacesAndTextSelection) {
  testApp();
  // With a gap of 2, above is 50 - 14 - 2 = 34 and below 50 + 24 + 2 = 76. To the right is 100 +
  // 120 + 2 = 222 and to the left 100 - 40 - 2 = 58, both centred at 50 + (24 - 14) / 2 = 55.
  const QRect combo(100, 50, 120, 24);
  const QSize label(40, 14);
  EXPECT_EQ(TitrePlace(TrbComboBox::HautP, combo, label, 2), QPoint(100, 34));
  EXPECT_EQ(TitrePlace(TrbComboBox::BasP, combo, label, 2), QPoint(100, 76));
  EXPECT_EQ(TitrePlace(TrbComboBox::DroiteP, combo, label, 2), QPoint(222, 55));
  EXPECT_EQ(TitrePlace(TrbComboBox::GaucheP, combo, label, 2), QPoint(58, 55));
  QWidget form;
  auto* box = new TrbComboBox(&form);
  box->addItems({toQ("int"), toQ("char")});
  box->SelectionneTexte(toQ("char"));
  EXPECT_EQ(box->currentIndex(), 1);
  box->SelectionneTexte(toQ("CHAR"));  // case counts: the first item
  EXPECT_EQ(box->currentIndex(), 0);
  // The caption is a child of the form and not of the combo box, since it lies outside the box's
  // rectangle.
  EXPECT_EQ(box->Titre()->parentWidget(), &form);
}

TEST(ComboHint, DocumentedChoiceKeepsTheWordAndTellsOnce) {
  testApp();
  QStatusBar bar;
  TComboHint box;
  box.Doc = true;
  box.StatusBar = &bar;
  int told = 0;
  box.OnNewText = [&] { ++told; };
  box.addItems({toQ("cpt compteur de boucle"), toQ("i indice")});
  box.show();
  box.showPopup();
  // Selecting between showPopup and hidePopup imitates a choice from the open list; after closing,
  // only the first word of the entry is left.
  box.setCurrentIndex(0);
  box.hidePopup();
  EXPECT_EQ(fromQ(box.currentText()), "cpt");
  // The text is told after a short timer: wait for it as long as a loaded machine needs, then
  // long enough again to see a second telling if there were one.
  EXPECT_TRUE(QTest::qWaitFor([&] { return told > 0; }, 10000));
  QTest::qWait(150);
  EXPECT_EQ(told, 1);
  // Opening a box without entries disables it.
  TComboHint empty;
  empty.showPopup();
  EXPECT_FALSE(empty.isEnabled());
}

TEST(BmpListBox, PictureCellAndHeight) {
  testApp();
  TBmpListBox list;
  QImage strip(30, 12, QImage::Format_RGB32);  // two cells
  strip.fill(Qt::red);
  list.SetBitmapStrip(strip);
  list.SetBmpItemWidth(15);
  // The value 2 sits in the upper 16 bits of the number stored with the item and must come back
  // from there.
  list.AddItem(toQ("erreur"), 2u << 16);
  EXPECT_EQ(TBmpListBox::ObjectOf(list.item(0)) >> 16, 2u);
  const int h = list.sizeHintForRow(0);
  // A row is as high as the taller of the font and the 12-pixel picture, plus 6.
  EXPECT_EQ(h, std::max(list.fontMetrics().height(), 12) + 6);
}

TEST(AdvPanel, GripDragSizeRule) {
  // Top-aligned, handle 4, parent 300 high: released at 100 gives 102; at 10 the minimum.
  EXPECT_EQ(AdvPanelDraggedSize(TAdvPanel::alTop, 100, 300, 4, 20), 102);
  // Half the handle is added to the pointer's position, so 100 becomes 102. Here 10 would give 12,
  // below the least size 20 + 4 = 24; the next line is cut to 284 instead of 297. A bottom panel
  // is measured from the other side: 300 - 200 + 2 = 102.
  EXPECT_EQ(AdvPanelDraggedSize(TAdvPanel::alTop, 10, 300, 4, 20), 24);
  EXPECT_EQ(AdvPanelDraggedSize(TAdvPanel::alTop, 295, 300, 4, 20), 284);
  EXPECT_EQ(AdvPanelDraggedSize(TAdvPanel::alBottom, 200, 300, 4, 20), 102);
  TAdvPanel panel;
  panel.resize(100, 50);
  EXPECT_TRUE(panel.GripRect().isEmpty());  // not aligned: no grip
  panel.Align = TAdvPanel::alLeft;
  // The grip of a left-aligned panel is its right edge: 100 - 4 = 96, over the full height.
  EXPECT_EQ(panel.GripRect(), QRect(96, 0, 4, 50));
}

TEST(LedPaint, ColoursAndInset) {
  // The colour function is checked without a widget, so this may come before testApp().
  EXPECT_EQ(LedColour(TLEDPaint::lcYellow, false), 0x12CBCFu);
  EXPECT_EQ(LedColour(TLEDPaint::lcOrange, true), 0x55D0FFu);
  EXPECT_EQ(LedColour(TLEDPaint::lcNone, true), LedColour(TLEDPaint::lcNone, false));
  testApp();
  TLEDPaint led;
  EXPECT_EQ(led.Inset(), 2);
  led.BevelOuter = led.BevelInner = TLEDPaint::bvNone;
  EXPECT_EQ(led.Inset(), 0);
}

}  // namespace
