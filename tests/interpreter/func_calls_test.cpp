// Unit tests of the call services: the C library bridge's refusals and lookups, the mode
// switches, the exit code, conversions by type name, known object sizes, and the function
// table's signature search.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "exec/callstate.h"
#include "exec/clibrary.h"
#include "exec/functable.h"
#include "exec/objectsize.h"
#include "frontend/state.h"
#include "frontend/value.h"
#include "storage/blocks.h"

namespace {

// Calls the interpreter's exported functions straight from C++, with no script running. In the
// fixture tests, with() fills one shared parameter block, call() sends it to the C library bridge,
// and the test then reads the result value and errorText(). The interpreter keeps its state in
// globals, so SetUp points the error stream at a temporary file, and TearDown and the tests that
// switch a mode set the globals again for whatever runs next. The function table tests use no
// fixture: they fill tables by hand and free them.
class CallFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    G__state.setdefaultsdone = 0;
    G__setdefaultglobals();
    G__securitymask = 0;  // refusals are reported without stopping
    errors = std::tmpfile();
    // Set after G__setdefaultglobals(), so that nothing the defaults store can replace the
    // temporary file.
    G__errstream = errors;
    args = std::make_unique<G__param>();
  }
  void TearDown() override {
    // Cleared before the file is closed, so the global never points to a closed stream.
    G__errstream = nullptr;
    std::fclose(errors);
    G__securitymask = 7;
  }
  // Refills the same block from its start, so a second with() replaces the arguments of the first
  // and paran ends as the length of the new list.
  G__param* with(std::initializer_list<G__value> values) {
    args->paran = 0;
    for (const G__value& v : values) args->para[args->paran++] = v;
    return args.get();
  }
  // Sends whatever with() stored last. The answer is 1 when the bridge owns the name, even if it
  // refuses the arguments, and 0 when it does not; the hash is made from the same name so the two
  // agree.
  int call(const char* name, G__value* result) { return G__clibrarycall(result, name, args.get(), G__namehash(name)); }
  // Returns all that was reported since SetUp, not just since the last call. The flush and rewind
  // are needed before reading a stream that was being written, and c is an int so that EOF stays
  // distinct from every character.
  std::string errorText() {
    std::fflush(errors);
    std::rewind(errors);
    std::string s;
    for (int c; (c = std::fgetc(errors)) != EOF;) s.push_back(static_cast<char>(c));
    return s;
  }
  // A text of the test handed to the bridge: readable, as the script's own texts are.
  static G__value text(const char* s) { return G__makeint('C', G__hosttext(s)); }
  FILE* errors = nullptr;
  std::unique_ptr<G__param> args;
};

TEST_F(CallFixture, BridgeAnswersOnlyForItsOwnNames) {
  // A marker value: if 77 is still there after the call, the bridge did not write to the result.
  G__value r = G__makeint('i', 77);
  with({G__makedouble('d', 0)});
  EXPECT_EQ(call("cosine", &r), 0);
  EXPECT_EQ(r.obj.i, 77);  // untouched
  EXPECT_EQ(call("cos", &r), 1);
  EXPECT_EQ(r.type, 'd');
  EXPECT_DOUBLE_EQ(r.obj.d, 1.0);
  // The security bit that forbids the C library hides every name, silently.
  G__securitymask = 0x400000;
  r = G__makeint('i', 77);
  EXPECT_EQ(call("cos", &r), 0);
  EXPECT_EQ(r.obj.i, 77);
  EXPECT_EQ(errorText(), "");
}

TEST_F(CallFixture, BridgeRefusalsGiveTheNullValueAndAreHandled) {
  // A null message means that only the answer and the null result are checked. The lists inside
  // the array stay valid as long as cases does, because each is initialised in place from its
  // braces.
  struct Case {
    const char* name;
    std::initializer_list<G__value> values;
    const char* message;
  };
  static const char digits[] = "12";
  const Case cases[] = {
      {"cos", {G__makedouble('d', 1), G__makedouble('d', 2)}, nullptr},  // count (warning level)
      {"sqrt", {}, nullptr},
      {"acos", {G__makedouble('d', 1.0000001)}, "acos param[0]"},
      {"cosh", {G__makedouble('d', 710.5)}, "hors intervalle"},
      {"exp", {G__makedouble('d', 709.5)}, "hors intervalle"},
      {"log", {G__makedouble('d', -1)}, "hors intervalle"},
      {"strtol", {text(digits), G__makeint('i', 0), G__makeint('i', 37)}, "strtol param[2]=37"},
      {"strlen", {G__makeint('B', reinterpret_cast<long>(digits))}, "mélange de types strlen param[0] C B"},
      {"strtok", {G__makeint('i', 0), G__makeint('C', 0)}, "argument est nul (NULL)"},
      {"fmod", {G__makedouble('d', 5), G__makedouble('d', 0)}, "fmod() division par zéro"},
      {"fgets", {text(digits), G__makeint('i', 32768), G__makeint('E', 1)}, "hors intervalle"},
  };
  for (const Case& c : cases) {
    with(c.values);
    // Starts with type 'i', so a type of 0 afterwards must have been written by the bridge.
    G__value r = G__makeint('i', 5);
    EXPECT_EQ(call(c.name, &r), 1) << c.name;
    EXPECT_EQ(r.type, 0) << c.name;
    if (c.message) {
      EXPECT_NE(errorText().find(c.message), std::string::npos) << c.name;
    }
  }
}

// The accepted side of the limits: exp takes 709 but refuses 709.5, cosh takes -710 but refuses
// 710.5, and strtol takes base 36 but refuses 37. The empty error text at the end shows that no
// call here reported anything.
TEST_F(CallFixture, BridgeAcceptsTheBoundsAndLooseLetters) {
  G__value r;
  with({G__makedouble('d', 709)});
  call("exp", &r);
  EXPECT_EQ(r.type, 'd');
  with({G__makedouble('d', -710)});
  call("cosh", &r);
  EXPECT_EQ(r.type, 'd');
  with({G__makedouble('d', 0)});
  call("log", &r);
  // Zero is let through where -1 is refused: the logarithm is minus infinity, and isinf accepts
  // either sign.
  EXPECT_TRUE(std::isinf(r.obj.d));
  with({text("z"), G__makeint('i', 0), G__makeint('i', 36)});
  call("strtol", &r);
  // In base 36 the letters go on from 9, a being 10 and z being 35.
  EXPECT_EQ(r.obj.i, 35);
  with({text("0x1f"), G__makeint('i', 0), G__makeint('i', 0)});  // base 0: the prefix tells
  call("strtol", &r);
  EXPECT_EQ(r.obj.i, 31);
  // memcpy takes any non-null pointer, whatever its letter.
  int from = 7, to = 0;
  // These two variables belong to the test and no script declared them, so they are registered
  // with their sizes before memcpy gets their addresses.
  G__addblock(reinterpret_cast<long>(&from), sizeof from, G__BLOCK_VARIABLE);
  G__addblock(reinterpret_cast<long>(&to), sizeof to, G__BLOCK_VARIABLE);
  with({G__makeint('I', reinterpret_cast<long>(&to)), G__makeint('I', reinterpret_cast<long>(&from)), G__makeint('i', 4)});
  call("memcpy", &r);
  EXPECT_EQ(to, 7);
  with({G__makedouble('d', 5), G__makedouble('d', 0.5)});
  call("fmod", &r);
  EXPECT_DOUBLE_EQ(r.obj.d, 0.0);
  // realloc of a null pointer is a new block, as malloc gives.
  with({G__makeint('Y', 0), G__makeint('i', 8)});
  call("realloc", &r);
  EXPECT_EQ(r.type, 'Y');
  EXPECT_NE(r.obj.i, 0);
  with({r});
  call("free", &r);
  EXPECT_EQ(errorText(), "");
}

TEST_F(CallFixture, CompileOnlyGivesTheResultTypeWithoutCalling) {
  G__compileonly = 1;
  G__value r;
  with({text("/nonexistent/never-created"), text("w")});
  EXPECT_EQ(call("fopen", &r), 1);
  EXPECT_EQ(r.type, 'E');
  EXPECT_EQ(r.obj.i, 0);
  // 1234 is no heap address, so really calling free on it could not be expected to survive. Type 0
  // is the result of a function that returns nothing.
  with({G__makeint('Y', 1234)});
  call("free", &r);
  EXPECT_EQ(r.type, 0);
  G__compileonly = 0;
}

TEST_F(CallFixture, WritesPastAKnownBlockAreRefused) {
  G__value r;
  with({G__makeint('i', 4)});
  call("malloc", &r);
  const long block = r.obj.i;
  ASSERT_NE(block, 0);
  EXPECT_EQ(G__writablesize(block), 4);
  // The size counts from the given address to the end of the block: 4 bytes from the start, 1 byte
  // from offset 3.
  EXPECT_EQ(G__writablesize(block + 3), 1);
  // The text needs 10 bytes with its terminator and the block has 4; "abc" below needs exactly 4
  // and is accepted.
  with({G__makeint('C', block), text("long text")});
  call("strcpy", &r);
  EXPECT_EQ(r.type, 0);
  EXPECT_NE(errorText().find("strcpy param[0]"), std::string::npos);
  with({G__makeint('C', block), text("abc")});
  call("strcpy", &r);
  EXPECT_STREQ(reinterpret_cast<const char*>(block), "abc");
  with({G__makeint('Y', block)});
  call("free", &r);
  EXPECT_EQ(G__writablesize(block), 0);
}

TEST_F(CallFixture, ModeSwitches) {
  EXPECT_EQ(G__stepmode(2), 1);
  EXPECT_EQ(G__stepoverdepth, 3);
  // After mode 2, the argument -1 leaves both the mode and the depth of 3 as they were.
  EXPECT_EQ(G__stepmode(-1), 1);
  EXPECT_EQ(G__stepoverdepth, 3);
  EXPECT_EQ(G__stepmode(0), 0);
  EXPECT_EQ(G__stepoverdepth, 0);
  EXPECT_EQ(G__optimizemode(99), 99);
  EXPECT_EQ(G__getoptimizemode(), 99);
  EXPECT_EQ(G__tracemode(1), 1);
  EXPECT_EQ(G__gettracemode(), 1);
  // TearDown does not reset these modes, so the test does it here.
  G__tracemode(0);
  G__optimizemode(4);
}

TEST_F(CallFixture, ExitCodeIsReadOnce) {
  G__exitcode = 3;
  G__returnstate = 5;
  // A null pointer asks for the return state alone and leaves the exit code of 3 to be read by the
  // next call, which clears it.
  EXPECT_EQ(G__get_return(nullptr), 5);
  int code = -1;
  EXPECT_EQ(G__get_return(&code), 5);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(G__getexitcode(), 0);
  G__returnstate = 0;
}

TEST_F(CallFixture, ConversionByTypeName) {
  struct Case {
    const char* name;
    G__value arg;
    int letter;
    long value;
  };
  const Case cases[] = {
      {"int", G__makedouble('d', 3.7), 'i', 3},
      {"bool", G__makeint('i', 2), 'g', 1},
      {"unsigned char", G__makeint('i', 300), 'b', 300},  // the value is not cut
      {"char*", G__makeint('l', 4096), 'C', 4096},
  };
  for (const Case& c : cases) {
    with({c.arg});
    G__value r = G__nullvalue;
    ASSERT_EQ(G__convertbytypename(c.name, static_cast<int>(std::strlen(c.name)), args.get(), &r), 1) << c.name;
    EXPECT_EQ(r.type, c.letter) << c.name;
    EXPECT_EQ(r.obj.i, c.value) << c.name;
  }
  // Stored through a reference, the width of the type counts.
  unsigned char byte = 0;
  with({G__makeint('i', 300)});
  G__value r = G__nullvalue;
  r.ref = reinterpret_cast<long>(&byte);
  G__convertbytypename("unsigned char", 13, args.get(), &r);
  // One byte keeps 300 modulo 256, which is 44.
  EXPECT_EQ(byte, 44);
  EXPECT_EQ(G__convertbytypename("unsignedint", 10, args.get(), &r), 0);  // the length chooses
  EXPECT_EQ(G__convertbytypename("string", 6, args.get(), &r), 0);
}

TEST(FunctionTable, SameSignatureIgnoresTypedefAndConstButNotLetters) {
  G__functable* t = G__newfunctable(-1, 0);
  for (int i = 0; i < 3; ++i) {
    t->name[i] = G__dupname(i == 2 ? "~A" : "f");
    t->hash[i] = G__namehash(t->name[i]);
    t->paramcount[i] = 1;
    t->paramtype[i][0] = 'i';
    t->paramtagnum[i][0] = -1;
    t->paramreftype[i][0] = 0;
    t->constflags[i] = 0;
  }
  t->funccount = 3;
  // Slot 1 now differs from slot 0 only in typedef number and const flag, so slot 0 is still
  // found. Once its letter becomes 'd' the answer is null, which also shows that an entry does not
  // match itself.
  t->paramtypenum[1][0] = 7;
  t->paramconst[1][0] = 1;
  int found = -1;
  EXPECT_EQ(G__findsamesignature(t, 1, t, &found, 0xffff), t);
  EXPECT_EQ(found, 0);
  t->paramtype[1][0] = 'd';
  EXPECT_EQ(G__findsamesignature(t, 1, t, &found, 0xffff), nullptr);
  // Destructors always match; const member functions differ only under their bit.
  t->name[1][0] = '~';
  EXPECT_EQ(G__findsamesignature(t, 1, t, &found, 0xffff), t);
  EXPECT_EQ(found, 2);
  // Releases what the table holds; the head block itself is left for the delete that follows.
  G__freefunctiontable(t);
  delete t;
}

// The search follows a chain that grows between searches, and one of its slots freed.
TEST(FunctionTable, SameSignatureFollowsAGrowingChain) {
  G__functable* head = G__newfunctable(-1, 0);
  G__functable* last = head;
  auto append = [&](const std::string& name) {
    // A full block gets a successor with the next page number, and last moves on to it.
    if (last->funccount == G__MEMDEPTH) last = last->next = G__newfunctable(-1, static_cast<short>(last->page + 1));
    const int i = last->funccount++;
    last->name[i] = G__dupname(name.c_str());
    last->hash[i] = G__namehash(last->name[i]);
    last->paramcount[i] = 0;
    return std::make_pair(last, i);
  };
  int found = -1;
  for (int n = 0; n < 35; ++n) {
    const auto [t, i] = append("g" + std::to_string(n % 12));
    const G__functable* earlier = G__findsamesignature(t, i, head, &found, 0xffff);
    if (n < 12) {
      EXPECT_EQ(earlier, nullptr) << n;
    } else {
      // The first twelve names sit at positions 0 to 11. With ten slots to a block, n = 23 repeats
      // g11, found at slot 1 of page 1.
      EXPECT_TRUE(earlier && found == n % 12 % G__MEMDEPTH && earlier->page == n % 12 / G__MEMDEPTH) << n;
    }
  }
  EXPECT_EQ(G__lastfunctionblock(head), last);
  // g3 is declared at slots 3, 15 and 27; once slot 3 is freed the first is at 15.
  G__freefunctionslot(head, 3);
  const auto [t, i] = append("g3");
  ASSERT_TRUE(G__findsamesignature(t, i, head, &found, 0xffff));
  // Position 15 is slot 5 of the second block.
  EXPECT_EQ(found, 5);
  G__freefunctiontable(head);
  delete head;
}

}  // namespace
