#pragma once

// The code of a macrostructure: its skeleton (the head member's Hint) with the members'
// texts put in place of their placeholders. The router writes it for a macrostructure met
// in a column walk; the macrostructure window shows it.

#include <string>

class TOBox;

struct TMacroRouteOptions {
  bool markers = true;             // members' module markers as comments (the router writes)
  std::string markerPart;          // flowchart name put in markers between number and title
  std::string commentMarker = "//";
  std::string commentEnd;
  char lang = 'c';                 // language of the code: 'c', 'p' Pascal or 'b' Basic
};

// The code of macrostructure id of box; empty when it has no head or its skeleton no code.
// The document is not changed.
std::string RouteMacro(const TOBox& box, char id, const TMacroRouteOptions& options = {});

// The code the macrostructure window shows: no member markers, and "// Macro défectueuse"
// in place of an empty code.
std::string ShownMacroCode(const TOBox& box, char id);
