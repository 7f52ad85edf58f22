// The checks and builders of the module dialogs, from the command line:
//   check-cond LANG CONDITION   the form questions a decision's condition raises, one reason
//                               a line (nothing for a condition that passes)
//   check-seq LANG TEXT         the code questions a sequence's C text raises
//   pin-stmt [--lang L] --dir PREFIX --port LETTER [--pins N] [--outputs LIST|all]
//            [--inputs LIST|all] [--single PIN] [--direct ACCESBITS]
//                               the pin configuration statement; LIST is "0,1,..."; pins
//                               not listed point the other way (outputs by default)
//   paste-decl TEXT             pasted C declarations converted to declaration lines
// LANG is b, c or p.

#include <cstring>
#include <string>

#include "codegen/code_construction.h"
#include "codegen/sequence_fields.h"
#include "codegen/start_fields.h"
#include "codegen/tool_source.h"
#include "codegen/toolchain.h"
#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/decision_fields.h"
#include "plexo_tool/tool.h"

namespace {

bool langArg(const char* arg, char& lang) {
  if (std::strlen(arg) != 1 || !std::strchr("bcp", arg[0])) return false;
  lang = arg[0];
  return true;
}

int runCheckCond(int argc, char** argv) {
  char lang = 0;
  if (argc != 2 || !langArg(argv[0], lang)) return usageError("check-cond");
  for (const std::string& reason : ConditionReasons(argText(argv[1]), lang)) printLine(reason);
  return 0;
}

int runCheckSeq(int argc, char** argv) {
  char lang = 0;
  if (argc != 2 || !langArg(argv[0], lang)) return usageError("check-seq");
  if (lang != 'c') return 0;  // the code checks are made for C only
  LangChar = lang;
  for (const std::string& problem : SequenceCodeProblems(argText(argv[1]), false)) printLine(problem);
  return 0;
}

// "0,1,5" or "all" as a pin mask; false for anything else.
bool pinList(const std::string& text, uint8_t& mask) {
  if (text == "all") {
    mask = 0xFF;
    return true;
  }
  mask = 0;
  for (int n = 1;; ++n) {
    const std::string word = NthWord(static_cast<uint16_t>(n), text, 0);
    if (word.empty()) return n > 1;
    if (word.size() != 1 || word[0] < '0' || word[0] > '7') return false;
    mask = static_cast<uint8_t>(mask | (1u << (word[0] - '0')));
  }
}

int runPinStmt(int argc, char** argv) {
  TPinRequest r;
  r.port = 0;
  bool listed = false;
  for (int i = 0; i + 1 < argc; i += 2) {
    const std::string opt = argv[i], value = argText(argv[i + 1]);
    uint8_t mask = 0;
    if (opt == "--lang" && langArg(argv[i + 1], r.lang)) continue;
    if (opt == "--dir") r.direction = value;
    else if (opt == "--port" && value.size() == 1) r.port = value[0];
    else if (opt == "--pins" && value.size() == 1 && value[0] >= '1' && value[0] <= '8') r.pins = value[0] - '0';
    else if (opt == "--outputs" && pinList(value, mask)) r.inputs = static_cast<uint8_t>(~mask), listed = true;
    else if (opt == "--inputs" && pinList(value, mask)) r.inputs = mask, listed = true;
    else if (opt == "--single" && value.size() == 1 && value[0] >= '0' && value[0] <= '7') r.single = true, r.pin = value[0] - '0';
    else if (opt == "--direct") r.directBit = true, r.accesBits = value;
    else return usageError("pin-stmt");
  }
  if (argc % 2 != 0 || !r.port || r.direction.empty()) return usageError("pin-stmt");
  if (!listed) r.inputs = 0;
  printLine(PinStatement(r));
  return 0;
}

int runPasteDecl(int argc, char** argv) {
  if (argc != 1) return usageError("paste-decl");
  for (const std::string& line : TextToLines(ConvertPastedDeclarations(argText(argv[0])))) printLine(line);
  return 0;
}

const ToolCommand kCheckCond{"check-cond", "check-cond LANG CONDITION", runCheckCond};
const ToolCommand kCheckSeq{"check-seq", "check-seq LANG TEXT", runCheckSeq};
const ToolCommand kPinStmt{"pin-stmt",
                           "pin-stmt [--lang L] --dir PREFIX --port LETTER [--pins N] [--outputs LIST|all] "
                           "[--inputs LIST|all] [--single PIN] [--direct ACCESBITS]",
                           runPinStmt};
const ToolCommand kPasteDecl{"paste-decl", "paste-decl TEXT", runPasteDecl};

}  // namespace
