// Thousands of small flowcharts built and edited by the model's own operations, with the
// graph checked after every step: references point both ways, walks end.

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <string>

#include "flowchart/document_commands.h"
#include "flowchart/link_routing.h"
#include "flowchart/macro.h"
#include "flowchart/structure_check.h"
#include "flowchart/undo.h"
#include "flowchart_fixtures.h"

namespace {

// Empty when the graph is consistent, else what is wrong.
std::string graphFault(const TOBox& box) {
  const auto& pbx = box.Pbx();
  // References are held on both sides, so both are walked: each output's target must list this
  // module upstream, and each upstream entry must have an output that leads here. A one-sided edit
  // is caught from whichever end kept the reference.
  for (const auto& m : pbx.Components()) {
    if (m->Typ == ftAnnotation) continue;
    for (size_t k = 0; k < 2; ++k) {
      const TFigure* d = m->DownStream[k];
      if (!d) continue;
      // Membership is tested before anything reads d, so a pointer left over from a deleted module
      // is reported without being followed.
      if (pbx.IndexOf(d) < 0) return m->Title + ": downstream outside the document";
      if (d->UpStream.Existe(m.get()) < 0) return m->Title + " -> " + d->Title + ": missing upstream entry";
    }
    std::set<const TFigure*> seen;
    for (int i = 0; i < m->UpStream.Count(); ++i) {
      const TFigure* u = m->Upstream(i);
      if (!u || pbx.IndexOf(u) < 0) return m->Title + ": upstream entry outside the document";
      // One entry per source is the rule: a decision with both outputs on the same module appears
      // once in that module's upstream list.
      if (!seen.insert(u).second) return m->Title + ": duplicate upstream entry";
      if (u->DownStream[0] != m.get() && u->DownStream[1] != m.get())
        return m->Title + ": upstream " + u->Title + " does not enter it";
    }
    if (m->Typ != ftDecision && m->DownStream[1]) return m->Title + ": output 1 on a non-decision";
  }
  return {};
}

TFigure* pick(TOBox& box, std::mt19937& rng) {
  // An empty document gives null and avoids a remainder by zero; callers must allow for null and
  // for picking the same module twice.
  if (box.ModuleCount() == 0) return nullptr;
  return box.Module(static_cast<int>(rng() % static_cast<unsigned>(box.ModuleCount())));
}

TEST(RandomModel, EditsKeepTheGraphConsistentAndEveryWalkEnds) {
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  // The fixed seed makes a build repeat the same edits, so the document, step and operation in a
  // failure message are enough to find the spot again.
  std::mt19937 rng(20240201);
  const auto started = std::chrono::steady_clock::now();
  int steps = 0;
  for (int doc = 0; doc < 3000; ++doc) {
    auto box = makeBox();
    CurrentBox = box.get();
    for (int step = 0; step < 30; ++step, ++steps) {
      // The remainders 10 and 11 land on cases 0 and 1, so creation takes 4 draws in 12 and each
      // other operation 1 in 12.
      const unsigned op = rng() % 12 % 10;  // 10 and 11 fold onto creation
      TFigure* a = pick(*box, rng);
      TFigure* b = pick(*box, rng);
      switch (op) {
        case 0:
        case 1: {  // a new module, placed and linked under another
          const uint8_t types[] = {ftStart, ftSequence, ftSequence, ftDecision, ftEnd};
          TFigure* m = box->Pbx().NewFigure(types[rng() % 5]);
          if (!m) break;
          m->Left = 16 + static_cast<int32_t>(rng() % 600);
          m->Top = 16 + static_cast<int32_t>(rng() % 900);
          m->Visible = true;
          box->DroppedModule = nullptr;
          if (a && a != m && !a->DownStream[0]) box->RouteLink(a, m, 0, rng() % 2);
          break;
        }
        case 2:  // delete with any re-routing
          if (a) DeleteFigure(a, static_cast<uint8_t>(rng() % 3));
          break;
        case 3:  // link an output anew
          if (a && b) {
            const uint8_t k = static_cast<uint8_t>(a->Typ == ftDecision ? rng() % 2 : 0);
            box->RouteLink(a, b, k, rng() % 2, static_cast<int32_t>(rng() % 800));
          }
          break;
        case 4: {  // insert into a link segment under a point
          // A link of n points has n - 1 segments, and i names the first point of one; with a
          // single point the remainder below would be by zero.
          if (!a || !a->Link[0] || a->Link[0]->PointCount() < 2) break;
          const TLien& link = *a->Link[0];
          const int i = static_cast<int>(rng() % static_cast<unsigned>(link.PointCount() - 1));
          box->Pbx().LinkPixel = {static_cast<uint16_t>((link.X(i) + link.X(i + 1)) / 2),
                                  static_cast<uint16_t>((link.Y(i) + link.Y(i + 1)) / 2)};
          box->HitVertical = link.X(i) == link.X(i + 1);
          std::string message;
          CheckInsertion(*box, rng() % 4 ? ftSequence : ftDecision, rng() % 3 == 0, message);
          break;
        }
        case 5:  // move a selection
          if (a) {
            // The colour marks the selection that MoveModules works on, so it is reset afterwards;
            // otherwise this module would move along in later steps.
            a->ModuleColor = SelectColor;
            box->MoveModules(static_cast<int32_t>(rng() % 200) - 100, static_cast<int32_t>(rng() % 200) - 100, false,
                             -1, rng() % 2);
            a->BougeLiens(rng() % 2);
            box->SetAllColor(DrawColor);
          }
          break;
        case 6: {  // group a decision and the module under it as a while loop
          if (!a || a->Typ != ftDecision || IsMacroMember(*a)) break;
          TFigure* body = a->DownStream[0];
          if (!body || body == a || body->Typ != ftSequence || IsMacroMember(*body)) break;
          const char id = NewMacroId(*box, false);
          // The three characters are the macrostructure's id, the member's letter and the kind,
          // here '6' for a while loop.
          a->Structure = std::string{id, 'A', '6'};
          body->Structure = std::string{id, 'B', '6'};
          BuildMacroCode(*box, id);
          break;
        }
        case 7:  // macrostructure services over whatever ids exist
          if (a && IsMacroMember(*a)) {
            const char id = StructChar(*a, 1);
            // The results are dropped: these two walks only have to end, even over structures that
            // earlier edits have torn apart.
            MacroExitModule(*a);
            NextMacroMember(*box, id);
            if (rng() % 3 == 0) DeleteMacro(*box, id);
            else if (rng() % 2) DetachMacro(*box, id);
            else BuildMacroCode(*box, id);
          }
          break;
        case 8:  // the check, or re-routing everything
          if (rng() % 2) Clean(*box, true, "x");
          else RelinkAll(*box);
          break;
        case 9:  // zoom, undo, secure loop test, push down
          switch (rng() % 4) {
            case 0: SetZoom(*box, static_cast<uint8_t>(rng() % 5)); break;
            case 1: box->Undo(); break;
            case 2:
              // SecureMode outlives the step, so it is switched on for this one check and off
              // again before the next operation.
              SecureMode = true;
              box->LinkSource = a;
              box->LinkOutput = 0;
              if (a && !CheckLoop(*box, b)) box->LinkSource = nullptr;
              SecureMode = false;
              break;
            default: PushDown(*box, a); break;
          }
          break;
      }
      const std::string fault = graphFault(*box);
      ASSERT_EQ(fault, "") << "document " << doc << " step " << step << " operation " << op;
      ASSERT_LE(box->ModuleCount(), TOBox::kMaxModules);
    }
    CurrentBox = nullptr;
  }
  const auto seconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count() / 1000.0;
  // 3000 documents of 30 steps make 90,000 steps, which leaves about 0.22 ms for each, graph check
  // included.
  EXPECT_LT(seconds, 20.0) << steps << " steps";
}

}  // namespace
