// Pointer-to-function declarators: "(*name)(parameters)" and "(Class::*name)(parameters)"
// where a declarator is expected. A pointer to a function is declared as a void pointer
// ('Q') whose typedef is named after the signature; a pointer to a member function as 'a'
// with the typedef "G__p2mf%d" of its signature's typedef.
#pragma once

#include <string>
#include <vector>

struct G__p2fdeclarator {
  int kind = 3;            // 0 pointer to function, 2 pointer to member function,
                           // 1 a declarator with parameters of its own, 3 not one of these
  std::string name;        // declared name
  std::vector<int> dims;   // array bounds of an array of such pointers (no typedef then)
  int letter = 0;          // 'Q' or 'a'
  int typenum = -1;        // the signature's typedef (or "G__p2mf%d")
  std::string signature;   // the signature text
};

// Reads the declarator from a text that starts at its '(' ("(*fp)(int)"): the return type
// is the declaration's (G__curtypeletter, G__curtagnum, G__curtypenum, G__curreftype,
// G__curconst); returnspointer when the type ended with a star. *used receives the
// characters read (the declarator and its parameter list).
G__p2fdeclarator G__parsep2fdeclarator(const std::string& text, bool returnspointer, size_t* used);

// The same on the current input, which stands just after the '('. Returns the kind; on 0
// and 2 the input is past the parameter list and G__curtypeletter, G__curtypenum and
// G__curtagnum describe the declared type; on 3 the input is where it was; on 1 the input
// is just after the declarator's own first '('. *name receives the declared name.
int G__readp2fdeclarator(std::string* name, int* letter, bool returnspointer);
