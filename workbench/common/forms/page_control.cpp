/*
 * Extends a tab widget with closes that a callback can refuse, a notice before a page is removed,
 * a picture shown while there are no tabs, and a search for the next enabled page. A refused close
 * is reported as a click on that tab.
 */
#include "common/forms/page_control.h"

#include <QPainter>
#include <QTabBar>

TPageExtControl::TPageExtControl(QWidget* parent) : QTabWidget(parent) {
  tabBar()->setSelectionBehaviorOnRemove(QTabBar::SelectRightTab);
  connect(this, &QTabWidget::tabCloseRequested, this, [this](int index) {
    // A press on another tab's close button selects that tab first.
    setCurrentIndex(index);
    // No handler counts as consent; the page itself is not removed here.
    CloseRequest = OnTabClose ? OnTabClose(index) : true;
    if (!CloseRequest && OnTabClick) OnTabClick(index);
  });
  connect(this, &QTabWidget::tabBarClicked, this, [this](int index) {
    if (OnTabClick && index >= 0) OnTabClick(index);
  });
}

void TPageExtControl::SetCloseBtn(bool on) { setTabsClosable(on); }

void TPageExtControl::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void TPageExtControl::RemovePage(QWidget* page) {
  const int index = indexOf(page);
  if (index < 0) return;
  // Called while the page is still in place; removeTab then takes it out without deleting it.
  if (OnTabDelete) OnTabDelete(currentIndex());
  removeTab(index);
}

void TPageExtControl::paintEvent(QPaintEvent* event) {
  QTabWidget::paintEvent(event);
  if (count() == 0 && !picture_.isNull()) {
    QPainter p(this);
    p.drawPixmap(rect(), picture_);
  }
}

QWidget* TPageControlEx::FindNextEnabledPage(QWidget* page, bool forward) const {
  if (count() == 0) return nullptr;
  // Without a page the start lies just outside the range: with 3 tabs, backward starts at 3 and
  // looks at 2 first. The search does not wrap round.
  int i = page ? indexOf(page) : (forward ? -1 : count());
  if (page && i < 0) return nullptr;
  for (i += forward ? 1 : -1; i >= 0 && i < count(); i += forward ? 1 : -1)
    if (widget(i)->isEnabled()) return widget(i);
  return nullptr;
}
