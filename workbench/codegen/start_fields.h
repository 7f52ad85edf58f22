#pragma once

// What the start module dialog builds, checks and writes, without the window: the type and
// interrupt lists from the toolchain, the label ("Symbol") of each nature, the conversion
// of pasted C declarations, the include line, the interrupt comment and initialisation
// call, and the validation and writing of the dialog's fields. Texts are Windows-1252.

#include <string>
#include <vector>

class IniFile;
class TFigure;
class TOBox;

// The return types offered: the words of [EnTete] TypesVar except "id" and "class"; in C
// each word other than "bit", "double", "float" and "void" is followed by "unsigned " + it.
std::vector<std::string> StartTypeList(const std::string& typesVar, char lang);

// The interrupts offered: the keys of [Inter1], a key beginning with "Open" alone, any
// other as key + " " + its value. Empty without a toolchain.
std::vector<std::string> InterruptEntries(const IniFile* ini);
// The comment a chosen interrupt entry gives.
std::string InterruptComment(const std::string& entry);

// The start module's Symbol for a nature: 0 the name; 2 and 4 name + " " + type; 3 name +
// " " + type + " " + key; 1 (shared process) the old Symbol unchanged.
std::string StartSymbol(int nature, const std::string& name, const std::string& type,
                        const std::string& key, const std::string& oldSymbol);

// After a paste into the declarations: lines whose first word is a C number type get "G "
// in front; lines whose second word is one are cut before "//" and "/*" and lose every ";".
std::string ConvertPastedDeclarations(const std::string& text);

// The include line of a chosen header: "#include <name>" when the [EnTete] Inc value uses
// "<", else "#include \"path\"" (path: the file's real path).
std::string IncludeLine(const std::string& incValue, const std::string& path);

// The text of the sequence that initialises an "Open" interrupt key: text + CR LF + key +
// "(" + value + ");", each "&" of value followed by a line break and as many blanks as the
// key has characters (at most 14).
std::string AppendInterruptCall(const std::string& text, const std::string& key,
                                const std::string& value);
// True when some sequence module's Text already calls key (holds key + "(").
bool InterruptCallPlanted(const TOBox& box, const std::string& key);

// The dialog's fields.
struct TStartFields {
  std::string title;         // CR LF between lines
  int nature = -1;           // TStartNature; -1 when none is chosen
  std::string name;          // the routine's name
  std::string type;          // the return type, as stored even when the list lacks it
  bool typeVisible = false;  // the type field is shown (sub-programs)
  std::string interrupt;     // the chosen interrupt entry
  std::string comment;       // the module's Hint
  std::string declarations;  // the module's Text
};

// The fields a start module opens with.
TStartFields LoadStart(const TFigure& module, char lang);

// The checks of validation; refusals show their warning and return false. An empty nature
// becomes 0 and an empty comment takes the title.
bool ValidateStart(TStartFields& fields);

// Writes validated fields: title fitted without asking, one undo snapshot, Hint, Title,
// nature bits, Symbol (key: the interrupt key of nature 3), Text, the modified flag;
// repaints.
void WriteStart(TOBox& box, TFigure& module, const TStartFields& fields, const std::string& key);
