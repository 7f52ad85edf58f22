// The standard C structures dictionary built into the interpreter ("#pragma setstdstruct").
#pragma once

extern "C" {
// Registers lconv, tm, div_t and ldiv_t with the C run time's layout.
void G__c_setupG__stdstrct();
int G__c_dllrevG__stdstrct();
}
