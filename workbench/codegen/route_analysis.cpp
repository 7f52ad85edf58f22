// Structure analysis of the router: numbering of each column, tracking of where the
// branches of every test lead and end, and the classification of tests and loops.

#include <set>
#include <vector>

#include "codegen/route_state.h"
#include "codegen/tool_source.h"
#include "common/config.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/macro.h"

namespace {

// The modules that module leads to, in output order: a test's two outputs, the first
// output of any other module, the exit of a macrostructure for its members.
std::vector<TFigure*> successors(TFigure* module) {
  if (module->Typ == ftEnd) return {};
  if (IsMacroMember(*module)) {
    TFigure* exit = MacroExitModule(*module);
    return exit ? std::vector<TFigure*>{exit} : std::vector<TFigure*>{};
  }
  std::vector<TFigure*> out;
  const int n = module->Typ == ftDecision ? 2 : 1;
  for (int k = 0; k < n; ++k)
    if (module->DownStream[k]) out.push_back(module->DownStream[k]);
  return out;
}

// True when the loop through head can be left: a module of the loop (one that head
// reaches and that reaches head again) leads to a module outside it. A loop whose exit
// test lies further down its body is not endless, whatever follows its head.
bool LoopHasExit(TFigure* head) {
  auto reaches = [](TFigure* from, const TFigure* target) {
    std::set<const TFigure*> seen;
    std::vector<TFigure*> todo{from};
    while (!todo.empty()) {
      TFigure* x = todo.back();
      todo.pop_back();
      if (!seen.insert(x).second) continue;
      for (TFigure* n : successors(x)) {
        if (n == target) return true;
        todo.push_back(n);
      }
    }
    return false;
  };
  std::set<const TFigure*> seen, loop;
  std::vector<TFigure*> members, todo{head};
  while (!todo.empty()) {
    TFigure* x = todo.back();
    todo.pop_back();
    if (!seen.insert(x).second) continue;
    if (x == head || reaches(x, head)) {
      loop.insert(x);
      members.push_back(x);
    }
    for (TFigure* n : successors(x)) todo.push_back(n);
  }
  for (TFigure* x : members)
    for (TFigure* n : successors(x))
      if (!loop.count(n)) return true;
  return false;
}

}  // namespace

void TRouter::FixeStructure() {
  info_.clear();
  for (const auto& m : box_.Pbx().Components()) {
    TRouteInfo& i = info(m.get());
    i = TRouteInfo{};
    i.Order = m->Typ == ftEnd ? 255 : 0;
  }
  labelCount_ = 0;
  for (const auto& m : box_.Pbx().Components()) {
    if (m->Typ != ftStart) continue;
    FixeColonne(m.get());
    if (Aborted()) break;
  }
  if (ctx_.variant == rvTestGrid && !Aborted()) FillGrid();
  depth_ = 0;
  frames_ = {};
}

void TRouter::FillGrid() {
  const TToolSource& t = *tokens_;
  // The words of the Prop and Bound codes 1 to 9.
  const std::string words[9] = {"-", "sup", t.RepeatHead, t.WhileHead, t.RepeatTail,
                                t.EndlessTail, t.LoopExit, t.JumpTo, t.BlockEnd};
  auto word = [&](int code) { return code >= 1 && code <= 9 ? words[code - 1] : std::to_string(code); };
  auto title = [](const TFigure* m) { return m ? FlattenLines(m->Title, " ") : std::string("?"); };
  grid_.clear();
  for (const auto& up : box_.Pbx().Components()) {
    const TFigure* m = up.get();
    const bool test = m->Typ == ftDecision;
    if (!(m->Typ == ftStart || (test && !IsMacroMember(*m)))) continue;
    const TRouteInfo& mi = info(m);
    TRouteGridRow names{m, false, {}};
    names.cells[0] = std::to_string(mi.Visits);
    names.cells[1] = title(m);
    names.cells[2] = std::string(mi.Invert ? "I" : "") + (mi.LabelNo != 255 ? "L" : "") + (mi.PFlag ? "P" : "");
    TRouteGridRow attributes{m, true, {}};
    attributes.cells[2] = word(mi.Prop[0]) + " " + word(mi.Prop[1]);
    for (int k = 0; k < (test ? 2 : 1); ++k) {
      const TFigure* d = mi.Dest[static_cast<size_t>(k)];
      const TFigure* e = mi.BranchEnd[static_cast<size_t>(k)];
      names.cells[3 + k] = !d ? "?" : d == e ? "Boucle locale" : title(d);
      names.cells[5 + k] = title(e);
      if (d && d == e && !test) {
        attributes.cells[3 + k] = attributes.cells[5 + k] = "Sans objet";
      } else if (d == m || e == m) {
        attributes.cells[3 + k] = attributes.cells[5 + k] = "Self";
      } else {
        attributes.cells[3 + k] = d ? word(info(d).Bound[0]) : std::string();
        attributes.cells[5 + k] = e ? word(info(e).Bound[1]) : std::string();
      }
    }
    grid_.push_back(std::move(names));
    grid_.push_back(std::move(attributes));
  }
}

void TRouter::Init(TFigure* start) {
  turnCount_ = 0;
  labelCount_ = 0;
  orderCounter_ = 1;
  frames_ = {};
  depth_ = 0;
  current_ = start;
  previous_ = nullptr;
  frames_[0].test = start;
  info(start).Dest = {};
}

void TRouter::FixeColonne(TFigure* start) {
  Init(start);
  passLetter_ = '0';
  Numerote();
  if (Aborted()) return;
  Init(start);
  passLetter_ = '1';
  Piste();
  if (Aborted()) return;
  passLetter_ = '2';
  depth_ = 0;
  SetLoopLimit(0);
}

bool TRouter::Suivante(TFigure* module, int output) {
  if (!module || module->Typ == ftEnd) return true;
  if (module->Typ != ftDecision) output = 0;
  TFigure* next = IsMacroMember(*module) ? MacroExitModule(*module) : module->DownStream[output];
  if (!next) {
    ErreurNC(module);
    return false;
  }
  previous_ = module;
  current_ = next;
  return true;
}

// Numbering: every module of the column gets an order in which each link that does not
// close a loop goes from a smaller to a larger number, and a link that closes a loop goes
// to a number at or below its source. Loops are found by a depth-first walk (output 0 first);
// the order is then taken branch by branch, a join only after all the branches that enter
// it, so that a loop's body comes before its exit.
void TRouter::Numerote() {
  TFigure* start = current_;
  std::set<std::pair<const TFigure*, const TFigure*>> back;
  std::set<const TFigure*> onPath, seen;
  std::vector<TFigure*> reached;
  struct Step {
    TFigure* module;
    std::vector<TFigure*> next;
    size_t k;
  };
  std::vector<Step> stack;
  auto enter = [&](TFigure* m) -> bool {
    if (Recursif(m->Title)) return false;
    if (m->Typ != ftEnd && !IsMacroMember(*m)) {
      const int n = m->Typ == ftDecision ? 2 : 1;
      for (int k = 0; k < n; ++k)
        if (!m->DownStream[k]) {
          ErreurNC(m);
          return false;
        }
    } else if (IsMacroMember(*m) && !MacroExitModule(*m)) {
      ErreurNC(m);
      return false;
    }
    seen.insert(m);
    onPath.insert(m);
    reached.push_back(m);
    stack.push_back({m, successors(m), 0});
    return true;
  };
  if (!enter(start)) return;
  while (!stack.empty()) {
    Step& top = stack.back();
    if (top.k >= top.next.size()) {
      onPath.erase(top.module);
      stack.pop_back();
      continue;
    }
    TFigure* n = top.next[top.k++];
    if (onPath.count(n)) {
      back.insert({top.module, n});
    } else if (!seen.count(n)) {
      if (!enter(n)) return;
    }
  }
  // Orders: a module is ready once every link entering it that does not close a loop has
  // been taken; the most recently readied module goes first, output 0 before output 1.
  std::unordered_map<const TFigure*, int> pending;
  for (TFigure* m : reached)
    for (TFigure* n : successors(m))
      if (!back.count({m, n})) ++pending[n];
  // The body of each loop: the modules from which the source of a link back is reached
  // without passing the loop's head, the head included.
  std::unordered_map<const TFigure*, std::vector<TFigure*>> before;
  for (TFigure* m : reached)
    for (TFigure* n : successors(m))
      if (!back.count({m, n})) before[n].push_back(m);
  std::vector<std::set<const TFigure*>> loops;
  for (const auto& [from, head] : back) {
    std::set<const TFigure*> body{head};
    std::vector<const TFigure*> todo{from};
    while (!todo.empty()) {
      const TFigure* x = todo.back();
      todo.pop_back();
      if (!body.insert(x).second) continue;
      for (TFigure* p : before[x]) todo.push_back(p);
    }
    loops.push_back(std::move(body));
  }
  // True when n lies in a loop that holds m: taken before a branch that leaves the loop.
  auto staysIn = [&](const TFigure* m, const TFigure* n) {
    for (const auto& body : loops)
      if (body.count(m) && body.count(n)) return true;
    return false;
  };
  std::vector<TFigure*> ready{start};
  while (!ready.empty()) {
    TFigure* m = ready.back();
    ready.pop_back();
    TRouteInfo& mi = info(m);
    if (m->Typ != ftEnd && mi.Order == 0) mi.Order = orderCounter_ < 254 ? orderCounter_++ : 254;
    std::vector<TFigure*> next = successors(m);
    // Output 0 first, unless only output 1 stays in a loop that holds m.
    if (next.size() == 2 && staysIn(m, next[1]) && !staysIn(m, next[0])) std::swap(next[0], next[1]);
    for (auto it = next.rbegin(); it != next.rend(); ++it)
      if (!back.count({m, *it}) && --pending[*it] == 0) ready.push_back(*it);
  }
  turnCount_ = 0;
}

bool TRouter::Fini() {
  for (TRouteFrame& f : frames_) {
    if (f.join && (info(f.join).Order == 0 || passLetter_ > '0')) {
      current_ = f.join;
      f.join = nullptr;
      info(current_).Visits = 1;
      return false;
    }
  }
  return true;
}

// A link back: module is entered from a module numbered at or after it. Inside an open
// test, a loop that does not hold the test has no exit: reported. Otherwise the open test
// records where its branch goes back to and where that branch ends.
bool TRouter::Retour(TFigure* module, TFigure* from) {
  if (!module || !from || module->UpStream.Count() < 2) return false;
  const uint8_t om = info(module).Order, of = info(from).Order;
  if (om == 0 || of == 0 || of < om) return false;
  if (passLetter_ == '1' && depth_ > 0) {
    TRouteFrame& f = frames_[depth_];
    const TFigure* down = module->DownStream[0];
    if (module->Typ != ftDecision && down && down->Typ != ftDecision && !Before(module, f.test) &&
        !LoopHasExit(module)) {
      Erreur(module, "Bouclage perpétuel détecté sur la séquence \"" + FlattenLines(module->Title, " ") + "\"",
             "Risque de blocage du système. Prévoir une condition de sortie");
      return true;
    }
    TRouteInfo& ti = info(f.test);
    if (!ti.Dest[f.branch]) ti.Dest[f.branch] = module;
    if (!ti.BranchEnd[f.branch]) ti.BranchEnd[f.branch] = from;
  }
  return true;
}

bool TRouter::IsJoin(const TFigure* module) const {
  if (module->Typ == ftEnd) return true;
  auto order = [&](const TFigure* m) {
    auto it = info_.find(m);
    return it == info_.end() ? 0 : it->second.Order;
  };
  const int om = order(module);
  if (previous_ && om != 0 && order(previous_) >= om) return true;  // entered by a link back
  return ForwardUpstream(module) > 1;
}

int TRouter::ForwardUpstream(const TFigure* module) const {
  auto order = [&](const TFigure* m) {
    auto it = info_.find(m);
    return it == info_.end() ? 0 : it->second.Order;
  };
  const int om = order(module);
  int forward = 0;
  for (int u = 0; u < module->UpStream.Count(); ++u) {
    const int ou = order(module->Upstream(u));
    if (ou != 0 && ou < om) ++forward;
  }
  return forward;
}

// The links entering join that come from test or from the modules of its branches (those
// it reaches going forward without passing join): the links that close its branches, those
// of the tests closed inside them included.
int TRouter::EndingLinks(TFigure* test, const TFigure* join) const {
  auto order = [&](const TFigure* m) {
    auto it = info_.find(m);
    return it == info_.end() ? 0 : it->second.Order;
  };
  std::set<const TFigure*> inside;
  std::vector<TFigure*> todo{test};
  while (!todo.empty()) {
    TFigure* x = todo.back();
    todo.pop_back();
    if (x == join || !inside.insert(x).second) continue;
    for (TFigure* n : successors(x))
      if (order(n) > order(x) || n->Typ == ftEnd) todo.push_back(n);
  }
  int links = 0;
  for (int u = 0; u < join->UpStream.Count(); ++u) {
    const TFigure* from = join->Upstream(u);
    if (inside.count(from) && (order(from) < order(join) || join->Typ == ftEnd)) ++links;
  }
  return links;
}

void TRouter::Piste() {
  while (current_ && !Recursif(current_->Title)) {
    if (Aborted()) return;
    if (IsJoin(current_)) {
      const bool back = current_->Typ == ftEnd || Retour(current_, previous_);
      if (Aborted()) return;
      TRouteFrame& f = frames_[depth_];
      if (back) SetDest(f.branch);
      if (depth_ == 0) {
        f.join = current_;
        if (back) {
          SetDest(0);
          return;
        }
      } else if (f.branch == 0) {
        f.join = current_;
        SetDest(0);
        f.branch = 1;
        if (!Suivante(f.test, 1)) return;
        continue;
      } else {
        SetDest(1);
        SetLoopLimit(depth_);
        const TRouteInfo& ci = info(f.test);
        const int ending = EndingLinks(frames_[depth_].test, current_);
        --depth_;
        if (depth_ == 0 && back) {
          if (!Encore()) return;
          continue;
        }
        // An end module or a link back ends the enclosing branch as well: examined again
        // for the enclosing test. A link back to the closed test's own loop, which lies
        // inside the enclosing branch, does not: that branch goes on where the closed
        // test's other branch leads (out of its loop).
        if (back) {
          const TFigure* outer = frames_[depth_].test;
          const TFigure* closed = frames_[depth_ + 1].test;
          const bool ownLoop = current_->Typ != ftEnd && closed && Before(current_, closed);
          for (int k = 0; k < 2 && outer && ownLoop; ++k) {
            // The closed test's own loop holding the enclosing test as well (an exit that
            // leads straight to the test of a loop around its own): the enclosing branch goes
            // on with the closed test's way out too.
            if (ci.Dest[k] != current_ || (Before(current_, outer) && !ci.Loops[k])) continue;
            // The branch went back through the loop of a test further down: the enclosing
            // branch goes on where that test leaves its loop.
            int j = 0;
            if (TFigure* x = ci.Loops[k] ? nullptr : InnerLoopTest(closed, current_, ci.BranchEnd[k], j)) {
              const TRouteInfo& xi = info(x);
              if (xi.Dest[1 - j] && xi.BranchEnd[1 - j]) {
                current_ = xi.Dest[1 - j];
                previous_ = xi.BranchEnd[1 - j];
              }
              break;
            }
            TFigure* other = ci.Dest[1 - k];
            if (other && other != current_ && ci.BranchEnd[1 - k]) {
              current_ = other;
              previous_ = ci.BranchEnd[1 - k];
            }
            break;
          }
          continue;
        }
        // A join that other links enter besides the closed test's branches closes an
        // enclosing branch too: examined again.
        if (ForwardUpstream(current_) > ending) continue;
      }
    }
    if (current_->Typ == ftDecision && !IsMacroMember(*current_)) {
      frames_[depth_].open[frames_[depth_].branch] = false;
      if (!PushFrame(current_, 0)) return;
    }
    ++info(current_).Visits;
    if (!Suivante(current_, 0)) return;
  }
}

void TRouter::SetDest(int branch) {
  TRouteFrame& f = frames_[depth_];
  if (!f.test) return;
  TRouteInfo& ti = info(f.test);
  if (!ti.BranchEnd[branch]) ti.BranchEnd[branch] = previous_;
  if (!ti.Dest[branch]) ti.Dest[branch] = current_;
  if (branch != 1 || Before(current_, f.test)) return;
  // A branch that runs into the other branch's path further down: both end there.
  for (int i = 0; i < 2; ++i) {
    const int o = 1 - i;
    if (!ti.Dest[i] || !ti.Dest[o] || ti.Dest[i] == ti.Dest[o]) continue;
    TFigure* x = ti.Dest[o];
    TFigure* before = nullptr;
    for (int step = 0; step < 100 && x; ++step) {
      if (x == ti.Dest[i]) {
        if (before) {
          ti.Dest[o] = ti.Dest[i];
          ti.BranchEnd[o] = before;
        }
        break;
      }
      ++info(x).Visits;
      if (x->Typ == ftEnd) break;
      TFigure* next = IsMacroMember(*x) ? MacroExitModule(*x) : x->DownStream[0];
      if (!next || Before(next, x)) break;
      before = x;
      x = next;
    }
  }
}

bool TRouter::Encore() {
  if (!current_) return false;
  const int n = current_->Typ == ftDecision ? 2 : 1;
  for (int k = 0; k < n; ++k) {
    TFigure* d = current_->DownStream[k];
    if (!d || info(d).Visits >= 2 || d->DownStream[0] == current_) continue;
    if (info(d).Order <= info(current_).Order) continue;
    return Suivante(current_, k);
  }
  return false;
}

void TRouter::GiveLabel(TFigure* module) {
  TRouteInfo& i = info(module);
  if (i.LabelNo == 255) i.LabelNo = labelCount_++;
}

// A branch of test that goes back to d from e through a test further down its path, whose
// one looping branch (j) goes back to the same module from the same branch end, takes that
// test's loop: it does not loop for test. That test, or nil.
TFigure* TRouter::InnerLoopTest(const TFigure* test, const TFigure* d, const TFigure* e, int& j) {
  if (!e || !d) return nullptr;
  for (auto& [x, xi] : info_)
    if (x != test && x->Typ == ftDecision && Before(test, x) && xi.Loops[0] != xi.Loops[1])
      for (j = 0; j < 2; ++j)
        if (xi.Loops[j] && xi.Dest[j] == d && xi.BranchEnd[j] == e) return const_cast<TFigure*>(x);
  return nullptr;
}

void TRouter::SetLoopLimit(int frame) {
  TFigure* t = frames_[frame].test;
  if (!t) return;
  TRouteInfo& ti = info(t);
  TFigure* d0 = ti.Dest[0];
  TFigure* d1 = ti.Dest[1];
  TFigure* e0 = ti.BranchEnd[0];
  TFigure* e1 = ti.BranchEnd[1];
  if (!d0) return;
  const bool gotoMode = ctx_.options.gotoMode;
  if (frame == 0) {
    if (d0->Typ == ftEnd || !e0) return;
    if (gotoMode) {
      info(e0).Bound[1] = 8;
      GiveLabel(d0);
    } else {
      info(d0).Bound[0] = 3;
      info(e0).Bound[1] = 6;
    }
    return;
  }
  if (!d1) return;
  // A branch that goes back to the head of an enclosing loop leaves this test: that loop
  // is classified by its own test.
  auto enclosingHead = [&](const TFigure* d) {
    for (int j = 1; j < frame; ++j)
      if (frames_[j].test == d) return true;
    return false;
  };
  auto beforeEnclosing = [&](const TFigure* d) {
    for (int j = 1; j < frame; ++j)
      if (Before(d, frames_[j].test)) return true;
    return false;
  };
  int j = 0;
  auto innerLoop = [&](const TFigure* d, const TFigure* e) { return InnerLoopTest(t, d, e, j) != nullptr; };
  bool b0 = Before(d0, t) && !enclosingHead(d0) && !innerLoop(d0, e0),
       b1 = Before(d1, t) && !enclosingHead(d1) && !innerLoop(d1, e1);
  // Both branches go back, one to this test's own loop, the other to a loop that holds an
  // enclosing test as well: that one leaves the own loop and goes on in the enclosing one,
  // whose test classifies it.
  // Both going back to one module before an enclosing test: the branches join and go on
  // in the enclosing loop.
  if (b0 && b1) {
    const bool o0 = beforeEnclosing(d0), o1 = beforeEnclosing(d1);
    if (d0 == d1) b0 = b1 = !o0;
    else if (o0 && !o1) b0 = false;
    else if (o1 && !o0) b1 = false;
  }
  if (d0 == d1 && b0) ti.Loops = {true, true};
  else ti.Loops = {b0, b1};
  if (gotoMode) {
    if (d0 == d1 && b0) {
      GiveLabel(d0);
      if (e0) info(e0).Bound[1] = 8;
      if (e1) info(e1).Bound[1] = 8;
    } else if (b0 && b1) {
      GiveLabel(d0);
      GiveLabel(d1);
      ti.Prop = {8, 8};
    } else {
      // A branch that goes back to the head of an enclosing loop is that loop's jump,
      // written by its own test: only this test's own loop is jumped to here.
      const bool before[2] = {b0, b1};
      for (int i = 0; i < 2; ++i) {
        TFigure* di = ti.Dest[i];
        if (before[i] && !before[1 - i]) {
          GiveLabel(di);
          ti.Prop[i] = 8;
        }
      }
    }
    return;
  }
  // A branch ending in an iteration-end sequence that leads where the other branch goes:
  // the other branch leaves the loop, and the iteration end closes it after the test.
  if (!IsMacroMember(*t)) {
    for (int i = 0; i < 2; ++i) {
      TFigure* ei = ti.BranchEnd[i];
      TFigure* other = ti.Dest[1 - i];
      if (!ei || ei->Typ != ftSequence || ei->Look != flIterationEnd || IsMacroMember(*ei) ||
          !other || ei->DownStream[0] != other)
        continue;
      TFigure* eo = ti.BranchEnd[1 - i];
      ti.ExitSeq = ei;
      ti.ExitOwn = eo == t;
      if (eo) info(eo).Prop[0] = 7;
      ti.Invert = i == 0;
      return;
    }
  }
  if (d0 == d1 && b0) {
    info(d0).Bound[0] = 3;
    ti.Bound[1] = 6;
  } else if (b0 && b1) {
    const int k = info(d0).Order > info(d1).Order ? 0 : 1;
    TFigure* dk = ti.Dest[k];
    TFigure* ek = ti.BranchEnd[k];
    if (dk == t) {
      info(ti.Dest[1 - k]).Bound[0] = 3;
      ti.Prop = {4, 6};
      ti.Invert = ti.PFlag = k == 1;
    } else if (ek == t) {
      info(d0).Bound[0] = 3;
      info(d1).Bound[0] = 3;
      ti.Prop = {5, 6};
      ti.Invert = ti.PFlag = k == 1;
    } else {
      info(d0).Bound[0] = 3;
      info(d1).Bound[0] = 3;
      ti.Prop = {7, 6};
      ti.Invert = info(d0).Order > info(d1).Order;
      ti.PFlag = !ti.Invert;
    }
  } else {
    const bool before[2] = {b0, b1};
    for (int i = 0; i < 2; ++i) {
      TFigure* di = ti.Dest[i];
      if (!before[i] || before[1 - i]) continue;
      TFigure* ei = ti.BranchEnd[i];
      if (di == t) {
        ti.Prop = {4, 2};
        ti.Invert = ti.PFlag = i == 1;
      } else if (ei == t) {
        info(di).Bound[0] = 3;
        ti.Prop = {5, 2};
        ti.Invert = ti.PFlag = i == 1;
      } else {
        info(di).Bound[0] = 3;
        ti.Prop = {7, 2};
        ti.Invert = i == 0;
        ti.PFlag = i == 1;
      }
      break;
    }
  }
}
