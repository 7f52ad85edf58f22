// The dictionary of the host's stream library, run by "#pragma setstream" (the headers
// <iostream>, <fstream> and <iomanip> of scripts ask for it): cin, cout, cerr and clog,
// the stream classes with the host's sizes and base offsets, the enumeration constants
// with the host's values, the insertion and extraction operators and the manipulators.
#include <cctype>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <strstream>

#include "api/apidict.h"
#include "api/binder.h"
#include "api/dictsetup.h"
#include "frontend/diagnostics.h"
#include "frontend/state.h"
#include "storage/blocks.h"
#include "storage/templates.h"

namespace {

using G__bind::Tag;

// A manipulator with an argument (setw, setprecision, setfill, setbase), as scripts see
// it: the operation and its value.
struct G__iomanip {
  // Selects the branch applyManip takes. Only the four makers setw, setprecision, setfill and
  // setbase fill it here, and a number outside 0 to 3 changes nothing on the stream.
  int which;  // 0 width, 1 precision, 2 fill, 3 base
  // Wide enough for each of the four operands. setfill('*') stores 42 on an ASCII host, and
  // applyManip narrows it back to a char before use.
  long value;
};

// In these records the last field is the tag number, with -1 for not yet resolved. tagnum()
// resolves it, and the stream setup puts it back to -1 at each run so that a number from an
// earlier run is not reused.
G__linked_taginfo tagMbstate = {"mbstate_t", 's', -1};
G__linked_taginfo tagIosBase = {"ios_base", 'c', -1};
G__linked_taginfo tagIoState = {"ios_base::io_state", 'e', -1};
G__linked_taginfo tagOpenMode = {"ios_base::open_mode", 'e', -1};
G__linked_taginfo tagSeekDir = {"ios_base::seek_dir", 'e', -1};
G__linked_taginfo tagFmtFlags = {"ios_base::fmt_flags", 'e', -1};
G__linked_taginfo tagEvent = {"ios_base::event", 'e', -1};
G__linked_taginfo tagInit = {"ios_base::Init", 'c', -1};
G__linked_taginfo tagCharTraits = {"char_traits<char>", 's', -1};
G__linked_taginfo tagIstream = {"basic_istream<char,char_traits<char> >", 'c', -1};
G__linked_taginfo tagIos = {"basic_ios<char,char_traits<char> >", 'c', -1};
G__linked_taginfo tagStreambuf = {"basic_streambuf<char,char_traits<char> >", 'c', -1};
G__linked_taginfo tagOstream = {"basic_ostream<char,char_traits<char> >", 'c', -1};
G__linked_taginfo tagFilebuf = {"basic_filebuf<char,char_traits<char> >", 'c', -1};
G__linked_taginfo tagIfstream = {"basic_ifstream<char,char_traits<char> >", 'c', -1};
G__linked_taginfo tagOfstream = {"basic_ofstream<char,char_traits<char> >", 'c', -1};
G__linked_taginfo tagFstream = {"basic_fstream<char,char_traits<char> >", 'c', -1};
G__linked_taginfo tagIostream = {"basic_iostream<char,char_traits<char> >", 'c', -1};
G__linked_taginfo tagStrstreambuf = {"strstreambuf", 'c', -1};
G__linked_taginfo tagIstrstream = {"istrstream", 'c', -1};
G__linked_taginfo tagOstrstream = {"ostrstream", 'c', -1};
G__linked_taginfo tagStrstream = {"strstream", 'c', -1};
G__linked_taginfo tagIomanip = {"G__iomanip", 's', -1};

// The setup walks this list to reset the tag numbers, to resolve them again on a repeated run and
// to run the member setups. A new record must be added here as well, or its number would go stale
// and its members would not be entered.
G__linked_taginfo* const allTags[] = {&tagMbstate,   &tagIosBase,   &tagIoState,  &tagOpenMode,  &tagSeekDir,
                                      &tagFmtFlags,  &tagEvent,     &tagInit,     &tagCharTraits, &tagIstream,
                                      &tagIos,       &tagStreambuf, &tagOstream,  &tagFilebuf,  &tagIfstream,
                                      &tagOfstream,  &tagFstream,   &tagIostream, &tagStrstreambuf,
                                      &tagIstrstream, &tagOstrstream, &tagStrstream, &tagIomanip};

int tagnum(G__linked_taginfo* t) { return G__get_linked_tagnum(t); }

using G__bind::ctor;
using G__bind::dtor;
using G__bind::fn;
using G__bind::nameHash;

// A manipulator: its value as a script expression is its own address, which the
// insertion and extraction of a pointer recognise.
template <auto F>
void manip(const char* name) {
  // The last argument gives the registered function its own address as its value. applyManipulator
  // compares against the addresses of the same wrappers, so F must be one of the functions listed
  // there; any other would be printed as a plain pointer.
  fn<F>(name, {"s"}, {}, 0, reinterpret_cast<void*>(F));
}

// ---- ios_base -------------------------------------------------------------------------

using fmtflags = std::ios_base::fmtflags;
// These wrappers take and return long where the library has its own flag and size types, so that
// scripts can pass plain integers. As in the library, the setters return the value that was in
// force before the call.
long flagsGet(std::ios_base* s) { return static_cast<long>(s->flags()); }
long flagsSet(std::ios_base* s, long f) { return static_cast<long>(s->flags(static_cast<fmtflags>(f))); }
long setf1(std::ios_base* s, long f) { return static_cast<long>(s->setf(static_cast<fmtflags>(f))); }
long setf2(std::ios_base* s, long f, long m) { return static_cast<long>(s->setf(static_cast<fmtflags>(f), static_cast<fmtflags>(m))); }
void unsetf(std::ios_base* s, long f) { s->unsetf(static_cast<fmtflags>(f)); }
long precisionGet(std::ios_base* s) { return s->precision(); }
long precisionSet(std::ios_base* s, long n) { return s->precision(n); }
long widthGet(std::ios_base* s) { return s->width(); }
long widthSet(std::ios_base* s, long n) { return s->width(n); }
bool syncWithStdio(bool sync) { return std::ios_base::sync_with_stdio(sync); }

// Member routines of a class whose object is G__getstructoffset.
template <class C, auto F>
int member(G__value* result7, const char* name, G__param* libp, int hash) {
  (void)name;
  (void)hash;
  using T = G__bind::Traits<decltype(F)>;
  // The address is taken as a C, the exact class the member was entered for. Passing self to F
  // then lets the compiler convert C* to the parameter type of F, which also finds a virtual base
  // correctly. With a C that does not match the object, that conversion would read the wrong
  // layout.
  C* self = reinterpret_cast<C*>(G__getstructoffset());
  auto call = [&]<size_t... I>(std::index_sequence<I...>) -> decltype(auto) {
    return F(self, G__bind::argFrom<typename T::template Arg<I + 1>>(libp->para[I])...);
  };
  // With fewer arguments than F needs, nothing is called and the script gets a null value, because
  // reading para past paran would use leftovers. getline3 has arity 4 and so needs 3 arguments.
  // Members that must work with arguments left out have routines of their own, such as
  // clearRoutine and ignoreRoutine.
  if (libp->paran < static_cast<int>(T::arity) - 1) {
    G__setnull(result7);
    return 1;
  }
  // A void result cannot be handed to storeResult, so this branch calls F for its effect and
  // stores null.
  if constexpr (std::is_void_v<typename T::Result>) {
    call(std::make_index_sequence<T::arity - 1>{});
    G__setnull(result7);
  } else {
    G__bind::storeResult<typename T::Result>(result7, call(std::make_index_sequence<T::arity - 1>{}));
  }
  return 1;
}

// Registers a member given as a free function whose first parameter is the object.
template <class C, auto F>
void mem(const char* name, std::initializer_list<const char*> names = {}, std::initializer_list<const char*> defs = {},
         int isconstfunc = 0) {
  using T = G__bind::Traits<decltype(F)>;
  using R = typename T::Result;
  using RU = std::remove_cv_t<std::remove_reference_t<R>>;
  // The interpreter needs the result type as a letter, a tag and a reference level. They are
  // derived from the C++ return type without its reference and const, so a changed wrapper
  // signature changes the registration with it.
  const int letter = G__bind::Code<RU>::letter();
  const int tag = G__bind::Code<RU>::tag();
  // A C++ reference is entered as 1. Otherwise the level comes from the type's own code.
  const int reftype = std::is_reference_v<R> ? 1 : G__bind::Code<RU>::level;
  std::string sig;
  [&]<size_t... I>(std::index_sequence<I...>) {
    // The lists of names and defaults may be shorter than the parameter list. A missing entry
    // gives a null pointer, so mem<S, &peek>("peek") needs no lists at all.
    [[maybe_unused]] auto nameAt = [&](size_t i) -> const char* { return i < names.size() ? names.begin()[i] : nullptr; };
    [[maybe_unused]] auto defAt = [&](size_t i) -> const char* { return i < defs.size() ? defs.begin()[i] : nullptr; };
    ((sig += (I ? " " : "") + G__bind::paramToken<typename T::template Arg<I + 1>>(defAt(I), nameAt(I))), ...);
  }(std::make_index_sequence<T::arity - 1>{});
  // The parameter count leaves the object out. For getline3 the arity of 4 gives three tokens in
  // sig, separated by spaces, and a count of 3; the two must agree. Several calls with one name
  // enter overloads, as with get and getline.
  G__memfunc_setup(name, nameHash(name), member<C, F>, letter, tag, -1, reftype, static_cast<int>(T::arity - 1), 1, 1,
                   isconstfunc, sig.c_str(), nullptr, nullptr, 0);
}

// Run as the variable setup of ios_base, not called directly. The constants of the five
// enumerations are entered as members of ios_base, each with the tag of its own enumeration, so
// that a script can write ios_base::app or ios::app.
void iosBaseVariables() {
  G__tag_memvar_setup(tagnum(&tagIosBase));
  using B = std::ios_base;
  struct Constant {
    const char* name;
    long value;
    G__linked_taginfo* tag;
  };
  const Constant constants[] = {
      {"goodbit", B::goodbit, &tagIoState}, {"badbit", B::badbit, &tagIoState}, {"eofbit", B::eofbit, &tagIoState},
      {"failbit", B::failbit, &tagIoState}, {"app", B::app, &tagOpenMode}, {"binary", B::binary, &tagOpenMode},
      {"in", B::in, &tagOpenMode}, {"out", B::out, &tagOpenMode}, {"trunc", B::trunc, &tagOpenMode},
      {"ate", B::ate, &tagOpenMode}, {"beg", B::beg, &tagSeekDir}, {"cur", B::cur, &tagSeekDir},
      {"end", B::end, &tagSeekDir}, {"boolalpha", B::boolalpha, &tagFmtFlags}, {"dec", B::dec, &tagFmtFlags},
      {"fixed", B::fixed, &tagFmtFlags}, {"hex", B::hex, &tagFmtFlags}, {"internal", B::internal, &tagFmtFlags},
      {"left", B::left, &tagFmtFlags}, {"oct", B::oct, &tagFmtFlags}, {"right", B::right, &tagFmtFlags},
      {"scientific", B::scientific, &tagFmtFlags}, {"showbase", B::showbase, &tagFmtFlags},
      {"showpoint", B::showpoint, &tagFmtFlags}, {"showpos", B::showpos, &tagFmtFlags},
      {"skipws", B::skipws, &tagFmtFlags}, {"unitbuf", B::unitbuf, &tagFmtFlags},
      {"uppercase", B::uppercase, &tagFmtFlags}, {"adjustfield", B::adjustfield, &tagFmtFlags},
      {"basefield", B::basefield, &tagFmtFlags}, {"floatfield", B::floatfield, &tagFmtFlags},
      {"erase_event", B::erase_event, &tagEvent}, {"imbue_event", B::imbue_event, &tagEvent},
      {"copyfmt_event", B::copyfmt_event, &tagEvent},
  };
  for (const Constant& c : constants) {
    // The constants have no storage, so G__PVOID stands in place of an address and the value
    // travels in the text, as in "goodbit=0". The number is taken from the host library when the
    // setup runs, which keeps scripts in step with the flags that the compiled streams expect.
    const std::string text = std::string(c.name) + "=" + std::to_string(c.value);
    G__memvar_setup(reinterpret_cast<void*>(G__PVOID), 'i', 0, 1, tagnum(c.tag), -1, -2, 1, text.c_str(), 0, nullptr);
  }
  // Closes the member table opened by G__tag_memvar_setup at the top. The two calls must stay
  // paired; the function tables below follow the same pattern with their own pair.
  G__tag_memvar_reset();
}

// The members of ios_base and basic_ios are entered in every stream class itself, with the
// class's own type: the compiler then finds the virtual base inside whatever object it is,
// where a fixed offset would only hold for objects of one class.
template <class C>
void iosBaseFunctions() {
  // Getter and setter share a name and are told apart by their parameters: flagsGet is entered
  // with none and flagsSet with one. The same holds for precision, width and, further down, fill.
  mem<C, &flagsGet>("flags", {}, {}, 8);
  mem<C, &flagsSet>("flags", {"fmtfl"});
  mem<C, &setf1>("setf", {"fmtfl"});
  mem<C, &setf2>("setf", {"fmtfl", "mask"});
  mem<C, &unsetf>("unsetf", {"mask"});
  mem<C, &precisionGet>("precision", {}, {}, 8);
  mem<C, &precisionSet>("precision", {"prec"});
  mem<C, &widthGet>("width", {}, {}, 8);
  mem<C, &widthSet>("width", {"wide"});
}

void iosBaseMembers() {
  G__tag_memfunc_setup(tagnum(&tagIosBase));
  iosBaseFunctions<std::ios_base>();
  // sync_with_stdio is static and has no object, so it is entered through G__bind::method with a
  // handwritten signature. The member routine would wrongly take its first parameter for the
  // stream.
  G__memfunc_setup("sync_with_stdio", nameHash("sync_with_stdio"), G__bind::method<&syncWithStdio>, 'g', -1, -1, 0, 1, 1, 1,
                   0, "g - - 0 true sync", nullptr, nullptr, 0);
  G__tag_memfunc_reset();
}

// ---- basic_ios ------------------------------------------------------------------------

char fillGet(std::ios* s) { return s->fill(); }
char fillSet(std::ios* s, char c) { return s->fill(c); }
void setstate(std::ios* s, int state) { s->setstate(static_cast<std::ios_base::iostate>(state)); }
int rdstate(std::ios* s) { return static_cast<int>(s->rdstate()); }
// Serves conditions such as while (stream): a failed stream gives null, any other its own address.
// The address is that of the ios part inside the object, so it is good for a test but not as a
// pointer to the whole stream.
void* toPointer(std::ios* s) { return s->fail() ? nullptr : s; }
bool notOp(std::ios* s) { return s->fail(); }
bool good(std::ios* s) { return s->good(); }
bool eof(std::ios* s) { return s->eof(); }
bool fail(std::ios* s) { return s->fail(); }
bool bad(std::ios* s) { return s->bad(); }

// Written by hand because clear() may come without an argument, in which case member would return
// without calling anything.
template <class C>
int clearRoutine(G__value* result7, const char*, G__param* libp, int) {
  // The object is first taken as a C and then converted to std::ios*, which moves the pointer to
  // the virtual base. Casting the raw address straight to std::ios* would be wrong wherever that
  // base does not lie at offset 0.
  std::ios* self = reinterpret_cast<C*>(G__getstructoffset());
  // clear() arrives with paran 0 and resets the state to goodbit. clear(ios::failbit) arrives with
  // paran 1 and replaces the whole state by that value, unlike setstate, which adds bits to it.
  self->clear(libp->paran > 0 ? static_cast<std::ios_base::iostate>(G__int(libp->para[0])) : std::ios_base::goodbit);
  G__setnull(result7);
  return 1;
}

// Enters what each stream class needs from both of its bases, ios_base first and then basic_ios.
// It must be called between G__tag_memfunc_setup and G__tag_memfunc_reset of the class C, since
// the entries go into the table open at that moment.
template <class C>
void iosFunctions() {
  iosBaseFunctions<C>();
  mem<C, &fillGet>("fill", {}, {}, 8);
  mem<C, &fillSet>("fill", {"ch"});
  G__memfunc_setup("clear", nameHash("clear"), clearRoutine<C>, 'y', -1, -1, 0, 1, 1, 1, 0, "i - - 0 0 state", nullptr,
                   nullptr, 0);
  mem<C, &setstate>("setstate", {"state"});
  mem<C, &rdstate>("rdstate", {}, {}, 8);
  mem<C, &toPointer>("operator void*", {}, {}, 8);
  mem<C, &notOp>("operator!", {}, {}, 8);
  mem<C, &good>("good", {}, {}, 8);
  mem<C, &eof>("eof", {}, {}, 8);
  mem<C, &fail>("fail", {}, {}, 8);
  mem<C, &bad>("bad", {}, {}, 8);
}

void iosMembers() {
  G__tag_memfunc_setup(tagnum(&tagIos));
  iosFunctions<std::ios>();
  G__tag_memfunc_reset();
}

// ---- basic_istream --------------------------------------------------------------------

int getChar(std::istream* s) { return s->get(); }
std::istream& getInto(std::istream* s, char& c) { return s->get(c); }
int peek(std::istream* s) { return s->peek(); }
long gcount(std::istream* s) { return s->gcount(); }
// The position is narrowed to a plain long, which matches the typedef of streampos entered by the
// setup. A failed tellg reaches the script as -1.
long tellg(std::istream* s) { return static_cast<long>(s->tellg()); }
std::istream& seekg(std::istream* s, long pos) { return s->seekg(pos); }
std::istream& putback(std::istream* s, char c) { return s->putback(c); }
std::istream& unget(std::istream* s) { return s->unget(); }

// The bytes a script may write at a pointer: the room of its block, or -1 when the
// interpreter knows no block there.
long writableRoom(const void* p) { return G__writableroom(reinterpret_cast<long>(p)); }

// Common refusal of the input functions when the target's room is not known or not enough. It
// reports, raises the interpreter's error and sets failbit, so a script loop that tests the stream
// ends instead of spinning. The target memory is not touched and no character is taken from the
// stream.
void refuseUnbounded(std::istream* s, const char* what) {
  G__fprinterr(G__errstream, "Erreur: %s dans une zone de taille inconnue", what);
  G__genericerror(nullptr);
  s->setstate(std::ios_base::failbit);
}

// getline and read write at most the room of the script's block.
std::istream& getline2(std::istream* s, char* p, long n) {
  // The room is looked up before anything is read, so a refusal leaves the input where it was.
  const long room = writableRoom(p);
  if (room < 0) {
    refuseUnbounded(s, "getline");
    return *s;
  }
  // The count is cut to the block. With n = 100 and a room of 20, the library gets 20 and stores
  // at most 19 characters and the zero. A longer line then sets failbit, just as it does in the
  // library with a count that is too small.
  return s->getline(p, std::min(n, room));
}
std::istream& getline3(std::istream* s, char* p, long n, char delim) {
  const long room = writableRoom(p);
  if (room < 0) {
    refuseUnbounded(s, "getline");
    return *s;
  }
  return s->getline(p, std::min(n, room), delim);
}
std::istream& read(std::istream* s, char* p, long n) {
  const long room = writableRoom(p);
  // Unlike getline, a count that is too large is refused and not cut: read(p, 64) into a room of
  // 16 extracts nothing and sets failbit. A shortened read would look complete to the script
  // although 48 bytes were missing.
  if (room < 0 || n > room) {
    refuseUnbounded(s, "read");
    return *s;
  }
  return s->read(p, n);
}

// Handwritten for the arguments that may be left out. ignore() skips one character, ignore(80)
// skips up to 80, and ignore(80, '\n') also stops after the newline. The defaults 1 and EOF repeat
// those in the registered signature (1 and -1), so a change must be made in both places.
template <class C>
int ignoreRoutine(G__value* result7, const char*, G__param* libp, int) {
  std::istream* self = reinterpret_cast<C*>(G__getstructoffset());
  const long n = libp->paran > 0 ? G__int(libp->para[0]) : 1;
  const int delim = libp->paran > 1 ? static_cast<int>(G__int(libp->para[1])) : EOF;
  G__bind::storeResult<std::istream&>(result7, self->ignore(n, delim));
  return 1;
}

// Enters the input members in the open table of S. S is the exact stream class, so the routines
// convert the object to std::istream themselves. iosFunctions is not called from here, because a
// class with both directions would then enter those members twice.
template <class S>
void istreamFunctions() {
  mem<S, &getChar>("get");
  mem<S, &getInto>("get", {"c"});
  mem<S, &getline2>("getline", {"s", "n"});
  mem<S, &getline3>("getline", {"s", "n", "delim"});
  G__memfunc_setup("ignore", nameHash("ignore"), ignoreRoutine<S>, 'u', tagnum(&tagIstream), -1, 1, 2, 1, 1, 0,
                   "l - - 0 1 n i - - 0 -1 delim", nullptr, nullptr, 0);
  mem<S, &read>("read", {"s", "n"});
  mem<S, &peek>("peek");
  mem<S, &tellg>("tellg");
  mem<S, &seekg>("seekg", {"pos"});
  mem<S, &putback>("putback", {"c"});
  mem<S, &unget>("unget");
  mem<S, &gcount>("gcount", {}, {}, 8);
}

void istreamMembers() {
  G__tag_memfunc_setup(tagnum(&tagIstream));
  iosFunctions<std::istream>();
  istreamFunctions<std::istream>();
  G__tag_memfunc_reset();
}

// ---- basic_ostream --------------------------------------------------------------------

std::ostream& put(std::ostream* s, char c) { return s->put(c); }
std::ostream& write(std::ostream* s, const char* p, long n) {
  // Writing only reads from the block, so the test uses G__blockroom and not the writable room
  // that getline asks for. With n = 10 and 4 bytes left, nothing is written and badbit is set. The
  // test for a negative n comes first, since such a count would pass the comparison with the room.
  if (n < 0 || G__blockroom(reinterpret_cast<long>(p)) < n) {
    G__fprinterr(G__errstream, "Erreur: write hors de la zone donnée");
    G__genericerror(nullptr);
    s->setstate(std::ios_base::badbit);
    return *s;
  }
  return s->write(p, n);
}
std::ostream& flush(std::ostream* s) { return s->flush(); }
long tellp(std::ostream* s) { return static_cast<long>(s->tellp()); }
std::ostream& seekp(std::ostream* s, long pos) { return s->seekp(pos); }

// The output counterpart of istreamFunctions, under the same condition: the table of S must be
// open. tellp and seekp use plain long positions, as tellg and seekg do.
template <class S>
void ostreamFunctions() {
  mem<S, &put>("put", {"c"});
  mem<S, &write>("write", {"s", "n"});
  mem<S, &flush>("flush");
  mem<S, &seekp>("seekp", {"pos"});
  mem<S, &tellp>("tellp");
}

void ostreamMembers() {
  G__tag_memfunc_setup(tagnum(&tagOstream));
  iosFunctions<std::ostream>();
  ostreamFunctions<std::ostream>();
  G__tag_memfunc_reset();
}

// A class for both directions takes the state members once and then the input and the output
// members. Entering the complete sets of istream and ostream instead would double those of ios.
void iostreamMembers() {
  G__tag_memfunc_setup(tagnum(&tagIostream));
  iosFunctions<std::iostream>();
  istreamFunctions<std::iostream>();
  ostreamFunctions<std::iostream>();
  G__tag_memfunc_reset();
}

// ---- file streams ---------------------------------------------------------------------

template <class F>
bool isOpen(F* f) {
  return f->is_open();
}
template <class F>
void close(F* f) {
  f->close();
}

// Constructors and open with a file name and a mode that may be left out.
template <class F, std::ios_base::openmode Default>
int fileCtor(G__value* result7, const char*, G__param* libp, int) {
  const long at = G__getgvp();
  // Zero and G__PVOID both mean that the interpreter has prepared no storage, and the object then
  // comes from the heap. Otherwise it is built at the given address, which must have room for the
  // whole F; the size entered for the tag provides for that.
  void* where = at && at != G__PVOID ? reinterpret_cast<void*>(at) : nullptr;
  F* object;
  if (libp->paran == 0) {
    object = where ? ::new (where) F() : new F();
  } else {
    // The library's constructor needs a valid C string, so a null name is replaced by an empty one
    // before the call.
    const char* name = reinterpret_cast<const char*>(G__int(libp->para[0]));
    // The mode may be missing even in a call with a name. It then comes from the template
    // parameter: in for ifstream, out for ofstream, both for fstream.
    const auto mode = libp->paran > 1 ? static_cast<std::ios_base::openmode>(G__int(libp->para[1])) : Default;
    object = where ? ::new (where) F(name ? name : "", mode) : new F(name ? name : "", mode);
  }
  G__letint(result7, 'u', reinterpret_cast<long>(object));
  result7->tagnum = G__bind::tagOf<F>();
  return 1;
}

// The same treatment of the mode as in fileCtor, on an existing object. Without a name, open is
// not called and the stream keeps its state. The outcome of an open is read from is_open or from
// the stream state, since the routine itself returns nothing.
template <class F, std::ios_base::openmode Default>
int fileOpen(G__value* result7, const char*, G__param* libp, int) {
  auto* self = reinterpret_cast<F*>(G__getstructoffset());
  const char* name = libp->paran > 0 ? reinterpret_cast<const char*>(G__int(libp->para[0])) : nullptr;
  const auto mode = libp->paran > 1 ? static_cast<std::ios_base::openmode>(G__int(libp->para[1])) : Default;
  if (name) self->open(name, mode);
  G__setnull(result7);
  return 1;
}

// Fills the table of one file stream class. Default is the mode the routines use, and modetext is
// the same value as decimal text for the signatures; the callers derive both from one constant so
// that they cannot drift apart.
template <class F, std::ios_base::openmode Default>
void fileMembers(G__linked_taginfo* tag, const char* modetext) {
  // Constructors and destructors are named after the class without its template arguments.
  const char* name = G__ctorname(tag->tagname);
  G__tag_memfunc_setup(tagnum(tag));
  const int t = tagnum(tag);
  // Two entries share the routine fileCtor, which tells them apart by the argument count: this one
  // takes none, the next a name and an optional mode.
  G__memfunc_setup(name, nameHash(name), fileCtor<F, Default>, 'i', t, -1, 0, 0, 1, 1, 0, "", nullptr, nullptr, 0);
  // The text serves the constructor and open alike, since both take a name and a mode. It is built
  // in a local string because G__memfunc_setup is given a plain character pointer.
  const std::string sig = std::string("C - - 10 - s i - - 0 ") + modetext + " mode";
  G__memfunc_setup(name, nameHash(name), fileCtor<F, Default>, 'i', t, -1, 0, 2, 1, 1, 0, sig.c_str(), nullptr, nullptr, 0);
  mem<F, &isOpen<F>>("is_open");
  G__memfunc_setup("open", nameHash("open"), fileOpen<F, Default>, 'y', -1, -1, 0, 2, 1, 1, 0, sig.c_str(), nullptr, nullptr, 0);
  mem<F, &close<F>>("close");
  iosFunctions<F>();
  // The base classes of F decide at compile time which sets are entered: ifstream gets the input
  // members, ofstream the output members and fstream both.
  if constexpr (std::is_base_of_v<std::istream, F>) istreamFunctions<F>();
  if constexpr (std::is_base_of_v<std::ostream, F>) ostreamFunctions<F>();
  dtor<F>((std::string("~") + name).c_str(), 1);
  G__tag_memfunc_reset();
}

// The temporary string made by to_string lives until the end of the full expression, so its
// c_str() stays valid during the whole call of fileMembers.
void ifstreamMembers() {
  fileMembers<std::ifstream, std::ios_base::in>(&tagIfstream, std::to_string(std::ios_base::in).c_str());
}
void ofstreamMembers() {
  fileMembers<std::ofstream, std::ios_base::out>(&tagOfstream, std::to_string(std::ios_base::out).c_str());
}
void fstreamMembers() {
  fileMembers<std::fstream, std::ios_base::in | std::ios_base::out>(
      &tagFstream, std::to_string(std::ios_base::in | std::ios_base::out).c_str());
}

void filebufMembers() {
  G__tag_memfunc_setup(tagnum(&tagFilebuf));
  mem<std::filebuf, &isOpen<std::filebuf>>("is_open", {}, {}, 8);
  G__tag_memfunc_reset();
}

// ---- string streams on character arrays ------------------------------------------------

// The text str() hands to a script, per stream object: a copy of the characters written so
// far with a terminating zero, kept until the next str() on that stream or its end. The
// stream's own array is not handed out: it may be unterminated, and it moves or goes away
// with the stream.
std::map<const void*, long>& strTexts() {
  // Made at the first use and shared by the stream and strstreambuf routines. The key is only an
  // address, so an entry must go when its object ends; otherwise it would pass to the next object
  // built in the same place.
  static std::map<const void*, long> texts;
  return texts;
}

// Frees the block and forgets the entry. Without an entry it does nothing, so the destructors can
// call it whether or not str() was ever used.
void dropStrText(const void* stream) {
  auto& texts = strTexts();
  auto found = texts.find(stream);
  if (found == texts.end()) return;
  G__freeblock(found->second);
  texts.erase(found);
}

// str(): the stream's array when it is the script's own (given to the constructor), else a
// terminated copy of the pcount() characters written. Like the library's str(), it freezes
// a stream that grows its own array.
long strText(const void* stream, std::strstreambuf* buf) {
  // A null array, as when nothing has been written to a growing stream, ends here with 0, and no
  // entry is made.
  char* own = buf->str();
  if (!own) return 0;
  // A room of zero or more means the array is a block the interpreter knows. It is handed out as
  // it is, without a copy, so the script sees later writes in its own array.
  if (G__blockroom(reinterpret_cast<long>(own)) >= 0) return reinterpret_cast<long>(own);
  const long count = buf->pcount() > 0 ? buf->pcount() : 0;
  // The previous copy is released before the new one is made. A pointer from an earlier str() on
  // this stream is therefore dead after this call, and if the allocation fails no entry is left
  // pointing at a freed block.
  dropStrText(stream);
  const long block = G__allocblock(count + 1, G__BLOCK_HOST);
  if (!block) return 0;
  std::memcpy(reinterpret_cast<void*>(block), own, static_cast<size_t>(count));
  strTexts()[stream] = block;
  return block;
}

// Works for the three string stream classes, whose rdbuf() gives the strstreambuf. The stream's
// address, not the buffer's, is the key of the text, because arrayStreamDtor drops it by that
// address.
template <class C>
int strRoutine(G__value* result7, const char*, G__param*, int) {
  C* self = reinterpret_cast<C*>(G__getstructoffset());
  G__letint(result7, 'C', self ? strText(self, self->rdbuf()) : 0);
  return 1;
}

template <class C>
void freeze(C* s, bool f) {
  s->rdbuf()->freeze(f);
}
template <class C>
long pcount(C* s) {
  return s->rdbuf()->pcount();
}
template <class C>
std::strstreambuf* strRdbuf(C* s) {
  return s->rdbuf();
}

// Storage for a new stream object: the placement address the interpreter made, or none.
void* placement() {
  const long at = G__getgvp();
  return at && at != G__PVOID ? reinterpret_cast<void*>(at) : nullptr;
}

template <class C, class... A>
C* makeStream(A... args) {
  // Arguments are passed by value, which suits the pointers, counts and modes used here. As in
  // fileCtor, the object is built in the interpreter's storage when there is some and on the heap
  // otherwise.
  void* where = placement();
  return where ? ::new (where) C(args...) : new C(args...);
}

template <class C>
int storeStream(G__value* result7, C* object) {
  // Hands the new object to the interpreter as a class value, by its address. The tag set next
  // tells it which class lies there, and without it member calls could not be looked up.
  G__letint(result7, 'u', reinterpret_cast<long>(object));
  result7->tagnum = G__bind::tagOf<C>();
  return 1;
}

// istrstream(s) reads up to the text's zero, istrstream(s, n) the n characters at s: both
// must lie inside the script's block. A text that does not gives an empty stream in the
// failed state after a report.
int istrstreamCtor(G__value* result7, const char*, G__param* libp, int) {
  // An istrstream reads straight from the array it is given and makes no copy. The substitute text
  // must therefore outlive the stream, which is why it is static.
  static const char empty[] = "";
  const long text = libp->paran > 0 ? G__int(libp->para[0]) : 0;
  const long n = libp->paran > 1 ? G__int(libp->para[1]) : 0;
  bool ok = text != 0;
  // A positive n is compared with the bytes left in the block, and no zero is looked for: n = 10
  // with a room of 8 is reported and refused. Without n, or with 0 or less, the text must have its
  // terminating zero inside the block, which G__checktext decides below.
  if (ok && n > 0) {
    const long room = G__blockroom(text);
    ok = room >= n;
    if (!ok) {
      G__fprinterr(G__errstream, "Erreur: istrstream: %ld caractères hors de la zone donnée", n);
      G__genericerror(nullptr);
    }
  } else if (ok) {
    ok = G__checktext(text, "istrstream", 1) >= 0;
  }
  std::istrstream* object;
  if (!ok) {
    // An object is made even after a refusal, because the script's variable needs a real stream
    // for later member calls and for its destructor. failbit makes its reads fail at once.
    object = makeStream<std::istrstream>(empty);
    object->setstate(std::ios_base::failbit);
  } else if (n > 0) {
    object = makeStream<std::istrstream>(reinterpret_cast<const char*>(text), static_cast<std::streamsize>(n));
  } else {
    object = makeStream<std::istrstream>(reinterpret_cast<const char*>(text));
  }
  return storeStream(result7, object);
}

// ostrstream() and strstream() grow their own array; (s, n[, mode]) write into the script's
// array, never past its block; with app the writing starts at the text's zero, which must
// lie in the block.
template <class C, std::ios_base::openmode Default>
int arrayStreamCtor(G__value* result7, const char*, G__param* libp, int) {
  // One routine serves the constructor without arguments and the one with an array. With fewer
  // than two arguments there is no usable size, so the stream grows its own array.
  if (libp->paran < 2) return storeStream(result7, makeStream<C>());
  char* array = reinterpret_cast<char*>(G__int(libp->para[0]));
  long n = G__int(libp->para[1]);
  const auto mode = libp->paran > 2 ? static_cast<std::ios_base::openmode>(G__int(libp->para[2])) : Default;
  const long room = G__writableroom(reinterpret_cast<long>(array));
  bool ok = array && room > 0;
  // With app the library searches the array for its zero to find where to begin. That search would
  // run past the block if there were none, so the text is checked first.
  if (ok && (mode & std::ios_base::app)) ok = G__checktext(reinterpret_cast<long>(array), G__ctorname(G__bind::Tag<C>->tagname), 1) >= 0;
  if (!ok) {
    // This report is only for a missing or unknown room. When the room is good and the text check
    // failed, no second message is given from here.
    if (room <= 0) {
      G__fprinterr(G__errstream, "Erreur: %s sur une zone de taille inconnue", G__bind::Tag<C>->tagname);
      G__genericerror(nullptr);
    }
    // As in istrstreamCtor, the script still receives a live object, but it is set to badbit and
    // is not connected to the refused array.
    C* object = makeStream<C>();
    object->setstate(std::ios_base::badbit);
    return storeStream(result7, object);
  }
  // The size is held to the block: n = 100 with a room of 40 becomes 40. Zero and negative sizes
  // also become the room, because the library would read 0 as the length of the text and a
  // negative size as practically unlimited.
  if (n <= 0 || n > room) n = room;
  return storeStream(result7, makeStream<C>(array, static_cast<int>(n), mode));
}

// The destructor also lets go of the text str() handed out.
template <class C>
int arrayStreamDtor(G__value* result7, const char*, G__param*, int) {
  // The text is dropped first, while the address still stands for this object. The destructor is
  // then called in place, and the storage itself is not released here. A null object is left
  // alone.
  if (C* object = reinterpret_cast<C*>(G__getstructoffset())) {
    dropStrText(object);
    object->~C();
  }
  G__setnull(result7);
  return 1;
}

// Enters what the three string stream classes share, with output false for istrstream, whose
// library class has neither freeze nor pcount. The destructor is entered by hand and not with
// dtor, so that it also releases the text of str().
template <class C>
void arrayStreamCommon(const char* name, bool output) {
  mem<C, &strRdbuf<C>>("rdbuf", {}, {}, 8);
  if (output) mem<C, &freeze<C>>("freeze", {"freezefl"}, {"1"});
  G__memfunc_setup("str", nameHash("str"), strRoutine<C>, 'C', -1, -1, 0, 0, 1, 1, 0, "", nullptr, nullptr, 0);
  if (output) mem<C, &pcount<C>>("pcount", {}, {}, 8);
  const std::string dtorname = std::string("~") + name;
  G__memfunc_setup(dtorname.c_str(), nameHash(dtorname.c_str()), arrayStreamDtor<C>, 'y', -1, -1, 0, 0, 1, 1, 0, "",
                   nullptr, nullptr, 1);
}

void bufFreeze(std::strstreambuf* b, bool f) { b->freeze(f); }
long bufPcount(std::strstreambuf* b) { return b->pcount(); }

// For a bare strstreambuf the object is both the source of the characters and the key of the text,
// and bufDtor drops the entry by the same address.
int bufStr(G__value* result7, const char*, G__param*, int) {
  auto* self = reinterpret_cast<std::strstreambuf*>(G__getstructoffset());
  G__letint(result7, 'C', self ? strText(self, self) : 0);
  return 1;
}
int bufDtor(G__value* result7, const char*, G__param*, int) {
  if (auto* self = reinterpret_cast<std::strstreambuf*>(G__getstructoffset())) {
    dropStrText(self);
    self->~strstreambuf();
  }
  G__setnull(result7);
  return 1;
}

void strstreambufMembers() {
  G__tag_memfunc_setup(tagnum(&tagStrstreambuf));
  G__bind::ctor<std::strstreambuf>("strstreambuf");
  mem<std::strstreambuf, &bufFreeze>("freeze", {"f"}, {"1"});
  G__memfunc_setup("str", nameHash("str"), bufStr, 'C', -1, -1, 0, 0, 1, 1, 0, "", nullptr, nullptr, 0);
  mem<std::strstreambuf, &bufPcount>("pcount", {}, {}, 8);
  G__memfunc_setup("~strstreambuf", nameHash("~strstreambuf"), bufDtor, 'y', -1, -1, 0, 0, 1, 1, 0, "", nullptr,
                   nullptr, 1);
  G__tag_memfunc_reset();
}

void istrstreamMembers() {
  G__tag_memfunc_setup(tagnum(&tagIstrstream));
  const int t = tagnum(&tagIstrstream);
  // Both entries use istrstreamCtor. A call with only the text has paran 1, leaves n at 0 and so
  // takes the branch for texts ending in a zero.
  G__memfunc_setup("istrstream", nameHash("istrstream"), istrstreamCtor, 'i', t, -1, 0, 1, 1, 1, 0, "C - - 10 - s",
                   nullptr, nullptr, 0);
  G__memfunc_setup("istrstream", nameHash("istrstream"), istrstreamCtor, 'i', t, -1, 0, 2, 1, 1, 0,
                   "C - - 10 - s l - 'streamsize' 0 - n", nullptr, nullptr, 0);
  arrayStreamCommon<std::istrstream>("istrstream", false);
  iosFunctions<std::istrstream>();
  istreamFunctions<std::istrstream>();
  G__tag_memfunc_reset();
}

template <class C, std::ios_base::openmode Default>
void arrayOutputMembers(G__linked_taginfo* tag) {
  // These class names have no template arguments, so the tag name serves directly as the
  // constructor name, without G__ctorname.
  const char* name = tag->tagname;
  const int t = tagnum(tag);
  G__tag_memfunc_setup(t);
  G__memfunc_setup(name, nameHash(name), arrayStreamCtor<C, Default>, 'i', t, -1, 0, 0, 1, 1, 0, "", nullptr, nullptr, 0);
  // The default mode is written into the signature as a number and is also compiled into
  // arrayStreamCtor as Default. Both come from the same template parameter.
  const std::string sig = "C - - 0 - s i - - 0 - n i - 'ios_base::openmode' 0 " + std::to_string(Default) + " mode";
  G__memfunc_setup(name, nameHash(name), arrayStreamCtor<C, Default>, 'i', t, -1, 0, 3, 1, 1, 0, sig.c_str(), nullptr,
                   nullptr, 0);
  arrayStreamCommon<C>(name, true);
  iosFunctions<C>();
  if constexpr (std::is_base_of_v<std::istream, C>) istreamFunctions<C>();
  ostreamFunctions<C>();
  G__tag_memfunc_reset();
}

void ostrstreamMembers() { arrayOutputMembers<std::ostrstream, std::ios_base::out>(&tagOstrstream); }
void strstreamMembers() {
  arrayOutputMembers<std::strstream, std::ios_base::in | std::ios_base::out>(&tagStrstream);
}

// Variable setup for classes whose functions are entered but which show no data members to
// scripts.
void noMembers() {}

// ---- Global functions -------------------------------------------------------------------

// Manipulators.
std::ios_base& mDec(std::ios_base& s) { return std::dec(s); }
// Each wrapper gives its manipulator one fixed address in this program. manip<> publishes that
// address under the script's name, and applyManipulator recognises it later, so both must name the
// wrapper and not the std function.
std::ios_base& mHex(std::ios_base& s) { return std::hex(s); }
std::ios_base& mOct(std::ios_base& s) { return std::oct(s); }
std::ios_base& mFixed(std::ios_base& s) { return std::fixed(s); }
std::ios_base& mScientific(std::ios_base& s) { return std::scientific(s); }
std::ios_base& mRight(std::ios_base& s) { return std::right(s); }
std::ios_base& mLeft(std::ios_base& s) { return std::left(s); }
std::ios_base& mInternal(std::ios_base& s) { return std::internal(s); }
std::ios_base& mNouppercase(std::ios_base& s) { return std::nouppercase(s); }
std::ios_base& mUppercase(std::ios_base& s) { return std::uppercase(s); }
std::ios_base& mNoskipws(std::ios_base& s) { return std::noskipws(s); }
std::ios_base& mSkipws(std::ios_base& s) { return std::skipws(s); }
std::ios_base& mNoshowpos(std::ios_base& s) { return std::noshowpos(s); }
std::ios_base& mShowpos(std::ios_base& s) { return std::showpos(s); }
std::ios_base& mNoshowpoint(std::ios_base& s) { return std::noshowpoint(s); }
std::ios_base& mShowpoint(std::ios_base& s) { return std::showpoint(s); }
std::ios_base& mNoshowbase(std::ios_base& s) { return std::noshowbase(s); }
std::ios_base& mShowbase(std::ios_base& s) { return std::showbase(s); }
std::ios_base& mNoboolalpha(std::ios_base& s) { return std::noboolalpha(s); }
std::ios_base& mBoolalpha(std::ios_base& s) { return std::boolalpha(s); }
std::istream& mWs(std::istream& s) { return std::ws(s); }
std::ostream& mEndl(std::ostream& s) { return std::endl(s); }
std::ostream& mEnds(std::ostream& s) { return std::ends(s); }
std::ostream& mFlush(std::ostream& s) { return std::flush(s); }

// Insertions.
std::ostream& putChar(std::ostream& o, char v) { return o << v; }
// Null skips the check and is dealt with separately below. A text without a zero inside its block
// is not written at all, and the stream state stays as it was.
std::ostream& putText(std::ostream& o, const char* v) {
  // A text must end inside its block; a null pointer is written as the library's failure.
  if (v && G__checktext(reinterpret_cast<long>(v), "operator<<", 2) < 0) return o;
  if (!v) {
    o.setstate(std::ios_base::badbit);
    return o;
  }
  return o << v;
}
// The manipulators by address, for "cout << endl" and "cin >> ws".
bool applyManipulator(std::ios& s, void* v, std::ostream* out, std::istream* in) {
  using BaseManip = std::ios_base& (*)(std::ios_base&);
  // Manipulators that work on ios_base, valid for input and output. A new one needs a line here
  // and one in globalFunctions; with only the latter, inserting it would print its address.
  static const BaseManip bases[] = {mDec, mHex, mOct, mFixed, mScientific, mRight, mLeft, mInternal, mNouppercase,
                                    mUppercase, mNoskipws, mSkipws, mNoshowpos, mShowpos, mNoshowpoint, mShowpoint,
                                    mNoshowbase, mShowbase, mNoboolalpha, mBoolalpha};
  for (BaseManip m : bases)
    if (reinterpret_cast<void*>(m) == v) {
      m(s);
      return true;
    }
  // putPointer passes itself as out and null for in, and getManipulator does the reverse. So endl,
  // ends and flush are recognised only on output, and ws only on input.
  if (out) {
    using OutManip = std::ostream& (*)(std::ostream&);
    for (OutManip m : {mEndl, mEnds, mFlush})
      if (reinterpret_cast<void*>(m) == v) {
        m(*out);
        return true;
      }
  }
  if (in && reinterpret_cast<void*>(mWs) == v) {
    mWs(*in);
    return true;
  }
  return false;
}
std::ostream& putPointer(std::ostream& o, void* v) {
  // For "cout << endl" the value of endl is the address of mEndl, so the newline is written and
  // the stream flushed. An address that matches no manipulator is printed as a pointer.
  if (applyManipulator(o, v, &o, nullptr)) return o;
  return o << v;
}
// One wrapper for each basic type, so that the type of the script's value picks the library's
// format. An unsigned char of 65 is written as the letter A, while a short of 65 is written as the
// digits 65.
std::ostream& putUChar(std::ostream& o, unsigned char v) { return o << v; }
std::ostream& putShort(std::ostream& o, short v) { return o << v; }
std::ostream& putUShort(std::ostream& o, unsigned short v) { return o << v; }
std::ostream& putInt(std::ostream& o, int v) { return o << v; }
std::ostream& putUInt(std::ostream& o, unsigned int v) { return o << v; }
std::ostream& putLong(std::ostream& o, long v) { return o << v; }
std::ostream& putULong(std::ostream& o, unsigned long v) { return o << v; }
std::ostream& putFloat(std::ostream& o, float v) { return o << v; }
std::ostream& putDouble(std::ostream& o, double v) { return o << v; }
std::ostream& putLongDouble(std::ostream& o, long double v) { return o << v; }
std::ostream& putBool(std::ostream& o, bool v) { return o << v; }

// Extractions.
std::istream& getCharRef(std::istream& i, char& v) { return i >> v; }
// Reads one character and no number: from the input 65 it takes the '6' and leaves the '5'. The
// extractions write straight into the script's variable, so the type registered must have the
// exact size of the variable.
std::istream& getUCharRef(std::istream& i, unsigned char& v) { return i >> v; }
std::istream& getShortRef(std::istream& i, short& v) { return i >> v; }
std::istream& getUShortRef(std::istream& i, unsigned short& v) { return i >> v; }
std::istream& getIntRef(std::istream& i, int& v) { return i >> v; }
std::istream& getUIntRef(std::istream& i, unsigned int& v) { return i >> v; }
std::istream& getLongRef(std::istream& i, long& v) { return i >> v; }
std::istream& getULongRef(std::istream& i, unsigned long& v) { return i >> v; }
std::istream& getFloatRef(std::istream& i, float& v) { return i >> v; }
std::istream& getDoubleRef(std::istream& i, double& v) { return i >> v; }
std::istream& getLongDoubleRef(std::istream& i, long double& v) { return i >> v; }
std::istream& getBoolRef(std::istream& i, bool& v) { return i >> v; }
// A word into a character array: never more than the field width when one is set, and
// never past the script's block; a pointer into no known block is refused.
std::istream& getWord(std::istream& i, char* p) {
  // A room of 0 is refused as well, since not even the terminating zero would fit.
  const long room = writableRoom(p);
  if (room <= 0) {
    refuseUnbounded(&i, "operator>>(istream&,char*)");
    return i;
  }
  const std::streamsize width = i.width();
  // The limit counts the zero. With a room of 10 and setw(4) it is 4, so at most three characters
  // are stored; without a width it is 10, and at most nine are.
  const std::streamsize limit = width > 0 && width < room ? width : room;
  // The width applies to one extraction only. It is cleared before the sentry, so it does not
  // carry over to the next read even when this one fails early.
  i.width(0);
  // The word: blanks skipped first (unless skipws is off), then at most limit - 1
  // characters up to the next blank, followed by a zero.
  std::istream::sentry ok(i);
  // If the stream had already failed or only blanks were left, the sentry has set the state, and
  // the array is not touched.
  if (!ok) return i;
  std::streamsize n = 0;
  // sgetc looks at the next character without taking it; snextc takes the current one and looks at
  // the one after. The blank that ends a word, or the first character over the limit, therefore
  // stays in the stream for the next read.
  int c = i.rdbuf()->sgetc();
  while (n < limit - 1 && c != EOF && !std::isspace(c)) {
    p[n++] = static_cast<char>(c);
    c = i.rdbuf()->snextc();
  }
  // n is at most limit - 1 here, so the zero always falls inside the array. A limit of 1 stores
  // just the zero and then sets failbit, since no character was read.
  p[n] = 0;
  if (c == EOF) i.setstate(std::ios_base::eofbit);
  if (n == 0) i.setstate(std::ios_base::failbit);
  return i;
}
// An address that is no known manipulator cannot be read into, so it sets failbit, where
// putPointer would print it.
std::istream& getManipulator(std::istream& i, void* v) {
  if (!applyManipulator(i, v, nullptr, &i)) i.setstate(std::ios_base::failbit);
  return i;
}

// Manipulators with an argument.
G__iomanip setw(int n) { return {0, n}; }
// The makers only record what to do. setprecision(3) gives {1, 3}, and the stream is changed when
// that value reaches operator<< or operator>>, where applyManip carries it out.
G__iomanip setprecision(int n) { return {1, n}; }
G__iomanip setfill(char c) { return {2, c}; }
G__iomanip setbase(int b) { return {3, b}; }
void applyManip(std::ios& s, const G__iomanip& m) {
  switch (m.which) {
    case 0: s.width(m.value); break;
    case 1: s.precision(m.value); break;
    case 2: s.fill(static_cast<char>(m.value)); break;
    case 3:
      // The mask clears all three base bits before one is set, so two bases are never on together.
      // setbase(16) leaves only hex; a base such as 7 leaves none, which the library prints as
      // decimal.
      s.setf(m.value == 8 ? std::ios_base::oct : m.value == 10 ? std::ios_base::dec
             : m.value == 16 ? std::ios_base::hex : std::ios_base::fmtflags(0), std::ios_base::basefield);
      break;
    default: break;
  }
}
std::ostream& putManip(std::ostream& o, G__iomanip m) {
  applyManip(o, m);
  return o;
}
std::istream& getManip(std::istream& i, G__iomanip m) {
  applyManip(i, m);
  return i;
}

// Enters the names that scripts use without a class. It has to run with the global function table
// current, as the setup arranges. The operators share two names, and the overloads differ by their
// parameter types alone.
void globalFunctions() {
  manip<&mDec>("dec");
  manip<&mHex>("hex");
  manip<&mOct>("oct");
  manip<&mFixed>("fixed");
  manip<&mScientific>("scientific");
  manip<&mRight>("right");
  manip<&mLeft>("left");
  manip<&mInternal>("internal");
  manip<&mNouppercase>("nouppercase");
  manip<&mUppercase>("uppercase");
  manip<&mNoskipws>("noskipws");
  manip<&mSkipws>("skipws");
  manip<&mNoshowpos>("noshowpos");
  manip<&mShowpos>("showpos");
  manip<&mNoshowpoint>("noshowpoint");
  manip<&mShowpoint>("showpoint");
  manip<&mNoshowbase>("noshowbase");
  manip<&mShowbase>("showbase");
  manip<&mNoboolalpha>("noboolalpha");
  manip<&mBoolalpha>("boolalpha");
  manip<&mWs>("ws");
  manip<&mEndl>("endl");
  manip<&mEnds>("ends");
  manip<&mFlush>("flush");
  fn<&putChar>("operator<<");
  fn<&putText>("operator<<");
  // Takes plain pointers and manipulators without an argument alike, and putPointer sorts them out
  // by address.
  fn<&putPointer>("operator<<");
  fn<&putUChar>("operator<<");
  fn<&putShort>("operator<<");
  fn<&putUShort>("operator<<");
  fn<&putInt>("operator<<");
  fn<&putUInt>("operator<<");
  fn<&putLong>("operator<<");
  fn<&putULong>("operator<<");
  fn<&putFloat>("operator<<");
  fn<&putDouble>("operator<<");
  fn<&putLongDouble>("operator<<");
  fn<&putBool>("operator<<");
  fn<&getCharRef>("operator>>");
  fn<&getUCharRef>("operator>>");
  fn<&getShortRef>("operator>>");
  fn<&getUShortRef>("operator>>");
  fn<&getIntRef>("operator>>");
  fn<&getUIntRef>("operator>>");
  fn<&getLongRef>("operator>>");
  fn<&getULongRef>("operator>>");
  fn<&getFloatRef>("operator>>");
  fn<&getDoubleRef>("operator>>");
  fn<&getLongDoubleRef>("operator>>");
  fn<&getBoolRef>("operator>>");
  fn<&getWord>("operator>>");
  fn<&getManipulator>("operator>>");
  fn<&setw>("setw", {"n"});
  fn<&setprecision>("setprecision", {"n"});
  fn<&setfill>("setfill", {"c"});
  fn<&setbase>("setbase", {"base"});
  // The second half of setw and its companions: their G__iomanip result is matched by these two
  // overloads through the tag of that type.
  fn<&putManip>("operator<<");
  fn<&getManip>("operator>>");
}

// Connects each C++ type with its tag record, so that the binding templates can name the class of
// a result or parameter. It must run before any member is entered, and it runs on repeated setups
// too.
void registerTags() {
  Tag<std::ios_base> = &tagIosBase;
  Tag<std::istream> = &tagIstream;
  Tag<std::ios> = &tagIos;
  Tag<std::streambuf> = &tagStreambuf;
  Tag<std::ostream> = &tagOstream;
  Tag<std::filebuf> = &tagFilebuf;
  Tag<std::ifstream> = &tagIfstream;
  Tag<std::ofstream> = &tagOfstream;
  Tag<std::fstream> = &tagFstream;
  Tag<std::iostream> = &tagIostream;
  Tag<std::strstreambuf> = &tagStrstreambuf;
  Tag<std::istrstream> = &tagIstrstream;
  Tag<std::ostrstream> = &tagOstrstream;
  Tag<std::strstream> = &tagStrstream;
  Tag<G__iomanip> = &tagIomanip;
}

using G__bind::offsetIn;

void inherit(G__linked_taginfo* derived, G__linked_taginfo* base, long offset, int property) {
  G__inheritance_setup(tagnum(derived), tagnum(base), offset, 1, property);
}

// Offsets are measured on real objects, since the place of a virtual base such as ios is known
// only from an object. The standard streams serve where they have the right type, and short-lived
// empty objects serve for the others. The check before each group keeps a class that already has
// bases from getting them twice.
void registerBases() {
  if (!G__getnumbaseclass(tagnum(&tagIstream))) {
    inherit(&tagIstream, &tagIos, offsetIn<std::istream, std::ios>(std::cin), 3);
    inherit(&tagIstream, &tagIosBase, offsetIn<std::istream, std::ios_base>(std::cin), 2);
  }
  if (!G__getnumbaseclass(tagnum(&tagIos))) inherit(&tagIos, &tagIosBase, offsetIn<std::ios, std::ios_base>(std::cin), 1);
  if (!G__getnumbaseclass(tagnum(&tagOstream))) {
    inherit(&tagOstream, &tagIos, offsetIn<std::ostream, std::ios>(std::cout), 3);
    inherit(&tagOstream, &tagIosBase, offsetIn<std::ostream, std::ios_base>(std::cout), 2);
  }
  if (!G__getnumbaseclass(tagnum(&tagFilebuf))) {
    std::filebuf fb;
    inherit(&tagFilebuf, &tagStreambuf, offsetIn<std::filebuf, std::streambuf>(fb), 1);
  }
  if (!G__getnumbaseclass(tagnum(&tagIfstream))) {
    std::ifstream f;
    inherit(&tagIfstream, &tagIstream, offsetIn<std::ifstream, std::istream>(f), 1);
    inherit(&tagIfstream, &tagIos, offsetIn<std::ifstream, std::ios>(f), 2);
    inherit(&tagIfstream, &tagIosBase, offsetIn<std::ifstream, std::ios_base>(f), 2);
  }
  if (!G__getnumbaseclass(tagnum(&tagOfstream))) {
    std::ofstream f;
    inherit(&tagOfstream, &tagOstream, offsetIn<std::ofstream, std::ostream>(f), 1);
    inherit(&tagOfstream, &tagIos, offsetIn<std::ofstream, std::ios>(f), 2);
    inherit(&tagOfstream, &tagIosBase, offsetIn<std::ofstream, std::ios_base>(f), 2);
  }
  if (!G__getnumbaseclass(tagnum(&tagIostream))) {
    // The null buffer is enough, because the object is used only to measure offsets and never for
    // input or output.
    std::iostream s(nullptr);
    inherit(&tagIostream, &tagIstream, offsetIn<std::iostream, std::istream>(s), 1);
    inherit(&tagIostream, &tagIos, offsetIn<std::iostream, std::ios>(s), 2);
    inherit(&tagIostream, &tagIosBase, offsetIn<std::iostream, std::ios_base>(s), 2);
    inherit(&tagIostream, &tagOstream, offsetIn<std::iostream, std::ostream>(s), 1);
  }
  if (!G__getnumbaseclass(tagnum(&tagFstream))) {
    std::fstream f;
    // Indirect bases are listed beside the direct ones, each with its offset from the start of the
    // fstream. A base can thus be reached in one step, without adding up the offsets of the
    // classes between.
    inherit(&tagFstream, &tagIostream, offsetIn<std::fstream, std::iostream>(f), 1);
    inherit(&tagFstream, &tagIstream, offsetIn<std::fstream, std::istream>(f), 0);
    inherit(&tagFstream, &tagIos, offsetIn<std::fstream, std::ios>(f), 2);
    inherit(&tagFstream, &tagIosBase, offsetIn<std::fstream, std::ios_base>(f), 2);
    inherit(&tagFstream, &tagOstream, offsetIn<std::fstream, std::ostream>(f), 0);
  }
  if (!G__getnumbaseclass(tagnum(&tagStrstreambuf))) {
    std::strstreambuf b;
    inherit(&tagStrstreambuf, &tagStreambuf, offsetIn<std::strstreambuf, std::streambuf>(b), 1);
  }
  if (!G__getnumbaseclass(tagnum(&tagIstrstream))) {
    std::istrstream s("");
    inherit(&tagIstrstream, &tagIstream, offsetIn<std::istrstream, std::istream>(s), 1);
    inherit(&tagIstrstream, &tagIos, offsetIn<std::istrstream, std::ios>(s), 2);
    inherit(&tagIstrstream, &tagIosBase, offsetIn<std::istrstream, std::ios_base>(s), 2);
  }
  if (!G__getnumbaseclass(tagnum(&tagOstrstream))) {
    std::ostrstream s;
    inherit(&tagOstrstream, &tagOstream, offsetIn<std::ostrstream, std::ostream>(s), 1);
    inherit(&tagOstrstream, &tagIos, offsetIn<std::ostrstream, std::ios>(s), 2);
    inherit(&tagOstrstream, &tagIosBase, offsetIn<std::ostrstream, std::ios_base>(s), 2);
  }
  if (!G__getnumbaseclass(tagnum(&tagStrstream))) {
    std::strstream s;
    inherit(&tagStrstream, &tagIostream, offsetIn<std::strstream, std::iostream>(s), 1);
    inherit(&tagStrstream, &tagIstream, offsetIn<std::strstream, std::istream>(s), 0);
    inherit(&tagStrstream, &tagIos, offsetIn<std::strstream, std::ios>(s), 2);
    inherit(&tagStrstream, &tagIosBase, offsetIn<std::strstream, std::ios_base>(s), 2);
    inherit(&tagStrstream, &tagOstream, offsetIn<std::strstream, std::ostream>(s), 0);
  }
}

}  // namespace

namespace {

// A standard stream sent into a file: its own buffer, kept to be given back, and the file
// stream whose buffer it writes into meanwhile. A redirection still on when the process
// ends is undone before the file goes: the run time flushes the standard streams after
// this record is destroyed.
struct StreamRedirect {
  // Refers to the standard stream and does not own it. The stream's own buffer is not owned
  // either: saved only remembers it.
  std::ostream& stream;
  // Non-null only while a redirection is on, and then file is set too. restore relies on this to
  // know whether there is anything to put back.
  std::streambuf* saved = nullptr;
  std::unique_ptr<std::ofstream> file;
  explicit StreamRedirect(std::ostream& s) : stream(s) {}
  StreamRedirect(const StreamRedirect&) = delete;
  StreamRedirect& operator=(const StreamRedirect&) = delete;
  ~StreamRedirect() { restore(); }
  void restore() {
    if (saved) {
      // The order matters. The flush must come while the file's buffer is still in place, so that
      // pending characters reach the file. The old buffer must be back before file.reset()
      // destroys the other, or the stream would be left with a dangling buffer.
      stream.flush();
      stream.rdbuf(saved);
      saved = nullptr;
    }
    file.reset();
  }
};
StreamRedirect coutRedirect(std::cout), cerrRedirect(std::cerr);

void redirectStream(StreamRedirect& r, const char* filename) {
  // An earlier redirection is undone first, so saved always receives the stream's own buffer and
  // never that of a previous file. A null or empty name therefore just ends the redirection.
  r.restore();
  if (!filename || !*filename) return;
  // Opened to append, so redirecting to the same file again keeps what it already holds.
  auto file = std::make_unique<std::ofstream>(filename, std::ios_base::app);
  // If the file cannot be opened, the stream goes on with its own buffer, which restore has
  // already put back. No message is given.
  if (!file->is_open()) return;
  // The buffer lies inside the ofstream on the heap. Moving the unique_ptr afterwards hands over
  // ownership but does not move the object, so the pointer given to the stream stays valid.
  r.saved = r.stream.rdbuf(file->rdbuf());
  r.file = std::move(file);
}

}  // namespace

void G__redirectcout(const char* filename) { redirectStream(coutRedirect, filename); }
void G__restorecout() { coutRedirect.restore(); }
void G__redirectcerr(const char* filename) { redirectStream(cerrRedirect, filename); }
void G__restorecerr() { cerrRedirect.restore(); }

void G__cpp_setupG__stream() {
  G__check_setup_version(G__SETUP_REVISION, "G__cpp_setupG__stream()");
  G__add_compiledheader("iostrm.h");
  G__add_compiledheader("fstrm.h");
  G__add_compiledheader("strstrm.h");
  // Forces each tag to be looked up again, since the numbers may come from a run whose tables are
  // gone.
  for (G__linked_taginfo* t : allTags) t->tagnum = -1;
  registerTags();
  // A second run finds everything in place: the records are resolved again, nothing is
  // entered twice.
  if (G__bind::hasCompiledGlobal("endl")) {
    // Called only for its effect: it writes the current number into the record. The name endl
    // serves as the marker because globalFunctions, the last step below, enters it.
    for (G__linked_taginfo* t : allTags) tagnum(t);
    return;
  }

  // The sizes are those of the host's compiler. Script objects are built by placement in storage
  // of this size, so a wrong value would let a constructor write past it. The last two arguments
  // are the setups for variables and functions, null where a class has none.
  G__tagtable_setup(tagnum(&tagMbstate), sizeof(std::mbstate_t), -1, 0, nullptr, nullptr, nullptr);
  G__tagtable_setup(tagnum(&tagIosBase), sizeof(std::ios_base), -1, 0xd00, nullptr, iosBaseVariables, iosBaseMembers);
  // The enumerations get neither size nor members here. Their constants are entered with ios_base
  // by iosBaseVariables.
  for (G__linked_taginfo* e : {&tagIoState, &tagOpenMode, &tagSeekDir, &tagFmtFlags, &tagEvent})
    G__tagtable_setup(tagnum(e), 0, -1, 0, nullptr, nullptr, nullptr);
  G__tagtable_setup(tagnum(&tagInit), sizeof(std::ios_base::Init), -1, 0x500, nullptr, nullptr, nullptr);
  G__tagtable_setup(tagnum(&tagCharTraits), sizeof(std::char_traits<char>), -1, 0, nullptr, nullptr, nullptr);
  G__tagtable_setup(tagnum(&tagIstream), sizeof(std::istream), -1, 0x8500, nullptr, noMembers, istreamMembers);
  G__tagtable_setup(tagnum(&tagIos), sizeof(std::ios), -1, 0x8f00, nullptr, noMembers, iosMembers);
  G__tagtable_setup(tagnum(&tagStreambuf), sizeof(std::streambuf), -1, 0xd00, nullptr, nullptr, nullptr);
  G__tagtable_setup(tagnum(&tagOstream), sizeof(std::ostream), -1, 0x8500, nullptr, noMembers, ostreamMembers);
  G__tagtable_setup(tagnum(&tagFilebuf), sizeof(std::filebuf), -1, 0x8d00, nullptr, noMembers, filebufMembers);
  G__tagtable_setup(tagnum(&tagIfstream), sizeof(std::ifstream), -1, 0x8500, nullptr, noMembers, ifstreamMembers);
  G__tagtable_setup(tagnum(&tagOfstream), sizeof(std::ofstream), -1, 0x8500, nullptr, noMembers, ofstreamMembers);
  G__tagtable_setup(tagnum(&tagFstream), sizeof(std::fstream), -1, 0x8100, nullptr, noMembers, fstreamMembers);
  G__tagtable_setup(tagnum(&tagIostream), sizeof(std::iostream), -1, 0x8500, nullptr, noMembers, iostreamMembers);
  G__tagtable_setup(tagnum(&tagStrstreambuf), sizeof(std::strstreambuf), -1, 0x8500, nullptr, noMembers,
                    strstreambufMembers);
  G__tagtable_setup(tagnum(&tagIstrstream), sizeof(std::istrstream), -1, 0x8400, nullptr, noMembers, istrstreamMembers);
  G__tagtable_setup(tagnum(&tagOstrstream), sizeof(std::ostrstream), -1, 0x8500, nullptr, noMembers, ostrstreamMembers);
  G__tagtable_setup(tagnum(&tagStrstream), sizeof(std::strstream), -1, 0x8500, nullptr, noMembers, strstreamMembers);
  G__tagtable_setup(tagnum(&tagIomanip), sizeof(G__iomanip), -1, 0, nullptr, nullptr, nullptr);

  // Comes after the tag entries, since it needs the numbers of both classes of each pair, and
  // before the member setups, so that the hierarchy is complete when members are entered.
  registerBases();
  // Members are entered now: calls through a base class search the base's table as it is.
  for (G__linked_taginfo* t : allTags) {
    // Runs the setups given to G__tagtable_setup above, at once and for each tag.
    G__runmemvarsetup(tagnum(t));
    G__runmemfuncsetup(tagnum(t));
  }

  // Typedefs.
  static const struct {
    const char* name;
    int letter;
    G__linked_taginfo* tag;
  } typedefs[] = {
      {"streampos", 'l', nullptr},       {"streamoff", 'l', nullptr},          {"streamsize", 'l', nullptr},
      {"istream", 'u', &tagIstream},     {"ostream", 'u', &tagOstream},        {"filebuf", 'u', &tagFilebuf},
      {"ifstream", 'u', &tagIfstream},   {"ofstream", 'u', &tagOfstream},      {"fstream", 'u', &tagFstream},
      {"iostream", 'u', &tagIostream},   {"ios", 'u', &tagIos},                {"streambuf", 'u', &tagStreambuf},
  };
  // Gives the class templates the short names that scripts write, so istream means
  // basic_istream<char,char_traits<char> >. The three entries without a tag become plain long,
  // matching the wrappers that return positions and counts.
  for (const auto& t : typedefs) {
    G__search_typename2(t.name, t.letter, t.tag ? tagnum(t.tag) : -1, 0, -1);
    G__setnewtype(-1, nullptr, 0);
  }

  struct Probe {
    void member() {}
  };
  // Measures a pointer to a member function on the host, where it may be larger than an ordinary
  // pointer. Probe exists only for this, and a size that is already set is kept.
  if (G__getsizep2memfunc() == 0) G__setsizep2memfunc(static_cast<int>(sizeof(&Probe::member)));
  // Globals: the run time's own standard streams.
  G__resetplocal();
  for (const char* text : {"G__IOSTREAM_H=0", "G__TMPLTIOS=0", "G__OSTREAMBODY=0", "G__OSTREAMGLOBALSTUB=0", "G__MANIP_SUPPORT=0"})
    G__memvar_setup(reinterpret_cast<void*>(G__PVOID), 'p', 0, 0, -1, -1, -1, 1, text, 1, nullptr);
  // Scripts get the addresses of the host's own stream objects and no copies. Script output and
  // compiled output share one buffer and keep their order, and a redirection by G__redirectcout
  // applies to both.
  G__memvar_setup(&std::cin, 'u', 0, 0, tagnum(&tagIstream), -1, -1, 1, "cin=", 0, nullptr);
  G__memvar_setup(&std::cout, 'u', 0, 0, tagnum(&tagOstream), -1, -1, 1, "cout=", 0, nullptr);
  G__memvar_setup(&std::cerr, 'u', 0, 0, tagnum(&tagOstream), -1, -1, 1, "cerr=", 0, nullptr);
  G__memvar_setup(&std::clog, 'u', 0, 0, tagnum(&tagOstream), -1, -1, 1, "clog=", 0, nullptr);
  for (const char* text : {"G__FSTREAM_H=0", "G__STRSTREAM_H=0"})
    G__memvar_setup(reinterpret_cast<void*>(G__PVOID), 'p', 0, 0, -1, -1, -1, 1, text, 1, nullptr);
  G__resetglobalenv();

  // Global functions must be entered between this call and G__resetifuncposition below.
  G__lastifuncposition();
  globalFunctions();
  G__resetifuncposition();
}
