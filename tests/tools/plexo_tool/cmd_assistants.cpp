// The code assistants' texts:
// plexo-tool delay TOOLCHAIN DURATION [--crystal KHZ] [--typed KHZ] [--lang L] [--compiler NAME]
//   DURATION in microseconds, or with a unit: "1s", "10ms", "500us", "2mn". The code on
//   standard output; the loop variable's type and skipped units on standard error.
// plexo-tool bits test VAR MASK STATE [--fausse] [--nopar] [--format dec|hex|bin]
// plexo-tool bits assign VAR MASK STATE(0 set to 0, 1 set to 1, 2 complement) [--others] [--self] [--format F]
// plexo-tool table N X(n) Y(x) LANG [--abort]: out-of-range values kept, or no table with --abort.
// plexo-tool evaluer EXPR: the evaluator window's result block.

#include <cstdio>
#include <cstring>
#include <string>

#include "assistants/bit_assistants.h"
#include "assistants/delay_generator.h"
#include "assistants/evaluator_text.h"
#include "assistants/table_generator.h"
#include "common/numbers.h"
#include "platform/ini_file.h"
#include "plexo_tool/tool.h"

namespace {

// Splits the text into leading digits and a unit, then scales to microseconds: "10ms" gives n = 10
// and unit "ms", so us = 10000. On a refusal us is left untouched.
bool parseDuration(const std::string& text, uint64_t& us) {
  size_t end = 0;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  // At least one digit is needed because stoull throws on an empty string; the upper limit keeps
  // its result within 64 bits.
  if (end == 0 || end > 12) return false;
  const uint64_t n = std::stoull(text.substr(0, end));
  const std::string unit = text.substr(end);
  if (unit.empty() || unit == "us") us = n;
  else if (unit == "ms") us = n * 1000;
  else if (unit == "s") us = n * 1000000;
  else if (unit == "mn") us = n * 60000000;
  else return false;
  return true;
}

// Cuts the text at each CR LF and prints the pieces. Blank lines inside the text are kept, but a
// final CR LF adds no empty line: "a\r\n\r\nb\r\n" prints a, an empty line, then b.
void printLines(const std::string& text) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    printLine(text.substr(at, end - at));
    // When no CR LF was left, this moves past the end of the text and so ends the loop.
    at = end + 2;
  }
}

int runDelay(int argc, char** argv) {
  if (argc < 2) return usageError("delay");
  std::string file = argv[0];
  if (!resolveToolchain(file)) return 1;
  const IniFile ini(file);
  const TDelayToolchain toolchain = ReadDelayToolchain(&ini);
  TDelayRequest request;
  if (!parseDuration(argv[1], request.durationUs)) return usageError("delay");
  request.crystalAtOpening = DelayCrystal(toolchain.xtal);
  // The typed crystal is copied before the options are read, so --crystal alone changes only the
  // opening value; the typed one stays at the toolchain's until --typed is given.
  request.crystalTyped = request.crystalAtOpening;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--crystal") request.crystalAtOpening = DelayCrystal(argv[i + 1]);
    else if (option == "--typed") request.crystalTyped = DelayCrystal(argv[i + 1]);
    else if (option == "--lang") request.lang = argv[i + 1][0];
    else if (option == "--compiler") request.compilerBase = argv[i + 1];
    else return usageError("delay");
  }
  // Two operands plus option and value pairs make an even count. With argc = 5 the loop reads the
  // pair at 2 and 3 and stops before the lone word at 4, which is refused here.
  if (argc % 2 != 0) return usageError("delay");
  const TDelayResult r = GenerateDelay(toolchain, request);
  for (const std::string& w : r.warnings) printError(w);
  if (!r.produced) {
    // Warnings are printed whether or not code was produced; this message is for a failure that
    // came with none.
    if (r.warnings.empty()) printError("aucun code (quartz nul)");
    return 1;
  }
  printLines(r.code);
  if (!r.loopType.empty()) printError("variable de boucle _dly : " + r.loopType);
  return 0;
}

// Gives the format number the assistants take: 0 for dec, 2 for bin, and 1 for hex as well as for
// any other word.
int format(const char* name) {
  if (std::strcmp(name, "dec") == 0) return 0;
  if (std::strcmp(name, "bin") == 0) return 2;
  return 1;
}

int runBits(int argc, char** argv) {
  if (argc < 4) return usageError("bits");
  const std::string kind = argv[0];
  // The mask is read as a 32-bit integer, and the casts below keep its low eight bits, so 257
  // becomes 1.
  const int32_t mask = TextToInt(argv[2], false);
  const int state = std::atoi(argv[3]);
  if (kind == "test") {
    TBitTest t;
    t.variable = argText(argv[1]);
    t.mask = static_cast<uint8_t>(mask);
    t.state = state;
    // Each kind takes its own options: --others is refused here, as --fausse is under assign. A
    // --format with no word after it is a usage error too.
    for (int i = 4; i < argc; ++i) {
      if (std::strcmp(argv[i], "--fausse") == 0) t.isTrue = false;
      else if (std::strcmp(argv[i], "--nopar") == 0) t.noBrackets = true;
      else if (std::strcmp(argv[i], "--format") == 0 && i + 1 < argc) t.format = format(argv[++i]);
      else return usageError("bits");
    }
    // Shows the mask BitTestMask derives from the whole request, in the chosen format, rather than
    // the number typed.
    printLine("Masque: " + ByteToText(t.format, BitTestMask(t)));
    printLine(BitTestText(t));
    return 0;
  }
  if (kind == "assign") {
    TBitAssign a;
    a.variable = argText(argv[1]);
    a.mask = static_cast<uint8_t>(mask);
    a.state = state;
    for (int i = 4; i < argc; ++i) {
      if (std::strcmp(argv[i], "--others") == 0) a.others = true;
      else if (std::strcmp(argv[i], "--self") == 0) a.selfAssign = true;
      else if (std::strcmp(argv[i], "--format") == 0 && i + 1 < argc) a.format = format(argv[++i]);
      else return usageError("bits");
    }
    printLine(BitAssignText(a));
    return 0;
  }
  return usageError("bits");
}

int runTable(int argc, char** argv) {
  if (argc < 4) return usageError("table");
  TTableRequest r;
  r.points = TablePoints(argv[0]);
  r.xOfN = argText(argv[1]);
  r.yOfX = argText(argv[2]);
  r.lang = argv[3][0];
  const bool abort = argc > 4 && std::strcmp(argv[4], "--abort") == 0;
  // Called with a point's index and its out-of-range value. The report goes to standard error,
  // apart from the table's lines, and the returned value carries the choice: true without --abort,
  // false with it.
  const TTableResult t = BuildTable(r, [abort](int n, double y) {
    std::fprintf(stderr, "hors intervalle [0,$ff] : y(%d) = %g\n", n, y);
    return !abort;
  });
  if (!t.ok) {
    // The position is appended directly to the message, and left out when it is 0.
    if (!t.error.empty()) printError(t.error + (t.errorPos ? std::to_string(t.errorPos) : std::string()));
    return 1;
  }
  // An element of lines may itself hold several CR LF lines, so each goes through printLines.
  for (const std::string& l : t.lines) printLines(l);
  return 0;
}

// Takes the expression as one argument, so one with spaces must be quoted in the shell. The result
// lines are printed even on an error; only the exit status, 1 for a positive errorPos, tells the
// two apart.
int runEvaluer(int argc, char** argv) {
  if (argc != 1) return usageError("evaluer");
  const TEvaluation e = EvaluateBlock(argText(argv[0]));
  for (const std::string& l : e.lines) printLine(l);
  return e.errorPos > 0 ? 1 : 0;
}

}  // namespace

// The handlers receive their arguments without the command word: argv[0] is the first operand,
// here TOOLCHAIN.
const ToolCommand kDelay{"delay", "delay TOOLCHAIN DURATION [--crystal KHZ] [--typed KHZ] [--lang L] [--compiler NAME]",
                         runDelay};
const ToolCommand kBits{"bits", "bits (test|assign) VAR MASK STATE [--fausse] [--nopar] [--others] [--self] [--format dec|hex|bin]",
                        runBits};
const ToolCommand kTable{"table", "table N X(n) Y(x) LANG [--abort]", runTable};
const ToolCommand kEvaluer{"evaluer", "evaluer EXPR", runEvaluer};
