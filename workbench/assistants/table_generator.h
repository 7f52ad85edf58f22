#pragma once

// The table generator's text: N byte values y(x(n)) for n = 0 .. N-1 written as a Basic,
// C or Pascal constant table, lines of about 60 characters.

#include <functional>
#include <string>
#include <vector>

constexpr int kTableMinPoints = 2;
constexpr int kTableMaxPoints = 256;

struct TTableRequest {
  int points = 64;                      // N, 2 .. 256
  std::string xOfN = "2*pi*n/64";       // x as a function of the index n
  std::string yOfX = "127*(1+sin(X))";  // y as a function of x
  char lang = 'c';
};

struct TTableResult {
  bool ok = false;
  std::string error;           // French text of the failure (empty when ok or aborted)
  int errorField = 0;          // 1 the x expression, 2 the y expression, 3 the size
  int errorPos = 0;            // 1-based position in that expression
  std::vector<double> values;  // y for each n evaluated (all N when ok)
  std::vector<std::string> lines;  // the table's lines, closing included
};

// Reads the size text; 0 when it is not a whole number within 2 .. 256.
int TablePoints(const std::string& text);
// x then y for index n; false with the field and position of the error.
bool TableValue(const TTableRequest& r, int n, double& y, int& errorField, int& errorPos);
// Builds the table. outOfRange(n, y) is asked for each value outside 0 .. 255: true keeps
// it (Ignore), false stops without a table (Abort). Unset: such values are kept.
TTableResult BuildTable(const TTableRequest& r, const std::function<bool(int, double)>& outOfRange = {});
// The comment marks of the language: Basic "'" "'", C "/*" " */", Pascal "(*" " *)".
std::pair<std::string, std::string> TableCommentMarks(char lang);
// The instructions shown in the editor before a table is built (CR LF separated).
std::string TableInstructions(char lang);
