// The code of a macrostructure from its skeleton and its members' texts.

#include <gtest/gtest.h>

#include "codegen/macro_route.h"
#include "flowchart/box.h"
#include "flowchart/macro.h"
#include "platform/message_service.h"
#include "router_fixtures.h"

namespace {

// A for loop: initialisation A, test B, body C, step D going back to the test.
struct ForLoop {
  std::unique_ptr<TOBox> box = routerBox();
  TFigure* init;
  TFigure* test;
  TFigure* body;
  TFigure* step;
  ForLoop() {
    init = routerModule(*box, ftSequence, "Init", "i = 0;", 0, 1);
    test = routerModule(*box, ftDecision, "Tant que", "i < 10", 0, 2);
    body = routerModule(*box, ftSequence, "Corps", "x = x + i;\r\n", 0, 3);
    step = routerModule(*box, ftSequence, "Pas", "i++;", 0, 4);
    TFigure* after = routerModule(*box, ftSequence, "Après", "y = x;", 1, 5);
    box->RouteLink(init, test, 0);
    box->RouteLink(test, body, 0);
    box->RouteLink(body, step, 0);
    box->RouteLink(step, test, 0);
    box->RouteLink(test, after, 1);
    init->Structure = "DAA";
    test->Structure = "DBA";
    body->Structure = "DCA";
    step->Structure = "DDA";
    NumberModules(*box);
    BuildMacroCode(*box, 'D');
  }
};

TEST(MacroRoute, ForLoopStepLosesItsSemicolonAndTheFirstMarkerIsWritten) {
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  ForLoop f;
  const std::string marker = " // " + std::to_string(f.test->Number) + " `Tant que`";
  EXPECT_EQ(RouteMacro(*f.box, 'D'), "for(i = 0;i < 10;i++)" + marker + "\r\n{\r\nx = x + i;\r\n}");

  TMacroRouteOptions named;
  named.markerPart = "Moteur";
  EXPECT_NE(RouteMacro(*f.box, 'D', named).find(std::to_string(f.test->Number) + "Moteur `Tant que`"),
            std::string::npos);

  TMacroRouteOptions none;
  none.markers = false;
  f.body->Text = "?à compléter";  // a text starting with "?" contributes nothing
  EXPECT_EQ(RouteMacro(*f.box, 'D', none), "for(i = 0;i < 10;i++)\r\n{\r\n\r\n}");
  EXPECT_EQ(RouteMacro(*f.box, 'Z'), "");  // no such macrostructure
}

TEST(MacroRoute, SelectorTakesItsExpressionAndCaseValuesFromTheTests) {
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  auto box = routerBox();
  TFigure* a = routerModule(*box, ftDecision, "Cas", "mode == 3", 0, 1);
  TFigure* b = routerModule(*box, ftSequence, "Trois", "y = 3;", 0, 2);
  TFigure* c = routerModule(*box, ftSequence, "Autre", "y = 0;", 1, 2);
  TFigure* after = routerModule(*box, ftSequence, "Après", "z = y;", 0, 3);
  box->RouteLink(a, b, 0);
  box->RouteLink(a, c, 1);
  box->RouteLink(b, after, 0);
  box->RouteLink(c, after, 0);
  a->Structure = "EA3";
  b->Structure = "EB3";
  c->Structure = "EC3";
  BuildMacroCode(*box, 'E');
  TMacroRouteOptions none;
  none.markers = false;
  EXPECT_EQ(RouteMacro(*box, 'E', none),
            "switch(mode)\r\n{\r\ncase 3:\r\n{\r\ny = 3;\r\nbreak;\r\n}\r\ndefault:\r\n{\r\ny = 0;\r\n}\r\n}\r\n");
  EXPECT_EQ(a->Hint.substr(0, 12), "Structure E:");  // the document keeps its skeleton
}

}  // namespace

namespace {

// A macrostructure K of sequence members A.. with the given texts, its skeleton in the head.
std::unique_ptr<TOBox> skeletonBox(const std::string& skeleton, const std::vector<std::string>& texts) {
  auto box = routerBox();
  for (size_t i = 0; i < texts.size(); ++i) {
    const char letter = static_cast<char>('A' + i);
    TFigure* m = routerModule(*box, ftSequence, std::string("Membre ") + letter, texts[i], 0, static_cast<int>(i));
    m->Structure = std::string("K") + letter + "A";
    m->Hint = i == 0 ? "Structure K :\r\n\r\n" + skeleton : "Structure K";
  }
  NumberModules(*box);
  return box;
}

TEST(MacroRoute, SkeletonTable) {
  const struct {
    const char* skeleton;
    std::vector<std::string> texts;
    const char* shown;  // as the macrostructure window shows it
  } cases[] = {
      // "°" goes with the character before it; then ";)" -> ")".
      {"for(@A@B;@D°)\r\n{\r\n@C\r\n}", {"i = 0;", "i < 3", "x++;", "i++;"}, "for(i = 0;i < 3;i++)\r\n{\r\nx++;\r\n}"},
      {"while(@A@B°)", {"x", "i++;"}, "while(xi++)"},
      // A text starting with "?" gives nothing; an absent member's placeholder goes.
      {"if(@A)\r\n{\r\n@B\r\n@C\r\n}", {"a > 1", "?à compléter"}, "if(a > 1)\r\n{\r\n\r\n\r\n}"},
      // "²" takes the leading name, "é" the trailing one and a colon.
      {"switch(²A)\r\n{\r\ncase éA\r\n@B\r\n}", {"mode == 3", "y = 1;"}, "switch(mode)\r\n{\r\ncase 3:\r\ny = 1;\r\n}"},
      {"", {"x = 1;"}, "// Macro défectueuse"},
  };
  for (const auto& c : cases) {
    auto box = skeletonBox(c.skeleton, c.texts);
    EXPECT_EQ(ShownMacroCode(*box, 'K'), c.shown) << c.skeleton;
  }
  // Routing writes the members' markers, on the first line; the window shows none.
  auto box = skeletonBox("if(@A)\r\n{\r\n@B\r\n}", {"a > 1", "y = 1;"});
  const std::string routed = RouteMacro(*box, 'K');
  const std::string firstLine = routed.substr(0, routed.find('\r'));
  EXPECT_EQ(firstLine, "if(a > 1) // " + std::to_string(box->Module(0)->Number) + " `Membre A`");
  EXPECT_EQ(ShownMacroCode(*box, 'K').find("//"), std::string::npos);
}

}  // namespace
