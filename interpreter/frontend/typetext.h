// Type texts of values: the name of a type letter with its pointer level and const flags.
#pragma once

#include <string>

std::string G__type2string(int type, int tagnum, int typenum, int reftype, int isconst);
