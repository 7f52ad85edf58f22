G int x;
' *** Le code exécutable commence ici ***
nop            '' 1 `Préparer`
nop
"jz AsmElse1:" '' 2 `Test asm`
x = 1;         '' 3 `Oui`
AsmElse1:      '' decision 'Test asm'
x = 2;         '' 4 `Non`
EndIf          '' Fin branche ELSE "Test asm"
End
