// Unit tests of the interpreter's pieces: values, state reset, diagnostics paths, the
// readers and the option scanner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>
#include <cstring>
#include <string>

#include "exec/opcodes.h"
#include "frontend/diagnostics.h"
#include "frontend/reader.h"
#include "frontend/session.h"
#include "frontend/state.h"
#include "frontend/value.h"
#include "storage/blocks.h"

namespace {

// Makes a temporary file the current input and captures the error stream.
class ReaderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    G__state.setdefaultsdone = 0;
    G__setdefaultglobals();
    errors = std::tmpfile();
    G__errstream = errors;
  }
  void TearDown() override {
    if (G__ifile.stream) std::fclose(G__ifile.stream);
    G__ifile = G__filecursor{};
    G__errstream = nullptr;
    std::fclose(errors);
  }
  void input(const char* text) {
    FILE* f = std::tmpfile();
    std::fputs(text, f);
    std::rewind(f);
    G__ifile.stream = f;
    G__ifile.line = 1;
    G__ifile.fileindex = -1;
    G__ifile.name = "t.c";
  }
  std::string errorText() {
    std::fflush(errors);
    std::rewind(errors);
    std::string s;
    for (int c; (c = std::fgetc(errors)) != EOF;) s.push_back(static_cast<char>(c));
    return s;
  }
  FILE* errors = nullptr;
};

TEST(Value, ConversionsAtHostSizes) {
  G__value v = G__nullvalue;
  v.tagnum = 5;
  v.typenum = 6;
  v.ref = 1234;
  v.isconst = 4;
  v.obj.reftype.reftype = 3;
  G__letint(&v, 'i', 42);
  EXPECT_EQ(v.tagnum, 5);
  EXPECT_EQ(v.typenum, 6);
  EXPECT_EQ(v.ref, 1234);
  EXPECT_EQ(v.isconst, 4);
  EXPECT_EQ(v.obj.reftype.reftype, 0);
  EXPECT_EQ(G__int(G__makedouble('d', -2.7)), -2);
  EXPECT_EQ(G__double(G__makeint('h', -1)), 4294967295.0);
  EXPECT_EQ(G__double(G__makeint('i', -1)), -1.0);
  EXPECT_EQ(G__isfloatingvalue(G__makedouble('f', 1.0)), 1);
}

TEST(Value, DereferenceAndStoreThroughPointers) {
  // Only storage the block registry knows is read or written through a pointer.
  unsigned char byte = 0xFF;
  int i = 0;
  short s = 0;
  unsigned char b = 0;
  G__addblock(reinterpret_cast<long>(&byte), 1, G__BLOCK_VARIABLE);
  G__addblock(reinterpret_cast<long>(&i), sizeof i, G__BLOCK_VARIABLE);
  G__addblock(reinterpret_cast<long>(&s), sizeof s, G__BLOCK_VARIABLE);
  G__addblock(reinterpret_cast<long>(&b), 1, G__BLOCK_VARIABLE);
  G__value p = G__makeint('C', reinterpret_cast<long>(&byte));
  EXPECT_EQ(G__derefvalue(p).obj.i, -1);
  p.type = 'B';
  EXPECT_EQ(G__derefvalue(p).obj.i, 255);

  G__value ip = G__makeint('I', reinterpret_cast<long>(&i));
  G__storetopointee(&ip, G__makedouble('d', 3.9));
  EXPECT_EQ(i, 3);
  G__value sp = G__makeint('S', reinterpret_cast<long>(&s));
  G__storetopointee(&sp, G__makeint('i', 70000));
  EXPECT_EQ(s, static_cast<short>(70000 & 0xFFFF));
  G__value bp = G__makeint('G', reinterpret_cast<long>(&b));
  G__storetopointee(&bp, G__makeint('i', 300));
  EXPECT_EQ(b, 1);  // a bool holds 0 or 1

  // Taking a pointer twice, then dereferencing level by level.
  G__value var = G__readstorage('i', 0, reinterpret_cast<long>(&i));
  G__value p1 = G__unarypointerop(var, 'P');
  EXPECT_EQ(p1.type, 'I');
  EXPECT_EQ(p1.obj.reftype.reftype, 0);
  EXPECT_EQ(p1.obj.i, reinterpret_cast<long>(&i));
  G__value p2 = G__unarypointerop(p1, 'P');
  EXPECT_EQ(p2.obj.reftype.reftype, 2);
  EXPECT_EQ(p2.obj.i, p1.obj.i);
  for (const void* local : {static_cast<const void*>(&byte), static_cast<const void*>(&i),
                            static_cast<const void*>(&s), static_cast<const void*>(&b)})
    G__retireblock(reinterpret_cast<long>(local));
}

TEST(State, ResetActsOnceUntilCleared) {
  G__state.setdefaultsdone = 0;
  G__setdefaultglobals();
  G__securitymask = 0;
  G__loglevel = 9;
  EXPECT_EQ(G__setdefaultglobals(), 1);
  EXPECT_EQ(G__securitymask, 0);
  G__state.setdefaultsdone = 0;
  EXPECT_EQ(G__setdefaultglobals(), 0);
  EXPECT_EQ(G__securitymask, 7);
  EXPECT_EQ(G__loglevel, 9);  // a load word survives
  G__loglevel = 4;
  EXPECT_EQ(G__breakmark.obj.i, G__gotomark.obj.i);
  EXPECT_NE(G__breakmark.ref, G__gotomark.ref);
}

TEST(Opcodes, TableMatchesTheInstructionSet) {
  EXPECT_STREQ(G__opcodename(G__LD_IFUNC), "LD_IFUNC");
  EXPECT_EQ(G__opcodewords(G__LD_IFUNC), 8);
  EXPECT_EQ(G__opcodewords(G__RETURN), 1);
  EXPECT_EQ(G__opcodename(65), nullptr);
  EXPECT_EQ(G__opcodewords(65), 0);
}

TEST_F(ReaderFixture, ErrorPathAbortsUnderTheStartMask) {
  G__crossrefmode = 1;
  EXPECT_EQ(G__genericerror("x"), 1);
  EXPECT_EQ(G__securityerror, 0);
  G__crossrefmode = 0;
  G__ifile.name = "f.c";
  G__ifile.line = 12;
  EXPECT_EQ(G__genericerror("Erreur: test"), 0);
  EXPECT_EQ(errorText(), "Erreur: test Fichier:f.c Ligne:12\n");
  EXPECT_EQ(G__returnstate, 4);
  EXPECT_EQ(G__securityerror, 1);

  G__state.setdefaultsdone = 0;
  G__setdefaultglobals();
  G__securitymask = 0;
  G__genericerror(nullptr);
  EXPECT_EQ(G__returnstate, 0);
  EXPECT_EQ(G__securityerror, 1);
}

TEST_F(ReaderFixture, ConstantNamesRoundTrip) {
  G__value v = G__makeint('i', -5);
  char text[64];
  G__encodeconstname(&v, text, sizeof text);
  G__value back;
  G__decodeconstname(&back, text);
  EXPECT_EQ(back.obj.i, -5);
  EXPECT_EQ(back.type, 'i');
  EXPECT_NE(std::strchr(text, 'M'), nullptr);
}

TEST_F(ReaderFixture, StreamReadersRespectQuotesBracketsAndComments) {
  char buf[G__LONGLINE];
  input("f(a;b) ; x");
  EXPECT_EQ(G__fgetstream(buf, sizeof buf, ";"), ';');
  EXPECT_STREQ(buf, "f(a;b)");

  input("a / / b // gone\nc;");
  EXPECT_EQ(G__fgetstream(buf, sizeof buf, ";"), ';');
  EXPECT_STREQ(buf, "a//bc");
  EXPECT_EQ(G__ifile.line, 2);

  input("  name  ;");
  EXPECT_EQ(G__fgetname(buf, sizeof buf, ";"), ' ');
  EXPECT_STREQ(buf, "name");

  input("\"a;b\" 'c' ;");
  EXPECT_EQ(G__fgetstream_spaces(buf, sizeof buf, ";"), ';');
  EXPECT_STREQ(buf, "\"a;b\" 'c'");
}

TEST_F(ReaderFixture, BufferLimitStopsTheReader) {
  std::string longtext(3000, 'x');
  longtext += ";";
  input(longtext.c_str());
  char small[16];
  G__securitymask = 0;
  EXPECT_EQ(G__fgetstream(small, sizeof small, ";"), EOF);
  EXPECT_LT(std::strlen(small), sizeof small);
  EXPECT_NE(errorText().find("Limitation: Statement too long"), std::string::npos);
}

TEST_F(ReaderFixture, EndOfFileInsideALiteralNamesItsLine) {
  char buf[G__LONGLINE];
  input("x = 1;\ny = \"open\n\n");
  G__fgetstream(buf, sizeof buf, ";");
  EXPECT_EQ(G__fgetstream(buf, sizeof buf, ";"), EOF);
  EXPECT_EQ(G__eofstate, 2);
  EXPECT_NE(errorText().find("Ligne:2"), std::string::npos);
}

TEST(Options, ScannerTakesJoinedAndSeparateArguments) {
  char prog[] = "tavrin", q[] = "-q", level[] = "1", x[] = "-xtext", st[] = "-st", file[] = "f.c";
  char* argv[] = {prog, q, level, x, st, file};
  G__optnext = 1;
  EXPECT_EQ(G__getopt(6, argv, "q:x:st"), 'q');
  EXPECT_STREQ(G__optvalue, "1");
  EXPECT_EQ(G__getopt(6, argv, "q:x:st"), 'x');
  EXPECT_STREQ(G__optvalue, "text");
  EXPECT_EQ(G__getopt(6, argv, "q:x:st"), 's');  // letters are not grouped
  EXPECT_EQ(G__getopt(6, argv, "q:x:st"), -1);
  EXPECT_EQ(G__optnext, 5);
}

}  // namespace

// The registry answers from its caches (recent addresses, the neighbour of the block found
// last) exactly what a search gives: probes inside, at the end of and past many blocks, in
// forward, backward and scattered order, before and after some are freed.
TEST(Blocks, LookupsInAnyOrderFindTheBlockHoldingTheAddress) {
  struct Made {
    long base, size;
  };
  std::vector<Made> made;
  for (int k = 0; k < 300; ++k) {
    const long size = 8 + (k * 37) % 120;
    made.push_back({G__allocblock(size, G__BLOCK_HEAP), size});
    ASSERT_NE(made.back().base, 0);
  }
  std::vector<std::pair<long, long>> probes;  // address, base of the block expected (0: none)
  for (const Made& m : made) {
    probes.push_back({m.base, m.base});
    probes.push_back({m.base + m.size / 2, m.base});
    probes.push_back({m.base + m.size - 1, m.base});
    probes.push_back({m.base + m.size, 0});
    probes.push_back({m.base + m.size + 5, 0});
  }
  auto lookAll = [&](const char* order, bool freedToo) {
    for (const auto& [address, base] : probes) {
      const G__memblock* b = G__findblock(address);
      SCOPED_TRACE(order);
      ASSERT_EQ(b ? b->base : 0, base) << "address " << address;
      if (b) {
        EXPECT_EQ(G__accessok(address, address, 1, G__WRITEACCESS) != 0, b->live);
        EXPECT_TRUE(b->live || freedToo);
      }
    }
  };
  for (int pass = 0; pass < 2; ++pass) {
    lookAll("forward", pass > 0);
    std::reverse(probes.begin(), probes.end());
    lookAll("backward", pass > 0);
    std::mt19937 shuffle(7);
    std::shuffle(probes.begin(), probes.end(), shuffle);
    lookAll("scattered", pass > 0);
    std::sort(probes.begin(), probes.end());
    for (size_t k = 3; k < made.size(); k += 7) G__freeblock(made[k].base);
  }
  for (size_t k = 0; k < made.size(); ++k)
    if ((k - 3) % 7 != 0 || k < 3) G__freeblock(made[k].base);
}

// A freed block keeps its entry while quarantined; once its memory goes back to the system
// the entry is gone, and a lookup that found it before no longer finds it.
TEST(Blocks, MemoryGivenBackIsNoLongerFoundAsTheFreedBlock) {
  const long first = G__allocblock(24, G__BLOCK_HEAP);
  ASSERT_NE(first, 0);
  ASSERT_EQ(G__findblock(first + 4)->base, first);
  G__freeblock(first);
  ASSERT_NE(G__findblock(first + 4), nullptr);
  EXPECT_FALSE(G__findblock(first + 4)->live);
  // More blocks freed after it than the quarantine holds: its memory goes back first.
  std::vector<long> made;
  for (int k = 0; k < 6000; ++k) made.push_back(G__allocblock(8 + k % 40, G__BLOCK_HEAP));
  for (long m : made) {
    ASSERT_EQ(G__findblock(m + 2)->base, m);
    G__freeblock(m);
  }
  const G__memblock* b = G__findblock(first + 4);
  EXPECT_TRUE(!b || b->base != first) << "the entry of a block whose memory went back";
  const long again = G__allocblock(24, G__BLOCK_HEAP);
  ASSERT_EQ(G__findblock(again + 4)->base, again);
  EXPECT_TRUE(G__findblock(again + 4)->live);
  G__freeblock(again);
}

// Blocks lying side by side across page boundaries and one spanning many pages: every
// address finds the block holding it from any page, a block ending on a boundary does not
// hold the next page's first byte, and a registration over a retired block replaces it.
TEST(Blocks, PageBoundariesAndBlocksSpanningPages) {
  constexpr long kPage = 4096;
  alignas(4096) static char arena[8 * kPage];
  const long p1 = reinterpret_cast<long>(arena) + kPage;
  const long a = p1 - 24, b = p1, c = p1 + 100, cend = c + 3 * kPage;
  G__addblock(a, 24, G__BLOCK_VARIABLE);
  G__addblock(b, 16, G__BLOCK_VARIABLE);
  G__addblock(c, cend - c, G__BLOCK_VARIABLE);
  const std::pair<long, long> probes[] = {  // address, base of the block holding it (0: none)
      {a, a}, {p1 - 1, a}, {p1, b}, {p1 + 15, b}, {p1 + 16, 0}, {c - 1, 0}, {c, c}, {p1 + kPage - 1, c},
      {p1 + kPage, c}, {p1 + 3 * kPage, c}, {cend - 1, c}, {cend, 0}, {cend + kPage, 0}};
  for (const auto& [address, base] : probes) {
    const G__memblock* found = G__findblock(address);
    EXPECT_EQ(found ? found->base : 0, base) << "address " << address - p1 << " from the first boundary";
  }
  long from = 0, to = 0;
  ASSERT_EQ(G__accessrange(c, p1 + 2 * kPage - 4, 8, G__WRITEACCESS, &from, &to), 1);  // across a boundary
  EXPECT_EQ(from, c);
  EXPECT_EQ(to, cend);
  EXPECT_EQ(G__blockroom(p1 + 2 * kPage), cend - (p1 + 2 * kPage));
  EXPECT_EQ(G__accessok(a, p1, 1, G__READACCESS), 0) << "the byte after a block is the next block's";
  // A pointer one past a block that ends on a boundary, with no block after it, still names
  // its block: p[-1] reads the last word.
  const long e = p1 + 5 * kPage - 40;
  G__addblock(e, 40, G__BLOCK_VARIABLE);
  EXPECT_EQ(G__accessok(e + 40, e + 36, 4, G__READACCESS), 1);
  EXPECT_EQ(G__accessok(e + 40, e + 40, 1, G__READACCESS), 0);
  G__retireblock(c);
  ASSERT_NE(G__findblock(p1 + 2 * kPage), nullptr);
  EXPECT_FALSE(G__findblock(p1 + 2 * kPage)->live);
  EXPECT_EQ(G__accessok(c, c, 1, G__READACCESS), 0);
  // Storage registered again inside the retired block's range drops its entry.
  const long d = p1 + kPage;
  G__addblock(d, 64, G__BLOCK_VARIABLE);
  EXPECT_EQ(G__findblock(d + 10)->base, d);
  EXPECT_EQ(G__findblock(p1 + 3 * kPage), nullptr);
  EXPECT_EQ(G__findblock(c), nullptr);
  for (long base : {a, b, d, e}) G__retireblock(base);
}

// A block of many pages made by the registry: found from each page, refused everywhere once
// freed, forgotten once its memory went back (the quarantine keeps at most 4 MB).
TEST(Blocks, LargeBlockIsFoundFromEveryPageUntilItsMemoryGoesBack) {
  constexpr long kSize = 1L << 20;
  const long big = G__allocblock(kSize, G__BLOCK_HEAP);
  ASSERT_NE(big, 0);
  for (long offset : {0L, 4095L, 4096L, 65536L - 1, kSize / 2, kSize - 1}) {
    ASSERT_NE(G__findblock(big + offset), nullptr);
    EXPECT_EQ(G__findblock(big + offset)->base, big);
    EXPECT_EQ(G__accessok(big, big + offset, 1, G__WRITEACCESS), 1);
  }
  EXPECT_EQ(G__accessok(big, big + kSize, 1, G__READACCESS), 0);
  G__freeblock(big);
  for (long offset : {0L, 4096L, kSize - 1}) {
    EXPECT_FALSE(G__findblock(big + offset)->live);
    EXPECT_EQ(G__accessok(big, big + offset, 1, G__READACCESS), 0);
  }
  std::vector<long> more;
  for (int k = 0; k < 17; ++k) more.push_back(G__allocblock(kSize, G__BLOCK_HEAP));
  for (long m : more) G__freeblock(m);
  const G__memblock* b = G__findblock(big + kSize / 2);
  EXPECT_TRUE(!b || b->base != big) << "the entry of a block whose memory went back";
}

// A small block's slot served again between two live neighbours leaves them found and
// checked as before, from their first byte to a pointer one past their end.
TEST(Blocks, SlotServedAgainBetweenLiveNeighbours) {
  constexpr long kSize = 200;
  std::vector<long> spare;  // takes the free slots of this size, so that the next come side by side
  for (int k = 0; k < 64; ++k) spare.push_back(G__allocblock(kSize, G__BLOCK_HEAP));
  const long a = G__allocblock(kSize, G__BLOCK_HEAP), b = G__allocblock(kSize, G__BLOCK_HEAP),
             c = G__allocblock(kSize, G__BLOCK_HEAP);
  ASSERT_EQ(c - b, b - a) << "three slots side by side";
  G__freeblock(b);
  // More blocks freed than the quarantine holds: b's slot goes back and serves again.
  for (int k = 0; k < 5000; ++k) G__freeblock(G__allocblock(kSize, G__BLOCK_HEAP));
  for (long live : {a, c}) {
    ASSERT_NE(G__findblock(live), nullptr);
    EXPECT_EQ(G__findblock(live)->base, live);
    EXPECT_EQ(G__findblock(live + kSize - 1)->base, live);
    EXPECT_EQ(G__accessok(live, live, kSize, G__WRITEACCESS), 1);
    EXPECT_EQ(G__accessok(live + kSize, live + kSize - 4, 4, G__READACCESS), 1) << "p[-1] one past the end";
    EXPECT_EQ(G__accessok(live, live + kSize, 1, G__READACCESS), 0);
    long from = 0, to = 0;
    EXPECT_EQ(G__accessrange(live + kSize, live + kSize - 4, 4, G__READACCESS, &from, &to), 1);
    EXPECT_EQ(from, live);
    EXPECT_EQ(to, live + kSize);
    EXPECT_EQ(G__accessrange(live, live + kSize - 3, 4, G__READACCESS, &from, &to), 0);
  }
  for (long m : spare) G__freeblock(m);
  G__freeblock(a);
  G__freeblock(c);
}

// Freeing a block whose range a check took empties the caches of live blocks (native code's
// check sites follow G__blockcacheemptied); freeing one that no check took since the caches
// were last emptied keeps them.
TEST(Blocks, FreeingAHandedOutRangeEmptiesTheCaches) {
  const long held = G__allocblock(32, G__BLOCK_HEAP), other = G__allocblock(32, G__BLOCK_HEAP);
  long from = 0, to = 0;
  ASSERT_EQ(G__accessrange(held, held + 4, 4, G__WRITEACCESS, &from, &to), 1);
  const unsigned long before = G__blockcacheemptied;
  G__freeblock(other);
  EXPECT_EQ(G__blockcacheemptied, before);
  EXPECT_EQ(G__accessrange(held, held + 4, 4, G__WRITEACCESS, &from, &to), 1);
  G__freeblock(held);
  EXPECT_NE(G__blockcacheemptied, before);
  EXPECT_EQ(G__accessrange(held, held + 4, 4, G__READACCESS, &from, &to), 0);
  EXPECT_EQ(G__accessok(held, held, 1, G__READACCESS), 0);
}

// realloc resizes a block where it lies while its memory lets it (a small block within its
// slot, a large one within the room it was given when it last moved, or within the mapping of
// its own of a block of 128 KB or more) and moves it otherwise.
// Either way the block holds exactly the size asked for, even where a check took the longer
// range before a shrink; the bytes kept keep their values and those gained are zero; the old
// block is freed after a move; and a pointer moved out of the block follows its new size.
TEST(Blocks, ReallocResizesInPlaceWhileItsMemoryLetsIt) {
  struct Step {
    long size;
    bool inPlace;
  };
  const Step steps[] = {{100, false}, {110, true},   {97, true},    {300, false},  {5000, false}, {6000, false},
                        {7500, true}, {4000, true},  {3000, false}, {3100, false}, {100000, false},
                        {60000, true}, {100000, true}, {140000, false}, {1000000, true}, {1100000, false},
                        {1, false}};
  long base = 0, have = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.size);
    const long n = step.size;
    // the whole block handed out to the caches, and a pointer one before it
    if (have) {
      ASSERT_EQ(G__accessok(base, base + have - 1, 1, G__WRITEACCESS), 1);
    }
    const long before = have ? G__movepointer(base, -1, 1) : 0;
    const long moved = have ? G__reallocblock(base, n) : G__allocblock(n, G__BLOCK_HEAP);
    ASSERT_NE(moved, 0);
    if (have) {
      EXPECT_EQ(moved == base, step.inPlace);
      if (moved != base) {
        EXPECT_FALSE(G__findblock(base)->live) << "the old block is freed";
      }
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(moved);
    for (long k = 0; k < std::min(have, n); ++k) ASSERT_EQ(bytes[k], static_cast<unsigned char>(k * 7 + 1)) << k;
    for (long k = have; k < n; ++k) ASSERT_EQ(bytes[k], 0) << k;
    ASSERT_EQ(G__findblock(moved)->size, n);
    EXPECT_EQ(G__accessok(moved, moved + n - 1, 1, G__WRITEACCESS), 1);
    EXPECT_EQ(G__accessok(moved, moved + n, 1, G__READACCESS), 0);
    EXPECT_EQ(G__accessok(moved + n - 1, moved + n - 1, 1, G__READACCESS), 1);
    if (step.inPlace) {
      // Back to one past the new end (or into the block) the pointer is plain; past it, tagged.
      EXPECT_EQ(G__movepointer(before, n + 1, 1), moved + n);
      EXPECT_NE(G__movepointer(before, n + 2, 1), moved + n + 1);
    }
    for (long k = std::min(have, n); k < n; ++k) reinterpret_cast<unsigned char*>(moved)[k] = static_cast<unsigned char>(k * 7 + 1);
    base = moved;
    have = n;
  }
  G__freeblock(base);
}

// A large block lies at the start of addresses reserved for it to grow into: past its end
// there is no block, realloc grows it there in place, and once it moves out (or is freed) its
// range stays a freed block's, served to no new block while it is quarantined.
TEST(Blocks, LargeBlockGrowsInItsAddressesWhichStayDeadOnceFreed) {
  constexpr long kSize = 200000;
  for (int k = 0; k < 4096; ++k) G__freeblock(G__allocblock(16, G__BLOCK_HEAP));  // the quarantine holds little
  const long block = G__allocblock(kSize, G__BLOCK_HEAP);
  ASSERT_NE(block, 0);
  std::memset(reinterpret_cast<void*>(block), 0x5a, kSize);
  EXPECT_EQ(G__accessok(block, block + kSize + 64, 1, G__READACCESS), 0);
  EXPECT_EQ(G__findblock(block + kSize + 64), nullptr);
  EXPECT_EQ(G__findblock(block + 3 * kSize), nullptr);
  const long grown = G__reallocblock(block, 4 * kSize);
  ASSERT_EQ(grown, block) << "grown where it lies";
  ASSERT_EQ(G__findblock(block + 3 * kSize)->base, block);
  EXPECT_EQ(G__accessok(block, block + 4 * kSize - 1, 1, G__WRITEACCESS), 1);
  const auto* bytes = reinterpret_cast<const unsigned char*>(block);
  EXPECT_EQ(std::count(bytes, bytes + kSize, 0x5a), kSize);
  EXPECT_EQ(std::count(bytes + kSize, bytes + 4 * kSize, 0), 3 * kSize);
  const long moved = G__reallocblock(block, 6 * kSize);
  ASSERT_NE(moved, block) << "moved past its addresses";
  for (long offset : {0L, kSize, 4 * kSize - 1}) {
    const G__memblock* old = G__findblock(block + offset);
    ASSERT_NE(old, nullptr);
    EXPECT_FALSE(old->live);
    EXPECT_EQ(old->size, 4 * kSize);
    EXPECT_EQ(G__accessok(block, block + offset, 1, G__READACCESS), 0);
  }
  G__freeblock(moved);
  // As many blocks made and freed as the quarantine holds beside the two (4 MB in all).
  for (int k = 0; k < 2; ++k) {
    const long again = G__allocblock(4 * kSize, G__BLOCK_HEAP);
    ASSERT_NE(again, 0);
    EXPECT_TRUE(again + 4 * kSize <= block || again >= block + 4 * kSize) << "made over a quarantined block";
    EXPECT_TRUE(again + 4 * kSize <= moved || again >= moved + 6 * kSize) << "made over a quarantined block";
    G__freeblock(again);
  }
  EXPECT_FALSE(G__findblock(block)->live);
  EXPECT_FALSE(G__findblock(moved + 5 * kSize)->live);
}

// A block spanning many pages is indexed apart from the pages: found beside blocks of the
// pages that end where it starts or start where it ends, and dropped, like any block, when
// storage is registered again over its range.
TEST(Blocks, BlockOfManyPagesBesideBlocksOfOnePage) {
  constexpr long kPage = 4096;
  alignas(4096) static char arena[16 * kPage];
  const long p1 = reinterpret_cast<long>(arena) + kPage;
  const long a = p1 - 24, large = p1, lend = p1 + 8 * kPage, d = lend;
  G__addblock(a, 24, G__BLOCK_VARIABLE);
  G__addblock(large, lend - large, G__BLOCK_VARIABLE);
  G__addblock(d, 32, G__BLOCK_VARIABLE);
  const std::pair<long, long> probes[] = {  // address, base of the block holding it (0: none)
      {a, a}, {p1 - 1, a}, {p1, large}, {p1 + 5 * kPage + 7, large}, {lend - 1, large}, {lend, d}, {d + 31, d},
      {d + 32, 0}};
  for (const auto& [address, base] : probes) {
    const G__memblock* found = G__findblock(address);
    EXPECT_EQ(found ? found->base : 0, base) << "address " << address - p1 << " from the large block";
  }
  EXPECT_EQ(G__accessok(large, lend - 8, 8, G__WRITEACCESS), 1);
  EXPECT_EQ(G__accessok(large, lend - 4, 8, G__WRITEACCESS), 0) << "the access runs into the next block";
  EXPECT_EQ(G__blockroom(large + 3 * kPage), 5 * kPage);
  G__retireblock(large);
  EXPECT_FALSE(G__findblock(p1 + 2 * kPage)->live);
  // Storage registered again inside the retired block's range, in one page: its entry goes.
  const long e = p1 + 2 * kPage;
  G__addblock(e, 64, G__BLOCK_VARIABLE);
  EXPECT_EQ(G__findblock(e + 10)->base, e);
  EXPECT_EQ(G__findblock(p1 + 5 * kPage), nullptr);
  EXPECT_EQ(G__findblock(p1), nullptr);
  for (long base : {a, d, e}) G__retireblock(base);
}

// A small block is freed by G__freeliveblock only from its base and as the kind it was made:
// an address inside its slot (a byte, a word or a granule in, its end, its gap), another kind,
// a block freed already or no block is refused and leaves every block as it was.
TEST(Blocks, FreeLiveBlockOnlyFromTheBaseOfALiveBlockOfItsKind) {
  const long block = G__allocblock(40, G__BLOCK_HEAP);  // 40 bytes and a gap: four granules
  const long object = G__allocblock(40, G__BLOCK_NEW);
  const long freed = G__allocblock(40, G__BLOCK_HEAP);
  ASSERT_EQ(G__freeliveblock(freed, G__BLOCK_HEAP), 1);
  const std::pair<long, G__blockkind> refused[] = {
      {block + 1, G__BLOCK_HEAP},  {block + 8, G__BLOCK_HEAP}, {block + 16, G__BLOCK_HEAP},
      {block + 40, G__BLOCK_HEAP}, {block + 48, G__BLOCK_HEAP}, {block, G__BLOCK_NEW},
      {object, G__BLOCK_HEAP},     {freed, G__BLOCK_HEAP},     {0, G__BLOCK_HEAP}};
  for (const auto& [address, kind] : refused) EXPECT_EQ(G__freeliveblock(address, kind), 0) << address - block;
  for (long live : {block, object}) {
    ASSERT_NE(G__liveblockat(live), nullptr);
    EXPECT_EQ(G__accessok(live, live + 36, 4, G__WRITEACCESS), 1);
  }
  EXPECT_FALSE(G__findblock(freed)->live);
  EXPECT_EQ(G__freeliveblock(block, G__BLOCK_HEAP), 1);
  EXPECT_FALSE(G__findblock(block)->live);
  EXPECT_EQ(G__accessok(block, block, 1, G__READACCESS), 0);
  EXPECT_EQ(G__freeliveblock(object, G__BLOCK_NEW), 1);
}

// Small blocks of many granules (local arrays): every byte names its block while it lives
// and after it is freed, the byte past its end names none, and a slot served again after
// holding other bytes is zero-filled.
TEST(Blocks, EveryGranuleOfAManyGranuleSlotNamesItsBlock) {
  for (const long size : {100L, 136L, 200L, 324L, 500L, 880L}) {
    SCOPED_TRACE(size);
    const long base = G__allocblock(size, G__BLOCK_VARIABLE);
    ASSERT_NE(base, 0);
    auto everyByte = [&](bool live) {
      for (long k = 0; k < size; ++k) {
        const G__memblock* b = G__findblock(base + k);
        ASSERT_NE(b, nullptr) << "byte " << k;
        ASSERT_EQ(b->base, base) << "byte " << k;
        ASSERT_EQ(b->live, live) << "byte " << k;
      }
      const G__memblock* past = G__findblock(base + size + 1);
      EXPECT_TRUE(!past || past->base != base);
    };
    everyByte(true);
    G__freeblock(base);
    everyByte(false);
    // Dirty slots of the size go through the quarantine and serve again.
    for (int k = 0; k < 5000; ++k) {
      const long m = G__allocblock(size, G__BLOCK_VARIABLE);
      ASSERT_NE(m, 0);
      std::memset(reinterpret_cast<void*>(m), 0xa5, static_cast<size_t>(size));
      G__freeblock(m);
    }
    // The first slot left the quarantine: a block found at its bytes holds them.
    for (long k = 0; k < size; ++k) {
      const G__memblock* b = G__findblock(base + k);
      if (b) {
        ASSERT_TRUE(b->base <= base + k && base + k <= b->base + b->size) << "byte " << k;
      }
    }
    const long again = G__allocblock(size, G__BLOCK_VARIABLE);
    ASSERT_NE(again, 0);
    const auto* bytes = reinterpret_cast<const unsigned char*>(again);
    EXPECT_EQ(std::count(bytes, bytes + size, 0), size);
    EXPECT_EQ(G__findblock(again + size - 1)->base, again);
    G__freeblock(again);
  }
}

// The quarantine holds the last 4096 blocks freed: a block's memory is served to no new
// block while 4095 more are freed after it, and serves again once one more is.
TEST(Blocks, QuarantineHoldsTheLast4096BlocksFreed) {
  const long first = G__allocblock(24, G__BLOCK_HEAP);
  ASSERT_NE(first, 0);
  G__freeblock(first);
  for (int k = 0; k < 4095; ++k) {
    const long made = G__allocblock(24, G__BLOCK_HEAP);
    ASSERT_NE(made, first) << "after " << k << " blocks freed";
    G__freeblock(made);
  }
  ASSERT_NE(G__findblock(first), nullptr);
  EXPECT_EQ(G__findblock(first)->base, first);
  EXPECT_FALSE(G__findblock(first)->live);
  G__freeblock(G__allocblock(24, G__BLOCK_HEAP));
  const G__memblock* gone = G__findblock(first);
  EXPECT_TRUE(!gone || gone->base != first) << "its memory went back";
  const long again = G__allocblock(24, G__BLOCK_HEAP);
  EXPECT_EQ(again, first) << "the slot let go last serves first";
  G__freeblock(again);
}

// What new noted of a block (elements, new[]) leaves with it: the blocks made later in its
// slot are plain storage.
TEST(Blocks, ObjectInfoLeavesWithItsBlock) {
  const long made = G__allocblock(24, G__BLOCK_NEW);
  G__setobjectinfo(made, 3, -1, true);
  ASSERT_NE(G__liveblockat(made), nullptr);
  EXPECT_EQ(G__liveblockat(made)->count, 3);
  EXPECT_TRUE(G__liveblockat(made)->array);
  G__freeblock(made);
  for (int k = 0; k < 5000; ++k) G__freeblock(G__allocblock(24, G__BLOCK_NEW));
  std::vector<long> again;
  for (int k = 0; k < 64; ++k) {
    again.push_back(G__allocblock(24, G__BLOCK_NEW));
    const G__memblock* b = G__liveblockat(again.back());
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->array);
    EXPECT_EQ(b->count, 0);
    EXPECT_EQ(b->tagnum, -1);
  }
  for (long m : again) G__freeblock(m);
}
