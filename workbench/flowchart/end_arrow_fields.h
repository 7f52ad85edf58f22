#pragma once

// What the end module dialog and the arrow-head dialog check and write, without the
// window. Texts are Windows-1252.

#include <cstdint>
#include <string>

class TFigure;
class TOBox;
struct TLien;

// The end module dialog's fields.
struct TEndFields {
  std::string title;    // CR LF between lines
  std::string comment;  // the module's Hint
  std::string endText;  // the module's Text
  std::string result;   // the routine's return value, the module's Symbol
};

// The fields an end module opens with (a title beginning with "Test" shows empty).
TEndFields LoadEnd(const TFigure& module);
// Refuses an empty title or one of three lines or more (with their warning); an empty
// comment takes the title. True when the fields may be written.
bool ValidateEnd(TEndFields& fields);
// Fits the title to the module width, takes one undo snapshot, writes the module, marks the
// document modified and repaints.
void WriteEnd(TOBox& box, TFigure& module, const TEndFields& fields);

// The arrow-head slider of a link: positions 0 (first point after the start) to maximum
// (the last point); position is where the arrow head stands now.
struct TArrowSlider {
  int maximum = 0;
  int position = 0;
};
// The slider of link: maximum = points - 2 (0 at least), position = Head / 2 - 1, kept
// within 0..maximum.
TArrowSlider ArrowSliderOf(const TLien& link);
// The Head value of slider position p: 2p + 2, the x value of point p + 1.
uint8_t ArrowHeadOfPosition(int position);
// Moves the arrow head of link output of module to slider position p. The first change of
// a dialog (firstChange) takes an undo snapshot; the document is marked modified and
// repainted. False when the position is outside the link or the head is already there.
bool MoveArrowHead(TOBox& box, TFigure& module, int output, int position, bool firstChange);
