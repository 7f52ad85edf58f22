(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin              // Programme principal
  puts("bonjour"); // 1 `Afficher`
End.               // Fin du programme
{ Fin du texte }
