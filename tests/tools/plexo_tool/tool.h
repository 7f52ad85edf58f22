#pragma once

// Subcommands of plexo-tool register themselves from their own source files:
//   static const ToolCommand kEval{"eval", "eval EXPR [X]", runEval};
// Output conventions (every subcommand): results on standard output, one per line, UTF-8;
// every ShowMsg goes to standard error as "[kind N] text" (a CR shown as "\r"); Yes/No
// questions are answered from PLEXO_ANSWERS (a list of y/n, default n); exit status 0,
// 1 when the operation reports failure, 2 on a usage error.

#include <string>
#include <string_view>

struct ToolCommand {
  ToolCommand(const char* name, const char* usage, int (*handler)(int argc, char** argv));
  const char* name;
  const char* usage;
  int (*handler)(int argc, char** argv);
};

// Prints Windows-1252 bytes as UTF-8 on standard output, followed by a line feed.
void printLine(std::string_view cp1252);
// A text's CR or CR LF line ends as line feeds, for printLine.
std::string shownLines(std::string_view text);
// Writes "plexo-tool: " and the Windows-1252 text, converted to UTF-8, to standard error.
void printError(std::string_view cp1252);
// Reports a usage error for the named subcommand and returns 2.
int usageError(const char* name);
// Command-line arguments arrive as UTF-8; the workbench's text is Windows-1252.
std::string argText(const char* utf8);
// Replaces the toolchain the user named (a file, or a name under the data root's Filieres,
// with or without ".ini") by its file; false, with a message, when there is none.
bool resolveToolchain(std::string& toolchain);
