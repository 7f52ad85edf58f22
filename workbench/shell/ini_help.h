#pragma once

// The help that the text editor shows in ini mode for the line under the caret: comments,
// sections of toolchain and macrostructure files (from built-in tables), and keys (from
// the help file "Doc\AideIni.txt"). No windows here; texts are Windows-1252, CR LF breaks.

#include <string>

// The help for a "[Section]" line of the file at path (stored or real): the section's
// description for an ini file (path ending in "i"), the instruction for a macrostructure
// file (path ending in "r").
std::string DescribeSection(const std::string& line, const std::string& path);

// The help for a "key = value" line: the entry of the help text whose first line begins
// with the line's first word and a blank (any case), from that line up to the first empty
// line; "" when there is none. helpText is the help file as read.
std::string DescribeKey(const std::string& line, const std::string& helpText);

// The help for any line, as the caret reaches it: "" for an empty line.
std::string HelpForLine(const std::string& line, const std::string& path, const std::string& helpText);
