/*
 * Builds the marker text of a module and splits such text back into number and flowchart name,
 * from which a caller can look the module up again with FindModule.
 */
#include "flowchart/module_markers.h"

#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/box.h"

std::string ModuleMarker(const TFigure& module, const std::string& flowchartName) {
  return std::to_string(module.Number) + flowchartName + " `" + FlattenLines(module.Title, " ") + "`";
}

int DecodeModuleMarker(TOBox& box, std::string& line, std::string& name) {
  const size_t quote = line.find('`');
  if (quote == std::string::npos) return 0;
  const std::string word = LastWord(line.substr(0, quote));
  // Any character up to '9' counts as number text, so the word "12main" leaves "12" in line and
  // "main" in name.
  size_t digits = 0;
  while (digits < word.size() && static_cast<unsigned char>(word[digits]) <= '9') ++digits;
  line = word.substr(0, digits);
  name = word.substr(digits);
  if (name == box.LastMarkerFlowchart) return 1;
  box.LastMarkerFlowchart = name;
  return 2;
}

TFigure* FindModule(const TOBox& box, const std::string& title, uint8_t number) {
  for (const auto& m : box.Pbx().Components())
    if (number == 255 ? m->Title == title : m->Number == number) return m.get();
  return nullptr;
}
