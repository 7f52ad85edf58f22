#pragma once

// The workbench's side of an outside development environment, without windows: the keys a
// toolchain file gives for it, the steps typed into it after a launch, the step keys the
// debugger follower watches and the text of one watched key, and the checks on what comes
// back from it (a flowchart name from a line's marker). Texts are Windows-1252.

#include <string>
#include <vector>

class IniFile;

// The [EDI] keys of a toolchain file, placeholders expanded.
struct TEdiKeys {
  std::string LigneCde;
  std::string Titre;
  std::string ProjetParDefaut;
  std::string NouvelleFenetre;
  std::string Attendre;  // milliseconds after a start, as written
  std::string AutoFocus;
  std::string Ouvrir[8];
  std::string EffacerColler;
  std::string Compiler;
  std::string DebugStop;
  std::string DebugStart;
  std::string Execute;
};
TEdiKeys ReadEdiKeys(const IniFile* ini);

// How the environment was reached: 0 its window was already there, 1 it was started,
// 2 one of the maker's programmer tools was started.
enum TEdiLaunchMode { elmPresent = 0, elmStarted = 1, elmProgrammer = 2 };

// The maker's programmer tools, known by their program's base name ("lk84c", "lk87x",
// "vr11acps", any case, any extension).
bool IsProgrammerTool(const std::string& command);

// One step of the hand-over after the environment is in front.
struct TEdiStep {
  enum class Kind {
    Keys,          // text typed (key-macro language) into the environment's window
    Wait,          // ms milliseconds
    FindEditor,    // the copy loop: up to six tries to reach the generated text, text = AutoFocus
    CopyProgram,   // the program text goes to the clipboard again
  };
  Kind kind = Kind::Keys;
  std::string text;
  int ms = 0;
  bool operator==(const TEdiStep&) const = default;
};

// The steps for a launch mode: after a start the NouvelleFenetre keys and the wait
// (Attendre, 2000 ms when not a number above 0, 50 ms for a programmer tool); in modes 0
// and 1, with AutoFocus set, the Ouvrir keys (after a start only), the copy loop and the
// program back to the clipboard, then EffacerColler; then by the entry action (1 compile,
// 2 debug, 3 run) its keys, each after 300 ms. Empty keys give no step.
std::vector<TEdiStep> EdiSteps(const TEdiKeys& keys, int launchMode, int entryAction);

// The keys that select the first line of the environment's editor and copy it.
inline constexpr const char* kCopyFirstLineKeys = "^{HOME}+{END}^c)";
// The keys that select the environment's current line, copy it and go back to its start.
inline constexpr const char* kCopyCurrentLineKeys = "{HOME}+{END}^c@{HOME}";
// The copy loop found the generated text: its first line holds "Plexo Desk -" or, when the
// toolchain sets one, the header comment.
bool IsGeneratedHeader(const std::string& firstLine, const std::string& headerComment);

// The follower's step keys: " " + each of StepGoto, StepInto, StepOver, StepOut, StepRun,
// StepReset (default "X") + " ". Fewer than 15 characters: there are none.
std::string StepKeyList(const IniFile* ini);
bool HasStepKeys(const std::string& list);
// Word n (1 to 6) of the list; empty when missing.
std::string StepKey(const std::string& list, int n);

// The watched keys: the modifier state and the text of a key as the step keys write it.
class TStepKeyText {
 public:
  // A key event by its name (see WatchedKeyName); returns the text of a key released that
  // is not a modifier (" {F10} ", " ^{F5} "), empty otherwise. Names of one character
  // never reach this far.
  std::string Key(const std::string& name, bool released);
  char Modifier() const { return modifier_; }

 private:
  char modifier_ = ' ';
};
// True when a released key's text is one of the list's step keys.
bool IsStepKey(const std::string& list, const std::string& keyText);

// A flowchart name taken from a module marker may only be a plain file-name part: not
// empty, no "/", "\", no "..", no control character.
bool SafeFlowchartName(const std::string& name);

