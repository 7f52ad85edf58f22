// A class body far longer than one statement may be: it is read member by member.
#include <iostream>
using namespace std;
// Every reader adds the number in its own name to the field of the same number, so the result
// depends on both the field and the reader having been matched correctly. The object holds nothing
// but its thirty int fields: the member functions take no room in it, and with none of them
// virtual there is no hidden pointer either.
class Grand {
public:
  int valeur_00;
  int valeur_01;
  int valeur_02;
  int valeur_03;
  int valeur_04;
  int valeur_05;
  int valeur_06;
  int valeur_07;
  int valeur_08;
  int valeur_09;
  int valeur_10;
  int valeur_11;
  int valeur_12;
  int valeur_13;
  int valeur_14;
  int valeur_15;
  int valeur_16;
  int valeur_17;
  int valeur_18;
  int valeur_19;
  int valeur_20;
  int valeur_21;
  int valeur_22;
  int valeur_23;
  int valeur_24;
  int valeur_25;
  int valeur_26;
  int valeur_27;
  int valeur_28;
  int valeur_29;
  Grand() {
    // Only the first and the last field get a value, and these are the two whose readers main
    // calls. The fields between them stay indeterminate, so one of them must be assigned before
    // its reader is used.
    valeur_00 = 0;
    valeur_29 = 58;
  }
  int lire_valeur_numero_00() const { return valeur_00 + 0; }
  int lire_valeur_numero_01() const { return valeur_01 + 1; }
  int lire_valeur_numero_02() const { return valeur_02 + 2; }
  int lire_valeur_numero_03() const { return valeur_03 + 3; }
  int lire_valeur_numero_04() const { return valeur_04 + 4; }
  int lire_valeur_numero_05() const { return valeur_05 + 5; }
  int lire_valeur_numero_06() const { return valeur_06 + 6; }
  int lire_valeur_numero_07() const { return valeur_07 + 7; }
  int lire_valeur_numero_08() const { return valeur_08 + 8; }
  int lire_valeur_numero_09() const { return valeur_09 + 9; }
  int lire_valeur_numero_10() const { return valeur_10 + 10; }
  int lire_valeur_numero_11() const { return valeur_11 + 11; }
  int lire_valeur_numero_12() const { return valeur_12 + 12; }
  int lire_valeur_numero_13() const { return valeur_13 + 13; }
  int lire_valeur_numero_14() const { return valeur_14 + 14; }
  int lire_valeur_numero_15() const { return valeur_15 + 15; }
  int lire_valeur_numero_16() const { return valeur_16 + 16; }
  int lire_valeur_numero_17() const { return valeur_17 + 17; }
  int lire_valeur_numero_18() const { return valeur_18 + 18; }
  int lire_valeur_numero_19() const { return valeur_19 + 19; }
  int lire_valeur_numero_20() const { return valeur_20 + 20; }
  int lire_valeur_numero_21() const { return valeur_21 + 21; }
  int lire_valeur_numero_22() const { return valeur_22 + 22; }
  int lire_valeur_numero_23() const { return valeur_23 + 23; }
  int lire_valeur_numero_24() const { return valeur_24 + 24; }
  int lire_valeur_numero_25() const { return valeur_25 + 25; }
  int lire_valeur_numero_26() const { return valeur_26 + 26; }
  int lire_valeur_numero_27() const { return valeur_27 + 27; }
  int lire_valeur_numero_28() const { return valeur_28 + 28; }
  // With valeur_29 set to 58 by the constructor, this returns 58 + 29 = 87.
  int lire_valeur_numero_29() const { return valeur_29 + 29; }
};
// Plain data with no constructor: a local object starts with indeterminate fields, so each one has
// to be written before it is read.
struct Donnees {
  int donnee_00;
  int donnee_01;
  int donnee_02;
  int donnee_03;
  int donnee_04;
  int donnee_05;
  int donnee_06;
  int donnee_07;
  int donnee_08;
  int donnee_09;
  int donnee_10;
  int donnee_11;
  int donnee_12;
  int donnee_13;
  int donnee_14;
  int donnee_15;
  int donnee_16;
  int donnee_17;
  int donnee_18;
  int donnee_19;
  int donnee_20;
  int donnee_21;
  int donnee_22;
  int donnee_23;
  int donnee_24;
  int donnee_25;
  int donnee_26;
  int donnee_27;
  int donnee_28;
  int donnee_29;
};
int main() {
  Grand g;
  Donnees d;
  d.donnee_29 = 7;
  // Prints 0, 87 and the size, which is 30 * 4 = 120 where int takes four bytes.
  cout << g.lire_valeur_numero_00() << " " << g.lire_valeur_numero_29() << " " << sizeof(Grand) << endl;
  // Thirty int fields again, so the size equals that of Grand although this type has no functions.
  cout << d.donnee_29 << " " << sizeof(Donnees) << endl;
  return 0;
}
