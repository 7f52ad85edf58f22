#pragma once

// The router window's class: the toolchain value reader, which uses no router state, and
// the router's entry (the routing itself is in router.h).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "codegen/router.h"

class IniFile;

// What CleIni needs to know of the running program: the data root and the folder of the
// file shown on the active flowchart page. The shell installs it; tools and tests set it.
struct CleIniContext {
  // The data root as stored, with its trailing separator; empty: the data root of folders.h.
  std::string dataRoot;
  // The folder of the active flowchart page's file, with its trailing separator (empty
  // for an untitled page); no value while no flowchart document is open.
  std::function<std::optional<std::string>()> activePageFolder;
};

void SetCleIniContext(CleIniContext context);
const CleIniContext& GetCleIniContext();

class TRouteForm {
 public:
  // The value of key in section of ini with its placeholders replaced: every "<DirProj>\"
  // by the data root + "Projets\", every "<DirAlgo>\" by the active page's folder (only
  // while a flowchart document is open), every "$" by a double quote; then, with a module
  // text (name, type, vector), the first "<Type>" by its word 2, the first "<Vecteur>" by
  // its vector and the first "<Nom>" by its word 1. Empty for a null ini, a missing value
  // or any failure.
  static std::string CleIni(const IniFile* ini, std::string_view section, std::string_view key,
                            std::string_view moduleText = {});

  // Routes the context's document (see RouteDocument).
  static TRouteResult Go(const TRouteContext& context);
};
