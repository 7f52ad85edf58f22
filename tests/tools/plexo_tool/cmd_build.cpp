// build OUTLINE OUT: a flowchart made from a small text description with the model's own
// operations (modules added and typed, links routed by TOBox::RouteLink), saved in the form
// of OUT's extension. The description (UTF-8) has one item per line; "#" starts a comment:
//   N|TYPE|KIND|COL,ROW|TITLE|SYMBOL|TEXT   module N (0, 1, ... in order): TYPE S start,
//                                           Q sequence, D decision (side output on the
//                                           left), R decision (side output on the right),
//                                           E end; KIND the Kind byte; "£" in TITLE or
//                                           TEXT breaks the line
//   N.K>M                                   output K of module N enters module M
//   N:FIELD=VALUE                           sets Look (number), Kind (number), Structure or
//                                           Hint ("£" breaks the line) of module N
//   macro ID                                builds the skeleton of macrostructure ID into
//                                           its head's Hint, as inserting it does
// Used to author the router's fixtures.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "flowchart/box.h"
#include "flowchart/flowchart_file.h"
#include "flowchart/macro.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "plexo_tool/tool.h"
#include "plexo_tool/tool_flowchart.h"

namespace {

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

std::string lines(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\xA3' ? std::string("\r\n") : std::string(1, c);
  return out;
}

int runBuild(int argc, char** argv) {
  if (argc != 2) return usageError("build");
  std::string outline;
  if (!readFileBytes(argv[0], outline)) {
    std::fprintf(stderr, "plexo-tool: %s: fichier introuvable\n", argv[0]);
    return 1;
  }
  outline = utf8ToCp1252(outline);
  auto box = newDocument();
  std::vector<TFigure*> modules;
  int lineNo = 0;
  for (std::string line : split(outline, '\n')) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    auto bad = [&]() {
      std::fprintf(stderr, "plexo-tool: %s: ligne %d invalide\n", argv[0], lineNo);
      return 1;
    };
    if (line.compare(0, 6, "macro ") == 0 && line.size() == 7) {
      BuildMacroCode(*box, line[6]);
      continue;
    }
    if (const size_t colon = line.find(':'); line.find('|') == std::string::npos && colon != std::string::npos) {
      const size_t n = std::strtoul(line.substr(0, colon).c_str(), nullptr, 10);
      const size_t eq = line.find('=', colon);
      if (n >= modules.size() || eq == std::string::npos) return bad();
      const std::string field = line.substr(colon + 1, eq - colon - 1), value = line.substr(eq + 1);
      TFigure* m = modules[n];
      if (field == "Look") m->Look = static_cast<uint8_t>(std::atoi(value.c_str()));
      else if (field == "Kind") m->Kind = static_cast<uint8_t>(std::atoi(value.c_str()));
      else if (field == "Structure") m->Structure = value;
      else if (field == "Hint") m->Hint = lines(value);
      else return bad();
      continue;
    }
    if (line.find('|') != std::string::npos) {
      const std::vector<std::string> f = split(line, '|');
      if (f.size() != 7 || std::atoi(f[0].c_str()) != static_cast<int>(modules.size())) return bad();
      const std::string& t = f[1];
      const uint8_t type = t == "S" ? ftStart : t == "Q" ? ftSequence : (t == "D" || t == "R") ? ftDecision
                                                                      : t == "E" ? ftEnd : 255;
      const std::vector<std::string> pos = split(f[3], ',');
      if (type == 255 || pos.size() != 2) return bad();
      TFigure* m = box->Pbx().AddFigure();
      if (!m) {
        std::fprintf(stderr, "plexo-tool: %s: ligne %d : %s\n", argv[0], lineNo,
                     cp1252ToUtf8(TOBox::kFullDocumentText).c_str());
        return 1;
      }
      m->Width = box->ModuleWidth >> box->Zoom;
      m->Height = box->ModuleHeight >> box->Zoom;
      m->SetTyp(type);
      if (t == "R") m->Gauche = 0;
      m->Kind = static_cast<uint8_t>(std::atoi(f[2].c_str()));
      m->Left = 100 + 160 * std::atoi(pos[0].c_str());
      m->Top = 40 + 100 * std::atoi(pos[1].c_str());
      m->Visible = true;
      m->Title = lines(f[4]);
      m->Symbol = f[5];
      m->Text = lines(f[6]);
      modules.push_back(m);
    } else {
      const size_t dot = line.find('.'), arrow = line.find('>');
      if (dot == std::string::npos || arrow == std::string::npos) return bad();
      const size_t from = std::strtoul(line.substr(0, dot).c_str(), nullptr, 10);
      const int out = std::atoi(line.substr(dot + 1, arrow - dot - 1).c_str());
      const size_t to = std::strtoul(line.substr(arrow + 1).c_str(), nullptr, 10);
      if (from >= modules.size() || to >= modules.size() || out < 0 || out > 1) return bad();
      if (!box->RouteLink(modules[from], modules[to], static_cast<uint8_t>(out))) return bad();
    }
  }
  NumberModules(*box);
  return SaveFlowchartFile(*box, argv[1]) ? 0 : 1;
}

const ToolCommand kBuild{"build", "build OUTLINE OUT", runBuild};

}  // namespace
