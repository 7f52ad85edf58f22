#pragma once

// Module markers: the comment that generated program text carries for the lines of a
// module, and the way back from such a line to its module. A marker is the module's
// number, an optional flowchart name (starting with a character above "9"), then " `", the
// title on one line and "`".

#include <cstdint>
#include <string>

class TOBox;
class TFigure;

// The marker of a module (flowchartName empty for the document's own modules).
std::string ModuleMarker(const TFigure& module, const std::string& flowchartName = {});

// 0 when the line holds no back quote (line unchanged). Otherwise the line becomes the
// marker's number text and name its flowchart name (maybe empty); 1 when that name equals
// the document's LastMarkerFlowchart, 2 when it differs (and it is remembered).
int DecodeModuleMarker(TOBox& box, std::string& line, std::string& name);

// With number 255 the module whose Title equals title exactly, else the module with that
// Number; nullptr when none.
TFigure* FindModule(const TOBox& box, const std::string& title, uint8_t number);
