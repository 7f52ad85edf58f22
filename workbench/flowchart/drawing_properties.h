#pragma once

// The drawing properties dialog's mappings between its controls and the document, and the
// changes each control makes at once. Values that would leave their range are clamped.

#include <cstdint>

class TOBox;

// Grid contrast: position g (0 to 8) gives the grid colour g x 0x202020, clamped to
// 0xFFFFFF (position 8); 0 means no grid. A colour gives its position (0 to 8).
uint32_t GridOfPosition(int g);
int PositionOfGrid(uint32_t grid);
// Arrow-head size: position a (0 to 10) gives 20 + 4a; a size gives (size - 20) / 4,
// clamped to 0..10.
uint8_t ArrowSizeOfPosition(int a);
int PositionOfArrowSize(int size);
// Width and height factors of slider positions: 1 + w / 10 (w -6 to 14, h -5 to 8).
double SizeFactor(int position);
// A preview side: the factor times base, truncated toward zero (computed in extended
// precision, so 1.7 x 100 gives 169).
int PreviewLength(double factor, int base);

// Control changes, each applied to the document at once and marking it modified.
void SetGridPosition(TOBox& box, int g);
void SetArrowPosition(TOBox& box, int a);
void SetFullArrowHead(TOBox& box, bool full);
// Background bits: 0 no colours, 1 black background (the palette follows), 2 shadows.
void SetBackgroundBit(TOBox& box, int bit, bool on);
// Resizes from the geometry snapshot taken at opening: mode 0 widths, 1 heights. Position
// 0 gives back the snapshot's sizes and places. False when refused (with its message).
bool ScaleFromSnapshot(TOBox& box, int mode, int position);
// Moves every module and link so that the flowchart's extent starts at (28,
// ModuleHeight / 8), with the margin check. False when refused.
bool Reframe(TOBox& box);
// What opening the dialog does to the document: the geometry snapshot and one undo snapshot.
void OpenDrawingProperties(TOBox& box);
