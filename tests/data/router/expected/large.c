/** Plexo Desk - large **/
#define LIMITE 10
#include <stdio.h>

int x;            // Déclarée dans "Début"

/*** Le code exécutable commence ici ***/
int main(void)    // 216 `Début` (Appelé au RESET)
{
  if(x > 0)       // 1 `T0 ?`
    x -= 0;       // 2 `A0`
  else            // "T0 ?" decision
    x += 0;       // 3 `B0`
  x *= 2;         // 4 `J0`
  while(x < 1001) // 5 `W1 ?`
  {
    x++;          // 6 `C1`
  }               // Fin de "while"
  x--;            // 7 `D1`
  if(x > 2)       // 8 `T2 ?`
    x -= 2;       // 9 `A2`
  else            // "T2 ?" decision
    x += 2;       // 10 `B2`
  x *= 2;         // 11 `J2`
  while(x < 1003) // 12 `W3 ?`
  {
    x++;          // 13 `C3`
  }               // Fin de "while"
  x--;            // 14 `D3`
  if(x > 4)       // 15 `T4 ?`
    x -= 4;       // 16 `A4`
  else            // "T4 ?" decision
    x += 4;       // 17 `B4`
  x *= 2;         // 18 `J4`
  while(x < 1005) // 19 `W5 ?`
  {
    x++;          // 20 `C5`
  }               // Fin de "while"
  x--;            // 21 `D5`
  if(x > 6)       // 22 `T6 ?`
    x -= 6;       // 23 `A6`
  else            // "T6 ?" decision
    x += 6;       // 24 `B6`
  x *= 2;         // 25 `J6`
  while(x < 1007) // 26 `W7 ?`
  {
    x++;          // 27 `C7`
  }               // Fin de "while"
  x--;            // 28 `D7`
  if(x > 8)       // 29 `T8 ?`
    x -= 8;       // 30 `A8`
  else            // "T8 ?" decision
    x += 8;       // 31 `B8`
  x *= 2;         // 32 `J8`
  while(x < 1009) // 33 `W9 ?`
  {
    x++;          // 34 `C9`
  }               // Fin de "while"
  x--;            // 35 `D9`
  if(x > 10)      // 36 `T10 ?`
    x -= 10;      // 37 `A10`
  else            // "T10 ?" decision
    x += 10;      // 38 `B10`
  x *= 2;         // 39 `J10`
  while(x < 1011) // 40 `W11 ?`
  {
    x++;          // 41 `C11`
  }               // Fin de "while"
  x--;            // 42 `D11`
  if(x > 12)      // 43 `T12 ?`
    x -= 12;      // 44 `A12`
  else            // "T12 ?" decision
    x += 12;      // 45 `B12`
  x *= 2;         // 46 `J12`
  while(x < 1013) // 47 `W13 ?`
  {
    x++;          // 48 `C13`
  }               // Fin de "while"
  x--;            // 49 `D13`
  if(x > 14)      // 50 `T14 ?`
    x -= 14;      // 51 `A14`
  else            // "T14 ?" decision
    x += 14;      // 52 `B14`
  x *= 2;         // 53 `J14`
  while(x < 1015) // 54 `W15 ?`
  {
    x++;          // 55 `C15`
  }               // Fin de "while"
  x--;            // 56 `D15`
  if(x > 16)      // 57 `T16 ?`
    x -= 16;      // 58 `A16`
  else            // "T16 ?" decision
    x += 16;      // 59 `B16`
  x *= 2;         // 60 `J16`
  while(x < 1017) // 61 `W17 ?`
  {
    x++;          // 62 `C17`
  }               // Fin de "while"
  x--;            // 63 `D17`
  if(x > 18)      // 64 `T18 ?`
    x -= 18;      // 65 `A18`
  else            // "T18 ?" decision
    x += 18;      // 66 `B18`
  x *= 2;         // 67 `J18`
  while(x < 1019) // 68 `W19 ?`
  {
    x++;          // 69 `C19`
  }               // Fin de "while"
  x--;            // 70 `D19`
  if(x > 20)      // 71 `T20 ?`
    x -= 20;      // 72 `A20`
  else            // "T20 ?" decision
    x += 20;      // 73 `B20`
  x *= 2;         // 74 `J20`
  while(x < 1021) // 75 `W21 ?`
  {
    x++;          // 76 `C21`
  }               // Fin de "while"
  x--;            // 77 `D21`
  if(x > 22)      // 78 `T22 ?`
    x -= 22;      // 79 `A22`
  else            // "T22 ?" decision
    x += 22;      // 80 `B22`
  x *= 2;         // 81 `J22`
  while(x < 1023) // 82 `W23 ?`
  {
    x++;          // 83 `C23`
  }               // Fin de "while"
  x--;            // 84 `D23`
  if(x > 24)      // 85 `T24 ?`
    x -= 24;      // 86 `A24`
  else            // "T24 ?" decision
    x += 24;      // 87 `B24`
  x *= 2;         // 88 `J24`
  while(x < 1025) // 89 `W25 ?`
  {
    x++;          // 90 `C25`
  }               // Fin de "while"
  x--;            // 91 `D25`
  if(x > 26)      // 92 `T26 ?`
    x -= 26;      // 93 `A26`
  else            // "T26 ?" decision
    x += 26;      // 94 `B26`
  x *= 2;         // 95 `J26`
  while(x < 1027) // 96 `W27 ?`
  {
    x++;          // 97 `C27`
  }               // Fin de "while"
  x--;            // 98 `D27`
  if(x > 28)      // 99 `T28 ?`
    x -= 28;      // 100 `A28`
  else            // "T28 ?" decision
    x += 28;      // 101 `B28`
  x *= 2;         // 102 `J28`
  while(x < 1029) // 103 `W29 ?`
  {
    x++;          // 104 `C29`
  }               // Fin de "while"
  x--;            // 105 `D29`
  if(x > 30)      // 106 `T30 ?`
    x -= 30;      // 107 `A30`
  else            // "T30 ?" decision
    x += 30;      // 108 `B30`
  x *= 2;         // 109 `J30`
  while(x < 1031) // 110 `W31 ?`
  {
    x++;          // 111 `C31`
  }               // Fin de "while"
  x--;            // 112 `D31`
  if(x > 32)      // 113 `T32 ?`
    x -= 32;      // 114 `A32`
  else            // "T32 ?" decision
    x += 32;      // 115 `B32`
  x *= 2;         // 116 `J32`
  while(x < 1033) // 117 `W33 ?`
  {
    x++;          // 118 `C33`
  }               // Fin de "while"
  x--;            // 119 `D33`
  if(x > 34)      // 120 `T34 ?`
    x -= 34;      // 121 `A34`
  else            // "T34 ?" decision
    x += 34;      // 122 `B34`
  x *= 2;         // 123 `J34`
  while(x < 1035) // 124 `W35 ?`
  {
    x++;          // 125 `C35`
  }               // Fin de "while"
  x--;            // 126 `D35`
  if(x > 36)      // 127 `T36 ?`
    x -= 36;      // 128 `A36`
  else            // "T36 ?" decision
    x += 36;      // 129 `B36`
  x *= 2;         // 130 `J36`
  while(x < 1037) // 131 `W37 ?`
  {
    x++;          // 132 `C37`
  }               // Fin de "while"
  x--;            // 133 `D37`
  if(x > 38)      // 134 `T38 ?`
    x -= 38;      // 135 `A38`
  else            // "T38 ?" decision
    x += 38;      // 136 `B38`
  x *= 2;         // 137 `J38`
  while(x < 1039) // 138 `W39 ?`
  {
    x++;          // 139 `C39`
  }               // Fin de "while"
  x--;            // 140 `D39`
  if(x > 40)      // 141 `T40 ?`
    x -= 40;      // 142 `A40`
  else            // "T40 ?" decision
    x += 40;      // 143 `B40`
  x *= 2;         // 144 `J40`
  while(x < 1041) // 145 `W41 ?`
  {
    x++;          // 146 `C41`
  }               // Fin de "while"
  x--;            // 147 `D41`
  if(x > 42)      // 148 `T42 ?`
    x -= 42;      // 149 `A42`
  else            // "T42 ?" decision
    x += 42;      // 150 `B42`
  x *= 2;         // 151 `J42`
  while(x < 1043) // 152 `W43 ?`
  {
    x++;          // 153 `C43`
  }               // Fin de "while"
  x--;            // 154 `D43`
  if(x > 44)      // 155 `T44 ?`
    x -= 44;      // 156 `A44`
  else            // "T44 ?" decision
    x += 44;      // 157 `B44`
  x *= 2;         // 158 `J44`
  while(x < 1045) // 159 `W45 ?`
  {
    x++;          // 160 `C45`
  }               // Fin de "while"
  x--;            // 161 `D45`
  if(x > 46)      // 162 `T46 ?`
    x -= 46;      // 163 `A46`
  else            // "T46 ?" decision
    x += 46;      // 164 `B46`
  x *= 2;         // 165 `J46`
  while(x < 1047) // 166 `W47 ?`
  {
    x++;          // 167 `C47`
  }               // Fin de "while"
  x--;            // 168 `D47`
  if(x > 48)      // 169 `T48 ?`
    x -= 48;      // 170 `A48`
  else            // "T48 ?" decision
    x += 48;      // 171 `B48`
  x *= 2;         // 172 `J48`
  while(x < 1049) // 173 `W49 ?`
  {
    x++;          // 174 `C49`
  }               // Fin de "while"
  x--;            // 175 `D49`
  if(x > 50)      // 176 `T50 ?`
    x -= 50;      // 177 `A50`
  else            // "T50 ?" decision
    x += 50;      // 178 `B50`
  x *= 2;         // 179 `J50`
  while(x < 1051) // 180 `W51 ?`
  {
    x++;          // 181 `C51`
  }               // Fin de "while"
  x--;            // 182 `D51`
  if(x > 52)      // 183 `T52 ?`
    x -= 52;      // 184 `A52`
  else            // "T52 ?" decision
    x += 52;      // 185 `B52`
  x *= 2;         // 186 `J52`
  while(x < 1053) // 187 `W53 ?`
  {
    x++;          // 188 `C53`
  }               // Fin de "while"
  x--;            // 189 `D53`
  if(x > 54)      // 190 `T54 ?`
    x -= 54;      // 191 `A54`
  else            // "T54 ?" decision
    x += 54;      // 192 `B54`
  x *= 2;         // 193 `J54`
  while(x < 1055) // 194 `W55 ?`
  {
    x++;          // 195 `C55`
  }               // Fin de "while"
  x--;            // 196 `D55`
  if(x > 56)      // 197 `T56 ?`
    x -= 56;      // 198 `A56`
  else            // "T56 ?" decision
    x += 56;      // 199 `B56`
  x *= 2;         // 200 `J56`
  while(x < 1057) // 201 `W57 ?`
  {
    x++;          // 202 `C57`
  }               // Fin de "while"
  x--;            // 203 `D57`
  if(x > 58)      // 204 `T58 ?`
    x -= 58;      // 205 `A58`
  else            // "T58 ?" decision
    x += 58;      // 206 `B58`
  x *= 2;         // 207 `J58`
  while(x < 1059) // 208 `W59 ?`
  {
    x++;          // 209 `C59`
  }               // Fin de "while"
  x--;            // 210 `D59`
  if(x > 60)      // 211 `T60 ?`
    x -= 60;      // 212 `A60`
  else            // "T60 ?" decision
    x += 60;      // 213 `B60`
  x *= 2;         // 214 `J60`
  return 0;
}                 // Fin de la fonction "main"
/* Fin du texte */
