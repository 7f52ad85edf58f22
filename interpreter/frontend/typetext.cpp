// Value and type texts.
#include "frontend/typetext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "frontend/console.h"
#include "frontend/diagnostics.h"
#include "frontend/state.h"
#include "exec/functable.h"
#include "storage/classes.h"
#include "storage/tables.h"
#include "storage/typedefs.h"
#include "storage/typewords.h"

namespace {

// Turns type codes and values into text, and type text back into codes, with the typedef and class
// tables as the source of names. G__type2string prefers a typedef name, then a tag, then the bare
// letter. G__valuemonitor puts that text, or a fixed one for the letter, in front of the number,
// and G__inprompt chooses between its readable and compact forms. The way back, G__parsetypename,
// strips qualifiers, then stars and references, and tries fundamental spellings before tags and
// typedefs. An index outside its table, or an entry without a name, counts as no typedef or no
// tag.
bool hasTypedef(int typenum) { return typenum >= 0 && typenum < G__typedefs.alltype && G__typedefs.name[typenum]; }
bool hasTag(int tagnum) { return tagnum >= 0 && tagnum < G__classes.alltag && G__classes.name[tagnum]; }

// Extra stars of a pointer value at level 2 or more (the formats hold one).
std::string stars(const G__value& v) {
  // Level 0 is one star and level 2 is two, because 1 marks a reference. Level 3 gives "**" here,
  // which with the star of the format makes three.
  const int level = v.obj.reftype.reftype;
  return level >= 2 ? std::string(static_cast<size_t>(level - 1), '*') : std::string();
}

// "(unsigned char" in readable form, "(unsignedchar" in compact form.
std::string word(const char* readable) {
  std::string s = readable;
  if (!G__inprompt) {
    std::string c;
    for (char ch : s)
      if (ch != ' ') c.push_back(ch);
    return c;
  }
  return s;
}

// Reads the class table without a range check, so callers test hasTag first. A namespace or other
// code gives "unknown" here, and no error is reported.
std::string tagKindWord(int tagnum) {
  switch (G__classes.type[tagnum]) {
    case 'c': return "class";
    case 'e': return "enum";
    case 's': return "struct";
    case 'u': return "union";
    default: return "unknown";
  }
}

}  // namespace

std::string G__fulltagname(int tagnum, int mode) {
  if (!hasTag(tagnum)) return std::string();
  std::string s;
  int chain[30];
  int n = 0;
  // The walk stops after 29 scopes, which keeps it inside the array and also ends it should the
  // parents form a loop. Scopes further out are then left out of the text.
  for (int t = G__classes.parent[tagnum]; t >= 0 && t < G__classes.alltag && n < 29; t = G__classes.parent[t])
    chain[n++] = t;
  // The scopes were gathered from the inside out, so they are written backwards: a chain of inner,
  // geo for the tag Box gives "geo::inner::Box".
  for (int k = n - 1; k >= 0; --k) s += std::string(G__classes.name[chain[k]]) + "::";
  const char* name = G__classes.name[tagnum];
  // Only the tag's own '$' is dropped; the enclosing names are copied as they stand.
  if (mode == 1 && name[0] == '$') ++name;
  return s + name;
}

std::string G__tagtype2string(int kind) {
  switch (kind) {
    case 'c': return "class";
    case 's': return "struct";
    case 'u': return "union";
    case 'e': return "enum";
    case 'n': return "namespace";
    case 0: return "(unknown)";
    default:
      G__genericerror("Internal error: Unexpected tagtype G__tagtype2string()");
      return std::string();
  }
}

std::string G__accessname(int access) {
  switch (access) {
    case 1: return "public:";
    case 2: return "protected:";
    case 4: return "private:";
    default: return std::string();
  }
}

std::string G__numbertobase(unsigned long value, unsigned base, int digits) {
  // Base 0 would divide by zero, and base 1 would never bring the value down to 0 in the loop
  // below.
  if (base < 2) base = 2;
  std::string out;
  auto digit = [](unsigned long d) { return d < 10 ? static_cast<char>('0' + d) : d < 16 ? static_cast<char>('a' + d - 10) : 'x'; };
  if (digits == 0) {
    // The test comes after the first digit, so that 0 gives "0" and not an empty text.
    do {
      out.insert(out.begin(), digit(value % base));
      value /= base;
    } while (value);
    return out;
  }
  // A fixed count pads with zeros on the left and drops high digits that do not fit: 255 in base
  // 16 gives "00ff" for 4 digits and "f" for 1.
  for (int k = 0; k < digits; ++k) {
    out.insert(out.begin(), digit(value % base));
    value /= base;
  }
  return out;
}

// The text must not be null and must end in a zero byte. Other control characters, a tab for
// example, are copied unchanged.
std::string G__quotestring(const char* text) {
  std::string s = "\"";
  for (const char* p = text; *p; ++p) {
    switch (*p) {
      case '\n': s += "\\n"; break;
      case '\r': s += "\\r"; break;
      case '"': s += "\\\""; break;
      case '\\': s += "\\\\"; break;
      default: s.push_back(*p);
    }
  }
  return s + "\"";
}

// The test of c comes first because strchr also finds the terminating zero, which would make 0
// count as an operator.
int G__isoperatorchar(int c) { return c && std::strchr("!%&*+-/<=>@^|~", c) ? 1 : 0; }

int G__looksnumeric(const char* text) {
  if (!text) return 0;
  // Just the start of the text is judged, so "12ab" passes, while "-x" and ".5" do not.
  if (text[0] >= '0' && text[0] <= '9') return 1;
  return text[0] == '-' && text[1] >= '0' && text[1] <= '9';
}

// Builds the text from left to right: const, name, then stars or a reference. Bit 1 of isconst
// makes the leading const, bit 4 a const pointer. An upper case letter is a pointer whose reftype
// gives the level, so 'C' with reftype 2 and isconst 1 becomes "const char**".
std::string G__type2string(int type, int tagnum, int typenum, int reftype, int isconst) {
  std::string s;
  const int lower = G__lowerletter(type);
  // These letters have no text of their own without a name. They return before const is added, so
  // no stray qualifier appears.
  if (!hasTypedef(typenum) && !hasTag(tagnum)) {
    if (lower == 'm' || lower == 'p' || lower == 't') return "Aucun";
    if (lower == 'o') return std::string();
  }
  if (isconst & 1) s = "const ";
  if (hasTypedef(typenum)) {
    const int parent = G__typedefs.parent[typenum];
    if (hasTag(parent)) s += G__fulltagname(parent, 1) + "::";
    s += G__typedefs.name[typenum];
  } else if (tagnum >= 0 && !hasTag(tagnum)) {
    // A tag index was given but leads to no named entry. The text says so, and the index is not
    // used to read the table.
    s += "(invalid_class)";
  } else if (tagnum >= 0) {
    const char* name = G__classes.name[tagnum];
    if (name[0] == '$') {
      // A tag named just "$" has no name left once mode 1 drops the '$', so the keyword "enum" is
      // all that is shown.
      if (name[1] == 0) s += "enum ";
    } else if (!G__cppmode && G__globalcomp != -1) {
      s += G__classes.type[tagnum] ? G__tagtype2string(G__classes.type[tagnum]) + " " : "(unknown) ";
    }
    s += G__fulltagname(tagnum, 1);
  } else {
    switch (lower) {
      // Returns at once, so a const prefix already in s is discarded.
      case 0: return "NULL";
      case 'a': s += "G__p2memfunc"; break;
      case 'b': s += "unsigned char"; break;
      case 'c': s += "char"; break;
      case 'd': s += "double"; break;
      case 'e': s += "FILE"; break;
      case 'f': s += "float"; break;
      case 'g': s += "bool"; break;
      case 'h': s += "unsigned int"; break;
      case 'i': s += "int"; break;
      case 'k': s += "unsigned long"; break;
      case 'l': s += "long"; break;
      case 'n': s += "long double"; break;
      case 'r': s += "unsigned short"; break;
      case 's': s += "short"; break;
      case 'q': case 'y': s += "void"; break;
      case 'u': s += "enum"; break;
      default: s += "Inconnu"; break;
    }
  }
  // These two letters end here in either case, without stars or a reference.
  if (lower == 'a' || lower == 'q') return s;
  // A parameter's reference to a pointer of two or more levels ("int**&").
  if (G__isupperletter(type) && reftype >= G__PARAREF)
    return G__type2string(type, tagnum, typenum, reftype - G__PARAREF, isconst) + "&";
  const bool constpointer = (isconst & 4) != 0;
  if (G__isupperletter(type) && type != 'P' && type != 'T') {
    // The const belongs to the outermost pointer, which is the last star written. With bit 4, 'I'
    // gives "int *const" at level 0, but "int* *const" at level 2, where the first star stays
    // plain.
    s += (constpointer && reftype == 0) ? " *const" : "*";
    if (reftype == 2) s += constpointer ? " *const" : "*";
    else if (reftype == 3) s += constpointer ? " **const" : "**";
    else if (reftype >= 4 && reftype <= 10) {
      if (constpointer) s += " ";
      // One star is already written, so level 5 adds four more.
      s.append(static_cast<size_t>(reftype - 1), '*');
      if (constpointer) s += " const";
    }
  } else if (reftype == 1) {
    // The const of a plain reference goes behind the name, as in "int const&", unless bit 1 has
    // already put one in front.
    s += (constpointer && !(isconst & 1)) ? " const&" : "&";
  }
  return s;
}

std::string G__valuemonitor(const G__value& v) {
  const long i = v.obj.i;
  const bool neg = i < 0;
  // A typedef name can be any text, so it is composed with G__type2string instead of coming from
  // the fixed texts below. Type 0 is kept out, so that it reaches "NULL".
  if (hasTypedef(v.typenum) && v.type) {
    const std::string t = G__type2string(v.type, v.tagnum, v.typenum, v.obj.reftype.reftype, v.isconst);
    switch (v.type) {
      // The mask keeps the bits that the type can hold, so an obj.i of -1 prints as 255.
      case 'b': return G__format("(%s)%u", t.c_str(), static_cast<unsigned>(i & 0xff));
      case 'r': return G__format("(%s)%u", t.c_str(), static_cast<unsigned>(i & 0xffff));
      case 'h': return G__format("(%s)%u", t.c_str(), static_cast<unsigned>(i));
      case 'k': return G__format("(%s)%lu", t.c_str(), static_cast<unsigned long>(i));
      case 'd': case 'f':
        return G__format(v.obj.d < 0 ? "(%s)(%.17e)" : "(%s)%.17e", t.c_str(), v.obj.d);
      case 'n':
        // obj.d holds just the nearest double; G__Longdouble adds the remaining mantissa bits.
        // Twenty digits after the point are enough to tell two neighbouring values apart.
        return G__format(v.obj.d < 0 ? "(%s)(%.20Le)" : "(%s)%.20Le", t.c_str(), G__Longdouble(v));
      case 'C':
        // The contents are read at one level only, since at level 2 or more the address leads to
        // another pointer and not to characters.
        if (G__inprompt && v.obj.reftype.reftype == 0 && static_cast<unsigned long>(i) > 0x10000)
          return G__format("(%s 0x%lx)", t.c_str(), i) + "\"" + reinterpret_cast<const char*>(i) + "\"";
        return G__format("(%s)0x%lx", t.c_str(), i);
      default:
        if (G__isupperletter(v.type)) return G__format("(%s)0x%lx", t.c_str(), i);
        return G__format(neg ? "(%s)(%ld)" : "(%s)%ld", t.c_str(), i);
    }
  }
  const std::string tag = hasTag(v.tagnum) ? G__fulltagname(v.tagnum, 1) : std::string();
  switch (v.type) {
    case 0: return "NULL";
    case 'b': return word("(unsigned char") + G__format(")%u", static_cast<unsigned>(i & 0xff));
    case 'c':
      if (G__inprompt) {
        const char ch = static_cast<char>(i);
        // The quote, backslash, newline and zero are written as escapes, so the literal stays on
        // one line: 10 gives (char 10)'\n'.
        std::string lit = ch == '\'' ? "'\\''" : ch == '\\' ? "'\\\\'" : ch == '\n' ? "'\\n'" : ch == 0 ? "'\\0'" : std::string("'") + ch + "'";
        return G__format("(char %ld)", i) + lit;
      }
      return G__format("(char)%ld", i);
    case 'd': return G__format(v.obj.d < 0 ? "(double)(%.17e)" : "(double)%.17e", v.obj.d);
    case 'f': return G__format(v.obj.d < 0 ? "(float)(%.17e)" : "(float)%.17e", v.obj.d);
    case 'n': return G__format(v.obj.d < 0 ? "(long double)(%.20Le)" : "(long double)%.20Le", G__Longdouble(v));
    // Only the low byte decides, so an obj.i of 256 shows as 0.
    case 'g': return G__format("(bool)%d", (i & 0xff) ? 1 : 0);
    case 'h': return word("(unsigned int") + G__format(")%u", static_cast<unsigned>(i));
    case 'i':
      // An enum value has the letter 'i' plus a tag, the same pair that G__parsetypename makes for
      // "enum E".
      if (hasTag(v.tagnum)) return G__format(neg ? "(enum %s)(%d)" : "(enum %s)%d", tag.c_str(), static_cast<int>(i));
      return G__format(neg ? "(int)(%d)" : "(int)%d", static_cast<int>(i));
    case 'k': return word("(unsigned long") + G__format(")%lu", static_cast<unsigned long>(i));
    case 'l': return G__format(neg ? "(long)(%ld)" : "(long)%ld", i);
    case 'r': return word("(unsigned short") + G__format(")%u", static_cast<unsigned>(i & 0xffff));
    case 's': {
      // Narrowed before the sign is tested: 65535 becomes -1 and prints as "(short)(-1)".
      const short sv = static_cast<short>(i);
      return G__format(sv < 0 ? "(short)(%d)" : "(short)%d", sv);
    }
    case 'u':
      if (hasTag(v.tagnum)) {
        const std::string kind = tagKindWord(v.tagnum);
        if (kind == "enum") return G__format("(enum %s)%d", tag.c_str(), static_cast<int>(i));
        return G__format(neg ? "(%s %s)(%ld)" : "(%s %s)%ld", kind.c_str(), tag.c_str(), i);
      }
      // Without a known tag there is no name to show, so the value gets the "(unknown)" text at
      // the end, as do letters that have no case here.
      break;
    case 'y': return G__format(neg ? "(void)(%ld)" : "(void)%ld", i);
    case 'B': return word("(unsigned char*") + stars(v) + G__format(")0x%lx", i);
    case 'C': case 'T':
      // Null is settled before anything is read from the address.
      if (i == 0) return G__inprompt ? "(char* 0x0)\"\"" : "(char*)0x0";
      // Only addresses past the first page are read for the readable form.
      if (G__inprompt && v.obj.reftype.reftype == 0 && static_cast<unsigned long>(i) > 0x10000) {
        const char* text = reinterpret_cast<const char*>(i);
        // Up to 231 characters are shown whole. A longer text shows its first 231, and the dots
        // after the closing quote mark the cut.
        if (std::strlen(text) < 232) return G__format("(char* 0x%lx)", i) + G__quotestring(text);
        return G__format("(char* 0x%lx)\"", i) + std::string(text, 231) + "\"...";
      }
      // Outside the prompt, or at level 2 and more, just the address is shown: level 2 at 0x7f00
      // gives "(char**)0x7f00".
      return "(char*" + stars(v) + G__format(")0x%lx", i);
    case 'D': return "(double*" + stars(v) + G__format(")0x%lx", i);
    case 'E': return "(FILE*" + stars(v) + G__format(")0x%lx", i);
    case 'F': return "(float*" + stars(v) + G__format(")0x%lx", i);
    case 'L': return "(long*" + stars(v) + G__format(")0x%lx", i);
    case 'S': return "(short*" + stars(v) + G__format(")0x%lx", i);
    case 'G': return "(bool*" + stars(v) + G__format(")0x%lx", i);
    case 'H': return word("(unsigned int*") + stars(v) + G__format(")0x%lx", i);
    case 'K': return word("(unsigned long*") + stars(v) + G__format(")0x%lx", i);
    case 'R': return word("(unsigned short*") + stars(v) + G__format(")0x%lx", i);
    case 'I':
      if (hasTag(v.tagnum)) return G__format("(enum %s*", tag.c_str()) + stars(v) + G__format(")0x%lx", i);
      return "(int*" + stars(v) + G__format(")0x%lx", i);
    case 'Q': case 'Y': return "(void*" + stars(v) + G__format(")0x%lx", i);
    case 'U':
      if (hasTag(v.tagnum)) return G__format("(%s %s*", tagKindWord(v.tagnum).c_str(), tag.c_str()) + stars(v) + G__format(")0x%lx", i);
      break;
    default: break;
  }
  return G__format(neg ? "(unknown)(%ld)" : "(unknown)%ld", i);
}

// Peels the text from both ends until a bare name is left, then finds its letter. "const char**"
// loses "const " and two stars, "char" gives 'c', and the result is 'C' at level 2 with obj.i 1.
// When nothing matches, the result is G__nullvalue unchanged.
G__value G__parsetypename(const char* textin, int lookupmode) {
  G__value r = G__nullvalue;
  std::string t = textin ? textin : "";
  bool isconst = false;
  // compare stops at the end of t, so a text shorter than the prefix just does not match.
  auto dropPrefix = [&t](const char* p) {
    const size_t n = std::strlen(p);
    if (t.compare(0, n, p) == 0) {
      t.erase(0, n);
      return true;
    }
    return false;
  };
  // The form with the blank is tried first, so that no blank is left at the front to spoil the
  // next comparison.
  if (!dropPrefix("volatile ")) dropPrefix("volatile");
  // A "const" written without a blank may be the start of a typedef's name, so it is cut off only
  // when no typedef has the whole text as its name. The bare word "const" is left alone.
  if (dropPrefix("const ")) isconst = true;
  else if (t.compare(0, 5, "const") == 0 && t.size() > 5 && G__search_typename_exact(t.c_str(), -1) < 0) {
    t.erase(0, 5);
    isconst = true;
  }
  int refs = 0, ptrs = 0;
  // Works from the end, so blanks between the marks do not matter: "char * &" counts one star and
  // one reference.
  while (!t.empty() && (t.back() == ' ' || t.back() == '&' || t.back() == '*')) {
    if (t.back() == '&') ++refs;
    if (t.back() == '*') ++ptrs;
    t.pop_back();
  }
  // The spellings without blanks let the compact type words of G__valuemonitor, such as
  // "unsignedint", be read back.
  static const struct {
    const char* name;
    int letter;
  } fundamentals[] = {{"int", 'i'}, {"char", 'c'}, {"long", 'l'}, {"FILE", 'e'}, {"void", 'y'}, {"bool", 'g'},
                      {"short", 's'}, {"float", 'f'}, {"double", 'd'}, {"unsigned", 'h'}, {"longdouble", 'n'},
                      {"long double", 'n'}, {"unsignedint", 'h'}, {"unsigned int", 'h'}, {"unsignedchar", 'b'},
                      {"unsigned char", 'b'}, {"unsignedlong", 'k'}, {"unsigned long", 'k'},
                      {"unsignedshort", 'r'}, {"unsigned short", 'r'}};
  int letter = 0, tagnum = -1, typenum = -1;
  for (const auto& f : fundamentals)
    if (t == f.name) letter = f.letter;
  if (!letter) {
    // Every other spelling of a fundamental type ("long long", "signed char",
    // "unsigned short int", "long int"...), its words in any order.
    std::vector<std::string> words;
    bool fundamental = true;
    for (size_t at = 0; at < t.size();) {
      // When no blank is left, find gives npos, the largest size_t, and min turns it into the end
      // of the text. Two blanks in a row give an empty word, which is skipped.
      const size_t end = std::min(t.find(' ', at), t.size());
      const std::string w = t.substr(at, end - at);
      if (!w.empty()) {
        static const char* const known[] = {"signed", "unsigned", "short", "long", "int", "char", "double", "float"};
        bool ok = false;
        for (const char* k : known) ok = ok || w == k;
        // One unknown word rules out the whole text, so "unsigned Foo" goes on to the name search.
        fundamental = fundamental && ok;
        words.push_back(w);
      }
      at = end + 1;
    }
    const auto count = [&words](const char* w) { return std::count(words.begin(), words.end(), std::string(w)); };
    const long shorts = count("short"), longs = count("long"), signs = count("signed") + count("unsigned");
    const long bases = count("int") + count("char") + count("double") + count("float");
    // One base word at most, "long" at most twice, no "short long", "char" and "float"
    // alone or signed, "double" alone or after one "long".
    if (bases > 1 || longs > 2 || shorts > 1 || signs > 1 || (shorts && longs) ||
        ((count("char") || count("float")) && (shorts || longs)) || (count("float") && signs) ||
        (count("double") && (signs || shorts || longs > 1)))
      fundamental = false;
    // An empty text has no words to fail on, so fundamental is still true for it and the word
    // count must be tested too.
    if (fundamental && !words.empty()) {
      const G__typespec spec = G__typefromwords(words);
      // A typedef index is accepted only for the long long kinds. Otherwise letter stays 0 and the
      // search by name follows.
      if (spec.letter && (spec.typenum < 0 || G__longlongkind(spec.typenum))) {
        letter = spec.letter;
        typenum = spec.typenum;
      }
    }
  }
  if (!letter) {
    // An exact name in the table wins, the lowest index first. The scoped lookup comes after it
    // and is not called for an empty name.
    auto findTag = [](const std::string& name) {
      for (int k = 0; k < G__classes.alltag; ++k)
        if (G__classes.name[k] && name == G__classes.name[k]) return k;
      // A name with its scopes ("geo::Pt", "geo::inner::Box<int>") is looked up as the
      // loader looks up a class name in a declaration, without a report and without making
      // an instance of a template that has none yet.
      return name.empty() ? -1 : G__lookuptagname(name.c_str(), 2);
    };
    const size_t blank = t.find(' ');
    const std::string first = blank == std::string::npos ? t : t.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : t.substr(blank + 1);
    // After a keyword, a name that is not found gives no type in either lookup mode, because the
    // 'Y' fallback belongs to the same chain of branches.
    if ((first == "struct" || first == "class" || first == "union") && !rest.empty()) {
      tagnum = findTag(rest);
      if (tagnum >= 0) letter = 'u';
    } else if (first == "enum" && !rest.empty()) {
      tagnum = findTag(rest);
      if (tagnum >= 0) letter = 'i';
    } else if ((typenum = G__search_typename_exact(t.c_str(), -1)) >= 0) {
      // Typedefs are searched before bare tag names, so a typedef wins over a tag of the same
      // name. It passes on its letter and its tag.
      letter = G__typedefs.type[typenum];
      tagnum = G__typedefs.tagnum[typenum];
      if (tagnum >= 0 && tagnum < G__classes.alltag && G__classes.type[tagnum] == 'e') letter = 'i';
    } else if ((tagnum = findTag(t)) >= 0) {
      letter = 'u';
    } else if (lookupmode == 0) {
      // Both searches have failed by now, so typenum and tagnum are negative and the 'Y' carries
      // no name.
      letter = 'Y';
    }
  }
  if (!letter) return r;
  r.type = letter;
  r.tagnum = tagnum;
  r.typenum = typenum;
  r.obj.i = isconst ? 1 : 0;
  r.obj.reftype.reftype = 0;
  if (refs) r.obj.reftype.reftype = 1;
  // A typedef of a pointer brings its own levels, under the stars written after it.
  if (typenum >= 0 && G__isupperletter(letter) && letter != 'P' && letter != 'T') {
    const int own = G__typedefs.reftype[typenum];
    // A typedef of char** (level 2) followed by one star counts 1 + 2 = 3 levels. Any level
    // outside 2 to 10 counts as a single star.
    ptrs += own >= 2 && own <= 10 ? own : 1;
  }
  if (ptrs) {
    r.type = G__upperletter(r.type);
    // One star leaves the level at 0, or at 1 for a reference. From two stars on the count
    // replaces it, and it can never be mistaken for the reference mark.
    if (ptrs >= 2) r.obj.reftype.reftype = ptrs;
  }
  return r;
}

G__value G__typenamevalue(const char* text) {
  // The letter is put back after the parse, so callers find it unchanged whatever the lookups do
  // to it.
  const char saved = G__curtypeletter;
  G__value v = G__parsetypename(text, 0);
  G__curtypeletter = saved;
  return v;
}
