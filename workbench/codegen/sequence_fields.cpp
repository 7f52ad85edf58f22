/*
 * Moves a sequence module's data between the flowchart and an editable set of fields, and decides
 * whether edited fields may be stored. LoadSequence copies the module into a TSequenceFields,
 * ValidateSequence checks that copy and fills its blanks, and WriteSequence puts it back into the
 * module and repaints the box. WriteSequence repeats none of the checks, so it must follow a
 * validation that returned true. The small text functions build the messages, call lines and paths
 * used around these steps.
 */
#include "codegen/sequence_fields.h"

#include "codegen/tool_source.h"
#include "common/common_services.h"
#include "common/files.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/decision_fields.h"
#include "flowchart/document_commands.h"
#include "flowchart/flowchart_stream.h"
#include "flowchart/undo.h"
#include "platform/path_resolver.h"

// An empty name or "pump.alm" is simple; "main.pump.alm", with two dots, is not.
bool IsSimpleModule(const std::string& file) { return CountChar('.', storedFileName(file)) < 2; }

std::vector<std::string> SequenceCodeProblems(const std::string& text, bool assembler) {
  std::vector<std::string> problems;
  const std::string code = TToolSource::SansCommentaires(text);
  const int open = CountChar('{', code), close = CountChar('}', code);
  if (open > close) problems.push_back("\"}\" manquant ou \"{\" superflu");
  else if (close > open) problems.push_back("\"{\" manquant ou \"}\" superflu");
  // The size test comes first, so code[0] is read only when the text has characters left once its
  // comments are removed.
  if (!assembler && code.size() > 3 && code.find(';') == std::string::npos &&
      !WordPos("do", code, false) && !WordPos("while", code, false) &&
      !WordPos("switch", code, false) && code[0] != '\r')
    problems.push_back("\";\" manquant");
  return problems;
}

std::string ErrCodeQuestion(const std::string& problem) {
  return "Erreur dans le code exécutable :\r\r" + problem + "\r\r" + "Corriger l'erreur maintenant ?";
}

std::string SubProgramCallLine(char lang, const std::string& name) {
  switch (lang) {
    case 'b': return "Gosub " + name;
    case 'c': return name + "();  // Appel fonction interne";
    case 'p': return name + "();";
    default: return {};
  }
}

std::string SourceRoutineName(char lang, const std::string& source) {
  const std::vector<std::string> lines = TextToLines(source);
  if (lines.size() < 2) return {};
  if (lang == 'c') return LastWordBefore("(", lines[1], 1);
  if (lang == 'p') return NthWord(2, lines[1], 64);  // "(" ends the name
  return {};
}

std::string LevelMessage(int chosenLevel, int currentLevel) {
  return "Niveau incorrect pour cette sous structure: " + std::to_string(chosenLevel) + "\r\r" +
         "De niveau " + std::to_string(currentLevel) + ", cet algorigamme n'accepte\r" +
         "que les macrostructures de niveau " + std::to_string(currentLevel + 1) + "\r\r" +
         "Impossible de continuer...";
}

std::string LinkedHeaderRefusal(const std::string& headerText, const std::string& file, int mode) {
  // The marker counts only if it lies wholly within the first 80 characters; the same words
  // further on do not cause a refusal.
  if (headerText.substr(0, 80).find("Sous programme partagé") == std::string::npos) return {};
  const std::string name = "\"" + FileBaseName(file) + "\"";
  if (mode == 1)
    return name + " contient un processus externe qui\r" + "ne peut être appelé comme un sous programme.";
  return name + " contient un sous programme.\r" + "Il ne peut être inséré directement.";
}

std::string ReplaceFilePlaceholders(const std::string& file, const std::string& documentFolder,
                                    const std::string& dataRoot) {
  std::string s = file;
  auto replaceFirst = [&s](const std::string& token, const std::string& by) {
    if (const size_t at = s.find(token); at != std::string::npos) s.replace(at, token.size(), by);
  };
  // The token includes the backslash because the folder brings its own: with "C:\Work\",
  // "<ProjDir>\a.alm" becomes "C:\Work\a.alm".
  replaceFirst("<ProjDir>\\", documentFolder);
  replaceFirst("<DirPlexoria>\\", dataRoot);
  return s;
}

TSequenceFields LoadSequence(const TFigure& module, bool keepAspect) {
  TSequenceFields f;
  const bool simple = IsSimpleModule(module.File);
  f.title = module.Title;
  f.symbol = module.Symbol;
  f.comment = module.Hint;
  f.text = module.Text;
  f.file = module.File;
  // The mode is not stored in the module; it is worked out again from File and Look, so
  // WriteSequence must leave those two consistent with the chosen mode.
  if (!module.File.empty()) {
    f.modeEnabled = simple;
    f.mode = simple && module.Look == flCall ? 2 : 1;
  } else {
    f.mode = 0;
    f.modeEnabled = true;
  }
  if ((module.Kind & kKindNatureMask) == 4 && f.mode == 2) f.modeEnabled = false;
  f.assembler = (module.Kind & kKindAssembler) != 0;
  // Halving here is undone by the doubling in WriteSequence, which always yields an even Look: 5
  // loads as aspect 2 and is written back as 4.
  f.aspect = simple && !keepAspect ? 0 : module.Look / 2;
  return f;
}

namespace {

// The label a title gives (TrouveSymbole) and the comment a text gives (TrouveComment).
void fillDefaults(TSequenceFields& f) {
  // The comment is filled before the label, so it can fall back on a label already present but
  // never on one derived from the title just below.
  if (f.comment.empty()) f.comment = !f.text.empty() ? f.text : f.symbol;
  if (f.symbol.empty()) {
    const std::vector<std::string> lines = TextToLines(f.title);
    if (!lines.empty()) f.symbol = ExprToName(lines[0]);
  }
}

}  // namespace

bool ValidateSequence(TSequenceFields& f, const TFigure& module, const TSequenceContext& context) {
  if (f.title.empty()) {
    ShowMsg("La séquence doit avoir un titre", 2);
    return false;
  }
  if (f.text.size() < 2 && f.file.empty()) {
    ShowMsg("La séquence doit contenir au moins une instruction", 2);
    return false;
  }
  // Each problem is put as a separate question; answering No moves on to the next, and answering
  // No to all lets the text through.
  if (context.codeChecks && context.lang == 'c' && f.aspect * 2 < flIterationBegin)
    for (const std::string& problem : SequenceCodeProblems(f.text, f.assembler))
      if (ShowMsg(ErrCodeQuestion(problem), 1)) return false;
  // Defaults are filled before the title length and linked file are checked, so a refusal below
  // still leaves them in the caller's fields.
  fillDefaults(f);
  if (const int n = TitleLineCount(f.title); n > 2) {
    ShowMsg(TitleTooLongMessage(n), 2);
    return false;
  }
  if (f.mode == 1 || f.mode == 2) {
    // The linked file is checked before anything is written, so that a refusal leaves the
    // module as it was.
    const std::string linked = StructChar(module, 1) == '0'
                                   ? ReplaceFilePlaceholders(f.file, context.documentFolder, context.dataRoot)
                                   : f.file;
    if (!FileExistsMsg(linked, true)) return false;
    // A component's file holds the sub-programs its module calls.
    if ((module.Kind & kKindNatureMask) == 4) return true;
    if (const std::string refusal = LinkedHeaderRefusal(ReadHeaderText(resolvePath(linked)), f.file, f.mode);
        !refusal.empty()) {
      ShowMsg(refusal, 2);
      return false;
    }
  }
  return true;
}

void WriteSequence(TOBox& box, TFigure& module, const TSequenceFields& f, char lang, bool lockConfirmed) {
  // The snapshot must precede the first change, or undo would restore a partly edited module.
  PushUndo(box);
  FitTitle(box, ftSequence, f.title);
  module.Look = static_cast<uint8_t>(f.aspect * 2);
  WriteSharedFields(module, f.assembler, f.lock && lockConfirmed, f.comment, f.title, f.symbol);
  std::string text = TrimEnd(f.text);
  if (lang == 'b' || lang == 'p') text = TToolSource::MajusculesMotsCles(text);
  module.Text = text;
  module.File = f.file;
  if ((module.Kind & kKindNatureMask) != 4 && StructChar(module, 1) == '0') {
    // Clearing File makes the next LoadSequence open in mode 0. Otherwise the extension is forced,
    // so "pump.txt" is stored as "pump.alm".
    if (f.mode == 0) module.File.clear();
    else module.File = changeFileExt(module.File, ".alm");
  }
  // This overrides the Look set from the aspect above, except for a call, whose Look LoadSequence
  // needs to recognise mode 2.
  if (f.builderFilled && module.Look != flCall) module.Look = flPreparation;
  box.Pbx().Modified = true;
  box.Repaint();
}
