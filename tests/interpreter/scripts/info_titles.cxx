// With comments kept (+V), the information built-ins give the title of a member variable
// and of a member function: the comment after its declaration on its line.
#include <stdio.h>

class G__string_buf { public: char s[300]; };
class Forme {
 public:
  int cote;  // longueur du cote
  double largeur;
  double aire(int k);  // surface en m2
};
double Forme::aire(int k) { return k; }

int main()
{
  long t = G__get_classinfo("next", G__get_classinfo("next", -1));
  long blk = 0, idx = 0;
  G__get_variableinfo("new", &blk, &idx, t);
  do {
    printf("%s [%s]\n", (char*)G__get_variableinfo("name", &blk, &idx, t),
           (char*)G__get_variableinfo("title", &blk, &idx, t));
  } while (G__get_variableinfo("next", &blk, &idx, t));
  G__get_functioninfo("new", &blk, &idx, t);
  do {
    printf("%s() [%s]\n", (char*)G__get_functioninfo("name", &blk, &idx, t),
           (char*)G__get_functioninfo("title", &blk, &idx, t));
  } while (G__get_functioninfo("next", &blk, &idx, t));
  return 0;
}
