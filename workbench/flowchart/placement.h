#pragma once

// Placing modules on the page: the module just created (DroppedModule) is dropped at a point
// or under the mouse, a new module goes to the insertion point below the current one, and
// the special module chosen by a key is completed. The mouse editor, the converters and
// the main window's placement commands all go through these.

#include <cstdint>
#include <optional>
#include <string>

#include "flowchart/box.h"

// The module created and still following the pointer: not part of the flowchart until it
// is dropped, so files and routing leave it out.
inline bool Unplaced(const TOBox& box, const TFigure* m) { return m && m == box.DroppedModule && !m->Visible; }

// Places the DroppedModule: with its left and top at (x, y) when given, else centred on
// mouse, snapped down to multiples of 8. With check, when it would cover a link, asks
// whether to abandon the placement, saying why (reason: why it cannot go into the link, else
// the insertion command is proposed): Yes destroys the module (false), No moves it down
// by its height until it is clear of the links. Without check, the module moves down by
// its height while it covers a link, at most 4 times. A placed module other than a comment or
// annotation becomes the current and last module and the insertion point goes below it.
// True when placed.
bool PlaceFigure(TOBox& box, bool check, std::optional<TPagePoint> at, TPagePoint mouse = {},
                 const std::string& reason = {});

// The DroppedModule, a sequence or decision put where it covers a vertical link segment near
// its centre, goes into that link as the insertion command puts a new one there. True when
// inserted (the module is placed, linked and current); else nothing changes and why holds
// the insertion rules' refusal (empty when no segment could take it).
bool InsertDroppedInLink(TOBox& box, std::string& why);

// Only in insert mode: creates a module of type under the current module (or the last one)
// at the insertion point, places it, completes a pending special module and, with automatic
// links, links the upper module to it. One undo step. True when a module was placed.
bool InsertAtPoint(TOBox& box, uint8_t type);

// Completes the module just placed (the current module) as the pending SpecialKind asks:
// look, title, the next SpecialKind, and for a letter an annotation "?" beside it.
void SpecialModule(TOBox& box);

// Links the last module to the newly placed one as automatic links do: a start, sequence or
// decision with a free output to a sequence, decision or end. From a decision, output 1
// when the new module lies more than 10 pixels left (the output then leaves on the left)
// or right of it, else output 0. True when a link was made.
bool AutoLinkPlaced(TOBox& box, TFigure* last, TFigure* placed);
