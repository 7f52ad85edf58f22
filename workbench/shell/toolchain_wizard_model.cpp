/*
 * Converts between the wizard's fields and the text of a toolchain file, with no window involved.
 * BuildToolchainFile writes the sections in a fixed order and PrefillToolchain reads them back by
 * section and key, so a key renamed in one must be renamed in the other. Lists are flattened into
 * blank-separated values on the way out and split again on the way in. The remaining functions
 * supply the choices offered, the file's name and the text of a key macro.
 */
#include "shell/toolchain_wizard_model.h"

#include "common/common_services.h"
#include "platform/ini_file.h"

namespace {

// Words separated by blanks and tabs only (pin and register names may hold "," or ":").
std::vector<std::string> blankWords(const std::string& text) {
  // Runs of blanks count as one separator, and blanks at either end give no empty word. The blank
  // that BuildToolchainFile leaves after the last type or modifier is therefore harmless when read
  // back.
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

}  // namespace

std::vector<std::string> LanguageTypes(char language) {
  switch (language) {
    case 'b': return {"Byte", "Word"};
    case 'c': return {"char", "float", "int", "long", "unsigned", "short", "void"};
    case 'p': return {"Boolean", "Byte", "Char", "DWord", "Integer", "long", "Real", "SmallInt", "Word"};
    default: return {};
  }
}

const std::vector<std::string>& ModifierChoices() {
  static const std::vector<std::string> kModifiers = {"register", "unsigned", "signed"};
  return kModifiers;
}

// Pieces are plain slices that touch, so joined together they give the text again. With 130
// characters and blanks at 62 and 125, the first piece is characters 0 to 61, the second runs from
// the blank at 62 to 124, and the third takes the rest. Empty text gives no piece.
std::vector<std::string> RegisterPieces(const std::string& typed) {
  // Registers typed on several lines are one list: a line break is a blank.
  std::string text = typed;
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  std::vector<std::string> pieces;
  size_t from = 0;
  while (from < text.size()) {
    // With ten pieces made, the eleventh takes whatever remains, however long; a remainder of 60
    // characters or fewer is not cut either.
    if (pieces.size() == 10 || text.size() - from <= 60) {
      pieces.push_back(text.substr(from));
      break;
    }
    // The first blank at or after the piece's 60th character, within its first 81.
    size_t end = text.find(' ', from + 59);
    if (end == std::string::npos || end > from + 81) end = from + 81;
    if (end >= text.size()) end = text.size();
    pieces.push_back(text.substr(from, end - from));
    // Moves forward by at least 59 characters, so the loop ends.
    from = end;
  }
  return pieces;
}

// The order of lines matters in "[Inter1]": Declaration must stay its first key, because
// PrefillToolchain skips the first key and takes the others as interrupts. Ports and interrupts
// stop at the first row without a name, so rows filled in after a gap are not written.
std::string BuildToolchainFile(const TToolchainFields& f) {
  std::string out;
  auto line = [&out](const std::string& text) {
    out += text;
    out += "\r\n";
  };
  line(";");
  line("; Vous pouvez placer ici commentaires et remarques");
  line(";");
  line("");
  line("[Info]  ; Informations générales");
  line("NomDuLogiciel = " + f.tool);
  line("ControleurCible = " + f.micro);
  // A '?' stands for no language; PrefillToolchain does not accept it as a letter and so reads it
  // back as none.
  line("LangageCible = " + std::string(1, f.language ? f.language : '?'));
  line("");
  line("[EDI]    ; Environnement de Développement Intégré");
  line("Acces1 = " + f.exec);
  line(";Titre de la fenetre principale:");
  line("Titre = " + f.title);
  line("ProjetParDefaut = -");
  line("Compiler = " + f.compile);
  line("; terminer la session de debogage précédente:");
  line("DebugStop = " + f.stopDebug);
  line("; démarrer une nouvelle session de debogage:");
  line("DebugStart = " + f.stepRun);
  line("");
  line("[EnTete]");
  // One blank goes between headers and none at the end, unlike the types below: PrefillToolchain
  // splits headers at every single blank, so a final one would come back as an extra empty line.
  std::string headers;
  for (size_t i = 0; i < f.headers.size(); ++i) headers += (i ? " " : "") + f.headers[i];
  line("FichiersH = " + headers);
  std::string types, modifiers;
  for (const std::string& t : f.types) types += t + " ";
  for (const std::string& m : f.modifiers) modifiers += m + " ";
  line("TypesVar = " + types);
  line("Modificateurs = " + modifiers);
  line("");
  line("[Ports]");
  line(";Nom et taille des broches");
  for (size_t row = 0; row < f.ports.size() && !f.ports[row].names.empty(); ++row)
    line(std::string(1, static_cast<char>('A' + row)) + " = " + f.ports[row].names + " " + f.ports[row].count + " bits");
  line(";Registres de direction de données");
  line("Direction = " + f.direction);
  line("");
  if (f.language == 'c') {
    line("[Fonctions]");
    line("MainStyle = void main(void)");
    line("MainPos = End : placer main en fin de texte evite la declaration des prototypes pour les autres fonctions");
    line("DelayName = delay : Tempo en millisecondes");
    line("DelaySize = 16 bits pour le paramètre d'entrée de la fonction delay(..)");
    line("");
  }
  line("[Inter1]");
  line(";Syntaxe de déclaration des interruptions");
  line("Declaration = " + f.interruptSyntax);
  line(";Noms des drapeaux et description");
  for (size_t row = 0; row < f.interrupts.size() && !f.interrupts[row].vector.empty(); ++row)
    line(f.interrupts[row].vector + " = " + f.interrupts[row].description);
  line("");
  line("[Separateurs]");
  line("DebutAssembleur = asm");
  line("FinAssembleur = endasm");
  line("");
  line("[Registres]");
  const std::vector<std::string> pieces = RegisterPieces(f.registers);
  for (size_t i = 0; i < pieces.size(); ++i) line("R" + std::to_string(i) + " = " + pieces[i]);
  line("");
  line("[Composants]");
  return out;
}

// The replacement covers the whole name, so a tool "A/B" with controller "X" gives "A_B pour
// X.Ini" and no subfolder.
std::string ToolchainFileName(const std::string& tool, const std::string& micro) {
  std::string name = tool + " pour " + micro + ".Ini";
  for (char& c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32 || c == 127) c = '_';
  return name;
}

// Missing keys leave empty text, except the direction, which keeps its default unless the key
// exists.
TToolchainFields PrefillToolchain(const IniFile& ini) {
  TToolchainFields f;
  f.micro = ini.readString("Info", "ControleurCible", "");
  f.tool = ini.readString("Info", "NomDuLogiciel", "");
  const std::string language = ini.readString("Info", "LangageCible", "");
  if (!language.empty()) {
    // Only the first letter counts, in either case: "Pascal" gives 'p'. Any other first letter
    // leaves the language at 0.
    const char letter = LowerCaseAnsi(language.substr(0, 1))[0];
    if (letter == 'b' || letter == 'c' || letter == 'p') f.language = letter;
  }
  f.exec = ini.readString("EDI", "Acces1", "");
  f.title = ini.readString("EDI", "Titre", "");
  f.compile = ini.readString("EDI", "Compiler", "");
  f.stepRun = ini.readString("EDI", "DebugStart", "");
  f.stopDebug = ini.readString("EDI", "DebugStop", "");
  // Header files: every blank is a line break.
  const std::string headers = ini.readString("EnTete", "FichiersH", "");
  if (!headers.empty()) {
    size_t from = 0;
    for (size_t blank; (blank = headers.find(' ', from)) != std::string::npos; from = blank + 1)
      f.headers.push_back(headers.substr(from, blank - from));
    f.headers.push_back(headers.substr(from));
  }
  f.types = blankWords(ini.readString("EnTete", "TypesVar", ""));
  // Keeps only modifiers the wizard offers, in the order offered, so that each can be matched to
  // an entry of its list.
  const std::vector<std::string> modifiers = blankWords(ini.readString("EnTete", "Modificateurs", ""));
  for (const std::string& m : ModifierChoices())
    for (const std::string& given : modifiers)
      if (given == m) f.modifiers.push_back(m);
  // Stops at the first missing letter, as the writer leaves no gap. The value "RA0-7 8 bits" gives
  // names "RA0-7" and count "8"; the word "bits" is dropped.
  for (size_t row = 0; row < f.ports.size(); ++row) {
    const std::string key(1, static_cast<char>('A' + row));
    if (!ini.valueExists("Ports", key)) break;
    const std::vector<std::string> words = blankWords(ini.readString("Ports", key, ""));
    f.ports[row].names = words.size() > 0 ? words[0] : std::string();
    f.ports[row].count = words.size() > 1 ? words[1] : std::string();
  }
  if (ini.valueExists("Ports", "Direction")) f.direction = ini.readString("Ports", "Direction", "");
  // Reads R0, R1 and so on up to the first missing number. The starting blank marks "nothing
  // found": if it is still alone after the loop, the registers are empty.
  std::string registers = " ";
  for (int i = 0; ini.valueExists("Registres", "R" + std::to_string(i)); ++i)
    registers += ini.readString("Registres", "R" + std::to_string(i), "") + " ";
  f.registers = registers == " " ? std::string() : registers;
  f.interruptSyntax = ini.readString("Inter1", "Declaration", "");
  const std::vector<std::string> keys = ini.readSection("Inter1");
  // Starts at key 1 to step over Declaration, and ends at 15 interrupts even if the section holds
  // more.
  for (size_t i = 1, row = 0; i < keys.size() && row < f.interrupts.size(); ++i, ++row) {
    const std::vector<std::string> words = blankWords(keys[i]);
    f.interrupts[row].vector = words.empty() ? keys[i] : words[0];
    f.interrupts[row].description = ini.readString("Inter1", keys[i], "");
  }
  return f;
}

// Ctrl wins over Alt, and Shift counts for function keys alone: Shift+F5 gives "+{F5}", Shift+A
// gives "A", Ctrl+Alt+A gives "^A".
std::string KeyMacroText(char letter, int functionKey, bool ctrl, bool alt, bool shift) {
  const std::string modifier = ctrl ? "^" : alt ? "%" : "";
  if (letter >= 'A' && letter <= 'Z') return modifier + letter;
  if (functionKey >= 1 && functionKey <= 12)
    return (ctrl ? "^" : alt ? "%" : shift ? "+" : "") + ("{F" + std::to_string(functionKey) + "}");
  return modifier;
}
