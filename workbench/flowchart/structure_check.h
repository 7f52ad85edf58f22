#pragma once

// Keeping a flowchart well formed: where a module may be inserted into a link (keeping
// macrostructures whole), room made under a module, the document check that repairs what
// editing may have broken, and the secure-mode refusal of hand-drawn loops.

#include <cstdint>
#include <string>

class TOBox;
class TFigure;

// Set by the main window: hand-drawn links that close a loop are refused.
extern bool SecureMode;
// The secure-mode refusal is on screen.
extern bool SecureMessage;

// Inserts a module of type into the link segment under the surface's LinkPixel (the hit
// segment must be vertical, or the insertion cursor shown). checkOnly changes nothing and
// only produces message and InsertKind. A refusal gives "Vous ne pouvez pas insérer un
// module\r" + reason in message (shown as a warning unless checkOnly). True when the
// insertion is (or would be) made. module: the module to insert, already made (one dropped
// on the link), in place of a new one; a refusal leaves it to the caller.
bool CheckInsertion(TOBox& box, uint8_t type, bool checkOnly, std::string& message, TFigure* module = nullptr);

// A new module of type goes into the link that leaves module's output 0 (on its first
// vertical segment going down), as the insertion command puts one there. True when inserted:
// the new module is then current. A refusal is shown.
bool InsertIntoLinkBelow(TOBox& box, TFigure& module, uint8_t type);

// The timer's check under the cursor: 0 when not run (no link cursor shown, or
// LastInsertMessage starts with a blank), 1 allowed, 2 allowed inside a macrostructure,
// 3 refused with the reason in LastInsertMessage.
int CheckInsertPoint(TOBox& box, bool linkCursorShown);

// Makes room under module: the chains below its outputs move down by
// (ModuleHeight + 40) >> Zoom, and so do the ends of the module's own links.
void PushDown(TOBox& box, TFigure* module);

// The document check: modules off the page, standard sizes, link ends, bad links, upstream
// entries that do not point back, snapping of nearly aligned link values. With report set
// each repair is shown after prefix. Returns the last code set: 0 nothing repaired, 2 a
// broken upstream entry removed, 3 an incorrect self link removed, 4 a macrostructure lies
// off the page (it must be deleted).
int Clean(TOBox& box, bool report, const std::string& prefix);

// In secure mode, while a link is drawn: true (refused, with its message, the link being
// abandoned) when ending it on target would close a loop.
bool CheckLoop(TOBox& box, TFigure* target);
