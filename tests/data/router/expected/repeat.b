G int i;
' *** Le code exécutable commence ici ***
i = 0;             '' 1 `Initialiser`
Repeat
  i = i + 1;       '' 2 `Compter`
  printf("%d", i); '' 3 `Afficher`
Until  i >= 10     '' 4 `i < 10 ?`
End
