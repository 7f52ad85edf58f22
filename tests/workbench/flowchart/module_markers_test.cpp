/*
 * Checks both directions of the marker text that ties a code line to a flowchart module. Decoding
 * replaces the line by the module number it found and fills in the name; ModuleMarker writes text
 * that decoding and FindModule lead back to the same module.
 */
#include "flowchart/module_markers.h"

#include <gtest/gtest.h>

#include "flowchart/box.h"
#include "flowchart_fixtures.h"

namespace {

TEST(ModuleMarkers, DecodeTakesNumberAndFlowchartName) {
  auto box = makeBox();
  struct Case {
    const char* line;
    int result;
    const char* number;
    const char* name;
  } cases[] = {
      {"  PORTB = x; // 12 `Ecrire le port`", 1, "12", ""},
      {"x = 1; ' 7moteur `Calcul`", 2, "7", "moteur"},
      {"y = 2; // 7moteur `Calcul`", 1, "7", "moteur"},
      {"z = 3; // 3 `A`", 2, "3", ""},
      {"a=b,4 `x` `y`", 1, "4", ""},
      {"`", 1, "", ""},
  };
  for (const Case& c : cases) {
    // The "?" shows that an empty name was written by the decoder and not simply left over.
    std::string line = c.line, name = "?";
    EXPECT_EQ(DecodeModuleMarker(*box, line, name), c.result) << c.line;
    EXPECT_EQ(line, c.number) << c.line;
    EXPECT_EQ(name, c.name) << c.line;
  }
  std::string plain = "x = 1; // rien", name = "?";
  EXPECT_EQ(DecodeModuleMarker(*box, plain, name), 0);
  EXPECT_EQ(plain, "x = 1; // rien");
}

TEST(ModuleMarkers, MarkerAndLookupMeet) {
  auto box = makeBox();
  TFigure* a = addModule(*box, ftSequence, "Lire\r\nle port", 0, 0);
  TFigure* b = addModule(*box, ftComment, "Note", 0, 0);
  NumberModules(*box);
  EXPECT_EQ(ModuleMarker(*a), "0 `Lire le port`");
  std::string line = "x = PINB; // " + ModuleMarker(*b, "capteur"), name;
  EXPECT_EQ(DecodeModuleMarker(*box, line, name), 2);
  EXPECT_EQ(FindModule(*box, "", static_cast<uint8_t>(std::stoi(line))), b);
  EXPECT_EQ(name, "capteur");
  // Neither module has the number 255, so the title decides here, and its comparison is
  // case-sensitive.
  EXPECT_EQ(FindModule(*box, "Note", 255), b);
  EXPECT_EQ(FindModule(*box, "note", 255), nullptr);
  EXPECT_EQ(FindModule(*box, "", 9), nullptr);
}

}  // namespace
