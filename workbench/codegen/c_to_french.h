#pragma once

// Reads a C program text (normally the routed program with its module marker comments)
// and writes it in French twice: a word-by-word translation of every statement, and a
// summary made of the structure sentences and the module titles of the markers.

#include <cstdint>
#include <string>

class TC2F {
 public:
  // Fills translation (CR LF line ends) and the summary.
  void Traduit(const std::string& source, std::string& translation);
  const std::string& Synthese() const { return summary_; }

 private:
  struct LineState {
    bool include = false;   // "#include": no blanks, "<" ">" give nothing, "." stays
    bool question = false;  // after "?": ":" becomes "Sinon"
    bool header = false;    // a function header was translated on the line
    bool plural = false;    // the line's one pluralisation was made
    int forState = 0;       // 5 after "for", 4 after its "=", 3 after its first ";"
  };

  std::string LitMot(bool peek = false);
  std::string Apercu(int n, bool joined = false);
  void Emet(const std::string& phrase, int mode = 0);
  void Banniere(const std::string& name);
  std::string Pluriel(const std::string& phrase);
  std::string DernierMot();
  std::string TypeEnArriere();
  void Apres(char c);
  // Just past the ")" that closes the parenthesis open before from.
  size_t FinParentheses(size_t from) const;
  bool DebutDeLigne(size_t tokenStart) const;
  char ProchainCar(bool move);
  void Type(const std::string& phrase);
  bool Mot(const std::string& token);
  void Fonction(const std::string& name);
  void Operateur(const std::string& token);
  void Delai(const std::string& phrase, int items);

  std::string src_;
  size_t p_ = 0;
  std::string* out_ = nullptr;
  std::string summary_;
  std::string function_;     // the function being translated
  LineState line_;
  bool titles_ = true;       // back-quoted marker titles go to the summary
  int counter_ = 0;          // parentheses of a header; 0: not counting
  int braces_ = 0;
  int record_ = 0;           // brace depth inside a struct
  bool declaration_ = false;
  int sign_ = 0;             // 1 signed, 2 unsigned
  int doDepth_ = 0;
  std::string loopPhrase_;   // emitted at the end of a while header
  std::string delayed_;      // emitted after the next item; each leading "\xB2" one more
  std::string pointers_;     // names declared as pointers, each between blanks
  size_t typeAt_ = std::string::npos;  // where the last type phrase stands in the translation
  std::string typePhrase_;
};

// The summary without the lines that hold only "{" or "}", as the window shows it.
std::string SummaryWithoutBraces(const std::string& summary);
