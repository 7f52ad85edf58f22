// Differential test of the converters and the router on generated programs: French
// algorithms and C programs (with sub-programs, braced and unbraced nesting), every
// structure nested two and three deep, in sequence and inside each other. Each is turned into
// a flowchart, routed to C (loops, then labels and jumps) and to Pascal, built by gcc and fpc
// and run; what each prints must be what its source computes, which gcc tells from a direct C
// writing of the same program (for a C program, from the program itself). The Basic and
// French texts of the same flowcharts must close every block they open.
//
// The programs of one kind are built into one executable that runs the program its argument
// names, so that a few compiler runs serve every program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/algo_to_flowchart.h"
#include "codegen/c_to_flowchart.h"
#include "codegen/router.h"
#include "flowchart/box.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/message_service.h"
#include "router_fixtures.h"
#include "support/run_tool.h"

namespace {

// ---- the programs ----------------------------------------------------------------------------

enum class Kind { Assign, Print, Call, Si, SiSinon, TantQue, Repeter, Faire, Iterer };

struct Node {
  Kind kind = Kind::Assign;
  std::string target, source, cond;  // assignment x = (y + k) % 97; a condition "v op k"
  int k = 0;
  int counter = 0, limit = 0;        // loops: counter wN and its number of turns
  std::vector<Node> body, other;     // other: the Sinon branch, or what follows SortirSi
  int function = 0;                  // Call: the sub-program called
};

struct Program {
  int id = 0;
  std::vector<Node> main;
  std::vector<std::vector<Node>> functions;  // C programs: sub-programs f1, f2 ...
  int counters = 0;
  bool unbraced = false;  // C programs: one-statement blocks written without braces
  uint32_t seed = 0;      // C programs: the choices of braces
};

class Generator {
 public:
  explicit Generator(uint32_t seed) : rng_(seed) {}

  Program make(int id, int depth, int functions) {
    Program p;
    p.id = id;
    counters_ = 0;
    functions_ = functions;
    for (int f = 0; f < functions; ++f) p.functions.push_back(block(1, depth - 1, 2));
    p.main.push_back(assign("a", "c"));
    p.main.push_back(assign("b", "a"));
    for (Node& n : block(0, depth, 3)) p.main.push_back(std::move(n));
    Node print;
    print.kind = Kind::Print;
    p.main.push_back(print);
    p.counters = counters_;
    p.seed = static_cast<uint32_t>(rng_());
    return p;
  }

 private:
  int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  std::string var() { return std::string(1, static_cast<char>('a' + pick(3))); }

  Node assign(const std::string& target, const std::string& source) {
    Node n;
    n.target = target;
    n.source = source;
    n.k = 1 + pick(40);
    return n;
  }

  std::string condition() {
    static const char* const ops[] = {"<", ">", "<=", ">="};
    return var() + " " + ops[pick(4)] + " " + std::to_string(pick(97));
  }

  // One to width statements; at least the first is a structure while depth remains.
  std::vector<Node> block(int level, int depth, int width) {
    std::vector<Node> out;
    const int count = 1 + pick(width);
    for (int i = 0; i < count; ++i) {
      if (depth > 0 && (i == 0 || pick(2) == 0)) out.push_back(structure(level, depth));
      else if (functions_ > 0 && level == 0 && pick(3) == 0) {
        Node c;
        c.kind = Kind::Call;
        c.function = 1 + pick(functions_);
        c.target = var();
        c.source = var();
        out.push_back(c);
      } else if (pick(6) == 0) {
        Node p;
        p.kind = Kind::Print;
        out.push_back(p);
      } else {
        out.push_back(assign(var(), var()));
      }
    }
    return out;
  }

  Node structure(int level, int depth) {
    Node n;
    n.kind = static_cast<Kind>(static_cast<int>(Kind::Si) + pick(6));
    n.cond = condition();
    if (n.kind >= Kind::TantQue) {
      n.counter = ++counters_;
      n.limit = 1 + pick(3);
    }
    n.body = block(level + 1, depth - 1, 2);
    if (n.kind == Kind::SiSinon || n.kind == Kind::Iterer) n.other = block(level + 1, depth - 1, 2);
    return n;
  }

  std::mt19937 rng_;
  int counters_ = 0;
  int functions_ = 0;
};

// The names of program p: its variables and sub-programs carry its number, so that the
// programs of one kind share an executable.
struct Names {
  int id;
  std::string v(const std::string& name) const { return name + std::to_string(id); }
  std::string w(int counter) const { return "w" + std::to_string(id) + "_" + std::to_string(counter); }
  std::string f(int function) const { return "f" + std::to_string(id) + "_" + std::to_string(function); }
  std::string cond(const std::string& c) const { return v(c.substr(0, 1)) + c.substr(1); }
};

// ---- French algorithm text -----------------------------------------------------------------

void algorithm(const std::vector<Node>& nodes, const Names& n, bool pascal, std::vector<std::string>& out) {
  const std::string set = pascal ? " := " : " = ";
  auto step = [&](int counter) { return n.w(counter) + set + n.w(counter) + " + 1;"; };
  for (const Node& s : nodes) {
    switch (s.kind) {
      case Kind::Assign:
        out.push_back(n.v(s.target) + set + "(" + n.v(s.source) + " + " + std::to_string(s.k) + ")" +
                      (pascal ? " mod " : " % ") + "97;");
        break;
      case Kind::Print:
        out.push_back(pascal ? "writeln(" + n.v("a") + ", ' ', " + n.v("b") + ", ' ', " + n.v("c") + ");"
                             : "printf(\"%d %d %d\\n\", " + n.v("a") + ", " + n.v("b") + ", " + n.v("c") + ");");
        break;
      case Kind::Call:
        break;
      case Kind::Si:
      case Kind::SiSinon:
        out.push_back("Si " + n.cond(s.cond) + " Alors");
        algorithm(s.body, n, pascal, out);
        if (s.kind == Kind::SiSinon) {
          out.push_back("Sinon");
          algorithm(s.other, n, pascal, out);
        }
        out.push_back("FinSi");
        break;
      case Kind::TantQue:
        out.push_back(n.w(s.counter) + set + "0;");
        out.push_back("TantQue " + n.w(s.counter) + " < " + std::to_string(s.limit) + " Faire");
        out.push_back(step(s.counter));
        algorithm(s.body, n, pascal, out);
        out.push_back("FinTantQue");
        break;
      case Kind::Repeter:
      case Kind::Faire:
        out.push_back(n.w(s.counter) + set + "0;");
        out.push_back(s.kind == Kind::Repeter ? "Répéter" : "Faire");
        out.push_back(step(s.counter));
        algorithm(s.body, n, pascal, out);
        out.push_back(s.kind == Kind::Repeter ? "Jusqu`à " + n.w(s.counter) + " >= " + std::to_string(s.limit)
                                              : "TantQue " + n.w(s.counter) + " < " + std::to_string(s.limit));
        break;
      case Kind::Iterer:
        out.push_back(n.w(s.counter) + set + "0;");
        out.push_back("Itérer");
        out.push_back(step(s.counter));
        algorithm(s.body, n, pascal, out);
        out.push_back("SortirSi " + n.w(s.counter) + " > " + std::to_string(s.limit));
        algorithm(s.other, n, pascal, out);
        out.push_back("FinItérer");
        break;
    }
  }
}

// ---- C text ---------------------------------------------------------------------------------

// The C writing of nodes. With unbraced, a block of one statement loses its braces where
// rng says so: an unbraced "if" before an "else" then belongs to that "else", as C reads it.
void cText(const std::vector<Node>& nodes, const Names& n, std::mt19937* unbraced, std::string& out) {
  auto block = [&](const std::vector<Node>& b) {
    // A loop is written after its counter's setting: two statements, always braced.
    const bool bare = unbraced && b.size() == 1 && b[0].kind <= Kind::SiSinon && (*unbraced)() % 2 == 0;
    if (!bare) out += "{\n";
    cText(b, n, unbraced, out);
    if (!bare) out += "}\n";
  };
  for (const Node& s : nodes) {
    const std::string w = s.counter ? n.w(s.counter) : std::string();
    switch (s.kind) {
      case Kind::Assign:
        out += n.v(s.target) + " = (" + n.v(s.source) + " + " + std::to_string(s.k) + ") % 97;\n";
        break;
      case Kind::Print:
        out += "printf(\"%d %d %d\\n\", " + n.v("a") + ", " + n.v("b") + ", " + n.v("c") + ");\n";
        break;
      case Kind::Call:
        out += n.v(s.target) + " = " + n.f(s.function) + "(" + n.v(s.source) + ");\n";
        break;
      case Kind::Si:
      case Kind::SiSinon:
        out += "if (" + n.cond(s.cond) + ")\n";
        block(s.body);
        if (s.kind == Kind::SiSinon) {
          out += "else\n";
          block(s.other);
        }
        break;
      case Kind::TantQue:
        if (unbraced && (*unbraced)() % 2 == 0) {
          out += "for (" + w + " = 0; " + w + " < " + std::to_string(s.limit) + "; " + w + "++)\n{\n";
        } else {
          out += w + " = 0;\nwhile (" + w + " < " + std::to_string(s.limit) + ")\n{\n" + w + " = " + w + " + 1;\n";
        }
        cText(s.body, n, unbraced, out);
        out += "}\n";
        break;
      case Kind::Repeter:
      case Kind::Faire:
        out += w + " = 0;\ndo\n{\n" + w + " = " + w + " + 1;\n";
        cText(s.body, n, unbraced, out);
        out += s.kind == Kind::Repeter ? "}\nwhile (!(" + w + " >= " + std::to_string(s.limit) + "));\n"
                                       : "}\nwhile (" + w + " < " + std::to_string(s.limit) + ");\n";
        break;
      case Kind::Iterer:
        out += w + " = 0;\nwhile (1)\n{\n" + w + " = " + w + " + 1;\n";
        cText(s.body, n, unbraced, out);
        out += "if (" + w + " > " + std::to_string(s.limit) + ")\nbreak;\n";
        cText(s.other, n, unbraced, out);
        out += "}\n";
        break;
    }
  }
}

// The variables of program p, declared "int" (names separated by ", ").
std::string variables(const Program& p) {
  const Names n{p.id};
  std::string v = n.v("a") + ", " + n.v("b") + ", " + n.v("c");
  for (int c = 1; c <= p.counters; ++c) v += ", " + n.w(c);
  return v;
}

// The whole C program p, as the C converter is given it: globals, prototypes, main, then the
// sub-programs, each taking a value and giving one back.
std::string cProgram(const Program& p) {
  const Names n{p.id};
  std::mt19937 rng(p.seed);
  std::mt19937* unbraced = p.unbraced ? &rng : nullptr;
  std::string s = "#include <stdio.h>\n";
  s += "int " + variables(p) + ";\n";
  for (size_t f = 1; f <= p.functions.size(); ++f) s += "int " + n.f(static_cast<int>(f)) + "(int x);\n";
  s += "int main()\n{\n" + n.v("c") + " = " + std::to_string(p.id % 50) + ";\n";
  cText(p.main, n, unbraced, s);
  s += "return 0;\n}\n";
  for (size_t f = 1; f <= p.functions.size(); ++f) {
    s += "int " + n.f(static_cast<int>(f)) + "(int x)\n{\n" + n.v("a") + " = (x + " + std::to_string(f) + ") % 97;\n";
    cText(p.functions[f - 1], n, unbraced, s);
    s += "return (" + n.v("a") + " + " + n.v("b") + ") % 97;\n}\n";
  }
  return s;
}

// ---- building and running -------------------------------------------------------------------

std::string lf(const std::string& crlf) {
  std::string s;
  for (char c : crlf)
    if (c != '\r') s += c;
  return s;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) out.push_back(l);
  return out;
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
}

// One C program of a batch: its main becomes prog<id>.
std::string cUnit(std::string text, int id) {
  text = lf(text);
  for (const char* head : {"int main(void)", "int main()"}) replaceAll(text, head, "static int prog" + std::to_string(id) + "(void)");
  return text + "\n";
}

// The C batch: the units, then a main that runs the program its argument names.
std::string cBatch(const std::string& units, const std::vector<int>& ids, const std::string& globals) {
  std::string s = "#include <stdio.h>\n#include <stdlib.h>\n" + globals + units;
  s += "int main(int argc, char** argv)\n{\n  switch (atoi(argv[1]))\n  {\n";
  for (int id : ids) s += "  case " + std::to_string(id) + ": prog" + std::to_string(id) + "(); break;\n";
  return s + "  }\n  return 0;\n}\n";
}

// A routed Pascal program made a procedure of the batch: the statements between its
// "Begin" and its "End.".
std::string pascalUnit(const std::string& routed, int id, std::string& why) {
  const std::vector<std::string> ls = lines(lf(routed));
  size_t begin = ls.size(), end = ls.size();
  for (size_t i = 0; i < ls.size(); ++i) {
    const std::string t = ls[i].substr(0, ls[i].find("//"));
    if (begin == ls.size() && t.find_first_not_of(" \t") != std::string::npos && t.substr(t.find_first_not_of(" \t"), 5) == "Begin")
      begin = i;
    if (t.find("End.") == 0) end = i;
  }
  if (begin >= end) {
    why = "no Begin..End. in the Pascal text";
    return {};
  }
  std::string s = "Procedure prog" + std::to_string(id) + ";\nBegin\n";
  for (size_t i = begin + 1; i < end; ++i) s += ls[i] + "\n";
  return s + "End;\n";
}

struct Built {
  bool ok = false;
  std::string log;
  std::string binary;
};

Built build(const std::string& compiler, const std::vector<std::string>& args, const std::string& binary) {
  const ToolRun r = runProgram(compiler, args, {}, {}, 300);
  return {r.code == 0 && std::filesystem::exists(binary), r.out + r.err, binary};
}

std::string run(const Built& b, int id) {
  const ToolRun r = runProgram(b.binary, {std::to_string(id)}, {}, {}, 10);
  return r.code == -1 ? std::string("(never ends)") : r.out;
}

// ---- routing --------------------------------------------------------------------------------

struct Route {
  bool ok = false;
  std::string text;  // program, or the messages when refused
};

Route route(TOBox& box, const IniFile& toolchain, bool gotoMode, uint8_t french = 0) {
  TRouteContext ctx = routerContext(box, toolchain, "essai");
  ctx.options.gotoMode = gotoMode;
  ctx.frenchMode = french;
  const TRouteResult r = RouteDocument(ctx);
  Route out;
  out.ok = !r.refused && !r.aborted;
  if (out.ok) {
    out.text = cp1252ToUtf8(r.program);
  } else {
    for (const TRouteMessage& m : r.messages)
      if (m.kind == 2) out.text += cp1252ToUtf8(m.text) + " | ";
  }
  return out;
}

// The blocks of a Basic or French text (both are written with the Basic words) that are
// opened and not closed, or closed and not opened, in the order they nest: empty when they
// balance. An "If" whose statement follows "Then" on its line opens nothing; the loop exit
// "Break EndIf" closes the "If" only right after its head.
std::string unbalanced(const std::string& text) {
  std::vector<std::string> stack;
  std::string problems;
  auto close = [&](const std::string& opener, const std::string& word) {
    if (stack.empty() || stack.back() != opener) problems += word + " sans " + opener + "; ";
    else stack.pop_back();
  };
  bool afterIf = false;
  for (std::string l : lines(lf(text))) {
    l = l.substr(0, l.find("\'\'"));
    std::istringstream words(l);
    std::string first, w, last;
    if (!(words >> first)) continue;
    last = first;
    while (words >> w) last = w;
    const bool head = afterIf;
    afterIf = first == "If" && last == "Then";
    if (first == "If" && last == "Then") stack.push_back("If");
    else if (first == "While") stack.push_back("While");
    else if (first == "Repeat") stack.push_back("Repeat");
    else if (first == "Until") close("Repeat", first);
    else if (first == "EndWhile") close("While", first);
    if (l.find("EndIf") != std::string::npos && !(first == "If" && last != "Then") && (first != "Break" || head))
      close("If", "EndIf");
  }
  for (const std::string& s : stack) problems += s + " non fermé; ";
  return problems;
}

}  // namespace

TEST(RouteDifferential, GeneratedProgramsPrintWhatTheirSourceComputes) {
  if (!std::filesystem::exists("/usr/bin/gcc")) GTEST_SKIP() << "gcc absent";
  const bool withPascal = std::filesystem::exists("/usr/bin/fpc");
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  const IniFile cIni(routerData("c.ini"));
  const IniFile pIni(routerData("pascal.ini"));
  const IniFile bIni(routerData("basic.ini"));
  TempDir dir;

  // ROUTE_DIFF_SEED and ROUTE_DIFF_COUNT (algorithms; half as many C programs) run other
  // and more programs than the usual ones; ROUTE_DIFF_SOURCES lists the refused sources too.
  auto env = [](const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
  };
  const int count = static_cast<int>(std::clamp(env("ROUTE_DIFF_COUNT", 120), 2L, 190L));
  const bool showSources = env("ROUTE_DIFF_SOURCES", 0) != 0;
  Generator gen(static_cast<uint32_t>(env("ROUTE_DIFF_SEED", 20261218)));
  std::vector<Program> algorithms, cPrograms;
  for (int i = 0; i < count; ++i) algorithms.push_back(gen.make(i, 2 + i % 2, 0));
  for (int i = 0; i < count / 2; ++i) {
    Program p = gen.make(200 + i, 2 + i % 2, i % 3);
    p.unbraced = i % 2 == 1;
    cPrograms.push_back(p);
  }

  std::vector<std::string> failures;
  auto fail = [&](int id, const std::string& what) { failures.push_back("program " + std::to_string(id) + ": " + what); };
  std::string reference, routedC, routedGoto, routedPascal, globals, pascalVars;
  std::vector<int> ids, cIds, gotoIds, pascalIds;
  std::map<int, std::string> sources;
  int converted = 0;

  for (const Program& p : algorithms) {
    const Names n{p.id};
    std::vector<std::string> text{n.v("c") + " = " + std::to_string(p.id % 50) + ";"};
    algorithm(p.main, n, false, text);
    std::string src;
    for (const std::string& l : text) src += l + "\n";
    sources[p.id] = src;
    globals += "static int " + variables(p) + ";\n";
    pascalVars += "  " + variables(p) + ": LongInt;\n";
    std::string ref = "static int prog" + std::to_string(p.id) + "(void)\n{\n" + n.v("c") + " = " + std::to_string(p.id % 50) + ";\n";
    cText(p.main, n, nullptr, ref);
    reference += ref + "return 0;\n}\n";
    ids.push_back(p.id);

    TOBox box(TPrinterPage{4950, 7000});
    TAlgo2Orga conv;
    if (!conv.Construit(box, text)) {
      fail(p.id, "algo2flow refused: " + (conv.Messages.empty() ? std::string() : conv.Messages.back().text));
      continue;
    }
    ++converted;
    const Route c = route(box, cIni, false);
    if (c.ok) {
      routedC += cUnit(c.text, p.id);
      cIds.push_back(p.id);
    } else {
      fail(p.id, "C route refused: " + c.text);
    }
    const Route g = route(box, cIni, true);
    if (g.ok) {
      routedGoto += cUnit(g.text, p.id);
      gotoIds.push_back(p.id);
    } else {
      fail(p.id, "C --goto route refused: " + g.text);
    }
    for (int french = 0; french <= 1; ++french) {
      const Route b = route(box, bIni, false, static_cast<uint8_t>(french));
      if (!b.ok) fail(p.id, std::string(french ? "French" : "Basic") + " route refused: " + b.text);
      else if (const std::string u = unbalanced(b.text); !u.empty())
        fail(p.id, std::string(french ? "French" : "Basic") + " text unbalanced: " + u + "\n" + b.text);
    }
    if (withPascal) {
      std::vector<std::string> ptext{n.v("c") + " := " + std::to_string(p.id % 50) + ";"};
      algorithm(p.main, n, true, ptext);
      TOBox pbox(TPrinterPage{4950, 7000});
      TAlgo2Orga pconv;
      if (!pconv.Construit(pbox, ptext)) continue;
      const Route r = route(pbox, pIni, false);
      std::string why;
      const std::string unit = r.ok ? pascalUnit(r.text, p.id, why) : std::string();
      if (!r.ok) fail(p.id, "Pascal route refused: " + r.text);
      else if (unit.empty()) fail(p.id, why);
      else {
        routedPascal += unit;
        pascalIds.push_back(p.id);
      }
    }
  }

  // The C programs: the source itself is the reference.
  std::string cReference, cRouted, cRoutedGoto;
  std::vector<int> cpIds, cpRouted, cpGoto;
  for (const Program& p : cPrograms) {
    const std::string src = cProgram(p);
    sources[p.id] = src;
    cReference += cUnit(src.substr(src.find('\n') + 1), p.id);
    cpIds.push_back(p.id);
    TOBox box(TPrinterPage{4950, 7000});
    TC2A conv;
    std::string crlf;
    for (const std::string& l : lines(src)) crlf += l + "\r\n";
    conv.Ouvre();
    conv.PrepareTexte(crlf, dir.file("essai.alm"));
    if (!conv.BuildEnabled || !conv.ConstruitAlgo(box, crlf)) {
      std::string why;
      for (const auto& m : conv.Log)
        if (m.type <= 2) why += m.text + " | ";
      fail(p.id, "c2flow refused: " + why);
      continue;
    }
    ++converted;
    const Route c = route(box, cIni, false);
    if (c.ok) {
      cRouted += cUnit(c.text, p.id);
      cpRouted.push_back(p.id);
    } else {
      fail(p.id, "C route refused: " + c.text);
    }
    const Route g = route(box, cIni, true);
    if (g.ok) {
      cRoutedGoto += cUnit(g.text, p.id);
      cpGoto.push_back(p.id);
    } else {
      fail(p.id, "C --goto route refused: " + g.text);
    }
  }

  auto buildC = [&](const std::string& name, const std::string& text) {
    writeFileAtomic(dir.file(name + ".c"), text);
    return build("/usr/bin/gcc", {"-w", "-o", dir.file(name), dir.file(name + ".c")}, dir.file(name));
  };
  const Built ref = buildC("reference", cBatch(reference, ids, globals));
  ASSERT_TRUE(ref.ok) << ref.log;
  const Built cref = buildC("creference", cBatch(cReference, cpIds, ""));
  ASSERT_TRUE(cref.ok) << cref.log;
  struct Kindred {
    const char* name;
    Built built;
    std::vector<int> ids;
    const Built* reference;
  };
  std::vector<Kindred> kinds;
  kinds.push_back({"C", buildC("routed", cBatch(routedC, cIds, globals)), cIds, &ref});
  kinds.push_back({"C --goto", buildC("routedgoto", cBatch(routedGoto, gotoIds, globals)), gotoIds, &ref});
  kinds.push_back({"C (from C)", buildC("croutes", cBatch(cRouted, cpRouted, "")), cpRouted, &cref});
  kinds.push_back({"C --goto (from C)", buildC("crgoto", cBatch(cRoutedGoto, cpGoto, "")), cpGoto, &cref});
  if (withPascal) {
    std::string pas = "Program routed;\n{$mode objfpc}\nVar\n" + pascalVars + "  k: Integer;\n" + routedPascal;
    pas += "Begin\n  Val(ParamStr(1), k);\n  Case k Of\n";
    for (int id : pascalIds) pas += "    " + std::to_string(id) + ": prog" + std::to_string(id) + ";\n";
    pas += "  End;\nEnd.\n";
    writeFileAtomic(dir.file("routed.pas"), pas);
    kinds.push_back({"Pascal",
                     build("/usr/bin/fpc", {"-o" + dir.file("routedpas"), "-FU" + dir.path(), dir.file("routed.pas")},
                           dir.file("routedpas")),
                     pascalIds, &ref});
  }
  int runs = 0;
  for (const Kindred& k : kinds) {
    EXPECT_TRUE(k.built.ok) << k.name << " batch does not build:\n" << k.built.log.substr(0, 4000);
    if (!k.built.ok) {
      // The programs the compiler names are listed with their sources.
      std::set<int> named;
      for (size_t p = k.built.log.find("prog"); p != std::string::npos; p = k.built.log.find("prog", p + 4)) {
        const size_t digits = k.built.log.find_first_not_of("0123456789", p + 4);
        if (digits > p + 4 && digits != std::string::npos) named.insert(std::stoi(k.built.log.substr(p + 4, digits - p - 4)));
      }
      for (int id : named)
        if (sources.count(id)) fail(id, std::string(k.name) + " text does not build");
      continue;
    }
    for (int id : k.ids) {
      ++runs;
      const std::string want = run(*k.reference, id), got = run(k.built, id);
      if (got != want) fail(id, std::string(k.name) + " prints \"" + got.substr(0, 200) + "\" instead of \"" + want.substr(0, 200) + "\"");
    }
  }
  // A refusal says why: it is listed. Any other fault (a program that prints something
  // else, text that does not balance or build reported as routed) says nothing: it fails.
  std::string silent, refusals;
  int silentCount = 0, refusalCount = 0, withSource = 0;
  for (const std::string& f : failures) {
    const std::string line = f.substr(0, std::min(f.find('\n'), size_t{200})) + "\n";
    if (f.find(" refused: ") != std::string::npos) {
      ++refusalCount;
      refusals += line;
      if (showSources) refusals += sources[std::stoi(f.substr(8))] + "\n";
      continue;
    }
    ++silentCount;
    silent += line;
    if (withSource++ < 6) silent += sources[std::stoi(f.substr(8))] + "\n";
  }
  EXPECT_EQ(silentCount, 0) << silentCount << " silent faults in " << runs << " runs of " << converted
                            << " converted programs:\n" << silent;
  std::cout << "[ differential ] " << algorithms.size() << " algorithms and " << cPrograms.size() << " C programs, "
            << runs << " routed programs run, " << silentCount << " silent faults, " << refusalCount
            << " refusals with a message:\n" << refusals;
}

// Loops and alternatives nested in the ways that once routed to other programs, to text that
// did not build, or to a refusal: each prints what the algorithm computes with loops; with
// jumps, it prints the same or is refused with a message.
TEST(RouteDifferential, NestedShapesRouteToWhatTheyMean) {
  if (!std::filesystem::exists("/usr/bin/gcc")) GTEST_SKIP() << "gcc absent";
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  const IniFile cIni(routerData("c.ini"));
  const IniFile bIni(routerData("basic.ini"));
  TempDir dir;
  const std::string print = "printf(\"%d\\n\", a);";
  const struct {
    std::vector<std::string> lines;
    const char* printed;
  } cases[] = {
      // An alternative in a Sinon branch, followed by more of that branch.
      {{"a = 1;", "b = 0;", "c = 0;", "Si a > 0 Alors", "b = 1;", "Sinon", "Si a < -5 Alors", "b = 2;", "Sinon",
        "b = 3;", "FinSi", "c = 9;", "FinSi", "printf(\"%d %d\\n\", b, c);"},
       "1 0\n"},
      // Nested while loops.
      {{"a = 0;", "w1 = 0;", "TantQue w1 < 2 Faire", "w2 = 0;", "TantQue w2 < 3 Faire", "a = a + 1;", "w2 = w2 + 1;",
        "FinTantQue", "w1 = w1 + 1;", "FinTantQue", print},
       "6\n"},
      // A loop before an endless loop with an exit.
      {{"a = 0;", "w1 = 0;", "TantQue w1 < 2 Faire", "w1 = w1 + 1;", "FinTantQue", "w2 = 0;", "Itérer", "w2 = w2 + 1;",
        "SortirSi w2 >= 3", "a = a + 1;", "FinItérer", print},
       "2\n"},
      // An endless loop with an exit inside another, after its exit.
      {{"a = 0;", "w1 = 0;", "Itérer", "w1 = w1 + 1;", "SortirSi w1 >= 3", "w2 = 0;", "Itérer", "w2 = w2 + 1;",
        "SortirSi w2 >= 2", "a = a + 1;", "FinItérer", "FinItérer", print},
       "2\n"},
      // An endless loop with an exit inside an alternative.
      {{"a = 0;", "Si a < 5 Alors", "w2 = 0;", "Itérer", "w2 = w2 + 1;", "SortirSi w2 >= 3", "a = a + 1;", "FinItérer",
        "FinSi", print},
       "2\n"},
      // A repeat loop inside a while loop.
      {{"a = 0;", "w1 = 0;", "TantQue w1 < 2 Faire", "w2 = 0;", "Répéter", "a = a + 1;", "w2 = w2 + 1;",
        "Jusqu`à w2 >= 3", "w1 = w1 + 1;", "FinTantQue", print},
       "6\n"},
      // A repeat loop after an alternative whose Sinon branch holds another.
      {{"a = 5;", "Si a < 3 Alors", "a = 1;", "Sinon", "w2 = 0;", "Répéter", "w2 = w2 + 1;", "Jusqu`à w2 >= 4", "FinSi",
        "w3 = 0;", "Répéter", "w3 = w3 + 1;", "Jusqu`à w3 >= 3", print},
       "5\n"},
      // An alternative after the exit of an endless loop.
      {{"a = 0;", "w1 = 0;", "Itérer", "w1 = w1 + 1;", "SortirSi w1 >= 3", "Si a < 5 Alors", "a = a + 1;", "FinSi",
        "FinItérer", print},
       "2\n"},
      // Two endless loops with an exit in a do-while loop, the second holding another: its
      // head is followed by a sequence, its exit test lies further down.
      {{"a = 0;", "w1 = 0;", "Faire", "w1 = w1 + 1;", "w2 = 0;", "Itérer", "w2 = w2 + 1;", "SortirSi w2 > 1",
        "a = a + 1;", "FinItérer", "w3 = 0;", "Itérer", "w3 = w3 + 1;", "w4 = 0;", "Itérer", "w4 = w4 + 1;",
        "SortirSi w4 > 1", "a = a + 1;", "FinItérer", "SortirSi w3 > 2", "a = a + 10;", "FinItérer", "TantQue w1 < 2",
        print},
       "48\n"},
      // A repeat loop before the exit of an endless loop inside an alternative: the repeat
      // loop's way out goes back through the endless loop, which is not its own.
      {{"a = 5;", "Si a < 80 Alors", "w1 = 0;", "Itérer", "w1 = w1 + 1;", "w2 = 0;", "Répéter", "w2 = w2 + 1;",
        "Jusqu`à w2 >= 2", "SortirSi w1 > 2", "a = a + 1;", "FinItérer", "FinSi", print},
       "7\n"},
      // The exit of an endless loop leading straight to the test of the repeat loop around
      // it, inside a while loop.
      {{"a = 0;", "b = 0;", "c = 0;", "w1 = 0;", "TantQue w1 < 1 Faire", "w1 = w1 + 1;", "w2 = 0;", "Répéter",
        "w2 = w2 + 1;", "w3 = 0;", "Itérer", "w3 = w3 + 1;", "SortirSi w3 > 3", "b = b + 1;", "FinItérer",
        "Jusqu`à w2 >= 2", "FinTantQue", "printf(\"%d %d %d\\n\", a, b, c);"},
       "0 6 0\n"},
      // A while loop before the exit of an endless loop in a Sinon branch.
      {{"a = 3;", "b = 0;", "c = 0;", "Si c > 57 Alors", "w1 = 0;", "Itérer", "w1 = w1 + 1;", "SortirSi w1 > 1",
        "b = b + 1;", "FinItérer", "Sinon", "w2 = 0;", "Itérer", "w2 = w2 + 1;", "w3 = 0;", "TantQue w3 < 1 Faire",
        "w3 = w3 + 1;", "a = a + 32;", "FinTantQue", "SortirSi w2 > 2", "c = c + 1;", "FinItérer", "FinSi",
        "printf(\"%d %d %d\\n\", a, b, c);"},
       "99 0 2\n"},
      // An Alors branch that ends with an alternative of its own: both of that one's
      // branches join after the FinSi, not at the head of the Sinon branch.
      {{"a = 9;", "b = 0;", "c = 0;", "Si a > 0 Alors", "Si a > 5 Alors", "b = 1;", "FinSi", "Sinon", "c = 9;", "FinSi",
        "printf(\"%d %d\\n\", b, c);"},
       "1 0\n"},
      // An alternative in the Sinon branch of another, after the exit of an endless loop:
      // the join of the three branches is one statement of the loop.
      {{"a = 40;", "b = 0;", "c = 0;", "w1 = 0;", "Itérer", "w1 = w1 + 1;", "SortirSi w1 > 3", "Si a < 47 Alors",
        "a = a + 5;", "Sinon", "Si b <= 34 Alors", "b = b + 1;", "FinSi", "FinSi", "c = c + 1;", "FinItérer",
        "printf(\"%d %d %d\\n\", a, b, c);"},
       "50 1 3\n"},
  };
  std::string units[2];
  std::vector<int> ids[2];
  int id = 0;
  for (const auto& c : cases) {
    ++id;
    TOBox box(TPrinterPage{4950, 7000});
    TAlgo2Orga conv;
    std::vector<std::string> lines = c.lines;
    ASSERT_TRUE(conv.Construit(box, lines)) << c.lines[3];
    for (int gotoMode = 0; gotoMode <= 1; ++gotoMode) {
      const Route r = route(box, cIni, gotoMode == 1);
      EXPECT_TRUE(r.ok || gotoMode == 1) << id << ": " << r.text;
      EXPECT_TRUE(r.ok || !r.text.empty()) << id;
      if (!r.ok) continue;
      units[gotoMode] += cUnit(r.text, id);
      ids[gotoMode].push_back(id);
    }
    for (int french = 0; french <= 1; ++french) {
      const Route b = route(box, bIni, false, static_cast<uint8_t>(french));
      EXPECT_TRUE(b.ok) << id << ": " << b.text;
      if (b.ok) {
        EXPECT_EQ(unbalanced(b.text), "") << id << "\n" << b.text;
      }
    }
  }
  for (int gotoMode = 0; gotoMode <= 1; ++gotoMode) {
    const std::string name = gotoMode ? "jumps" : "loops";
    writeFileAtomic(dir.file(name + ".c"), cBatch(units[gotoMode], ids[gotoMode], "static int a, b, c, w1, w2, w3, w4;\n"));
    const Built b = build("/usr/bin/gcc", {"-w", "-o", dir.file(name), dir.file(name + ".c")}, dir.file(name));
    ASSERT_TRUE(b.ok) << b.log;
    id = 0;
    for (const auto& c : cases) {
      ++id;
      if (std::find(ids[gotoMode].begin(), ids[gotoMode].end(), id) != ids[gotoMode].end()) {
        EXPECT_EQ(run(b, id), c.printed) << name << " " << id;
      }
    }
  }
}

// An endless loop holding a do-while loop and an endless loop that ends the outer one: the
// walk would write the outer loop's head twice. The program routes to what it computes, or
// is refused with a message; never a text that holds the loop where it does not belong.
TEST(RouteDifferential, LoopTheWalkWouldWriteTwiceIsNotMiswritten) {
  if (!std::filesystem::exists("/usr/bin/gcc")) GTEST_SKIP() << "gcc absent";
  RecordingMessageService messages;
  ScopedMessageService scope(messages);
  const IniFile cIni(routerData("c.ini"));
  const IniFile bIni(routerData("basic.ini"));
  TempDir dir;
  std::vector<std::string> lines{"c = 31;", "a = (c + 11) % 97;", "b = (a + 39) % 97;", "w1 = 0;", "Itérer", "w1 = w1 + 1;", "Si b <= 55 Alors", "Si a < 86 Alors", "a = (c + 19) % 97;", "Sinon", "a = (a + 2) % 97;", "FinSi", "c = (c + 27) % 97;", "FinSi", "SortirSi w1 > 2", "w2 = 0;", "Faire", "w2 = w2 + 1;", "w3 = 0;", "Répéter", "w3 = w3 + 1;", "c = (a + 9) % 97;", "Jusqu`à w3 >= 2", "c = (a + 20) % 97;", "TantQue w2 < 1", "w4 = 0;", "Itérer", "w4 = w4 + 1;", "w5 = 0;", "Faire", "w5 = w5 + 1;", "a = (c + 14) % 97;", "c = (b + 32) % 97;", "TantQue w5 < 2", "SortirSi w4 > 2", "Si c < 74 Alors", "printf(\"%d %d %d\\n\", a, b, c);", "b = (a + 38) % 97;", "Sinon", "c = (b + 40) % 97;", "FinSi", "FinItérer", "FinItérer", "printf(\"%d %d %d\\n\", a, b, c);"};
  TOBox box(TPrinterPage{4950, 7000});
  TAlgo2Orga conv;
  ASSERT_TRUE(conv.Construit(box, lines));
  const Route c = route(box, cIni, false);
  if (c.ok) {
    writeFileAtomic(dir.file("loop.c"), cBatch(cUnit(c.text, 1), {1}, "static int a, b, c, w1, w2, w3, w4, w5;\n"));
    const Built b = build("/usr/bin/gcc", {"-w", "-o", dir.file("loop"), dir.file("loop.c")}, dir.file("loop"));
    ASSERT_TRUE(b.ok) << b.log << c.text;
    EXPECT_EQ(run(b, 1), "30 81 16\n17 68 3\n9 55 17\n");
  } else {
    EXPECT_FALSE(c.text.empty());
  }
  const Route basic = route(box, bIni, false);
  if (basic.ok) EXPECT_EQ(unbalanced(basic.text), "") << basic.text;
  else EXPECT_FALSE(basic.text.empty());
}
