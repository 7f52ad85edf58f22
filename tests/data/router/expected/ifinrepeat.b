G int i;
G int s;
' *** Le code exécutable commence ici ***
i = 0;            '' 1 `Initialiser`
s = 0;
Repeat
  If  i & 1  Then '' 2 `i impair ?`
    s += i;       '' 3 `Ajouter`
  Else            '' "i impair ?" decision
    s -= i;       '' 4 `Retrancher`
  EndIf           '' Fin branche ELSE "i impair ?"
  i++;            '' 5 `Suivant`
Until  i >= 10    '' 6 `i < 10 ?`
End
