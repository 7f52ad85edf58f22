/*
 * Builds the table of a project's flowchart files and the clean-up and rebuild that rest on it.
 * ProjectFiles puts the main flowchart at index 0, and that position keeps its meaning:
 * BuildFileList reports it to referencesOf as the main file, ComputeUsedBy looks at it first, and
 * UnusedFiles skips it. An empty usedBy is what UnusedFiles and RebuildSubFlowcharts take as
 * unused, so rows must go through ComputeUsedBy before either.
 */
#include "shell/file_list.h"

#include <algorithm>

#include "common/files.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/flowchart_stream.h"
#include "platform/path_resolver.h"

std::string MainFlowchartStem(const std::string& storedPath) {
  const std::string folder = storedFolder(storedPath);
  const std::string name = storedFileName(storedPath);
  // Without a "." find gives npos and the whole name is kept. "moteur.A.alm" and "moteur.alm" both
  // give "moteur", so either page leads to the same project.
  return folder + name.substr(0, name.find('.'));
}

std::vector<std::string> ProjectFiles(const std::string& storedPath) {
  const std::string stem = MainFlowchartStem(storedPath);
  std::vector<std::string> subs;
  ListFiles(stem + ".*.alm", subs, true);
  std::sort(subs.begin(), subs.end());
  std::vector<std::string> files{stem + ".alm"};
  files.insert(files.end(), subs.begin(), subs.end());
  return files;
}

std::vector<std::string> FilesToOpenAll(const std::string& activeStoredPath) {
  std::vector<std::string> files = ProjectFiles(activeStoredPath);
  std::erase(files, activeStoredPath);
  return files;
}

std::vector<FileListRow> BuildFileList(
    const std::string& storedPath,
    const std::function<std::string(const std::string& file, bool isMain)>& referencesOf) {
  std::vector<FileListRow> rows;
  const std::vector<std::string> files = ProjectFiles(storedPath);
  for (size_t i = 0; i < files.size(); ++i) {
    FileListRow row;
    row.name = FileBaseName(files[i]);
    row.level = FileLevel(files[i]);
    row.references = referencesOf(files[i], i == 0);
    rows.push_back(std::move(row));
  }
  ComputeUsedBy(rows);
  return rows;
}

void ComputeUsedBy(std::vector<FileListRow>& rows) {
  for (FileListRow& row : rows) row.usedBy.clear();
  // A main flowchart without references leaves every usedBy empty, even where sub-flowcharts refer
  // to each other; the whole project then counts as unused.
  if (rows.empty() || rows.front().references.find_first_not_of(" \t") == std::string::npos) return;
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::string& refs = rows[r].references;
    size_t pos = 0;
    while (pos < refs.size()) {
      const size_t start = refs.find_first_not_of(" \t", pos);
      if (start == std::string::npos) break;
      const size_t end = std::min(refs.find_first_of(" \t", start), refs.size());
      const std::string word = refs.substr(start, end - start);
      // If row 1 refers to "moteur.A moteur.B" and row 2 (moteur.A) to "moteur.B", moteur.B ends
      // with "1 2 ". A name repeated within one row's references adds that row's number again.
      for (FileListRow& target : rows)
        if (target.name == word) target.usedBy += std::to_string(r + 1) + " ";
      pos = end;
    }
  }
}

std::string FileReferences(const std::string& storedFile) {
  TOBox scratch(TPrinterPage{4950, 7000});
  // The global is put back whatever the load does to it, so that it is not left pointing at
  // scratch, which dies on return.
  TOBox* kept = CurrentBox;
  const bool loaded = scratch.LoadBinary(storedFile);
  CurrentBox = kept;
  return loaded ? scratch.ReferencedFiles : std::string();
}

std::string DocumentReferences(TOBox& box) {
  std::string stream;
  box.WriteStream(stream, false);
  TOBox scratch(TPrinterPage{4950, 7000});
  TOBox* kept = CurrentBox;
  const bool read = scratch.ReadStream(stream, false);
  CurrentBox = kept;
  return read ? scratch.ReferencedFiles : std::string();
}

std::vector<std::string> UnusedFiles(const std::vector<FileListRow>& rows, const std::string& folder) {
  std::vector<std::string> files;
  for (size_t r = 1; r < rows.size(); ++r)
    if (rows[r].usedBy.empty() && rows[r].name.find('.') != std::string::npos)
      files.push_back(folder + rows[r].name + ".alm");
  return files;
}

std::vector<std::string> MoveFilesToTrash(const std::vector<std::string>& files) {
  std::vector<std::string> failed;
  for (const std::string& f : files)
    if (!ShellDelete(f)) failed.push_back(f);
  return failed;
}

std::string CleanupQuestion(const std::vector<std::string>& files, const std::string& mainName) {
  std::string text = "Les fichiers:\r";
  for (const std::string& f : files) text += f + "\r";
  return text + "ne sont plus utilisés par \"" + mainName + "\".\r\rLes placer dans la corbeille ?";
}

SubFlowchartRebuild RebuildSubFlowcharts(
    const std::vector<FileListRow>& rows, const std::string& folder,
    const std::function<std::optional<std::string>(TOBox& box, const std::string& file)>& route) {
  SubFlowchartRebuild result;
  for (size_t r = rows.size(); r-- > 0;) {
    if (rows[r].usedBy.empty()) {
      ++result.unused;
      continue;
    }
    const std::string file = folder + rows[r].name + ".alm";
    TOBox scratch(TPrinterPage{4950, 7000});
    TOBox* kept = CurrentBox;
    // Unlike in the plain reads, the loaded box is made current for the load, the routing and the
    // saving; the former pointer returns before the break below and before scratch is destroyed.
    CurrentBox = &scratch;
    bool ok = scratch.LoadBinary(file);
    std::string header;
    if (ok) {
      bool hasMain = false;
      for (int i = 0; i < scratch.ModuleCount(); ++i) {
        const TFigure* m = scratch.Module(i);
        hasMain = hasMain || (m->Typ == ftStart && (m->Kind & kKindNatureMask) == snMainProgram);
      }
      // A file that holds a main-program start is not routed here: it is saved again with an empty
      // header.
      if (!hasMain) {
        const std::optional<std::string> routed = route(scratch, file);
        ok = routed.has_value();
        if (ok) header = SubFlowchartHeader(*routed);
      }
    }
    if (ok) ok = SaveBinary(scratch, resolvePath(file), header);
    CurrentBox = kept;
    if (!ok) {
      result.failed = true;
      result.failedName = rows[r].name;
      break;
    }
    result.rebuilt.push_back(rows[r].name);
  }
  return result;
}

std::string SubFlowchartHeader(const std::string& routed) {
  if (routed.empty() || routed[0] != '{') return routed;
  const size_t last = routed.rfind('}');
  // In "{entete}code" the last brace is at 7, so the six characters from 1 give "entete".
  return last == 0 ? std::string() : routed.substr(1, last - 1);
}

std::string RebuildSummary(const SubFlowchartRebuild& r) {
  if (r.rebuilt.empty()) return {};
  std::string text;
  for (const std::string& name : r.rebuilt) text += (text.empty() ? "" : ", ") + name;
  text += " reconstruit(s)";
  // One is taken off for the main flowchart's own row, which counts as unused when no file refers
  // to it: 3 gives "[2 fichier(s) inutilisé(s)]", 1 adds nothing.
  if (r.unused > 1) text += " [" + std::to_string(r.unused - 1) + " fichier(s) inutilisé(s)]";
  return text;
}
