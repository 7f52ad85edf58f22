// The debugger's command processor: G__process_cmd prepares one command line, dispatches
// it to the stepping, listing, break-point, statement, expression, file and quitting
// commands, and ends every command with the security recovery. (Declared in
// exec/debugger.h.)
#pragma once

constexpr int G__MAXCOMMANDLINE = 1019;  // longest command line G__process_cmd takes
