// Link marks set by "#pragma link" and "#pragma stub", the generator switches they set,
// and the headers "#pragma extra_include" adds to a generated dictionary.
#pragma once

#include <string>
#include <vector>

struct G__linkswitches {
  int nestedclass = 0;    // nested classes are written
  int nestedtypedef = 0;  // nested typedefs are written
  int memfuncoff = 0;     // no member-function routines
  int privateaccess = 0;  // private members were asked for
};

// The directive after its word: kind 1 "link", 2 "stub"; ended tells whether it ended
// with ';'.
void G__pragmalink(int kind, const std::string& text, bool ended);
const G__linkswitches& G__linkswitchesnow();
// 1 protected members of the class asked for, 2 private members too, 0 none.
int G__protectedaccessword(int tagnum);
// Records the header of "#pragma extra_include"; 0 when refused.
int G__addextrainclude(const std::string& text);
const std::vector<std::string>& G__extraincludes();
void G__resetlinkmarks();
