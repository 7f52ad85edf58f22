#pragma once

// The router's working state for one routing and the steps that share it: the structure
// analysis (route_analysis.cpp), the text of each module kind (route_text.cpp), the
// post-processing (route_post.cpp) and the entry with the column walk (router.cpp).

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "codegen/router.h"

class TToolSource;

// Per-module analysis data.
struct TRouteInfo {
  uint8_t PassCount = 0;             // times the walk wrote the module's code
  uint8_t Order = 0;                 // numbering order; 0 not numbered, 255 end modules
  uint8_t Visits = 0;                // visits of the tracking pass
  uint8_t LabelNo = 255;             // label number in goto mode; 255 none
  std::array<uint8_t, 2> Prop{1, 1}; // how each branch of a test is written
  std::array<uint8_t, 2> Bound{1, 1};// what is written before (0) and after (1) the module
  std::array<TFigure*, 2> Dest{};    // where each branch of a test leads
  std::array<TFigure*, 2> BranchEnd{};// the last module of each branch
  bool Invert = false;               // the loop runs on the other output (condition negated)
  bool PFlag = false;                // the branch walked first is output 1
  TFigure* ExitSeq = nullptr;        // iteration-end sequence written when the test closes
  bool ExitOwn = false;              // the loop exit is on the test's own (empty) branch
  std::array<bool, 2> Loops{};       // the branch goes back to a loop this test writes
};

// One open test of a column walk; frame 0 holds the column's start module.
struct TRouteFrame {
  TFigure* test = nullptr;
  int branch = 0;
  TFigure* join = nullptr;
  std::array<bool, 2> open{};
  TFigure* pendingExit = nullptr;  // the test's loop-exit sequence, until it is written
};

class TRouter {
 public:
  static constexpr int kMaxFrames = 32;

  explicit TRouter(const TRouteContext& context);
  ~TRouter();
  TRouteResult Run();

 private:
  // ---- entry, reports and walk (router.cpp) ----
  void Erreur(const TFigure* module, const std::string& message, const std::string& detail = {},
              const std::string& advice = {});
  void Warn(const std::string& message);
  void ErreurNC(const TFigure* module);
  std::string GetXY(const TFigure* module) const;
  bool Recursif(const std::string& title);
  void VoirDebuts(bool report);
  void LastRepere();
  void SwapTests();
  void ScruteColonne(TFigure* start);
  bool isInfinie(TFigure* module, bool emit);
  void SecuPaire(const std::string& open, const std::string& close, const std::string& name);
  bool PushFrame(TFigure* test, int branch);
  std::string CleIni(const char* section, const std::string& key, const std::string& moduleText = {}) const;

  // ---- structure analysis (route_analysis.cpp) ----
  void FixeStructure();
  void FixeColonne(TFigure* start);
  void Init(TFigure* start);
  bool Suivante(TFigure* module, int output);
  void Numerote();
  bool Fini();
  void Piste();
  void SetDest(int branch);
  bool Encore();
  void SetLoopLimit(int frame);
  bool Retour(TFigure* module, TFigure* from);
  void GiveLabel(TFigure* module);
  void FillGrid();

  // ---- module text (route_text.cpp) ----
  int PlaceInstruction(std::string code, const std::string& marker, bool toProto);
  void ad(const std::string& text);
  void Nl(bool plain);
  void Line(const std::string& code, const std::string& comment = {});
  std::string Marker(const TFigure& module) const;
  void HeaderComments();
  bool pDebut(TFigure*& module);
  bool pSequence(TFigure*& module);
  bool pTest(TFigure* test, int phase);
  // Writes an assembler test that jumps to elseLabel for its second branch; false with an
  // error when the toolchain or the test's place cannot express it.
  bool AsmTest(TFigure* test, const std::string& elseLabel);
  // True when assembler lines are written as C strings (the toolchain's Encapsulation).
  bool asmStringLines() const;
  void BorneBoucle(TFigure* module, int side);
  bool PlaceSP();
  void TextesFromFiles();
  // Warns once for each port register the flowchart names that the toolchain's controller
  // does not have (a direction, read or write register of another controller family).
  void CheckPortFamily();
  bool CodeExterne(TFigure* module);
  // Component routines of lines (a component file's routed code) into the prototypes file.
  void ComponentPrototypes(const std::vector<std::string>& lines);
  // Warns when an interrupt routine's vector is none of the toolchain's [Inter1] vectors.
  void CheckVector(const TFigure* start);
  void EndOfMain();
  std::string Globals();

  // ---- post-processing (route_post.cpp) ----
  void PostProcess();
  void Finish(TRouteResult& result);

  // ---- helpers ----
  TRouteInfo& info(const TFigure* module) { return info_[module]; }
  bool Before(const TFigure* a, const TFigure* b);  // a numbered at or before b
  bool IsJoin(const TFigure* module) const;
  int ForwardUpstream(const TFigure* module) const;  // entering links that close no loop
  int EndingLinks(TFigure* test, const TFigure* join) const;
  TFigure* InnerLoopTest(const TFigure* test, const TFigure* d, const TFigure* e, int& j);
  bool Aborted() const;

  const TRouteContext& ctx_;
  TOBox& box_;
  std::unordered_map<const TFigure*, TRouteInfo> info_;
  std::unique_ptr<TToolSource> tokens_;

  char lang_ = 'c';
  std::vector<std::string> output_;
  std::vector<std::string> outOfLine_;
  std::vector<std::string> proto_;
  int bodyStart_ = 1;
  int insertLine_ = 0;
  std::array<TRouteFrame, kMaxFrames> frames_{};
  int depth_ = 0;
  int turnCount_ = 0;
  int turnLimit_ = 256;  // turns one column walk may take
  char passLetter_ = '0';
  TFigure* current_ = nullptr;
  TFigure* previous_ = nullptr;
  uint8_t labelCount_ = 0;
  uint8_t orderCounter_ = 1;
  TFigure* mainStart_ = nullptr;
  uint8_t startKind_ = 0;
  std::string commentMarker_, commentEnd_, asmStart_, asmEnd_;
  std::string fichierProto_;
  bool headerOK_ = false;
  bool mainFirst_ = false;
  std::string voidArg_;
  std::string endTitle_, endText_;
  uint8_t endNumber_ = 0;
  bool blockOK_ = true;
  std::vector<TFigure*> starts_;  // the start stack: shared processes, sub-programs
  int mainCount_ = 0;
  int sharedCount_ = 0;
  bool sharedProcess_ = false;
  std::set<std::string> components_;  // component files whose code is already out of line
  size_t secuFrom_ = 0;           // output position of the previous block check
  std::vector<TRouteMessage> messages_;
  std::vector<TRouteStep> steps_;
  std::string sourceToLoad_;
  std::vector<TRouteGridRow> grid_;
  int errorCount_ = 0;
  int limitCount_ = 0;  // errors that only say what the toolchain cannot express
  bool swapped_ = false;
};
