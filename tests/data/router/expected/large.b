G int x;
' *** Le code exécutable commence ici ***
If  x > 0  Then     '' 1 `T0 ?`
  x -= 0;           '' 2 `A0`
Else                '' "T0 ?" decision
  x += 0;           '' 3 `B0`
EndIf               '' Fin branche ELSE "T0 ?"
x *= 2;             '' 4 `J0`
While  x < 1001  Do '' 5 `W1 ?`
  x++;              '' 6 `C1`
EndWhile            '' Fin de "While"
x--;                '' 7 `D1`
If  x > 2  Then     '' 8 `T2 ?`
  x -= 2;           '' 9 `A2`
Else                '' "T2 ?" decision
  x += 2;           '' 10 `B2`
EndIf               '' Fin branche ELSE "T2 ?"
x *= 2;             '' 11 `J2`
While  x < 1003  Do '' 12 `W3 ?`
  x++;              '' 13 `C3`
EndWhile            '' Fin de "While"
x--;                '' 14 `D3`
If  x > 4  Then     '' 15 `T4 ?`
  x -= 4;           '' 16 `A4`
Else                '' "T4 ?" decision
  x += 4;           '' 17 `B4`
EndIf               '' Fin branche ELSE "T4 ?"
x *= 2;             '' 18 `J4`
While  x < 1005  Do '' 19 `W5 ?`
  x++;              '' 20 `C5`
EndWhile            '' Fin de "While"
x--;                '' 21 `D5`
If  x > 6  Then     '' 22 `T6 ?`
  x -= 6;           '' 23 `A6`
Else                '' "T6 ?" decision
  x += 6;           '' 24 `B6`
EndIf               '' Fin branche ELSE "T6 ?"
x *= 2;             '' 25 `J6`
While  x < 1007  Do '' 26 `W7 ?`
  x++;              '' 27 `C7`
EndWhile            '' Fin de "While"
x--;                '' 28 `D7`
If  x > 8  Then     '' 29 `T8 ?`
  x -= 8;           '' 30 `A8`
Else                '' "T8 ?" decision
  x += 8;           '' 31 `B8`
EndIf               '' Fin branche ELSE "T8 ?"
x *= 2;             '' 32 `J8`
While  x < 1009  Do '' 33 `W9 ?`
  x++;              '' 34 `C9`
EndWhile            '' Fin de "While"
x--;                '' 35 `D9`
If  x > 10  Then    '' 36 `T10 ?`
  x -= 10;          '' 37 `A10`
Else                '' "T10 ?" decision
  x += 10;          '' 38 `B10`
EndIf               '' Fin branche ELSE "T10 ?"
x *= 2;             '' 39 `J10`
While  x < 1011  Do '' 40 `W11 ?`
  x++;              '' 41 `C11`
EndWhile            '' Fin de "While"
x--;                '' 42 `D11`
If  x > 12  Then    '' 43 `T12 ?`
  x -= 12;          '' 44 `A12`
Else                '' "T12 ?" decision
  x += 12;          '' 45 `B12`
EndIf               '' Fin branche ELSE "T12 ?"
x *= 2;             '' 46 `J12`
While  x < 1013  Do '' 47 `W13 ?`
  x++;              '' 48 `C13`
EndWhile            '' Fin de "While"
x--;                '' 49 `D13`
If  x > 14  Then    '' 50 `T14 ?`
  x -= 14;          '' 51 `A14`
Else                '' "T14 ?" decision
  x += 14;          '' 52 `B14`
EndIf               '' Fin branche ELSE "T14 ?"
x *= 2;             '' 53 `J14`
While  x < 1015  Do '' 54 `W15 ?`
  x++;              '' 55 `C15`
EndWhile            '' Fin de "While"
x--;                '' 56 `D15`
If  x > 16  Then    '' 57 `T16 ?`
  x -= 16;          '' 58 `A16`
Else                '' "T16 ?" decision
  x += 16;          '' 59 `B16`
EndIf               '' Fin branche ELSE "T16 ?"
x *= 2;             '' 60 `J16`
While  x < 1017  Do '' 61 `W17 ?`
  x++;              '' 62 `C17`
EndWhile            '' Fin de "While"
x--;                '' 63 `D17`
If  x > 18  Then    '' 64 `T18 ?`
  x -= 18;          '' 65 `A18`
Else                '' "T18 ?" decision
  x += 18;          '' 66 `B18`
EndIf               '' Fin branche ELSE "T18 ?"
x *= 2;             '' 67 `J18`
While  x < 1019  Do '' 68 `W19 ?`
  x++;              '' 69 `C19`
EndWhile            '' Fin de "While"
x--;                '' 70 `D19`
If  x > 20  Then    '' 71 `T20 ?`
  x -= 20;          '' 72 `A20`
Else                '' "T20 ?" decision
  x += 20;          '' 73 `B20`
EndIf               '' Fin branche ELSE "T20 ?"
x *= 2;             '' 74 `J20`
While  x < 1021  Do '' 75 `W21 ?`
  x++;              '' 76 `C21`
EndWhile            '' Fin de "While"
x--;                '' 77 `D21`
If  x > 22  Then    '' 78 `T22 ?`
  x -= 22;          '' 79 `A22`
Else                '' "T22 ?" decision
  x += 22;          '' 80 `B22`
EndIf               '' Fin branche ELSE "T22 ?"
x *= 2;             '' 81 `J22`
While  x < 1023  Do '' 82 `W23 ?`
  x++;              '' 83 `C23`
EndWhile            '' Fin de "While"
x--;                '' 84 `D23`
If  x > 24  Then    '' 85 `T24 ?`
  x -= 24;          '' 86 `A24`
Else                '' "T24 ?" decision
  x += 24;          '' 87 `B24`
EndIf               '' Fin branche ELSE "T24 ?"
x *= 2;             '' 88 `J24`
While  x < 1025  Do '' 89 `W25 ?`
  x++;              '' 90 `C25`
EndWhile            '' Fin de "While"
x--;                '' 91 `D25`
If  x > 26  Then    '' 92 `T26 ?`
  x -= 26;          '' 93 `A26`
Else                '' "T26 ?" decision
  x += 26;          '' 94 `B26`
EndIf               '' Fin branche ELSE "T26 ?"
x *= 2;             '' 95 `J26`
While  x < 1027  Do '' 96 `W27 ?`
  x++;              '' 97 `C27`
EndWhile            '' Fin de "While"
x--;                '' 98 `D27`
If  x > 28  Then    '' 99 `T28 ?`
  x -= 28;          '' 100 `A28`
Else                '' "T28 ?" decision
  x += 28;          '' 101 `B28`
EndIf               '' Fin branche ELSE "T28 ?"
x *= 2;             '' 102 `J28`
While  x < 1029  Do '' 103 `W29 ?`
  x++;              '' 104 `C29`
EndWhile            '' Fin de "While"
x--;                '' 105 `D29`
If  x > 30  Then    '' 106 `T30 ?`
  x -= 30;          '' 107 `A30`
Else                '' "T30 ?" decision
  x += 30;          '' 108 `B30`
EndIf               '' Fin branche ELSE "T30 ?"
x *= 2;             '' 109 `J30`
While  x < 1031  Do '' 110 `W31 ?`
  x++;              '' 111 `C31`
EndWhile            '' Fin de "While"
x--;                '' 112 `D31`
If  x > 32  Then    '' 113 `T32 ?`
  x -= 32;          '' 114 `A32`
Else                '' "T32 ?" decision
  x += 32;          '' 115 `B32`
EndIf               '' Fin branche ELSE "T32 ?"
x *= 2;             '' 116 `J32`
While  x < 1033  Do '' 117 `W33 ?`
  x++;              '' 118 `C33`
EndWhile            '' Fin de "While"
x--;                '' 119 `D33`
If  x > 34  Then    '' 120 `T34 ?`
  x -= 34;          '' 121 `A34`
Else                '' "T34 ?" decision
  x += 34;          '' 122 `B34`
EndIf               '' Fin branche ELSE "T34 ?"
x *= 2;             '' 123 `J34`
While  x < 1035  Do '' 124 `W35 ?`
  x++;              '' 125 `C35`
EndWhile            '' Fin de "While"
x--;                '' 126 `D35`
If  x > 36  Then    '' 127 `T36 ?`
  x -= 36;          '' 128 `A36`
Else                '' "T36 ?" decision
  x += 36;          '' 129 `B36`
EndIf               '' Fin branche ELSE "T36 ?"
x *= 2;             '' 130 `J36`
While  x < 1037  Do '' 131 `W37 ?`
  x++;              '' 132 `C37`
EndWhile            '' Fin de "While"
x--;                '' 133 `D37`
If  x > 38  Then    '' 134 `T38 ?`
  x -= 38;          '' 135 `A38`
Else                '' "T38 ?" decision
  x += 38;          '' 136 `B38`
EndIf               '' Fin branche ELSE "T38 ?"
x *= 2;             '' 137 `J38`
While  x < 1039  Do '' 138 `W39 ?`
  x++;              '' 139 `C39`
EndWhile            '' Fin de "While"
x--;                '' 140 `D39`
If  x > 40  Then    '' 141 `T40 ?`
  x -= 40;          '' 142 `A40`
Else                '' "T40 ?" decision
  x += 40;          '' 143 `B40`
EndIf               '' Fin branche ELSE "T40 ?"
x *= 2;             '' 144 `J40`
While  x < 1041  Do '' 145 `W41 ?`
  x++;              '' 146 `C41`
EndWhile            '' Fin de "While"
x--;                '' 147 `D41`
If  x > 42  Then    '' 148 `T42 ?`
  x -= 42;          '' 149 `A42`
Else                '' "T42 ?" decision
  x += 42;          '' 150 `B42`
EndIf               '' Fin branche ELSE "T42 ?"
x *= 2;             '' 151 `J42`
While  x < 1043  Do '' 152 `W43 ?`
  x++;              '' 153 `C43`
EndWhile            '' Fin de "While"
x--;                '' 154 `D43`
If  x > 44  Then    '' 155 `T44 ?`
  x -= 44;          '' 156 `A44`
Else                '' "T44 ?" decision
  x += 44;          '' 157 `B44`
EndIf               '' Fin branche ELSE "T44 ?"
x *= 2;             '' 158 `J44`
While  x < 1045  Do '' 159 `W45 ?`
  x++;              '' 160 `C45`
EndWhile            '' Fin de "While"
x--;                '' 161 `D45`
If  x > 46  Then    '' 162 `T46 ?`
  x -= 46;          '' 163 `A46`
Else                '' "T46 ?" decision
  x += 46;          '' 164 `B46`
EndIf               '' Fin branche ELSE "T46 ?"
x *= 2;             '' 165 `J46`
While  x < 1047  Do '' 166 `W47 ?`
  x++;              '' 167 `C47`
EndWhile            '' Fin de "While"
x--;                '' 168 `D47`
If  x > 48  Then    '' 169 `T48 ?`
  x -= 48;          '' 170 `A48`
Else                '' "T48 ?" decision
  x += 48;          '' 171 `B48`
EndIf               '' Fin branche ELSE "T48 ?"
x *= 2;             '' 172 `J48`
While  x < 1049  Do '' 173 `W49 ?`
  x++;              '' 174 `C49`
EndWhile            '' Fin de "While"
x--;                '' 175 `D49`
If  x > 50  Then    '' 176 `T50 ?`
  x -= 50;          '' 177 `A50`
Else                '' "T50 ?" decision
  x += 50;          '' 178 `B50`
EndIf               '' Fin branche ELSE "T50 ?"
x *= 2;             '' 179 `J50`
While  x < 1051  Do '' 180 `W51 ?`
  x++;              '' 181 `C51`
EndWhile            '' Fin de "While"
x--;                '' 182 `D51`
If  x > 52  Then    '' 183 `T52 ?`
  x -= 52;          '' 184 `A52`
Else                '' "T52 ?" decision
  x += 52;          '' 185 `B52`
EndIf               '' Fin branche ELSE "T52 ?"
x *= 2;             '' 186 `J52`
While  x < 1053  Do '' 187 `W53 ?`
  x++;              '' 188 `C53`
EndWhile            '' Fin de "While"
x--;                '' 189 `D53`
If  x > 54  Then    '' 190 `T54 ?`
  x -= 54;          '' 191 `A54`
Else                '' "T54 ?" decision
  x += 54;          '' 192 `B54`
EndIf               '' Fin branche ELSE "T54 ?"
x *= 2;             '' 193 `J54`
While  x < 1055  Do '' 194 `W55 ?`
  x++;              '' 195 `C55`
EndWhile            '' Fin de "While"
x--;                '' 196 `D55`
If  x > 56  Then    '' 197 `T56 ?`
  x -= 56;          '' 198 `A56`
Else                '' "T56 ?" decision
  x += 56;          '' 199 `B56`
EndIf               '' Fin branche ELSE "T56 ?"
x *= 2;             '' 200 `J56`
While  x < 1057  Do '' 201 `W57 ?`
  x++;              '' 202 `C57`
EndWhile            '' Fin de "While"
x--;                '' 203 `D57`
If  x > 58  Then    '' 204 `T58 ?`
  x -= 58;          '' 205 `A58`
Else                '' "T58 ?" decision
  x += 58;          '' 206 `B58`
EndIf               '' Fin branche ELSE "T58 ?"
x *= 2;             '' 207 `J58`
While  x < 1059  Do '' 208 `W59 ?`
  x++;              '' 209 `C59`
EndWhile            '' Fin de "While"
x--;                '' 210 `D59`
If  x > 60  Then    '' 211 `T60 ?`
  x -= 60;          '' 212 `A60`
Else                '' "T60 ?" decision
  x += 60;          '' 213 `B60`
EndIf               '' Fin branche ELSE "T60 ?"
x *= 2;             '' 214 `J60`
End
