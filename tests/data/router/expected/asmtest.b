G int x;
' *** Le code exécutable commence ici ***
nop           '' 1 `Préparer`
nop
"jz AsmElse2" '' 2 `Test asm`
x = 1;        '' 3 `Oui`
Goto AsmFin2
AsmElse2:     '' decision 'Test asm'
x = 2;        '' 4 `Non`
AsmFin2:
End
