/*
 * Holds a document in its print preview from construction to Close. The constructor serialises the
 * document and records the undo position and Modified flag before it changes zoom, palette or line
 * weight. Scale choices and BeginPrinting then switch the zoom, and Close puts it back. Close
 * serialises again and compares the two texts to decide whether the opening left any trace to
 * keep.
 */
#include "flowchart/print_preview.h"

#include <algorithm>

#include "flowchart/box.h"
#include "flowchart/document_commands.h"
#include "flowchart/undo.h"

const std::array<TPrintScaleRow, 3>& PrintScales() {
  static const std::array<TPrintScaleRow, 3> rows{{
      {"0,5  Brouillon", 1, 5, 2, -10},
      {"1     Normal", 0, 4, 1, -20},
      {"2 Présentation", -1, 3, 0, -40},
  }};
  return rows;
}

TPrintPreview::TPrintPreview(TOBox& box, bool colour, bool bold) : box_(&box), zoomAtOpening_(box.Zoom) {
  // Leave the in-place editing mode first: the preview changes the zoom.
  if (box.DirectEdit) DirectEditMode(box, false, false);
  // These three values have to be read before PushUndo, which adds the step that Close may take
  // away again.
  box.WriteStream(opened_, false);
  undoAtOpening_ = box.UndoIndex;
  modifiedAtOpening_ = box.Pbx().Modified;
  PushUndo(box);
  SetColour(colour);
  box.BoldLines = bold;
  box.SetBlackBackground(false);
  SetScale(1);
}

void TPrintPreview::SetScale(int index) {
  scale_ = std::clamp(index, 0, 2);
  const TPrintScaleRow& row = PrintScales()[static_cast<size_t>(scale_)];
  box_->Pbx().PrintScale = row.printScale;
  SetZoom(*box_, row.previewZoom);
}

void TPrintPreview::SetPageSize(int32_t width, int32_t height) {
  // The doubled size is clamped to 16 bits: a width of 40000 would give 80000 and is stored as
  // 65535.
  box_->PageWidth = static_cast<uint16_t>(std::clamp<int32_t>(2 * width, 0, 65535));
  box_->PageHeight = static_cast<uint16_t>(std::clamp<int32_t>(2 * height, 0, 65535));
  box_->Repaint();
}

void TPrintPreview::SetColour(bool colour) {
  box_->Background = colour ? (box_->Background & ~1u) : (box_->Background | 1u);
  box_->Repaint();
}

int TPrintPreview::HorizontalMaximum() const { return box_->PageWidth >> (zoomAtOpening_ + 1); }
int TPrintPreview::VerticalMaximum() const { return box_->PageHeight >> (zoomAtOpening_ + 1); }

void TPrintPreview::BeginPrinting() {
  box_->Printing = true;
  SetZoom(*box_, PrintScales()[static_cast<size_t>(scale_)].printZoom);
}

void TPrintPreview::EndPrinting() {
  box_->Printing = false;
  // BeginPrinting replaced the preview zoom, so choosing the same scale again brings it back.
  SetScale(scale_);
}

void TPrintPreview::Close(bool undo) {
  if (closed_) return;
  closed_ = true;
  box_->Printing = false;
  box_->Background &= ~1u;
  SetZoom(*box_, zoomAtOpening_);
  box_->Pbx().PrintScale = 0;
  if (undo) box_->Undo();
  // Looking at the page and printing change nothing: the step taken at opening goes,
  // and no redo brings the preview's moves back.
  std::string now;
  box_->WriteStream(now, false);
  if (now == opened_) {
    box_->UndoIndex = undoAtOpening_;
    box_->RedoLimit = undoAtOpening_;
    box_->Pbx().Modified = modifiedAtOpening_;
  }
  box_->Repaint();
}
