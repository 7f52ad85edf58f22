/*
 * Turns slider and check-box positions into document values and applies them at once, marking the
 * document modified. OpenDrawingProperties must come first, because ScaleFromSnapshot resizes from
 * the geometry it saves.
 */
#include "flowchart/drawing_properties.h"

#include <algorithm>
#include <cmath>

#include "flowchart/box.h"
#include "flowchart/document_commands.h"
#include "flowchart/undo.h"

// Position 7 gives 0xE0E0E0; position 8 would give 0x1010100, beyond 24 bits, hence the upper
// limit.
uint32_t GridOfPosition(int g) {
  return std::min<uint32_t>(static_cast<uint32_t>(std::clamp(g, 0, 8)) * 0x202020u, 0xFFFFFFu);
}

int PositionOfGrid(uint32_t grid) { return static_cast<int>(std::min<uint32_t>(grid / 0x202020u, 8)); }

uint8_t ArrowSizeOfPosition(int a) { return static_cast<uint8_t>(20 + 4 * std::clamp(a, 0, 10)); }

// Sizes between two positions go to the lower one: 27 gives 7 / 4 = 1.
int PositionOfArrowSize(int size) { return std::clamp((size - 20) / 4, 0, 10); }

double SizeFactor(int position) { return 1 + position / 10.0; }

int PreviewLength(double factor, int base) {
  return static_cast<int>(static_cast<long double>(factor) * base);
}

void SetGridPosition(TOBox& box, int g) {
  box.Pbx().Modified = true;
  box.Grid = GridOfPosition(g);
  box.Repaint();
}

void SetArrowPosition(TOBox& box, int a) {
  box.Pbx().Modified = true;
  box.ArrowHeadSize = ArrowSizeOfPosition(a);
  box.Repaint();
}

void SetFullArrowHead(TOBox& box, bool full) {
  box.Pbx().Modified = true;
  box.FullArrowHead = full;
  box.Repaint();
}

void SetBackgroundBit(TOBox& box, int bit, bool on) {
  const uint16_t mask = static_cast<uint16_t>(1u << bit);
  box.Background = on ? (box.Background | mask) : (box.Background & ~mask);
  // The background is stored with the flowchart: a change is a change of the document.
  box.Pbx().Modified = true;
  // Bit 1 needs this extra call so that the palette follows; the other bits are just stored.
  if (bit == 1) box.SetBlackBackground(on);
  box.Repaint();
}

bool ScaleFromSnapshot(TOBox& box, int mode, int position) {
  double factor = SizeFactor(position);
  // ScaleModules leaves the factor 1 alone; the next double above 1 gives every saved
  // 16-bit value back unchanged, so the slider's 0 returns to the snapshot.
  if (factor == 1.0) factor = std::nextafter(1.0, 2.0);
  return ScaleModules(box, mode, 0, factor);
}

bool Reframe(TOBox& box) {
  const TExtent e = box.GetExtent(3);
  // Moves by the distance still missing: an extent starting at x = 100 gives dx = -72.
  const bool moved = box.MoveModules(28 - e.Left, box.ModuleHeight / 8 - e.Top, true);
  box.Repaint();
  return moved;
}

// Taken once per opening, so one undo covers the changes made through the sliders.
void OpenDrawingProperties(TOBox& box) {
  SnapshotGeometry(box);
  PushUndo(box);
}
