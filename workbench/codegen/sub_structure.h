#pragma once

// External macrostructures: a structure of the "Structures" folder (its ".stp" form, with
// start and end modules) saved as a flowchart of its own beside the page, which a module
// of the page then calls. The module's process lives in that file, where the user edits it.

#include <string>

class TOBox;

// Stored path of the sub-structure file of macro id for the page's file (stored path):
// the page's path with "." + id + ".alm" in place of its extension ("moteur.alm" and
// "moteur.alt" -> "moteur.A.alm"), the binary form that holds the structure's code.
std::string SubStructurePath(const std::string& pageFile, char id);

// Builds structure file `name` (base name of a ".stp" file) for macro id and saves it in the
// binary form at realFile, with a header line and its code as program text: the start module "Sous
// structure" (a shared process described by the structure's name), the end module
// "Fin sous-structure", the members given id, and a comment "A lire" beside them. page
// gives the module sizes. False when the structure cannot be read or the file written.
bool MakeSubStructure(const std::string& dataRoot, const std::string& name, char id, const TOBox& page,
                      const std::string& realFile);
