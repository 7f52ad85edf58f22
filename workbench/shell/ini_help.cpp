/*
 * Chooses the help text for one line of a settings file. HelpForLine trims the line and decides by
 * its first character: a semicolon gets a fixed text, a bracket goes to DescribeSection, which
 * answers from built-in tables, and the rest goes to DescribeKey, which searches the help text
 * handed in. DescribeSection depends on that trimming, as it skips the first character as the
 * bracket without checking it.
 */
#include "shell/ini_help.h"

#include "common/common_services.h"
#include "common/string_utils.h"
#include "platform/codec.h"

namespace {

// Same order as the section words in DescribeSection, which picks an entry by the word's position;
// change both together, along with the upper limit of 11.
const char* const kIniSections[] = {
    "contient les directives générales de comportement de PlexoDesk.",
    "fixe le compotement de la chaine de développement (Editeur, compilateur, débogueur etc..)\r\n"
    "en envoyant des ordres par émulation du clavier de l'ordinateur.",
    "contient des commentaires qui seront insérés au début des textes-source.\r\n"
    "La 1ère ligne commence par C0, la 2ème par C1 etc...",
    "contient les équivalences, les fichiers inclus, les types de variables acceptés par le compilateur",
    "contient la liste des ports et leur nombre de broches",
    "contient le modèle de déclaration des sous-programmes \"main\" et des temporisations (\"delay\")",
    "contient les instructions de masquage et démasquage globaux des interruptions",
    "contient la liste des interruptions repérées par un numéro ou une étiquette de vecteur",
    "définit comment on incorpore un bloc d'instructions en assembleur",
    "contient la liste des registres du microcontrôleur",
    "définit le contenu de la barre de composants. Elle est automatiquement gérée par Plexo Desk",
};

}  // namespace

std::string DescribeSection(const std::string& line, const std::string& path) {
  std::string name = line.size() > 1 ? line.substr(1, 25) : std::string();
  name = name.substr(0, name.find(']'));
  std::string help = "Section \"" + name + "\" :\r\n";
  // Only the path's last letter decides, and only in lower case: any other ending leaves just the
  // heading line.
  const char last = path.empty() ? 0 : path.back();
  const std::string lower = LowerCaseAnsi(name);
  if (last == 'i') {
    help += "Elle ";
    const int index = WordIndex(lower, " info edi comment entete ports fonctions inter0 inter1 separateurs registres composants ", 0, ' ');
    if (index >= 1 && index <= 11) help += kIniSections[index - 1];
  } else if (last == 'r') {
    const int index = WordIndex(lower, " general module0 module1 module2 module3 module4 module5 module6 module7 module8 module9 ", 0, ' ');
    if (index == 1) {
      help += "Cette section est inutile dans une macro: vous pouvez l'enlever.";
    } else if (index == 2) {
      help += "La cle \"Hint\" doit contenir le processus lié à cette macro\r\nLa cle \"Structure\" doit être \"Structure=A\".";
    } else if (index >= 3 && index <= 9) {
      // Positions 3 to 9 are module1 to module7 and give the letters B to H: module3 is at 5, so
      // 'B' + 2 gives "Structure=D". module8 and module9 get the heading alone.
      help += "La cle \"Structure\" doit être \"Structure=";
      help += static_cast<char>('B' + index - 3);
      help += "\"\r\nVous devez effacer les clés \"Hint\", \"Title\" et \"Text\" si elles existent.";
    }
  }
  return help;
}

std::string DescribeKey(const std::string& line, const std::string& helpText) {
  // The key ends at a blank or at its "=" ("Titre=MPLAB" is the key "Titre").
  const std::string word = NthWord(1, line.substr(0, line.find('=')), 2);
  if (word.empty()) return {};
  // A line feed in front, so that the file's first entry is found like the others.
  const std::string text = "\n" + helpText + "\r\n\r\n";
  const std::string lowerText = cp1252Lower(text);
  // The line feed and the blank around the word make it match a whole first word: "Titre" does not
  // stop at "Titres". The offset found in the lower-cased copy is then used in text, so the
  // lower-casing must keep the length.
  const size_t at = lowerText.find(cp1252Lower("\n" + word + " "));
  if (at == std::string::npos) return {};
  std::string help;
  for (const std::string& l : TextToLines(std::string_view(text).substr(at + 1))) {
    if (l.empty()) break;
    help += l + "\r\n";
  }
  return help;
}

std::string HelpForLine(const std::string& line, const std::string& path, const std::string& helpText) {
  const std::string trimmed = TrimAll(line);
  if (trimmed.empty()) return {};
  if (trimmed[0] == ';')
    return "Le point-virgule délimite un commentaire\r\nLes caractères suivants sont ignorés, jusqu'à la fin de ligne.";
  if (trimmed[0] == '[') return DescribeSection(trimmed, path);
  return DescribeKey(trimmed, helpText);
}
