/*
 * Decides where a module may enter a link, performs the insertion and repairs the document around
 * it. CheckInsertion serves both as a dry run, for the cursor check, and as the real insertion,
 * which may call PushDown for room and ends with Clean. The link to open comes from FindLinkAt,
 * which leaves its result in the Hit fields of the box, so these must not change before the links
 * are reconnected. CheckLoop stands apart and guards links drawn by hand.
 */
#include "flowchart/structure_check.h"

#include <algorithm>
#include <set>
#include <vector>

#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/link_routing.h"
#include "flowchart/macro.h"
#include "flowchart/undo.h"

bool SecureMode = false;
bool SecureMessage = false;

namespace {

// A second output counts only for a decision; DownStream[1] of other types is ignored.
bool enters(const TFigure& u, const TFigure* module) {
  return u.DownStream[0] == module || (u.Typ == ftDecision && u.DownStream[1] == module);
}

std::string oneLine(const std::string& title) { return FlattenLines(title, " "); }

// Puts a freshly created module at a page position and makes it current (the placement of
// the drawing surface without its link check).
void placeNewModule(TOBox& box, TFigure* m, int32_t left, int32_t top) {
  m->Left = std::max(0, left);
  m->Top = std::max(0, top);
  m->Visible = true;
  m->PenColor = DrawColor;
  box.CurrentModule = m;
  box.Pbx().LastModule = m;
  box.InsertPoint = {ClampCoord(m->CenterX()), ClampCoord(int64_t{m->Bottom()} + (100 >> box.Zoom))};
  box.LastPlacement = {ClampCoord(m->Left), ClampCoord(m->Top)};
  box.DroppedModule = nullptr;
  box.Pbx().Modified = true;
}

}  // namespace

// Works in three stages: locate the link, test the macrostructure rules, then reconnect. In a real
// run the module is created and placed before the macrostructure tests, so a later refusal
// destroys it again through refuse. A module supplied by the caller is not destroyed.
bool CheckInsertion(TOBox& box, uint8_t type, bool checkOnly, std::string& message, TFigure* module) {
  message.clear();
  if (!checkOnly) box.CurrentModule = nullptr;
  box.InsertKind = '0';
  TFigure* created = nullptr;
  auto refuse = [&](const std::string& reason) {
    message = "Vous ne pouvez pas insérer un module\r" + reason;
    if (!checkOnly) {
      if (created) box.Pbx().DestroyFigure(created);
      ShowMsg(message, 2);
    }
    return false;
  };

  if (!box.HitVertical && !box.Pbx().InsertCursor) return refuse("dans un segment horizontal");
  // This exit leaves message empty and shows nothing, unlike the refusals.
  if (!FindLinkAt(box, box.Pbx().LinkPixel, true)) return false;
  TFigure* hit = box.HitModule;
  const uint8_t output = box.HitOutput;
  TLien* link = hit->Link[output].get();
  TFigure* p = hit->DownStream[output];
  if (!p || !link) return refuse("ici car la causalité n'est pas respectée");
  // HitPoint indexes the flat Points array, two values per point, so 4 means the segment from
  // point 2 to point 3.
  const int segment = box.HitPoint / 2;
  const int32_t x = link->X(segment);
  const int32_t y1 = link->Y(segment);
  int32_t y2 = link->Y(segment + 1);
  if (y2 <= y1) return refuse("ici car le flux causal circule de bas en haut");

  if (!checkOnly) {
    PushUndo(box);  // before the modules below move down: one step takes both back
    // With ModuleHeight 160 and Zoom 2, a gap of 50 pixels or less is widened by 50. y2 must
    // follow by the same step, since the module is centred between y1 and y2.
    if (y2 - y1 <= (box.ModuleHeight >> box.Zoom) + 10) {
      PushDown(box, hit);
      y2 += (box.ModuleHeight + 40) >> box.Zoom;
    }
    if (!module) created = box.Pbx().NewFigure(type);
    TFigure* placed = module ? module : created;
    if (!placed) return refuse("ici suite à erreur de placement");
    placeNewModule(box, placed, x - placed->Width / 2, (y1 + y2) / 2 - placed->Height / 2);
  }

  // Does the insertion fall into a macrostructure?
  const char hitId = StructChar(*hit, 1);
  const char pId = StructChar(*p, 1);
  // The entries are copied because the reconnection below removes them from p's own list while
  // walking through them.
  std::vector<TFigure*> pUpstream;
  for (int i = 0; i < p->UpStream.Count(); ++i) pUpstream.push_back(p->Upstream(i));
  // id is the macrostructure the insertion falls into: the hit module's when the link leaves
  // it towards P (at the end of its branches), even when P heads another macrostructure.
  bool inside = false;
  char id = '0';
  // With one link under the point, the insertion belongs to the hit module's macrostructure when p
  // is in it too, or when at least two of p's entries come from it.
  if (box.HitCount <= 1) {
    int hitMembers = 0;
    if (IsMacroMember(*hit))
      for (TFigure* u : pUpstream)
        if (IsMemberOf(u, hitId)) ++hitMembers;
    inside = (IsMacroMember(*p) && pId == hitId) || hitMembers >= 2;
    id = hitId;
  } else if (IsMacroMember(*p)) {
    int members = 0, others = 0;
    // Several links share this segment, so the new module would catch them all. If some come from
    // inside p's macrostructure and others from outside, no single place suits both.
    for (TFigure* u : pUpstream) (IsMemberOf(u, pId) ? members : others)++;
    if (members > 0 && others > 0) return refuse("ici car la macrostructure serait altérée");
    inside = others == 0;
    id = pId;
  }
  // p may head another macrostructure; the kind is then read from the hit module, which does
  // belong to id.
  if (inside) box.InsertKind = IsMemberOf(p, id) ? StructChar(*p, 3) : StructChar(*hit, 3);

  const auto kind = static_cast<unsigned char>(box.InsertKind);
  // Kinds above '0' occur only inside a macrostructure. There only a sequence may go in, and the
  // tests that follow exclude further places by the kind and by the decisions at either end.
  if (kind > '0') {
    if (type != ftSequence) return refuse("de décision dans la macro \"" + p->Title + "\"");
    if (kind >= '3' && kind <= '5' && hit->Typ == ftDecision && p->Typ == ftDecision)
      return refuse("ici car la macrostructure serait altérée");
    if ((kind == 'A' || kind == 'B') && IsMemberOf(p, id) && p->Typ == ftDecision)
      return refuse("aprés la l'initialisation ou la variation de la variable de contrôle");
    if (kind >= 'C' && kind <= 'Z') return refuse("ici car la macrostructure serait altérée");
  }
  if (checkOnly) return true;

  // Connect the new module between the hit module and p.
  TFigure* m = module ? module : created;
  if (box.HitCount <= 1) {
    // Head is kept at its distance from the end of the array, because the link is about to be cut
    // and finished again: with 8 values and Head 6 the distance is 2, so a new length of 6 gives
    // Head 4.
    const int headDistance = link->PointsNumber - link->Head;
    for (size_t v = static_cast<size_t>(box.HitPoint) + 2; v < link->PointsNumber; ++v) link->Points[v] = 0;
    // Keeps the points up to the start of the hit segment; HitPoint 2 leaves four values, that is
    // points 0 and 1.
    link->PointsNumber = static_cast<uint8_t>(box.HitPoint + 2);
    hit->DownStream[output] = nullptr;
    const bool keepCheck = box.CheckAfterLink;
    // The new module has no link to p yet, so the check after linking is held off until the
    // flowchart is connected again.
    box.CheckAfterLink = false;
    box.LinkSource = hit;
    box.LinkOutput = output;
    FinishLink(box, m);
    box.CheckAfterLink = keepCheck;
    link->Head = static_cast<uint8_t>(std::max(0, link->PointsNumber - headDistance));
    // The new module takes the hit module's place in P's upstream list (the first entry is
    // the one whose arrow head stays on the end); hit keeps its entry when it still enters P.
    if (!enters(*hit, p)) p->UpStream.Replace(hit, m);
  } else {
    // Each output that led to p is redirected to the new module. Only the last Y changes, to just
    // above its top; X already fits because the module was centred on the shared segment.
    for (TFigure* u : pUpstream) {
      for (int j = 0; j < u->OutputCount(); ++j) {
        const auto k = static_cast<size_t>(j);
        if (u->DownStream[k] != p) continue;
        u->DownStream[k] = m;
        if (TLien* l = u->Link[k].get(); l && l->PointsNumber >= 2)
          l->Points[static_cast<size_t>(l->PointsNumber - 1)] = ClampCoord(int64_t{m->Top} - 1);
      }
      m->AddUpstream(u);
      p->UpStream.Enleve(u);
    }
  }
  box.RouteLink(m, p, 0, true, x);

  if (!inside) {
    Clean(box, false, {});
    return true;
  }
  const char letter = NextMacroMember(box, id);
  const char memberKind = IsMemberOf(p, id) ? StructChar(*p, 3) : StructChar(*hit, 3);
  // The three characters are the macrostructure, the member and the kind. For macrostructure B,
  // next member D and kind 3 this gives "BD3", with title "B:D" and text "B_D;". They must be set
  // before BuildMacroCode runs for the macrostructure.
  m->Structure = std::string{id, letter, memberKind};
  m->Hint = "Structure " + std::string(1, id);
  // A module brought with its own title and code keeps them.
  if (!module || m->Title.empty()) m->Title = std::string(1, id) + ":" + letter;
  if (!module || m->Text.empty()) m->Text = std::string(1, id) + "_" + letter + ";";
  BuildMacroCode(box, id);
  Clean(box, false, {});
  return true;
}

bool InsertIntoLinkBelow(TOBox& box, TFigure& module, uint8_t type) {
  const TLien* link = module.Link[0].get();
  if (!link || !module.DownStream[0]) return false;
  for (int i = 0; i + 1 < link->PointCount(); ++i) {
    // Only a vertical segment that descends by more than one pixel qualifies. Its midpoint becomes
    // the point to hit.
    if (link->X(i) != link->X(i + 1) || link->Y(i + 1) <= link->Y(i) + 1) continue;
    box.Pbx().LinkPixel = {ClampCoord(link->X(i)), ClampCoord((int64_t{link->Y(i)} + link->Y(i + 1)) / 2)};
    // Another link may lie over that midpoint; the next segment is then tried. The first segment
    // that hits this link decides the outcome, even when CheckInsertion refuses it.
    if (!FindLinkAt(box, box.Pbx().LinkPixel, true) || box.HitModule != &module || box.HitOutput != 0) continue;
    std::string why;
    return CheckInsertion(box, type, false, why);
  }
  return false;
}

int CheckInsertPoint(TOBox& box, bool linkCursorShown) {
  if (!linkCursorShown || (!box.LastInsertMessage.empty() && box.LastInsertMessage[0] == ' ')) return 0;
  box.LastInsertMessage.clear();
  std::string message;
  // The dry run also sets InsertKind, which tells a place inside a macrostructure from a free one.
  if (CheckInsertion(box, ftSequence, true, message)) return box.InsertKind > '0' ? 2 : 1;
  box.LastInsertMessage = message;
  return 3;
}

void PushDown(TOBox& box, TFigure* module) {
  if (!module) return;
  const int32_t step = (box.ModuleHeight + 40) >> box.Zoom;
  // Every module reached downwards from module, along every output (a loop's exit as well
  // as its body); a link going back up ends its way, and a module is walked once.
  std::set<const TFigure*> chosen;
  // Each entry keeps the module it was reached from, so that a step to a higher Top can be
  // recognised as a link going back up. Unused outputs are pushed as null and dropped when taken
  // out.
  std::vector<std::pair<const TFigure*, TFigure*>> pending;  // (previous, next)
  for (int i = 0; i < module->OutputCount(); ++i) pending.emplace_back(module, module->DownStream[static_cast<size_t>(i)]);
  while (!pending.empty()) {
    const auto [previous, m] = pending.back();
    pending.pop_back();
    if (!m || m->Top < previous->Top || !chosen.insert(m).second) continue;
    // The selection colour marks what has to move. The loop after MoveModules clears it from every
    // selected module, so a selection made earlier by the user is lost as well.
    m->ModuleColor = SelectColor;
    if (m->Typ == ftEnd) continue;
    for (int i = 0; i < m->OutputCount(); ++i) pending.emplace_back(m, m->DownStream[static_cast<size_t>(i)]);
  }
  box.MoveModules(0, step, false, module->Top);
  for (const auto& m : box.Pbx().Components())
    if (m->IsSelected()) m->ModuleColor = DrawColor;
  // The module itself stays in place, so only the last Y of its links goes down with the modules
  // below.
  for (const auto& link : module->Link)
    if (link && link->PointsNumber >= 2) {
      auto& y = link->Points[static_cast<size_t>(link->PointsNumber - 1)];
      y = ClampCoord(int64_t{y} + step);
    }
}

int Clean(TOBox& box, bool report, const std::string& prefix) {
  int result = 0;
  const int shift = box.Zoom - box.Pbx().PrintScale;
  // A negative shift enlarges: Zoom 2 with PrintScale 0 quarters the page size, while Zoom 0 with
  // PrintScale 1 doubles it. The 64-bit type leaves room for that.
  auto scaled = [shift](int64_t v) { return shift >= 0 ? v >> shift : v << -shift; };
  const int64_t right = scaled(box.PageWidth), bottom = scaled(box.PageHeight);
  std::vector<TFigure*> modules;
  for (const auto& m : box.Pbx().Components()) modules.push_back(m.get());
  for (TFigure* m : modules) {
    // A free module is brought back to the corner, but a macrostructure member stays where it is
    // and only sets code 4, since moving it alone would pull it out of its structure. Both
    // messages appear even without report.
    if (m->Left > right || m->Top > bottom) {
      if (!IsMacroMember(*m)) {
        m->Left = 10;
        m->Top = 10;
        ShowMsg("Le module \"" + m->Title + "\" est situé hors de la page.\r\r"
                "Il va être placé dans le coin supérieur gauche.",
                2);
      } else {
        ShowMsg("La macro \"" + std::string(1, StructChar(*m, 1)) + "\" est hors de la page.\r\r"
                "Elle doit être supprimée.",
                2);
        result = 4;
      }
    }
    if (m->Typ != ftComment && m->Typ != ftAnnotation) {
      m->Width = box.ModuleWidth >> box.Zoom;
      // A decision is half as high again: with ModuleHeight 160 and Zoom 2 it gets 60 pixels,
      // other modules 40. Comments and annotations keep their own size.
      m->Height = (m->Typ == ftDecision ? box.ModuleHeight + box.ModuleHeight / 2 : box.ModuleHeight) >> box.Zoom;
    }
    m->BougeLiens(false);
    // The lists start empty for each module, so values are matched only among the links of the
    // modules that enter it.
    box.SnapX.Clear();
    box.SnapY.Clear();

    if (m->Typ != ftAnnotation && m->Typ != ftComment) {
      for (int k = 0; k < 2; ++k) {
        const TLien* link = m->Link[static_cast<size_t>(k)].get();
        if (!link) continue;
        bool bad = link->PointsNumber < 4;
        for (int v = 0; v < link->PointsNumber && !bad; ++v)
          bad = link->Points[static_cast<size_t>(v)] == 0 || link->Points[static_cast<size_t>(v)] > box.PageHeight;
        if (!bad) continue;
        // Only the drawn link is dropped; DownStream still names the next module.
        m->Link[static_cast<size_t>(k)].reset();
        if (report)
          ShowMsg(prefix + "\rSupression du lien " + std::to_string(k) + " de \"" + oneLine(m->Title) + "\"", 2);
      }
    }

    // Enleve shortens the list during the loop, so the loop runs over a copy.
    std::vector<TFigure*> upstream;
    for (int i = 0; i < m->UpStream.Count(); ++i) upstream.push_back(m->Upstream(i));
    for (TFigure* u : upstream) {
      const bool present = u && box.Pbx().IndexOf(u) >= 0;
      // Presence is tested first so that an entry whose module has left the document is not
      // followed.
      if (!present || !enters(*u, m)) {
        m->UpStream.Enleve(u);
        result = 2;
        if (report)
          ShowMsg(prefix + "\rSupression d'un lien rompu :\r\"" + oneLine(m->Title) + "\" --- \"" +
                      (present ? oneLine(u->Title) : std::string()) + "\"",
                  2);
      } else if (u == m && m->Typ == ftSequence && m->DownStream[0] == m && m->UpStream.Count() < 2) {
        DeleteLink(m, 0);
        result = 3;
        if (report)
          ShowMsg(prefix + "\rSupression d'un lien incorrect :\r\"" + oneLine(m->Title) + "\" --- \"" +
                      oneLine(m->Title) + "\"",
                  2);
      } else {
        for (const auto& link : u->Link) {
          if (!link) continue;
          for (size_t v = 0; v < link->PointsNumber; ++v) {
            TWordStack& list = v % 2 == 0 ? box.SnapX : box.SnapY;
            if (!list.Ajuste(link->Points[v], 5)) list.Add(link->Points[v]);
          }
        }
      }
    }
  }
  box.Repaint();
  return result;
}

bool CheckLoop(TOBox& box, TFigure* target) {
  TFigure* source = box.LinkSource;
  if (!SecureMode || !source || !target) return false;
  bool loop = target == source;
  int passed = 0;
  // Follows output 0 only, down from target. Meeting source means the new link would close a loop;
  // meeting target again, or passing more than 100 modules, counts as a loop too and guarantees
  // that the walk ends.
  for (TFigure* m = target->DownStream[0]; !loop && m && m->Typ != ftEnd; m = m->DownStream[0]) {
    if (m == source || m == target || ++passed > 100) loop = true;
  }
  if (!loop) return false;
  SecureMessage = true;
  ShowMsg("Ce bouclage est interdit en mode sécurisé :\r\rUtiliser les symboles de début et fin d'itération", 0);
  CancelLink(box);
  SecureMessage = false;
  return true;
}
