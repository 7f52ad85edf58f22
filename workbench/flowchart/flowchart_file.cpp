/*
 * Chooses between the text and binary flowchart forms by file extension and routes loading and
 * saving to the matching code. SaveFlowchartFile and TOBox::LoadFromFile both branch on
 * FlowchartFormOf, so a file saved under one name is read back in the same form. Reading reports
 * its failures through a reason string that the form's loader passes on to the user.
 */
#include "flowchart/flowchart_file.h"

#include <filesystem>
#include <system_error>

#include "common/common_services.h"
#include "flowchart/box.h"
#include "flowchart/flowchart_stream.h"
#include "flowchart/flowchart_text.h"
#include "platform/file_io.h"

namespace {

std::string lowerExtension(const std::string& fileName) {
  size_t slash = fileName.find_last_of("\\/");
  size_t dot = fileName.rfind('.');
  // A dot before the last separator belongs to a folder: "dir.alt/plan" has its dot at 3 and its
  // slash at 7, so it has no extension and counts as binary.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = fileName.substr(dot);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

}  // namespace

TFlowchartForm FlowchartFormOf(const std::string& fileName) {
  const std::string ext = lowerExtension(fileName);
  return ext == ".alt" || ext == ".str" ? TFlowchartForm::Text : TFlowchartForm::Binary;
}

bool ReadFlowchartFileBytes(const std::string& fileName, std::string& bytes, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fileName, ec)) {
    // LoadText compares the reason with "fichier introuvable", so the two wordings must stay in
    // step.
    error = std::filesystem::exists(fileName, ec) ? "lecture impossible" : "fichier introuvable";
    return false;
  }
  if (readFileBytes(fileName, bytes)) return true;
  error = "lecture impossible";
  return false;
}

bool WriteFileReplacing(const std::string& fileName, const std::string& bytes) {
  return writeFileAtomic(fileName, bytes);
}

void ShowFlowchartLoadError(const std::string& fileName, const std::string& reason) {
  ShowMsg("Impossible de lire l'algorigramme:\r" + fileName + "\r\r" + reason, 3);
}

bool SaveFlowchartFile(TOBox& box, const std::string& fileName, const std::string& headerText) {
  if (FlowchartFormOf(fileName) == TFlowchartForm::Text) return SaveText(box, fileName, false);
  return SaveBinary(box, fileName, headerText);
}

bool TOBox::LoadFromFile(const std::string& fileName, const std::string& displayName) {
  bool loaded = FlowchartFormOf(fileName) == TFlowchartForm::Text ? LoadText(fileName, false)
                                                                 : LoadBinary(fileName, false);
  if (!loaded) return false;
  Hint = displayName.empty() ? fileName : displayName;
  return true;
}
