// Initialisers of declared variables: brace lists filling arrays, structures and unions
// (objects of classes with constructors built from their items), string literals copied
// into char arrays, and open first bounds sized from the initialiser.
#include <cstring>
#include <memory>

#include "exec/functable.h"
#include "exec/objects.h"
#include "frontend/diagnostics.h"
#include "frontend/expr.h"
#include "frontend/state.h"
#include "storage/varaccess.h"
#include "storage/declare_internal.h"

using namespace declare_internal;

namespace {

// ---- Brace initialisers ---------------------------------------------------------------

void overflowError(const std::string& name, long index, long maximum) {
  G__fprinterr(G__errstream, "Erreur: Indice hors intervalle dans l'initialisation *(%s+%ld), jusqu'à %ld ", name.c_str(),
               index, maximum);
  G__genericerror(nullptr);
}

std::vector<std::string> listItems(const std::string& inner) {
  std::vector<std::string> items;
  if (trim(inner).empty()) return items;
  for (const std::string& part : splitTop(inner, ',')) items.push_back(trim(part));
  if (!items.empty() && items.back().empty()) items.pop_back();
  return items;
}

bool isAggregate(const G__lvalue& lv) { return !lv.dims.empty() || (lv.letter == 'u' && !lv.bitwidth); }
bool isCharArray(const G__lvalue& lv) { return lv.dims.size() == 1 && (lv.letter == 'c' || lv.letter == 'b'); }

// Data members in declaration order (static members and unnamed bit fields left out).
std::vector<std::pair<G__vartable*, int>> dataMembers(int tagnum) {
  std::vector<std::pair<G__vartable*, int>> out;
  if (tagnum < 0) return out;
  for (G__vartable* v = G__classes.memvar[tagnum]; v; v = v->next)
    for (int i = 0; i < v->count; ++i) {
      if (v->storage[i] == G__STATIC_STORAGE || v->storage[i] == G__OUTSIDE_STORAGE || !v->name[i] ||
          std::strncmp(v->name[i], "G__pad", 6) == 0)
        continue;  // members of an anonymous union are filled through the union itself
      out.emplace_back(v, i);
    }
  return out;
}

bool fillAggregate(const G__lvalue& lv, const std::vector<std::string>& items, size_t* i, bool write, long* count);

// Copies a string literal into a char array of the given bound (the terminator only when
// it fits).
bool copyString(const G__lvalue& lv, const std::string& item, bool write) {
  G__value v = G__getexpr(item.c_str());
  if (v.type != 'C') {
    G__assignerror(lv.name.c_str(), &v);
    return false;
  }
  if (!write) return true;
  const char* s = reinterpret_cast<const char*>(v.obj.i);
  const size_t length = s ? std::strlen(s) + 1 : 0;
  const size_t bound = static_cast<size_t>(lv.dims.front());
  std::memcpy(reinterpret_cast<void*>(lv.address), s, length < bound ? length : bound);
  return true;
}

// An object of a class that has constructors (or bases or a hidden word): built, not filled.
bool isBuiltObject(const G__lvalue& lv) {
  return lv.letter == 'u' && lv.reftype == 0 && !lv.bitwidth && G__needsconstruction(lv.tagnum);
}

// Builds the objects an initialiser list leaves out with their default constructor.
bool buildDefaults(const G__lvalue& lv, long first) {
  if (!isBuiltObject(lv)) return true;
  const long count = elementCount(lv.dims), size = G__classes.size[lv.tagnum];
  G__param none;
  for (long k = first; k < count; ++k)
    if (!G__constructobject(lv.tagnum, lv.address + k * size, &none) || G__returnstate >= 2) return false;
  return true;
}

// One item of a list builds an object: "{args}" are constructor arguments, any other item a
// value that initialises it (a temporary of the class becomes the object).
bool buildFromItem(const G__lvalue& lv, const std::string& item) {
  if (G__skipexec) return true;
  if (!item.empty() && item[0] == '{') {
    auto args = std::make_unique<G__param>();
    return G__evalargumenttext(item.substr(1, item.size() - 2).c_str(), args.get()) &&
           G__constructobject(lv.tagnum, lv.address, args.get()) && G__returnstate < 2;
  }
  const G__value v = G__getexpr(item.c_str());
  return v.type != 0 && G__initobjectfrom(lv.tagnum, lv.address, v) && G__returnstate < 2;
}

bool fillElement(const G__lvalue& lv, const std::vector<std::string>& items, size_t* i, bool write) {
  const std::string& item = items[*i];
  if (!item.empty() && (item[0] == '.' || item[0] == '[')) {
    G__limitationerror("initialisation désignée");
    return false;
  }
  if (lv.dims.empty() && isBuiltObject(lv)) {
    if (write && !buildFromItem(lv, item)) return false;
    ++*i;
    return true;
  }
  if (isAggregate(lv)) {
    if (!item.empty() && item[0] == '{') {
      std::vector<std::string> sub = listItems(item.substr(1, item.size() - 2));
      size_t j = 0;
      if (!fillAggregate(lv, sub, &j, write, nullptr)) return false;
      if (j < sub.size()) {
        const long bound = !lv.dims.empty() ? lv.dims.front() : static_cast<long>(dataMembers(lv.tagnum).size());
        overflowError(lv.name, bound, bound - 1);
        return false;
      }
      ++*i;
      return true;
    }
    if (isCharArray(lv) && !item.empty() && item[0] == '"') {
      if (!copyString(lv, item, write)) return false;
      ++*i;
      return true;
    }
    if (lv.letter == 'u' && lv.dims.empty()) {
      // An expression of the structure's type initialises it whole.
      size_t r = 0;
      (void)r;
    }
    return fillAggregate(lv, items, i, write, nullptr);
  }
  std::string text = item;
  while (text.size() >= 2 && text.front() == '{' && text.back() == '}') text = trim(text.substr(1, text.size() - 2));
  if (write) {
    G__value v = G__getexpr(text.c_str());
    if (v.type == 0) {
      if (G__returnstate < 2 && !G__securityerror) G__syntaxerror(text.c_str());
      return false;
    }
    G__storelvalue(lv, v, 1);
  }
  ++*i;
  return true;
}

bool fillAggregate(const G__lvalue& lv, const std::vector<std::string>& items, size_t* i, bool write, long* count) {
  if (!lv.dims.empty()) {
    const int bound = lv.dims.front();
    G__lvalue element = lv;
    element.dims.erase(element.dims.begin());
    const long stride = G__sizeoflvalue(element);
    long k = 0;
    for (; (bound < 0 || k < bound) && *i < items.size(); ++k) {
      element.address = lv.address + k * stride;
      if (!fillElement(element, items, i, write)) return false;
      if (count) *count = k + 1;
    }
    if (write && bound > 0 && isBuiltObject(element)) {
      G__lvalue rest = lv;
      rest.address = lv.address + k * stride;
      rest.dims.front() = static_cast<int>(bound - k);
      if (!buildDefaults(rest, 0)) return false;
    }
    return true;
  }
  for (const auto& m : dataMembers(lv.tagnum)) {
    if (*i >= items.size()) {
      if (write && !buildDefaults(slotLvalue(m.first, m.second, lv.address), 0)) return false;
      continue;
    }
    if (m.first->storage[m.second] == G__REFMEMBER_STORAGE) {
      // A reference member is bound to what its item designates.
      if (write && !G__bindreferencemember(m.first, m.second, lv.address, items[*i].c_str())) return false;
      ++*i;
      continue;
    }
    G__lvalue element = slotLvalue(m.first, m.second, lv.address);
    element.isconst |= lv.isconst;
    element.name = lv.name + "." + element.name;
    if (!fillElement(element, items, i, write)) return false;
    if (G__classes.type[lv.tagnum] == 'u') break;  // a union takes its first member
  }
  return true;
}

// Fills storage from the text inside a brace list; open first bounds were sized before.
bool fillBraces(const G__lvalue& lv, const std::string& inner) {
  std::vector<std::string> items = listItems(inner);
  size_t i = 0;
  if (!isAggregate(lv)) {
    if (items.size() > 1) {
      overflowError(lv.name, 1, 0);
      return false;
    }
    return items.empty() || fillElement(lv, items, &i, true);
  }
  if (!fillAggregate(lv, items, &i, true, nullptr)) return false;
  if (i < items.size()) {
    const long bound = !lv.dims.empty() ? lv.dims.front() : static_cast<long>(dataMembers(lv.tagnum).size());
    overflowError(lv.name, bound, bound - 1);
    return false;
  }
  return true;
}

// Number of elements an open first bound takes from a brace list.
long countElements(const G__lvalue& lv, const std::string& inner) {
  std::vector<std::string> items = listItems(inner);
  size_t i = 0;
  long count = 0;
  if (!fillAggregate(lv, items, &i, false, &count)) return -1;
  return count;
}

}  // namespace

namespace declare_internal {

// Sizes an open first bound from the initialiser; false after a report.
bool sizeOpenBound(SlotType* st, const Declarator& d) {
  if (st->dims.empty() || st->dims.front() != kOpenBound || !d.hasinit) return true;
  G__lvalue probe;
  probe.letter = st->letter;
  probe.reftype = st->reftype;
  probe.tagnum = st->tagnum;
  probe.dims = st->dims;
  probe.name = d.name;
  long count = -1;
  if (d.brace) {
    count = countElements(probe, d.init);
  } else if (st->dims.size() == 1 && (st->letter == 'c' || st->letter == 'b') && !d.init.empty() && d.init[0] == '"') {
    G__value v = G__getexpr(d.init.c_str());
    if (v.type == 'C' && v.obj.i) count = static_cast<long>(std::strlen(reinterpret_cast<const char*>(v.obj.i))) + 1;
  } else {
    G__fprinterr(G__errstream, "Erreur: mauvaise initialisation de tableau %s", d.name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  if (count < 0) return false;
  if (count == 0) count = 1;
  st->dims.front() = static_cast<int>(count);
  return true;
}

// Runs the initialiser of a declared slot.
bool initialise(G__vartable* v, int i, const Declarator& d) {
  if (!d.hasinit || G__skipexec) return true;
  G__lvalue lv = slotLvalue(v, i, 0);
  if (lv.address == 0) return true;
  if (d.brace) {
    std::memset(reinterpret_cast<void*>(lv.address), 0, static_cast<size_t>(G__sizeoflvalue(lv)));
    return fillBraces(lv, d.init);
  }
  if (isCharArray(lv) && !d.init.empty() && d.init[0] == '"') return copyString(lv, d.init, true);
  if (!lv.dims.empty()) {
    G__fprinterr(G__errstream, "Erreur: mauvaise initialisation de tableau %s", d.name.c_str());
    G__genericerror(nullptr);
    return false;
  }
  G__value value = G__getexpr(d.init.c_str());
  if (value.type == 0) {
    if (G__returnstate < 2 && !G__securityerror) G__syntaxerror(d.init.c_str());
    return false;
  }
  if (lv.letter == 'u' && lv.reftype == 0 && lv.tagnum >= 0 && G__classes.type[lv.tagnum] != 'e')
    return G__initobjectfrom(lv.tagnum, lv.address, value) && G__returnstate < 2;
  if (value.type == 'C' && lv.letter == 'C' && lv.reftype == 0) {
    // A pointer initialised by a literal points at the pooled text; nothing owns it.
  }
  G__storelvalue(lv, value, 1);
  return G__returnstate < 2;
}

}  // namespace declare_internal
