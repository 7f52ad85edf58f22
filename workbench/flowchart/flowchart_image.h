#pragma once

// The content of a flowchart file as read, before it enters a document. Both readers
// (binary stream and text form) fill one of these and check it whole; only a complete,
// consistent image is applied, so a bad file never leaves a half-loaded document.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flowchart/figure.h"

class TOBox;

struct TFlowchartLayout {
  bool FullArrowHead = false;
  uint8_t ArrowHeadSize = 28;
  uint16_t ModuleHeight = 160;
  uint8_t Zoom = 2;
  uint32_t Grid = 0x202020;
  uint16_t ModuleWidth = 384;
};

struct TModuleRecord {
  uint8_t Look = 0;
  uint8_t Gauche = kGaucheLeftSide;
  uint8_t Kind = 0;
  std::array<std::optional<TLien>, 2> Links;
  std::array<int, 2> DownStream{-1, -1};  // index of the record entered, -1 for none
  std::vector<int> UpStream;              // indexes of records, in list order
  int32_t Left = 0;
  int32_t Top = 0;
  uint8_t Typ = 0;
  uint8_t Number = 0;
  std::string Title, Symbol, Hint, File, Structure, Text;
};

struct TFlowchartImage {
  // Drawing-option word: the binary form stores its low byte only.
  std::optional<uint16_t> Background;
  bool BackgroundLowByteOnly = false;
  std::optional<TFlowchartLayout> Layout;
  // The binary reader notes the files that modules take their code from.
  bool NoteReferencedFiles = false;
  std::vector<TModuleRecord> Modules;
};

// Where module files moved into the components folder are looked for.
struct TFlowchartFileOptions {
  std::string ComponentsFolder;  // entry 2 of the option record's folders, ending with "\"
};
TFlowchartFileOptions& FlowchartFileOptions();

// Adds the image's modules to the document (selected when partial) and applies its
// layout. A link value past both the page (at the document's zoom) and every module is
// brought back to the farther of the two. False, with the reason in error, when the
// document cannot hold them all; the document is then unchanged.
bool ApplyFlowchartImage(TOBox& box, const TFlowchartImage& image, bool partial,
                         std::string* error);

// The file name without folder ("\" or "/") and without its last extension.
std::string FlowchartFileBaseName(const std::string& path);
