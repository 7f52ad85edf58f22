#pragma once

// Flowchart files of either form: the form is picked from the extension in one place, and
// files are replaced through a temporary file in the same folder, so that a failed save
// never destroys the previous file.

#include <string>

class TOBox;

enum class TFlowchartForm { Binary, Text };

// ".alt" and ".str" (any case) are the text form; any other extension the binary form.
TFlowchartForm FlowchartFormOf(const std::string& fileName);

// Reads a whole file; false with a French reason when it cannot be read.
bool ReadFlowchartFileBytes(const std::string& fileName, std::string& bytes, std::string& error);

// Writes bytes to a temporary file beside fileName, then renames it over fileName.
// False when any step fails; the old file is then as it was.
bool WriteFileReplacing(const std::string& fileName, const std::string& bytes);

// Shows why a flowchart file could not be loaded (kind 3).
void ShowFlowchartLoadError(const std::string& fileName, const std::string& reason);

// Saves the document in the form of the file's extension (the header text goes into the
// binary form only). False, with a message, when the file cannot be written.
bool SaveFlowchartFile(TOBox& box, const std::string& fileName, const std::string& headerText = {});
