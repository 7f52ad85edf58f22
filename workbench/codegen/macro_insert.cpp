/*
 * Loads macrostructures from the files of the "Structures" folder and inserts them into a
 * flowchart document. A structure is read into a preview box, where LoadStructureFile stamps its
 * members with a macro id; ImplantStructure then copies them into the document through a stream,
 * and from there they are found again by that id. InsertStructure runs the whole path for a
 * numeric code. Linking to the existing flow is a separate step: LinkStructureAfter only changes
 * links, while PlaceStructureAfter also moves modules to make room.
 */
#include "codegen/macro_insert.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "codegen/converter_support.h"
#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/document_commands.h"
#include "flowchart/figure.h"
#include "flowchart/figure_geometry.h"
#include "flowchart/macro.h"
#include "flowchart/undo.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/path_resolver.h"

namespace fs = std::filesystem;

namespace {

std::string structuresFolder(const std::string& dataRoot) {
  return resolvePath("Structures\\", PathContext{{}, {}, dataRoot});
}

}  // namespace

// Names come back sorted, in Windows-1252 and without extension, whose case is ignored. A missing
// folder gives an empty list, and an error while advancing ends the search with the names found so
// far. The size test leaves out a file called just ".str".
std::vector<std::string> StructureNames(const std::string& dataRoot, bool subProgram) {
  std::vector<std::string> names;
  const std::string wanted = subProgram ? ".stp" : ".str";
  std::error_code ec;
  for (fs::directory_iterator it(structuresFolder(dataRoot), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string file = utf8ToCp1252(it->path().filename().string());
    if (file.size() > 4 && cp1252Lower(file.substr(file.size() - 4)) == wanted)
      names.push_back(file.substr(0, file.size() - 4));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A code outside the list gives an empty name, which InsertStructure handles like a missing file.
std::string StructureNameOfCode(uint8_t code) {
  switch (code) {
    case 0: return "1 Alternative simple";
    case 1: return "2 Alternative complète";
    case 6: return "6 Tant que";
    case 8: return "8 Répéter tant que";
    case 12: return "D Attendre";
    case 13: return "D Attendre tant que non";
    default: return {};
  }
}

// The first character of the name becomes the kind stamped on the members: '6' for "6 Tant que",
// 'D' for "D Attendre". The preview is cleared first, so an empty name leaves it empty.
bool LoadStructure(TOBox& preview, const std::string& dataRoot, const std::string& name, char id,
                   bool subProgram, const std::string& subProgramName) {
  preview.Clear(false, true);
  if (name.empty()) return false;
  const std::string real = structuresFolder(dataRoot) + cp1252ToUtf8(name) + (subProgram ? ".stp" : ".str");
  return LoadStructureFile(preview, real, UpperChar(name[0]), id, subProgramName);
}

// On success the preview holds the structure with its members stamped, ready for ImplantStructure
// with the same id. On failure it is left cleared.
bool LoadStructureFile(TOBox& preview, const std::string& realPath, char kind, char id,
                       const std::string& subProgramName) {
  preview.Clear(false, true);
  const std::string& real = realPath;
  std::error_code ec;
  if (!fs::is_regular_file(real, ec)) return false;
  // A file that is not a text (a stray binary) is refused with its line, before reading.
  std::string bytes;
  if (readFileBytes(real, bytes)) {
    if (const size_t nul = bytes.find('\0'); nul != std::string::npos) {
      const auto line = std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(nul), '\n') + 1;
      ShowMsg("Fichier de structure illisible :\r" + utf8ToCp1252(real) + "\r(ligne " + std::to_string(line) +
                  ": ce n'est pas un texte)",
              3);
      return false;
    }
  }
  // Remembered before the load, since LoadText can change the preview's zoom.
  const uint8_t zoom = preview.Zoom;
  if (!preview.LoadText(real)) {
    preview.Clear(false, true);
    return false;
  }
  // Structure files are drawn at the normal size: the copy follows the document's zoom.
  if (preview.Zoom != zoom) SetZoom(preview, zoom);
  // In a file a member carries a single letter in Structure. At least one is required, because the
  // stamping below works only on such modules.
  bool members = false;
  for (int i = 0; i < preview.ModuleCount(); ++i) members = members || preview.Module(i)->Structure.size() == 1;
  if (!members) {
    ShowMsg("Fichier de structure sans module de structure :\r" + utf8ToCp1252(real), 3);
    preview.Clear(false, true);
    return false;
  }
  const std::string ids(1, id);
  for (int i = 0; i < preview.ModuleCount(); ++i) {
    TFigure* m = preview.Module(i);
    if (m->Typ == ftStart) {
      m->Title = subProgramName;
      m->Symbol = subProgramName + " void";
    } else if (m->Typ == ftEnd) {
      m->Title = subProgramName;
    }
    if (m->Structure.size() != 1) continue;
    const std::string letter = m->Structure;
    // Puts the id before the letter and the kind after it: with id 'C' and kind '6', "A" becomes
    // "CA6". ImplantStructure relies on this order when it looks for the id followed by 'A', the
    // head.
    m->Structure = ids + letter + kind;
    // Only empty fields are filled: member A of id 'C' gets the hint "Structure A", the title
    // "C:A" and the text "C_A". A sequence whose text has no semicolon gets one at the end, giving
    // "C_A;".
    if (m->Hint.empty()) m->Hint = "Structure " + letter;
    if (m->Title.empty()) m->Title = ids + ":" + letter;
    if (m->Text.empty()) m->Text = ids + "_" + letter;
    if (m->Typ == ftSequence && m->Text.find(';') == std::string::npos) m->Text += ";";
  }
  return true;
}

// Needs a preview already stamped with this id, and an id not yet used in the box, because the
// head is found again by id after the copy. Returns null when the preview has no head or the
// stream cannot be read.
TFigure* ImplantStructure(TOBox& box, TOBox& preview, char id, int32_t x, int32_t y) {
  if (!FindByStructPrefix(preview, id, 'A')) return nullptr;
  for (int i = 0; i < preview.ModuleCount(); ++i) {
    TFigure* m = preview.Module(i);
    if (!IsMemberOf(m, id)) continue;
    if (StructChar(*m, 2) == 'A') {
      // "Structure " is ten characters long, so index 10 is the letter after it: for id 'C', the
      // head's "Structure A" becomes "Structure C". A head with another hint keeps it below a new
      // title line.
      if (m->Hint.rfind("Structure", 0) == 0 && m->Hint.size() > 10) m->Hint[10] = id;
      else m->Hint = "Structure " + std::string(1, id) + " :\r\n\r\n" + m->Hint;
    } else {
      m->Hint = m->Hint.substr(0, 10) + id;
    }
  }
  // The copy goes through a stream of its own: the user's clipboard is left alone.
  preview.SetAllColor(SelectColor);
  std::string stream;
  preview.WriteStream(stream, true);
  box.SetAllColor(DrawColor);
  if (!box.ReadStream(stream, true)) return nullptr;
  const TExtent extent = box.GetExtent(0);
  // Brings the top left corner of the extent to (x, y): with Left at 300 and x at 500, the modules
  // move 200 to the right.
  box.MoveModules(x - extent.Left, y - extent.Top, false, -1, true);
  return FindByStructPrefix(box, id, 'A');
}

// An empty subProgramName inserts a ".str" file at (x, y); otherwise a ".stp" file is used and x
// and y are ignored, as ImplantSubProgram picks the position itself.
TFigure* InsertStructure(TOBox& box, const std::string& dataRoot, uint8_t code, int32_t x, int32_t y,
                         const std::string& subProgramName, bool pushUndo) {
  const bool sub = !subProgramName.empty();
  const std::string name = StructureNameOfCode(code);
  const std::vector<std::string> names = StructureNames(dataRoot, sub);
  if (name.empty() || std::find(names.begin(), names.end(), name) == names.end()) {
    // Inserting another structure in place of the missing one would build the wrong thing.
    ShowMsg("Aucune sortie de module n'est disponible\rpour y placer une macrostructure\r\rImpossible de continuer...",
            2);
    return nullptr;
  }
  // NewMacroId reports through the global AbortFlag that no id is free. The flag is cleared first
  // so that an older value is not taken for this failure, and put back when an id was found.
  const uint8_t savedAbort = AbortFlag;
  AbortFlag = 0;
  const char id = NewMacroId(box, false);
  const bool full = AbortFlag != 0;
  AbortFlag = full ? AbortFlag : savedAbort;
  if (full) return nullptr;

  TOBox preview(TPrinterPage{box.PageWidth, box.PageHeight});
  CopyLayout(preview, box);
  if (!LoadStructure(preview, dataRoot, name, id, sub, subProgramName)) {
    ShowMsg("Impossible de lire la structure \"" + name + "\"", 2);
    return nullptr;
  }
  // Pushed only once the structure has loaded, so the failures above leave no empty undo step.
  if (pushUndo) PushUndo(box);
  return sub ? ImplantSubProgram(box, preview, id) : ImplantStructure(box, preview, id, x, y);
}

// Puts the structure between before and the module its output 0 led to. Nothing is done when
// before is an end or belongs to the structure, which would link the structure into itself.
void LinkStructureAfter(TOBox& box, TFigure* before, char id) {
  TFigure* head = FindByStructPrefix(box, id, 'A');
  if (!head || !before || before->Typ == ftEnd || IsMemberOf(before, id)) return;
  // Read before the link is deleted; it is the target for the structure's free outputs further
  // down.
  TFigure* after = before->DownStream[0];
  if (after) DeleteLink(before, 0);
  box.RouteLink(before, head, 0);
  if (!after) return;
  for (int i = 0; i < box.ModuleCount(); ++i) {
    TFigure* m = box.Module(i);
    if (!IsMemberOf(m, id)) continue;
    // Only outputs without a target are joined to after, so the links inside the structure stay as
    // they are.
    for (int k = 0; k < m->OutputCount(); ++k)
      if (!m->DownStream[static_cast<size_t>(k)]) box.RouteLink(m, after, static_cast<uint8_t>(k));
  }
}

// ---------------------------------------------------------------------------------------
// Placing an inserted structure in the flow

namespace {

// A rectangle of page coordinates, edges included.
struct Area {
  int32_t l, t, r, b;
};

// Edges count: an area ending at x = 100 meets one starting at x = 100.
bool meets(const Area& a, const Area& b) { return a.l <= b.r && b.l <= a.r && a.t <= b.b && b.t <= a.b; }

Area moduleArea(const TFigure& m, int32_t margin) {
  return {m.Left - margin, m.Top - margin, m.Left + m.Width + margin, m.Top + m.Height + margin};
}

// A segment may run up or to the left, so its ends are sorted. It joins points p and p + 1, so p
// must stay below PointCount() - 1.
Area segmentArea(const TLien& link, int p) {
  return {std::min<int32_t>(link.X(p), link.X(p + 1)), std::min<int32_t>(link.Y(p), link.Y(p + 1)),
          std::max<int32_t>(link.X(p), link.X(p + 1)), std::max<int32_t>(link.Y(p), link.Y(p + 1))};
}

// The modules with their links' points.
Area areaOf(const std::vector<TFigure*>& modules) {
  // The limits start inverted so that the first point sets all four. An empty list would return
  // them unchanged, so callers pass at least one module.
  Area a{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  auto widen = [&a](int32_t x, int32_t y) {
    a.l = std::min(a.l, x), a.t = std::min(a.t, y), a.r = std::max(a.r, x), a.b = std::max(a.b, y);
  };
  for (const TFigure* m : modules) {
    widen(m->Left, m->Top);
    widen(m->Left + m->Width, m->Top + m->Height);
    for (const auto& link : m->Link)
      if (link)
        for (int p = 0; p < link->PointCount(); ++p) widen(link->X(p), link->Y(p));
  }
  return a;
}

// Moves the modules with the links that leave them; links arriving from other modules stay put.
// The sums are made in 64 bits so that they cannot overflow before ClampCoord limits them.
void shift(const std::vector<TFigure*>& modules, int32_t dx, int32_t dy) {
  for (TFigure* m : modules) {
    m->Left = ClampCoord(int64_t{m->Left} + dx);
    m->Top = ClampCoord(int64_t{m->Top} + dy);
    for (const auto& link : m->Link)
      if (link)
        for (int p = 0; p < link->PointCount(); ++p) {
          // Points holds x and y in turn: point 3 is at indexes 6 and 7.
          link->Points[static_cast<size_t>(2 * p)] = ClampCoord(int64_t{link->X(p)} + dx);
          link->Points[static_cast<size_t>(2 * p + 1)] = ClampCoord(int64_t{link->Y(p)} + dy);
        }
  }
}

bool isNote(const TFigure& m) { return m.Typ == ftComment || m.Typ == ftAnnotation; }

// True when a module of the structure (with a margin) meets another module or a link that
// is not the structure's, or a link of the structure runs through another module.
bool meetsOthers(TOBox& box, const std::vector<TFigure*>& members) {
  const std::set<const TFigure*> own(members.begin(), members.end());
  // Page distances shrink with the zoom: 32 at zoom 0, 16 at zoom 1.
  const int32_t margin = 32 >> box.Zoom;
  for (const auto& o : box.Pbx().Components()) {
    if (own.count(o.get()) || !o->Visible) continue;
    const Area other = moduleArea(*o, 0);
    for (const TFigure* m : members) {
      const Area mine = moduleArea(*m, margin);
      if (meets(mine, other)) return true;
      for (const auto& link : o->Link)
        if (link)
          for (int p = 0; p + 1 < link->PointCount(); ++p)
            if (meets(mine, segmentArea(*link, p))) return true;
      for (const auto& link : m->Link)
        if (link)
          for (int p = 0; p + 1 < link->PointCount(); ++p)
            if (meets(segmentArea(*link, p), moduleArea(*o, 2))) return true;
    }
  }
  return false;
}

// Moves the structure down by its height while it meets other modules or links (at most
// four times, as a dropped module does), then to the right while it still does.
void keepClear(TOBox& box, const std::vector<TFigure*>& members, bool down) {
  // Measured once, so each step has the same length: a structure 300 high moves down by 460 at
  // zoom 0. The number of tries is limited, so an overlap can remain on a crowded page.
  const Area a = areaOf(members);
  const int32_t gap = 160 >> box.Zoom;
  for (int i = 0; down && i < 4 && meetsOthers(box, members); ++i) shift(members, 0, a.b - a.t + gap);
  for (int i = 0; i < 8 && meetsOthers(box, members); ++i) shift(members, a.r - a.l + gap, 0);
}

// The modules the flow reaches from first, following every output, that lie at or below
// top; the others are not walked through.
std::set<TFigure*> reachedBelow(TFigure* first, int32_t top, const std::set<const TFigure*>& excluded) {
  std::set<TFigure*> reached;
  std::vector<TFigure*> todo{first};
  while (!todo.empty()) {
    TFigure* m = todo.back();
    todo.pop_back();
    // insert fails for a module already reached, which ends the walk when the flow loops back.
    // Null targets are pushed as they come and dropped here.
    if (!m || m->Top < top || excluded.count(m) || !reached.insert(m).second) continue;
    for (TFigure* d : m->DownStream) todo.push_back(d);
  }
  return reached;
}

}  // namespace

TFigure* ImplantSubProgram(TOBox& box, TOBox& preview, char id) {
  // Starts near the top of the page. The later keepClear call passes false for down, so a
  // sub-program that meets others moves only to the right.
  TFigure* head = ImplantStructure(box, preview, id, 500, 20);
  if (!head) return nullptr;
  // The sub-program: its members, the start that enters them and the ends they reach.
  std::vector<TFigure*> modules;
  for (int i = 0; i < box.ModuleCount(); ++i) {
    TFigure* m = box.Module(i);
    if (IsMemberOf(m, id) || (m->Typ == ftStart && m->DownStream[0] && IsMemberOf(m->DownStream[0], id)))
      modules.push_back(m);
  }
  // n is fixed before the loop because ends are appended to the same vector; those added are not
  // searched in turn.
  for (size_t i = 0, n = modules.size(); i < n; ++i)
    for (TFigure* d : modules[i]->DownStream)
      if (d && d->Typ == ftEnd && std::find(modules.begin(), modules.end(), d) == modules.end()) modules.push_back(d);
  keepClear(box, modules, false);
  return head;
}

// Works in a fixed order: find the outputs that lead in, delete their links, move the structure
// under the modules it follows, push the flow below downwards, then route the links in and out.
// Routing comes last because it depends on the final positions.
void PlaceStructureAfter(TOBox& box, TFigure* before, char id, int output) {
  TFigure* head = FindByStructPrefix(box, id, 'A');
  if (!head) return;
  std::vector<TFigure*> members;
  for (int i = 0; i < box.ModuleCount(); ++i)
    if (IsMemberOf(box.Module(i), id)) members.push_back(box.Module(i));
  const uint8_t z = box.Zoom;
  const int32_t gap = 240 >> z;  // from a module's bottom to the top of the next one
  // The search by pointer comes first: if before is no longer in the box, the short circuit keeps
  // the later tests from reading it.
  if (before && (box.Pbx().IndexOf(before) < 0 || before->Typ == ftEnd || isNote(*before) || IsMemberOf(before, id)))
    before = nullptr;

  // The outputs that lead into the structure, the modules they leave from, and the module
  // they led to. A module inside another structure hands over that structure's exits.
  std::vector<std::pair<TFigure*, int>> entries;
  std::vector<TFigure*> upper;
  TFigure* after = nullptr;
  TFigure* anchor = before;
  if (before) {
    const char other = StructChar(*before, 1);
    TFigure* next = before->DownStream[static_cast<size_t>(output & 1)];
    // When the chosen output leads to another member of the same structure, the new one goes after
    // that whole structure, and each output that leaves it or is free becomes an entry. When the
    // output already leads outside, only that output is used.
    if (static_cast<unsigned char>(other) > '0' && next && IsMemberOf(next, other)) {
      if (TFigure* otherHead = FindByStructPrefix(box, other, 'A')) anchor = otherHead;
      for (int i = 0; i < box.ModuleCount(); ++i) {
        TFigure* m = box.Module(i);
        if (!IsMemberOf(m, other)) continue;
        upper.push_back(m);
        if (m->Typ == ftEnd) continue;
        for (int k = 0; k < m->OutputCount(); ++k) {
          TFigure* d = m->DownStream[static_cast<size_t>(k)];
          if (d && IsMemberOf(d, other)) continue;
          entries.emplace_back(m, k);
          if (!after) after = d;
        }
      }
    } else {
      upper.push_back(before);
      entries.emplace_back(before, output & 1);
      after = next;
    }
  }
  // With nothing to follow, the structure stays unlinked near where it was inserted. Only its
  // position is cleared of others, and the insertion point goes below it.
  if (entries.empty()) {
    keepClear(box, members, true);
    const Area a = areaOf(members);
    box.InsertPoint = {ClampCoord(head->CenterX()), ClampCoord(int64_t{a.b} + (100 >> z))};
    box.CurrentModule = head;
    return;
  }
  // Deleted before anything is measured, so that the old links do not count in the areas or as
  // obstacles. The entries keep module and output number for the new routing.
  for (const auto& [m, k] : entries) DeleteLink(m, k);
  if (after && IsMemberOf(after, id)) after = nullptr;

  // Under the modules it follows, centred on them; the modules below make room.
  const Area up = areaOf(upper);
  const Area own = areaOf(members);
  // The larger of two moves is taken: one puts the head a full gap below the upper modules, the
  // other keeps the structure's highest link point 80 below them. At zoom 0 with up.b 400, head
  // top 400 and own.t 200 these are 240 and 280, so it moves 280.
  shift(members, anchor->CenterX() - head->CenterX(),
        std::max(up.b + gap - head->Top, up.b + (80 >> z) - own.t));
  if (after) {
    std::set<const TFigure*> excluded(members.begin(), members.end());
    excluded.insert(upper.begin(), upper.end());
    const int32_t threshold = up.b + 1;
    const std::set<TFigure*> below = reachedBelow(after, threshold, excluded);
    int32_t top = INT32_MAX;
    for (const TFigure* m : below) top = std::min(top, m->Top);
    // Distance by which the highest module below must drop to leave a gap: with the structure's
    // bottom at 900, a gap of 240 and top at 700, it is 440. Zero or less means there is already
    // room.
    const int32_t need = below.empty() ? 0 : areaOf(members).b + gap - top;
    if (need > 0) {
      // All drop by the same amount, which keeps their layout. Only Top changes here, since the
      // next loop moves the link points; using shift as well would move those twice.
      for (TFigure* m : below) m->Top = ClampCoord(int64_t{m->Top} + need);
      // The links that leave or enter a moved module follow it below the threshold.
      for (const auto& m : box.Pbx().Components()) {
        if (excluded.count(m.get()) && !below.count(m.get())) continue;
        for (size_t k = 0; k < m->Link.size(); ++k) {
          TLien* link = m->Link[k].get();
          if (!link || (!below.count(m.get()) && !below.count(m->DownStream[k]))) continue;
          for (int p = 0; p < link->PointCount(); ++p)
            if (link->Y(p) >= threshold)
              link->Points[static_cast<size_t>(2 * p + 1)] = ClampCoord(int64_t{link->Y(p)} + need);
        }
      }
    }
  }
  keepClear(box, members, false);

  // The way in, then the ways out; side outputs keep to a lane beside the structures.
  const Area placed = areaOf(members);
  const int32_t aside = 80 >> z;
  for (const auto& [m, k] : entries) {
    if (k == 1) {
      const bool left = (m->Gauche & kGaucheLeftSide) != 0;
      // The lane clears both the upper modules and the structure. With left edges at 60 and 90 and
      // aside at 80 it would be -20, so the call raises it to 1.
      const int32_t lane = left ? std::min(up.l, placed.l) - aside : std::max(up.r, placed.r) + aside;
      box.RouteLink(m, head, 1, false, std::max(1, lane), true);
    } else {
      box.RouteLink(m, head, static_cast<uint8_t>(k), true);
    }
  }
  if (after) {
    for (TFigure* m : members) {
      if (m->Typ == ftEnd) continue;
      for (int k = 0; k < m->OutputCount(); ++k) {
        if (m->DownStream[static_cast<size_t>(k)]) continue;
        m->Link[static_cast<size_t>(k)].reset();
        // The side lane is used only when the target lies lower than the member; otherwise output
        // 1 gets the ordinary routing.
        if (k == 1 && after->Top > m->Top) {
          const bool left = (m->Gauche & kGaucheLeftSide) != 0;
          const int32_t lane = left ? placed.l - aside : placed.r + aside;
          box.RouteLink(m, after, 1, false, std::max(1, lane), true);
        } else {
          box.RouteLink(m, after, static_cast<uint8_t>(k));
        }
      }
    }
  }
  // The area is measured again because the links just routed count in it.
  box.InsertPoint = {ClampCoord(head->CenterX()), ClampCoord(int64_t{areaOf(members).b} + (100 >> z))};
  box.CurrentModule = head;
}
