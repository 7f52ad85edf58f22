#pragma once

// Flowchart documents as the plexo-tool subcommands open them.

#include <memory>

class TOBox;

// A document created without the printer warning.
std::unique_ptr<TOBox> newDocument();
// The document of a flowchart file of either form; nullptr after printing why
// ("plexo-tool: FILE: fichier introuvable" for a missing file, the reader's message else).
std::unique_ptr<TOBox> loadDocument(const char* path);
// True (after printing why) when out names the file in: a command never writes over its
// own input.
bool sameFile(const char* in, const char* out);
