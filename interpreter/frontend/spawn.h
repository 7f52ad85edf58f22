// The one way the interpreter runs an outside program (the external preprocessor): an
// argument vector handed to the program directly, never through a shell, so no text of a
// script or of the command line can change the command.
#pragma once

#include <string>
#include <vector>

// Runs argv[0] (searched along PATH when it holds no '/') with the given arguments and
// the interpreter's standard streams, and waits for it. Result: the program's exit code;
// 128 + the signal number when a signal ended it; -1 when it could not be started
// (error then holds the reason).
int G__spawnwait(const std::vector<std::string>& argv, std::string* error);
