/*
 * Builds, as plain data, what the workbench types into an outside environment and recognises what
 * comes back from it. EdiSteps turns the keys from ReadEdiKeys into an ordered list of steps and
 * carries out none of them. For the debugger follower, StepKeyList and TStepKeyText::Key write
 * keys in the same space-framed form, so that IsStepKey can compare them by a substring search.
 */
#include "shell/edi_launch.h"

#include <algorithm>
#include <charconv>

#include "codegen/route_form.h"
#include "platform/ini_file.h"

namespace {

std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

TEdiKeys ReadEdiKeys(const IniFile* ini) {
  TEdiKeys k;
  auto key = [ini](const char* name) { return TRouteForm::CleIni(ini, "EDI", name); };
  k.LigneCde = key("LigneCde");
  k.Titre = key("Titre");
  k.ProjetParDefaut = key("ProjetParDefaut");
  k.NouvelleFenetre = key("NouvelleFenetre");
  k.Attendre = key("Attendre");
  k.AutoFocus = key("AutoFocus");
  for (int i = 0; i < 8; ++i) k.Ouvrir[i] = key(("Ouvrir" + std::to_string(i)).c_str());
  k.EffacerColler = key("EffacerColler");
  k.Compiler = key("Compiler");
  k.DebugStop = key("DebugStop");
  k.DebugStart = key("DebugStart");
  k.Execute = key("Execute");
  return k;
}

// Compares what stands after the last slash and before the first dot, in lower case:
// "C:\Tools\LK84C.EXE" gives "lk84c".
bool IsProgrammerTool(const std::string& command) {
  std::string name = command;
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  name = lower(name.substr(0, name.find('.')));
  return name == "lk84c" || name == "lk87x" || name == "vr11acps";
}

std::vector<TEdiStep> EdiSteps(const TEdiKeys& keys, int launchMode, int entryAction) {
  std::vector<TEdiStep> steps;
  auto type = [&](const std::string& text) {
    if (!text.empty()) steps.push_back({TEdiStep::Kind::Keys, text, 0});
  };
  auto wait = [&](int ms) { steps.push_back({TEdiStep::Kind::Wait, {}, ms}); };
  if (launchMode != elmPresent) {
    type(keys.NouvelleFenetre);
    int ms = 0;
    const std::string& a = keys.Attendre;
    // A failed or overflowing parse falls back to 2000 ms; a wait longer than a minute is cut to
    // 60000 below.
    if (std::from_chars(a.data(), a.data() + a.size(), ms).ec != std::errc() || ms <= 0) ms = 2000;
    wait(launchMode == elmProgrammer ? 50 : std::min(ms, 60000));
  }
  if (launchMode != elmProgrammer) {
    if (!keys.AutoFocus.empty()) {
      if (launchMode == elmStarted)
        for (const std::string& o : keys.Ouvrir) type(o);
      steps.push_back({TEdiStep::Kind::FindEditor, keys.AutoFocus, 0});
      // The copy loop uses the clipboard itself, so the program must be back there before the
      // EffacerColler keys are typed.
      steps.push_back({TEdiStep::Kind::CopyProgram, {}, 0});
      wait(10);
    }
    type(keys.EffacerColler);
  }
  auto action = [&](const std::string& text) {
    if (text.empty()) return;
    wait(300);
    type(text);
  };
  switch (entryAction) {
    case 1: action(keys.Compiler); break;
    case 2:
      action(keys.DebugStop);
      action(keys.DebugStart);
      break;
    case 3: action(keys.Execute); break;
    default: break;
  }
  return steps;
}

bool IsGeneratedHeader(const std::string& firstLine, const std::string& headerComment) {
  if (firstLine.find("Plexo Desk -") != std::string::npos) return true;
  // An empty comment would be found in every line, so it is ruled out first.
  return !headerComment.empty() && firstLine.find(headerComment) != std::string::npos;
}

std::string StepKeyList(const IniFile* ini) {
  std::string list = " ";
  for (const char* key : {"StepGoto", "StepInto", "StepOver", "StepOut", "StepRun", "StepReset"}) {
    // "X" holds the place of an unset key, which keeps StepKey's word numbers fixed.
    std::string value = ini ? ini->readString("EDI", key, "X") : std::string("X");
    if (value.empty()) value = "X";
    list += value + " ";
  }
  return list;
}

// Six "X" words make 13 characters; a single real key such as "{F5}" brings the list to 16.
bool HasStepKeys(const std::string& list) { return list.size() >= 15; }

std::string StepKey(const std::string& list, int n) {
  int word = 0;
  size_t i = 0;
  while (i < list.size()) {
    while (i < list.size() && list[i] == ' ') ++i;
    const size_t start = i;
    while (i < list.size() && list[i] != ' ') ++i;
    if (i > start && ++word == n) return list.substr(start, i - start);
  }
  return {};
}

// Only the last modifier pressed is remembered, and releasing any modifier clears it. CTRL down,
// then F5 released, gives " ^{F5} ".
std::string TStepKeyText::Key(const std::string& name, bool released) {
  if (name.size() <= 1) return {};
  char modifier = 0;
  if (name == "CTRL") modifier = '^';
  else if (name == "MAJ") modifier = '+';
  else if (name == "ALT") modifier = '%';
  if (modifier) {
    modifier_ = released ? ' ' : modifier;
    return {};
  }
  if (!released) return {};
  return modifier_ == ' ' ? " {" + name + "} " : std::string(" ") + modifier_ + "{" + name + "} ";
}

bool IsStepKey(const std::string& list, const std::string& keyText) {
  // The spaces around the text keep "{F5}" from matching inside "^{F5}"; an empty text would match
  // any list.
  return !keyText.empty() && list.find(keyText) != std::string::npos;
}

bool SafeFlowchartName(const std::string& name) {
  if (name.empty() || name.find("..") != std::string::npos) return false;
  // The cast matters where char is signed: accented Windows-1252 bytes would be negative there and
  // count as control characters.
  return std::none_of(name.begin(), name.end(), [](char c) {
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == ':';
  });
}
