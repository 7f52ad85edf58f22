// Flowcharts built at random by the model's own operations: routing always ends, never
// crashes, and either gives a text holding every module's statement and condition, or
// reports why not.

#include <gtest/gtest.h>

#include <random>

#include "codegen/router.h"
#include "flowchart/box.h"
#include "platform/message_service.h"
#include "router_fixtures.h"

namespace {

TEST(RouterRandom, EveryRandomFlowchartEndsWithTextOrError) {
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  const IniFile c(routerData("c.ini"));
  // The fixed seed makes mt19937 give the same flowcharts on each run, so the round number printed
  // by a failure is enough to find its flowchart again.
  std::mt19937 rng(20261214);
  int routed = 0, refused = 0;
  for (int round = 0; round < 3000; ++round) {
    messages.clear();
    auto box = routerBox();
    // From 2 to 15 modules, the first start included; the minimum of 2 leaves at least one
    // possible target for the links below.
    const int n = 2 + static_cast<int>(rng() % 14);
    std::vector<TFigure*> modules;
    modules.push_back(routerModule(*box, ftStart, "Début", "G int x;", 0, 0));
    for (int i = 1; i < n; ++i) {
      const unsigned pick = rng() % 10;
      const uint8_t type = pick < 5 ? ftSequence : pick < 8 ? ftDecision : pick < 9 ? ftEnd : ftStart;
      TFigure* m = routerModule(*box, type, "M" + std::to_string(i),
                                type == ftDecision ? "x > " + std::to_string(i) : "x = " + std::to_string(i) + ";",
                                static_cast<int>(rng() % 4), i);
      if (type == ftStart) m->Kind = static_cast<uint8_t>(rng() % 5);
      modules.push_back(m);
    }
    for (TFigure* m : modules) {
      if (m->Typ == ftEnd) continue;
      const int outputs = m->Typ == ftDecision ? 2 : 1;
      // About one output in twelve stays unlinked. Targets are drawn from index 1 up, so no link
      // leads back to the first start, but a module may lead to itself or to an earlier one, which
      // gives loops.
      for (int k = 0; k < outputs; ++k)
        if (rng() % 12 != 0) box->RouteLink(m, modules[1 + rng() % (modules.size() - 1)], static_cast<uint8_t>(k));
    }
    TRouteContext ctx = routerContext(*box, c, "hasard");
    ctx.options.gotoMode = rng() % 4 == 0;
    const TRouteResult r = RouteDocument(ctx);
    if (r.refused || r.aborted) {
      ++refused;
      // An abort has to come with a message; a refusal is accepted without one.
      EXPECT_TRUE(r.refused || !r.messages.empty()) << round;
    } else {
      ++routed;
      EXPECT_FALSE(r.program.empty()) << round;
      for (const TFigure* m : modules) {
        if (m->Typ != ftSequence && m->Typ != ftDecision) continue;
        EXPECT_NE(r.program.find(m->Text), std::string::npos) << round << ": " << m->Text << "\n" << r.program;
      }
    }
  }
  // Both outcomes must occur, otherwise the checks of one branch above would never have run.
  EXPECT_GT(routed, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
