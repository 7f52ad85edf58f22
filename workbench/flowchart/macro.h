#pragma once

// Macrostructures: groups of modules that together form one control structure (if, switch,
// while, do-while, for). Each member carries a three-character Structure code (macro id,
// member letter, kind digit); the head module (letter "A") keeps the structure's skeleton
// in its Hint. The services work on the document given (the callers pass CurrentBox).

#include <cstdint>
#include <string>

class TOBox;
class TFigure;

// Raised by every error report of the router, the converters and the macro-id allocator;
// the router, saving and the file-list rebuild stop when it is set.
extern uint8_t AbortFlag;

// The document's macrostructure state: which macrostructure is drawn highlighted.
class TMacro {
 public:
  char HighlightedMacro = '0';          // members drawn with the wider pen; '0' none
  char PreviousHighlightedMacro = '0';  // highlighted before, repainted when it changes

  // Rebuilds the skeleton of macrostructure id of the current document (CurrentBox).
  void BuildCode(char id);
};

// True when module belongs to a macrostructure (its first Structure character is above "0").
bool IsMacroMember(const TFigure& module);
// True when module is a member of macrostructure id.
bool IsMemberOf(const TFigure* module, char id);

// The first module whose Structure starts with id followed by letter.
TFigure* FindByStructPrefix(const TOBox& box, char id, char letter);
// The head module (member letter "A") of id; nullptr when absent.
TFigure* MacroHead(const TOBox& box, char id);
// The first module outside module's macrostructure that an output of one of its members
// enters (members in component order, outputs in order); nullptr when that output has no
// downstream module.
TFigure* MacroExitModule(const TFigure& module);
// The first free macro id in the order "A".."Z", "a".."z", "0".."9". Ids in use are those of
// the head modules and, fromFiles set, the character before the extension of every File.
// With all 62 in use: "Trop de macros", AbortFlag raised, and '9' (not to be used).
char NewMacroId(const TOBox& box, bool fromFiles);
// The first member letter from "B" on that no member of id uses.
char NextMacroMember(const TOBox& box, char id);
// Sets the kind digit of every member of id.
void SetMacroKind(TOBox& box, char id, char kind);
// True when some module takes its code from another flowchart file.
bool HasExternalCode(const TOBox& box);
// The skeleton of id as BuildCode stores it (CR LF line ends), after the kind updates and
// deletions that building makes. Empty when id has no head, the alternative was empty (and
// deleted), or its members are corrupt (a chain that loops: reported, AbortFlag raised).
std::string BuildMacroCode(TOBox& box, char id);
// Takes an undo snapshot and deletes every member of id, re-routing around each.
void DeleteMacro(TOBox& box, char id);
// Removes every link that leaves a member of id towards a module that is not a member.
void DetachMacro(TOBox& box, char id);
// In folder (stored form, ending with "\"), the first file named id + "*.mac"; returns its
// name from the third character up to the extension, empty when none exists.
std::string FindMacroFile(const std::string& folder, char id);
