#include "flowchart/figure_geometry.h"

#include <gtest/gtest.h>

#include "flowchart_fixtures.h"

namespace {

using Points = std::vector<TGeoPoint>;

TEST(FigureGeometry, OutlinePerLookAndType) {
  // W 96, H 40: a sequence at zoom 2.
  struct Case {
    uint8_t type, look, zoom;
    TModuleShape::Kind kind;
    Points points;
  } cases[] = {
      {ftStart, 0, 2, TModuleShape::Stadium, {{1, 1}, {95, 40}}},
      {ftSequence, flAction, 2, TModuleShape::Polygon, {{1, 1}, {95, 1}, {95, 40}, {1, 40}}},
      {ftSequence, 1, 2, TModuleShape::Polygon, {{1, 1}, {95, 1}, {95, 40}, {1, 40}}},  // unknown look
      {ftSequence, flInputOutput, 2, TModuleShape::Polygon, {{6, 1}, {95, 1}, {90, 40}, {0, 40}}},
      {ftSequence, flManual, 2, TModuleShape::Polygon, {{1, 1}, {95, 1}, {86, 40}, {10, 40}}},
      {ftSequence, flPreparation, 2, TModuleShape::Polygon, {{10, 1}, {86, 1}, {95, 20}, {86, 40}, {10, 40}, {1, 20}}},
      {ftSequence, flIterationBegin, 2, TModuleShape::Polygon, {{10, 1}, {86, 1}, {95, 20}, {95, 40}, {1, 40}, {1, 20}}},
      {ftSequence, flIterationEnd, 2, TModuleShape::Polygon, {{1, 1}, {95, 1}, {95, 20}, {86, 40}, {10, 40}, {1, 20}}},
      {ftDecision, 0, 2, TModuleShape::Polygon, {{1, 20}, {48, 0}, {95, 20}, {48, 38}}},
      {ftDecision, 0, 0, TModuleShape::Polygon, {{6, 20}, {48, 0}, {90, 20}, {48, 33}}},
      {ftAnnotation, 0, 2, TModuleShape::Annotation, {{20, 1}, {1, 1}, {1, 39}, {20, 39}}},
  };
  for (const Case& c : cases) {
    const TModuleShape s = ModuleShape(c.type, c.look, 96, 40, c.zoom);
    EXPECT_EQ(s.kind, c.kind) << int(c.type) << "/" << int(c.look);
    EXPECT_EQ(s.points, c.points) << int(c.type) << "/" << int(c.look);
  }
  // The call's two inner verticals: 4 pixels in from zoom 2 on, 6 below.
  EXPECT_EQ(ModuleShape(ftSequence, flCall, 96, 40, 2).lines.front()[0], (TGeoPoint{4, 2}));
  EXPECT_EQ(ModuleShape(ftSequence, flCall, 96, 40, 1).lines.back()[1], (TGeoPoint{89, 38}));
}

TEST(FigureGeometry, ArrowTriangles) {
  auto link = [](std::initializer_list<int> values, uint8_t head) {
    TLien l;
    auto it = values.begin();
    while (it != values.end()) {
      const int x = *it++;
      l.AddPoint(static_cast<uint16_t>(x), static_cast<uint16_t>(*it++));
    }
    l.Head = head;
    return l;
  };
  using Tri = std::array<TGeoPoint, 3>;
  // Falling into the head: the base lies above the tip (s = 28 >> 2 = 7).
  EXPECT_EQ(ArrowTriangle(link({100, 50, 100, 90}, 2), 28, 2), (Tri{{{100, 90}, {93, 83}, {107, 83}}}));
  // Rising.
  EXPECT_EQ(ArrowTriangle(link({100, 90, 100, 50}, 2), 28, 2), (Tri{{{100, 50}, {93, 57}, {107, 57}}}));
  // Running left and right; a run that moves less than 15 >> z sideways counts as vertical.
  EXPECT_EQ(ArrowTriangle(link({200, 50, 100, 50}, 2), 28, 2), (Tri{{{100, 50}, {107, 43}, {107, 57}}}));
  EXPECT_EQ(ArrowTriangle(link({100, 50, 200, 50}, 2), 28, 2), (Tri{{{200, 50}, {193, 43}, {193, 57}}}));
  EXPECT_EQ(ArrowTriangle(link({100, 50, 102, 90}, 2), 28, 2)->at(1), (TGeoPoint{95, 83}));
  // No head: head 0, the hidden bit.
  EXPECT_FALSE(ArrowTriangle(link({100, 50, 100, 90}, 0), 28, 2));
  EXPECT_FALSE(ArrowTriangle(link({100, 50, 100, 90}, 0x82), 28, 2));
}

TEST(FigureGeometry, TitleCutAndLayout) {
  auto box = makeBox();
  TFigure* m = addModule(*box, ftSequence, "", 100, 100);
  auto width = [](const std::string& s) { return static_cast<int32_t>(s.size()) * 6; };  // 96 px = 16 chars
  struct Case {
    std::string title;
    std::vector<std::string> lines;
  } cases[] = {
      {"Court", {"Court"}},
      {"Lecture du\r\nport", {"Lecture du", "port"}},
      {"Un titre bien trop long", {"Un titre bien tr.."}},
      {"Exactement seize", {"Exactement seize"}},  // 16 characters: nothing to cut
      {"Deux\r\nLignes trop longues ici\rreste", {"Deux", "Lignes trop long.."}},
  };
  for (const Case& c : cases) {
    m->Title = c.title;
    EXPECT_EQ(TitleLines(*box, *m, width), c.lines) << c.title;
  }
  // Two lines: (H - 2 x line height) / 3 + 2 from the top, the same from the bottom.
  EXPECT_EQ(TitleLineTops(*box, *m, 2, 11), (std::vector<int32_t>{8, 21}));
  EXPECT_EQ(TitleLineTops(*box, *m, 1, 11), (std::vector<int32_t>{14}));
  EXPECT_TRUE(TitleDrawn(*box, *m));
  box->Zoom = 4;
  EXPECT_FALSE(TitleDrawn(*box, *m));
}

TEST(FigureGeometry, HotZonesAndHits) {
  auto box = makeBox();
  TFigure* a = addModule(*box, ftSequence, "A", 96, 40);   // 96 x 40
  TFigure* d = addModule(*box, ftDecision, "CA", 96, 120); // 96 x 60
  EXPECT_EQ(ModuleAt(*box, 100, 45), a);
  EXPECT_EQ(ModuleAt(*box, 100, 100), nullptr);
  EXPECT_EQ(HotZoneAt(*box, *a, 144, 42), THotZone::Entry);
  EXPECT_EQ(HotZoneAt(*box, *a, 144, 78), THotZone::Output0);
  EXPECT_EQ(HotZoneAt(*box, *a, 100, 60), THotZone::Body);
  EXPECT_EQ(HotZoneAt(*box, *d, 100, 150), THotZone::SideLeft);
  EXPECT_EQ(HotZoneAt(*box, *d, 188, 150), THotZone::SideRight);
  box->RouteLink(a, d, 0, true);
  // A hit on the link's vertical run, within reach on the mouse's row.
  const auto hits = SegmentsNear(*box, 146, 100, 4, true);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().module, a);
  EXPECT_TRUE(hits.front().vertical);
  EXPECT_TRUE(SegmentsNear(*box, 160, 100, 4, true).empty());
  // A module dropped across the link covers it; one beside it does not.
  TFigure* b = addModule(*box, ftSequence, "B", 120, 84);
  EXPECT_TRUE(CoversLink(*box, *b));
  b->Left = 300;
  EXPECT_FALSE(CoversLink(*box, *b));
}

TEST(FigureGeometry, FillsFollowSelectionFileAndLook) {
  auto box = makeBox();
  TFigure* m = addModule(*box, ftSequence, "A", 96, 40);
  EXPECT_EQ(ModuleColours(*box, *m).fill, SequenceFill);
  m->File = "<ProjDir>\\sous.alm";
  EXPECT_EQ(ModuleColours(*box, *m).fill, FileSequenceFill);
  m->Look = flInputOutput;
  EXPECT_EQ(ModuleColours(*box, *m).fill, SequenceFill);
  m->ModuleColor = SelectColor;
  EXPECT_EQ(ModuleColours(*box, *m).fill, 0xC0C0C0u);
  box->Background = 1;  // monochrome
  EXPECT_EQ(ModuleColours(*box, *m).fill, BackColor);
}

TEST(FigureGeometry, GridStepsWithoutByteWrap) {
  auto box = makeBox();
  box->Zoom = 0;
  const TGridLines g = GridLines(*box, {0, 0, 2000, 200});
  ASSERT_GE(g.columns.size(), 3u);
  // Pairs: the first line, then the module width (384 - 3) further, never wrapped to a byte.
  EXPECT_EQ(g.columns[0], 129);
  EXPECT_EQ(g.columns[1], 129 + 381);
  EXPECT_EQ(g.rows[1] - g.rows[0], 64);
  box->Grid = BackColor;
  EXPECT_TRUE(GridLines(*box, {0, 0, 2000, 200}).columns.empty());
}

}  // namespace
