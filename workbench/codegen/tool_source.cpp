/*
 * Holds the keywords of each target language and the passes that tidy generated source: stripping,
 * indenting and aligning comments, negating tests, dropping empty or needless blocks. The passes
 * that look inside a line rely on skipLiteral, directly or through findInCode, scanCode and
 * mapCode, so quoted text is not taken for code. The services without tokens follow the global
 * LangChar, while Contraire and the block removers follow the language given to the constructor;
 * Create must therefore run again when LangChar changes. CommentMarker must be set too, since an
 * empty one makes every line look free of comments.
 */
#include "codegen/tool_source.h"

#include <algorithm>
#include <string_view>

#include "codegen/toolchain.h"
#include "common/common_services.h"
#include "common/string_utils.h"

// Shared by every pass that splits a line into code and comment, through markerPos.
std::string CommentMarker;
// Null until Create runs; each Create destroys the previous object, so references to it must not
// be kept.
std::unique_ptr<TToolSource> ToolSource;

namespace {

// ---- Literals ---------------------------------------------------------------------------

enum class Literals { C, Pascal, Basic };

Literals literalsOf(char lang) {
  if (lang == 'p') return Literals::Pascal;
  if (lang == 'b' || lang == 'f' || lang == 'g') return Literals::Basic;
  // Languages not named above get the C rules.
  return Literals::C;
}

// When a literal opens at i, the position just past it (its closing quote, or the end of
// its line when it is not closed); otherwise i itself.
size_t skipLiteral(std::string_view s, size_t i, Literals rules) {
  // Reads s[i] unchecked, so i must be below s.size().
  const char q = s[i];
  const bool opens = rules == Literals::C ? (q == '"' || q == '\'')
                     : rules == Literals::Pascal ? q == '\''
                                                 : q == '"';
  if (!opens) return i;
  size_t j = i + 1;
  while (j < s.size()) {
    const char c = s[j];
    // The line end is left outside the literal, so a stray apostrophe hides the rest of its own
    // line and not the lines after it.
    if (c == '\r' || c == '\n') return j;
    if (rules == Literals::C && c == '\\') {
      // The escaped character is skipped with its backslash, so \" does not close the literal; min
      // covers a backslash that ends the text.
      j = std::min(j + 2, s.size());
      continue;
    }
    if (c == q) {
      // Pascal and Basic write a quote inside a literal by doubling it: 'it''s' is one literal of
      // 7 characters, not two.
      if (rules != Literals::C && j + 1 < s.size() && s[j + 1] == q) {
        j += 2;
        continue;
      }
      return j + 1;
    }
    ++j;
  }
  return s.size();
}

// Position of the first pattern outside literals (and, for C, outside "/* */" comments
// unless the pattern opens one); npos when none.
size_t findInCode(std::string_view s, std::string_view pattern, Literals rules) {
  if (pattern.empty()) return std::string_view::npos;
  // A pattern that itself opens a block comment must be found, not skipped over.
  const bool skipBlocks = rules == Literals::C && pattern.substr(0, 2) != "/*";
  size_t i = 0;
  while (i < s.size()) {
    size_t j = skipLiteral(s, i, rules);
    if (j != i) {
      i = j;
      continue;
    }
    // Tested after the literal check, so a match inside quotes does not count, and before the
    // comment skip.
    if (s.compare(i, pattern.size(), pattern) == 0) return i;
    if (skipBlocks && s.compare(i, 2, "/*") == 0) {
      size_t end = s.find("*/", i + 2);
      // An unclosed comment hides everything to the end of the text.
      i = end == std::string_view::npos ? s.size() : end + 2;
      continue;
    }
    ++i;
  }
  return std::string_view::npos;
}

// Position of CommentMarker in the line's code; npos when the line has no comment.
size_t markerPos(std::string_view line, Literals rules) {
  return findInCode(line, CommentMarker, rules);
}

// Calls visit(i) for every position i of s in [from, end) that lies outside literals, and
// returns the first position for which it answers true; npos when it never does.
template <typename F>
size_t scanCode(std::string_view s, size_t from, size_t end, Literals rules, F visit) {
  size_t i = from;
  while (i < end) {
    // The whole of s is examined, so a literal crossing end is still recognised; it carries i past
    // end and the loop stops.
    size_t j = skipLiteral(s, i, rules);
    if (j != i) {
      i = j;
      continue;
    }
    if (visit(i)) return i;
    ++i;
  }
  return std::string_view::npos;
}

// Position of the ")" matching the "(" at open, outside literals; npos when unbalanced.
size_t matchingParen(std::string_view s, size_t open, Literals rules) {
  // For "(a(b))" opened at 0, depth runs 1, 2, 1, 0 and the result is 5. s[open] must be "(" for
  // the count to start at 1.
  int depth = 0;
  return scanCode(s, open, s.size(), rules, [&](size_t i) {
    if (s[i] == '(') ++depth;
    return s[i] == ')' && --depth == 0;
  });
}

// Applies f to every stretch of s that lies outside literals, keeping the literals as
// they are.
template <typename F>
std::string mapCode(std::string_view s, Literals rules, F f) {
  std::string out;
  size_t start = 0, i = 0;
  while (i < s.size()) {
    size_t j = skipLiteral(s, i, rules);
    if (j == i) {
      ++i;
      continue;
    }
    out += f(std::string(s.substr(start, i - start)));
    out.append(s.substr(i, j - i));
    start = i = j;
  }
  // The last stretch is passed on even when empty, as after a closing quote, so f must accept an
  // empty string.
  out += f(std::string(s.substr(start)));
  return out;
}

// ---- Words --------------------------------------------------------------------------------

bool isWordChar(char c) {
  // Without the cast, accented letters (0xC0 and up in Windows-1252) would be negative where char
  // is signed, and would split words.
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
         u >= 0xC0;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string lower(std::string s) {
  for (char& c : s) c = LowerChar(c);
  return s;
}

std::string firstWord(const std::string& line, uint16_t flags) { return NthWord(1, line, flags); }

// Position of the first whole-word occurrence of word outside literals; npos when none.
size_t findWord(std::string_view s, std::string_view word, Literals rules) {
  // Both neighbours must be non-word characters: in "While Dox Do" the word "Do" is found at 10,
  // not at 6.
  return scanCode(s, 0, s.size(), rules, [&](size_t i) {
    return (i == 0 || !isWordChar(s[i - 1])) && i + word.size() <= s.size() &&
           (i + word.size() == s.size() || !isWordChar(s[i + word.size()])) &&
           s.substr(i, word.size()) == word;
  });
}

// Number of ";" at parenthesis depth 0 outside literals, and whether the last of them is
// the text's last character.
int topLevelSemicolons(std::string_view code, Literals rules, bool& endsWithOne) {
  // The two ";" inside "for(i=0;i<3;i++) x();" sit at depth 1, so the count is 1. Testing depth <=
  // 0 keeps an extra ")" from hiding what follows it.
  int depth = 0, count = 0;
  size_t last = std::string_view::npos;
  scanCode(code, 0, code.size(), rules, [&](size_t i) {
    if (code[i] == '(') ++depth;
    if (code[i] == ')') --depth;
    if (code[i] == ';' && depth <= 0) {
      ++count;
      last = i;
    }
    // Answering false throughout makes scanCode visit the whole text.
    return false;
  });
  // Trailing blanks would make this false, so the caller trims the code first.
  endsWithOne = count > 0 && last == code.size() - 1;
  return count;
}

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

bool endsWith(std::string_view s, std::string_view p) {
  return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// ---- Negation ---------------------------------------------------------------------------

// Basic: every comparison operator turned into its opposite, then And and Or exchanged.
std::string negateBasic(const std::string& code) {
  // "A<>1 And B<2" becomes "A= 1 Or B>=2". Two-character operators are tried before single ones,
  // otherwise "<>" would be turned as "<" and then ">".
  return mapCode(code, Literals::Basic, [](const std::string& part) {
    std::string out;
    for (size_t i = 0; i < part.size(); ++i) {
      const char c = part[i];
      const char n = i + 1 < part.size() ? part[i + 1] : '\0';
      if (c == '<' && n == '>') {
        out += "= ";
        ++i;
      } else if (c == '<' && n == '=') {
        out += ">";
        ++i;
      } else if (c == '>' && n == '=') {
        out += "<";
        ++i;
      } else if (c == '=') {
        out += "<>";
      } else if (c == '<') {
        out += ">=";
      } else if (c == '>') {
        out += "<=";
      } else {
        out += c;
      }
    }
    return SwapWords("And", "Or", out);
  });
}

// C and Pascal: the first parenthesised group of the code is the condition. An existing
// negation of the whole group (before it, or as its whole content) is taken away;
// otherwise the group is negated.
std::string negateGroup(const std::string& code, char lang, const std::string& negation) {
  const Literals rules = literalsOf(lang);
  const bool pascal = lang == 'p';
  const size_t open = findInCode(code, "(", rules);
  if (open == std::string::npos) {
    // No parenthesis: negate the whole text, keeping the blanks around it.
    const size_t b = code.find_first_not_of(" \t");
    // Blank text holds no condition and stays as it is.
    if (b == std::string::npos) return code;
    const size_t e = code.find_last_not_of(" \t") + 1;
    return code.substr(0, b) + negation + "(" + code.substr(b, e - b) + ")" + code.substr(e);
  }
  const size_t close = matchingParen(code, open, rules);
  if (close == std::string::npos) {
    std::string out = code;
    out.insert(open + 1, negation + "(");
    return out + ")";
  }
  const std::string before = code.substr(0, open);
  const std::string inner = code.substr(open + 1, close - open - 1);
  const std::string after = code.substr(close + 1);

  // Negation operator just before the group: remove it ("!(x)" -> "(x)", "Not(x)" -> "(x)").
  const std::string head = TrimEnd(before);
  // Pascal ignores case and needs a word boundary before "Not", so a call such as IsNot(x) is not
  // taken for a negation.
  if (endsWith(pascal ? lower(head) : head, pascal ? lower(negation) : negation) &&
      (!pascal || head.size() == negation.size() || !isWordChar(head[head.size() - negation.size() - 1]))) {
    std::string kept = head.substr(0, head.size() - negation.size());
    // "if!(x)" leaves "if", and the blank gives "if (x)".
    if (!kept.empty() && isWordChar(kept.back())) kept += ' ';
    return kept + "(" + inner + ")" + after;
  }
  // The group holds nothing but a negated group: unwrap it ("(!(x))" -> "(x)").
  const std::string core = TrimAll(inner);
  const std::string opener = negation + "(";
  // The parenthesis opened by the negation must close at the very end of the group. In "(!(a) &&
  // !(b))" it closes earlier, so the whole group is negated instead of losing its first "!".
  if (core.size() > opener.size() &&
      (pascal ? lower(core.substr(0, opener.size())) == lower(opener) : startsWith(core, opener)) &&
      matchingParen(core, opener.size() - 1, rules) == core.size() - 1) {
    return before + "(" + core.substr(opener.size(), core.size() - opener.size() - 1) + ")" + after;
  }
  // Pascal needs no parentheses around a test, so "If(x) Then" becomes "If Not(x) Then". C does
  // need them, so "if(x)" becomes "if(!(x))" below.
  if (pascal) {
    std::string lead = before;
    if (!lead.empty() && isWordChar(lead.back())) lead += ' ';
    return lead + negation + "(" + inner + ")" + after;
  }
  return before + "(" + negation + "(" + inner + "))" + after;
}

}  // namespace

// ---- Tokens -------------------------------------------------------------------------------

TToolSource::TToolSource(char lang) : lang_(lang) {
  switch (lang) {
    case 'b':
      // Begin and end markers are identical in Basic, so the block removers tell them apart by
      // position alone.
      BlockBegin = "''";
      BlockEnd = "''";
      BlockEndStatement = "''";
      StatementEnd = "";
      RoutineEnd = "Return";
      RepeatHead = "Repeat";
      WhileDo = " Do";
      WhileHead = "While ";
      RepeatTail = "Until ";
      EndlessTail = "Until FALSE";
      WhileEnd = "EndWhile";
      LoopExit = "Break EndIf";
      IfHead = "If ";
      IfThen = " Then ";
      IfElse = "Else";
      IfEnd = "EndIf";
      Negation = "Not";
      JumpTo = "Goto ";
      break;
    case 'c':
      BlockBegin = "{";
      BlockEnd = "}";
      BlockEndStatement = "}";
      StatementEnd = ";";
      RoutineEnd = "}";
      RepeatHead = "do";
      WhileDo = "";
      WhileHead = "while";
      RepeatTail = "while";
      EndlessTail = "while(1)";
      WhileEnd = "}";
      LoopExit = "break;";
      IfHead = "if";
      IfThen = "";
      IfElse = "else";
      IfEnd = "}";
      Negation = "!";
      JumpTo = "goto ";
      break;
    case 'p':
      BlockBegin = "Begin";
      BlockEnd = "End";
      BlockEndStatement = "End;";
      StatementEnd = ";";
      RoutineEnd = "End;";
      RepeatHead = "Repeat";
      WhileDo = " Do";
      // This head already opens the parenthesis, unlike "If" here and "while" in C, so the text
      // placed after it has to close it.
      WhileHead = "While(";
      RepeatTail = "Until ";
      EndlessTail = "Until FALSE";
      WhileEnd = "End;";
      LoopExit = "Break;";
      IfHead = "If";
      IfThen = " Then ";
      IfElse = "Else";
      IfEnd = "End;";
      Negation = "Not";
      JumpTo = "Goto ";
      break;
    default:
      // No token is assigned for other languages; the block removers return at once while
      // BlockBegin is empty.
      break;
  }
}

// Takes LangChar as it stands now; a later change does not reach the object.
void TToolSource::Create() { ToolSource = std::make_unique<TToolSource>(LangChar); }

// ---- Services without tokens ----------------------------------------------------------------

std::string TToolSource::SansCommentaires(const std::string& text) {
  const Literals rules = literalsOf(LangChar);
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    size_t j = skipLiteral(text, i, rules);
    if (j != i) {
      out.append(text, i, j - i);
      i = j;
      continue;
    }
    if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      size_t end = text.find("*/", i + 2);
      i = end == std::string::npos ? text.size() : end + 2;
      continue;
    }
    if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      // The line end stays; a text with bare LF line ends keeps them too.
      size_t end = text.find_first_of("\r\n", i + 2);
      i = end == std::string::npos ? text.size() : end;
      continue;
    }
    out += text[i++];
  }
  return out;
}

void TToolSource::AjouteAvantCommentaire(const std::string& add, std::string& line) {
  const size_t p = markerPos(line, literalsOf(LangChar));
  if (p == std::string::npos) {
    line += add;
    return;
  }
  // Steps back over blanks and ";" so that the addition joins the statement: adding "+2" to "x =
  // 1; // n" gives "x = 1+2; // n". Without a comment the addition goes after everything, ";"
  // included.
  size_t k = p;
  while (k > 0 && (isBlank(line[k - 1]) || line[k - 1] == ';')) --k;
  line.insert(k, add);
}

void TToolSource::RetireAvantCommentaire(int n, std::string& line) {
  if (n <= 0) return;
  const size_t count = static_cast<size_t>(n);
  const size_t p = markerPos(line, literalsOf(LangChar));
  if (p == std::string::npos) {
    // Without a comment a final ";" counts among the n characters removed.
    line = TrimEnd(line);
    line.resize(line.size() > count ? line.size() - count : 0);
    return;
  }
  // Blanks and ";" before the comment are kept and not counted: n = 2 turns "x+1; // a" into "x;
  // // a".
  size_t k = p;
  while (k > 0 && (isBlank(line[k - 1]) || line[k - 1] == ';')) --k;
  const size_t start = k > count ? k - count : 0;
  line.erase(start, k - start);
}

bool TToolSource::ConditionSimple(const std::string& text) {
  // An operator other than "!", a comma or a tab makes the answer false; empty text answers true.
  return std::all_of(text.begin(), text.end(), [](char c) {
    return isWordChar(c) || c == ' ' || c == '!' || c == '(' || c == ')';
  });
}

std::string TToolSource::MajusculesMotsCles(const std::string& text) {
  static const char* const kWords[] = {"if",    "then",  "else",  "endif",    "repeat",
                                       "until", "while", "endwhile", "for"};
  return mapCode(text, literalsOf(LangChar), [](std::string part) {
    size_t i = 0;
    while (i < part.size()) {
      if (!isWordChar(part[i])) {
        ++i;
        continue;
      }
      size_t e = i;
      while (e < part.size() && isWordChar(part[e])) ++e;
      // A view into part itself: it stays valid because capitalising changes a character in place
      // and not the length.
      const std::string_view word(part.data() + i, e - i);
      for (const char* k : kWords)
        if (word == k) part[i] = UpperChar(part[i]);
      i = e;
    }
    return part;
  });
}

std::string TToolSource::IndenteTexte(const std::string& text) {
  std::vector<std::string> lines = TextToLines(text);
  // '?' selects LangChar; the comment column Indente returns is not needed here.
  Indente(lines, 2, '?');
  return LinesToText(lines);
}

int TToolSource::Indente(std::vector<std::string>& lines, int step, char lang) {
  if (lang == '?') lang = LangChar;
  const Literals rules = literalsOf(lang);
  // Line feeds go; a carriage return inside an entry ends a line.
  std::vector<std::string> src;
  for (const std::string& entry : lines) {
    // One entry can become several: "a\r\nb" gives two lines and "a\r\n" gives "a" and an empty
    // one, so lines may grow.
    std::string s;
    for (char c : entry)
      if (c != '\n') s += c;
    size_t start = 0, cr;
    while ((cr = s.find('\r', start)) != std::string::npos) {
      src.push_back(s.substr(start, cr - start));
      start = cr + 1;
    }
    src.push_back(s.substr(start));
  }
  // The tokens are written "Begin" or "EndIf" in these two languages, while the lists below are in
  // lower case.
  const bool lowerKeys = lang == 'b' || lang == 'p';
  auto keyword = [&](const std::string& t) {
    std::string k = TrimAll(firstWord(t, 4 | 64));
    return lowerKeys ? lower(k) : k;
  };
  auto nextWord = [&](size_t i, bool lowered) {
    // On the last line there is no next word, and any extra indent it asks for is simply unused.
    if (i + 1 >= src.size()) return std::string();
    std::string w = firstWord(TrimAll(src[i + 1]), 0);
    return lowered ? lower(w) : w;
  };
  auto in = [](const std::string& w, std::initializer_list<const char*> list) {
    for (const char* s : list)
      if (w == s) return true;
    return false;
  };

  // level is the current column, nesting holds the columns to return to, and pendingExtra shifts
  // just the next line, for a body without a block.
  int level = 0, maxColumn = 0, pendingExtra = 0;
  std::vector<int> nesting;
  bool inAsm = false;
  auto open = [&] {
    nesting.push_back(level);
    level += step;
  };
  auto close = [&] {
    // A closing word with no matching opening one steps back once, but not below column 0, so
    // unbalanced source still gets indented.
    if (nesting.empty()) {
      level -= step;
    } else {
      level = nesting.back();
      nesting.pop_back();
    }
    if (level < 0) {
      level = 0;
      nesting.clear();
    }
  };
  auto write = [&](int column, const std::string& t) {
    // Very deep nesting stops moving right at column 80.
    column = std::clamp(column, 0, 80);
    return std::string(static_cast<size_t>(column), ' ') + t;
  };

  std::vector<std::string> out;
  out.reserve(src.size());
  for (size_t i = 0; i < src.size(); ++i) {
    const std::string t = TrimAll(src[i]);
    // Taken and reset at once, so the shift applies to one line.
    const int extra = pendingExtra;
    pendingExtra = 0;
    std::string written;
    // A line starting with this character loses it and is written from the first column; its
    // keywords do not affect the nesting.
    if (!t.empty() && t[0] == '\xA3') {
      written = t.substr(1);
    } else {
      const std::string kw = keyword(t);
      switch (lang) {
        case 'c':
          if (inAsm && kw != "endasm") {
            // Inside the block the nesting is ignored: lines whose first word contains "_" start
            // in the first column, the others two blanks in.
            written = firstWord(t, 0).find('_') != std::string::npos ? t : "  " + t;
            break;
          }
          // The statement form "asm volatile ( ... );" is indented as any statement: only
          // the block form ends at "endasm".
          if (kw == "asm" && t.find('(') == std::string::npos) {
            inAsm = true;
            written = "  " + t;
            break;
          }
          inAsm = false;
          // Closing before the write and opening after it puts both braces at the outer level:
          // "{", "x;", "}" with step 2 land in columns 0, 2, 0.
          if (kw == "}") close();
          written = write(level + extra, t);
          if (kw == "{") open();
          // When the next line is another "if" no shift is asked for, so in a chain of tests only
          // the final statement moves right.
          if (in(kw, {"if", "else", "do"}) && !in(nextWord(i, false), {"{", "if", "else"}))
            pendingExtra = step;
          break;
        case 'f':
          if (kw == "}") close();
          written = write(level + extra, t);
          if (kw == "{") open();
          if (in(kw, {"Si", "Sinon", "Répéter", "Faire", "Tant_que", "Pour"}) &&
              !in(nextWord(i, false), {"{", "Si", "Sinon"}))
            pendingExtra = step;
          break;
        case 'p':
          // A line ending in ":" goes to the first column and leaves the nesting alone.
          if (!t.empty() && t.back() == ':') {
            written = t;
            break;
          }
          if (in(kw, {"end", "until"})) close();
          written = write(level + extra, t);
          if (in(kw, {"begin", "repeat", "asm"})) open();
          if (in(kw, {"if", "else", "while"}) && !in(nextWord(i, true), {"begin", "if", "else"}))
            pendingExtra = step;
          break;
        case 'b':
          if (in(kw, {"endif", "endwhile", "until", "next"})) close();
          if (kw == "else") {
            // Returns to the column of the matching "If" without popping it, because "EndIf" still
            // has to; the lines after "Else" then move in one step again.
            level = nesting.empty() ? std::max(level - step, 0) : nesting.back();
            written = write(level + extra, t);
            level += step;
            break;
          }
          written = write(level + extra, t);
          if (in(kw, {"for", "while", "repeat", "if"})) open();
          break;
        default:
          written = write(level + extra, t);
          break;
      }
    }
    const size_t p = markerPos(written, rules);
    // Columns count from 1, as AligneCommentaires expects; the result is 0 when no line has a
    // comment.
    if (p != std::string::npos) maxColumn = std::max(maxColumn, static_cast<int>(p) + 1);
    out.push_back(std::move(written));
  }
  lines = std::move(out);
  return maxColumn;
}

void TToolSource::AligneCommentaires(std::vector<std::string>& lines, uint8_t column, int firstLine) {
  const Literals rules = literalsOf(LangChar);
  for (size_t i = static_cast<size_t>(std::max(firstLine, 0)); i < lines.size(); ++i) {
    std::string t = TrimEnd(lines[i]);
    const size_t p = markerPos(t, rules);
    if (p == std::string::npos) continue;
    // Columns 0 and 1 mean that the comments are to be removed, not aligned.
    if (column < 2) {
      t = TrimEnd(t.substr(0, p));
    } else if (p + 1 < column) {
      // With the marker at index 6 and column 10, three blanks put it at index 9. A comment
      // already at or beyond the column is not moved.
      t.insert(p, column - (p + 1), ' ');
    }
    lines[i] = std::move(t);
  }
}

void TToolSource::SupprimeLignesVides(std::vector<std::string>& lines, int firstLine) {
  size_t i = static_cast<size_t>(std::max(firstLine, 0));
  // The last line is not examined, so it stays even when blank.
  while (i + 1 < lines.size()) {
    const std::string t = TrimAll(lines[i]);
    if (t.empty()) {
      lines.erase(lines.begin() + static_cast<long>(i));
      continue;
    }
    // This character alone on a line asks for a blank line to be kept. It is cleared and stepped
    // over here, so a second run would delete the line.
    if (t == "\xB2") lines[i].clear();
    ++i;
  }
}

void TToolSource::CommentairesVisibles(std::vector<std::string>& lines) {
  const char lang = LangChar;
  if (lang != 'c' && lang != 'p') return;
  const char* openMark = lang == 'c' ? "/*" : "(*";
  const char* closeMark = lang == 'c' ? "*/" : "*)";
  for (std::string& line : lines) {
    const std::string t = TrimAll(line);
    // Only lines that are a comment from their first character are converted, and a bare "//" is
    // left alone. The converted line loses its indentation.
    if (t.size() <= 2 || !startsWith(t, "//")) continue;
    const std::string body = t.substr(2);
    // A comment that holds the closing mark would end early: it stays a line comment.
    if (body.find(closeMark) != std::string::npos) continue;
    line = openMark + body + closeMark;
  }
}

void TToolSource::CommentairesCaches(std::vector<std::string>& lines) {
  const char lang = LangChar;
  for (std::string& line : lines) {
    const std::string t = TrimAll(line);
    if (t.size() <= 2) continue;
    // Lines of more than two characters lose their outer blanks even when they hold no comment.
    line = t;
    // Languages other than C and Pascal have no mark here, so their lines are just trimmed.
    const char* openMark = lang == 'c' ? "/*" : lang == 'p' ? "(*" : nullptr;
    const char* closeMark = lang == 'c' ? "*/" : "*)";
    if (openMark == nullptr || !startsWith(t, openMark)) continue;
    std::string body = t.substr(2);
    // Exactly the closing mark goes, so that a comment round-trips unchanged.
    if (endsWith(body, closeMark)) body.resize(body.size() - 2);
    line = "//" + body;
  }
}

void TToolSource::SupprimeCommentaires(std::vector<std::string>& lines, int firstLine) {
  if (lines.size() <= 3) return;
  const std::string marker = CommentMarker.substr(0, 2);
  size_t i = static_cast<size_t>(std::max(firstLine, 0));
  while (i + 1 < lines.size()) {
    const std::string t = TrimAll(lines[i]);
    // The first of two adjacent blank lines goes and the index stays put, so a run of blanks
    // shrinks to one.
    const bool blankPair = t.empty() && TrimAll(lines[i + 1]).empty();
    if (blankPair || (!marker.empty() && startsWith(t, marker)))
      lines.erase(lines.begin() + static_cast<long>(i));
    else
      ++i;
  }
}

// ---- Services with tokens ---------------------------------------------------------------

std::string TToolSource::Contraire(const std::string& line) const {
  if (lang_ != 'b' && lang_ != 'c' && lang_ != 'p') return line;
  const Literals rules = literalsOf(lang_);
  // The comment is set aside first, so its parentheses and operators are not negated: "if(a) //
  // b(c)" becomes "if(!(a)) // b(c)".
  const size_t p = markerPos(line, rules);
  const std::string code = p == std::string::npos ? line : line.substr(0, p);
  const std::string comment = p == std::string::npos ? std::string() : line.substr(p);
  if (lang_ == 'b') return negateBasic(code) + comment;
  return negateGroup(code, lang_, Negation) + comment;
}

void TToolSource::SupprimeBlocsVides(std::vector<std::string>& lines) const {
  if (BlockBegin.empty() || lines.size() <= 2) return;
  const Literals rules = literalsOf(lang_);
  // i is the block's first line, i - 1 its head and i - 2 the line before that. The size is read
  // again on each turn because lines disappear.
  for (size_t i = 2; i + 4 <= lines.size(); ++i) {
    if (firstWord(lines[i], 2) != BlockBegin || firstWord(lines[i + 1], 0) != BlockEnd) continue;
    const std::string twoBefore = TrimStart(lines[i - 2]);
    if (twoBefore.empty() || twoBefore[0] == '#' || twoBefore[0] == '/') continue;
    const std::string head = lower(firstWord(lines[i - 1], 64));
    if (head == "do" || head == "for") continue;
    // Callers erase from the highest index down, so the lower indices still name the same lines.
    auto eraseAt = [&](size_t k) { lines.erase(lines.begin() + static_cast<long>(k)); };
    if (head == "while") {
      eraseAt(i + 1);
      eraseAt(i);
      std::string& h = lines[i - 1];
      if (lang_ == 'b') {
        // Basic's "Do" gives way to ";", so "While x Do" becomes "While x ;".
        const size_t d = findWord(h, "Do", rules);
        if (d != std::string::npos) h.replace(d, 2, ";");
      } else {
        // An empty loop body: "while(x);" in C, "While(x) Do;" in Pascal.
        AjouteAvantCommentaire(";", h);
      }
    } else if (head == "if") {
      // Only a test followed by its alternative can lose an empty then-part.
      if (lower(firstWord(lines[i + 2], 64)) != lower(IfElse)) continue;
      // With "else" and the empty block gone, the alternative sits directly under the test, which
      // must then be reversed: if(a) {} else { x; } becomes if(!(a)) { x; }.
      eraseAt(i + 2);
      eraseAt(i + 1);
      eraseAt(i);
      lines[i - 1] = Contraire(lines[i - 1]);
    } else if (head == lower(IfElse)) {
      eraseAt(i + 1);
      eraseAt(i);
      eraseAt(i - 1);
      // The line before "Else" could not end in ";" in Pascal; now that nothing follows it, it
      // needs one.
      if (lang_ == 'p') AjouteAvantCommentaire(";", lines[i - 2]);
    }
  }
}

void TToolSource::SupprimeBlocsSimples(std::vector<std::string>& lines) const {
  if (BlockBegin.empty() || lines.size() <= 4) return;
  const Literals rules = literalsOf(lang_);
  // Here the begin marker is at i, the single statement at i + 1 and the end marker at i + 2.
  for (size_t i = 2; i + 4 <= lines.size(); ++i) {
    if (firstWord(lines[i], 2) != BlockBegin || firstWord(lines[i + 2], 0) != BlockEnd) continue;
    // An end line carrying this text keeps its block.
    if (lines[i + 2].find("Fin de \"") != std::string::npos) continue;
    if (lang_ != 'b') {
      // The block must belong to a control statement, and hold one whole statement that
      // cannot take an "else" meant for the outer test.
      const std::string head = lower(firstWord(lines[i - 1], 64));
      if (head != "if" && head != lower(IfElse) && head != "while" && head != "for" &&
          !(lang_ == 'c' && head == "do"))
        continue;
      const std::string& stmt = lines[i + 1];
      const size_t p = markerPos(stmt, rules);
      const std::string code = TrimAll(p == std::string::npos ? stmt : stmt.substr(0, p));
      // A directive, a label or a comment alone is not a statement; without the block the head
      // would take the next line as its body.
      if (code.empty() || code[0] == '#' || code.back() == ':') continue;
      const std::string first = lower(firstWord(code, 64));
      if (first == "if" || first == lower(IfElse) || first == lower(BlockBegin) ||
          first == lower(BlockEnd))
        continue;
      bool endsWithOne = false;
      const int semicolons = topLevelSemicolons(code, rules, endsWithOne);
      // "a(); b();" counts 2, and "a(); b()" counts 1 that is not last: both hold two statements
      // and keep their block.
      if (semicolons > 1 || (semicolons == 1 && !endsWithOne)) continue;
      // C code without a ";" is not a complete statement; Pascal allows the last statement of a
      // block to lack one.
      if (lang_ == 'c' && semicolons == 0) continue;
    }
    // The end marker goes first, so index i still points at the begin marker; afterwards the
    // statement itself is at i.
    lines.erase(lines.begin() + static_cast<long>(i + 2));
    lines.erase(lines.begin() + static_cast<long>(i));
    if (lang_ == 'p' && i + 1 < lines.size() && lower(firstWord(lines[i + 1], 64)) == "else") {
      std::string& stmt = lines[i];
      const size_t p = markerPos(stmt, rules);
      // Limits the search to code, so a ";" in the comment is left alone.
      const size_t end = p == std::string::npos ? stmt.size() : p;
      // The statement's own ";" (the last one of its code) must go before "Else".
      size_t semi = std::string::npos;
      scanCode(stmt, 0, end, rules, [&](size_t k) {
        if (stmt[k] == ';') semi = k;
        return false;
      });
      // Overwriting with a blank instead of erasing keeps a following comment in its column.
      if (semi != std::string::npos) stmt[semi] = ' ';
    }
  }
}
