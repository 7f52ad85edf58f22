/*
 * Copies option values out of the configuration record into the plain settings of other layers,
 * and writes a single record field chosen by its text name. Byte switches become booleans by a
 * test against zero, so a stored 2 also counts as on. The results are snapshots, so the
 * conversions have to run again after the record changes.
 */
#include "codegen/config_options.h"

#include <cstdlib>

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

bool SetConfigOption(TConfig& config, const std::string& name, const std::string& value) {
  struct Flag {
    const char* name;
    uint8_t TConfig::*field;
  };
  // Pointers to members let one loop serve these switches; the table accepts only uint8_t fields.
  static const Flag kFlags[] = {
      {"AutoVolet", &TConfig::AutoVolet},   {"Msg", &TConfig::Msg},
      {"Dernier", &TConfig::Dernier},       {"ForceSim", &TConfig::ForceSim},
      {"AutoDebut", &TConfig::AutoDebut},   {"DelimExt", &TConfig::DelimExt},
      {"TextMode", &TConfig::TextMode},     {"SepFonct", &TConfig::SepFonct},
      {"MultiLineParam", &TConfig::MultiLineParam}, {"Bak", &TConfig::Bak},
      {"Grille", &TConfig::Grille},         {"AutoLink", &TConfig::AutoLink},
      {"ComModules", &TConfig::ComModules}, {"Marge", &TConfig::Marge},
      {"Goto", &TConfig::Goto},             {"OptimBloc", &TConfig::OptimBloc},
      {"UseCourant", &TConfig::UseCourant}, {"ApresRoutag", &TConfig::ApresRoutag},
      {"Toolbars", &TConfig::Toolbars},     {"NoSuperp", &TConfig::NoSuperp},
      {"TraitGrasDef", &TConfig::TraitGrasDef}, {"EntreEDI", &TConfig::EntreEDI},
      {"DebugButtons", &TConfig::DebugButtons},
  };
  for (const Flag& f : kFlags)
    if (name == f.name) {
      // Text without a leading number gives 0, and the cast keeps the low eight bits: "12" stores
      // 12, "256" stores 0.
      config.*f.field = static_cast<uint8_t>(std::atoi(value.c_str()));
      return true;
    }
  // Reached only when no switch has that name. Names compare case-sensitively, and an unknown one
  // leaves the record unchanged.
  if (name == "ToolchainIni") config.ToolchainIni.assign(value);
  else if (name == "DossierCible") config.DossierCible.assign(value);
  else if (name == "Compiler") config.Compiler.assign(value);
  else if (name == "LastFile") config.LastFile.assign(value);
  else if (name == "Html") config.Html.assign(value);
  else return false;
  return true;
}
