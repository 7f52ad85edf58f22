#pragma once

// The text flowchart form (".alt" files; also the form of macrostructure files): a comment
// line, a [General] section for the layout and one [Module<n>] section per module, CR LF
// line ends, line breaks inside values written as "£". TOBox::LoadText is defined in
// flowchart_text.cpp with these.

#include <optional>
#include <string>
#include <string_view>

#include "flowchart/flowchart_image.h"

class TOBox;

// The text of the whole document. name: the flowchart's file name without folder and
// extension, or empty for the text view's comment line. References are the section
// numbers of the modules as written now.
std::string FlowchartToText(const TOBox& box, const std::string& name);

// Writes the text to the file (with forceExtension, to the file with the extension ".alt"),
// through a temporary file in the same folder. False with a message when it fails.
bool SaveText(const TOBox& box, const std::string& fileName, bool forceExtension);

// Reads a text flowchart. nullopt with a French reason in error for values a document
// cannot hold (a zoom other than 0 to 4); other faults fall back to the defaults.
std::optional<TFlowchartImage> ParseFlowchartText(std::string_view text, bool withoutLayout,
                                                  std::string& error);
