// The pin and arrow panels, offscreen: marks and the single mark, stimuli, the direction
// value read and written through the arrows, changed arrows in red, and a refused click.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "builders/forms/port_panels.h"
#include "platform/message_service.h"

namespace {

class PortPanels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
};

TEST_F(PortPanels, PinsAreMarkedByClicks) {
  TPortsPanel p;
  p.SetBits(5);
  p.SetNomPort("RB");
  EXPECT_EQ(p.height(), 5 * 14 + 3);
  EXPECT_EQ(p.SingleMark(), "?");
  int clicks = 0;
  QObject::connect(&p, &TPortsPanel::clicked, [&clicks] { ++clicks; });
  QTest::mouseClick(&p, Qt::LeftButton, {}, p.PinRect(2).center());
  EXPECT_EQ(p.SingleMark(), "RB2");
  p.ClickPin(0);
  EXPECT_EQ(p.MarkedMask(), 0x05);
  EXPECT_EQ(p.SingleMark(), "");  // two pins: no single mark
  EXPECT_EQ(clicks, 2);
  p.ClickPin(7);  // beyond the port's pins
  EXPECT_EQ(p.MarkedMask(), 0x05);
  p.SetStimulis(0x02);
  EXPECT_EQ(p.PinText(1), ">RB1");
  EXPECT_EQ(p.PinText(0), "RB0");
  // Not sensitive: a click only tells which pin.
  p.Sensib = false;
  p.SetTag(8);
  p.ClickPin(1);
  EXPECT_EQ(p.MarkedMask(), 0x05);
  EXPECT_EQ(p.LastPin(), 9);
}

TEST_F(PortPanels, ArrowsGiveTheDirectionValue) {
  TFlechesPanel f;
  f.SetBits(8);
  EXPECT_EQ(f.DDR(), 0);
  // A click without the right to change is refused.
  f.ClickArrow(3);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Impossible de changer le sens de transfert");
  EXPECT_EQ(f.DDR(), 0);
  f.AutoriseSens = true;
  QTest::mouseClick(&f, Qt::LeftButton, {}, f.ArrowRect(0).center());
  f.ClickArrow(1);
  f.ClickArrow(2);
  EXPECT_EQ(f.DDR(), 0x07);
  EXPECT_TRUE(f.PointsLeft(2));
  EXPECT_TRUE(f.Changed(2));   // changed by the last write: red
  EXPECT_FALSE(f.Changed(0));
  EXPECT_EQ(f.LastArrow(), 2);
  f.SetDDR(0x07);
  EXPECT_FALSE(f.Changed(2));
  // Gauche differing from SurPic: the value is the arrows' complement.
  f.SurPic = true;
  EXPECT_EQ(f.DDR(), 0xF8);
  f.SetDDR(0xF0);
  EXPECT_EQ(f.DDR(), 0xF0);
  EXPECT_TRUE(f.PointsLeft(0));
  EXPECT_FALSE(f.PointsLeft(4));
  f.SetBits(5);
  EXPECT_EQ(f.height(), 5 * 14 + 4);
}

}  // namespace
