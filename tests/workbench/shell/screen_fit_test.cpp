// A window shown partly outside its screen is moved inside it, and one larger than the
// screen is shrunk to it first.

#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "../common/forms/test_app.h"
#include "shell/screen_fit.h"

namespace {

TEST(ScreenFit, WindowsAreMovedAndShrunkIntoTheScreen) {
  testApp();
  QWidget probe;
  const QRect free = probe.screen()->availableGeometry();
  struct Case {
    QRect asked;
    bool changed;
  };
  const Case cases[] = {
      {QRect(free.right() - 100, free.top() + 10, 400, 200), true},   // past the right edge
      {QRect(free.left() + 10, free.bottom() - 50, 300, 300), true},  // past the bottom
      {QRect(free.left() + 10, free.top() + 10, free.width() + 300, free.height() + 200), true},  // too large
      {QRect(free.left() + 20, free.top() + 20, 200, 100), false},    // already whole
  };
  for (const Case& c : cases) {
    QWidget w;
    w.setGeometry(c.asked);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(TScreenFit::Fit(&w), c.changed);
    EXPECT_TRUE(free.contains(w.frameGeometry())) << c.asked.x() << "," << c.asked.y();
    if (!c.changed) {
      EXPECT_EQ(w.geometry(), c.asked);
    }
  }
}

}  // namespace
