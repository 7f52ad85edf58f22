// Reading back the trailing comment of a declaration: a class's, a variable's or a
// function's (G__getcommenttext), a typedef's (G__gettypedefcomment). A comment given by a
// dictionary is a text; a comment of the scripts is read again from its source line.
#pragma once

#include "storage/tables.h"

constexpr int G__COMMENTROOM = 256;  // bytes of a comment buffer; texts are cut to 254

// Fills buf (G__COMMENTROOM bytes) with the comment at pos of a declaration of scope
// tagnum (-1 global); an empty text when there is none. Returns buf.
char* G__getcommenttext(char* buf, const G__commentpos* pos, int tagnum);
// The same for typedef typenum: a comment read from the source ends after its first ';'.
char* G__gettypedefcomment(char* buf, const G__commentpos* pos, int typenum);
