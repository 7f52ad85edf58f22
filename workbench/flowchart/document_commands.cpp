/*
 * Changes a flowchart held in a TOBox and builds texts about it, reaching the screen through
 * callbacks on the box that may be unset. Positions and link values are stored at the current
 * zoom, while ModuleWidth and ModuleHeight stay at scale 0 and are shifted right by Zoom before
 * they are compared with them. Resizing takes two steps: SnapshotGeometry fills box.Geometry, then
 * ScaleModules computes from it; FitTitle runs both itself. The sub-structure functions share
 * SubStructureView, SavedBox and the global CurrentBox, which must leave the view before the view
 * is destroyed.
 */
#include "flowchart/document_commands.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/structure_check.h"
#include "flowchart/undo.h"
#include "platform/path_resolver.h"

// Owns the view's document, so a reset destroys it; SavedBox below is a plain pointer that owns
// nothing.
std::unique_ptr<TOBox> SubStructureView;
TOBox* SavedBox = nullptr;

namespace {

std::string num(int64_t v) { return std::to_string(v); }
std::string oneLine(const std::string& title) { return FlattenLines(title, " "); }

// Without a surface the whole page counts as visible, so callers get a usable rectangle either
// way.
TExtent visibleArea(const TOBox& box) {
  if (box.VisibleArea) return box.VisibleArea();
  return {0, 0, box.PageWidth, box.PageHeight};
}

void scrollBy(TOBox& box, int32_t dx, int32_t dy) {
  if (box.OnScrollBy && (dx || dy)) box.OnScrollBy(dx, dy);
}

// Without font metrics a character counts 7 pixels: "Test" gives 28.
int32_t textWidth(const TOBox& box, const std::string& line) {
  return box.Metrics.width ? box.Metrics.width(line) : static_cast<int32_t>(line.size()) * 7;
}

// Multiplies in long double so that the product is not rounded up to a whole number before the
// cut: where long double is wider than double, 10 x 0.7 gives 6, because the double 0.7 lies just
// below 0.7.
int64_t truncProduct(int64_t value, double factor) {
  return static_cast<int64_t>(static_cast<long double>(value) * static_cast<long double>(factor));
}

}  // namespace

// The margin is 32 units at scale 0, so 8 pixels at zoom 2. The tests run in a fixed order: left
// and top of the visible part, then the page limits, then the visible right and bottom; a position
// past the page limit is thus refused before any forward scroll.
int ScrollCheck(TOBox& box, int32_t x, int32_t y) {
  const int32_t m = 32 >> box.Zoom;
  const TExtent view = visibleArea(box);
  const int32_t cx = x - view.Left, cy = y - view.Top;
  if (cx < m || cy < m) {
    // Steps back only on an axis that is too close to the edge and still has hidden page before
    // it; the position is refused even when the view moved.
    scrollBy(box, cx < m && view.Left > 0 ? -m : 0, cy < m && view.Top > 0 ? -m : 0);
    return 2;
  }
  if (x > ((box.PageWidth - box.ModuleWidth) >> box.Zoom) - m ||
      y > ((box.PageHeight - box.ModuleHeight) >> box.Zoom) - m)
    return 2;
  if (box.VisibleArea) {
    const bool right = x + (box.ModuleWidth >> box.Zoom) > view.Right - m;
    const bool down = y + (box.ModuleHeight >> box.Zoom) > view.Bottom - m;
    if (right || down) {
      scrollBy(box, right ? m : 0, down ? m : 0);
      return 1;
    }
  }
  return 0;
}

// Works in two passes, a check and then the shifts, so a refusal leaves the document as it was.
// Zooming out drops low bits: 101 becomes 50 one step further out and comes back as 100.
bool SetZoom(TOBox& box, uint8_t zoom) {
  if (zoom == box.Zoom) return true;
  if (zoom > 5) return false;  // 5: the print preview of the smallest scale only
  if (box.DirectEdit) {
    ShowMsg("Zoom impossible en mode \"Edition directe\"", 2);
    return false;
  }
  const int d = zoom - box.Zoom;
  if (d < 0) {
    // Zooming in doubles values: refuse when one would no longer fit 16 bits.
    auto fits = [d](int64_t v) { return v >= 0 && (v << -d) <= 65535; };
    // From zoom 2 to 0 values are multiplied by 4, so 16383 still fits (65532) and 16384 does not.
    // A link's values are read up to the first 0, which ends the list, or up to PointsNumber.
    bool ok = fits(box.InsertPoint.x) && fits(box.InsertPoint.y);
    for (const auto& m : box.Pbx().Components()) {
      ok = ok && fits(m->Left) && fits(m->Top) && fits(m->Width) && fits(m->Height);
      for (const auto& link : m->Link)
        if (link)
          for (size_t v = 0; v < link->PointsNumber && link->Points[v] != 0; ++v) ok = ok && fits(link->Points[v]);
    }
    if (!ok) {
      ShowMsg("Zoom impossible : les coordonnées de l'algorigramme\rdépasseraient la taille de la page", 2);
      return false;
    }
  }
  auto shift = [d](int32_t v) { return d > 0 ? v >> d : v << -d; };
  box.InsertPoint = {ShiftWord(box.InsertPoint.x, d), ShiftWord(box.InsertPoint.y, d)};
  for (const auto& m : box.Pbx().Components()) {
    m->Left = shift(m->Left);
    m->Top = shift(m->Top);
    m->Width = shift(m->Width);
    m->Height = shift(m->Height);
    for (const auto& link : m->Link)
      if (link)
        for (size_t v = 0; v < link->PointsNumber && link->Points[v] != 0; ++v)
          link->Points[v] = ShiftWord(link->Points[v], d);
  }
  // Set after the coordinates and before the callbacks and the repaint, which then find the zoom
  // and the shifted values in agreement.
  box.Zoom = zoom;
  if (box.OnZoomFont) box.OnZoomFont();
  if (zoom > 2 || box.Printing) box.Repaint();
  else Clean(box, false, {});
  return true;
}

bool NudgeModules(TOBox& box, int direction, bool big, bool all) {
  // A big horizontal step is a quarter of the displayed module width plus a share of the 128:
  // width 400 at zoom 2 gives 528 >> 4 = 33 pixels. The vertical one is 16 pixels at any zoom.
  const int32_t h = big ? (box.ModuleWidth + 128) >> (box.Zoom + 2) : 1;
  const int32_t v = big ? 16 : 1;
  const int32_t dx = direction == 0 ? h : direction == 1 ? -h : 0;
  const int32_t dy = direction == 2 ? -v : direction == 3 ? v : 0;
  if (!dx && !dy) return false;
  const bool moved = box.MoveModules(dx, dy, all);
  if (box.SelectedCount(false) > 0) Clean(box, false, {});
  box.Repaint();
  return moved;
}

void SnapshotGeometry(TOBox& box) {
  auto& g = box.Geometry;
  g.ModuleHeight = box.ModuleHeight;
  g.ModuleWidth = box.ModuleWidth;
  g.Items.clear();
  for (const auto& m : box.Pbx().Components()) {
    // Keeps a bare pointer to the module; ScaleModules looks it up in the component list before
    // using it, since the module may have been deleted in the meantime.
    TOBox::TGeometrySnapshot::Item item{m.get(), m->Left, m->Top, {}};
    // Every value is kept, however long the link, so that every link is resized.
    for (size_t k = 0; k < 2; ++k)
      if (const TLien* link = m->Link[k].get())
        item.Links[k].assign(link->Points.begin(), link->Points.begin() + link->PointsNumber);
    g.Items.push_back(std::move(item));
  }
}

bool ScaleModules(TOBox& box, int mode, int32_t offset, double factor) {
  if (factor == 1.0 || mode < 0 || mode > 2) return true;
  const auto& g = box.Geometry;
  const bool horizontal = mode != 1, vertical = mode != 0;
  const int64_t width = horizontal ? truncProduct(g.ModuleWidth, factor) : box.ModuleWidth;
  const int64_t height =
      vertical ? static_cast<int64_t>(std::nearbyint(static_cast<long double>(g.ModuleHeight) * factor))
               : box.ModuleHeight;
  auto fits = [](int64_t v) { return v >= 0 && v <= 65535; };
  struct Planned {
    TFigure* module;
    int64_t left, top;
    std::array<std::vector<int64_t>, 2> links;
  };
  std::vector<Planned> plan;
  bool ok = fits(width) && fits(height);
  for (const auto& item : g.Items) {
    TFigure* m = const_cast<TFigure*>(item.module);
    if (box.Pbx().IndexOf(m) < 0) continue;
    Planned p{m, horizontal ? truncProduct(item.Left, factor) - offset : m->Left,
              vertical ? truncProduct(item.Top, factor) : m->Top, {}};
    ok = ok && fits(p.left) && fits(p.top);
    for (size_t k = 0; k < 2; ++k) {
      const TLien* link = m->Link[k].get();
      // Saved values can't be matched to a link whose number of values has changed; its plan stays
      // empty and the write loop below leaves the link alone.
      if (!link || item.Links[k].size() != link->PointsNumber) continue;  // re-routed since
      for (size_t v = 0; v < item.Links[k].size(); ++v) {
        // Link values alternate x and y, starting with x. An axis that is not being resized keeps
        // the link's present value, not the saved one.
        const bool isX = v % 2 == 0;
        int64_t value = link->Points[v];
        if (isX && horizontal) value = truncProduct(item.Links[k][v], factor) - offset;
        if (!isX && vertical) value = truncProduct(item.Links[k][v], factor);
        ok = ok && fits(value);
        p.links[k].push_back(value);
      }
    }
    plan.push_back(std::move(p));
  }
  if (!ok) {
    ShowMsg("Redimensionnement impossible : les coordonnées de l'algorigramme\rdépasseraient la taille de la page", 2);
    return false;
  }
  box.Pbx().Modified = true;
  box.ModuleWidth = static_cast<uint16_t>(width);
  box.ModuleHeight = static_cast<uint16_t>(height);
  for (auto& p : plan) {
    TFigure* m = p.module;
    m->Left = static_cast<int32_t>(p.left);
    m->Top = static_cast<int32_t>(p.top);
    if (horizontal) m->Width = box.ModuleWidth >> box.Zoom;
    if (vertical) {
      m->Height = box.ModuleHeight >> box.Zoom;
      // Decisions are half as tall again as other modules: a ModuleHeight of 160 at zoom 2 gives
      // 40, and 60 for a decision.
      if (m->Typ == ftDecision) m->Height = m->Height * 3 / 2;
    }
    for (size_t k = 0; k < 2; ++k)
      for (size_t v = 0; v < p.links[k].size(); ++v) m->Link[k]->Points[v] = static_cast<uint16_t>(p.links[k][v]);
  }
  box.Repaint();
  return true;
}

// Takes the usable share of the width for the module's type: a module 100 pixels wide leaves a
// decision 75 for one line and 55 for two.
bool FitTitle(TOBox& box, uint8_t type, const std::string& title) {
  int32_t available = box.ModuleWidth >> box.Zoom;
  const size_t br = title.find("\r\n");
  const bool twoLines = br != std::string::npos;
  if ((type == ftStart || type == ftEnd) && twoLines) available = available * 80 / 100;
  if (type == ftDecision) available = available * (twoLines ? 55 : 75) / 100;
  std::string line = title.substr(0, br);
  // Of two lines the one with more characters is measured, the first when they are equal.
  if (twoLines && title.size() - br - 2 > line.size()) line = title.substr(br + 2);
  const int32_t width = textWidth(box, line);
  if (width <= available || available <= 0) return false;
  if (!ShowMsg("Ce module n'est pas assez large pour contenir le titre:\r\r" + title + "\r\r" +
                   "Augmenter la largeur des modules ?",
               1))
    return false;
  // The undo snapshot comes before the resize so that it holds the old widths. SnapshotGeometry
  // then replaces whatever base box.Geometry held.
  PushUndo(box);
  SnapshotGeometry(box);
  // The factor leaves a tenth to spare: a text of 90 pixels in 75 gives 1.1 x 90 / 75 = 1.32.
  // Subtracting the extent's left makes up for the drift to the right that scaling x values
  // causes.
  return ScaleModules(box, 0, box.GetExtent(1).Left, 1.1 * width / available);
}

void MarkModule(TOBox& box, TFigure* module, uint32_t colour, bool scroll, bool flash) {
  TFigure* previous = box.CurrentModule;
  if (previous) previous->ModuleColor = DrawColor;
  // CurrentModule keeps its value here; only the colour goes back to DrawColor.
  if (!module || module == previous) {
    box.Repaint();
    return;
  }
  // Scrolls on an axis only when the module sticks out there or comes within 10 pixels of the
  // right or bottom edge, and then centres it: a centre at 900 in a view from 0 to 600 gives dx =
  // 600.
  if (scroll && box.VisibleArea) {
    const TExtent v = box.VisibleArea();
    int32_t dx = 0, dy = 0;
    if (module->Left + module->Width > v.Right - 10 || module->Left < v.Left)
      dx = module->CenterX() - (v.Left + v.Right) / 2;
    if (module->Bottom() > v.Bottom - 10 || module->Top < v.Top) dy = module->Middle() - (v.Top + v.Bottom) / 2;
    scrollBy(box, dx, dy);
  }
  // Must run before CurrentModule changes, since the link flashed is the one leading from the
  // previous module straight to the new one.
  if (flash && previous && box.OnFlashLink)
    for (int k = 0; k < 2; ++k)
      if (previous->DownStream[static_cast<size_t>(k)] == module) box.OnFlashLink(*previous, k, 16);
  box.CurrentModule = module;
  module->ModuleColor = colour <= 19 ? 0x00FF00 : colour;
  box.Repaint();
}

TFigure* FindModuleByTitle(TOBox& box, const std::string& title, bool remove) {
  const std::string wanted = TrimAll(title);
  for (const auto& m : box.Pbx().Components()) {
    if (TrimAll(oneLine(m->Title)) != wanted) continue;
    TFigure* found = m.get();
    if (remove) {
      // Returns at once, so the loop does not go on over a list that has just lost a module. The
      // nullptr is also the answer for a title not found.
      DeleteFigure(found, 2);
      return nullptr;
    }
    ShowMsg("Module trouvé à X=" + num(found->Left) + "   Y=" + num(found->Top), 0);
    found->Left = box.LastPlacement.x;
    found->Top = box.LastPlacement.y;
    found->BougeLiens(false);
    box.Repaint();
    return found;
  }
  ShowMsg("Module \"" + title + "\" introuvable", 2);
  return nullptr;
}

void SwapModules(TFigure* module, TFigure* other) {
  if (!module || !other || module == other) return;
  // Taken before the first swap so that undo brings back both modules' texts. Types, positions and
  // links are not exchanged, so the flow between the modules stays the same.
  PushUndo(module->Box());
  std::swap(module->Title, other->Title);
  std::swap(module->Text, other->Text);
  std::swap(module->Symbol, other->Symbol);
  std::swap(module->File, other->File);
  std::swap(module->Structure, other->Structure);
  std::swap(module->Hint, other->Hint);
  std::swap(module->Look, other->Look);
  module->Box().Repaint();
}

TExtent ExportArea(const TOBox& box) { return box.SelectedCount(false) > 0 ? box.GetExtent(0) : box.GetExtent(3); }

// Zoom 2 is the scale the message calls 1. Switching on also clears CurrentModule.
bool DirectEditMode(TOBox& box, bool on, bool warn) {
  if (box.Zoom != 2) {
    if (warn) ShowMsg("Le mode \"Texte direct\" ne peut\rêtre utilisé qu'avec un zoom de 1", 2);
    // The result is the mode's state: a refusal (say after a load changed the zoom) never
    // leaves the mode on, which would block every later zoom change.
    box.DirectEdit = false;
    return false;
  }
  box.DirectEdit = on;
  if (on) box.CurrentModule = nullptr;
  box.Repaint();
  return box.DirectEdit;
}

TPagePoint CentreEditor(const TFigure& module, int32_t width, int32_t height) {
  // The editor lies on the visible document: 3 pixels from its left and top at least.
  const TExtent view = visibleArea(module.Box());
  // The lower bound wins over centring: an editor 300 wide on a module centred at x = 100 would
  // start at -50 and is put at 3 when the view starts at 0.
  return {ClampCoord(std::max(view.Left + 3, module.CenterX() - width / 2)),
          ClampCoord(std::max(view.Top + 3, module.Middle() - height / 2))};
}

bool ShowSubStructure(TOBox& box, TFigure* module, const std::string& file, TExtent& rect) {
  std::string name = module && !storedFileName(module->File).empty() ? module->File : file;
  // A module's file named without a folder lies beside the document that names it.
  if (module && storedFolder(name).empty()) name = storedFolder(box.Hint) + name;
  // The view is never replaced from inside itself: that would destroy the document asked.
  if (storedFileName(name).empty() || &box == SubStructureView.get()) return false;
  // CurrentBox must let go of the old view before the reset, or it would point to a destroyed
  // document. If the load then fails, there is no view left, and rect and SavedBox are unchanged.
  if (CurrentBox == SubStructureView.get() && SubStructureView) CurrentBox = SavedBox;
  SubStructureView.reset();
  auto view = std::make_unique<TOBox>(TPrinterPage{box.PageWidth / 2, box.PageHeight / 2});
  view->ViewOnly = true;
  view->Color = FileSequenceFill;
  if (!view->LoadFromFile(resolvePath(name))) return false;
  if (module) {
    view->Hint = "Sous structure\rNe pas modifier\rBouton central pour agrandir";
    // Collected first, because deleting inside the loop would change the list being walked.
    std::vector<TFigure*> comments;
    for (const auto& m : view->Pbx().Components())
      if (m->Typ == ftComment) comments.push_back(m.get());
    for (TFigure* m : comments) DeleteFigure(m, 0);
  }
  SetZoom(*view, 3);
  // Measured after the zoom change, so the size is in the view's own pixels.
  const TExtent e = view->GetExtent(3);
  const int32_t width = std::max(e.Right + 20, module ? module->Width + 4 : 0);
  const int32_t height = e.Bottom + 10;
  if (module)
    rect = {std::max(3, module->CenterX() - width / 2), std::max(3, module->Middle() - height / 2), 0, 0};
  else
    rect = {2, 2, 0, 0};
  rect.Right = rect.Left + width;
  rect.Bottom = rect.Top + height;
  SavedBox = &box;
  SubStructureView = std::move(view);
  CurrentBox = SubStructureView.get();
  return true;
}

// The view's document is kept, not destroyed; it goes when ShowSubStructure next replaces it.
void CloseSubStructure() {
  if (SubStructureView && CurrentBox == SubStructureView.get()) CurrentBox = SavedBox;
  if (SavedBox) SavedBox->Repaint();
}

std::string ModuleLinksText(const TFigure& module) {
  std::string up;
  for (int n = 0; n < module.UpStream.Count(); ++n)
    up += num(n) + " : \"" + oneLine(module.Upstream(n)->Title) + "\"\r";
  up = up.empty() ? "Aucun" : "\r" + up;
  std::string down;
  if (module.Typ == ftDecision) {
    // kGaucheSwapped exchanges the outputs: when it is set, yes is output 1 and no is output 0.
    const size_t yes = (module.Gauche & kGaucheSwapped) ? 1 : 0;
    if (const TFigure* d = module.DownStream[yes]) down += "Oui : \"" + oneLine(d->Title) + "\"\r";
    if (const TFigure* d = module.DownStream[1 - yes]) down += "Non : \"" + oneLine(d->Title) + "\"\r";
  } else if (const TFigure* d = module.DownStream[0]) {
    down += "      \"" + oneLine(d->Title) + "\"\r";
  }
  if (down.empty()) down = "Aucun";
  std::string text = "Module " + num(module.StreamIndex) + "\r" + "Position: x=" + num(module.Left) +
                     " y=" + num(module.Top) + "\r\r" + "Modules liés à \"" + oneLine(module.Title) +
                     "\" :\r\r" + "Amont: " + up + "\rAval: " + down;
  if (!module.File.empty()) text += "\rFichier: " + module.File;
  if (!module.Structure.empty()) text += "\rStructure: " + module.Structure;
  if (module.Typ == ftStart) text += "\r\rSymbole:\r" + module.Symbol;
  return text;
}

void ShowModuleLinks(const TFigure& module) { ShowMsg(ModuleLinksText(module), 0); }

std::string LinkPointsText(const TOBox& box) {
  const TFigure* m = box.HitModule;
  // The hit module may have left the document since the click, so it is looked up in the list
  // before its links are read.
  if (!m || box.HitOutput > 1 || box.Pbx().IndexOf(m) < 0 || !m->Link[box.HitOutput]) return {};
  const TLien& link = *m->Link[box.HitOutput];
  const TFigure* target = m->DownStream[box.HitOutput];
  std::string text = "Points du lien " + std::string(box.HitOutput == 1 ? "inverse (non)" : "direct (oui)") +
                     "\rde \"" + m->Title + "\" à \"" + (target ? target->Title : std::string()) +
                     "\" :\r\r" + "n\t  x\t  y\r\r";
  for (int i = 0; i < link.PointCount() && link.X(i) != 0; ++i)
    text += num(i) + "\t" + num(link.X(i)) + "\t" + num(link.Y(i)) + "\r";
  return text;
}

void ShowLinkPoints(const TOBox& box) {
  const std::string text = LinkPointsText(box);
  if (!text.empty()) ShowMsg(text, 0);
}
