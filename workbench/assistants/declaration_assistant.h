#pragma once

// The variable declaration assistant's text: one declaration line in the start module's
// format for the toolchain's language, the rule that allows adding it, and the French
// hints of the C words.

#include <string>
#include <vector>

// Visibility: 0 "Globale", 1 "Locale", 2 "Paramètre" (scope letters G, L, P).
struct TDeclarationChoice {
  char lang = 'c';
  std::string name;
  std::string type;
  std::string modifier;  // empty or "(Aucun)" for none
  int visibility = 0;
};
// Empty for a language other than 'b', 'c' or 'p'.
std::string DeclarationLine(const TDeclarationChoice& c);
// "Ajouter" is enabled: a type and a name, and the visibility the language allows where
// the current module is (the main program's start module or another one).
bool DeclarationAllowed(const TDeclarationChoice& c, bool currentIsMainStart);
// The French hint of a C type or modifier word; empty for other words.
std::string DeclarationWordHint(const std::string& word);
// The three visibility hints.
const std::vector<std::string>& VisibilityHints();
// Index of the default modifier among "(Aucun)" and the toolchain's modifiers: the
// number ModifParDefaut when it reads as one inside the list, else 0.
int DefaultModifierIndex(const std::string& modifParDefaut, int count);
