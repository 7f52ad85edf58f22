#pragma once

// Inserting a macrostructure from its structure file without the macrostructure window:
// the file of the chosen structure is read into a preview document, its members are given
// the macro id, titles and code of a fresh macrostructure, and they are copied into the
// document at the insertion point. A structure file (".str", or ".stp" for a structure in
// a sub-program with its start and end modules) is a text flowchart in the data root's
// "Structures" folder; its base name begins with the structure's kind character.

#include <cstdint>
#include <string>
#include <vector>

class TOBox;
class TFigure;

// Base names of the structure files, sorted (Windows-1252); subProgram: the ".stp" files.
std::vector<std::string> StructureNames(const std::string& dataRoot, bool subProgram);

// The base name of the structure file inserted for a structure code of the macrostructure
// buttons and of the algorithm dialog (0, 1, 6, 8, 12, 13); empty for another code.
std::string StructureNameOfCode(uint8_t code);

// Reads structure file `name` (base name) into preview and prepares its members for macro
// id: the one-letter Structure codes become id + letter + kind, empty hints, titles and
// texts get their defaults, a sub-program's start and end modules take subProgram as name.
// False (preview emptied) when the file cannot be read.
bool LoadStructure(TOBox& preview, const std::string& dataRoot, const std::string& name, char id,
                   bool subProgram, const std::string& subProgramName);

// The same for a structure file given by its real path, kind being the structure's kind
// character (the upper-cased first character of its base name).
bool LoadStructureFile(TOBox& preview, const std::string& realPath, char kind, char id,
                       const std::string& subProgramName);

// Copies the prepared structure of preview into box so that its modules' extent starts at
// (x, y); the copies are the selection of box afterwards. Returns the head member (member
// letter "A") in box, nullptr when preview holds no member of id.
TFigure* ImplantStructure(TOBox& box, TOBox& preview, char id, int32_t x, int32_t y);

// The same for a structure meant to be a sub-program (a ".stp" file with its start and end
// modules): the copy goes at (500, 20), then the whole sub-program moves right while it
// meets the document's other modules or links. Nothing links it to the rest.
TFigure* ImplantSubProgram(TOBox& box, TOBox& preview, char id);

// The automatic insertion of the structure of code into box: a new macro id is taken, an
// undo snapshot pushed, the structure inserted at (x, y) or, in a sub-program, at (500, 20)
// with the start and end modules named subProgramName. Returns the head member, nullptr
// when nothing was inserted (the reason was shown). Without pushUndo the caller has taken
// the snapshot.
TFigure* InsertStructure(TOBox& box, const std::string& dataRoot, uint8_t code, int32_t x, int32_t y,
                         const std::string& subProgramName = {}, bool pushUndo = true);

// Puts the inserted macrostructure id into the flow after module before: before's output 0
// enters the head and every member output that leads nowhere enters the module before's
// output 0 entered (when there was one). Nothing after an end module.
void LinkStructureAfter(TOBox& box, TFigure* before, char id);

// Puts the macrostructure id, just implanted, into the flow under module before, as the
// structure buttons do: the way on from before (from its macrostructure's exits when before
// belongs to one whose flow goes on inside it) enters the head, the structure's free exits
// enter the module that way led to, the modules that the flow reaches from there and that
// lie below move down to make room, and the structure goes under before, centred on it,
// clear of other modules and links. The insertion point goes under the structure and the
// head becomes the current module. Without before (or after an end module) the structure
// only keeps clear of the other modules and links, moving down (then right) from where it is.
// output: the output of before whose link the structure goes into (1: a decision's side).
void PlaceStructureAfter(TOBox& box, TFigure* before, char id, int output = 0);
