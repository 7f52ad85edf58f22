/*
 * Drives the flowchart canvas with simulated mouse and key events and checks what reaches the
 * document behind it. The fixture builds a box with two linked modules, A above B, and shows a
 * canvas on it; events go to the viewport, in view coordinates, and results are read from the box,
 * in page coordinates. Signal spies count what the canvas announces. The order matters in the
 * fixture: application first, then document, then widget.
 */
#include "flowchart/forms/flow_canvas.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "../flowchart_fixtures.h"
#include "flowchart/document_commands.h"
#include "flowchart/undo.h"

namespace {

// Makes the application on first use, or keeps the one another test file has made, since Qt allows
// one per process. argc and argv are static because QApplication keeps referring to them for as
// long as it lives.
QApplication& app() {
  static int argc = 1;
  static char name[] = "plexo-test";
  static char* argv[] = {name, nullptr};
  static QApplication* instance =
      qobject_cast<QApplication*>(QCoreApplication::instance()) ? nullptr : new QApplication(argc, argv);
  (void)instance;
  return *qApp;
}

struct CanvasTest : ::testing::Test {
  // The members are built before this body runs, so none of them may be a live widget: the canvas
  // stays null until SetUp.
  CanvasTest() { app(); }
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
  std::unique_ptr<TOBox> box = makeBox();
  TFigure* a = addModule(*box, ftSequence, "A", 96, 40);
  TFigure* b = addModule(*box, ftSequence, "B", 96, 160);
  std::unique_ptr<TFlowCanvas> canvas;

  void SetUp() override {
    box->RouteLink(a, b, 0, true);
    canvas = std::make_unique<TFlowCanvas>(*box);
    canvas->resize(600, 400);
    canvas->show();
    // Lets the show and the first layout be handled, so that the clicks of the tests meet a canvas
    // at its final size.
    QApplication::processEvents();
  }
  QWidget* view() { return canvas->viewport(); }
};

TEST_F(CanvasTest, DoubleClickOnModuleIsSignalled) {
  QSignalSpy spy(canvas.get(), &TFlowCanvas::moduleDoubleClicked);
  // A has its corner at 96,40, so 120,60 falls inside it; 400,300 is empty page and must not add a
  // signal.
  QTest::mouseDClick(view(), Qt::LeftButton, {}, QPoint(120, 60));
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).value<TFigure*>(), a);
  QTest::mouseDClick(view(), Qt::LeftButton, {}, QPoint(400, 300));
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(CanvasTest, DragThroughTheWidgetChangesTheDocumentInPageCoordinates) {
  canvas->verticalScrollBar()->setValue(16);  // the view scrolled: page = view + 16
  QSignalSpy changed(canvas.get(), &TFlowCanvas::documentChanged);
  // The press is at page 120,164, just inside B, and the release 50 right and 46 down. B would go
  // from 96,160 to 146,206; the expected 144,200 is that position brought down to multiples of 8.
  QTest::mousePress(view(), Qt::LeftButton, {}, QPoint(120, 164 - 16));
  QTest::mouseMove(view(), QPoint(150, 190 - 16));
  QTest::mouseMove(view(), QPoint(170, 210 - 16));
  QTest::mouseRelease(view(), Qt::LeftButton, {}, QPoint(170, 210 - 16));
  EXPECT_EQ(b->Left, 144);
  EXPECT_EQ(b->Top, 200);
  EXPECT_GE(changed.count(), 1);
}

TEST_F(CanvasTest, EscapeAbandonsTheLinkBeingDrawn) {
  QTest::mouseClick(view(), Qt::LeftButton, {}, QPoint(a->CenterX(), a->Bottom() - 2 + 0));
  // Output 0 of A is taken: a press there explains the wheel instead.
  EXPECT_EQ(box->LinkSource, nullptr);
  // Output 0 of B is free, so a press near its bottom edge starts a link, and LinkSource holds B
  // until the link is finished or given up.
  QTest::mouseClick(view(), Qt::LeftButton, {}, QPoint(b->CenterX(), b->Bottom() - 2));
  ASSERT_EQ(box->LinkSource, b);
  QTest::keyClick(canvas.get(), Qt::Key_Escape);
  EXPECT_EQ(box->LinkSource, nullptr);
  EXPECT_FALSE(b->Link[0]);
}

TEST_F(CanvasTest, PictureGoesToTheClipboard) {
  canvas->CopyImage();
  const QImage copied = QApplication::clipboard()->image();
  const TExtent area = ExportArea(*box);
  EXPECT_EQ(copied.size(), QSize(area.Right - area.Left, area.Bottom - area.Top));
  // Both modules are drawn: each half of the picture (A above, B below) holds ink.
  const QRgb background = copied.pixel(0, 0);
  int inkAbove = 0, inkBelow = 0;
  for (int y = 0; y < copied.height(); ++y)
    for (int x = 0; x < copied.width(); ++x)
      if (copied.pixel(x, y) != background) ++(y < copied.height() / 2 ? inkAbove : inkBelow);
  EXPECT_GT(inkAbove, 100);
  EXPECT_GT(inkBelow, 100);
}

TEST_F(CanvasTest, BadLinkRepairedAfterThePaint) {
  QSignalSpy changed(canvas.get(), &TFlowCanvas::documentChanged);
  a->Link[0]->Points[2] = 3;
  // repaint() paints before it returns, unlike update(), so the next line sees the state just
  // after the paint. The repair waits for the event loop, because the document must not change
  // while it is being drawn.
  canvas->viewport()->repaint();
  EXPECT_TRUE(a->Link[0]);  // not during the paint
  QApplication::processEvents();
  EXPECT_FALSE(a->Link[0]);
  EXPECT_EQ(changed.count(), 1);  // the repaired document is to be saved
  ASSERT_EQ(messages.shown().size(), 1u);
  // Points holds X and Y in turn, so the index 2 changed above is the X of point 1, as the message
  // says.
  EXPECT_EQ(messages.shown()[0].text.rfind("Mauvaise coordonnée : X = 3\rpour le point 1/", 0), 0u);
}

TEST_F(CanvasTest, SubStructureViewOverTheModuleUntilThePointerLeaves) {
  const char* root = std::getenv("PLEXO_SOURCE_DIR");
  a->File = std::string(root ? root : ".") + "/data/Tests/Algo/while.alt";
  CurrentBox = box.get();
  ASSERT_TRUE(canvas->ShowSubStructure(a));
  EXPECT_EQ(CurrentBox, SubStructureView.get());
  EXPECT_EQ(SubStructureView->Zoom, 3);
  EXPECT_TRUE(SubStructureView->ViewOnly);
  // The event is built by hand with no button held and sent directly, so it is handled before
  // sendEvent returns. Its point lies far from A, which closes the view and gives CurrentBox back
  // to the document.
  QMouseEvent away(QEvent::MouseMove, QPointF(590, 390), view()->mapToGlobal(QPointF(590, 390)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view(), &away);
  EXPECT_EQ(CurrentBox, box.get());
}

}  // namespace
