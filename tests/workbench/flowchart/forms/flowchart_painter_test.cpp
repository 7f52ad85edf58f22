#include "flowchart/paint/flowchart_painter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

#include "../flowchart_fixtures.h"
#include "flowchart/document_commands.h"
#include "flowchart/figure_geometry.h"
#include "platform/file_io.h"
#include "support/run_tool.h"

namespace {

// One application for the binary (fonts need it, the widget tests too); made on first use.
void ensureApp() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "plexo-test";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives until the process ends
}

uint32_t bgr(QRgb c) { return static_cast<uint32_t>(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16)); }

std::string repoFile(const std::string& relative) {
  const char* root = std::getenv("PLEXO_SOURCE_DIR");
  return std::string(root ? root : ".") + "/" + relative;
}

struct PainterTest : ::testing::Test {
  void SetUp() override { ensureApp(); }
  RecordingMessageService messages;
  ScopedMessageService scope{messages};
  std::unique_ptr<TOBox> box = makeBox();

  QImage exported() { return ExportImage(*box, {0, 0, 400, 300}); }
};

TEST_F(PainterTest, SelectedSequenceTakesSelectionColourWhateverItsLook) {
  for (uint8_t look : {0, 2, 4, 6, 8, 10, 12}) {
    box->Clear(false, true);
    TFigure* m = addModule(*box, ftSequence, "A", 96, 40);
    m->Look = look;
    box->SetAllColor(SelectColor);
    const QImage img = exported();
    EXPECT_EQ(bgr(img.pixel(m->CenterX(), m->Top + 6)), 0xC0C0C0u) << int(look);
  }
}

TEST_F(PainterTest, FileSequenceFillOnlyForGeneralAction) {
  TFigure* m = addModule(*box, ftSequence, "A", 96, 40);
  m->File = "sous.alm";
  EXPECT_EQ(bgr(exported().pixel(m->CenterX(), m->Top + 6)), FileSequenceFill);
  m->Look = flInputOutput;
  EXPECT_EQ(bgr(exported().pixel(m->CenterX(), m->Top + 6)), SequenceFill);
}

TEST_F(PainterTest, TitleDrawnAtZoomTwoNotAtZoomFour) {
  TFigure* m = addModule(*box, ftSequence, "MMMM", 96, 40);
  auto darkInside = [&](const QImage& img) {
    int dark = 0;
    for (int y = m->Top + 3; y < m->Bottom() - 3; ++y)
      for (int x = m->Left + 3; x < m->Left + m->Width - 3; ++x)
        if (qGray(img.pixel(x, y)) < 128) ++dark;
    return dark;
  };
  EXPECT_GT(darkInside(exported()), 10);
  ASSERT_TRUE(SetZoom(*box, 4));
  EXPECT_EQ(darkInside(exported()), 0);
}

TEST_F(PainterTest, GridOnlyWhenItsColourDiffersFromTheBackground) {
  auto screen = [&] {
    QImage img(300, 200, QImage::Format_RGB32);
    QPainter p(&img);
    TFlowPaintOptions o;
    o.visible = {0, 0, 300, 200};
    PaintFlowchart(p, *box, o);
    p.end();
    int other = 0;  // the print limits run along the page's left and top edges
    for (int y = 2; y < 200; ++y)
      for (int x = 2; x < 300; ++x)
        if (bgr(img.pixel(x, y)) != BackColor) ++other;
    return other;
  };
  EXPECT_GT(screen(), 100);
  box->Grid = BackColor;
  EXPECT_EQ(screen(), 0);
}

// A flowchart with errors is crossed out in red; an empty page has nothing to cross out.
TEST_F(PainterTest, ErrorCrossOnlyOverModules) {
  auto redPixels = [&] {
    QImage img(300, 200, QImage::Format_RGB32);
    QPainter p(&img);
    TFlowPaintOptions o;
    o.visible = {0, 0, 300, 200};
    PaintFlowchart(p, *box, o);
    p.end();
    int red = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x)
        if (bgr(img.pixel(x, y)) == 0x0000FFu) ++red;
    return red;
  };
  box->ErrorMarks = true;
  EXPECT_EQ(redPixels(), 0);
  addModule(*box, ftSequence, "A", 96, 40);
  EXPECT_GT(redPixels(), 10);
}

TEST_F(PainterTest, BadCoordinateIsReportedNotRepairedWhilePainting) {
  TFigure* a = addModule(*box, ftSequence, "A", 96, 40);
  TFigure* b = addModule(*box, ftSequence, "B", 96, 140);
  box->RouteLink(a, b, 0, true);
  a->Link[0]->Points[2] = 3;
  QImage img(300, 300, QImage::Format_RGB32);
  std::vector<TBadLink> bad;
  {
    QPainter p(&img);
    TFlowPaintOptions o;
    o.visible = {0, 0, 300, 300};
    PaintFlowchart(p, *box, o, &bad);
  }
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_EQ(bad[0].module, a);
  EXPECT_TRUE(a->Link[0]);
  EXPECT_TRUE(messages.shown().empty());
}

// A file with one link point or one module coordinate changed to 65535 exports a picture of
// the page's width at most, not one tens of thousands of pixels wide; a module far down
// comes back to the lowest place a document of 255 modules can reach.
TEST_F(PainterTest, RenderOfAPointPastThePageStaysPageSized) {
  std::string fixture;
  ASSERT_TRUE(readFileBytes(flowchartFixture("two_modules.alt"), fixture));
  const int pageHeight = box->PageHeight >> 2;  // the file's zoom is 2
  const struct {
    const char* from;
    const char* to;
    int maxHeight;
  } cases[] = {
      {"148 79 148 119 ", "148 79 65535 65535 ", pageHeight},
      {"Left=100\r\nTop=120", "Left=65535\r\nTop=120", pageHeight},
      {"Left=100\r\nTop=120", "Left=100\r\nTop=65535", pageHeight + 255 * ((160 + 40) >> 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    std::string text = fixture;
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::strlen(c.from), c.to);
    TempDir dir;
    const std::string file = dir.file("abime.alt"), out = dir.file("abime.png");
    ASSERT_TRUE(writeFileAtomic(file, text));
    const ToolRun run = runPlexoTool({"render", file, out});
    ASSERT_EQ(run.code, 0) << run.err;
    QImage img;
    ASSERT_TRUE(img.load(QString::fromStdString(out)));
    EXPECT_LE(img.width(), (box->PageWidth >> 2) + 5);
    EXPECT_LE(img.height(), c.maxHeight + 5);
  }
}

// Every flowchart of the test set renders; fills, a title and an arrow head lie where the
// model puts them.
TEST_F(PainterTest, RenderCommandOnEveryTestFlowchart) {
  TempDir dir;
  int rendered = 0;
  for (const auto& entry : std::filesystem::directory_iterator(repoFile("data/Tests/Algo"))) {
    if (entry.path().extension() != ".alt") continue;
    const std::string out = dir.file(entry.path().stem().string() + ".png");
    const ToolRun run = runPlexoTool({"render", entry.path().string(), out});
    ASSERT_EQ(run.code, 0) << entry.path() << run.err;
    QImage img;
    ASSERT_TRUE(img.load(QString::fromStdString(out))) << out;
    ++rendered;
    if (entry.path().stem() != "while") continue;

    auto doc = makeBox();
    ASSERT_TRUE(doc->LoadFromFile(entry.path().string()));
    const TExtent area = ExportArea(*doc);
    EXPECT_EQ(run.out, "area=" + std::to_string(area.Left) + " " + std::to_string(area.Top) + " " +
                           std::to_string(area.Right) + " " + std::to_string(area.Bottom) + "\n");
    EXPECT_EQ(img.width(), area.Right - area.Left);
    auto pixel = [&](int32_t x, int32_t y) { return bgr(img.pixel(x - area.Left, y - area.Top)); };
    for (const auto& m : doc->Pbx().Components()) {
      const uint32_t fill = m->Typ == ftDecision ? TestFill : m->Typ == ftSequence ? SequenceFill : StartEndFill;
      EXPECT_EQ(pixel(m->CenterX(), m->Top + 5), fill) << m->Title;
      // The title: dark pixels on the middle row.
      int dark = 0;
      for (int32_t x = m->Left + 10; x < m->Left + m->Width - 10; ++x)
        if (qGray(img.pixel(x - area.Left, m->Middle() - area.Top)) < 128) ++dark;
      EXPECT_GT(dark, 0) << m->Title;
      // The arrow head of output 0: its outline in the mark colour beside the tip.
      if (const TLien* link = m->Link[0].get()) {
        const auto tri = ArrowTriangle(*link, doc->ArrowHeadSize, doc->Zoom);
        ASSERT_TRUE(tri) << m->Title;
        const TGeoPoint base = (*tri)[1];
        EXPECT_EQ(pixel(base.x, base.y), doc->MarkColor) << m->Title;
      }
    }
  }
  EXPECT_GT(rendered, 0);
}

}  // namespace
