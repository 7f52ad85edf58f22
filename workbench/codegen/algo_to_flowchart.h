#pragma once

// The pseudo-code converter: turns an algorithm written in French structured pseudo-code,
// one statement per line, into a flowchart. Keywords (exact case) open and close
// alternatives and iterations, nested up to 9 deep each; every other run of lines becomes
// one sequence module. Modules are placed by absolute drop coordinates.
//
// Headless: the window gives the editor's lines (a "Si" line without "Alors" comes back
// rewritten) and shows the messages in its message list.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "codegen/converter_support.h"

class TOBox;
class TFigure;

class TAlgo2Orga {
 public:
  static constexpr int kMaxDepth = 9;

  std::vector<TConvMessage> Messages;  // in the order the message list shows them
  bool ShowGutter = false;             // an error asks for the editor's gutter

  // Builds the flowchart of lines into box. True when it was built whole; otherwise the
  // document keeps its previous content.
  bool Construit(TOBox& box, std::vector<std::string>& lines);

  // The text before the first "//" (the whole line when there is none), not trimmed.
  static std::string PartieCode(const std::string& line);
  // At most 255 characters after the first "//"; empty when there is none.
  static std::string PartieCommentaire(const std::string& line);

 private:
  struct Work {
    uint8_t output = 0;      // output linked when the module is a pending source
    bool route[2] = {};      // per output: routed directly (side output)
    uint8_t hold = 0;        // 0: linked at the next module; YesEndMark(d): end of the Yes branch of depth d
  };
  struct Iteration {
    TFigure* first = nullptr;  // first module made inside it: where its loop goes back to
    int opener = 0;
    TFigure* whileDecision = nullptr;
    TFigure* exitDecision = nullptr;
    std::vector<TFigure*> earlierExits;  // exits met before the current one, linked after the loop
  };
  struct Alternative {
    TFigure* decision = nullptr;
    TFigure* atElse = nullptr;  // current module when "Sinon" was met
    bool yesEmpty = false;
    bool elseSeen = false;
  };

  static uint8_t YesEndMark(int depth) { return static_cast<uint8_t>(100 + depth); }
  void Signale(int line, const std::string& message, uint8_t type);
  void EmetSequence();
  TFigure* EmetTest(const std::string& condition, int slot, uint8_t output);
  void RelieAttente();
  void LibereAttente(uint8_t mark);
  void AddPending(TFigure* module, uint8_t hold = 0);
  void LinkPendingTo(TFigure* target, bool leftLane);
  void DecaleColonne(bool left);
  TFigure* NewModule(uint8_t type, int32_t x, int32_t y, int line);
  bool OpenIteration(int line);
  void ReleaseExits(Iteration& it);
  void Keyword(int number, const std::string& word, int line, std::string& editorLine);

  TOBox* box_ = nullptr;
  bool error_ = false;
  int line_ = -1;
  Iteration iter_[kMaxDepth + 1];
  Alternative alt_[kMaxDepth + 1];
  int iterDepth_ = 0, altDepth_ = 0, altCount_ = 0;
  int32_t x_ = 87, y_ = 31;
  int32_t columnWidth_ = 120, rowHeight_ = 72;
  uint8_t pendingOutput_ = 0;  // output of the current module through which the flow goes on
  std::string text_, title_;
  std::vector<TFigure*> pending_;
  std::map<const TFigure*, Work> work_;
};
