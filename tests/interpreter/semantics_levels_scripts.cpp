// Small programs whose output the system's compilers gave, run at each optimisation level
// (interpreted, loops compiled, whole functions compiled): the interpreter must print the
// same lines and end with the same code at every level.

#include <gtest/gtest.h>

#include "case_runner.h"

#include <string>
#include <vector>

namespace {

using case_runner::Outcome;

const char* const kLevels[] = {"-O0", "-O3", ""};

struct Case {
  const char* name;
  const char* file;  // case.c for C, case.cxx for C++
  const char* source;
  const char* out;  // the whole standard output
};

const Case kCases[] = {
    // Static data members of class templates of a namespace: read, written, stepped, through
    // a pointer, from member functions and other classes, in loops, nested namespaces,
    // arrays, after a using-directive.
    {"namespace_template_statics", "case.cxx", R"(#include <stdio.h>
namespace ns {
template<class T> struct S { static int n; static T arr[3]; int get() { return n; } void bump() { n += 10; } };
template<class T> int S<T>::n = 5;
template<class T> T S<T>::arr[3] = {1, 2, 3};
namespace in {
template<class T, int K> struct D { static long total; static void add(T v) { total += v * K; } };
template<class T, int K> long D<T, K>::total = 100;
}
}
template<class T> struct G { static int n; };
template<class T> int G<T>::n = 1;
struct User { int twice() const { return ns::S<int>::n * 2; } };
int main() {
  printf("%d %d\n", ns::S<int>::n, G<int>::n);
  ns::S<int>::n = 7;
  ns::S<int> s;
  s.bump();
  printf("%d %d %d\n", ns::S<int>::n, s.get(), s.n);
  ns::S<int>::n += 3;
  ns::S<int>::n++;
  ++ns::S<int>::n;
  int* p = &ns::S<int>::n;
  *p += 1;
  printf("%d %d\n", ns::S<int>::n, User().twice());
  for (int i = 0; i < 10; ++i) ns::S<int>::n += i;
  long sum = 0;
  for (int i = 0; i < 3; ++i) sum += ns::S<double>::arr[i] * 2;
  ns::S<double>::arr[1] = 0.5;
  printf("%d %ld %g %d\n", ns::S<int>::n, sum, ns::S<double>::arr[1], ns::S<char>::n);
  ns::in::D<int, 3>::add(4);
  for (int i = 0; i < 4; ++i) ns::in::D<int, 3>::total += i;
  printf("%ld %ld\n", ns::in::D<int, 3>::total, ns::in::D<char, 2>::total);
  using namespace ns;
  printf("%d\n", S<int>::n);
  return 0;
}
)",
     "5 1\n17 17 17\n23 46\n68 12 0.5 5\n118 100\n68\n"},
};

class SemanticsCase : public ::testing::TestWithParam<Case> {};

TEST_P(SemanticsCase, PrintsWhatTheCompiledProgramPrints) {
  for (const char* level : kLevels) {
    SCOPED_TRACE(*level ? level : "default level");
    const Outcome r = case_runner::runWith(GetParam().source, *level ? std::vector<std::string>{level} : std::vector<std::string>{},
                                           GetParam().file);
    EXPECT_EQ(r.out, GetParam().out) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, SemanticsCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
