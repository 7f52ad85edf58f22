// Type texts for the fundamental letters; class and typedef names come from their tables.
#include "frontend/typetext.h"

#include "frontend/value.h"
#include "storage/tables.h"

std::string G__type2string(int type, int tagnum, int typenum, int reftype, int isconst) {
  std::string s;
  if (isconst & 1) s = "const ";
  if (typenum >= 0 && typenum < G__typedefs.alltype && G__typedefs.name[typenum]) {
    s += G__typedefs.name[typenum];
  } else if (tagnum >= 0 && tagnum < G__classes.alltag && G__classes.name[tagnum]) {
    s += G__classes.name[tagnum];
  } else {
    switch (G__lowerletter(type)) {
      case 0: return "NULL";
      case 'a': s += "G__p2memfunc"; break;
      case 'b': s += "unsigned char"; break;
      case 'c': s += "char"; break;
      case 'd': s += "double"; break;
      case 'e': s += "FILE"; break;
      case 'f': s += "float"; break;
      case 'g': s += "bool"; break;
      case 'h': s += "unsigned int"; break;
      case 'i': s += "int"; break;
      case 'k': s += "unsigned long"; break;
      case 'l': s += "long"; break;
      case 'r': s += "unsigned short"; break;
      case 's': s += "short"; break;
      case 'q': case 'y': s += "void"; break;
      case 'u': s += "enum"; break;
      default: s += "Inconnu"; break;
    }
  }
  if (G__isupperletter(type) && type != 'P' && type != 'T') {
    int stars = reftype >= 2 ? reftype : 1;
    s.append(static_cast<size_t>(stars), '*');
  } else if (reftype == 1) {
    s += "&";
  }
  if (isconst & 4) s += " const";
  return s;
}
