G int c;
' *** Le code exécutable commence ici ***
Repeat
  c = getchar();     '' 1 `Lire`
  If  c == EOF  Then '' 2 `Fin de fichier ?`
    Break EndIf      '' Sortir de la boucle
    putchar(c);      '' 3 `Écrire`
  Until FALSE
  End
