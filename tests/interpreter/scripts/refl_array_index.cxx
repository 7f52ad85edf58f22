// The array index a member's title names ("//[n]"): a whole number or earlier integer
// members joined by * + -, else the error code and the piece at fault.
// Positioning at a file never loaded finds nothing.
#pragma setertti
#include <stdio.h>

class Base {
 public:
  int shared;
 private:
  int hidden;
};
class Rows : public Base {
 public:
  int n;
  short m;
  double* good;     //[n*m+2]
  double* inbase;   //[shared - 1]
  double* fixed;    //[ 12 ]
  double* unknown;  //[n*count]
  double* notint;   //[n*3x]
  double* early;    //[later]
  double* privbase; //[hidden]
  double* real;     //[w]
  double* plain;    // no index
  double* unclosed; //[n
  int later;
  double w;
};

int main() {
  G__ClassInfo c("Rows");
  G__DataMemberInfo m(c);
  while (m.Next()) {
    int err = -1;
    char* piece = 0;
    const char* index = m.ValidArrayIndex(&err, &piece);
    if (index) printf("%s [%s] %d\n", m.Name(), index, err);
    else printf("%s - %d [%s]\n", m.Name(), err, piece ? piece : "");
  }
  printf("%d %d %d %d %d\n", G__DataMemberInfo::VALID, G__DataMemberInfo::NOT_INT, G__DataMemberInfo::NOT_DEF,
         G__DataMemberInfo::IS_PRIVATE, G__DataMemberInfo::UNKNOWN);
  // A file that was never loaded gives no position.
  G__DataMemberInfo d;
  printf("%d\n", d.SetFilePos("absent.cxx"));
  return 0;
}
