#pragma once

// The main window's rules that need no window: the command line, the data root's
// provisioning and installation check, the caption, the version text, the recent-files
// list, the routed-text output path, the save sequence and the toolchain summary.
// Texts are Windows-1252; paths are REAL paths (UTF-8, "/") unless said STORED.

#include <cstdint>
#include <functional>
#include <string>

struct TConfig;
class TOBox;
class IniFile;

// The program's version (13.06) and release date.
inline constexpr uint16_t kProgramVersion = 1306;
inline constexpr int kReleaseYear = 2013, kReleaseMonth = 6, kReleaseDay = 23;

// The version as shown: a point before the last two digits (1306 gives "13.06", 5 gives
// ".05"); empty for 0.
std::string VersionStr(uint16_t number);

// What the first command-line argument asks for.
struct TCommandArg {
  enum Kind {
    None,     // no argument, or one of fewer than two characters
    Switch,   // "/" or "-" then one letter, nothing else: a tool switch
    File,     // a file to open
    Ignored,  // a file whose name contains ".c" but is no C source: nothing is opened
  };
  Kind kind = None;
  char letter = 0;  // the switch letter
};
// Every other argument is a file: on Linux an absolute path begins with "/" too. The ".c"
// test looks at the file name only, so folders like ".cache" do not count; a C source
// (".c", ".cpp") is a file, opened as a C text page.
TCommandArg ClassifyArgument(const std::string& arg);

// The letters a running instance accepts from another one, and the key each stands for
// there ('?' the help key, else a tool letter of the keyboard handler; 0 for none).
bool IsForwardedSwitch(char letter);
char ForwardedKey(char letter);
// The usage text of the "?" switch.
std::string UsageText();

// The flowchart's or text page's kind from a file to reopen: 0 for ".org" (a flowchart),
// else the last character of the name.
char ReopenKind(const std::string& storedPath);

// Copies into root (made when missing) every file and folder of the template that root
// lacks, never replacing what is there, makes the Composants and Projets folders when
// missing, and links Bin/Plexoria.Sim to the interpreter
// (made again when it is a link to a file that no longer exists). False when root could
// not be made.
bool ProvisionDataRoot(const std::string& templateFolder, const std::string& root,
                       const std::string& interpreter);

// The first item of the installation check that root lacks (names compared without regard
// to case), as a stored path below root; empty when the installation is complete.
std::string MissingInstallItem(const std::string& root);

// The first-use question naming the data root (stored form).
std::string FirstUseQuestion(const std::string& storedRoot);

// The main window's caption: simulation mode, else the file, else the toolchain and
// language when both caption texts of the record are set, else the plain title.
std::string CaptionFor(bool simulation, const std::string& fileName, const TConfig& config,
                       const std::string& languageName);

// The source extension of a language letter: ".bas", ".c", ".pas" or empty.
std::string SourceExtension(char letter);

// Recent files (stored paths). A path already in the list keeps its place; a new one goes
// first and the tenth is dropped. Paths without a folder separator are not recorded.
void AddRecentFile(TConfig& config, const std::string& storedPath);
// Entries naming files that no longer exist become "-".
void PruneRecentFiles(TConfig& config, const std::function<bool(const std::string&)>& exists);

// Where the routed text goes after routing (stored path), by the record's ApresRoutag:
// empty for "nothing", for the clipboard, for an untitled page in mode 2 and for an empty
// target folder in mode 3.
std::string RoutedTextPath(const TConfig& config, const std::string& storedPagePath,
                           const std::string& pageCaption, char langChar);

// The ".bak" name of a flowchart file (its extension replaced).
std::string BackupName(const std::string& path);

// The file (a real path) holds a flowchart, whatever its name: binary bytes that read as a
// flowchart, or a text of the text form (with its "[General]" section) that reads as one.
bool IsFlowchartFile(const std::string& realPath);

// Writes a text to realPath. A flowchart there is not lost: it is first copied to its ".bak"
// name, and backupMade says so. False, with a French reason in error, when the copy or the
// text cannot be written; the flowchart is then as it was.
bool WriteTextKeepingFlowchart(const std::string& realPath, const std::string& text, bool& backupMade,
                               std::string& error);

// Saves the document to path: the new bytes go to a temporary file beside it; with
// backup, the previous file is copied to its ".bak" name first; then the temporary file is
// renamed over path. With textForm the ".alt" text form is also written. On failure the
// previous file is left as it was, error gets a French reason and the result is false.
bool SaveFlowchartSequence(TOBox& box, const std::string& path, const std::string& headerText,
                           bool backup, bool textForm, std::string& error);

// A save-as name holds more than one "." in its file name part.
bool HasTwoPoints(const std::string& path);

// The summary of the active toolchain, each "&" doubled.
std::string FiliereActive(const IniFile* ini);

// Whether the toolchain fits the AVR (forPic false) or the PIC family: "atmel" in its path
// below the toolchain folder (the whole path when it lies elsewhere), lower-cased.
bool ToolchainFamilyFits(const std::string& toolchainPath, const std::string& toolchainFolder,
                         bool forPic);
