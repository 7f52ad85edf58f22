#pragma once

// The print dialog's scales and the print-preview state it puts a document in while it is
// open: printing palette, preview zoom, the printer's page size and the print scale shift.

#include <array>
#include <cstdint>
#include <string>

class TOBox;

struct TPrintScaleRow {
  const char* entry;    // the scale's entry in the dialog
  int8_t printScale;    // TPbx::PrintScale while it is chosen
  uint8_t previewZoom;  // the document's zoom while the dialog is open
  uint8_t printZoom;    // the zoom the document is drawn at on the printer
  int fontHeight;       // printer font: character height in device pixels (negative)
};
// The three scales: "0,5  Brouillon", "1     Normal", "2 Présentation".
const std::array<TPrintScaleRow, 3>& PrintScales();

// Sheets one print job gives: the whole flowchart is drawn on a single page (what lies past
// the page limits is left out; the preview shows those limits).
inline constexpr int kPrintPages = 1;

// The message without any printer.
inline constexpr const char* kNoPrinterMessage = "Impossible: aucune imprimante n'est installée..";

// The preview state of one opening of the print dialog.
class TPrintPreview {
 public:
  // Opening: one undo snapshot, the zoom remembered, monochrome unless colour, bold lines
  // as asked, the white palette; then the scale "1     Normal".
  TPrintPreview(TOBox& box, bool colour, bool bold);
  // Chooses scale index (0 to 2): PrintScale := 1 - index, zoom := 5 - index.
  void SetScale(int index);
  int Scale() const { return scale_; }
  // The printer's page in device pixels: the document's page is twice that size.
  void SetPageSize(int32_t width, int32_t height);
  void SetColour(bool colour);
  // Scroll bar maxima of the opening zoom: the page size >> (zoom + 1).
  int HorizontalMaximum() const;
  int VerticalMaximum() const;
  // Brings the document to the zoom it is printed at (Printing on), and back to the
  // preview afterwards.
  void BeginPrinting();
  void EndPrinting();
  // Closing: Printing and monochrome off, the opening zoom back, PrintScale 0; with undo
  // (the dialog's close button) the document returns to the snapshot of opening, so moves
  // made meanwhile are dropped. Only the first call does anything.
  void Close(bool undo);
  uint8_t ZoomAtOpening() const { return zoomAtOpening_; }

 private:
  TOBox* box_;
  uint8_t zoomAtOpening_;
  // The document as it was at opening, to leave no undo step when nothing changed.
  std::string opened_;
  uint8_t undoAtOpening_ = 0;
  bool modifiedAtOpening_ = false;
  int scale_ = 1;
  bool closed_ = false;
};
