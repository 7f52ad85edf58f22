#include "codegen/macro_insert.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "codegen/converter_support.h"
#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/document_commands.h"
#include "flowchart/figure.h"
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

bool LoadStructure(TOBox& preview, const std::string& dataRoot, const std::string& name, char id,
                   bool subProgram, const std::string& subProgramName) {
  preview.Clear(false, true);
  if (name.empty()) return false;
  const std::string real = structuresFolder(dataRoot) + cp1252ToUtf8(name) + (subProgram ? ".stp" : ".str");
  return LoadStructureFile(preview, real, UpperChar(name[0]), id, subProgramName);
}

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
  const uint8_t zoom = preview.Zoom;
  if (!preview.LoadText(real)) {
    preview.Clear(false, true);
    return false;
  }
  // Structure files are drawn at the normal size: the copy follows the document's zoom.
  if (preview.Zoom != zoom) SetZoom(preview, zoom);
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
    m->Structure = ids + letter + kind;
    if (m->Hint.empty()) m->Hint = "Structure " + letter;
    if (m->Title.empty()) m->Title = ids + ":" + letter;
    if (m->Text.empty()) m->Text = ids + "_" + letter;
    if (m->Typ == ftSequence && m->Text.find(';') == std::string::npos) m->Text += ";";
  }
  return true;
}

TFigure* ImplantStructure(TOBox& box, TOBox& preview, char id, int32_t x, int32_t y) {
  if (!FindByStructPrefix(preview, id, 'A')) return nullptr;
  for (int i = 0; i < preview.ModuleCount(); ++i) {
    TFigure* m = preview.Module(i);
    if (!IsMemberOf(m, id)) continue;
    if (StructChar(*m, 2) == 'A') {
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
  box.MoveModules(x - extent.Left, y - extent.Top, false, -1, true);
  return FindByStructPrefix(box, id, 'A');
}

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
  if (pushUndo) PushUndo(box);
  return sub ? ImplantStructure(box, preview, id, 500, 20) : ImplantStructure(box, preview, id, x, y);
}

void LinkStructureAfter(TOBox& box, TFigure* before, char id) {
  TFigure* head = FindByStructPrefix(box, id, 'A');
  if (!head || !before || before->Typ == ftEnd || IsMemberOf(before, id)) return;
  TFigure* after = before->DownStream[0];
  if (after) DeleteLink(before, 0);
  box.RouteLink(before, head, 0);
  if (!after) return;
  for (int i = 0; i < box.ModuleCount(); ++i) {
    TFigure* m = box.Module(i);
    if (!IsMemberOf(m, id)) continue;
    for (int k = 0; k < m->OutputCount(); ++k)
      if (!m->DownStream[static_cast<size_t>(k)]) box.RouteLink(m, after, static_cast<uint8_t>(k));
  }
}
