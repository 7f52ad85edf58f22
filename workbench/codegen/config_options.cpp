#include "codegen/config_options.h"

#include "common/config.h"
#include "flowchart/flowchart_image.h"

TRouteOptions RouteOptionsFrom(const TConfig& config) {
  TRouteOptions o;
  o.comModules = config.ComModules != 0;
  o.optimBloc = config.OptimBloc != 0;
  o.gotoMode = config.Goto != 0;
  o.sepFonct = config.SepFonct != 0;
  o.multiLineParam = config.MultiLineParam != 0;
  o.delimExt = config.DelimExt != 0;
  return o;
}

TDeclLanguage DeclLanguageFrom(const TConfig& config, char lang, const std::string& commentMarker) {
  return TDeclLanguage{lang, commentMarker, config.MultiLineParam != 0};
}

void ApplyFileFormOptions(const TConfig& config) {
  FlowchartFileOptions().ComponentsFolder = config.Folders[2].str();
}
