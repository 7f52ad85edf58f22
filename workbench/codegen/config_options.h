#pragma once

// The options of the record (common/config.h) that the headless layers take as plain
// values: the router's, the declaration lists' and the file forms'. The shell calls these
// whenever the record changes, so every reader sees the record's current values.

#include <string>

#include "codegen/router.h"
#include "flowchart/start_declarations.h"

struct TConfig;

// The routing options of the record.
TRouteOptions RouteOptionsFrom(const TConfig& config);

// The declaration-list settings for a language letter and its line-comment marker.
TDeclLanguage DeclLanguageFrom(const TConfig& config, char lang, const std::string& commentMarker);

// Sets a field of the record by its name from a text (Windows-1252): the switches and
// small numbers from a decimal value, the paths as given. False for a name it does not know.
bool SetConfigOption(TConfig& config, const std::string& name, const std::string& value);

// Hands the record's options to the flowchart file forms (the components folder).
void ApplyFileFormOptions(const TConfig& config);
