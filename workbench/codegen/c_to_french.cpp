/*
 * Translates a C text into French in one left-to-right pass, writing a full translation and a
 * shorter summary together. Traduit resets the state, then takes token after token from LitMot and
 * offers each to the word table in Mot, next to Fonction when a name touches its "(", and last to
 * Operateur. These write through Emet and cooperate through shared state: the scan position, the
 * parenthesis and brace counters, the declaration flag, the state of the current line and one
 * delayed phrase. No syntax tree is built, so context comes from peeking ahead or from taking
 * words back out of text already written.
 */
#include "codegen/c_to_french.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "common/common_services.h"
#include "common/string_utils.h"

namespace {

constexpr char kDelay = '\xB2';  // "²": one more item before a delayed phrase

// "#" counts as a word character so that "#define" arrives as one token and can be matched in the
// word table.
bool wordChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '_' || c == '#' || u >= 0xC0;
}

// Digits and "#" are accepted inside a token but not as its start here, so "12(" or "#if(" is not
// mistaken for a function name.
bool identifier(const std::string& t) {
  if (t.empty()) return false;
  const auto u = static_cast<unsigned char>(t[0]);
  return std::isalpha(u) || t[0] == '_' || u >= 0xC0;
}

bool numberOrName(const std::string& t) {
  return !t.empty() && (identifier(t) || std::isdigit(static_cast<unsigned char>(t[0])));
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
    text.replace(p, from.size(), to);
}

// The search resumes at the same place after each erase, so a run of any length shrinks to one
// blank.
void collapseBlanks(std::string& text) {
  for (size_t p = text.find("  "); p != std::string::npos; p = text.find("  ", p)) text.erase(p, 1);
}

// Two-character operators read as one token.
bool pairOperator(const std::string& two) {
  // Pairs such as "==", "!=", "*=" and "&&" are missing here because LitMot takes them in earlier
  // branches, from their first character.
  static const char* const kPairs[] = {"<=", ">=", "->", "++", "--", "<<", ">>", "+=", "-=", "%=", "::"};
  for (const char* p : kPairs)
    if (two == p) return true;
  return false;
}

}  // namespace

// ---- Reading ---------------------------------------------------------------------------

std::string TC2F::LitMot(bool peek) {
  // Peeking suppresses the side effects on the line state and the summary, yet the scan position
  // still moves, so a peeking caller has to restore it as Apercu does. An empty result means the
  // end of the text.
  const size_t n = src_.size();
  while (true) {
    while (p_ < n && (src_[p_] == ' ' || src_[p_] == '\t')) ++p_;
    if (p_ >= n) return {};
    const char c = src_[p_];
    const char d = p_ + 1 < n ? src_[p_ + 1] : '\0';
    if (c == '/' && d == '*') {
      // A block comment is skipped; the token after it is read as any other.
      const size_t end = src_.find("*/", p_ + 2);
      // An unclosed block comment swallows the rest of the text.
      p_ = end == std::string::npos ? n : end + 2;
      continue;
    }
    if (c == '/' && d == '/') {
      // The comment stops before the line break, which is then returned as a token of its own and
      // resets the line state.
      size_t end = src_.find_first_of("\r\n", p_);
      if (end == std::string::npos) end = n;
      // Titles are collected on real reads alone; otherwise each peek across a marker comment
      // would add its titles once more.
      if (titles_ && !peek) {
        const std::string comment = src_.substr(p_ + 2, end - p_ - 2);
        // Back quotes are taken in pairs: "`Start?` x `B`" adds the lines "Start" and "B". A last
        // unpaired quote ends the search.
        for (size_t q = comment.find('`'); q != std::string::npos;) {
          const size_t r = comment.find('`', q + 1);
          if (r == std::string::npos) break;
          std::string title = TrimAll(comment.substr(q + 1, r - q - 1)).substr(0, 128);
          if (!title.empty() && title.back() == '?') title = TrimEnd(title.substr(0, title.size() - 1));
          summary_ += title + "\r\n";
          q = comment.find('`', r + 1);
        }
      }
      p_ = end;
      continue;
    }
    if (c == '\r' || c == '\n') {
      size_t e = p_;
      while (e < n && (src_[e] == '\r' || src_[e] == '\n')) ++e;
      std::string run = src_.substr(p_, e - p_);
      // Traduit recognises a line end by a leading "\r", so a run that starts with "\n" is given
      // one.
      if (run[0] == '\n') run.insert(run.begin(), '\r');
      p_ = e;
      if (!peek) {
        line_ = LineState{};
        titles_ = true;
      }
      return run;
    }
    const size_t start = p_;
    if (c == '"' || c == '\'') {
      // A backslash skips the character after it, so an escaped quote does not close the literal.
      // That jump can pass the end of the text, hence the min below.
      size_t j = p_ + 1;
      while (j < n && src_[j] != c && src_[j] != '\r' && src_[j] != '\n') j += src_[j] == '\\' ? 2 : 1;
      p_ = std::min(n, j + 1);
      return src_.substr(start, p_ - start);
    }
    if ((c == '&' && d == '&') || (c == '|' && d == '|')) {
      p_ += 2;
      return src_.substr(start, 2);
    }
    if (std::strchr("!&*/=^|", c)) {
      p_ += d == '=' ? 2 : 1;
      return src_.substr(start, p_ - start);
    }
    if (wordChar(c)) {
      while (p_ < n && wordChar(src_[p_])) ++p_;
      return src_.substr(start, p_ - start);
    }
    if (std::strchr("(),;[]", c)) {
      ++p_;
      return std::string(1, c);
    }
    p_ += pairOperator(std::string{c, d}) ? 2 : 1;
    return src_.substr(start, p_ - start);
  }
}

// Reads n tokens ahead and puts the scan position back. Blanks and comments are skipped on the
// way, so "( ; ; )" joined is still "(;;)", but a line end counts as a token.
std::string TC2F::Apercu(int n, bool joined) {
  const size_t saved = p_;
  std::string all, token;
  for (int i = 0; i < n; ++i) {
    token = LitMot(true);
    all += token;
  }
  p_ = saved;
  return joined ? all : token;
}

void TC2F::Apres(char c) {
  // This is a plain character search: whatever lies between is skipped untranslated, and no
  // parenthesis counter changes. Without a match the scan goes to the end of the text.
  const size_t q = src_.find(c, p_);
  p_ = q == std::string::npos ? src_.size() : q + 1;
  while (p_ < src_.size() && (src_[p_] == ' ' || src_[p_] == '\t')) ++p_;
}

size_t TC2F::FinParentheses(size_t from) const {
  // The depth starts at 1 because the open parenthesis lies before from: in "a(b))" scanned from
  // 0, the result is 5. If it is never closed, the result is the text size.
  int depth = 1;
  for (size_t i = from; i < src_.size(); ++i) {
    if (src_[i] == '(') ++depth;
    else if (src_[i] == ')' && --depth == 0) return i + 1;
  }
  return src_.size();
}

bool TC2F::DebutDeLigne(size_t tokenStart) const {
  for (size_t i = tokenStart; i > 0; --i) {
    const char c = src_[i - 1];
    if (c == '\n' || c == '\r') return true;
    if (c != ' ' && c != '\t') return false;
  }
  return true;
}

char TC2F::ProchainCar(bool move) {
  size_t i = p_;
  while (i < src_.size() && (src_[i] == ' ' || src_[i] == '\t')) ++i;
  if (move) p_ = i;
  return i < src_.size() ? src_[i] : '\0';
}

// ---- Writing ---------------------------------------------------------------------------

void TC2F::Emet(const std::string& phrase, int mode) {
  // Mode 0 writes to the translation alone, 1 to both and ends the summary line, 2 to both but
  // leaves the summary line open, 3 to the summary alone.
  std::string& out = *out_;
  if (mode <= 2) {
    // A line of the translation starts without a blank.
    if (!line_.include && !out.empty() && out.back() != ' ' && out.back() != '\'' && out.back() != '\n')
      out += ' ';
    out += phrase;
  }
  if (mode == 1) summary_ += phrase + "\r\n";
  if (mode == 2 || mode == 3) summary_ += phrase + " ";
}

void TC2F::Delai(const std::string& phrase, int items) {
  // Each token read by Traduit removes one leading mark, and the phrase is written before the
  // first token that finds none left. For "#define N 5" with one mark, N uses up the mark and
  // "par" is written before 5. A new delay replaces one still waiting.
  delayed_ = std::string(static_cast<size_t>(items), kDelay) + phrase;
}

std::string TC2F::DernierMot() {
  std::string& out = *out_;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  const size_t b = out.find_last_of(" \n");
  const size_t from = b == std::string::npos ? 0 : b + 1;
  std::string word = out.substr(from);
  out.erase(from);
  // Once the type phrase has been cut away, its position is dropped. TypeEnArriere compares from
  // that position, and compare throws when it lies beyond the end of the string.
  if (typeAt_ != std::string::npos && typeAt_ >= out.size()) typeAt_ = std::string::npos;
  return word;
}

// Takes the last type phrase back out of the translation; empty when it is not there.
std::string TC2F::TypeEnArriere() {
  std::string& out = *out_;
  if (typeAt_ == std::string::npos || out.compare(typeAt_, typePhrase_.size(), typePhrase_) != 0) return {};
  size_t from = typeAt_, to = typeAt_ + typePhrase_.size();
  // One neighbouring blank goes with the phrase, so the words on both sides do not end up two
  // blanks apart.
  if (from > 0 && out[from - 1] == ' ') --from;
  else if (to < out.size() && out[to] == ' ') ++to;
  out.erase(from, to - from);
  typeAt_ = std::string::npos;
  return typePhrase_;
}

std::string TC2F::Pluriel(const std::string& phrase) {
  // A line is pluralised once: in a list of declared names the first call changes the phrase and
  // later ones return it unchanged.
  if (line_.plural) return phrase;
  line_.plural = true;
  if (phrase.size() < 2) return phrase + "s";
  // The first word and a closing "signé" take the plural; "réel double précision" keeps
  // its complement as it is.
  std::string p = phrase;
  const size_t blank = p.find(' ');
  const size_t end = blank == std::string::npos ? p.size() : blank;
  if (p[end - 1] != 's' && p[end - 1] != 'x') p.insert(end, "s");
  if (p.size() >= 5 && p.compare(p.size() - 5, 5, "signé") == 0) p += "s";
  return p;
}

void TC2F::Type(const std::string& phrase) {
  std::string p = phrase;
  // A comma as the second token ahead means several names share the type, as in "int a, b".
  if (Apercu(2) == ",") p = Pluriel(p);
  // An empty phrase writes just the separating blank, so the position recorded next is the first
  // letter of the type and not the blank.
  Emet("");
  typeAt_ = out_->size();
  typePhrase_ = p;
  *out_ += p;
  // From here to the next ";" or the end of a header, "*", "[" and "=" are read as parts of a
  // declaration, not as operators.
  declaration_ = true;
}

void TC2F::Banniere(const std::string& name) {
  function_ = name;
  const std::string middle = " fonction " + name + " ";
  // The name is centred in about 50 columns: " fonction main " has 15 characters, so (50 - 15) / 2
  // = 17 underscores stand on each side.
  const int padLength = middle.size() < 50 ? static_cast<int>((50 - middle.size()) / 2) : 0;
  const std::string pad = std::string("______________________").substr(0, static_cast<size_t>(padLength));
  Emet(pad + middle + pad + "\r\n", 2);
}

// ---- Translating -----------------------------------------------------------------------

void TC2F::Fonction(const std::string& name) {
  // The name is followed by its "(": the parameters start after it.
  const size_t after = FinParentheses(p_ + 1);
  size_t k = after;
  while (k < src_.size() && (src_[k] == ' ' || src_[k] == '\t')) ++k;
  const bool semicolon = k < src_.size() && src_[k] == ';';
  // Outside braces, a ";" after the closing parenthesis marks a prototype and anything else a
  // definition; inside braces the name is a call.
  const bool definition = braces_ == 0 && !semicolon;
  const bool call = braces_ > 0;
  std::string type;
  if (!call) {
    // The type words stand on the line (or comma-separated part) before the name.
    std::string& out = *out_;
    // The return type was already translated in front of the name. It is cut out here and put back
    // after the name, so "int f(...)" reads "f de type entier 16 bits signé". A type starting with
    // "v" is "vide" and gives "sans type".
    const size_t cut = out.find_last_of(",\n");
    const size_t from = cut == std::string::npos ? 0 : cut + 1;
    type = TrimAll(out.substr(from));
    out.erase(from);
    typeAt_ = std::string::npos;
  }
  std::string suffix;
  if (!type.empty()) suffix = type[0] == 'v' ? " sans type" : " de type " + type;
  // The sentence starts a line of its own (the banner already ended one).
  const std::string lineStart = !out_->empty() && out_->back() == '\n' ? "" : "\r\n";
  if (definition) {
    Banniere(name);
    Emet("Déclarer la fonction");
    // Marker titles in the rest of the header line stay out of the summary; the next line end
    // turns them on again.
    titles_ = false;
  } else if (!call) {
    Emet(lineStart + "Déclarer le prototype de fonction");
  } else if (DebutDeLigne(p_ - name.size())) {
    Emet("Appeler la fonction");
  }
  Emet(name + suffix);
  // A further name followed by "(" on this line goes to Operateur as a plain word, so an inner
  // call does not start a second sentence.
  line_.header = true;
  Apres('(');
  const std::string next = Apercu(1);
  if (next == ")" || (next == "void" && Apercu(2) == ")")) {
    Emet("sans paramètre");
    Apres(')');
    declaration_ = false;  // the header's ")" was passed: its type words are done
  } else if (!definition) {
    *out_ += "(";
  } else {
    Emet("avec paramètres:");
    // The opening parenthesis has already been passed, so counting starts at 1. Operateur moves
    // the count with each parenthesis, and reaching zero ends the header.
    counter_ = 1;
  }
}

// A token of the word table; false when token is not one.
bool TC2F::Mot(const std::string& t) {
  auto integer = [&](const char* size, bool unsignedByDefault) {
    // "char" is unsigned unless "signed" came before it, the other types signed unless "unsigned"
    // did. Those two words write nothing themselves; they set sign_, which lasts until the next
    // ";".
    const bool isUnsigned = sign_ == 2 || (unsignedByDefault && sign_ != 1);
    Type(std::string("entier ") + size + " bits " + (isUnsigned ? "non " : "") + "signé");
  };
  if (t == "asm") Emet("Passage en assembleur:");
  else if (t == "case") Emet("Cas");
  else if (t == "continue") Emet("Aller en début de boucle", 1);
  else if (t == "char") integer("8", true);
  else if (t == "default") {
    // The colon of the source is the one written after the word.
    Emet("Par_défaut:", 1);
    Apres(':');
  } else if (t == "break") Emet("Sortir de cette structure", 1);
  else if (t == "do") {
    Emet("Répéter", 1);
    ++doDepth_;
  } else if (t == "enable" || t == "disable") {
    Emet(t == "enable" ? "Autoriser les interruptions" : "Interdire les interruptions");
    Apres(';');
  } else if (t == "float") Type("réel");
  else if (t == "double") Type("réel double précision");
  else if (t == "for") {
    if (Apercu(4, true) == "(;;)") {
      Emet("Répéter toujours:", 2);
      Apres(')');
    } else {
      Emet("Pour", 2);
      Emet(" ..\r\n", 3);
      // State 5 lets Operateur phrase the three parts in turn: "for (i = 0; i < 5; i++)" gives
      // "Pour i partant de 0 , Iterer Tant_que i inférieur à 5 , Variation: i post-incrémenté".
      line_.forState = 5;
      Apres('(');
      counter_ = 1;
    }
  } else if (t == "if" || t == "peek") {
    Emet(t == "if" ? "Si" : "contenu mémoire d'adresse", t == "if" ? 2 : 0);
    Apres('(');
    counter_ = 1;
  } else if (t == "poke") {
    Emet("Placer à l'adresse");
    // Two items are waited for, the address and the comma, so "la valeur" lands before the second
    // argument.
    Delai("la valeur", 2);
    Apres('(');
    counter_ = 1;
  } else if (t == "int") integer("16", false);
  else if (t == "interrupt") Emet("interruption");
  else if (t == "else") Emet("Sinon", 1);
  else if (t == "long") integer("32", false);
  else if (t == "short") integer("8", false);
  else if (t == "goto") Emet("Aller à");
  else if (t == "return") {
    // In "main" a return writes nothing, and the rest of its line is skipped.
    if (function_ != "main") {
      Emet("Sortir de la fonction");
      if (ProchainCar(false) != ';') Emet("en retournant");
    } else {
      while (p_ < src_.size() && src_[p_] != '\r' && src_[p_] != '\n') ++p_;
    }
  } else if (t == "unsigned") sign_ = 2;
  else if (t == "signed") sign_ = 1;
  else if (t == "static") Emet("Permanent:");
  else if (t == "switch") {
    Emet("Selon", 2);
    Apres('(');
    // Emet left the summary line open after "Selon"; the first token of the selector completes it.
    summary_ += Apercu(1) + "\r\n";
    counter_ = 1;
  } else if (t == "void") Emet("vide");
  else if (t == "while") {
    Apres('(');
    if (Apercu(2, true) == "1)") {
      if (doDepth_ > 0) Emet("Toujours", 1);
      else Emet("Répéter Toujours:", 2);
      Apres(')');
      if (doDepth_ > 0 && ProchainCar(false) == ';') --doDepth_;
    } else {
      Emet("Tant_que", 2);
      size_t k = FinParentheses(p_);
      while (k < src_.size() && (src_[k] == ' ' || src_[k] == '\t')) ++k;
      // While a "do" is open, a ";" after the condition marks the "while" that closes it and
      // lowers the depth. With none open, the same ";" means an empty loop body, and the phrase is
      // kept until the header's ")".
      const bool semicolon = k < src_.size() && src_[k] == ';';
      if (doDepth_ == 0) loopPhrase_ = semicolon ? ", ne rien faire." : ", faire:";
      else if (semicolon) --doDepth_;
      ++counter_;
    }
  } else if (t == "endasm") Emet("Retour au langage C");
  else if (t == "#define") {
    Emet("Remplacer");
    Delai("par", 1);
  } else if (t == "#endif") Emet("Fin de compilation conditionnelle");
  else if (t == "#include") {
    Emet("Inclure le fichier ");
    // Set after Emet, so this phrase is still separated from what precedes it, while the pieces of
    // the file name join up: "stdio", ".", "h" give "stdio.h".
    line_.include = true;
  } else if (t == "#ifdef") Emet("Compiler si");
  else if (t == "#else") Emet("Sinon, compiler:");
  else if (t == "#pragma") Emet("Directive hors ANSI:");
  else if (t == "#typedef" || t == "typedef") {
    Emet("Type");
    Delai("équivalent à", 2);
  } else if (t == "struct") {
    // The record's name follows the brace that closes it.
    const size_t open = src_.find_first_of("{;", p_);
    if (open == std::string::npos || src_[open] != '{') {
      Emet("Enregistrement");
    } else {
      int depth = 0;
      size_t close = open;
      for (; close < src_.size(); ++close) {
        if (src_[close] == '{') ++depth;
        else if (src_[close] == '}' && --depth == 0) break;
      }
      const size_t saved = p_;
      p_ = std::min(close + 1, src_.size());
      const std::string name = Apercu(1);
      p_ = saved;
      Emet("Enregistrement " + (numberOrName(name) ? name : std::string()) + " de");
      p_ = open + 1;
      // The opening brace has been skipped, so the record's depth starts at 1 and its braces are
      // counted apart from braces_.
      record_ = 1;
    }
  } else if (t == "extern") Emet("Déclaré ailleurs:");
  else if (t == "register") Emet("Dans un registre:");
  else return false;
  return true;
}

void TC2F::Operateur(const std::string& t) {
  // A file name's folders are not a division.
  if (line_.include && t == "/") {
    *out_ += t;
    return;
  }
  static const std::pair<const char*, const char*> kSimple[] = {
      {"|", "OU"}, {"||", "OU logique"}, {"&", "ET"}, {"&&", "ET logique"}, {"^", "OU exclusif"},
      {"+", "plus"}, {"-", "moins"}, {"/", "divisé par"}, {"%", "modulo"},
      {"<=", "inférieur ou égal à"}, {">=", "supérieur ou égal à"}, {"==", "est égal à"},
      {"!=", "différent de"}, {"~", "complément à 1 de"}};
  for (const auto& [op, phrase] : kSimple)
    if (t == op) {
      Emet(phrase);
      return;
    }
  if (t.size() == 2 && t[1] == '=' && std::strchr("^|*&/%+-", t[0])) {
    // The target is repeated before the bare operator: "x += 2" becomes "x auto-affecté de x plus
    // 2".
    Emet("auto-affecté de " + LastWord(*out_));
    Operateur(t.substr(0, 1));
  } else if (t == "*") {
    if (declaration_) {
      // The type moves behind the name: "int *p" gives "pointeur p sur entier 16 bits signé". The
      // name is stored between blanks, so a later search for "a" does not match "ab".
      const std::string type = TypeEnArriere();
      Emet("\r\npointeur ");
      pointers_ += " " + Apercu(1) + " ";
      Delai("sur " + type, 1);
    } else if (pointers_.find(" " + Apercu(1) + " ") != std::string::npos) {
      Emet("contenu de l'adresse");
    } else {
      Emet("multiplié par");
    }
  } else if (t == "(") {
    Emet(t);
    if (counter_ > 0) ++counter_;
  } else if (t == ")") {
    if (counter_ > 0) {
      // Only a blank after the header's ")" is skipped: any other character starts the
      // next token.
      if (p_ < src_.size() && src_[p_] == ' ') ++p_;
      // The ")" that brings the count to zero is not written; a waiting loop phrase takes its
      // place. Inner ones are copied.
      if (--counter_ == 0) {
        declaration_ = false;
        if (!loopPhrase_.empty()) Emet(loopPhrase_);
        loopPhrase_.clear();
      } else {
        Emet(t);
      }
    } else {
      Emet(t);
    }
  } else if (t == ":") {
    Emet(line_.question ? "Sinon" : ":");
  } else if (t == "<<" || t == ">>") {
    Emet(t == "<<" ? "décalé à gauche" : "décalé à droite");
    Delai("fois", 1);
  } else if (t == "<" || t == ">") {
    if (!line_.include) Emet(t == "<" ? "inférieur à" : "supérieur à");
  } else if (t == "=") {
    if (declaration_) {
      Emet("initialisé à");
    } else if (line_.forState == 5) {
      Emet("partant de");
      line_.forState = 4;
    } else {
      Emet("affecté de");
    }
  } else if (t == "?") {
    line_.question = true;
    // The last word written is taken back as the condition: "a ? b : c" reads ": Si a Alors b
    // Sinon c".
    Emet(": Si " + DernierMot() + " Alors ");
  } else if (t == "!") {
    // Mode 2 sends "non" to the summary too, so that Traduit can turn "Tant_que non" into
    // "Jusqu'à" in both texts.
    Emet("non", 2);
  } else if (t == "--" || t == "++") {
    const std::string verb = t == "--" ? "décrémenté" : "incrémenté";
    const std::string next = Apercu(1);
    // A name or number right after the operator makes it a prefix. That token is consumed here so
    // it can be written first: "++i" gives "i pré-incrémenté".
    if (numberOrName(next)) {
      LitMot();
      Emet(next + " pré-" + verb);
    } else {
      Emet(" post-" + verb);
    }
  } else if (t == "{") {
    if (record_ > 0) ++record_;
    else ++braces_;
    if (!DebutDeLigne(p_ - 1)) Emet("\r\n", 1);
    // Inside a declaration the brace belongs to an initialiser and is kept out of the summary.
    Emet("{", declaration_ ? 0 : 1);
  } else if (t == "}") {
    if (record_ > 0) {
      if (--record_ == 0) {
        Emet("Fin de l'enregistrement ");
        return;
      }
    } else if (!declaration_ && braces_ > 0) {
      --braces_;
    }
    Emet("}", declaration_ ? 0 : 1);
  } else if (t == ";") {
    sign_ = 0;
    declaration_ = false;
    if (line_.forState == 4) {
      Emet(", Iterer Tant_que");
      line_.forState = 3;
    } else if (line_.forState == 3) {
      Emet(", Variation:");
      line_.forState = 0;
    }
  } else if (t == "[") {
    if (declaration_) {
      // "char t[10]" becomes "t Tableau 10 entiers 8 bits non signés". Without a numeric size,
      // "d'" or "de" is chosen by the first letter of the type.
      std::string type = TypeEnArriere();
      Emet("Tableau");
      const std::string next = Apercu(1);
      if (!next.empty() && std::isdigit(static_cast<unsigned char>(next[0]))) {
        Emet(next);
      } else {
        const char v = type.empty() ? 'x' : type[0];
        Emet(std::strchr("AEIOUaeiou", v) ? "d'" : "de");
      }
      Emet(Pluriel(type));
      Apres(']');
    } else {
      Emet(t);
    }
  } else if (t == "->") {
    const std::string record = DernierMot();
    // The field is read at once, so the delay needs no mark: "p->x" gives "champ x de
    // l'enregistrement p". For "." below, the item is still to come, hence one mark there.
    Emet("champ " + LitMot());
    Delai("de l'enregistrement " + record, 0);
  } else if (t == ".") {
    if (line_.include) {
      *out_ += ".";
    } else {
      const std::string item = DernierMot();
      Emet("bit");
      Delai("de " + item, 1);
    }
  } else {
    Emet(t);
  }
}

void TC2F::Traduit(const std::string& source, std::string& translation) {
  // The source is copied before the translation is cleared, so both arguments may be the same
  // string.
  src_ = source;
  p_ = 0;
  out_ = &translation;
  translation.clear();
  summary_.clear();
  function_.clear();
  line_ = LineState{};
  titles_ = true;
  counter_ = braces_ = record_ = doDepth_ = sign_ = 0;
  declaration_ = false;
  loopPhrase_.clear();
  delayed_.clear();
  pointers_.clear();
  typeAt_ = std::string::npos;
  while (p_ < src_.size()) {
    const std::string t = LitMot();
    if (t.empty()) continue;
    if (!delayed_.empty()) {
      // Line ends are tokens too and use up a mark like any other.
      if (delayed_[0] == kDelay) {
        delayed_.erase(0, 1);
      } else {
        Emet(delayed_);
        delayed_.clear();
      }
    }
    if (t[0] == '\r') {
      // A line end: no blank in front of it.
      while (!translation.empty() && translation.back() == ' ') translation.pop_back();
      translation += t;
      continue;
    }
    // The word table comes first, so "if(" or "while(" is not taken for a function call.
    if (Mot(t)) continue;
    if (identifier(t) && p_ < src_.size() && src_[p_] == '(' && !line_.header) {
      Fonction(t);
      continue;
    }
    Operateur(t);
  }
  // A phrase whose marks are used up may still wait when the text ends, such as "fois" after "x <<
  // 3".
  if (!delayed_.empty() && delayed_[0] != kDelay) Emet(delayed_);
  replaceAll(translation, "\r \r\n", "\r\n");
  // Blanks are collapsed before the replacement below, which expects a single blank in "Tant_que
  // non".
  collapseBlanks(translation);
  replaceAll(translation, "Tant_que non", "Jusqu'à");
  collapseBlanks(summary_);
  replaceAll(summary_, "Tant_que non", "Jusqu'à");
  out_ = nullptr;
}

std::string SummaryWithoutBraces(const std::string& summary) {
  std::string out;
  for (const std::string& line : TextToLines(summary)) {
    const std::string t = TrimAll(line);
    if (t == "{" || t == "}") continue;
    out += line + "\r\n";
  }
  return out;
}
