G int i;
' *** Le code exécutable commence ici ***
for(i = 0; i < 10; i++) '' 1 `Début de boucle`
  {
  i = i * 2;            '' 2 `Doubler`
  If  i > 100  Then     '' 3 `Trop grand ?`
    Break EndIf         '' Sortir de la boucle
    }                   '' 4 `Fin de boucle`
    End
