#pragma once

// Whole-file reads and atomic whole-file writes. Paths here are real (UTF-8) paths.

#include <string>
#include <string_view>

// Reads the whole file into bytes. False (bytes emptied) when it cannot be read.
bool readFileBytes(const std::string& path, std::string& bytes);

// Replaces the file's content: the bytes go to a temporary file in the same folder, which
// is flushed to disk and renamed over the target, so readers see either the old or the new
// content, never a part. A symbolic link is followed and its target replaced. The new file
// keeps the old file's permissions (a new one gets 0666 less the umask). On failure the old
// file is untouched, the temporary file removed, and the result is false.
bool writeFileAtomic(const std::string& path, std::string_view bytes);

// Creates the folder and any missing parents. True when the folder exists afterwards.
bool makeFolders(const std::string& path);

// Moves a file or folder into the user's trash, where the desktop's file managers find it:
// the trash is $XDG_DATA_HOME/Trash ($HOME/.local/share/Trash when that is not set), its
// files and info folders are created with their parents when missing, and an info record
// gives the original path and the deletion date. A name already in the trash gets a number.
// False when the move cannot be done; the file then stays where it was.
bool moveToTrash(const std::string& path);
