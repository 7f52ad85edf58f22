G int i;
G int n;
' *** Le code exécutable commence ici ***
for(i = 0; i < 10; i++) '' 1 `Boucle`
  {
  If  i % 2 == 0  Then  '' 2 `Pair ?`
    n = n + 1;          '' 3 `Compter`
  Else                  '' "Pair ?"
    n = -1;             '' 5 `Noter`
    Break EndIf         '' Sortie de boucle "Fin de boucle"
  EndIf                 '' Fin branche ELSE "Pair ?"
  }                     '' 4 `Fin de boucle`
  End
