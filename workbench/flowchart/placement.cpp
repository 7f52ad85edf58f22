#include "flowchart/placement.h"

#include <algorithm>
#include <string>

#include "common/common_services.h"
#include "flowchart/figure_geometry.h"
#include "flowchart/link_routing.h"
#include "flowchart/macro.h"
#include "flowchart/structure_check.h"
#include "flowchart/undo.h"

namespace {

bool isMember(const TFigure& m) { return static_cast<unsigned char>(StructChar(m, 1)) > '0'; }

}  // namespace

bool PlaceFigure(TOBox& box, bool check, std::optional<TPagePoint> at, TPagePoint mouse, const std::string& reason) {
  TFigure* m = box.DroppedModule;
  if (!m) return false;
  if (box.OnZoomFont) box.OnZoomFont();
  if (at) {
    m->Left = at->x;
    m->Top = at->y;
  } else {
    m->Left = SnapDown8(mouse.x - m->Width / 2);
    m->Top = SnapDown8(mouse.y - m->Height / 2);
  }
  // A module dropped by the page's right edge stays on the page: nothing past its width
  // is drawn or printed.
  m->Left = std::clamp(m->Left, 0, std::max(0, (box.PageWidth >> box.Zoom) - m->Width));
  m->Top = std::max(m->Top, 0);
  if (check && CoversLink(box, *m) &&
      ShowMsg("Il n'est pas possible de superposer module et lien\r" +
                  (reason.empty() ? std::string("Utiliser la fonction \"Insérer Séquence/Alternative\"") : reason) +
                  "\r\rAbandon du placement ?\r(Non : le module est placé sous le lien)",
              1)) {
    box.Pbx().DestroyFigure(m);
    box.DroppedModule = nullptr;
    box.Repaint();
    return false;
  }
  // Kept after the question, the module goes down until it is clear of the links.
  const int steps = check ? 64 : 4;
  for (int i = 0; i < steps && CoversLink(box, *m); ++i) m->Top += m->Height;
  m->Visible = true;
  m->PenColor = DrawColor;
  if (m->Typ != ftComment && m->Typ != ftAnnotation) {
    box.CurrentModule = m;
    box.Pbx().LastModule = m;
    box.InsertPoint = {ClampCoord(m->CenterX()), ClampCoord(int64_t{m->Bottom()} + (100 >> box.Zoom))};
  }
  box.LastPlacement = {ClampCoord(m->Left), ClampCoord(m->Top)};
  box.DroppedModule = nullptr;
  box.Pbx().Modified = true;
  box.Repaint();
  return true;
}

bool InsertDroppedInLink(TOBox& box, std::string& why) {
  why.clear();
  TFigure* m = box.DroppedModule;
  if (!m || (m->Typ != ftSequence && m->Typ != ftDecision) || !CoversLink(box, *m)) return false;
  TSegmentHit hit;
  for (const TSegmentHit& h : SegmentsNear(box, m->CenterX(), m->Middle(), m->Width / 2, true))
    if (h.vertical && h.module != m) {
      hit = h;
      break;
    }
  if (!hit.module) return false;
  // The insertion works on the link point the insertion cursor would give.
  box.Pbx().LinkPixel = {ClampCoord(hit.onLink.x), ClampCoord(hit.onLink.y)};
  if (!FindLinkAt(box, box.Pbx().LinkPixel, true) || !CheckInsertion(box, m->Typ, true, why)) return false;
  return CheckInsertion(box, m->Typ, false, why, m);
}

bool AutoLinkPlaced(TOBox& box, TFigure* last, TFigure* placed) {
  if (!box.AutoLinks || !last || !placed || last == placed) return false;
  if (box.Pbx().IndexOf(last) < 0) return false;
  if (last->Typ != ftStart && last->Typ != ftSequence && last->Typ != ftDecision) return false;
  if (placed->Typ != ftSequence && placed->Typ != ftDecision && placed->Typ != ftEnd) return false;
  uint8_t output = 0;
  if (last->Typ == ftDecision) {
    if (placed->Left < last->Left - 10) {
      output = 1;
      last->Gauche = static_cast<uint8_t>(last->Gauche | kGaucheLeftSide);
    } else if (placed->Left > last->Left + 10) {
      output = 1;
      last->Gauche = static_cast<uint8_t>(last->Gauche & ~kGaucheLeftSide);
    }
  }
  // An output already joined keeps its link: automatic links never re-target one.
  if (last->DownStream[output]) return false;
  last->Link[output].reset();
  return box.RouteLink(last, placed, output, true);
}

void SpecialModule(TOBox& box) {
  TFigure* m = box.CurrentModule;
  const char kind = box.SpecialKind;
  if (!m || kind == 0) return;
  struct Row {
    char key;
    const char* title;
    uint8_t look;
    char next;  // 0: unchanged
  };
  static const Row kRows[] = {
      {'0', nullptr, flPreparation, 0},
      {'A', nullptr, flCall, 'f'},
      {'D', "Début d'itération", flIterationBegin, 'd'},
      {'E', "Lecture du\r\nport", flInputOutput, 'e'},
      {'F', "Fin d'itération", flIterationEnd, 'f'},
      {'I', "Configuration\r\ndes ports", flPreparation, 'i'},
      {'M', nullptr, flManual, 'f'},
      {'S', "Ecriture sur\r\nport", flInputOutput, 's'},
  };
  const Row* row = nullptr;
  for (const Row& r : kRows)
    if (r.key == kind) row = &r;
  if (!row) return;
  if (row->title) m->Title = row->title;
  m->Look = row->look;
  if (row->next) box.SpecialKind = row->next;
  if (kind >= '0' && kind <= '9') return;
  // A letter: an annotation "?" beside the module, for the special-module dialog to fill.
  TFigure* note = box.Pbx().NewFigure(ftAnnotation);
  if (note) {
    note->Text = "?";
    note->SetHW();
    if (PlaceFigure(box, false, TPagePoint{ClampCoord(int64_t{m->Left} + m->Width + 2), ClampCoord(m->Top)})) {
      // The special-module dialog of the main window completes both.
      if (row->next == kind + ('a' - 'A')) {
        box.PendingDrop = row->next;
        box.PendingModule = m;
        box.PendingNote = note;
      }
      return;
    }
  }
  ShowMsg("Placement impossible", 0);
}

bool InsertAtPoint(TOBox& box, uint8_t type) {
  if (!box.InsertMode || box.InsertPoint.x == 0) return false;
  TFigure* upper = box.CurrentModule;
  if (!upper || upper->Typ == ftComment || upper->Typ == ftAnnotation) upper = box.Pbx().LastModule;
  // Below a module already linked onward the new one could be linked to nothing and would lie
  // on what follows: it is placed by the pointer instead (on a link it goes into it).
  if (box.AutoLinks && upper && box.Pbx().IndexOf(upper) >= 0 &&
      (isMember(*upper) ? MacroExitModule(*upper) != nullptr : upper->DownStream[0] != nullptr))
    return false;
  PushUndo(box);
  if (!box.Pbx().NewFigure(type)) return false;
  TFigure* m = box.DroppedModule;
  const TPagePoint at{ClampCoord(int64_t{box.InsertPoint.x} - m->Width / 2), box.InsertPoint.y};
  if (!PlaceFigure(box, false, at)) return false;
  box.InsertPoint.y = ClampCoord(int64_t{box.InsertPoint.y} + (40 >> box.Zoom));
  SpecialModule(box);
  if (box.AutoLinks && upper && box.Pbx().IndexOf(upper) >= 0) {
    if (isMember(*upper)) {
      AutoLink(box, false, true);
    } else if (!upper->DownStream[0] && upper->Typ != ftEnd) {
      upper->Link[0].reset();
      box.RouteLink(upper, m, 0, true);
    }
  }
  box.BrokenMacro = 0;
  box.Repaint();
  return true;
}
