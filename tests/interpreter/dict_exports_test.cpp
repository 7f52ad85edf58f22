// Exports that compiled code calls: the generator's name mapping, and the packing of
// arguments the way a compiled caller lays them out.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frontend/value.h"

namespace {

TEST(DictExports, MapCppNameTurnsScopesTemplatesAndOperatorsIntoIdentifiers) {
  const struct {
    const char* in;
    const char* out;
  } rows[] = {
      {"A::B<int>", "AcLcLBlEintgR"}, {"operator()", "operatoroPcP"}, {"unsigned int", "unsignedsPint"},
      {"a+b-c*d/e", "apLbmIcmUddIe"},  {"plain_name1", "plain_name1"},
  };
  for (const auto& r : rows) EXPECT_STREQ(G__map_cpp_name(r.in), r.out) << r.in;
}

// char, double, short, float and a pointer: each at its own size, the position raised to
// the packing step (4) after each.
TEST(DictExports, VaArgPutPacksEachValueAtItsHostSize) {
  G__param args;
  args.paran = 6;
  G__letint(&args.para[0], 'i', 99);  // before the first packed index: skipped
  G__letint(&args.para[1], 'c', 'A');
  G__letdouble(&args.para[2], 'd', 2.5);
  G__letint(&args.para[3], 's', -7);
  G__letdouble(&args.para[4], 'f', 0.5);
  static int target = 0;
  G__letint(&args.para[5], 'I', reinterpret_cast<long>(&target));
  G__va_arg_buf buf;
  std::memset(&buf, 0x55, sizeof buf);
  G__va_arg_put(&buf, &args, 1);
  double d = 0;
  short sh = 0;
  float f = 0;
  void* p = nullptr;
  std::memcpy(&d, buf.x + 4, sizeof d);
  std::memcpy(&sh, buf.x + 12, sizeof sh);
  std::memcpy(&f, buf.x + 16, sizeof f);
  std::memcpy(&p, buf.x + 20, sizeof p);
  EXPECT_EQ(buf.x[0], 'A');
  EXPECT_EQ(buf.x[1], 0x55);  // padding keeps what was there
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(sh, -7);
  EXPECT_EQ(f, 0.5f);
  EXPECT_EQ(p, &target);
}

}  // namespace
