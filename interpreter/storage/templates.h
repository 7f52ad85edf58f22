// Class and function templates. A template is kept as the position of its text in its
// source file; an instance is made by copying that text into the instance file with the
// arguments put in place of the parameters and reading the copy back as source. The copy
// keeps the line structure of the template, and is read with the template's own file and
// line, so that diagnostics and the debugger name the template's own lines. An instance
// class is an ordinary class named by its canonical template-id ("Pair<Vec<int> >"); an
// instance function is an ordinary function named "max<int>".
#pragma once

#include <cstdio>
#include <string>

#include "frontend/value.h"

struct G__param;
struct G__classtemplate;
struct G__functemplate;

// Called by the statement executor after the word "template": reads the whole declaration
// or definition that follows. Returns 1.
int G__declaretemplate();

// The visible class or function template of that name, or null.
G__classtemplate* G__searchclasstemplate(const char* name);
G__functemplate* G__searchfunctemplate(const char* name);
// Whether a class template of that (unqualified) name is declared directly in the scope.
bool G__hasclasstemplatein(const std::string& name, int scope);
// 1 when the word names a class or a function template.
int G__istemplatename(const char* name);

// The tag of the instance of a template-id ("A<int>"), instantiating it when needed; -1
// when the text names no class template or the instantiation failed (reported).
int G__instantiateclasstemplate(const char* text);

// A call of a function template (deduced "f(1)" or explicit "f<int>(1)"): instantiates it
// when needed and calls the instance. 1 when a template took the call.
int G__callfunctemplate(G__value* result, const char* name, G__param* args);

// A compiled instance's template-id ("A<int>") makes its template's name known, without a
// definition, so that scripts can name the instance (class, or function when function).
void G__declarecompiledtemplate(const char* text, bool function);

// The instance of a function template that a template-id names ("f<int>"), made when
// needed; its name in the global function table, or empty when no template takes it.
// scope >= 0: only a template of that namespace, whose instance is a function of it.
std::string G__instantiatefunctemplate(const char* text, int scope = -1);

// A call of a member function template of the object's class (or of a base): instantiates
// it as a member function and calls it. 1 when a member template took the call.
int G__callmembertemplate(G__value* result, long object, int tagnum, const char* name, G__param* args);

// In a text, the position just past the template argument list that opens at open ('<'),
// nested lists, brackets and literals included; npos when it does not close.
size_t G__templateargsend(const std::string& text, size_t open);
// Reads a template argument list from the current input, whose next character is '<';
// out receives it from '<' to '>' with its blanks compacted. False (input unchanged) when
// the list does not close before the end of the statement.
bool G__readtemplateargs(std::string* out);
// The compact spelling of a template name: a blank only between two name characters and
// between two closing '>'.
std::string G__compacttemplatename(const std::string& text);

// The constructor name of a class: its name without the argument list of an instance
// ("Stack" for "Stack<int>"); the text stays valid for the whole run.
const char* G__ctorname(const char* classname);

// 1 when functions defined in this stream belong to template instances (their text lies in
// the instance file, not in the file their file number names).
int G__isinstancestream(const FILE* stream);

// The debugger's listing of templates (all, or those of one name).
void G__listtemplates(FILE* out, const char* name);
// A static data member of class type of a class template instance is built at its first
// use: the member lookups of running code call this with the member's class and name.
void G__usetemplatestatic(int tag, const char* member);
// The static members a function body names ("Reg<int>::c", the body lying between the two
// positions of the stream) are used by the program: those waiting are built when the
// function's definition has been read, before main runs.
void G__buildnamedtemplatestatics(FILE* stream, long from, long to);

// Forgets every template and closes the instance file (end of session).
void G__freetemplates();
// The numbers of class and function templates, and the roll-back to such numbers.
void G__templatecounts(int* classcount, int* funccount);
void G__freetemplatesupto(int classcount, int funccount);
// Forgets the instances whose class (tag from tagcount on) or function is gone.
void G__prunetemplateinstances(int tagcount);
