// A compiled program using the reflection classes through libtavrin.so: it loads scripts,
// walks their classes and checks what it finds against the host compiler's own layout of
// the same classes, runs prepared calls, and checks that objects on removed entries turn
// invalid.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <sstream>
#include <map>
#include <string>
#include <vector>

#include "api/Api.h"
#include "api/apidict.h"
#include "api/guardedcall.h"
#include "api/namehooks.h"
#include "exec/objects.h"
#include "exec/rewind.h"
#include "frontend/state.h"
#include "frontend/loader.h"
#include "frontend/session.h"
#include "storage/tables.h"

#include "reflect/layout.h"

namespace fs = std::filesystem;

namespace {

// Current directory of the process while the suite runs, which is why the tests pass bare names
// such as "scoped.cxx" to the interpreter. One interpreter session serves the whole suite: what a
// test loads stays in the tables for the tests after it, so file, class and function names must
// not clash between tests.
fs::path workdir;

// The stream is closed when the function returns, so the text is on disk before the load that
// normally follows. An existing file of that name is overwritten.
void writeFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p);
  out << text;
}

// Offset of base B inside D, taken from the pointer adjustment of the upcast. Real storage is used
// because a null pointer stays null when converted and would lose the offset. No D is constructed,
// so this holds for non-virtual bases; the offset of a virtual base has to be read from a live
// object.
template <class D, class B>
long baseOffset() {
  alignas(D) static char storage[sizeof(D)];
  D* d = reinterpret_cast<D*>(storage);
  return reinterpret_cast<char*>(static_cast<B*>(d)) - storage;
}

// Expands to a {"name", offset} pair for the maps of Expected. The lambda is called on the spot
// and subtracts the storage address from the member address. offsetof is not used because the
// standard guarantees it just for standard-layout classes, and Derived, Poly and Dyn are not. For
// the array member arr, the address of the whole array is taken, so the pair holds the start of
// its first element.
#define MEMBER(C, m) {#m, [] { alignas(C) static char s[sizeof(C)]; C* o = reinterpret_cast<C*>(s); \
  return static_cast<long>(reinterpret_cast<const char*>(&o->m) - s); }()}

// What the compiler of this test says about one class, in the same form in which the reflection
// walk collects it, so that the two can be compared as whole maps.
struct Expected {
  long size;
  // Members declared in the class itself. Inherited ones are left out: Mid lists s and l, while c,
  // d and i stand under Base.
  std::map<std::string, long> members;
  std::map<std::string, long> bases;  // direct bases
};

// Written by hand, one entry for each class of layout.h. A class added there but not here is
// passed over by the layout test, and a member added there makes that test fail until it is listed
// here. With the usual 64-bit layout, Base has c at 0, d at 8 and i at 16 and takes 24 bytes.
std::map<std::string, Expected> hostLayout() {
  return {
      {"Base", {sizeof(Base), {MEMBER(Base, c), MEMBER(Base, d), MEMBER(Base, i)}, {}}},
      {"Other", {sizeof(Other), {MEMBER(Other, s)}, {}}},
      {"Mid", {sizeof(Mid), {MEMBER(Mid, s), MEMBER(Mid, l)}, {{"Base", baseOffset<Mid, Base>()}}}},
      {"Poly", {sizeof(Poly), {MEMBER(Poly, p)}, {}}},
      {"Derived",
       {sizeof(Derived),
        {MEMBER(Derived, tag), MEMBER(Derived, ptr), MEMBER(Derived, arr), MEMBER(Derived, f)},
        {{"Mid", baseOffset<Derived, Mid>()}, {"Other", baseOffset<Derived, Other>()}}}},
      {"Dyn", {sizeof(Dyn), {MEMBER(Dyn, z), MEMBER(Dyn, w)}, {{"Poly", baseOffset<Dyn, Poly>()}}}},
      {"Empty", {sizeof(Empty), {}, {}}},
      {"OnEmpty", {sizeof(OnEmpty), {MEMBER(OnEmpty, k)}, {{"Empty", baseOffset<OnEmpty, Empty>()}}}},
      {"Mix", {sizeof(Mix), {MEMBER(Mix, c), MEMBER(Mix, d), MEMBER(Mix, n)}, {}}},
  };
}

class Reflection : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The process id in the directory name keeps test
  // programs running at the same time out of each other's files.
  static void SetUpTestSuite() {
    workdir = fs::temp_directory_path() / ("tavrin_reflect_" + std::to_string(getpid()));
    fs::create_directories(workdir);
    fs::current_path(workdir);
    // The script includes the very header this program was compiled with, so both sides read the
    // same class definitions. The global calls goes up in add, mix and take, which lets a test
    // prove that a refused call never entered the function. Counter, Shape, Square and the two
    // objects serve the call tests further down.
    writeFile("main.cxx",
              "#include \"" REFLECT_DIR "/layout.h\"\n"
              "int calls = 0;\n"
              "int add(int a, int b = 2, int c = 3) { ++calls; return a + b + c; }\n"
              "double mix(int a, double b) { ++calls; return a + b; }\n"
              "int take(Base& b) { ++calls; return b.i; }\n"
              "class Counter { public: int n; Counter() { n = 10; } int bump(int by) { n += by; return n; } };\n"
              "class Shape { public: virtual int f(int k) { return 21 * k; } };\n"
              "class Square : public Shape { public: int f(int k) { return 42 * k; } };\n"
              "Square square; Shape plain;\n");
    // The string is a command line with the program name first. The return value 0 means that the
    // interpreter started and read main.cxx.
    ASSERT_EQ(G__init_vesk("tavrin main.cxx"), 0);
  }
  static void TearDownTestSuite() {
    // The process leaves the directory before it is deleted, so that its current directory keeps
    // existing.
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(workdir);
  }
};

// Walks the class table of the interpreter and compares size, member offsets and direct base
// offsets with hostLayout().
TEST_F(Reflection, ClassLayoutMatchesTheHostCompiler) {
  const auto expected = hostLayout();
  // Counts the classes that were compared. Without it the test would pass on an empty walk, or on
  // one that stops before the last class of layout.h.
  int seen = 0;
  G__ClassInfo c;
  // A default-constructed object stands before the first class, so Next() must succeed once before
  // Name() or Size() means anything.
  while (c.Next()) {
    auto it = expected.find(c.Name());
    // Script classes such as Counter and Shape have no compiled counterpart here and are passed
    // over.
    if (it == expected.end()) continue;
    ++seen;
    SCOPED_TRACE(c.Name());
    EXPECT_EQ(c.Size(), it->second.size);
    std::map<std::string, long> members, bases;
    // The members go into a map that is compared as a whole, so an extra entry fails as well as a
    // missing one. For Poly the expected map holds p alone: a hidden virtual table entry listed as
    // a member would be noticed.
    G__DataMemberInfo m(c);
    while (m.Next()) members[m.Name()] = m.Offset();
    G__BaseClassInfo b(c);
    // Bases without the direct bit are filtered out, because Expected lists direct bases. For
    // Derived that leaves Mid and Other; Base, reached through Mid, is not recorded.
    while (b.Next())
      if (b.Property() & G__BIT_ISDIRECTINHERIT) bases[b.Name()] = b.Offset();
    EXPECT_EQ(members, it->second.members);
    EXPECT_EQ(bases, it->second.bases);
  }
  EXPECT_EQ(seen, static_cast<int>(expected.size()));
}

TEST_F(Reflection, PropertiesTypesAndArrays) {
  G__ClassInfo d("Derived");
  ASSERT_TRUE(d.IsValid());
  // The property word mixes several kinds of bits, so it is masked down to the kind of tag before
  // the comparison. The union on the next line is compared unmasked, which also shows that no
  // other bit is set for it.
  EXPECT_EQ(d.Property() & G__BIT_ISTAGNUM, G__BIT_ISCLASS);
  EXPECT_EQ(G__ClassInfo("Mix").Property(), G__BIT_ISUNION);
  EXPECT_EQ(d.IsBase("Base"), G__BIT_ISPUBLIC);  // indirect: no direct bit
  EXPECT_EQ(d.IsBase("Mid"), G__BIT_ISPUBLIC | G__BIT_ISDIRECTINHERIT);
  // Derived holds a Poly* member, which does not make Poly a base.
  EXPECT_EQ(d.IsBase("Poly"), 0);
  long offset = -1;
  G__DataMemberInfo arr = d.GetDataMember("arr", &offset);
  ASSERT_TRUE(arr.IsValid());
  EXPECT_EQ(arr.ArrayDim(), 2);
  EXPECT_EQ(arr.MaxIndex(0), 2);
  EXPECT_EQ(arr.MaxIndex(1), 3);
  // arr is int[2][3], so indexes 0 and 1 give 2 and 3, and an index past the last dimension gives
  // -1.
  EXPECT_EQ(arr.MaxIndex(2), -1);
  EXPECT_TRUE(arr.Property() & G__BIT_ISARRAY);
  G__DataMemberInfo ptr = d.GetDataMember("ptr", &offset);
  EXPECT_STREQ(ptr.Type()->Name(), "Poly*");
  EXPECT_TRUE(ptr.Property() & G__BIT_ISPOINTER);
  // A member of a base is found with the base's offset.
  G__DataMemberInfo inherited = d.GetDataMember("i", &offset);
  ASSERT_TRUE(inherited.IsValid());
  // The expected place is counted from the start of Derived: the offset of Base within it plus the
  // offset of i within Base. GetDataMember gives the same two parts separately, the first through
  // its out parameter and the second through Offset(), so a caller has to add them.
  const long expectedat = baseOffset<Derived, Base>() + static_cast<long>(offsetof(Base, i));
  EXPECT_EQ(offset + inherited.Offset(), expectedat);

  G__TypeInfo t("int");
  EXPECT_EQ(t.IsValid(), 1);
  EXPECT_EQ(t.Property(), G__BIT_ISFUNDAMENTAL);
  EXPECT_EQ(t.Size(), 4);
  // A long of 8 bytes ties these expectations to platforms with 64-bit longs.
  EXPECT_EQ(G__TypeInfo("long").Size(), 8);
  EXPECT_EQ(G__TypeInfo("Derived").Size(), static_cast<int>(sizeof(Derived)));
  EXPECT_EQ(G__TypeInfo("nosuchtype").IsValid(), 0);

  // Runs the walk past its last class. The object then answers like one that names nothing: null
  // name and size -1. The last test expects the same answers from a class that was removed.
  G__ClassInfo end;
  while (end.Next()) {
  }
  EXPECT_EQ(end.IsValid(), 0);
  EXPECT_EQ(end.Name(), nullptr);
  EXPECT_EQ(end.Size(), -1);
}

TEST_F(Reflection, MethodsWithDefaultsAndPrototypes) {
  // Used without a call to Next(), the default object stands for the global scope, so GetMethod
  // searches the free functions of the script.
  G__ClassInfo global;
  long offset = 0;
  G__MethodInfo m = global.GetMethod("add", "int,int,int", &offset);
  ASSERT_TRUE(m.IsValid());
  // The prototype is rebuilt by the interpreter rather than copied from the source: the script has
  // "int a, int b = 2", and the result has no blanks after the commas or around the equals sign.
  EXPECT_STREQ(m.GetPrototype(), "int add(int a,int b=2,int c=3)");
  EXPECT_EQ(m.NArg(), 3);
  EXPECT_EQ(m.NDefaultArg(), 2);
  EXPECT_STREQ(m.FileName(), "main.cxx");
  // The function exists, but a Base cannot become an int. An unsuitable parameter list gives the
  // same invalid object as an unknown name.
  EXPECT_EQ(global.GetMethod("add", "Base", &offset).IsValid(), 0);
  EXPECT_EQ(global.GetMethod("nosuch", "", &offset).IsValid(), 0);

  G__ClassInfo counter("Counter");
  G__MethodInfo walk(counter);
  std::vector<std::string> names;
  while (walk.Next()) names.push_back(walk.Name());
  // Methods come in declaration order. The copy constructor and destructor, which the script does
  // not declare, are absent from the walk.
  EXPECT_EQ(names, (std::vector<std::string>{"Counter", "bump"}));
  EXPECT_EQ(counter.ClassProperty(), G__CLS_VALID | G__CLS_HASEXPLICITCTOR | G__CLS_HASDEFAULTCTOR);
}

// A host program names a script's classes with their scopes: in a namespace, a nested one,
// a template instance, with pointer, reference and const forms, as types, as parameter types
// of GetMethod and of a prepared call, whose object the host passes.
TEST_F(Reflection, ScopedClassNamesAreTypes) {
  // in::Q is written relative to hs inside the script, while the host later asks for it by its
  // full name hs::in::Q. The global box makes the instance Box<int> exist before the host names
  // it.
  writeFile("scoped.cxx",
            "namespace hs { struct Pt { int x; }; namespace in { struct Q { int y; };\n"
            "  template <class T> struct Box { T v; }; }\n"
            "  int getx(hs::Pt* p) { return p->x; } int getr(const hs::Pt& p) { return p.x * 2; }\n"
            "  int getq(in::Q** q) { return (*q)->y; } }\nhs::in::Box<int> box;\n");
  // Loading adds the file to the running session, next to what main.cxx declared.
  ASSERT_EQ(G__loadfile("scoped.cxx"), 0);
  // The last three rows must be refused: hs::Nope is not declared, in::Q lacks its outer scope
  // when seen from the global one, and Box<long> was never instantiated, so naming it does not
  // create it. The row with the struct keyword shows that the keyword is dropped from the name
  // given back.
  const struct {
    const char* name;
    const char* shown;  // Name(); null: not a type
    const char* cls;    // the class it names
    long property;      // pointer, reference and const bits
  } types[] = {
      {"hs::Pt", "hs::Pt", "hs::Pt", 0},
      {"hs::in::Q", "hs::in::Q", "hs::in::Q", 0},
      {"hs::in::Box<int>", "hs::in::Box<int>", "hs::in::Box<int>", 0},
      {"hs::Pt*", "hs::Pt*", "hs::Pt", G__BIT_ISPOINTER},
      {"const hs::Pt&", "const hs::Pt&", "hs::Pt", G__BIT_ISREFERENCE | G__BIT_ISCONSTANT},
      {"hs::in::Q**", "hs::in::Q**", "hs::in::Q", G__BIT_ISPOINTER},
      {"struct hs::Pt", "hs::Pt", "hs::Pt", 0},
      {"hs::Nope", nullptr, nullptr, 0},
      {"in::Q", nullptr, nullptr, 0},
      {"hs::in::Box<long>", nullptr, nullptr, 0},
  };
  for (const auto& t : types) {
    SCOPED_TRACE(t.name);
    G__TypeInfo info(t.name);
    // A row with a null shown expects an invalid type, and the loop then skips the remaining
    // checks, which would compare against null strings.
    ASSERT_EQ(info.IsValid(), t.shown ? 1 : 0);
    if (!t.shown) continue;
    EXPECT_STREQ(info.Name(), t.shown);
    EXPECT_EQ(info.Property() & (G__BIT_ISPOINTER | G__BIT_ISREFERENCE | G__BIT_ISCONSTANT), t.property);
    G__ClassInfo named(t.cls);
    ASSERT_TRUE(named.IsValid());
    // Pointer, reference and const forms lead to the same tag number as the plain class, so the
    // tag says which class is meant and the property bits say in which form.
    EXPECT_EQ(info.Tagnum(), named.Tagnum());
  }
  G__ClassInfo hs("hs");
  long offset = 0;
  EXPECT_TRUE(hs.GetMethod("getx", "hs::Pt*", &offset).IsValid());
  EXPECT_TRUE(hs.GetMethod("getr", "const hs::Pt&", &offset).IsValid());
  EXPECT_TRUE(hs.GetMethod("getq", "hs::in::Q**", &offset).IsValid());
  // A pointer to a different class does not match, although both classes hold a single int.
  EXPECT_FALSE(hs.GetMethod("getx", "hs::in::Q*", &offset).IsValid());
  G__ClassInfo pt("hs::Pt");
  void* object = pt.New();
  ASSERT_NE(object, nullptr);
  // x is the sole member of Pt and lies at offset 0, so the object can be filled through an int
  // pointer.
  static_cast<int*>(object)[0] = 21;
  G__CallFunc call;
  call.SetFuncProto(&hs, "getx", "hs::Pt*", &offset);
  ASSERT_TRUE(call.IsValid());
  // Arguments are given as script text, so the address is written as a decimal number with a cast
  // that restores its type. The function must be bound before its arguments are set.
  call.SetArgs(("(hs::Pt*)" + std::to_string(reinterpret_cast<long>(object))).c_str());
  // getx belongs to a namespace, not to an object, hence the null object pointer.
  EXPECT_EQ(call.ExecInt(nullptr), 21);
}

TEST_F(Reflection, PreparedCallsRunByNameWithTextArguments) {
  G__ClassInfo global;
  long offset = 0;
  G__CallFunc f;
  // The types of the argument values select the function: an int and a double fit mix(int,
  // double), and 1 + 2.5 gives 3.5.
  f.SetFunc(&global, "mix", "1,2.5", &offset);
  ASSERT_TRUE(f.IsValid());
  EXPECT_DOUBLE_EQ(f.ExecDouble(nullptr), 3.5);
  G__CallFunc g;
  // One value for three parameters: the defaults b=2 and c=3 fill the rest, so the result is 4 + 2
  // + 3 = 9.
  g.SetFunc(&global, "add", "4", &offset);
  EXPECT_EQ(g.ExecInt(nullptr), 9);

  // A member function on an object made through the reflection interface.
  G__ClassInfo counter("Counter");
  // New() runs the script's constructor, so n starts at 10.
  void* object = counter.New();
  ASSERT_NE(object, nullptr);
  G__CallFunc bump;
  bump.SetFunc(&counter, "bump", "5", &offset);
  EXPECT_EQ(bump.ExecInt(object), 15);
  // The prepared arguments survive a run. The first call takes n from 10 to 15, and the second
  // adds the same 5 again.
  EXPECT_EQ(bump.ExecInt(object), 20);
}

TEST_F(Reflection, PreparedCallsOfAVirtualFunctionRunTheObjectsOverride) {
  G__ClassInfo shape("Shape");
  // The interpreter returns an address as an integer value, which is turned back into a pointer
  // for the host.
  void* square = reinterpret_cast<void*>(G__int(G__calc("&square")));
  void* plain = reinterpret_cast<void*>(G__int(G__calc("&plain")));
  ASSERT_NE(square, nullptr);
  long offset = 0;
  // Bound once through Shape, then run on both objects. The override is chosen at each run from
  // the object passed: 42 for the Square and 21 for the plain Shape, from the same prepared call.
  G__CallFunc byText;
  byText.SetFunc(&shape, "f", "1", &offset);
  EXPECT_EQ(byText.ExecInt(square), 42);
  EXPECT_EQ(byText.ExecInt(plain), 21);
  G__CallFunc byProto;
  // The same dispatch must work when the function is bound by parameter types and the value comes
  // from SetArg: 42 * 2 = 84 and 21 * 2 = 42.
  byProto.SetFuncProto(&shape, "f", "int", &offset);
  byProto.SetArg(2L);
  EXPECT_EQ(byProto.ExecInt(square), 84);
  EXPECT_EQ(byProto.ExecInt(plain), 42);
  // Bound to the override itself, the call stays on it.
  G__ClassInfo squareClass("Square");
  G__CallFunc direct;
  direct.SetFunc(&squareClass, "f", "1", &offset);
  EXPECT_EQ(direct.ExecInt(square), 42);
}

// Every spelling of a fundamental type names the type the interpreter stores for it, so
// that methods declared with any spelling are found by any other.
TEST_F(Reflection, EveryFundamentalSpellingIsAType) {
  // Each row gives a spelling, the size expected for it and the canonical name that it comes back
  // with. Word order and a redundant int or signed do not matter: "int long" becomes "long". The
  // row with the pointer has size 8 because a pointer is measured, not the integer behind it.
  const struct {
    const char* spelling;
    int size;
    const char* name;
  } cases[] = {{"long long", 8, "long long"},      {"unsigned long long", 8, "unsigned long long"},
               {"long long int", 8, "long long"},  {"unsigned long long int", 8, "unsigned long long"},
               {"signed long long", 8, "long long"}, {"long unsigned long", 8, "unsigned long long"},
               {"signed char", 1, "signed char"},  {"short int", 2, "short"},
               {"signed short int", 2, "short"},   {"unsigned short int", 2, "unsigned short"},
               {"long int", 8, "long"},            {"unsigned long int", 8, "unsigned long"},
               {"signed", 4, "int"},               {"const long long*", 8, "const long long*"},
               {"int long", 8, "long"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spelling);
    G__TypeInfo t(c.spelling);
    EXPECT_EQ(t.IsValid(), 1);
    EXPECT_EQ(t.Size(), c.size);
    EXPECT_STREQ(t.Name(), c.name);
    // The 64-bit integers and signed char are fundamental types of their own, not typedefs.
    EXPECT_EQ(t.Property() & (G__BIT_ISTYPEDEF | G__BIT_ISFUNDAMENTAL), G__BIT_ISFUNDAMENTAL);
  }
  // Combinations that C++ itself does not allow are refused rather than cut down to the nearest
  // type.
  EXPECT_EQ(G__TypeInfo("long long long").IsValid(), 0);
  EXPECT_EQ(G__TypeInfo("short char").IsValid(), 0);

  // The parameters use long spellings on purpose: "short int d" must come back as "short d" in the
  // prototype below.
  writeFile("spellings.cxx",
            "long long spelled(long long a, unsigned long long b, signed char c, short int d, long int e) { return a + e; }\n"
            "namespace outer { namespace inner { typedef double Real;\n"
            "  class K { public: int get(const char* s, Real r) const { return (int)r; } }; } }\n");
  ASSERT_EQ(G__loadfile("spellings.cxx"), 0);
  G__ClassInfo global;
  long offset = 0;
  // The second list names other types that convert to the declared ones, such as long for long
  // long and char for signed char. Both lists must reach the same function, which the identical
  // prototype shows.
  for (const char* types : {"long long,unsigned long long,signed char,short int,long int",
                            "long,unsigned long,char,short,long int"}) {
    SCOPED_TRACE(types);
    G__MethodInfo m = global.GetMethod("spelled", types, &offset);
    ASSERT_TRUE(m.IsValid());
    EXPECT_STREQ(m.GetPrototype(), "long long spelled(long long a,unsigned long long b,signed char c,short d,long e)");
    G__CallFunc call;
    call.SetFuncProto(&global, "spelled", types, &offset);
    // Each SetArg fills the next parameter in order. The function returns a + e, so 40 and 2 give
    // 42, and a value put in the wrong place would change the sum.
    call.SetArg(40L), call.SetArg(1L), call.SetArg(1L), call.SetArg(1L), call.SetArg(2L);
    EXPECT_EQ(call.ExecInt(nullptr), 42);
  }
  // A nested namespace's typedef, and a const member function named with its scopes.
  G__TypeInfo real("outer::inner::Real");
  EXPECT_EQ(real.IsValid(), 1);
  EXPECT_EQ(real.Size(), 8);
  G__ClassInfo k("outer::inner::K");
  G__MethodInfo get = k.GetMethod("get", "const char*,outer::inner::Real", &offset);
  ASSERT_TRUE(get.IsValid());
  // The prototype keeps the typedef name with its scopes instead of double, and the const of the
  // member function at the end.
  EXPECT_STREQ(get.GetPrototype(), "int outer::inner::K::get(const char* s,outer::inner::Real r) const");
}

// A call the host makes after one that failed runs: loads, texts, temporary files and
// unloads that fail leave no state that skips the next call.
TEST_F(Reflection, CallsAfterARefusedOneRun) {
  writeFile("broken.cxx", "int broken( { return ; \n");
  writeFile("badblock.cxx", "{ nosuch(); \n");
  // Each row is a different entry point that fails for its own reason. The loop runs each of them
  // twice, because the call that follows directly takes a different path each time: first G__calc,
  // then G__exec_text.
  const struct {
    const char* what;
    std::function<void()> call;
  } refused[] = {
      {"G__loadfile of a file with a syntax error", [] { G__loadfile("broken.cxx"); }},
      {"G__loadfile of a missing file", [] { G__loadfile("nosuch.cxx"); }},
      {"G__unloadfile of a file never loaded", [] { G__unloadfile("nosuch.cxx"); }},
      {"G__load_text with an error", [] { G__load_text("int broken2( {"); }},
      {"G__exec_tempfile of a missing file", [] { G__exec_tempfile("nosuch.cxx"); }},
      {"G__exec_tempfile of a block with an error", [] { G__exec_tempfile("badblock.cxx"); }},
      {"G__exec_text with an undefined name", [] { G__exec_text("nosuch();"); }},
      {"G__calc of an unbalanced text", [] { G__calc("(1"); }},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    testing::internal::CaptureStderr();
    r.call();
    const std::string err = testing::internal::GetCapturedStderr();
    // Makes sure that the refused call really failed with a message; otherwise the checks after it
    // would prove nothing.
    EXPECT_NE(err.find("Erreur"), std::string::npos) << err;
    EXPECT_EQ(G__int(G__calc("6*7")), 42);
    // A plain expression could still work while script functions are being skipped, so a member
    // function of a script object is run too.
    EXPECT_EQ(G__int(G__calc("square.f(1)")), 42);
    // A text run straight after the refused call: it says nothing of the error before it.
    testing::internal::CaptureStderr();
    // The repeated call puts the error state back, since the successful G__calc calls above may
    // have cleared it. Its message is captured and dropped, so that the next capture holds just
    // what G__exec_text prints.
    r.call();
    testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    EXPECT_EQ(G__int(G__exec_text("square.f(2)")), 84);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
}

// Virtual members of a compiled class through prepared calls: run on built objects (the
// override of the object's class), refused with a message on no object, a freed one and
// storage no constructor built.
TEST_F(Reflection, PreparedCallsOfCompiledVirtualMembersNeedABuiltObject) {
  // VIRTDICT_LIB names a compiled library that brings in Sq and Cube. G__loadfile takes it like a
  // script file.
  ASSERT_EQ(G__loadfile(VIRTDICT_LIB), 0);
  G__ClassInfo sq("Sq"), cube("Cube");
  ASSERT_TRUE(sq.IsValid() && cube.IsValid());
  long offset = 0;
  G__CallFunc area;
  area.SetFuncProto(&sq, "area", "", &offset);
  ASSERT_TRUE(area.IsValid());
  void* built = reinterpret_cast<void*>(G__int(G__calc("new Cube(2)")));
  ASSERT_NE(built, nullptr);
  // The call is bound to Sq::area but the object is a Cube, and 24 is 6 * 2 * 2, so the override
  // ran. The Sq below gives 3 * 3 = 9.
  EXPECT_DOUBLE_EQ(area.ExecDouble(built), 24);
  void* freed = reinterpret_cast<void*>(G__int(G__calc("new Sq(3)")));
  EXPECT_DOUBLE_EQ(area.ExecDouble(freed), 9);
  // The object was usable a moment ago. After the delete, the host still holds its old address,
  // which becomes one of the refused cases.
  G__exec_text(("delete (Sq*)" + std::to_string(reinterpret_cast<long>(freed))).c_str());
  // Two blocks in which no object was ever built, one filled with zeros and one with a repeated
  // non-zero byte, so that a check for a null table pointer alone would not be enough to refuse
  // both.
  alignas(16) char zeroed[64] = {};
  std::vector<char> raw(64, 0x5a);
  const struct {
    const char* what;
    void* object;
  } refused[] = {{"no object", nullptr}, {"a freed object", freed}, {"zeroed storage", zeroed}, {"a raw block", raw.data()}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    testing::internal::CaptureStderr();
    // A refused run gives 0 together with the message, so the return value alone does not tell a
    // refusal from a real result of zero.
    EXPECT_EQ(area.ExecInt(r.object), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Erreur: G__CallFunc::Exec() Sq::area appelée sans objet valide"), std::string::npos) << err;
  }
  // The refusals leave the binding intact: the same prepared call still runs on the object that
  // was properly built.
  EXPECT_DOUBLE_EQ(area.ExecDouble(built), 24);
}

TEST_F(Reflection, TextRunsAfterAnExpressionThatFailed) {
  testing::internal::CaptureStderr();
  // Fails inside an expression rather than in a load. The message must name the unknown word, and
  // the next text must run in full: 42 * 2 + 1 = 85.
  G__calc("nosuchname + 1");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("nosuchname"), std::string::npos) << err;
  EXPECT_EQ(G__int(G__exec_text("square.f(2) + 1")), 85);
  EXPECT_EQ(G__int(G__calc("square.f(1)")), 42);
}

TEST_F(Reflection, PreparedCallWithWrongArgumentsIsRefused) {
  G__ClassInfo global;
  long offset = 0;
  G__DataMemberInfo calls = global.GetDataMember("calls", &offset);
  ASSERT_TRUE(calls.IsValid());
  // For a global variable Offset() is its address, so the host reads the script's counter
  // directly, without running any script code that could disturb the state under test.
  const int* counter = reinterpret_cast<const int*>(calls.Offset());
  const int before = *counter;

  // A number where an object is expected: the function is not run.
  G__CallFunc take;
  take.SetFuncProto(&global, "take", "Base&", &offset);
  ASSERT_TRUE(take.IsValid());
  // The array passes raw longs, and nothing in it says that the value is not an object. The
  // refusal therefore has to come from the check that Exec() makes against the parameter type
  // Base&.
  long bogus[1] = {12345};
  take.SetArgArray(bogus, 1);
  testing::internal::CaptureStderr();
  take.Exec(nullptr);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Erreur: G__CallFunc::Exec() argument 1"), std::string::npos) << err;
  EXPECT_EQ(*counter, before);

  // Too few arguments: reported, not run.
  G__CallFunc mix;
  mix.SetFuncProto(&global, "mix", "int,double", &offset);
  testing::internal::CaptureStderr();
  long one[1] = {1};
  // The shortage is found while the arguments are set, and the Exec() after it must then leave the
  // function alone.
  mix.SetArgArray(one, 1);
  mix.Exec(nullptr);
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Erreur: G__CallFunc::SetArgArray() pas assez de paramètres"), std::string::npos) << err;
  EXPECT_EQ(*counter, before);

  // Binding by text finds no overload for the argument types: nothing runs.
  G__CallFunc none;
  none.SetFunc(&global, "take", "1.5", &offset);
  EXPECT_EQ(none.IsValid(), 0);
  // Exec() on a call that found no function does nothing, which the unchanged counter confirms.
  none.Exec(nullptr);
  EXPECT_EQ(*counter, before);

  // Before any binding.
  G__CallFunc unbound;
  testing::internal::CaptureStderr();
  unbound.SetArgArray(one, 1);
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Erreur: G__CallFunc::SetArgArray() doit etre initialisé par"), std::string::npos) << err;
}

TEST_F(Reflection, SourceFilesAndIncludePaths) {
  std::vector<std::string> files;
  G__SourceFileInfo f;
  while (f.Next()) files.push_back(f.Name());
  // main.cxx and the layout.h that it includes are two entries at least. Other tests of the suite
  // may have loaded more, so the exact number is not checked.
  ASSERT_GE(files.size(), 2u);
  EXPECT_EQ(files[0], "main.cxx");
  EXPECT_EQ(G__SourceFileInfo("nosuch").IsValid(), 0);
  // main.cxx was named on the command line, not included by another file, so its includer is an
  // invalid object.
  EXPECT_EQ(G__SourceFileInfo("main.cxx").IncludedFrom().IsValid(), 0);
}

TEST_F(Reflection, BytecodeOnRequestGivesTheFrameOfAFunction) {
  writeFile("frame.cxx", "int scaled(int a, int b, int c) { int t = a * b; return t + c; }\n");
  ASSERT_EQ(G__loadfile("frame.cxx"), 0);
  G__ClassInfo global;
  long offset = 0;
  // The level is global to the interpreter and is put back at the end, so that the other tests run
  // with the level they started with.
  const int level = G__optimizelevel;
  G__optimizelevel = 3;
  G__MethodInfo scaled = global.GetMethod("scaled", "int,int,int", &offset);
  ASSERT_TRUE(scaled.IsValid());
  EXPECT_EQ(scaled.GetBytecode(), nullptr);  // not at level 3
  G__optimizelevel = 4;
  // At level 4 the request itself produces the bytecode, although the function has never been
  // called. From then on the function entry and the bytecode point to each other, as the next
  // checks show.
  G__bytecodefunc* bc = scaled.GetBytecode();
  ASSERT_NE(bc, nullptr);
  EXPECT_EQ(bc->ifunc, scaled.ifunc());
  EXPECT_EQ(scaled.PointerToFunc(), static_cast<void*>(bc));
  EXPECT_TRUE(scaled.Property() & G__BIT_ISBYTECODE);
  std::vector<std::string> names;
  G__DataMemberInfo v = scaled.GetLocalVariable();
  while (v.Next()) names.push_back(v.Name());
  // Parameters come first and then the locals of the body, in declaration order.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "t"}));

  // The token classifier sees the parameters as locals of that function only.
  G__TokenInfo token;
  // Builds the table of locals for one function and returns that function as the scope to pass to
  // Query(). The table must exist before a local such as t can be classified.
  G__MethodInfo scope = token.MakeLocalTable(global, "scaled", "int,int,int");
  EXPECT_EQ(token.Query(global, scope, "", "t", ""), 1);
  EXPECT_EQ(token.GetTokenType(), G__TokenInfo::t_local);
  G__MethodInfo other = global.GetMethod("mix", "int,double", &offset);
  testing::internal::CaptureStderr();
  // The table was built for scaled. Asking with mix as the scope is answered with 0 and a warning
  // that the visibility changed, instead of finding the t of the wrong function.
  EXPECT_EQ(token.Query(global, other, "", "t", ""), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("visibilité changée"), std::string::npos) << err;
  G__optimizelevel = level;
}

// ---- Host hooks and the guarded call ---------------------------------------------------

void* hostCounter = nullptr;

// Returning null means that the host does not know the name. For a known one the hook sets the
// class through cls and returns the address of the object.
void* objectHook(char* item, G__ClassInfo* cls, void**, void**) {
  if (std::strcmp(item, "theCounter") != 0) return nullptr;
  cls->Init("Counter");
  return hostCounter;
}

// Has no return value: setting the type is what marks a name as known. The number goes into *l or
// *d according to that type, and an unknown name leaves the arguments untouched.
void valueHook(char* item, G__TypeInfo* type, long* l, double* d, void**, void**) {
  if (std::strcmp(item, "hostanswer") == 0) {
    type->Init("int");
    *l = 42;
  } else if (std::strcmp(item, "hostratio") == 0) {
    type->Init("double");
    *d = 0.25;
  }
}

// Filled by classHook, so that the test can count the notifications and compare the tag number it
// was given.
std::vector<std::pair<std::string, long>> linkedClasses;
long gvpDuringHook = 0;
void classHook(char* name, long tagnum) {
  linkedClasses.emplace_back(name, tagnum);
  // Takes the value at the moment of the notification, because it is different again once the
  // linking call has returned.
  gvpDuringHook = G__gvp;
}

TEST_F(Reflection, NameHooksResolveWhatTheScriptDoesNotKnow) {
  // The value hook: numbers with the type the host gives.
  G__InitGetSpecialValue(valueHook);
  // The hook's int takes part in the expression like a script variable: 42 * 2 = 84. On the next
  // line the double gives 0.25 + 1 = 1.25.
  EXPECT_EQ(G__int(G__calc("hostanswer*2")), 84);
  EXPECT_DOUBLE_EQ(G__double(G__calc("hostratio+1")), 1.25);
  // A name the host does not know either is still an unknown name.
  testing::internal::CaptureStderr();
  G__calc("nobodyknows+1");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("nobodyknows"), std::string::npos) << err;
  G__returnstate = 0;  // the error stopped the run

  // The object hook, installed later, replaces it: a pointer to an object of its class.
  G__ClassInfo counter("Counter");
  hostCounter = counter.New();
  ASSERT_NE(hostCounter, nullptr);
  G__InitGetSpecialObject(objectHook);
  EXPECT_EQ(G__int(G__calc("theCounter")), reinterpret_cast<long>(hostCounter));
  // The hook's pointer carries the class Counter, so members can be reached through it: the
  // constructor set n to 10 and bump(3) makes it 13.
  EXPECT_EQ(G__int(G__calc("theCounter->bump(3)")), 13);
  testing::internal::CaptureStderr();
  // hostanswer was known to the value hook. That it is now an unknown name proves that just one of
  // the two hooks is in force.
  G__calc("hostanswer");
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("hostanswer"), std::string::npos) << err;
  G__returnstate = 0;
  // Removes the hook, so that unknown names in later tests are unknown again and hostCounter is no
  // longer handed out.
  G__InitGetSpecialObject(nullptr);

  // The class-update hook hears of a dictionary class when it is first linked to a tag,
  // with no placement address set.
  G__InitUpdateClassInfo(classHook);
  // The -1 marks an entry without a tag number yet. The first call below assigns one and notifies
  // the hook; the second finds it already set and must stay silent, hence the single record.
  G__linked_taginfo fresh = {"HookedClass", 'c', -1};
  const long gvp = G__gvp;
  const int tag = G__get_linked_tagnum(&fresh);
  G__get_linked_tagnum(&fresh);
  G__InitUpdateClassInfo(nullptr);
  ASSERT_EQ(linkedClasses.size(), 1u);
  EXPECT_EQ(linkedClasses[0].first, "HookedClass");
  EXPECT_EQ(linkedClasses[0].second, tag);
  EXPECT_EQ(gvpDuringHook, -1);
  // The address in force before the call is put back afterwards.
  EXPECT_EQ(G__gvp, gvp);
}

// Neither a number, a text nor a standard exception, so the script has no value to hold it. It
// leads to the error path in the test below.
struct OddThing {
  int x;
};

// A compiled function that throws what its argument selects.
int thrower(G__value* result7, const char*, G__param* libp, int) {
  // Selects the exception: 0 throws an int, 1 a double, 2 a standard exception and 3 an OddThing.
  // Any other value, such as the 9 used by noThrow, returns 7 normally.
  switch (G__int(libp->para[0])) {
    case 0: throw 42;
    case 1: throw 2.5;
    case 2: throw std::runtime_error("trop loin");
    case 3: throw OddThing{1};
    default: break;
  }
  G__letint(result7, 'i', 7);
  return 1;
}

TEST_F(Reflection, CompiledExceptionsAreThrownIntoTheScript) {
  // Registers thrower as a global function for the script. The registration stands between these
  // two position calls, and it must come before catching.cxx runs code that names the function.
  G__lastifuncposition();
  // The second argument is the sum of the character codes of "thrower", 779, written out letter by
  // letter.
  G__memfunc_setup("thrower", 7 * 0 + 't' + 'h' + 'r' + 'o' + 'w' + 'e' + 'r', thrower, 'i', -1, -1, 0, 1, 1, 1, 0,
                   "i - - 0 - kind", nullptr, nullptr, 0);
  G__resetifuncposition();
  // Each catching function returns -1 when nothing is caught, so a lost exception cannot be taken
  // for the expected value.
  writeFile("catching.cxx",
            "int catchInt() { try { thrower(0); } catch (int e) { return e; } return -1; }\n"
            "double catchDouble() { try { thrower(1); } catch (double d) { return d; } return -1; }\n"
            "int catchText() { try { thrower(2); } catch (const char* m) { return strlen(m); } return -1; }\n"
            "int noThrow() { return thrower(9); }\n");
  ASSERT_EQ(G__loadfile("catching.cxx"), 0);
  EXPECT_EQ(G__int(G__calc("catchInt()")), 42);
  EXPECT_DOUBLE_EQ(G__double(G__calc("catchDouble()")), 2.5);
  EXPECT_EQ(G__int(G__calc("catchText()")), 9);  // "trop loin"
  EXPECT_EQ(G__int(G__calc("noThrow()")), 7);

  // With <exception>, an object of the standard family whose class the script does not know
  // arrives as a G__exception: caught as std::exception, with the same what() and the name
  // of the compiled class.
  writeFile("family.cxx",
            "#include <exception>\n"
            "int familyWhat() { try { thrower(2); } catch (std::exception& e) { return strcmp(e.what(), \"trop loin\") == 0; } return -1; }\n"
            "int familyName() { try { thrower(2); } catch (G__exception& e) { return strcmp(e.name(), \"std::runtime_error\") == 0; } return -1; }\n");
  ASSERT_EQ(G__loadfile("family.cxx"), 0);
  // The script compares the texts itself and returns 1 on a match, since the caught object is gone
  // once the function has returned.
  EXPECT_EQ(G__int(G__calc("familyWhat()")), 1);
  EXPECT_EQ(G__int(G__calc("familyName()")), 1);

  // The call itself: 0 and the script's thrown state; an int stays an int.
  G__param args;
  // The arguments are built by hand, because the guarded call is made directly from the host, with
  // no script around it.
  args.paran = 1;
  args.para[0] = G__makeint('i', 0);
  G__value result = G__nullvalue;
  EXPECT_EQ(G__guardedinterfacecall(thrower, &result, "thrower", &args, 0), 0);
  EXPECT_EQ(G__returnstate, G__EXCEPTIONSTATE);
  EXPECT_EQ(G__exceptionvalue.type, 'i');
  EXPECT_EQ(G__int(G__exceptionvalue), 42);
  // No script catch block takes this exception, so the test clears the thrown state itself before
  // the next call.
  G__returnstate = 0;
  G__exceptionvalue = G__nullvalue;

  // A kind the script cannot hold is an error at level 1.
  args.para[0] = G__makeint('i', 3);
  testing::internal::CaptureStderr();
  EXPECT_EQ(G__guardedinterfacecall(thrower, &result, "thrower", &args, 0), 0);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Erreur: exception C++"), std::string::npos) << err;
  G__returnstate = 0;

  // At level 0 nothing is caught; at level 2 the program ends.
  const int level = G__catchexception;
  G__catchexception = 0;
  args.para[0] = G__makeint('i', 0);
  // The C++ exception passes through the guarded call unchanged and reaches the host with its own
  // type, int.
  EXPECT_THROW(G__guardedinterfacecall(thrower, &result, "thrower", &args, 0), int);
  G__catchexception = level;
  args.para[0] = G__makeint('i', 3);
  // The ending is checked in a child process, so neither the exit nor the level 2 set inside the
  // block affects this program.
  EXPECT_EXIT(
      {
        G__catchexception = 2;
        G__guardedinterfacecall(thrower, &result, "thrower", &args, 0);
      },
      testing::ExitedWithCode(1), "Exception détectée dans le code compilé");
}

// Reads the file in one piece, final newline included. A file that cannot be opened gives an empty
// string, so the comparison fails plainly.
std::string fileText(const char* name) {
  std::ifstream in(name);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

TEST_F(Reflection, CoutRedirectionAppendsAndIsRestored) {
  // The file already has a line, and finding it before "un" at the end proves that redirection
  // appends instead of truncating.
  writeFile("first.txt", "deja\n");
  G__restorecout();  // nothing redirected: nothing happens
  G__redirectcout("first.txt");
  std::cout << "un" << std::endl;
  G__redirectcout("second.txt");  // ends the first
  std::cout << "deux" << std::endl;
  G__restorecout();
  // A second restore in a row must change nothing. The captured "ecran" below then shows that cout
  // reaches the screen again.
  G__restorecout();
  testing::internal::CaptureStdout();
  std::cout << "ecran" << std::endl;
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ecran\n");
  EXPECT_EQ(fileText("first.txt"), "deja\nun\n");
  EXPECT_EQ(fileText("second.txt"), "deux\n");
  G__redirectcerr("third.txt");
  std::cerr << "erreur" << std::endl;
  G__restorecerr();
  EXPECT_EQ(fileText("third.txt"), "erreur\n");
}

// Runs last: it removes entries from the tables.
TEST_F(Reflection, ZObjectsOnRemovedEntriesTurnInvalid) {
  // Records the table sizes before later.cxx is loaded. The tag and typedef counts kept here say
  // how far to cut the tables back, while G__storerewindposition() notes the position for
  // G__rewinddictionary().
  G__dictposition before;
  G__storedictposition(&before);
  G__storerewindposition();
  writeFile("later.cxx",
            "class Later { public: int a; double b; int get() { return a; } };\n"
            "int laterfunc(int x) { return x; }\n"
            "int latervar = 4;\n");
  ASSERT_EQ(G__loadfile("later.cxx"), 0);
  G__ClassInfo later("Later");
  ASSERT_TRUE(later.IsValid());
  long offset = 0;
  G__MethodInfo get = later.GetMethod("get", "", &offset);
  G__DataMemberInfo member = later.GetDataMember("b", &offset);
  // Unlike the others, this object is in the middle of a walk: it stands on the first method when
  // the class disappears, and its next step has to notice that.
  G__MethodInfo walker(later);
  ASSERT_TRUE(walker.Next());
  G__ClassInfo global;
  G__MethodInfo laterfunc = global.GetMethod("laterfunc", "int", &offset);
  G__DataMemberInfo latervar = global.GetDataMember("latervar", &offset);
  ASSERT_TRUE(get.IsValid() && member.IsValid() && laterfunc.IsValid() && latervar.IsValid());

  // Roll the tables back to the stored position: globals are hidden, classes released.
  testing::internal::CaptureStderr();
  G__rewinddictionary();
  testing::internal::GetCapturedStderr();
  // Releases the tags from the stored count onwards, which removes Later and keeps the classes
  // loaded before it.
  G__freetags(before.tagcount);
  G__freetypedefs(before.typedefcount);
  // A new class takes the freed tag number.
  writeFile("again.cxx", "class Again { public: char x[64]; int y; };\n");
  // The number that Later had now belongs to a live class. An object that checked nothing but its
  // tag number would come back to life as Again, with a wrong name and size.
  ASSERT_EQ(G__loadfile("again.cxx"), 0);
  EXPECT_EQ(later.IsValid(), 0);
  EXPECT_EQ(later.Name(), nullptr);
  EXPECT_EQ(later.Size(), -1);
  EXPECT_EQ(get.IsValid(), 0);
  EXPECT_EQ(get.Name(), nullptr);
  EXPECT_EQ(get.NArg(), -1);
  EXPECT_EQ(member.IsValid(), 0);
  EXPECT_EQ(member.Offset(), -1);
  // The interrupted walk ends here instead of going on through the methods of Again.
  EXPECT_EQ(walker.Next(), 0);
  EXPECT_EQ(laterfunc.IsValid(), 0);
  EXPECT_EQ(latervar.IsValid(), 0);
  EXPECT_EQ(latervar.Name(), nullptr);
  // The reused number works normally for an object created after the change, so the old objects
  // are the ones refused, not the number.
  EXPECT_EQ(G__ClassInfo("Again").IsValid(), 1);
}

}  // namespace
