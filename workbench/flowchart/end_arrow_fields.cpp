/*
 * Loads, checks and writes an end module's fields, and moves the arrow head along a link. The
 * caller runs LoadEnd, then ValidateEnd, and WriteEnd only after a true result, since WriteEnd
 * checks nothing itself.
 */
#include "flowchart/end_arrow_fields.h"

#include <algorithm>

#include "common/common_services.h"
#include "flowchart/box.h"
#include "flowchart/decision_fields.h"
#include "flowchart/document_commands.h"
#include "flowchart/undo.h"

TEndFields LoadEnd(const TFigure& module) {
  TEndFields f;
  f.title = module.Title.compare(0, 4, "Test") == 0 ? std::string() : module.Title;
  f.comment = module.Hint;
  f.endText = module.Text;
  f.result = module.Symbol;
  return f;
}

bool ValidateEnd(TEndFields& f) {
  if (f.title.empty()) {
    ShowMsg("Le module doit avoir un titre", 2);
    return false;
  }
  // Filled before the line count is checked, so the comment may be set even when the title is
  // refused.
  if (f.comment.empty()) f.comment = f.title;
  if (const int n = TitleLineCount(f.title); n >= 3) {
    ShowMsg(TitleTooLongMessage(n), 2);
    return false;
  }
  return true;
}

void WriteEnd(TOBox& box, TFigure& module, const TEndFields& f) {
  // Comes before the module is written, as it may ask to widen the modules.
  FitTitle(box, ftEnd, f.title);
  PushUndo(box);
  module.Hint = f.comment;
  module.Title = f.title;
  module.Text = f.endText;
  module.Symbol = f.result;
  box.Pbx().Modified = true;
  box.Repaint();
}

TArrowSlider ArrowSliderOf(const TLien& link) {
  TArrowSlider s;
  s.maximum = std::max(0, link.PointCount() - 2);
  // Four points give a maximum of 2, and a Head of 4 then stands at position 1.
  s.position = std::clamp(link.Head / 2 - 1, 0, s.maximum);
  return s;
}

uint8_t ArrowHeadOfPosition(int position) { return static_cast<uint8_t>(2 * position + 2); }

bool MoveArrowHead(TOBox& box, TFigure& module, int output, int position, bool firstChange) {
  if (output < 0 || output > 1 || !module.Link[static_cast<size_t>(output)]) return false;
  TLien& link = *module.Link[static_cast<size_t>(output)];
  if (position < 0 || position > ArrowSliderOf(link).maximum) return false;
  const uint8_t head = ArrowHeadOfPosition(position);
  if (head >= link.PointsNumber || head == link.Head) return false;
  // Follows the checks, so a refused move leaves no undo step.
  if (firstChange) PushUndo(box);
  link.Head = head;
  box.Pbx().Modified = true;
  box.Repaint();
  return true;
}
