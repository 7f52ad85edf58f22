#pragma once

// User buttons: extra toolbar buttons that each start a person's own tool. Their file
// "UserBtn.ini", the information file "InfoBtn.ini" written for the started program, and
// the expansion of a button's command line into an argument vector. No windows here.
//
// Texts of a button are Windows-1252 bytes as stored; command lines are turned into
// UTF-8 argument vectors only at the very end (ExParam), where a program is started.

#include <optional>
#include <string>
#include <vector>

class IniFile;

// One user button's description, in the order of the file's fields.
struct Tbtn {
  std::string Image;    // bitmap path
  std::string CmdLine;  // command line
  std::string Title;    // title, or beginning of the title, of the program's main window
  std::string Keys;     // key sequence typed once the program is there
  std::string Hint;     // balloon text; CR marks line breaks
  bool operator==(const Tbtn&) const = default;
};

// A button on the user toolbar: its description and its Tag (index at creation).
struct TaggedButton {
  int Tag = 0;
  Tbtn Button;
};

inline constexpr int kMaxUserButtons = 32;

// The buttons of a "UserBtn.ini": sections "Button0" to "Button31" in ascending order;
// a section whose CmdLine is empty or absent is skipped; every "#" of a hint becomes a CR.
std::vector<Tbtn> ParseUserButtons(const IniFile& ini);

// The text of "UserBtn.ini" for the buttons, in toolbar order (CR LF line ends).
std::string UserButtonsText(const std::vector<TaggedButton>& buttons);

// Writes the file (real path) for the buttons, or deletes it when there are none. False
// when the file could not be written or deleted; the old file is then as it was.
bool SaveUserButtons(const std::string& realPath, const std::vector<TaggedButton>& buttons);

// What the started program may learn about the project and the toolchain. Texts as they
// are written to "InfoBtn.ini" (paths real, UTF-8; toolchain values as stored).
struct ButtonContext {
  bool pageOpen = false;
  std::string projectFolder;  // real folder of the active page's file, with its final "/"
  std::string projectName;    // the active page's caption without folder and extension
  std::string dataRoot;       // real data root, with its final "/"
  std::string errorFile;      // real path of "ErrBtn.txt" in the buttons folder
  // From the current toolchain (Windows-1252; empty without one).
  std::string langageCible;
  std::string nomDuLogiciel;
  std::string controleurCible;
  std::string delayXtal;  // [Fonctions] DelayXTAL as read; its first word is the frequency
};

// The text of "InfoBtn.ini" (CR LF line ends).
std::string InfoFileText(const ButtonContext& context);

// A command line split into words: blanks and tabs separate words; a part in double or
// single quotes belongs to the word with its blanks, the quotes themselves are dropped.
std::vector<std::string> SplitCommandLine(const std::string& line);

// The program a user button starts: the argument vector (UTF-8) and whether the line
// asked for the information file ("%file").
struct ExpandedCommand {
  std::vector<std::string> argv;
  bool writeInfoFile = false;
  bool runsShell = false;  // the user's line itself calls a shell with "-c"
};

// Expands a button's command line (Windows-1252): the line is split into arguments first,
// then each parameter "%file", "%ProjDir", "%ProjName", "%CntName", "%ClkFreq", "%ErrFile"
// is replaced at its first occurrence (case-sensitive) inside the one argument that holds
// it, so a value never becomes more than that argument, whatever characters it holds.
// When the line calls a shell with "-c" ("sh -c 'script' ..."), a parameter inside the
// script becomes a quoted positional parameter ("$1") and its value is passed after the
// script. Nothing when the line holds no program.
std::optional<ExpandedCommand> ExParam(const std::string& cmdLine, const ButtonContext& context);

// The folder a program is started in: the program's own folder when the name holds one,
// else empty (this process's folder).
std::string ProgramFolder(const std::string& program);
