#include "codegen/sub_structure.h"

#include "codegen/converter_support.h"
#include "codegen/macro_insert.h"
#include "codegen/macro_route.h"
#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/flowchart_stream.h"
#include "flowchart/macro.h"

std::string SubStructurePath(const std::string& pageFile, char id) {
  const size_t name = pageFile.find_last_of("\\/") + 1;
  const size_t dot = pageFile.rfind('.');
  const std::string stem = dot == std::string::npos || dot < name ? pageFile : pageFile.substr(0, dot);
  // The structure is a flowchart with its code stored in it: a binary flowchart, named as
  // the page's other sub-flowcharts, whatever form the page itself is read from.
  return stem + "." + id + ".alm";
}

bool MakeSubStructure(const std::string& dataRoot, const std::string& name, char id, const TOBox& page,
                      const std::string& realFile) {
  TOBox sub(TPrinterPage{page.PageWidth, page.PageHeight});
  CopyLayout(sub, page);
  if (!LoadStructure(sub, dataRoot, name, id, true, {})) return false;
  // What the structure does: its name after the kind character.
  const std::string description = NthWord(2, name, 1 | 2);
  for (int i = 0; i < sub.ModuleCount(); ++i) {
    TFigure* m = sub.Module(i);
    if (m->Typ == ftStart) {
      m->Title = "Sous structure\r\n";
      m->Symbol.clear();
      m->Hint = TrimAll(description);
      m->Kind = snSharedProcess;
    } else if (m->Typ == ftEnd) {
      m->Title = "Fin\r\nsous-structure";
    } else if (IsMemberOf(m, id)) {
      // The head carries the structure's description, the members the macro id.
      if (StructChar(*m, 2) == 'A') {
        if (m->Hint.rfind("Structure", 0) == 0 && m->Hint.size() > 10) m->Hint[10] = id;
        else m->Hint = "Structure " + std::string(1, id) + " :\r\n\r\n" + m->Hint;
      } else {
        m->Hint = m->Hint.substr(0, 10) + id;
      }
    }
  }
  const TExtent extent = sub.GetExtent(1);
  if (TFigure* note = sub.Pbx().AddFigure()) {
    note->SetTyp(ftComment);
    note->Title = "A lire";
    note->Text = "Sous structure : \r\n" + TrimAll(description) + "\r\n\r\n" +
                 "- à sauvegarder aprés toute modification.\r\n" + "- peut contenir d'autres sous structures\r\n";
    note->SetHW();
    note->Left = extent.Right + 10;
    note->Top = 20;
  }
  TMacroRouteOptions options;
  options.markers = false;
  // The program text stored with it: a header line (a call skips the first line), then the
  // structure's code.
  const std::string file = realFile.substr(realFile.find_last_of('/') + 1);
  const std::string title = "/** Plexo Desk - " + file.substr(0, file.rfind('.')) + " **/\r\n";
  return SaveBinary(sub, realFile, title + RouteMacro(sub, id, options));
}
