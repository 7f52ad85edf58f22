Var
int:x;

(**** Le code exécutable commence ici ****)

{--- Programme principal ---}

Begin            // Programme principal
  nop            // 1 `Préparer`
  nop
  "jz AsmElse1:" // 2 `Test asm`
  Begin
    x = 1;       // 3 `Oui`
  End            // Fin branche IF "Test asm"
  AsmElse1:      // decision 'Test asm'
  Begin
    x = 2;       // 4 `Non`
  End;           // Fin branche ELSE "Test asm"
End.             // Fin du programme
{ Fin du texte }
