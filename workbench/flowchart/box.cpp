/*
 * Owns the modules of a flowchart page and keeps their links consistent while modules are added,
 * rerouted, moved and deleted. TPbx holds the modules; TOBox keeps plain pointers to some of them,
 * and modules point at each other through DownStream (successors) and UpStream (predecessors). For
 * flow links the two lists must agree, so RouteLink, DeleteLink and DeleteFigure update both.
 * DeleteFigure detaches the neighbours first, then DestroyFigure clears the remaining pointers
 * through ForgetModule and frees the module. The display colours and the current box are globals
 * shared by all boxes.
 */
#include "flowchart/box.h"

#include <algorithm>

#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/document_commands.h"
#include "flowchart/undo.h"

// These starting values equal the light set of SetBlackBackground, which overwrites them for all
// boxes at once. Colours read 0xBBGGRR, so LinkColor is blue.
uint32_t SelectColor = 0xC0C0C0;
uint32_t LinkColor = 0xFF0000;
uint32_t BackColor = 0xFFFFFF;
uint32_t DrawColor = 0x000000;
uint32_t StartEndFill = 0xFFE0E0;
uint32_t SequenceFill = 0xE0FFFF;
uint32_t FileSequenceFill = 0xFFFFF0;
uint32_t TestFill = 0xE0FFE0;
uint32_t ShadowColor = 0xDDDDDD;

TOBox* CurrentBox = nullptr;
TFigure* EditedFigure = nullptr;

namespace {

// The comparison is unsigned, so a character of code 128 and up also counts as a member instead of
// turning negative.
bool isMember(const TFigure& m) { return static_cast<unsigned char>(StructChar(m, 1)) > '0'; }

}  // namespace

// ---------------------------------------------------------------------------------------
// TPbx

int TPbx::IndexOf(const TFigure* module) const {
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i].get() == module) return static_cast<int>(i);
  return -1;
}

// Returns nullptr once the page holds kMaxModules. The pointer returned stays valid while the list
// grows or shifts, because the vector moves the unique_ptrs and not the modules.
TFigure* TPbx::AddFigure() {
  if (Count() >= TOBox::kMaxModules) return nullptr;
  components_.push_back(std::make_unique<TFigure>(*box_));
  return components_.back().get();
}

void TPbx::DestroyFigure(TFigure* module) {
  int i = IndexOf(module);
  if (i < 0) return;
  // Must come before the erase: it scans the modules for pointers to this one, which the erase
  // then frees.
  box_->ForgetModule(module);
  components_.erase(components_.begin() + i);
}

// Hands the module over with its references intact: ForgetModule is not called, so neighbours
// still point at it and PutBack can restore it at index. The caller must keep it alive as long as
// those pointers may be followed. index is -1 when the module is not in the list.
std::unique_ptr<TFigure> TPbx::SetAside(TFigure* module, int& index) {
  index = IndexOf(module);
  if (index < 0) return nullptr;
  std::unique_ptr<TFigure> taken = std::move(components_[static_cast<size_t>(index)]);
  components_.erase(components_.begin() + index);
  return taken;
}

void TPbx::PutBack(std::unique_ptr<TFigure> module, int index) {
  if (!module) return;
  index = std::clamp(index, 0, Count());
  components_.insert(components_.begin() + index, std::move(module));
}

// The module joins the list before it is filled in, so each way out that gives up must destroy it
// again. Callers get nullptr when the page is full, when the text question is cancelled, or when
// an annotation has no text to show.
TFigure* TPbx::NewFigure(uint8_t type, bool empty) {
  TOBox& box = *box_;
  TFigure* m = AddFigure();
  if (!m) return nullptr;
  box.DroppedModule = m;
  m->SetTyp(type);
  switch (type) {
    case ftStart:
    case ftEnd:
      // A start module leaves PendingTitle in place so that the end module created after it takes
      // the same title; the end module then clears it.
      if (!box.PendingTitle.empty()) {
        m->Title = box.PendingTitle;
        if (type == ftEnd) box.PendingTitle.clear();
      } else {
        m->Title = (type == ftStart ? "Debut" : "Fin") + NextTitle(box, type);
      }
      break;
    case ftSequence:
    case ftDecision:
      if (!empty) m->Title = NextTitle(box, type);
      m->Text = m->Title;
      break;
    case ftComment: {
      m->Hint = "Double cliquer pour\réditer le texte";
      m->Title = "\"Le texte\"";
      // Without an AskText handler the default text is used. An empty optional means the user
      // cancelled, which differs from an empty text.
      std::optional<std::string> text = box.AskText
          ? box.AskText("Entrer le texte à placer", "Ceci est un commentaire")
          : std::optional<std::string>("Ceci est un commentaire");
      if (!text) {
        DestroyFigure(m);
        box.DroppedModule = nullptr;
        return nullptr;
      }
      m->Text = *text;
      m->SetHW();
      break;
    }
    case ftAnnotation: {
      m->Hint = "Double cliquer pour\réditer l'annotation";
      m->Title = "L'annotation";
      TFigure* target = box.CurrentModule;
      if (!target || target->Text.empty()) {
        if (target) {
          ShowMsg(target->File.empty()
                      ? std::string("Aucun code exécutable pour ce module")
                      : "Le code exécutable est dans un autre algorigramme:\rVoir le fichier \"" +
                            target->File + "\"",
                  2);
        }
        DestroyFigure(m);
        box.DroppedModule = nullptr;
        return nullptr;
      }
      // A decision reads "Si " plus its text. A member shows its Hint instead, without the prefix.
      std::string text = target->Typ == ftDecision && !isMember(*target) ? "Si " : "";
      text += isMember(*target) ? target->Hint : target->Text;
      std::replace(text.begin(), text.end(), '\t', ' ');
      m->Text = text;
      m->SetHW();
      // This pointer is the annotation's only tie to its module, and AnnotationOf searches for it.
      // The target's UpStream is not told, so the annotation never counts as a predecessor in the
      // flow.
      m->DownStream[0] = target;
      break;
    }
    default:
      break;
  }
  return m;
}

// ---------------------------------------------------------------------------------------
// TOBox

TOBox::TOBox(std::optional<TPrinterPage> printer) : pbx_(*this) {
  if (printer && printer->width > 0 && printer->height > 0) {
    // Page sizes are twice the printer's, capped to 16 bits: a width of 40000 would give 80000 and
    // becomes 65535.
    PageWidth = static_cast<uint16_t>(std::min<int32_t>(printer->width * 2, 65535));
    PageHeight = static_cast<uint16_t>(std::min<int32_t>(printer->height * 2, 65535));
    PrinterPresent = true;
  } else {
    ShowMsg("Aucune imprimante n'est installée.\rLes dimensions de la page d'algorigramme\r"
            "sont donc définies par défaut au format A4",
            2);
    PageWidth = 9900;
    PageHeight = 14000;
  }
  SetBlackBackground(false);
}

TOBox::~TOBox() {
  if (CurrentBox == this) CurrentBox = nullptr;
  // The sub-structure view lies inside the document it was opened from and goes with it.
  if (SavedBox == this) {
    SavedBox = nullptr;
    SubStructureView.reset();
  }
  if (EditedFigure && &EditedFigure->Box() == this) EditedFigure = nullptr;
}

void TOBox::Repaint() {
  if (OnRepaint) OnRepaint();
}

// The global colours change for every box, but ModuleColor is rewritten only for the modules of
// this one.
void TOBox::SetBlackBackground(bool black) {
  SelectColor = black ? 0x404040 : 0xC0C0C0;
  LinkColor = 0xFF0000;
  BackColor = black ? 0x000000 : 0xFFFFFF;
  DrawColor = black ? 0xFFFFFF : 0x000000;
  StartEndFill = black ? 0x708030 : 0xFFE0E0;
  SequenceFill = black ? 0x337372 : 0xE0FFFF;
  FileSequenceFill = black ? 0x7D9C31 : 0xFFFFF0;
  TestFill = black ? 0x10B010 : 0xE0FFE0;
  ShadowColor = black ? 0x606060 : 0xDDDDDD;
  MarkColor = black ? 0x00FF00 : 0x008000;
  Color = BackColor;
  for (const auto& m : pbx_.Components()) m->ModuleColor = DrawColor;
  Repaint();
}

// Clears each pointer this box, the edited-figure global and the other modules hold to module. It
// only compares addresses and deletes nothing; the links' drawn points are left to the caller.
void TOBox::ForgetModule(const TFigure* module) {
  if (CurrentModule == module) CurrentModule = nullptr;
  if (DroppedModule == module) DroppedModule = nullptr;
  if (LinkSource == module) LinkSource = nullptr;
  if (HitModule == module) HitModule = nullptr;
  if (PendingModule == module) PendingModule = nullptr;
  if (PendingNote == module) PendingNote = nullptr;
  if (pbx_.LastModule == module) pbx_.LastModule = nullptr;
  if (EditedFigure == module) EditedFigure = nullptr;
  for (const auto& m : pbx_.Components()) {
    for (auto& d : m->DownStream)
      if (d == module) d = nullptr;
    while (m->UpStream.Existe(module) >= 0) m->UpStream.Enleve(module);
  }
}

void TOBox::Clear(bool selectedOnly, bool deleteModules) {
  // The targets are copied first because DeleteFigure removes modules from the list being walked,
  // and can take an annotation along with its module.
  std::vector<TFigure*> targets;
  for (const auto& m : pbx_.Components())
    if (!selectedOnly || m->IsSelected()) targets.push_back(m.get());
  for (TFigure* m : targets)
    for (auto& link : m->Link) link.reset();
  for (TFigure* m : targets) {
    // IndexOf compares addresses without following them, so it may be asked about a module that
    // has been freed.
    if (pbx_.IndexOf(m) < 0) continue;  // already gone with the module it annotated
    if (deleteModules) DeleteFigure(m, 0);
    else m->UpStream.Clear();
  }
  Repaint();
}

void TOBox::SetAllColor(uint32_t color) {
  for (const auto& m : pbx_.Components()) m->ModuleColor = color;
  Repaint();
}

int TOBox::SelectedCount(bool countMembers) const {
  int selected = 0, members = 0;
  for (const auto& m : pbx_.Components()) {
    if (!m->IsSelected()) continue;
    ++selected;
    if (isMember(*m)) ++members;
  }
  // The selection as a whole counts as one, plus its members on request: three selected modules of
  // which two are members give 3 with countMembers and 1 without.
  if (selected == 0) return 0;
  return 1 + (countMembers ? members : 0);
}

// Bit 1 of flags takes all modules instead of the selected ones, bit 2 adds the points of their
// links. The box starts inside out so that the first point sets all four sides; when no module
// counts it stays so, with Left at PageWidth - 5 and Right at 5.
TExtent TOBox::GetExtent(uint8_t flags) const {
  TExtent e{PageWidth, PageHeight, 0, 0};
  auto widen = [&e](int32_t x, int32_t y) {
    e.Left = std::min(e.Left, x);
    e.Top = std::min(e.Top, y);
    e.Right = std::max(e.Right, x);
    e.Bottom = std::max(e.Bottom, y);
  };
  for (const auto& m : pbx_.Components()) {
    if (!(flags & 1) && !m->IsSelected()) continue;
    widen(m->Left, m->Top);
    widen(m->Left + m->Width, m->Top + m->Height);
    if (flags & 2)
      for (const auto& link : m->Link)
        if (link)
          for (int p = 0; p < link->PointCount(); ++p) widen(link->X(p), link->Y(p));
  }
  e.Left -= 5;
  e.Top -= 5;
  e.Right += 5;
  e.Bottom += 5;
  // The margin may push a side off the page: a module at Left 3 gives -2, which becomes 1.
  if (e.Left < 0) e.Left = 1;
  if (e.Top < 0) e.Top = 1;
  return e;
}

bool TOBox::RouteLink(TFigure* source, TFigure* target, uint8_t output, bool direct,
                      int32_t lane, bool laneForSide) {
  if (output > 1 || !source || !target || source->Typ == ftEnd || target->Typ == ftStart ||
      (source == target && source->Typ == ftSequence) || pbx_.IndexOf(source) < 0 ||
      pbx_.IndexOf(target) < 0)
    return false;
  // Measured before the link is reset, so the lanes derived from it also clear the link's present
  // points.
  const TExtent extent = GetExtent(3);
  int32_t loopLane;
  // LeftLoopLane is a one-time request: it is used up by this call even if the route turns out not
  // to need a loop lane.
  if (LeftLoopLane) {
    loopLane = extent.Left - 5;
    LeftLoopLane = false;
  } else {
    loopLane = lane > 0 ? lane : extent.Right + 5;
  }
  // A re-route to another module leaves the former one: its upstream entry goes too.
  if (TFigure* former = source->DownStream[output]; former && former != target) {
    source->DownStream[output] = nullptr;
    // The former target keeps its upstream entry while the source's other output still leads
    // there. DownStream[output] was cleared just before so that this test sees only what remains.
    if (source->DownStream[0] != former && source->DownStream[1] != former) former->UpStream.Enleve(source);
  }
  source->DownStream[output] = target;
  target->AddUpstream(source);

  int32_t sx, sy, ex, ey;
  // A new side link to a module below and clear to one side leaves by the side facing it
  // and goes straight there when nothing lies in the way: it never crosses the way down.
  bool facing = false;
  TLien& link = source->EnsureLink(output);
  if (link.PointsNumber < 2 && output == 1 && source->Typ == ftDecision && target->Top > source->Bottom()) {
    if (target->Left > source->Left + source->Width) {
      source->Gauche = static_cast<uint8_t>(source->Gauche & ~kGaucheLeftSide);
      facing = true;
    } else if (target->Left + target->Width < source->Left) {
      source->Gauche = static_cast<uint8_t>(source->Gauche | kGaucheLeftSide);
      facing = true;
    }
  }
  // A link already drawn keeps its two ends, and only the path between them is rebuilt; they must
  // be read before Reset. A new link from a module at Left 100, Top 200, 60 wide and 40 high
  // starts its side output at (161, 220), or at (99, 220) on the left.
  if (link.PointsNumber >= 2) {
    sx = link.X(0);
    sy = link.Y(0);
    ex = link.X(link.PointCount() - 1);
    ey = link.Y(link.PointCount() - 1);
  } else {
    const int32_t mid = source->Top + source->Height / 2;
    if (output == 1) {
      sx = (source->Gauche & kGaucheLeftSide) ? source->Left - 1 : source->Left + source->Width + 1;
      sy = mid;
    } else {
      sx = source->CenterX();
      sy = source->Bottom() - 1;
    }
    ex = target->CenterX();
    ey = target->Top - 1;
  }
  // Within the values a link may hold (a lane left of a module near the page's edge stays on the page).
  auto add = [&link](int32_t x, int32_t y) {
    link.AddPoint(static_cast<uint16_t>(std::clamp(x, 5, 45535)), static_cast<uint16_t>(std::clamp(y, 5, 45535)));
  };
  auto sideRoute = [&]() {
    // Without a given lane the path runs outside everything drawn: with the rightmost edge at 800,
    // extent.Right is 805 and the lane 810. It comes back 20 above the entry point to enter from
    // the top.
    int32_t l = laneForSide ? lane
                            : ((source->Gauche & kGaucheLeftSide) ? extent.Left - 5 : extent.Right + 5);
    add(l, sy);
    add(l, ey - 20);
    add(ex, ey - 20);
    add(ex, ey);
  };
  // True when the way sideways then down from (x0, y0) to (x1, y1) runs through a module
  // other than the two linked.
  auto crossesModule = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    for (const auto& m : pbx_.Components()) {
      if (m.get() == source || m.get() == target || !m->Visible) continue;
      const int32_t l = m->Left, t = m->Top, r = m->Left + m->Width, b = m->Top + m->Height;
      // The first test is the level leg at y0, the second the upright leg at x1. Touching an edge
      // counts as crossing.
      if (y0 >= t && y0 <= b && std::max(x0, x1) >= l && std::min(x0, x1) <= r) return true;
      if (x1 >= l && x1 <= r && std::max(y0, y1) >= t && std::min(y0, y1) <= b) return true;
    }
    return false;
  };
  link.Reset();
  add(sx, sy);
  if (ey > sy) {
    if (output == 0) {
      // The level part sits just above the target, nearer as Zoom grows: 52 at Zoom 0, 26 at Zoom
      // 1.
      const int32_t above = ey - (52 >> Zoom);
      add(sx, above);
      add(ex, above);
      add(ex, ey);
    } else if (direct || (facing && !crossesModule(sx, sy, ex, ey))) {
      add(ex, sy);
      add(ex, ey);
    } else {
      sideRoute();
    }
  } else if (output == 0) {
    // The target is not below, so the link loops: down 20, out to the lane, up to 20 above the
    // target, across and in.
    add(sx, sy + 20);
    add(loopLane, sy + 20);
    add(loopLane, ey - 20);
    add(ex, ey - 20);
    add(ex, ey);
    LeftLoopLane = false;
  } else {
    sideRoute();
  }
  // Runs after the last point is added, since the head's place depends on the number of points.
  PlaceArrowHeads(target);
  Repaint();
  return true;
}

// Works in three passes: 16-bit range, page limits, then the move itself. A refusal comes before
// anything is changed, so a false result leaves the document as it was.
bool TOBox::MoveModules(int32_t dx, int32_t dy, bool all, int32_t lowestY, bool skipCheck) {
  auto moves = [&](const TFigure& m) { return all || m.IsSelected(); };
  // The first link point that moves: with a lowest y and no horizontal move, the points
  // above it stay.
  auto firstMoving = [&](const TLien& link) {
    // From the first point at or below lowestY on, all later points move, even one that climbs
    // back above it. Points at y 100, 150, 200 with lowestY 150 give 1, so the first stays.
    if (dx != 0 || lowestY < 0) return 0;
    for (int p = 0; p < link.PointCount(); ++p)
      if (link.Y(p) >= lowestY) return p;
    return link.PointCount();
  };
  // Coordinates never wrap: a move that would take one out of 16 bits is refused whole.
  auto fits = [](int64_t v) { return v >= 0 && v <= 65535; };
  for (const auto& m : pbx_.Components()) {
    if (!moves(*m)) continue;
    if (!fits(int64_t{m->Left} + dx) || !fits(int64_t{m->Top} + dy)) return false;
    for (const auto& link : m->Link)
      if (link)
        for (int p = firstMoving(*link); p < link->PointCount(); ++p)
          if (!fits(int64_t{link->X(p)} + dx) || !fits(int64_t{link->Y(p)} + dy)) return false;
  }
  if (!skipCheck) {
    // Room is kept for a module at the far edges. With Zoom 0, PageHeight 14000 and ModuleHeight
    // 100, maxY is 14000 - 32 - 150 = 13818.
    const int32_t margin = 32 >> Zoom;
    const int64_t maxX = int64_t{PageWidth} - margin - ModuleWidth;
    const int64_t maxY = int64_t{PageHeight} - margin - (int64_t{ModuleHeight} * 3) / 2;
    bool accepted = false;
    for (const auto& m : pbx_.Components()) {
      if (!moves(*m) || accepted) continue;
      // Answer 2 refuses the whole move. Answer 1 accepts it and ends the page checks for this
      // module's links and the modules after it; with another answer the link points are checked
      // here.
      const int answer = ScrollCheck(*this, m->Left + dx, m->Top + dy);
      if (answer == 2) return false;
      if (answer == 1) {
        accepted = true;
        continue;
      }
      for (const auto& link : m->Link) {
        if (!link) continue;
        for (int p = firstMoving(*link); p < link->PointCount(); ++p) {
          const int64_t x = int64_t{link->X(p)} + dx, y = int64_t{link->Y(p)} + dy;
          if (x < margin || x > maxX || y < margin || y > maxY) return false;
        }
      }
    }
  }
  for (const auto& m : pbx_.Components()) {
    if (!moves(*m)) continue;
    m->Left += dx;
    m->Top += dy;
    for (const auto& link : m->Link) {
      if (!link) continue;
      for (int p = firstMoving(*link); p < link->PointCount(); ++p) {
        // The casts lose nothing, because the first pass found each of these sums within 16 bits.
        link->Points[static_cast<size_t>(2 * p)] = static_cast<uint16_t>(link->X(p) + dx);
        link->Points[static_cast<size_t>(2 * p + 1)] = static_cast<uint16_t>(link->Y(p) + dy);
      }
    }
  }
  Repaint();
  return true;
}

// ---------------------------------------------------------------------------------------
// Document operations

std::string NextTitle(const TOBox& box, uint8_t type) {
  // The title's length picks out automatic titles: "A", "CA", "DebutA" and "FinA" have 1, 2, 6 and
  // 4 characters. Start and end get only the letter back, and NewFigure puts the word in front.
  size_t length;
  switch (type) {
    case ftSequence: length = 1; break;
    case ftDecision: length = 2; break;
    case ftStart: length = 6; break;
    case ftEnd: length = 4; break;
    default: return "?";
  }
  // "@" comes just before "A", so the first title ends in "A". Gaps are not filled: with "CA" and
  // "CC" present the next is "CD".
  unsigned char highest = '@';
  for (const auto& m : box.Pbx().Components())
    if (m->Typ == type && m->Title.size() == length)
      highest = std::max(highest, static_cast<unsigned char>(m->Title.back()));
  std::string next(1, static_cast<char>(highest + 1));
  return type == ftDecision ? "C" + next : next;
}

void DeleteFigure(TFigure* module, uint8_t reroute) {
  if (!module) return;
  TOBox& box = module->Box();
  if (box.Pbx().IndexOf(module) < 0) return;
  // The annotation goes first, while its pointer to the module is still there to find it by. The
  // second test stops an endless recursion on an annotation that points at itself.
  if (TFigure* note = AnnotationOf(*module); note && note != module) DeleteFigure(note, 0);

  // A copy, because rerouting and detaching change upstream lists during the loop.
  std::vector<TFigure*> upstream;
  for (int i = 0; i < module->UpStream.Count(); ++i) upstream.push_back(module->Upstream(i));
  for (TFigure* u : upstream) {
    if (u == module || box.Pbx().IndexOf(u) < 0) continue;
    for (int j = 0; j < u->OutputCount(); ++j) {
      if (u->DownStream[static_cast<size_t>(j)] != module) continue;
      u->DownStream[static_cast<size_t>(j)] = nullptr;
      // A member left without a successor keeps its drawn link, and its structure character is
      // noted in BrokenMacro. In the other cases the link is dropped and, if reroute is not 0,
      // drawn anew to the deleted module's first successor; 1 asks for the direct way.
      if (!isMember(*u) || module->DownStream[0]) {
        u->Link[static_cast<size_t>(j)].reset();
        if (reroute != 0 && module->DownStream[0] != module)
          box.RouteLink(u, module->DownStream[0], static_cast<uint8_t>(j), reroute == 1);
      } else {
        box.BrokenMacro = StructChar(*u, 1);
      }
    }
  }
  // Successors must drop the module while it still exists; its DownStream is gone after
  // DestroyFigure.
  for (TFigure* d : module->DownStream)
    if (d) d->UpStream.Enleve(module);
  box.Pbx().DestroyFigure(module);
  box.Repaint();
}

void DeleteLink(TFigure* module, int k) {
  if (!module || k < 0 || k > 1) return;
  // k is 0 or 1 here, so 1 - idx is the other output.
  auto idx = static_cast<size_t>(k);
  TFigure* d = module->DownStream[idx];
  module->DownStream[idx] = nullptr;
  // A decision whose other output enters the same module stays in its upstream list.
  if (d && module->DownStream[1 - idx] != d) d->UpStream.Enleve(module);
  module->Link[idx].reset();
}

int DeleteComments(TOBox& box) {
  // The undo state is taken before the first deletion, and also when there turns out to be no
  // comment to delete.
  PushUndo(box);
  std::vector<TFigure*> comments;
  for (const auto& m : box.Pbx().Components())
    if (m->Typ == ftComment) comments.push_back(m.get());
  for (TFigure* m : comments) DeleteFigure(m, 0);
  return static_cast<int>(comments.size());
}

// True means locked: the user has been told, and the caller must give up its change.
bool CheckLocked(const TFigure& module) {
  if (!(module.Kind & kKindLocked)) return false;
  ShowMsg("Ce module a été verrouillé.\r\rVous ne pouvez pas le modifier.", 2);
  return true;
}

// Numbers follow the list order from 0, so inserting or removing a module shifts those after it
// until this runs again.
void NumberModules(TOBox& box) {
  uint8_t n = 0;
  for (const auto& m : box.Pbx().Components()) m->Number = n++;
}

// Type 255 counts modules of every type.
int CountModules(const TOBox& box, uint8_t type) {
  int count = 0;
  for (const auto& m : box.Pbx().Components())
    if (type == 255 || m->Typ == type) ++count;
  return count;
}

TFigure* MainStartModule(const TOBox& box) {
  for (const auto& m : box.Pbx().Components())
    if (m->Typ == ftStart && (m->Kind & kKindNatureMask) == snMainProgram) return m.get();
  return nullptr;
}

// Each name has a blank on both sides, so a search for " NAME " cannot hit part of a longer name.
// Without subprograms the result is a single blank.
std::string SubProgramNames(const TOBox& box) {
  std::string names = " ";
  for (const auto& m : box.Pbx().Components())
    if (m->Typ == ftStart && (m->Kind & kKindNatureMask) == snSubProgram)
      names += NthWord(1, m->Symbol, 0) + " ";
  return names;
}

std::string ModuleTitles(const TOBox& box) {
  std::string titles;
  // Line breaks inside a title are flattened so that each title takes exactly one line.
  for (const auto& m : box.Pbx().Components())
    if (m->Typ != ftComment && m->Typ != ftAnnotation) titles += FlattenLines(m->Title, " ") + "\r\n";
  return titles;
}

// A case-sensitive search for a substring, not a whole word; the first module in list order wins,
// and an empty text matches the first module.
TFigure* FindModuleByWord(const TOBox& box, const std::string& text) {
  for (const auto& m : box.Pbx().Components())
    if (m->Text.find(text) != std::string::npos || m->Title.find(text) != std::string::npos)
      return m.get();
  return nullptr;
}

bool HasControlKeyword(const TFigure& module) {
  if (module.Typ != ftSequence || module.Kind != 0 || module.Look != flAction) return false;
  // Whole words in lower case only: "format" does not count as "for", nor "If" as "if".
  return WordPos("if", module.Text, false) > 0 || WordPos("while", module.Text, false) > 0 ||
         WordPos("for", module.Text, false) > 0;
}

TFigure* AnnotationOf(const TFigure& module) {
  for (const auto& m : module.Box().Pbx().Components())
    if (m->Typ == ftAnnotation && m->DownStream[0] == &module) return m.get();
  return nullptr;
}

void PlaceArrowHeads(TFigure* target) {
  if (!target) return;
  // Starts at the second predecessor; links from the first keep the head they have.
  for (int i = 1; i < target->UpStream.Count(); ++i) {
    TFigure* u = target->Upstream(i);
    for (int k = 0; k < 2; ++k) {
      TLien* link = u->Link[static_cast<size_t>(k)].get();
      if (!link || u->DownStream[static_cast<size_t>(k)] != target || link->PointsNumber < 4) continue;
      int32_t dx = static_cast<int32_t>(link->X(0)) - u->CenterX();
      // Long links qualify, as do first outputs starting more than 8 away from the source's
      // centre. A PointsNumber of 12 gives Head 8.
      if (link->PointsNumber > 8 || (k == 0 && (dx > 8 || dx < -8)))
        link->Head = static_cast<uint8_t>(link->PointsNumber - 4);
    }
  }
}

// Zero and negative values become 1 and 70000 becomes 65535; the 64-bit parameter lets callers
// pass sums that have left the 16-bit range.
uint16_t ClampCoord(int64_t value) {
  return static_cast<uint16_t>(std::clamp<int64_t>(value, 1, 65535));
}
