// Host hooks of the reflection interface: a host function that resolves names the
// expression evaluator does not know (as an object with its class, or as a value with its
// type), and a host function told of every class linked from a dictionary. Installed by
// the three functions scripts reach through the reflection dictionary, or by a program
// linked with the interpreter.
#pragma once

#include "frontend/value.h"

class G__ClassInfo;
class G__TypeInfo;

typedef void* (*G__pMethodSpecialObject)(char* item, G__ClassInfo* typeinfo, void** pptr, void** ppdict);
typedef void (*G__pMethodSpecialValue)(char* item, G__TypeInfo* typeinfo, long* pl, double* pd, void** pptr,
                                       void** ppdict);
typedef void (*G__pMethodUpdateClassInfo)(char* item, long tagnum);

// The installers. A function value of the script (an interpreted function) is called
// through the interpreter; any other address is called as compiled code. A later
// installation of a name hook replaces the earlier one; null puts the default back.
void G__InitGetSpecialObject(G__pMethodSpecialObject pmethod);
void G__InitGetSpecialValue(G__pMethodSpecialValue pmethod);
void G__InitUpdateClassInfo(G__pMethodUpdateClassInfo pmethod);

// Asks the installed name hook for the value of a name the evaluator cannot resolve;
// false when no hook is installed or it resolved nothing (no type letter, or no object).
bool G__asknamehook(const char* name, G__value* value);
// Tells the class-update hook, when one is installed, that a dictionary's class was linked
// to a tag; G__gvp is -1 during the call.
void G__tellclasslinked(const char* name, int tagnum);
