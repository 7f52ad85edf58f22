#pragma once

// File names, folders and a few system queries. Paths given and returned here are STORED
// paths (Windows-1252, "\" separators, placeholders allowed); they are resolved to real
// paths only where the file system is touched.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

// Version flags of the original platform; never set on Linux, kept for their readers.
extern bool IsWin2000;
extern bool IsWinXP;
extern bool IsWinVista;
void DetectWindowsVersion();

// The run's private temporary folder, with its final "\"; empty when it could not be made.
std::string GetTempDir();

// Starts a command line as a new process (the line is split into words at blanks, a
// double-quoted part being one word; no shell reads it). With wait set, waits for it to end
// but at most 5000 ms. True when the process could be started.
bool RunCommandLine(const std::string& commandLine, bool wait);

// The folder of the letter, without a final "\": a user's application data, b desktop,
// c shared application data, d documents, f installed programs, p menu entries,
// t the file-system root; empty for any other letter (n and r have no counterpart here).
std::string SpecialFolder(char letter);

// The maker's data folder under the shared (allUsers) or the user's application data, with
// a final "\"; created when create is set. Empty on any failure.
std::string VendorDataFolder(bool allUsers, bool create);

// Makes the resource folder the current folder. When it is missing or cannot be entered,
// says so (the program cannot go on) and returns false; the caller then ends the program.
bool EnterResourceFolder(const std::string& path);

bool FolderExists(const std::string& path);
// Whether the file exists; when it does not and show is set, says so (error box).
bool FileExistsMsg(const std::string& name, bool show);
// True when the file is missing, with the message of FileExistsMsg.
bool FileMissingMsg(const std::string& name);
// Size in bytes, -1 when the file does not exist.
int64_t FileSizeOf(const std::string& name);

// The file name without folder and last extension ("/" counts as "\").
std::string FileBaseName(const std::string& path);
// The part of FileBaseName after its first "." (the whole base name when it has none).
std::string FileStem(const std::string& path);
// The nesting level of a flowchart file, from its file name only: 0 when the base name
// holds no "." (a main flowchart), else the length of FileStem ("moteur.AB.alm" is 2).
int FileLevel(const std::string& path);

// Copies a file, a folder or every match of a mask ("?", "*" in the name part) into the
// folder to (when it is one or ends with "\"), else to that name; overwrites silently.
bool ShellCopy(const std::string& from, const std::string& to);
// Moves the file, folder or mask matches to the desktop's trash. True on success.
bool ShellDelete(const std::string& name);
// The trash mover, installed by the window layer; without one ShellDelete does nothing
// and reports failure. It takes a real path.
using TrashFunction = std::function<bool(const std::string& realPath)>;
void SetTrashFunction(TrashFunction trash);

// Deletes the file itself (never a folder). True on success.
bool RemoveFile(const std::string& name);
// Deletes the file only when it exists and is smaller than 1000 bytes; true when deleted.
bool DeleteIfSmall(const std::string& name);

// Clears list, then adds the name of every file and folder that matches the mask (names
// compared without regard to case), in the order the system gives them; with withFolder
// each name is preceded by the mask's folder.
void ListFiles(const std::string& mask, std::vector<std::string>& list, bool withFolder);
// For every file matching the mask: its base name in lower case (with stripAgain one more
// extension removed), followed by sep.
std::string FileNameList(const std::string& mask, const std::string& sep, bool stripAgain);

// Appends name + "\" to a "\"-separated list unless "\" + name already occurs in it.
bool AddFolderItem(const std::string& name, std::string& list);

// Attribute bits of SetFilesAttr: read-only, or none for a normal writable file.
inline constexpr int kAttrReadOnly = 0x01;
inline constexpr int kAttrNormal = 0x80;
// In the folder tree, every file whose name holds a "." (not at its end) and whose lower-case
// extension is ext (any with ".*") gets the modification time date (when above 0) and the
// attributes (read-only or writable by its owner). Names without "." are left alone.
void SetFilesAttr(const std::string& folder, int attributes, const std::string& ext,
                  std::time_t date);

// Expands source into target when source exists and target does not: a file compressed in
// the SZDD form is expanded, any other file is copied as it is. True on success, false when
// nothing was done; a source that cannot be read or a damaged one is reported.
bool LZExpandFile(const std::string& source, const std::string& target);
// The SZDD expansion itself: a 14-byte header ("SZDD", 88 F0 27 33, mode "A", one byte,
// the expanded length, 32 bits little-endian), then LZSS data over a 4096-byte window.
enum class SzddResult { NotSzdd, Expanded, Damaged };
SzddResult ExpandSzdd(const std::string& bytes, std::string& out);
