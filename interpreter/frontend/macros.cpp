// Macros kept as text and their substitution.
#include "frontend/macros.h"
#include "frontend/srctext.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <unordered_map>

#include "frontend/diagnostics.h"
#include "frontend/executor.h"
#include "frontend/expr.h"
#include "frontend/listing.h"
#include "frontend/state.h"

namespace {

// Stores macros as text and expands their uses by a recursive scan. expand copies literals and
// numbers through; for a macro name it takes the body, with the arguments put in by substitute,
// and scans the result again while the name sits in a set of disabled names, which stops endless
// recursion. Both tables of definitions draw numbers from one counter, so a number read earlier
// serves as a mark to roll back to. A statement is expanded first: an expression is evaluated
// directly, other text is appended to a temporary file that serves as the input while it runs.
std::unordered_map<std::string, G__textmacro> macros;
// Holds the same keys as macros, since names enter and leave both together. A redefinition takes a
// new number.
std::unordered_map<std::string, long> serials;  // order of definition, for the roll-back
// The body texts of the macro constants (kept as variables), with their serials: a macro
// argument is expanded with them before it is put in, except next to '#' or "##".
std::unordered_map<std::string, std::pair<std::string, long>> constants;
long nextSerial = 0;
// Lines are appended and stay until G__freetextmacros, so an outer expansion still being read from
// this file keeps its text while an inner one is added.
FILE* macrofile = nullptr;  // expansions run as statements, one per line

// Expanding an argument and rescanning a body each add one level; past the limit expand gives its
// text back unchanged.
constexpr int kMaxDepth = 64;  // nesting of expansions inside expansions

bool identStart(unsigned char c) { return std::isalpha(c) || c == '_' || c == '$'; }
bool identChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$'; }

// Copies a literal starting at text[i] (a quote) into out; i moves past it.
void copyLiteral(const std::string& text, size_t& i, std::string& out) {
  // text[i] must be a quote. A backslash takes the next character with it, so an escaped quote
  // does not close the literal; an unclosed one is copied up to the end of the text without a
  // report.
  const char quote = text[i];
  out.push_back(text[i++]);
  while (i < text.size()) {
    char c = text[i++];
    out.push_back(c);
    if (c == '\\' && i < text.size()) {
      out.push_back(text[i++]);
    } else if (c == quote) {
      return;
    }
  }
}

// Copies a number with its suffixes and exponent ("0x1Fu", "1e-5f").
void copyNumber(const std::string& text, size_t& i, std::string& out) {
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (identChar(c) || c == '.') {
      out.push_back(text[i++]);
      // A sign belongs to the number just after an exponent letter: in "1e-5f" the minus is taken,
      // in "1-5" the copy stops before it.
      if ((c == 'e' || c == 'E' || c == 'p' || c == 'P') && i < text.size() && (text[i] == '+' || text[i] == '-'))
        out.push_back(text[i++]);
      continue;
    }
    break;
  }
}

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return std::string();
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Splits the arguments of a call whose '(' is at text[open]; end is set past the ')'.
bool splitArguments(const std::string& text, size_t open, std::vector<std::string>* args, size_t* end) {
  // Counts the three bracket kinds together, so that commas inside a group do not split: "f(a,
  // (b,c))" gives "a" and "(b,c)". "f()" gives one empty argument.
  int depth = 0;
  std::string current;
  size_t i = open + 1;
  while (i < text.size()) {
    char c = text[i];
    if (c == '"' || c == '\'') {
      copyLiteral(text, i, current);
      continue;
    }
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') {
      if (depth == 0) {
        args->push_back(trim(current));
        *end = i + 1;
        return true;
      }
      --depth;
    }
    if (c == ',' && depth == 0) {
      args->push_back(trim(current));
      current.clear();
      ++i;
      continue;
    }
    current.push_back(c);
    ++i;
  }
  // The text ended before the closing ')': end is not set, though args may already hold the
  // arguments found so far.
  return false;
}

// Declared ahead because substitute and expand call each other. disabled is shared by the whole
// recursion: each name put in is taken out again once its own text is expanded.
std::string expand(const std::string& text, std::set<std::string>& disabled, int depth, bool withconstants = false);

// One token of a macro body: an identifier, a literal, a number, "##", a blank run or one
// other character.
std::vector<std::string> tokens(const std::string& body) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < body.size()) {
    unsigned char c = static_cast<unsigned char>(body[i]);
    std::string t;
    if (c == '"' || c == '\'') {
      copyLiteral(body, i, t);
    } else if (std::isdigit(c)) {
      copyNumber(body, i, t);
    } else if (identStart(c)) {
      while (i < body.size() && identChar(static_cast<unsigned char>(body[i]))) t.push_back(body[i++]);
    } else if (c == '#' && i + 1 < body.size() && body[i + 1] == '#') {
      t = "##";
      i += 2;
    } else if (std::isspace(c)) {
      while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
      // A whole blank run, line ends included, becomes one " ", the form substitute compares with.
      t = " ";
    } else {
      t.assign(1, body[i++]);
    }
    out.push_back(t);
  }
  return out;
}

std::string stringize(const std::string& arg) {
  std::string s = "\"";
  for (char c : arg) {
    // Quotes and backslashes get a backslash, so that the result reads back as the argument's own
    // text: "x" with its quotes becomes "\"x\"".
    if (c == '"' || c == '\\') s.push_back('\\');
    s.push_back(c);
  }
  return s + "\"";
}

// The body of a function-like macro with its arguments put in.
std::string substitute(const G__textmacro& m, const std::vector<std::string>& args, std::set<std::string>& disabled,
                       int depth) {
  // args must have as many entries as m.params, which expand checks before the call; the indexing
  // below relies on it.
  std::vector<std::string> t = tokens(m.body);
  auto param = [&](const std::string& s) -> int {
    for (size_t k = 0; k < m.params.size(); ++k)
      if (m.params[k] == s) return static_cast<int>(k);
    return -1;
  };
  auto nextNonBlank = [&](size_t k) {
    ++k;
    while (k < t.size() && t[k] == " ") ++k;
    return k;
  };
  std::string out;
  bool paste = false;
  for (size_t k = 0; k < t.size(); ++k) {
    const std::string& tok = t[k];
    if (tok == "#") {
      size_t n = nextNonBlank(k);
      if (n < t.size() && param(t[n]) >= 0) {
        // '#' takes the argument as written, without expansion. Moving k to n passes over the
        // blanks and the parameter name.
        out += stringize(args[param(t[n])]);
        k = n;
        continue;
      }
    }
    if (tok == "##") {
      while (!out.empty() && out.back() == ' ') out.pop_back();
      // The blanks before "##" are already removed from out, and this flag drops those after it.
      // With a = x and b = 1, "a ## b" gives "x1".
      paste = true;
      continue;
    }
    if (tok == " " && paste) continue;
    const int p = param(tok);
    if (p >= 0) {
      size_t n = nextNonBlank(k);
      const bool raw = paste || (n < t.size() && t[n] == "##");
      // Next to "##" the argument goes in as written; elsewhere it is expanded first, with the
      // macro constants, before the whole body is scanned again.
      out += raw ? args[p] : expand(args[p], disabled, depth + 1, true);
    } else {
      out += tok;
    }
    paste = false;
  }
  return out;
}

std::string expand(const std::string& text, std::set<std::string>& disabled, int depth, bool withconstants) {
  if (depth > kMaxDepth) return text;
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\'') {
      copyLiteral(text, i, out);
      continue;
    }
    if (std::isdigit(c)) {
      copyNumber(text, i, out);
      continue;
    }
    if (!identStart(c)) {
      out.push_back(text[i++]);
      continue;
    }
    size_t start = i;
    while (i < text.size() && identChar(static_cast<unsigned char>(text[i]))) ++i;
    const std::string name = text.substr(start, i - start);
    if (name == "defined") {
      // The operand names a macro: it is not substituted.
      out += name;
      // Copies up to the end of the operand: for "defined(X)" this takes "(X", and the ')' then
      // goes through the loop as an ordinary character.
      size_t j = i;
      while (j < text.size() && (text[j] == ' ' || text[j] == '\t' || text[j] == '(')) ++j;
      while (j < text.size() && identChar(static_cast<unsigned char>(text[j]))) ++j;
      out.append(text, i, j - i);
      i = j;
      continue;
    }
    auto found = macros.find(name);
    // A disabled name stays as text, so "#define x x + 1" is expanded once and its inner x is
    // left.
    if (found == macros.end() || disabled.count(name)) {
      const auto constant = withconstants && !disabled.count(name) ? constants.find(name) : constants.end();
      if (constant == constants.end()) {
        out += name;
        continue;
      }
      // The name is disabled here too, so that constants whose bodies name each other come to an
      // end.
      disabled.insert(name);
      out += expand(constant->second.first, disabled, depth + 1, true);
      disabled.erase(name);
      continue;
    }
    const G__textmacro& m = found->second;
    std::string body;
    if (m.function) {
      size_t j = i;
      while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
      std::vector<std::string> args;
      size_t end = 0;
      // Without a complete argument list the name is plain text. i still stands just after it, so
      // what follows is scanned normally.
      if (j >= text.size() || text[j] != '(' || !splitArguments(text, j, &args, &end)) {
        out += name;
        continue;
      }
      // splitArguments gives one empty argument for "f()"; it is dropped for a macro without
      // parameters and kept as an empty argument for a macro with one.
      if (m.params.empty() && args.size() == 1 && args[0].empty()) args.clear();
      if (args.size() != m.params.size()) {
        G__fprinterr(G__errstream, "Erreur: %s paramètres pour la macro %s",
                     args.size() < m.params.size() ? "trop peu de" : "trop de", name.c_str());
        G__genericerror(nullptr);
        out += name;
        // After the error the name stays in the output, but its argument list is passed over and
        // left out.
        i = end;
        continue;
      }
      i = end;
      body = substitute(m, args, disabled, depth);
    } else {
      body = m.body;
    }
    // Disabled after substitute has expanded the arguments, so a nested use works: with f(x) as
    // x+1, "f(f(1))" expands the inner f while f is still enabled.
    disabled.insert(name);
    // The blanks keep the expansion from joining its neighbours: "-M" with M as "-1" gives "- -1",
    // not "--1".
    out += ' ';
    out += expand(body, disabled, depth + 1, withconstants);
    out += ' ';
    disabled.erase(name);
  }
  return out;
}

bool isExpressionText(const std::string& text) {
  const std::string t = trim(text);
  // An empty expansion counts as a statement and goes through the macro file.
  if (t.empty() || t[0] == '{') return false;
  size_t i = 0;
  std::string scratch;
  int depth = 0;
  while (i < t.size()) {
    char c = t[i];
    if (c == '"' || c == '\'') {
      copyLiteral(t, i, scratch);
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')') --depth;
    // Within parentheses these characters do not count; outside them they mark a statement or a
    // block.
    if ((c == ';' || c == '{' || c == '}') && depth == 0) return false;
    ++i;
  }
  size_t e = 0;
  while (e < t.size() && identChar(static_cast<unsigned char>(t[e]))) ++e;
  static const char* const words[] = {"if", "for", "while", "do", "switch", "return", "break", "continue",
                                      "goto", "int", "char", "long", "short", "unsigned", "signed", "float",
                                      "double", "static", "const", "void", "bool"};
  // The whole leading word is compared, so "format(1)" is not taken for a "for".
  const std::string first = t.substr(0, e);
  for (const char* w : words)
    if (first == w) return false;
  return true;
}

}  // namespace

void G__definetextmacro(const std::string& name, const G__textmacro& macro) {
  macros[name] = macro;
  serials[name] = nextSerial++;
}

void G__noteconstantmacro(const std::string& name, const std::string& body) {
  constants[name] = {trim(body), nextSerial++};
}

std::string G__constantmacrobody(const std::string& name) {
  const auto it = constants.find(name);
  return it == constants.end() ? std::string() : it->second.first;
}

// A mark for G__freetextmacrosfrom: the next definition gets exactly this number.
long G__textmacroserial() { return nextSerial; }

// Removes the definitions numbered serial or higher and lets the counter go on from there. With
// mark 3, definitions 3 and 4 go while 0 to 2 stay, and the next one is 3 again.
void G__freetextmacrosfrom(long serial) {
  for (auto it = serials.begin(); it != serials.end();) {
    if (it->second >= serial) {
      // Must come before the erase from serials, which destroys the key it->first.
      macros.erase(it->first);
      it = serials.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = constants.begin(); it != constants.end();) {
    if (it->second.second >= serial) it = constants.erase(it);
    else ++it;
  }
  nextSerial = serial;
}

void G__listmacros(FILE* out, const char* name) {
  std::vector<std::pair<long, std::string>> order;
  for (const auto& m : serials)
    if (!name || !*name || m.first == name) order.emplace_back(m.second, m.first);
  // The hash table has no useful order; sorting by number lists the macros as they were defined.
  std::sort(order.begin(), order.end());
  for (const auto& o : order) {
    const G__textmacro& m = macros[o.second];
    std::string params;
    if (m.function) {
      params = "(";
      for (size_t i = 0; i < m.params.size(); ++i) params += (i ? "," : "") + m.params[i];
      params += ")";
    }
    const std::string line = "#define " + o.second + params + " " + m.body + "\n";
    if (G__pagedprint(out, line.c_str())) break;
  }
}

// The pointer goes into the table: it holds until the macro is removed, and a redefinition changes
// the text behind it.
const G__textmacro* G__findtextmacro(const std::string& name) {
  if (macros.empty()) return nullptr;
  auto it = macros.find(name);
  return it == macros.end() ? nullptr : &it->second;
}

// A noted constant body is dropped as well, but the result counts just the text macros.
int G__undeftextmacro(const std::string& name) {
  serials.erase(name);
  constants.erase(name);
  return macros.erase(name) ? 1 : 0;
}

void G__freetextmacros() {
  macros.clear();
  serials.clear();
  constants.clear();
  nextSerial = 0;
  // Closing a file made by tmpfile also deletes it; with the pointer null, the next statement
  // makes a new one.
  if (macrofile) std::fclose(macrofile);
  macrofile = nullptr;
}

std::string G__expandmacros(const std::string& text) {
  if (macros.empty()) return text;  // constants are put in only inside a macro's arguments
  std::set<std::string> disabled;
  return expand(text, disabled, 0);
}

// Looks at names alone: a function-like macro counts even where no '(' follows, so 1 does not
// promise that the expansion changes the text.
int G__usesmacros(const std::string& text) {
  if (macros.empty()) return 0;
  size_t i = 0;
  std::string scratch;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\'') {
      copyLiteral(text, i, scratch);
      continue;
    }
    if (std::isdigit(c)) {
      copyNumber(text, i, scratch);
      continue;
    }
    if (!identStart(c)) {
      ++i;
      continue;
    }
    size_t start = i;
    while (i < text.size() && identChar(static_cast<unsigned char>(text[i]))) ++i;
    if (macros.count(text.substr(start, i - start))) return 1;
  }
  return 0;
}

int G__macroneedsbody(const std::string& text) {
  const std::string t = trim(G__expandmacros(text));
  size_t e = 0;
  while (e < t.size() && identChar(static_cast<unsigned char>(t[e]))) ++e;
  const std::string first = t.substr(0, e);
  if (first != "for" && first != "while" && first != "if" && first != "switch") return 0;
  size_t open = t.find('(', e);
  if (open == std::string::npos || t.find_first_not_of(" \t", e) != open) return 0;
  std::vector<std::string> parts;
  size_t end = 0;
  if (!splitArguments(t, open, &parts, &end)) return 0;
  // t is trimmed, so a ')' that ends it means nothing follows the header: "for(i=0;i<3;i++)" gives
  // 1, "while(x) y();" gives 0.
  return end == t.size() ? 1 : 0;
}

bool G__readmacrostatement(const std::string& expanded) {
  if (!macrofile) macrofile = std::tmpfile();
  if (!macrofile) return false;
  // One line, so that the line count of the calling file stays right.
  std::string line = expanded;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  std::fseek(macrofile, 0, SEEK_END);
  // The start of the new line, to which the stream goes back once the line is written.
  const long position = std::ftell(macrofile);
  // Read as the inside of a block, so that a declaration belongs to the enclosing one.
  std::fprintf(macrofile, "%s;}\n", line.c_str());
  std::fflush(macrofile);
  G__ifile.stream = macrofile;
  // With no file index, G__fgetc sets no line flags and looks for no breakpoints. The line number
  // of G__ifile is left as it was.
  G__ifile.fileindex = -1;
  std::fseek(macrofile, position, SEEK_SET);
  return true;
}

G__value G__execmacrostatement(const std::string& text, G__value* result) {
  const std::string expanded = G__expandmacros(text);
  if (isExpressionText(expanded)) return G__getexpr(expanded.c_str());
  G__filecursor saved = G__ifile;
  // Saving the cursor alone is not enough: the caller may itself be reading from the macro file,
  // whose position moves when a line is appended.
  const long savedposition = saved.stream ? G__srctell(saved.stream) : 0;
  if (!G__readmacrostatement(expanded)) {
    G__genericerror("Erreur: fichier de macros impossible à créer");
    return G__nullvalue;
  }
  const int savedmarks = G__skiplinemarks;
  // Line ends read from the macro file must not mark lines or stop at breakpoints; the former
  // value returns after the run, which keeps nested runs right.
  G__skiplinemarks = 1;
  G__enterinblock = 1;
  G__value v = G__exec_statement(result);
  G__skiplinemarks = savedmarks;
  G__ifile = saved;
  if (G__ifile.stream) G__srcseek(G__ifile.stream, savedposition);
  return v;
}
