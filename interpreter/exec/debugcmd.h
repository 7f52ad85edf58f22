// The debugger's command processor: G__process_cmd prepares one command line, dispatches
// it to the stepping, listing, break-point, statement, expression, file, loading,
// setting, redirection, shell and quitting commands, and ends every command with the
// security recovery. (G__process_cmd itself is declared in exec/debugger.h.)
#pragma once

#include <cstdio>
#include <string>

constexpr int G__MAXCOMMANDLINE = 1019;  // longest command line G__process_cmd takes

// A redirection of the debugger's streams for the length of one command.
struct G__redirection {
  FILE* savedout = nullptr;
  FILE* savederr = nullptr;
  FILE* savedin = nullptr;
  bool out = false;  // the output stream was redirected
  bool err = false;  // the error stream was redirected
  std::string filter;
  std::string filename;
};

// Takes a trailing redirection (" > file", " >> file", " 2> file", " >& file", optionally
// followed by "/ text") off the command text and opens it. In the statement flavour the
// sign must follow a ';'. Returns 1 when a redirection was made.
int G__redirectcommand(std::string& command, G__redirection& redirection, int statementflavour);
// Ends a per-command redirection; with a filter, prints the file's matching lines.
void G__undoredirection(G__redirection& redirection);
// Binds the script variables stdout, stderr and stdin to the current streams again.
extern "C" int G__resetstdstreams();
// The smart-unload flag: "L" reloads like "Lall".
extern "C" void G__set_smartunload(int flag);
int G__getsmartunload();
// Ends the run as failed without the prompt: the process exits with 1, or, under a host
// program, return state 4 goes back to it.
int G__quitfailedrun();
