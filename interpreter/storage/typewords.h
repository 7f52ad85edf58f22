// Fundamental type words: telling a word that begins a type, and turning a run of type
// words ("unsigned long", "const char", a typedef name) into a type letter.
#pragma once

#include <string>
#include <vector>

struct G__typespec {
  int letter = 0;     // type letter, lower case (0 when the words name no type)
  int typenum = -1;   // typedef used, -1 none
  int tagnum = -1;
  int reftype = 0;    // pointer level carried by a typedef
  int isconst = 0;
};

// 1 when the word can begin or continue a fundamental type (int, unsigned, const, FILE,
// a typedef name, ...).
int G__isfundamentaltypeword(const std::string& word);
// Builds the type of a run of type words; letter 0 when they do not form a type.
G__typespec G__typefromwords(const std::vector<std::string>& words);
// Adds n pointer levels to a type letter and level.
void G__addpointerlevels(int* letter, int* reftype, int n);
