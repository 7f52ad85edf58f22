/* The pragma words that set switches or act at once: each is dispatched and the line after
   it is read normally. "define" and the conditionals act as the directives do, "message"
   prints its text, "eval" evaluates without printing the value; unknown words and the words
   of the dictionaries and built-in dictionaries are passed over. */
#include <stdio.h>

int compte = 0;
#pragma preprocessor off
#pragma preprocess autre.c
#pragma Ccomment on
#pragma setstdio
#pragma setstream
#pragma setertti
#pragma setstdstruct
#pragma link C++ function printf;
#pragma stub C++ function puts;
#pragma permanent_link libabsente.so
#pragma extra_include "extra.h";
#pragma mask_newdelete 0x10
#pragma optimize 0
#pragma bytecode
#pragma endbytecode
#pragma ANSI
#pragma endcompile
#pragma autocompile off
#pragma compile
#pragma mot_inconnu avec des arguments
#pragma define DOUBLE(x) ((x)*2)
#pragma define TROIS 3
#pragma ifdef TROIS
int vu_ifdef = 1;
#pragma endif
#pragma ifndef TROIS
int jamais_ifndef = 1;
#endif
#pragma if TROIS > 2
int vu_if = 1;
#pragma else
int jamais_else = 1;
#endif
#pragma if TROIS > 2
int vu_if2 = 2;
#pragma elif TROIS > 1
int vu_if2 = 3;
#endif
#pragma message Le message de la pragma
#pragma eval compte = 5

int main()
{
  printf("%d %d %d %d %d\n", DOUBLE(TROIS), vu_ifdef, vu_if, vu_if2, compte);
  printf("la suite\n");
  return 0;
}
