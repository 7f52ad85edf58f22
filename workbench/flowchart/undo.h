#pragma once

// Undo and redo snapshots of a document, and the flowchart clipboard. Snapshots and the
// clipboard hold the binary flowchart stream (full for snapshots, partial for copies).
// TOBox::Undo, Redo, Copy, Cut and Paste are defined with these in undo.cpp.

#include <string>

class TOBox;

// The copied modules, a partial stream shared by every document.
extern std::string FlowClipboard;

// Takes a snapshot of the document before a change and marks it modified. Past 255 held
// snapshots the change is not recorded but the document is still marked modified.
void PushUndo(TOBox& box);
