#pragma once

// The binary flowchart form (".alm" files, undo snapshots, the flowchart clipboard).
// Little-endian, version byte 6. TOBox::WriteStream, ReadStream and LoadBinary are defined
// in flowchart_stream.cpp with these.

#include <optional>
#include <string>
#include <string_view>

#include "flowchart/flowchart_image.h"

class TOBox;

inline constexpr uint8_t kFlowchartStreamVersion = 6;

// The stream of a document: every module, or the selected ones without layout block when
// partial. References to modules left out are written as "none". Gives every written module
// its StreamIndex.
std::string WriteFlowchartStream(TOBox& box, bool partial, const std::string& headerText);

// Reads and checks a whole stream of any version byte. nullopt with a French reason in
// error when it is short or refers past its module count.
std::optional<TFlowchartImage> ParseFlowchartStream(std::string_view stream, bool partial,
                                                    std::string& error);

// Writes the document with the header text to the file (through a temporary file in the
// same folder, renamed over the old one). False with a message when it cannot be written;
// the previous file is then untouched.
bool SaveBinary(TOBox& box, const std::string& fileName, const std::string& headerText);

// The header text stored in a binary flowchart file; empty when the file is missing (with
// the missing-file message), of version 5 or less, or too short to hold it.
std::string ReadHeaderText(const std::string& fileName);
