#pragma once

// What the text-to-flowchart converters share: the report line they hand to the window,
// the placement of a new module on a drop point, and a scoped language switch for the
// text services (which follow LangChar).

#include <cstdint>
#include <string>
#include <vector>

class TOBox;
class TFigure;

// One line of a converter's report, as the window shows it.
struct TConvMessage {
  uint8_t type = 3;     // 0 advice or remark, 1 warning, 2 error, 3 plain log line
  int line = -1;        // 0-based line of the editor text; -1 without a line
  int mark = -1;        // gutter mark put on that line; -1 for none
  uint32_t colour = 0;  // 0x00BBGGRR
  std::string text;     // as shown: prefix, line and message
};

// Places module centred on the drop point (x, y) as the drawing surface places a module
// without the link check (PlaceFigure): it becomes the current and last module.
void PlaceConvertedModule(TOBox& box, TFigure& module, int32_t x, int32_t y);

// Sets LangChar for the lifetime of the object, then puts the previous letter back.
class ScopedLanguage {
 public:
  explicit ScopedLanguage(char lang);
  ~ScopedLanguage();
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;

 private:
  char previous_;
};

// Copies the modules and layout of from into to, replacing its content; an undo snapshot
// of to is taken first when it holds modules. The converters build in a scratch document
// and hand it over only when the build succeeded, so that a text they cannot read never
// leaves a half-built flowchart.
void ReplaceDocument(TOBox& to, TOBox& from);

// Layout values of a new scratch document copied from the target document.
void CopyLayout(TOBox& to, const TOBox& from);
