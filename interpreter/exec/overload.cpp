// Overload resolution: every function of the called name gets a rating against the
// arguments (exact, promotion, standard conversion, conversion to a base, user-defined
// conversion), the lowest rating wins, and equal best ratings are reported as ambiguous.
#include <cstring>
#include <string>
#include <vector>

#include "exec/functable.h"
#include "exec/objects.h"
#include "frontend/diagnostics.h"
#include "frontend/executor.h"
#include "frontend/loader.h"
#include "storage/varaccess.h"
#include "frontend/state.h"
#include "frontend/typetext.h"
#include "storage/classes.h"
#include "storage/typedefs.h"

namespace {

// Ratings are summed over the arguments and the lowest total wins. This one is the largest
// unsigned value, so a plain "<" ranks it behind every match, but it must be tested for before
// anything is added to it, since the sum would wrap round to a small, good-looking rating.
constexpr unsigned kNoMatch = 0xFFFFFFFFu;
// Cost of one step between the levels of integralLevel. The longest promotion, bool to long, costs
// 4 * 0x100 + 0x80 = 0x480, still far below kStandard.
constexpr unsigned kPromotion = 0x100;
constexpr unsigned kOtherPromotion = 0x80;
constexpr unsigned kToVoidPointer = 0x103;
constexpr unsigned kStandard = 0x10000;
// Two above kStandard, so that 0 goes to another arithmetic type before it goes to a pointer, even
// when that parameter also pays 1 for a const mismatch (0x10001 against 0x10002).
constexpr unsigned kZeroToPointer = 0x10002;
constexpr unsigned kUserConversion = 0x1000000;

// Ranks the integer letters by width, signed and unsigned sharing a level; 0 means the letter is
// no integer, which the callers use as a test.
int integralLevel(int letter) {
  switch (letter) {
    case 'g': return 1;
    case 'b': case 'c': return 2;
    case 'r': case 's': return 3;
    case 'h': case 'i': return 4;
    case 'k': case 'l': return 5;
    default: return 0;
  }
}

bool isArithmetic(int letter) { return integralLevel(letter) > 0 || G__isfloatingletter(letter); }

// Integral promotions by parameter letter: the argument letters each one takes.
bool promotes(int to, int from) {
  const char* from_list = nullptr;
  switch (to) {
    case 'h': from_list = "bghr"; break;
    case 'i': from_list = "bcgirs"; break;
    case 'k': from_list = "bghkr"; break;
    case 'l': from_list = "bcgilrs"; break;
    case 'r': from_list = "bgr"; break;
    case 's': from_list = "bcgs"; break;
    default: return false;
  }
  return std::strchr(from_list, from) != nullptr;
}

// Looks at the value and not at how it was written, so an integer variable that holds 0 passes as
// well as the literal.
bool isZero(const G__value& a) { return integralLevel(a.type) > 0 && a.obj.i == 0; }

// An enumerator or an enumeration object: it promotes to int only; any other arithmetic
// type takes it by a standard conversion, so f(int) is chosen over f(long) or f(unsigned).
bool isEnumeration(const G__value& a) {
  return (a.type == 'i' || a.type == 'u') && a.tagnum >= 0 && G__classes.type[a.tagnum] == 'e';
}

bool hasConversionOperator(int tag, int letter, int reftype, int ptag) {
  if (tag < 0) return false;
  // Operators are found by their text: the wanted type is spelled by G__type2string and must equal
  // the stored function name character for character.
  const std::string wanted = "operator " + G__type2string(letter, ptag, -1, reftype, 0);
  for (G__functable* b = G__classes.memfunc[tag]; b; b = b->next)
    for (int i = 0; i < b->funccount; ++i)
      if (b->name[i] && wanted == b->name[i]) return true;
  // The class's own table had no such operator, so the tables of the classes in its base list are
  // searched as well.
  const G__baseclasstable* list = G__classes.baseclass[tag];
  for (int k = 0; k < list->count; ++k)
    for (G__functable* b = G__classes.memfunc[list->basetagnum[k]]; b; b = b->next)
      for (int i = 0; i < b->funccount; ++i)
        if (b->name[i] && wanted == b->name[i]) return true;
  return false;
}

// Declared ahead because it and rateArgument reach each other. The recursion ends after one round,
// as the constructor's parameter is rated with userconversions false.
unsigned rateConstructorFrom(int tag, const G__value& a);

// Rates one argument against parameter p of function i in table t. The branches are tried in
// order, the same type letter first and user-defined conversions last, when nothing else matched.
unsigned rateArgument(const G__value& a, const G__functable* t, int i, int p, bool userconversions) {
  const int P = t->paramtype[i][p];
  const int ptag = t->paramtagnum[i][p];
  const int pref = t->paramreftype[i][p];
  // A pointer parameter has an uppercase letter and keeps its level in the same field, so a
  // reference to a pointer is recognised by a value from G__PARAREF up instead of by
  // G__PARAREFERENCE.
  const bool reference = (!G__isupperletter(P) && pref == G__PARAREFERENCE) || pref >= G__PARAREF;
  const int plevel = G__isupperletter(P) ? G__paramlevel(pref) : 0;
  const int A = a.type;
  const int alevel = G__isupperletter(A) ? a.obj.reftype.reftype : 0;
  unsigned r = kNoMatch;
  // A value without storage (a literal, a computed value) binds only to a const reference.
  if (reference && P != 'u' && !(t->paramconst[i][p] & 1) && a.ref == 0) return kNoMatch;
  if (A == P) {
    if (P == 'u') {
      // The distance to the base is added to the rating, so of two base-class parameters the one
      // with the smaller distance wins.
      int distance = 0;
      if (a.tagnum == ptag) r = 0;
      else if (G__baseoffset(a.tagnum, ptag, &distance, true) >= 0) r = kStandard + static_cast<unsigned>(distance);
    } else if (P == 'U') {
      int distance = 0;
      // Levels 0 and 1 both stand for a single pointer and are interchangeable; from level 2 on
      // they must be equal, so a T** does not go to a T*.
      if (alevel != plevel && !(alevel <= 1 && plevel <= 1)) r = kNoMatch;
      else if (a.tagnum == ptag) r = 0;
      else if (G__baseoffset(a.tagnum, ptag, &distance, true) >= 0) r = kStandard + static_cast<unsigned>(distance);
    } else if (G__integerkind(a.typenum) != G__integerkind(t->paramtypenum[i][p])) {
      // long and long long, char and signed char share their letter: one to the other is a
      // conversion.
      r = G__isupperletter(P) && alevel != plevel && !(alevel <= 1 && plevel <= 1) ? kNoMatch : kStandard;
    } else if (!G__isupperletter(P)) {
      // Equal letters with different tags, such as an enumerator passed to a plain int, cost a
      // promotion, so a parameter that has the argument's own tag wins with 0.
      r = (P == 'i' && a.tagnum != ptag) ? kPromotion : 0;
    } else {
      r = (alevel == plevel || (alevel <= 1 && plevel <= 1)) ? 0 : kNoMatch;
    }
  } else if (G__isupperletter(P) && isZero(a)) {
    r = kZeroToPointer;
  } else if (P == 'Y' && G__isupperletter(A)) {
    // A class pointer goes to a base class pointer before it goes to void*.
    r = A == 'U' ? kStandard + kPromotion : kToVoidPointer;
  } else if (isEnumeration(a) && P != 'i' && isArithmetic(P)) {
    // Must come before the promotes test, which would otherwise rate an enumerator passed to long
    // as a promotion of 0x180.
    r = kStandard;
  } else if ((P == 'd' || P == 'f') && A == 'f') {
    r = kPromotion;
  } else if (promotes(P, A)) {
    // A char (level 2) passed to int (level 4) gives 2 * 0x100 = 0x200; passed to long (level 5)
    // it gives 0x300 plus the 0x80 below, 0x380, so f(int) wins.
    r = static_cast<unsigned>(integralLevel(P) - integralLevel(A)) * kPromotion;
    // The promotion to int comes before one to another type of the same distance, so
    // f(int) is chosen over f(unsigned) for an unsigned char.
    if (P != 'i') r += kOtherPromotion;
  } else if (P == 'i' && A == 'u' && a.tagnum >= 0 && G__classes.type[a.tagnum] == 'e') {
    r = kPromotion;
  } else if (isArithmetic(P) && isArithmetic(A)) {
    // What is left between arithmetic types: narrowing, a change of sign at the same level, and
    // integer to or from floating. All cost the same.
    r = kStandard;
  } else if (G__isupperletter(P) && (A == 'Y' || isZero(a))) {
    r = kStandard;
  }
  // The flag is false while a constructor's own parameter is being rated, so two user-defined
  // conversions are not chained for one argument.
  if (r == kNoMatch && userconversions) {
    if (P == 'u' && ptag >= 0 && rateConstructorFrom(ptag, a) != kNoMatch) r = kUserConversion;
    else if (A == 'u' && hasConversionOperator(a.tagnum, P, plevel, ptag)) r = kUserConversion;
  }
  // Has to precede the const adjustment: kNoMatch + 1 wraps to 0, which would turn an impossible
  // argument into an exact match.
  if (r == kNoMatch) return r;
  // A const mismatch in either direction costs 1, enough to separate otherwise equal candidates
  // without outweighing a promotion.
  if ((a.isconst & 1) != (t->paramconst[i][p] & 1)) r += 1;
  return r;
}

// Too many arguments fail, and each parameter left without one needs a default: f(int, int = 0)
// takes one or two arguments, not none.
bool countFits(const G__functable* t, int i, const G__param* args) {
  const int count = t->paramcount[i];
  if (args->paran > count) return false;
  for (int p = args->paran; p < count; ++p)
    if (!t->paramdefault[i][p]) return false;
  return true;
}

// Parameters filled by defaults add nothing, and a call without arguments rates 0. One argument
// that does not fit rules out the whole function.
unsigned rateCandidate(const G__functable* t, int i, const G__param* args, bool userconversions) {
  if (!countFits(t, i, args)) return kNoMatch;
  unsigned total = 0;
  for (int p = 0; p < args->paran; ++p) {
    const unsigned r = rateArgument(args->para[p], t, i, p, userconversions);
    if (r == kNoMatch) return kNoMatch;
    total += r;
  }
  return total;
}

// Whether a non-explicit constructor of the class takes the one argument.
unsigned rateConstructorFrom(int tag, const G__value& a) {
  // An object of the class itself needs no conversion, so the tables are not searched.
  if (a.type == 'u' && a.tagnum == tag) return 0;
  if (!G__classes.hasctor[tag]) return kNoMatch;
  G__param one;
  one.paran = 1;
  one.para[0] = a;
  const char* name = G__classes.name[tag];
  const int hash = G__namehash(name);
  for (G__functable* b = G__classes.memfunc[tag]; b; b = b->next)
    for (int i = 0; i < b->funccount; ++i)
      if (b->hash[i] == hash && b->name[i] && std::strcmp(b->name[i], name) == 0 && !b->isexplicit[i] &&
          rateCandidate(b, i, &one, false) != kNoMatch)
        return kUserConversion;
  return kNoMatch;
}

// One function of the called name, as table and slot; the rating stays 0 until G__choosefunction
// has rated the whole list.
struct Candidate {
  G__functable* t;
  int i;
  unsigned rating;
};

// A list kept in place while it holds few elements, as the functions of one name nearly
// always are: choosing among them then allocates nothing.
template <typename T, size_t N>
class ShortList {
 public:
  void push_back(const T& v) {
    if (heap_.empty() && count_ < N) {
      fixed_[count_++] = v;
      return;
    }
    // The element after the Nth moves the list to the heap: the first N are copied over, and from
    // then on begin() gives the heap storage. Pointers taken before such a push no longer refer to
    // the list.
    if (heap_.empty()) heap_.assign(fixed_, fixed_ + count_);
    heap_.push_back(v);
    ++count_;
  }
  T* begin() { return heap_.empty() ? fixed_ : heap_.data(); }
  T* end() { return begin() + count_; }
  const T* begin() const { return heap_.empty() ? fixed_ : heap_.data(); }
  const T* end() const { return begin() + count_; }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  T& operator[](size_t k) { return begin()[k]; }

 private:
  // Used while heap_ is empty; slots from count_ on hold no element.
  T fixed_[N];
  std::vector<T> heap_;
  size_t count_ = 0;
};

using CandidateList = ShortList<Candidate, 8>;

std::string shortFile(int filenum) {
  if (filenum < 0 || filenum >= G__MAXFILE || !G__srcfile[filenum].name) return "(compiled)";
  return G__stripfilename(G__srcfile[filenum].name->c_str());
}

// Prints the call and then the candidates with their ratings in hexadecimal, a star marking those
// that share the best one. A candidate that cannot take the arguments shows as ffffffff.
void displayCandidates(const char* name, const G__param* args, int scopetag, const CandidateList& list,
                       unsigned best) {
  std::string call = "Calling : ";
  if (scopetag >= 0) call += G__fulltagname(scopetag, 1) + "::";
  call += std::string(name) + "(";
  for (int k = 0; k < args->paran; ++k) {
    const G__value& a = args->para[k];
    if (k) call += ",";
    call += G__type2string(a.type, a.tagnum, a.typenum, G__isfloatingletter(a.type) ? 0 : a.obj.reftype.reftype, 0);
  }
  call += ");\n";
  G__fprinterr(G__errstream, "%s", call.c_str());
  G__fprinterr(G__errstream, "Match rank: file     line  signature\n");
  for (const Candidate& c : list) {
    const G__functable* t = c.t;
    const int i = c.i;
    std::string line = t->entryref[i]->filenum >= 0 ? shortFile(t->entryref[i]->filenum) : "(compiled)";
    char head[64];
    std::snprintf(head, sizeof head, c.rating == best ? "* %8x " : "  %8x ", c.rating);
    char where[G__ONELINE];
    std::snprintf(where, sizeof where, "%-10s%4d ", line.c_str(), t->entryref[i]->line < 0 ? 0 : t->entryref[i]->line);
    std::string sig = std::string(head) + where +
                      G__type2string(t->rettype[i], t->rettagnum[i], t->rettypenum[i], t->retreftype[i], 0) + " ";
    if (t->tagnum >= 0) sig += G__fulltagname(t->tagnum, 1) + "::";
    sig += std::string(t->name[i]) + "(";
    for (int p = 0; p < t->paramcount[i]; ++p) {
      if (p) sig += ",";
      sig += G__type2string(t->paramtype[i][p], t->paramtagnum[i][p], t->paramtypenum[i][p], t->paramreftype[i][p],
                            t->paramconst[i][p]);
    }
    sig += ");\n";
    G__fprinterr(G__errstream, "%s", sig.c_str());
  }
}

}  // namespace

// Returns 1 with block and index set, 0 when no function fits, or -1 after reporting an ambiguity;
// in the last two cases block and index are left untouched.
int G__choosefunction(const char* name, G__param* args, G__functable* chain, G__functable** block, int* index,
                      int callkind, int objectconst) {
  const int hash = G__namehash(name);
  CandidateList list;
  // The functions of that name the running code sees; a static function of the running
  // file hides those of other files.
  ShortList<std::pair<G__functable*, int>, 8> named;
  // Needs a complete first pass, because the static function that hides the others may come after
  // them in the chain.
  bool ownstatic = false;
  for (G__functable* b = chain; b; b = b->next)
    for (int i = 0; i < b->funccount; ++i) {
      if (b->hash[i] != hash || !b->name[i] || std::strcmp(b->name[i], name) != 0 || !G__functionvisible(b, i)) continue;
      named.push_back({b, i});
      ownstatic = ownstatic || G__ownfilestatic(b, i);
    }
  for (const auto& [b, i] : named) {
    if (ownstatic && !G__ownfilestatic(b, i)) continue;
    // Old-style and variadic headers, and main, take any arguments as they stand.
    if (b->protokind[i] != 1 || std::strcmp(name, "main") == 0) {
      // A variadic function still needs its named parameters. One that passes is taken at once,
      // without comparing it with the prototyped functions.
      if (b->protokind[i] == 2 && args->paran < b->paramcount[i]) continue;
      *block = b;
      *index = i;
      return 1;
    }
    if (!countFits(b, i, args)) continue;
    list.push_back({b, i, 0});
  }
  if (list.empty()) return 0;
  // A sole candidate is taken without rating its arguments. Constructors are rated even then, so
  // that one which cannot take the arguments gives 0.
  if (list.size() == 1 && callkind != G__CALL_CONSTRUCTOR) {
    *block = list[0].t;
    *index = list[0].i;
    return 1;
  }
  for (Candidate& c : list) {
    c.rating = rateCandidate(c.t, c.i, args, true);
    // A const object prefers its const member functions, any other object the others.
    if (objectconst >= 0 && c.rating != kNoMatch && c.t->tagnum >= 0 && !c.t->isstatic[c.i] &&
        ((c.t->constflags[c.i] & G__CONSTFUNC) != 0) != (objectconst != 0))
      c.rating += 1;
  }
  // Starting from kNoMatch with a strict "<" leaves chosen null when no candidate matches. On
  // equal ratings a function with a body replaces one without.
  unsigned best = kNoMatch;
  const Candidate* chosen = nullptr;
  for (const Candidate& c : list)
    if (c.rating < best || (c.rating == best && chosen && !chosen->t->entryref[chosen->i]->impl && c.t->entryref[c.i]->impl)) {
      best = c.rating;
      chosen = &c;
    }
  if (!chosen) return 0;
  int ties = 0;
  for (const Candidate& c : list)
    if (c.rating == best) ++ties;
  // Several exact matches (rating 0) are not an ambiguity, so a declaration and a definition of
  // the same function can both be listed; the choice made above stands.
  if (ties > 1 && best > 0) {
    G__fprinterr(G__errstream, "Erreur: resolution ambigue (%x,%d)", best, ties);
    G__genericerror(nullptr);
    displayCandidates(name, args, chain->tagnum, list, best);
    return -1;
  }
  *block = chosen->t;
  *index = chosen->i;
  return 1;
}

// Gives the best rating without choosing a function, kNoMatch when none fits. Functions without a
// full prototype count as exact.
unsigned G__bestrating(const char* name, G__param* args, G__functable* chain) {
  const int hash = G__namehash(name);
  unsigned best = kNoMatch;
  for (G__functable* b = chain; b; b = b->next)
    for (int i = 0; i < b->funccount; ++i) {
      if (b->hash[i] != hash || !b->name[i] || std::strcmp(b->name[i], name) != 0 || !G__functionvisible(b, i)) continue;
      const unsigned r = b->protokind[i] != 1 ? 0u : rateCandidate(b, i, args, true);
      if (r < best) best = r;
    }
  return best;
}

// Counts the functions that could take the arguments, user-defined conversions included. Unlike
// G__choosefunction it rates a sole function too, so it can return 0 where that one would accept
// the call.
int G__viablefunctions(const char* name, G__param* args, G__functable* chain) {
  const int hash = G__namehash(name);
  int count = 0;
  for (G__functable* b = chain; b; b = b->next)
    for (int i = 0; i < b->funccount; ++i) {
      if (b->hash[i] != hash || !b->name[i] || std::strcmp(b->name[i], name) != 0 || !G__functionvisible(b, i)) continue;
      if (b->protokind[i] != 1 ? !(b->protokind[i] == 2 && args->paran < b->paramcount[i])
                               : rateCandidate(b, i, args, true) != kNoMatch)
        ++count;
    }
  return count;
}
