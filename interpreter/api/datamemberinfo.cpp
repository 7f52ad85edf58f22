// Data-member reflection: G__DataMemberInfo over the variable tables.
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "api/Api.h"
#include "api/reflect_util.h"
#include "frontend/state.h"
#include "storage/comments.h"

// Walks the interpreter's chained variable tables and reports on one entry at a time. A position
// is a block plus a slot: the Init overloads and SetFilePos place it, and Next moves it on and
// refreshes the cached type. Queries such as Name, Property and MaxIndex first go through IsValid,
// so a position whose table has gone or whose slot changed yields null, 0 or -1. ValidArrayIndex
// builds on the same walk to check the index expression written in an array member's comment.
G__DataMemberInfo::~G__DataMemberInfo() = default;

// Reads the block for the name hash, so a non-null block must still exist at this call. Slot -1
// means "before the first entry" and records hash 0.
void G__DataMemberInfo::Position(G__vartable* block, long slot, long owner) {
  handle = block;
  index = slot;
  ownertag = owner;
  ownerserial = G__reflect_serialof(owner);
  slothash = block && slot >= 0 && slot < block->count ? block->hash[slot] : 0;
}

G__vartable* G__DataMemberInfo::LiveBlock() const {
  if (!handle) return nullptr;
  // A table given from outside (a function's local table) cannot be checked here.
  if (ownertag == -2) return handle;
  // The stored pointer is only compared, not followed, until it turns up in the owner's current
  // chain.
  for (G__vartable* b = G__reflect_varchain(ownertag, ownerserial); b; b = b->next)
    if (b == handle) return b;
  return nullptr;
}

int G__DataMemberInfo::IsValid() {
  G__vartable* b = LiveBlock();
  // The hash comparison catches a slot that has since been given to another name.
  return b && index >= 0 && index < b->count && b->name[index] && b->hash[index] == slothash ? 1 : 0;
}

void G__DataMemberInfo::CopyType() {
  if (!IsValid()) return;
  // A reference member keeps its reference in the storage kind (the object holds the address).
  const int reftype = handle->storage[index] == G__REFMEMBER_STORAGE ? 1 : handle->reftype[index];
  type.SetType(handle->type[index], handle->tagnum[index], handle->typenum[index], reftype,
               handle->constflags[index]);
}

void G__DataMemberInfo::Init() {
  Position(&G__globalvars, -1, -1);
  belonging.Init();
  hasclass = false;
  type = G__TypeInfo();
}

void G__DataMemberInfo::Init(G__ClassInfo& a) {
  type = G__TypeInfo();
  if (a.IsValid()) {
    // Must run before the next line fetches the table, because Position records the block as it
    // stands then.
    G__reflect_runmemvarsetup(a.Tagnum());
    Position(G__classes.memvar[a.Tagnum()], -1, a.Tagnum());
    belonging = a;
    hasclass = true;
  } else {
    // A null block makes Next return 0 at once, so an invalid class does not fall back to the
    // globals.
    Position(nullptr, -1, -1);
    belonging.Init();
    hasclass = false;
  }
}

void G__DataMemberInfo::Init(long handlein, long indexin, G__ClassInfo* belongingclassin) {
  G__vartable* block = reinterpret_cast<G__vartable*>(handlein);
  type = G__TypeInfo();
  belonging.Init();
  hasclass = false;
  if (!block) {
    Position(nullptr, -1, -1);
    return;
  }
  // The owner comes from the block itself; the class passed in only serves MemberOf and
  // ValidArrayIndex.
  long owner = G__reflect_varowner(block);
  Position(block, indexin, owner);
  if (belongingclassin && belongingclassin->IsValid()) {
    belonging = *belongingclassin;
    hasclass = true;
  }
  CopyType();
}

const char* G__DataMemberInfo::Name() { return IsValid() ? handle->name[index] : nullptr; }

const char* G__DataMemberInfo::Title() {
  static char buffer[G__INFO_TITLELEN];
  buffer[0] = 0;
  if (!IsValid()) return nullptr;
  char text[G__COMMENTROOM];
  // The text lands in a static buffer shared by all objects, so the next call overwrites it.
  // Owners -1 and -2 are both passed as -1.
  return G__reflect_keep(buffer, sizeof buffer,
                         G__getcommenttext(text, &handle->comment[index], ownertag >= 0 ? static_cast<int>(ownertag) : -1));
}

long G__DataMemberInfo::Property() {
  if (!IsValid()) return 0;
  long word = G__reflect_accessbit(handle->access[index]);
  if (handle->storage[index] == G__STATIC_STORAGE) word |= G__BIT_ISSTATIC;
  if (handle->reftype[index] == 1 || handle->storage[index] == G__REFMEMBER_STORAGE) word |= G__BIT_ISREFERENCE;
  if (G__isupperletter(handle->type[index])) word |= G__BIT_ISPOINTER;
  if (handle->constflags[index] & 1) word |= G__BIT_ISCONSTANT;
  if (handle->constflags[index] & 4) word |= G__BIT_ISPCONSTANT;
  if (handle->dimcount[index]) word |= G__BIT_ISARRAY;
  const int typenum = handle->typenum[index];
  if (typenum != -1) word |= G__BIT_ISTYPEDEF;
  const int tag = handle->tagnum[index];
  if (tag < 0 || tag >= G__classes.alltag) {
    word |= G__BIT_ISFUNDAMENTAL;
  } else {
    const char* name = G__classes.name[tag];
    // These three classes are reported as fundamental types. A typedef that merely spells the
    // built-in name, such as "long long", loses its typedef bit, while one with another name keeps
    // it.
    if (name && (std::strcmp(name, "G__longlong") == 0 || std::strcmp(name, "G__ulonglong") == 0 ||
                 std::strcmp(name, "G__longdouble") == 0)) {
      word |= G__BIT_ISFUNDAMENTAL;
      const char* tn = typenum >= 0 && typenum < G__typedefs.alltype ? G__typedefs.name[typenum] : nullptr;
      if (tn && (std::strcmp(tn, "long long") == 0 || std::strcmp(tn, "unsigned long long") == 0 ||
                 std::strcmp(tn, "long double") == 0))
        word &= ~static_cast<long>(G__BIT_ISTYPEDEF);
    } else {
      word |= G__reflect_kindbit(G__classes.type[tag]);
    }
  }
  return word;
}

long G__DataMemberInfo::Offset() { return IsValid() ? handle->address[index] : -1; }
int G__DataMemberInfo::Bitfield() { return IsValid() ? handle->bitwidth[index] : -1; }
int G__DataMemberInfo::ArrayDim() { return IsValid() ? handle->dimcount[index] : -1; }

int G__DataMemberInfo::MaxIndex(int dim) {
  if (!IsValid() || dim < 0 || dim >= handle->dimcount[index] || dim + 1 >= G__MAXVARDIM) return -1;
  // Row layout: word 0 the product of the later bounds, word 1 the element count minus 1,
  // words 2 onwards the later bounds.
  const int* row = handle->bounds[index];
  // For bounds [2][3][4] the row holds 12, 23, 3, 4: dimension 0 gives (23 + 1) / 12 = 2, and
  // dimension 1 reads word 2, which is 3.
  if (dim == 0) return row[0] > 0 ? (row[1] + 1) / row[0] : -1;
  return row[dim + 1];
}

G__ClassInfo* G__DataMemberInfo::MemberOf() { return hasclass ? &belonging : nullptr; }

void G__DataMemberInfo::SetGlobalcomp(int globalcomp) {
  if (!IsValid()) return;
  handle->linkmode[index] = static_cast<signed char>(globalcomp);
  // Overwrites the access in the table itself, so Property reports the new one afterwards; the
  // former value is not kept.
  handle->access[index] = globalcomp ? 1 : 4;
}

int G__DataMemberInfo::SetFilePos(const char* fname) {
  const G__dictposition* pos = G__reflect_filestartposition(fname);
  if (!pos || G__reflect_varowner(pos->varblock) != -1) return 0;
  type = G__TypeInfo();
  belonging.Init();
  hasclass = false;
  // One slot early, so that Next lands on the recorded count: with 5 the position is slot 4 and
  // Next moves to slot 5.
  Position(pos->varblock, pos->varcount - 1, -1);
  return 1;
}

int G__DataMemberInfo::Next() {
  G__vartable* block = LiveBlock();
  if (!block) {
    Position(nullptr, -1, -1);
    return 0;
  }
  long slot = index + 1;
  // A loop rather than a single test, so that empty blocks in the chain are passed over.
  while (slot >= block->count) {
    G__vartable* next = block->next;
    if (!next) {
      Position(nullptr, -1, -1);
      return 0;
    }
    // The walk writes to the table here: the scope tag is handed on before the next block is
    // entered.
    next->scopetag = block->scopetag;
    block = next;
    slot = 0;
  }
  Position(block, slot, ownertag);
  if (!IsValid()) return 0;
  CopyType();
  return 1;
}

const char* G__DataMemberInfo::FileName() {
  if (!IsValid()) return nullptr;
  if (handle->filenum[index] < 0) return "(compiled)";
  return G__reflect_filename(handle->filenum[index]);
}

int G__DataMemberInfo::LineNumber() {
  if (!IsValid()) return -1;
  return handle->filenum[index] < 0 ? -1 : handle->line[index];
}

namespace {

// strchr also matches the terminating zero, hence the extra test for letter 0. Upper-case letters,
// which mark pointers, are refused.
bool isIndexType(int letter) { return std::strchr("bchiklrs", letter) && letter; }

// Looks a member up by exact name in a class, then depth first in its bases.
// Returns 0 found in the class itself, 1 found in a base, -1 not found.
int findIndexMember(G__ClassInfo& cls, const std::string& name, G__DataMemberInfo* found) {
  G__DataMemberInfo m(cls);
  while (m.Next())
    if (name == m.Name()) {
      *found = m;
      return 0;
    }
  // Bases come after the class's own members, so a member hides one of the same name in a base.
  G__BaseClassInfo bases(cls);
  while (bases.Next()) {
    G__ClassInfo base(static_cast<int>(bases.Tagnum()));
    if (findIndexMember(base, name, found) >= 0) return 1;
  }
  return -1;
}

}  // namespace

const char* G__DataMemberInfo::ValidArrayIndex(int* errnum, char** errstr) {
  static char indextext[G__INFO_TITLELEN];
  static char compact[G__INFO_TITLELEN];
  static char piecetext[G__INFO_TITLELEN];
  if (errnum) *errnum = VALID;
  const char* title = Title();
  // Null with errnum still VALID means there is no index expression, as opposed to a faulty one.
  if (!title || title[0] != '[' || !std::strchr(title, ']')) return nullptr;
  std::string inside(title + 1);
  inside.erase(inside.find(']'));
  G__reflect_keep(indextext, sizeof indextext, inside);
  std::string nospace;
  for (char c : inside)
    if (!std::isspace(static_cast<unsigned char>(c))) nospace.push_back(c);
  G__reflect_keep(compact, sizeof compact, nospace);

  // UNKNOWN hands back the whole expression, the other codes only the offending operand. Both
  // texts are static and last until a later call overwrites them.
  auto fail = [&](int code, const std::string& piece) -> const char* {
    if (errnum) *errnum = code;
    if (errstr) *errstr = code == UNKNOWN ? indextext : const_cast<char*>(G__reflect_keep(piecetext, sizeof piecetext, piece));
    return nullptr;
  };
  std::vector<std::string> pieces;
  std::string piece;
  // "2*fN+1" splits into "2", "fN" and "1". A leading sign leaves an empty piece, which the check
  // below skips.
  for (char c : nospace) {
    if (c == '*' || c == '+' || c == '-') {
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece.push_back(c);
    }
  }
  pieces.push_back(piece);
  const std::string self = Name() ? Name() : "";
  for (const std::string& p : pieces) {
    if (p.empty()) continue;
    if (std::isdigit(static_cast<unsigned char>(p[0]))) {
      for (char c : p)
        if (!std::isdigit(static_cast<unsigned char>(c))) return fail(NOT_INT, p);
      continue;
    }
    // Names need a class to be looked up in; an index made only of numbers passes without one.
    if (!hasclass) return fail(UNKNOWN, p);
    G__DataMemberInfo member;
    const int where = findIndexMember(belonging, p, &member);
    if (where < 0) return fail(UNKNOWN, p);
    if (!isIndexType(member.Type()->Type()) || member.ArrayDim() != 0) return fail(NOT_INT, p);
    if (where == 0) {
      // The index member must be declared before the array member.
      G__DataMemberInfo walk(belonging);
      while (walk.Next()) {
        const std::string n = walk.Name();
        // Reaching the array before its index member means the index is declared later.
        if (n == self) return fail(NOT_DEF, p);
        if (n == p) break;
      }
    } else if (member.Property() & G__BIT_ISPRIVATE) {
      // Private members are refused only when found in a base; the class's own are accepted.
      return fail(IS_PRIVATE, p);
    }
  }
  // The text keeps its original spaces; only the check ran on the version without them.
  return indextext;
}
