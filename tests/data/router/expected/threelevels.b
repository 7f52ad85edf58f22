G int a;
G int b;
G int c;
' *** Le code exécutable commence ici ***
If  a  Then        '' 1 `a ?`
  If  b  Then      '' 2 `b ?`
    If  c  Then    '' 3 `c ?`
      puts("abc"); '' 4 `Trois`
    Else           '' "c ?" decision
      puts("ab");  '' 5 `Deux`
    EndIf          '' Fin branche ELSE "c ?"
  Else             '' "b ?" decision
    puts("a");     '' 6 `Un`
  EndIf            '' Fin branche ELSE "b ?"
Else               '' "a ?" decision
  puts("-");       '' 7 `Aucun`
EndIf              '' Fin branche ELSE "a ?"
puts("");          '' 8 `Fin de ligne`
End
