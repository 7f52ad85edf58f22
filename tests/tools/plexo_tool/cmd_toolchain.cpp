// Toolchain values and the language text services:
//   cleini TOOLCHAIN SECTION KEY [MODULE_TEXT]  the value TRouteForm::CleIni gives
//   tokens LANG                                 the keyword and block tokens, "Name=value"
//   negate LANG CONDITION                       the negated condition (TToolSource::Contraire)
//   strip-comments LANG FILE                    the file's text without its comments
// LANG is b (Basic), c (C) or p (Pascal).

#include <cstdio>
#include <cstring>
#include <string>

#include "codegen/route_form.h"
#include "codegen/tool_source.h"
#include "codegen/toolchain.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "plexo_tool/tool.h"

namespace {

// The language letter of a LANG argument; 0 when it is not one.
char languageArg(const char* arg) {
  if (std::strlen(arg) != 1) return 0;
  const char c = arg[0];
  return (c == 'b' || c == 'c' || c == 'p') ? c : 0;
}

// The language state a routing would set for lang.
void useLanguage(char lang) {
  LangChar = lang;
  CommentMarker = lang == 'b' ? "''" : "//";
}

int runCleIni(int argc, char** argv) {
  if (argc < 3 || argc > 4) return usageError("cleini");
  if (OpenFiliere(argv[0]) == FiliereOpen::Missing) {
    printLine("");
    return 1;
  }
  const std::string moduleText = argc == 4 ? argText(argv[3]) : std::string();
  printLine(TRouteForm::CleIni(FiliereIni.get(), argText(argv[1]), argText(argv[2]), moduleText));
  return 0;
}

int runTokens(int argc, char** argv) {
  if (argc != 1 || languageArg(argv[0]) == 0) return usageError("tokens");
  const TToolSource t(languageArg(argv[0]));
  const std::pair<const char*, const std::string*> fields[] = {
      {"BlockBegin", &t.BlockBegin},   {"BlockEnd", &t.BlockEnd},
      {"BlockEndStatement", &t.BlockEndStatement}, {"StatementEnd", &t.StatementEnd},
      {"RoutineEnd", &t.RoutineEnd},   {"RepeatHead", &t.RepeatHead},
      {"WhileDo", &t.WhileDo},         {"WhileHead", &t.WhileHead},
      {"RepeatTail", &t.RepeatTail},   {"EndlessTail", &t.EndlessTail},
      {"WhileEnd", &t.WhileEnd},       {"LoopExit", &t.LoopExit},
      {"IfHead", &t.IfHead},           {"IfThen", &t.IfThen},
      {"IfElse", &t.IfElse},           {"IfEnd", &t.IfEnd},
      {"Negation", &t.Negation},       {"JumpTo", &t.JumpTo},
  };
  for (const auto& [name, value] : fields) printLine(std::string(name) + "=" + *value);
  return 0;
}

int runNegate(int argc, char** argv) {
  if (argc != 2 || languageArg(argv[0]) == 0) return usageError("negate");
  const char lang = languageArg(argv[0]);
  useLanguage(lang);
  printLine(TToolSource(lang).Contraire(argText(argv[1])));
  return 0;
}

int runStripComments(int argc, char** argv) {
  if (argc != 2 || languageArg(argv[0]) == 0) return usageError("strip-comments");
  std::string text;
  if (!readFileBytes(argv[1], text)) {
    std::fprintf(stderr, "plexo-tool: %s: lecture impossible\n", argv[1]);
    return 1;
  }
  useLanguage(languageArg(argv[0]));
  const std::string out = cp1252ToUtf8(TToolSource::SansCommentaires(text));
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

const ToolCommand kCleIni{"cleini", "cleini TOOLCHAIN SECTION KEY [MODULE_TEXT]", runCleIni};
const ToolCommand kTokens{"tokens", "tokens LANG (b, c or p)", runTokens};
const ToolCommand kNegate{"negate", "negate LANG CONDITION", runNegate};
const ToolCommand kStripComments{"strip-comments", "strip-comments LANG FILE", runStripComments};

}  // namespace
