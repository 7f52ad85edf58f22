#include "flowchart/flowchart_image.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "flowchart/box.h"
#include "platform/path_resolver.h"

namespace {

bool storedFileExists(const std::string& stored) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(resolvePath(stored)), ec);
}

// A missing module file stored under a "Composants\" folder is looked for again in the
// components folder of the options (the part after that folder name is kept).
std::string relocatedFile(const std::string& file) {
  static const std::string kFolder = "Composants\\";
  const std::string& components = FlowchartFileOptions().ComponentsFolder;
  if (file.empty() || components.empty() || storedFileExists(file)) return file;
  size_t at = file.find(kFolder);
  if (at == std::string::npos) return file;
  return components + file.substr(at + kFolder.size());
}

std::string fileStem(const std::string& path) {
  std::string base = FlowchartFileBaseName(path);
  size_t dot = base.find('.');
  return dot == std::string::npos ? base : base.substr(dot + 1);
}

// A damaged file can hold link values far past the page (65535 for one changed number):
// drawing, printing or exporting such a link would make a picture tens of thousands of
// pixels wide. Values past the page (at the document's zoom) are brought onto its edge as
// they enter the document; a document whose modules lie past the page keeps the links
// that reach them.
void bringLinksOntoPage(const TOBox& box, const std::vector<TFigure*>& modules) {
  int32_t right = box.PageWidth >> box.Zoom, bottom = box.PageHeight >> box.Zoom;
  for (const auto& m : box.Pbx().Components()) {
    right = std::max(right, m->Left + m->Width);
    bottom = std::max(bottom, m->Top + m->Height);
  }
  for (TFigure* m : modules)
    for (const auto& link : m->Link)
      if (link)
        for (size_t v = 0; v < link->PointsNumber; ++v) {
          uint16_t& value = link->Points[v];
          value = static_cast<uint16_t>(std::min<int32_t>(value, v % 2 == 0 ? right : bottom));
        }
}

// A module past the furthest place the editor can put one (one number changed in a file) is
// brought back there, with its members and links kept: across, the page's width; down, the
// page's height and, below it, one module height and its gap for each module a document can
// hold, as insertions push what follows down by that much.
void bringModulesOntoPage(const TOBox& box, const std::vector<TFigure*>& modules) {
  const int32_t right = box.PageWidth >> box.Zoom;
  const int32_t bottom =
      (box.PageHeight >> box.Zoom) + TOBox::kMaxModules * ((box.ModuleHeight + 40) >> box.Zoom);
  for (TFigure* m : modules) {
    m->Left = std::min(m->Left, std::max(0, right - m->Width));
    m->Top = std::min(m->Top, std::max(0, bottom - m->Height));
  }
}

}  // namespace

TFlowchartFileOptions& FlowchartFileOptions() {
  static TFlowchartFileOptions options;
  return options;
}

std::string FlowchartFileBaseName(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool ApplyFlowchartImage(TOBox& box, const TFlowchartImage& image, bool partial,
                         std::string* error) {
  if (box.ModuleCount() + static_cast<int>(image.Modules.size()) > TOBox::kMaxModules) {
    if (error)
      *error = "trop de modules (" + std::to_string(box.ModuleCount() + image.Modules.size()) +
               " pour 255 au plus)";
    return false;
  }
  if (image.Background) {
    box.Background = image.BackgroundLowByteOnly
                         ? static_cast<uint16_t>((box.Background & 0xFF00) | (*image.Background & 0xFF))
                         : *image.Background;
  }
  if (image.Layout && !partial) {
    const TFlowchartLayout& l = *image.Layout;
    box.FullArrowHead = l.FullArrowHead;
    box.ArrowHeadSize = l.ArrowHeadSize;
    box.ModuleHeight = l.ModuleHeight;
    box.Zoom = l.Zoom;
    box.Grid = l.Grid;
    box.ModuleWidth = l.ModuleWidth;
  }

  std::vector<TFigure*> created;
  for (size_t i = 0; i < image.Modules.size(); ++i) {
    TFigure* m = box.Pbx().AddFigure();
    m->StreamIndex = static_cast<uint8_t>(i);
    created.push_back(m);
  }
  for (size_t i = 0; i < image.Modules.size(); ++i) {
    const TModuleRecord& r = image.Modules[i];
    TFigure* m = created[i];
    m->ModuleColor = partial ? SelectColor : DrawColor;
    m->Gauche = r.Gauche;
    m->Look = r.Look;
    m->Kind = r.Kind;
    for (size_t k = 0; k < 2; ++k) {
      if (r.Links[k]) m->Link[k] = std::make_unique<TLien>(*r.Links[k]);
      if (r.DownStream[k] >= 0) m->DownStream[k] = created[static_cast<size_t>(r.DownStream[k])];
    }
    for (int u : r.UpStream) m->AddUpstream(created[static_cast<size_t>(u)]);
    m->Left = r.Left;
    m->Top = r.Top;
    m->SetTyp(r.Typ);
    m->Number = r.Number;
    m->Title = r.Title;
    m->Symbol = r.Symbol;
    m->Hint = r.Hint;
    m->Structure = r.Structure;
    m->File = relocatedFile(r.File);
    m->Text = r.Text;
    if (image.NoteReferencedFiles && !fileStem(m->File).empty()) {
      std::string entry = " " + FlowchartFileBaseName(m->File) + " ";
      if (box.ReferencedFiles.find(entry) == std::string::npos) box.ReferencedFiles += entry;
    }
    m->SetHW();
    m->Visible = true;
  }
  bringModulesOntoPage(box, created);
  bringLinksOntoPage(box, created);
  box.CurrentModule = created.empty() ? nullptr : created.front();
  box.Repaint();
  return true;
}
