#pragma once

// One module of a flowchart (TFigure) and its outgoing links (TLien). Plain objects holding
// page coordinates: the drawing surface paints and hit-tests them from here.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "common/word_stack.h"

class TOBox;

// Module type (TFigure::Typ).
enum TFigureType : uint8_t {
  ftStart = 0,
  ftSequence = 1,
  ftDecision = 2,
  ftEnd = 3,
  ftComment = 4,
  ftAnnotation = 5,
};

// Nature of a start module (bits 0-2 of TFigure::Kind).
enum TStartNature : uint8_t {
  snMainProgram = 0,
  snSharedProcess = 1,
  snSubProgram = 2,
  snInterruptSubProgram = 3,
  snComponent = 4,
};

// Aspect of a sequence module (TFigure::Look): the flowchart symbol index times two.
enum TFigureLook : uint8_t {
  flAction = 0,
  flCall = 2,
  flInputOutput = 4,
  flManual = 6,
  flPreparation = 8,
  flIterationBegin = 10,
  flIterationEnd = 12,
};

// Kind bits besides the start nature.
inline constexpr uint8_t kKindNatureMask = 0x07;
inline constexpr uint8_t kKindAssembler = 0x08;
inline constexpr uint8_t kKindLocked = 0x10;

// Gauche bits of a decision.
inline constexpr uint8_t kGaucheLeftSide = 0x01;  // output 1 leaves by the left side
inline constexpr uint8_t kGaucheSwapped = 0x80;   // "Oui" leaves by the side output

// One link: a polyline of page coordinates, x then y for each point.
struct TLien {
  static constexpr int kMaxValues = 254;  // 127 points, so that the count fits its byte

  std::array<uint16_t, 256> Points{};  // values past PointsNumber are 0
  uint8_t PointsNumber = 0;            // values in use (twice the points)
  uint8_t Head = 0;                    // index of the x value of the arrow-head point

  // Appends a point and makes it the arrow point; false (nothing changed) when full.
  bool AddPoint(uint16_t x, uint16_t y);
  // Zeroes values, count and head.
  void Reset();
  int PointCount() const { return PointsNumber / 2; }
  uint16_t X(int point) const { return Points[static_cast<size_t>(2 * point)]; }
  uint16_t Y(int point) const { return Points[static_cast<size_t>(2 * point + 1)]; }
  bool operator==(const TLien&) const = default;
};

class TFigure {
 public:
  explicit TFigure(TOBox& box);
  ~TFigure();
  TFigure(const TFigure&) = delete;
  TFigure& operator=(const TFigure&) = delete;

  TOBox& Box() const { return *box_; }

  // Position and size in page coordinates at the document's zoom.
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  bool Visible = false;  // created hidden, shown once placed or read
  bool Movable = true;   // false in view-only documents
  std::string Hint;      // tooltip text; stored in both file forms

  uint32_t PenColor = 0;    // drawing pen
  uint8_t PenWidth = 1;
  uint32_t BrushColor = 0;  // fill brush

  uint8_t Typ = ftStart;
  uint8_t Gauche = kGaucheLeftSide;
  bool Highlighted = false;
  std::string Title;      // up to two lines joined by CR LF
  std::string Symbol;     // label; a start module's declaration line
  std::string Structure;  // macrostructure code: id, member letter, kind digit
  std::string File;       // flowchart that holds the module's code; empty when in Text
  std::string Text;       // program text, or the text of a comment or annotation
  std::array<std::unique_ptr<TLien>, 2> Link;  // output 0 bottom centre, output 1 side
  std::array<TFigure*, 2> DownStream{};        // module each output enters
  TDWordStack UpStream;                        // modules with an output entering this one
  uint8_t Kind = 0;
  uint8_t Look = flAction;
  uint8_t StreamIndex = 0;  // position in the last binary stream written or read
  uint8_t Number = 0;       // module number of module markers
  uint8_t LastGauche = 0;
  bool Hovered = false;
  uint32_t ModuleColor = 0;  // DrawColor plain, SelectColor selected, other when current

  // Sets the type; a module that becomes a decision takes the decision size.
  void SetTyp(uint8_t typ);
  // Sizes a comment or annotation to its Text with the document's text metrics.
  void SetHW();
  // Appends module to UpStream unless already there.
  void AddUpstream(TFigure* module);
  TFigure* Upstream(int i) const { return UpStream.At<TFigure>(i); }
  // Outputs to look at: 2 for a decision, else 1 (an annotation's module is output 0).
  int OutputCount() const;
  bool IsSelected() const;
  // Creates link k when absent and returns it.
  TLien& EnsureLink(int k);
  // Page x of the horizontal centre, bottom and middle height.
  int32_t CenterX() const { return Left + Width / 2; }
  int32_t Bottom() const { return Top + Height; }
  int32_t Middle() const { return Top + Height / 2; }

  // After the module moved: its output links start on it again and the links entering it
  // end on its top centre (with reroute, runs that would cross it are moved aside). Nothing
  // while a link is drawn by hand or when the module cannot move. True when a link changed.
  bool BougeLiens(bool reroute);
  // For a decision with a side link: the side of output 1 follows where the link runs.
  void UpdateSide();

 private:
  TOBox* box_;
};

// Character n (from 1) of the module's Structure code, '0' when the code is shorter.
char StructChar(const TFigure& module, int n);
