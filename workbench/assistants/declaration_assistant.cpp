/*
 * Turns the choices of the declaration dialog into one line of text and decides whether that line
 * may be added. DeclarationAllowed and DeclarationLine both branch on the language letter but do
 * not call each other, so a caller has to ask the first before using the second. The remaining
 * functions supply hint texts and the preselected modifier; the two hint tables are static and
 * constant.
 */
#include "assistants/declaration_assistant.h"

#include "common/string_utils.h"

std::string DeclarationLine(const TDeclarationChoice& c) {
  // A visibility outside 0..2 falls back to G, which also keeps the index inside the literal.
  const char scope = "GLP"[c.visibility >= 0 && c.visibility <= 2 ? c.visibility : 0];
  const std::string name = TrimAll(c.name);
  switch (c.lang) {
    case 'b': return "G " + name + " Var " + c.type;
    case 'c': {
      const std::string modifier = c.modifier.empty() || c.modifier == "(Aucun)" ? "" : c.modifier + " ";
      return std::string(1, scope) + " " + modifier + c.type + " " + name + ";";
    }
    case 'p': return std::string(1, scope) + " " + name + " : " + c.type + ";";
    default: return {};
  }
}

// Basic accepts globals only. C refuses just the parameter (2) in the main start module. Pascal
// ties the two together: global there, local or parameter in other modules.
bool DeclarationAllowed(const TDeclarationChoice& c, bool currentIsMainStart) {
  if (c.type.empty() || TrimAll(c.name).empty()) return false;
  switch (c.lang) {
    case 'b': return c.visibility == 0;
    case 'c': return !currentIsMainStart || c.visibility == 0 || c.visibility == 1;
    case 'p': return (c.visibility == 0) == currentIsMainStart;
    default: return false;
  }
}

std::string DeclarationWordHint(const std::string& word) {
  static const struct {
    const char* word;
    const char* hint;
  } kHints[] = {
      {"unsigned", "Entier non signé (toujours positif)"},
      {"signed", "Entier signé (positif, négatif ou nul)"},
      {"static", "Variable locale allouée (conservée) dans tout le programme"},
      {"register", "Paramètre passé dans un registre du contrôleur"},
      {"volatile", "Susceptible de changer de manière asynchrone"},
      {"char", "Octet (8 bits) non signé [0..255]"},
      {"short", "Octet (8 bits) signé [-128..+127] "},
      {"int", "Mot de 16 bits signé [-32 768..+32 767]"},
      {"long", "Mot de 32 bits signé [-2 147 483 648 .. 2 147 483 647]"},
      {"float", "Réel sur 4 octets [3.4*10^-38 .. 3.4*10^38]"},
      {"double", "Réel sur 8 octets [1.7*10^-308 .. 1.7*10^308]"},
      {"void", "Vide: le type n'est pas défini"},
      {"char*", "Pointeur sur des \"char\""},
  };
  for (const auto& h : kHints)
    if (word == h.word) return h.hint;
  return {};
}

const std::vector<std::string>& VisibilityHints() {
  static const std::vector<std::string> hints = {"Visible dans tout le programme",
                                                 "Visible dans le sous-programme qui l'utilise",
                                                 "Variable locale transmise au sous-programme lors de son appel"};
  return hints;
}

// Reads digits only, so an empty text, a sign or a letter gives 0. Stopping above 1000 keeps v
// from overflowing on a long number. With count 3, "2" gives 2 and "3" gives 0.
int DefaultModifierIndex(const std::string& text, int count) {
  const std::string t = TrimAll(text);
  int v = 0;
  for (char ch : t) {
    if (ch < '0' || ch > '9') return 0;
    v = v * 10 + (ch - '0');
    if (v > 1000) return 0;
  }
  return v < count ? v : 0;
}
