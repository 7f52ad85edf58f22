// Function templates against g++: every form of template parameter (T, T*, const T*, T&,
// const T&, T[], const T[], T[N], T[][N], T (*)(int), a deduced F, Box<T>, Box<T>::In,
// typename TA<T>::t) called with each kind of argument it takes (int, double, char, array,
// 2-D array, pointer, object, temporary, function name, &function, nested-class object).
// Each cell prints what the deduced type's overload of out() prints and sizeof of the
// deduced type; its expected line is what g++'s build of the same program printed. Each
// cell runs at every optimisation level.

#include <gtest/gtest.h>

#include "case_runner.h"
#include "template_forms_program.h"

#include <string>
#include <vector>

namespace {

using case_runner::Outcome;

const char* const kLevels[] = {"-O0", "-O3", ""};

// The templates of every form and the argument kinds (template_forms_program.h), and main
// with CALL for the cell's call.
const std::string kProgram = std::string("#include <cstdio>\n") + kTemplateForms + R"(int main() {
  int i = 5; double d = 2.5; char c = 'c';
  int arr[4] = { 1, 2, 3, 4 }; double darr[4] = { 0.5, 1.5, 2.5, 3.5 }; char s[] = "hi";
  int m[2][3] = { { 1, 2, 3 }, { 4, 5, 6 } }; double dm[1][3] = { { 0.5, 1, 2 } };
  int *p = arr; const int *cp = arr + 1; Obj o(9); Obj os[2] = { Obj(1), Obj(2) };
  Box<int>::In in(6); Box<int> bi(3); Box<double> bd(1.5); Sub sub; Add add(10);
  int (*fp)(int) = twice;
  (void)i; (void)d; (void)c; (void)arr; (void)darr; (void)s; (void)m; (void)dm; (void)p; (void)cp; (void)o; (void)os;
  (void)in; (void)bi; (void)bd; (void)sub; (void)add; (void)fp;
  CALL
  return 0;
}
)";

struct Cell {
  const char* form;
  const char* kind;
  const char* call;
  const char* out;  // what g++'s build printed
};

const Cell kCells[] = {
    {"T", "int", "fT(5);", "i5 4\n"},
    {"T", "double", "fT(d);", "d2.5 8\n"},
    {"T", "char", "fT(c);", "cc 1\n"},
    {"T", "array", "fT(arr);", "p1 8\n"},
    {"T", "pointer", "fT(cp);", "p2 8\n"},
    {"T", "object", "fT(o);", "o9 4\n"},
    {"T", "temporary", "fT(Obj(7));", "o7 4\n"},
    {"T", "function", "fT(twice);", "f6 8\n"},
    {"T", "address_of_function", "fT(&twice);", "f6 8\n"},
    {"T", "nested_object", "fT(in);", "n6 4\n"},
    {"Tptr", "array", "fP(arr);", "i1 4\n"},
    {"Tptr", "pointer", "fP(p);", "i1 4\n"},
    {"Tptr", "double_pointer", "fP(&d);", "d2.5 8\n"},
    {"Tptr", "object_pointer", "fP(&o);", "o9 4\n"},
    {"Tptr", "char_array", "fP(s);", "ch 1\n"},
    {"constTptr", "array", "fCP(arr);", "i1 4\n"},
    {"constTptr", "const_pointer", "fCP(cp);", "i2 4\n"},
    {"constTptr", "char_array", "fCP(s);", "ch 1\n"},
    {"constTptr", "string_literal", "fCP(\"ok\");", "co 1\n"},
    {"constTptr", "object_array", "fCP(os);", "o1 4\n"},
    {"Tref", "int", "fR(i);", "i5 4\n"},
    {"Tref", "double", "fR(d);", "d2.5 8\n"},
    {"Tref", "char", "fR(c);", "cc 1\n"},
    {"Tref", "pointer", "fR(p);", "p1 8\n"},
    {"Tref", "object", "fR(o);", "o9 4\n"},
    {"Tref", "nested_object", "fR(in);", "n6 4\n"},
    {"constTref", "int", "fCR(5);", "i5 4\n"},
    {"constTref", "double", "fCR(2.5);", "d2.5 8\n"},
    {"constTref", "char", "fCR('x');", "cx 1\n"},
    {"constTref", "object", "fCR(o);", "o9 4\n"},
    {"constTref", "temporary", "fCR(Obj(4));", "o4 4\n"},
    {"constTref", "pointer", "fCR(cp);", "p2 8\n"},
    {"constTref", "nested_object", "fCR(in);", "n6 4\n"},
    {"Tarr", "int_array", "fA(arr, 4);", "i1 i2 i3 i4 4\n"},
    {"Tarr", "double_array", "fA(darr, 2);", "d0.5 d1.5 8\n"},
    {"Tarr", "char_array", "fA(s, 2);", "ch ci 1\n"},
    {"Tarr", "pointer", "fA(p + 1, 2);", "i2 i3 4\n"},
    {"Tarr", "object_array", "fA(os, 2);", "o1 o2 4\n"},
    {"constTarr", "int_array", "fCA(arr, 3);", "i1 i2 i3 4\n"},
    {"constTarr", "double_array", "fCA(darr, 3);", "d0.5 d1.5 d2.5 8\n"},
    {"constTarr", "pointer", "fCA(cp, 2);", "i2 i3 4\n"},
    {"constTarr", "object_array", "fCA(os, 2);", "o1 o2 4\n"},
    {"TarrN", "int_array", "fA4(arr);", "i4 4\n"},
    {"TarrN", "double_array", "fA4(darr);", "d3.5 8\n"},
    {"TarrN", "pointer", "fA4(p);", "i4 4\n"},
    {"Tarr2d", "int_2d_array", "printf(\"%d\\n\", fM(m, 2));", "i6 4 21\n"},
    {"Tarr2d", "double_2d_array", "printf(\"%g\\n\", fM(dm, 1));", "d2 8 3.5\n"},
    {"Tfnptr", "function", "fF(twice);", "i10 4\n"},
    {"Tfnptr", "address_of_function", "fF(&twice);", "i10 4\n"},
    {"Tfnptr", "double_result", "fF(halve);", "d2.5 8\n"},
    {"Tfnptr", "pointer_variable", "fF(fp);", "i10 4\n"},
    {"F", "function", "fG(twice);", "i8 8\n"},
    {"F", "address_of_function", "fG(&twice);", "i8 8\n"},
    {"F", "pointer_variable", "fG(fp);", "i8 8\n"},
    {"F", "object", "fG(add);", "i14 4\n"},
    {"F", "temporary", "fG(Add(1));", "i5 4\n"},
    {"BoxT", "object", "fB(bi);", "i3 4\n"},
    {"BoxT", "double_object", "fB(bd);", "d1.5 8\n"},
    {"BoxT", "temporary", "fB(Box<char>('z'));", "cz 1\n"},
    {"BoxT", "derived_object", "fB(sub);", "i8 4\n"},
    {"BoxTIn", "nested_object", "fI<int>(in);", "i6 4\n"},
    {"BoxTIn", "int", "fI<double>(4);", "i4 8\n"},
    {"typenameAT", "int", "fTn(1, 2);", "i1 i2 4\n"},
    {"typenameAT", "double", "fTn(1, 2.5);", "d1 d2.5 8\n"},
    {"typenameAT", "char", "fTn<char>(66, 'C');", "cB cC 1\n"},
    {"typenameAT", "explicit", "fTn<double>(3, 4);", "d3 d4 8\n"},
};

class TemplateForm : public ::testing::TestWithParam<Cell> {};

TEST_P(TemplateForm, DeducesAsGxxDoes) {
  std::string source = kProgram;
  source.replace(source.find("CALL"), 4, GetParam().call);
  for (const char* level : kLevels) {
    SCOPED_TRACE(*level ? level : "default level");
    const Outcome r =
        case_runner::runWith(source, *level ? std::vector<std::string>{level} : std::vector<std::string>{}, "case.cxx");
    EXPECT_EQ(r.out, GetParam().out) << GetParam().call << "\n" << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.code, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Cells, TemplateForm, ::testing::ValuesIn(kCells),
                         [](const ::testing::TestParamInfo<Cell>& info) {
                           return std::string(info.param.form) + "_" + info.param.kind;
                         });

}  // namespace
