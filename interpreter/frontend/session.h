// The session driver: start-up with the option string, predefined symbols and platform
// macros, set-up routines, loading the command-line files until one defines main(), then
// main() with the remaining arguments and its exit code, or the interactive prompt.
#pragma once

#include <string>

#include <cstdio>

extern "C" {
int G__main(int argc, char** argv);
int G__init_vesk(const char* command);
int G__getveskready();
int G__setothermain(int n);
int G__setglobalcomp(int n);
void G__LockCpp();
int G__SetCatchException(int n);
void G__set_stdio_handle(FILE* out, FILE* err, FILE* in);
void G__add_setup_func(const char* name, void (*routine)());
void G__remove_setup_func(const char* name);
void G__set_p2fsetup(void (*routine)());
void G__free_p2fsetup();
}
int G__callsetupfuncs();
void G__resetsetupfuncs();
int G__callp2fsetups();
int G__getopt(int argc, char** argv, const char* optionstring);
void G__printusage();
void G__addenvipath(const char* name);
void G__defineplatformmacros();
void G__definepredefinedvars();
// The command line last given to G__init_vesk (empty when none).
std::string G__initcommand();
int G__showrevision(FILE* stream);
const char* G__versiontext();
// Name of the set-up routine run last (read by the loaders).
const char* G__lastsetupname();
