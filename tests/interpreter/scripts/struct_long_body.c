/* A structure body longer than one statement may be: the limit holds member by member. */
#include <stdio.h>
/* The 55 int members take 220 bytes when an int has 4. With doubles aligned on 8 bytes, the inner
   structure then starts at 224 and ends at 240, the size printed by main. Adding or removing a
   member may change that number. */
struct Grand {
  int champ_numero_00;
  int champ_numero_01;
  int champ_numero_02;
  int champ_numero_03;
  int champ_numero_04;
  int champ_numero_05;
  int champ_numero_06;
  int champ_numero_07;
  int champ_numero_08;
  int champ_numero_09;
  int champ_numero_10;
  int champ_numero_11;
  int champ_numero_12;
  int champ_numero_13;
  int champ_numero_14;
  int champ_numero_15;
  int champ_numero_16;
  int champ_numero_17;
  int champ_numero_18;
  int champ_numero_19;
  int champ_numero_20;
  int champ_numero_21;
  int champ_numero_22;
  int champ_numero_23;
  int champ_numero_24;
  int champ_numero_25;
  int champ_numero_26;
  int champ_numero_27;
  int champ_numero_28;
  int champ_numero_29;
  int champ_numero_30;
  int champ_numero_31;
  int champ_numero_32;
  int champ_numero_33;
  int champ_numero_34;
  int champ_numero_35;
  int champ_numero_36;
  int champ_numero_37;
  int champ_numero_38;
  int champ_numero_39;
  int champ_numero_40;
  int champ_numero_41;
  int champ_numero_42;
  int champ_numero_43;
  int champ_numero_44;
  int champ_numero_45;
  int champ_numero_46;
  int champ_numero_47;
  int champ_numero_48;
  int champ_numero_49;
  int champ_numero_50;
  int champ_numero_51;
  int champ_numero_52;
  int champ_numero_53;
  int champ_numero_54;
  /* The type has no name, so its two doubles are reached only through position_interieure. */
  struct {
    double abscisse_du_point, ordonnee_du_point;
  } position_interieure;
} globale;
int main() {
  /* A local structure starts with indeterminate values, so only the three members assigned below
     are read back. */
  struct Grand g;
  g.champ_numero_00 = 1;
  /* The last numbered member and the one nested after it show that the end of the long body was
     declared too. */
  g.champ_numero_54 = 54;
  g.position_interieure.ordonnee_du_point = 2.5;
  /* The variable declared together with the type must have the same members as g. */
  globale.champ_numero_30 = 30;
  printf("%d %d %.1f %d %d\n", g.champ_numero_00, g.champ_numero_54, g.position_interieure.ordonnee_du_point,
         globale.champ_numero_30, (int)sizeof(struct Grand));
  return 0;
}
