#pragma once

// The project of several flowchart files: a main flowchart "<main>.alm" and the
// sub-flowcharts "<main>.<name>.alm" beside it. The file list's rows (level, name, which
// rows use each file) and the clean-up of files that no flowchart uses any more. No
// windows here; paths are stored paths (Windows-1252, "\" separators).

#include <functional>
#include <optional>
#include <string>
#include <vector>

class TOBox;

// The main flowchart of a page's file, without extension: the folder plus the file name
// up to its first "." (a "." in a folder name never counts).
std::string MainFlowchartStem(const std::string& storedPath);

// The files of the project of a page's file, main flowchart first ("<main>.alm"), then
// every "<main>.*.alm" of the folder, by name; each with its folder.
std::vector<std::string> ProjectFiles(const std::string& storedPath);

// The files that "Tout ouvrir" opens for the active page: the project's files except the
// page's own file (exact comparison).
std::vector<std::string> FilesToOpenAll(const std::string& activeStoredPath);

struct FileListRow {
  int level = 0;           // 0 for the main flowchart, else the length of its own name part
  std::string name;        // base name ("moteur.A")
  std::string references;  // the flowchart's references, each " name "
  std::string usedBy;      // numbers (from 1) of the rows that use this file, each + " "
};

// The rows for the project of the page's file. referencesOf gives a row file's references
// (the main flowchart's from the open document, the others from their files).
std::vector<FileListRow> BuildFileList(const std::string& storedPath,
                                       const std::function<std::string(const std::string& file, bool isMain)>& referencesOf);

// Fills usedBy of every row from the references (nothing when the main flowchart refers
// to no file).
void ComputeUsedBy(std::vector<FileListRow>& rows);

// The references of a flowchart file read from disk ("" when it cannot be read).
std::string FileReferences(const std::string& storedFile);
// The references of an open document, as they would be read back from its file.
std::string DocumentReferences(TOBox& box);

// Files that no flowchart uses: rows from the second on with an empty usedBy and a "." in
// their name, as folder + name + ".alm".
std::vector<std::string> UnusedFiles(const std::vector<FileListRow>& rows, const std::string& folder);

// Moves the files to the desktop's trash; the files that could not be moved.
std::vector<std::string> MoveFilesToTrash(const std::vector<std::string>& files);

// The question that offers the clean-up.
std::string CleanupQuestion(const std::vector<std::string>& files, const std::string& mainName);

// Before a main flowchart is routed, every sub-flowchart that some row uses is routed
// again and saved with its generated text, from the last row to the first. route gives a
// loaded document's header text, or nothing when routing failed (the rebuild then stops).
struct SubFlowchartRebuild {
  bool failed = false;
  std::string failedName;            // base name of the file whose routing failed
  std::vector<std::string> rebuilt;  // base names, in the order they were saved
  int unused = 0;                    // rows that no flowchart uses, the main one included
};
SubFlowchartRebuild RebuildSubFlowcharts(
    const std::vector<FileListRow>& rows, const std::string& folder,
    const std::function<std::optional<std::string>(TOBox& box, const std::string& file)>& route);

// The header text kept from a sub-flowchart's routed text: when it begins with "{", what
// lies between that brace and the last "}".
std::string SubFlowchartHeader(const std::string& routed);

// The status text after a rebuild ("" when nothing was rebuilt).
std::string RebuildSummary(const SubFlowchartRebuild& r);
