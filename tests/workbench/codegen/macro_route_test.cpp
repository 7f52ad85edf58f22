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
