#pragma once

// Stored paths and real paths.
//
// A STORED path is a path as the workbench keeps it in its files and texts: Windows-1252
// bytes, "\" separators (a "/" is accepted too), possibly starting with a placeholder. A
// REAL path is what the file system takes: UTF-8, "/" separators. Convert with
// resolvePath only where the file system is touched.

#include <string>
#include <string_view>

// What the placeholders stand for. Fields hold STORED paths ending with "\".
struct PathContext {
  // "<DirPlexoria>\" is the data root, "<DirProj>\" its "Projets\" folder. Empty: the data
  // root of folders.h.
  std::string dataRoot;
  // "<DirAlgo>\": the folder of the file shown on the active flowchart page. Empty: no
  // flowchart is open, and the placeholder stays as written.
  std::string algoFolder;
  // REAL folder against which a relative stored path is resolved. Empty: the current folder.
  std::string baseFolder;
};

// Replaces a leading "<DirProj>\", "<DirPlexoria>\" or "<DirAlgo>\" (exact case).
std::string expandPlaceholders(std::string_view stored, const PathContext& context = {});

// Stored path -> real path: placeholders expanded, "\" turned into "/", bytes into UTF-8,
// then each component taken as written when it exists, else as the first entry of its
// folder (in byte order of the names) that equals it without regard to case. From the
// first component that matches nothing on, the rest is kept as written, so a path of a
// file still to be made resolves too. A trailing separator is kept.
std::string resolvePath(std::string_view stored, const PathContext& context = {});

// Real path -> stored path: UTF-8 into Windows-1252, "/" into "\".
std::string toStoredPath(std::string_view real);

// A stored path as the desktop writes paths, for the user's eyes: "/" separators; the text
// stays Windows-1252 (a placeholder stays as written).
std::string shownPath(std::string_view stored);
// A path shown or typed with "/" separators, back in the stored form ("\" separators).
std::string storedFromShown(std::string_view shown);

// The file name part of a stored path (after the last "\" or "/").
std::string storedFileName(std::string_view stored);
// The folder part of a stored path, with its final separator (empty when there is none).
std::string storedFolder(std::string_view stored);
// The extension of the file name part, from its last "." on (empty when it has none).
std::string extractFileExt(std::string_view stored);
// The path with the file name part's extension replaced by ext (ext holds its "."),
// or with ext appended when the name has no extension.
std::string changeFileExt(std::string_view stored, std::string_view ext);
