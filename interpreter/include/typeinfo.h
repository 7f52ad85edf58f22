/* What typeid and G__typeid give: the interpreter writes the first seven words of the
   object. In C++ the comparisons follow the type itself (letter, class and pointer level),
   as a typedef names the same type as what it stands for. */
#ifndef G__TYPEINFO_H
#define G__TYPEINFO_H
#ifdef __cplusplus
class type_info {
public:
  int tagnum;   // the class type_info itself
  int type;     // type letter, upper case for a pointer
  int tag;      // the type's class, -1 for none
  int typenum;  // the typedef the type was named by, -1 for none
  int reftype;  // 0 plain, 1 reference, 2 and more pointer levels
  int size;     // size in bytes, -1 for void and FILE
  int isconst;  // const flags
  int operator==(const type_info& a) const { return type == a.type && tag == a.tag && reftype == a.reftype; }
  int operator!=(const type_info& a) const { return !(*this == a); }
  int before(const type_info& a) const {
    if (type != a.type) return type < a.type;
    if (tag != a.tag) return tag < a.tag;
    return reftype < a.reftype;
  }
};
#else
typedef struct type_info {
  int tagnum, type, tag, typenum, reftype, size, isconst;
} type_info;
#endif
#endif
