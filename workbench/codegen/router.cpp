#include "codegen/router.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "codegen/macro_route.h"
#include "codegen/route_form.h"
#include "codegen/route_state.h"
#include "codegen/tool_source.h"
#include "codegen/toolchain.h"
#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/macro.h"
#include "flowchart/placement.h"
#include "flowchart/structure_check.h"
#include "common/files.h"
#include "flowchart/start_declarations.h"
#include "platform/ini_file.h"
#include "platform/path_resolver.h"

namespace {

const std::string Q = "\"";

// The number of c characters of C text outside its character and string literals (a
// literal left open ends with its line).
long countInCode(const std::string& text, char c) {
  long n = 0;
  char quote = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (quote) {
      if (ch == '\\') ++i;
      else if (ch == quote || ch == '\r' || ch == '\n') quote = 0;
    } else if (ch == '"' || ch == '\'') {
      quote = ch;
    } else if (ch == c) {
      ++n;
    }
  }
  return n;
}

bool isWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The number of times word stands on its own in text that has lost its comments, outside
// the literals: a keyword ends at any character that cannot continue a name, so the "End"
// of "End;" and "End." counts.
long countWordInCode(const std::string& text, const std::string& word, char quoteChar) {
  const std::string w = TrimAll(word);
  if (w.empty()) return 0;
  long n = 0;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == quoteChar) {
      const size_t end = text.find_first_of(std::string(1, quoteChar) + "\r\n", i + 1);
      i = end == std::string::npos ? text.size() : end + 1;
      continue;
    }
    if (text.compare(i, w.size(), w) == 0 && (i == 0 || !isWordChar(text[i - 1])) &&
        (i + w.size() >= text.size() || !isWordChar(text[i + w.size()]))) {
      ++n;
      i += w.size();
      continue;
    }
    ++i;
  }
  return n;
}

// Pascal code without its brace and parenthesis-star comments (the text has lost its line
// comments already), its literals kept, in lower case: the language ignores case.
std::string lowerPascalCode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\'') {
      const size_t end = text.find_first_of("'\r\n", i + 1);
      const size_t stop = end == std::string::npos ? text.size() : end + 1;
      out.append(text, i, stop - i);
      i = stop;
    } else if (text[i] == '{') {
      const size_t end = text.find('}', i + 1);
      i = end == std::string::npos ? text.size() : end + 1;
      out += ' ';
    } else if (text.compare(i, 2, "(*") == 0) {
      const size_t end = text.find("*)", i + 2);
      i = end == std::string::npos ? text.size() : end + 2;
      out += ' ';
    } else {
      const char c = text[i++];
      out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  return out;
}

// The block openings and closings of routed text in lang: the braces of C code; in Pascal
// the "end" keywords against what they close (a block, and also a case, a record, a try or
// an assembler part, and "repeat" against "until"); in Basic (and the French text) the
// lines that open an alternative or a loop against those that close one; the keywords open
// and close of the other languages. Comments and literals do not count.
std::pair<long, long> countBlocks(const std::string& text, char lang, const std::string& open,
                                  const std::string& close) {
  const std::string plain = TToolSource::SansCommentaires(text);
  if (lang == 'c') return {countInCode(plain, '{'), countInCode(plain, '}')};
  if (lang == 'p') {
    const std::string code = lowerPascalCode(plain);
    long opens = 0;
    for (const char* word : {"begin", "case", "record", "try", "asm", "repeat"}) opens += countWordInCode(code, word, '\'');
    return {opens, countWordInCode(code, "end", '\'') + countWordInCode(code, "until", '\'')};
  }
  if (lang == 'b') {
    // "If .. Then" alone on its line opens (an "If" with its statement after "Then" does
    // not), as do a "While" head and a "Repeat" line; "EndIf", "EndWhile" and "Until" close.
    // The loop exit "Break EndIf" closes the "If" only right after its head: elsewhere it
    // leaves a branch that its own "EndIf" closes.
    long opens = 0, closes = 0;
    bool afterIf = false;
    for (std::string line : TextToLines(plain)) {
      line = TrimAll(line.substr(0, line.find("''")));
      if (line.empty()) continue;
      const std::string first = NthWord(1, line, 2);
      const bool ifHead = first == "If" && line.size() >= 4 && line.compare(line.size() - 4, 4, "Then") == 0;
      if (ifHead || first == "While" || line == "Repeat") ++opens;
      if (first == "Until") ++closes;
      if (first != "Break" || afterIf) closes += countWordInCode(line, "EndIf", '"');
      closes += countWordInCode(line, "EndWhile", '"');
      afterIf = ifHead;
    }
    return {opens, closes};
  }
  return {countWordInCode(plain, open, '"'), countWordInCode(plain, close, '"')};
}

// The global language state that a routing sets (language, comment marker, the tokens of
// ToolSource); a routing inside another routing gives it back to the outer one when it ends.
struct LanguageStateGuard {
  char lang = LangChar;
  std::string marker = CommentMarker;
  std::unique_ptr<TToolSource> tokens;
  static inline int depth = 0;
  LanguageStateGuard() {
    if (depth++ > 0) tokens = std::move(ToolSource);
  }
  ~LanguageStateGuard() {
    if (--depth > 0) {
      LangChar = lang;
      CommentMarker = marker;
      ToolSource = std::move(tokens);
    }
  }
};

// Toolchain values read during a routing take their placeholders from the routing's own
// data root and page folder; the reader's previous context comes back afterwards.
struct CleIniContextGuard {
  CleIniContext saved = GetCleIniContext();
  explicit CleIniContextGuard(const TRouteContext& c) {
    CleIniContext routing;
    routing.dataRoot = c.dataRoot;
    const std::string folder = c.pageFolder;
    routing.activePageFolder = [folder]() -> std::optional<std::string> { return folder; };
    SetCleIniContext(std::move(routing));
  }
  ~CleIniContextGuard() { SetCleIniContext(std::move(saved)); }
};

}  // namespace

PathContext RoutePaths(const TRouteContext& context) {
  return {context.dataRoot, context.pageFolder, context.pageFolder.empty() ? std::string() : resolvePath(context.pageFolder)};
}

void TRouter::CheckPortFamily() {
  // The port registers of the controller families the toolchains name: a prefix and the
  // port's letter.
  static const char* const kPrefixes[] = {"DDR", "PIN", "TRIS", "PORT"};
  // A toolchain that names its direction and read registers (the simulator's names only some,
  // in lower case) is the one the check can follow.
  std::set<std::string> own;
  for (const char* key : {"Direction", "Lecture", "Ecriture"})
    if (const std::string prefix = TrimAll(CleIni("Ports", key)); !prefix.empty()) own.insert(prefix);
  if (TrimAll(CleIni("Ports", "Direction")).empty() || TrimAll(CleIni("Ports", "Lecture")).empty()) return;
  std::set<std::string> reported;
  for (const auto& m : box_.Pbx().Components()) {
    const std::string& text = m->Text;
    for (size_t i = 0; i < text.size();) {
      const auto word = [&](size_t k) { return k < text.size() && (std::isalnum(static_cast<unsigned char>(text[k])) || text[k] == '_'); };
      if (!word(i)) {
        ++i;
        continue;
      }
      size_t end = i;
      while (word(end)) ++end;
      const std::string name = text.substr(i, end - i);
      i = end;
      const char port = name.back();
      const std::string prefix = name.substr(0, name.size() - 1);
      if (port < 'A' || port > 'H' || own.count(prefix) ||
          std::find(std::begin(kPrefixes), std::end(kPrefixes), prefix) == std::end(kPrefixes) ||
          !reported.insert(name).second)
        continue;
      Warn("Le registre \"" + name + "\" n'existe pas sur le contrôleur de la filière (" +
           CleIni("Info", "ControleurCible") + ") : cet algorigramme est écrit pour un autre contrôleur");
    }
  }
}

TRouteResult RouteDocument(const TRouteContext& context) {
  LanguageStateGuard guard;
  CleIniContextGuard values(context);
  // A module still following the pointer is not part of the flowchart yet: the routing
  // does not see it, and it follows the pointer on afterwards.
  struct UnplacedAside {
    TOBox* box = nullptr;
    std::unique_ptr<TFigure> module;
    int index = -1;
    explicit UnplacedAside(TOBox* b) : box(b) {
      if (box && Unplaced(*box, box->DroppedModule)) module = box->Pbx().SetAside(box->DroppedModule, index);
    }
    ~UnplacedAside() {
      if (module) box->Pbx().PutBack(std::move(module), index);
    }
  } aside(context.box);
  TRouter router(context);
  return router.Run();
}

TRouteResult TRouteForm::Go(const TRouteContext& context) { return RouteDocument(context); }

TRouter::TRouter(const TRouteContext& context) : ctx_(context), box_(*context.box) {}

TRouter::~TRouter() {
  if (swapped_) SwapTests();  // the document is left as it was drawn
}

bool TRouter::Aborted() const { return AbortFlag != 0; }

std::string TRouter::CleIni(const char* section, const std::string& key,
                            const std::string& moduleText) const {
  return TRouteForm::CleIni(ctx_.toolchain, section, key, moduleText);
}

bool TRouter::Before(const TFigure* a, const TFigure* b) {
  if (!a || !b) return false;
  const uint8_t oa = info(a).Order;
  return oa != 0 && oa <= info(b).Order;
}

// ---- reports ---------------------------------------------------------------------------

std::string TRouter::GetXY(const TFigure* module) const {
  int32_t x = module->Left, y = module->Top;
  if (box_.Zoom != 0) {
    x <<= (box_.Zoom - 1);
    y <<= (box_.Zoom - 1);
  }
  return " à X = " + std::to_string(x) + " et Y = " + std::to_string(y);
}

void TRouter::Erreur(const TFigure* module, const std::string& message, const std::string& detail,
                     const std::string& advice) {
  AbortFlag = 1;
  blockOK_ = false;
  ++errorCount_;
  if (ctx_.batch) return;
  const std::string text = (module ? GetXY(module) : std::string()) + ": " + message;
  std::vector<TRouteMessage> lines;
  lines.push_back({2, "Erreur dans " + Q + ctx_.documentName + Q + text, module});
  if (!detail.empty()) lines.push_back({1, detail, module});
  if (!advice.empty()) lines.push_back({0, advice, module});
  messages_.insert(messages_.begin(), lines.begin(), lines.end());
}

void TRouter::Warn(const std::string& message) {
  if (ctx_.batch) return;
  messages_.push_back({1, "Attention: " + message, nullptr});
}

void TRouter::ErreurNC(const TFigure* module) {
  std::string message;
  if (module && IsMacroMember(*module))
    message = "La macrostructure " + Q + std::string(1, module->Structure[0]) + Q + " n'est pas correctement reliée";
  else
    message = "Le module " + Q + (module ? FlattenLines(module->Title, " ") : std::string()) + Q +
              " n'est pas correctement relié";
  Erreur(module, message + "  en aval..",
         "Si un lien est visible, déplacer légèrement le module de destination pour accrocher la flêche",
         "Tous les composants de l'algorigramme doivent être liés");
}

bool TRouter::Recursif(const std::string& title) {
  if (++turnCount_ < turnLimit_) return false;
  Erreur(nullptr,
         "Récursivité interne en passe " + std::string(1, passLetter_) + ". (Arrêt sur " + Q +
             FlattenLines(title, " ") + Q + ").",
         "Impossible de sortir d'une branche", "Il faut modifier l'organisation des modules");
  return true;
}

// A frame for test; more nested tests than the stack holds are refused, so that no
// test is ever written in another test's frame.
bool TRouter::PushFrame(TFigure* test, int branch) {
  if (depth_ + 1 >= kMaxFrames) {
    Erreur(test, "Trop de décisions imbriquées : " + Q + FlattenLines(test->Title, " ") + Q,
           "Le routeur ne peut traiter plus de " + std::to_string(kMaxFrames - 1) +
               " décisions imbriquées",
           "En placer une partie dans un sous-programme.");
    return false;
  }
  frames_[++depth_] = {test, branch, nullptr, {true, true}, info(test).ExitSeq};
  return true;
}

void TRouter::SecuPaire(const std::string& open, const std::string& close, const std::string& name) {
  std::string text;
  for (const std::string& l : output_) text += l + "\r\n";
  const std::string part = secuFrom_ < text.size() ? text.substr(secuFrom_) : std::string();
  secuFrom_ = text.size();
  const auto [opens, closes] = countBlocks(part, lang_, open, close);
  if (opens == closes) return;
  // Text whose blocks do not balance does not build: the routing fails, whatever the
  // variant.
  Erreur(nullptr,
         "Cette structure n'a pas permis d'obtenir un algorithme correct. Revoir l'organisation" +
             (lang_ == 'c' ? " de la fonction " + Q + name + Q : std::string()),
         "En placer une partie dans un sous-programme.");
}

// ---- document preparation --------------------------------------------------------------

void TRouter::SwapTests() {
  for (const auto& m : box_.Pbx().Components())
    if (m->Typ == ftDecision && !IsMacroMember(*m) && (m->Gauche & kGaucheSwapped))
      std::swap(m->DownStream[0], m->DownStream[1]);
  swapped_ = !swapped_;
}

void TRouter::LastRepere() {
  uint8_t largest = 0;
  for (const auto& m : box_.Pbx().Components()) largest = std::max(largest, m->Number);
  for (const auto& m : box_.Pbx().Components())
    if (m->Number == 0 && largest < 255) {
      m->Number = static_cast<uint8_t>(largest + 1);
      break;
    }
}

void TRouter::VoirDebuts(bool report) {
  starts_.clear();
  mainCount_ = 0;
  sharedCount_ = 0;
  int subCount = 0;
  mainStart_ = nullptr;
  sharedProcess_ = false;
  for (const auto& up : box_.Pbx().Components()) {
    TFigure* m = up.get();
    if (m->Typ != ftStart) continue;
    switch (m->Kind & kKindNatureMask) {
      case snMainProgram:
        ++mainCount_;
        mainStart_ = m;
        break;
      case snSharedProcess:
        mainStart_ = m;
        sharedProcess_ = true;
        starts_.push_back(m);
        ++sharedCount_;
        break;
      default:  // sub-program, interrupt sub-program, component
        starts_.push_back(m);
        ++subCount;
        break;
    }
  }
  if (!report) return;
  const int errorsBefore = errorCount_;
  if (mainCount_ == 0) {
    if (sharedCount_ == 0 && subCount == 0)
      Erreur(nullptr, "Aucun point d'entrée n'a été trouvé",
             "L'algorigramme doit contenir un programme principal et/ou au moins un sous programme, une séquence externe ",
             "Revoir ou insérer un début");
  } else if (mainCount_ == 1 && sharedCount_ == 1) {
    Erreur(nullptr, "Un processus partagé ne peut être un programme principal.", {},
           "Revoir le module de début.");
  } else if (mainCount_ >= 2) {
    Erreur(nullptr, "Plusieurs programmes principaux ont été trouvés.",
           "Un seul programme peut être lancé au RESET.", "Revoir les propriétés du début.");
  }
  if (errorCount_ == errorsBefore && sharedCount_ > 1)
    Erreur(nullptr, "Un processus partagé ne peut comporter plusieurs entrées", {},
           "Il est décrit par un seul sous-programme");
}

// ---- column walk -------------------------------------------------------------------------

bool TRouter::isInfinie(TFigure* module, bool emit) {
  if (module->Typ == ftDecision) return false;
  TFigure* cur = module;
  int macros = 0;
  for (int step = 0; step < 100; ++step) {
    TFigure* next = cur->DownStream[0];
    if (!next) {
      if (!emit)
        Erreur(cur, "Module mal placé : " + Q + FlattenLines(cur->Title, " ") + Q, GetXY(cur));
      return false;
    }
    if (IsMacroMember(*next)) {
      if (++macros > 5) return false;
      cur = next;
      continue;
    }
    macros = 0;
    if (next->Typ != ftSequence) return false;
    if (Before(next, cur)) return true;
    if (emit) {
      ++info(next).PassCount;
      TFigure* m = next;
      if (!pSequence(m)) return false;
    }
    cur = next;
  }
  return false;
}

void TRouter::ScruteColonne(TFigure* start) {
  TFigure* m = start;
  if (!pDebut(m)) return;
  turnCount_ = 0;
  passLetter_ = 'R';
  TFigure* last = start;
  depth_ = 0;
  frames_ = {};
  frames_[0].test = start;
  if (!IsMacroMember(*start) && isInfinie(start, false)) {
    if (Aborted()) return;
    isInfinie(start, true);
    return;
  }
  if (Aborted()) return;
  while (m && !Recursif(m->Title)) {
    if (ctx_.variant == rvStepByStep || ctx_.variant == rvSlowly) steps_.push_back({m, 0xAADDFF});
    if (ctx_.variant == rvStepByStep) {
      const TFigure* d = m->DownStream[0];
      if (!ShowMsg("Position       : " + Q + FlattenLines(m->Title, " ") + GetXY(m) + Q + "\r\n" +
                       "Destination : " + Q + (d ? FlattenLines(d->Title, " ") : std::string("Aucune")) + Q +
                       "\r\n\r\nContinuer ?",
                   1)) {
        AbortFlag = 1;
        return;
      }
    }
    // The join of the top frame: the branch being walked is done.
    if (depth_ > 0) {
      TRouteFrame& f = frames_[depth_];
      TRouteInfo& ti = info(f.test);
      if (ti.Dest[f.branch] == m) {
        f.branch = 1 - f.branch;
        TFigure* test = f.test;
        if (f.branch != (ti.PFlag ? 1 : 0)) {
          if (!pTest(test, 1)) return;
          m = test->DownStream[f.branch];
          if (!m) {
            ErreurNC(test);
            return;
          }
          // A loop tested at its head or at its end is written once its way back is: its
          // other output goes on with what follows the loop, in the enclosing block.
          if ((ti.Prop[0] == 4 || ti.Prop[0] == 5) && ti.Prop[1] == 2) {
            if (!pTest(test, 2)) return;
            --depth_;
            if (depth_ == 0 && !(info(m).Order > info(last).Order || m->Typ == ftEnd)) return;
          }
          continue;
        }
        if (!pTest(test, 2)) return;
        --depth_;
        if (depth_ == 0) {
          if (!(info(m).Order > info(last).Order || m->Typ == ftEnd)) return;
        } else {
          TFigure* next = ti.Dest[f.branch];
          if (!next || Before(next, test)) next = ti.Dest[1 - f.branch];
          // Both branches go back: the module reached closes an enclosing branch.
          if (next && !Before(next, test)) m = next;
          continue;
        }
      }
    }
    ++info(m).PassCount;
    if (!IsMacroMember(*m)) {
      TFigure* handled = m;
      switch (m->Typ) {
        case ftSequence:
          if (!pSequence(m)) return;
          break;
        case ftDecision: {
          const int branch = info(m).PFlag ? 1 : 0;
          if (!PushFrame(m, branch)) return;
          if (!pTest(m, 0)) return;
          m = m->DownStream[branch];
          if (!m) {
            ErreurNC(handled);
            return;
          }
          break;
        }
        case ftEnd:
          endTitle_ = m->Title;
          endNumber_ = m->Number;
          if (!m->Symbol.empty()) {
            if (lang_ == 'c') Line("return " + m->Symbol + ";", "Paramètre de retour");
            // A Pascal function returns by assigning to its own name, as every dialect allows.
            else if (lang_ == 'p')
              Line(NthWord(1, start->Symbol, 2) + " := " + m->Symbol + ";", "Paramètre de retour");
          }
          endText_ += m->Text;
          return;
        default:  // another start module, a comment: not part of a column
          ErreurNC(last);
          return;
      }
      last = handled;
    } else {
      const char id = m->Structure[0];
      std::string code;
      if (ctx_.macroRoute) {
        code = ctx_.macroRoute(box_, id);
      } else {
        TMacroRouteOptions options;
        options.markers = ctx_.frenchMode != 2;
        options.markerPart = ctx_.markerPart;
        options.commentMarker = commentMarker_;
        options.commentEnd = commentEnd_;
        options.lang = lang_;
        code = RouteMacro(box_, id, options);
      }
      PlaceInstruction(code, {}, false);
      TFigure* exit = MacroExitModule(*m);
      if (!exit) {
        ErreurNC(m);
        return;
      }
      m = exit;
    }
    if (Aborted()) return;
    if (depth_ == 0) {
      if (!m) return;
      if (!IsMacroMember(*m) && !(info(m).Order > info(last).Order || m->Typ == ftEnd)) return;
    }
  }
}

// ---- the routing ---------------------------------------------------------------------------

TRouteResult TRouter::Run() {
  TRouteResult result;
  // Before anything is written, a failed routing hands back messages and no text.
  auto refuse = [&]() {
    result.refused = true;
    result.aborted = AbortFlag != 0;
    result.toolchainLimit = limitCount_ > 0 && limitCount_ == errorCount_;
    result.blockOK = false;
    result.messages = messages_;
    return result;
  };
  if (box_.ModuleCount() < 2) {
    Erreur(nullptr, "Algorigramme incomplet", "2 modules sont requis au minimum : Début, Séquence.",
           "Impossible de continuer...");
    return refuse();
  }
  if (Clean(box_, !ctx_.batch, "*** Vérification avant routage ***\r") != 0 && !ctx_.batch &&
      !ShowMsg("Le diagramme a dû être modifié..\rContinuer ?", 1))
    return refuse();

  // A column walk takes a few turns per module: a document of the stream's 255 modules must
  // route, an endless walk must not.
  turnLimit_ = std::max(256, 8 * box_.ModuleCount());
  endTitle_.clear();
  endText_.clear();
  bodyStart_ = 1;
  fichierProto_ = CleIni("EnTete", "FichierProto");
  SwapTests();
  NumberModules(box_);

  if (ctx_.frenchMode) {
    lang_ = 'b';
    commentMarker_ = "''";
  } else {
    lang_ = ctx_.toolchain ? LanguageLetter(ctx_.toolchain->readString("Info", "LangageCible", "")) : 0;
    if (lang_ == 0) {
      AbortFlag = 0;
      Erreur(nullptr, "Le langage n'est pas défini car aucune filière de développement n'a été choisie",
             "Impossible de router cet algorigramme");
      Finish(result);
      return result;
    }
    commentMarker_ = CleIni("Commentaires", "Debut");
    if (!commentMarker_.empty()) commentEnd_ = CleIni("Commentaires", "Fin");
    else commentMarker_ = lang_ == 'b' ? "''" : "//";
    asmStart_ = CleIni("Separateurs", "DebutAssembleur");
    asmEnd_ = CleIni("Separateurs", "FinAssembleur");
    if (lang_ == 'c') {
      mainFirst_ = LowerCaseAnsi(NthWord(1, CleIni("Fonctions", "MainPos"), 2)) == "begin";
      voidArg_ = CleIni("Fonctions", "MainStyle").find("(void") != std::string::npos ? "void" : "";
    }
  }
  LangChar = lang_;
  CommentMarker = commentMarker_;
  tokens_ = std::make_unique<TToolSource>(lang_);
  TToolSource::Create();

  AbortFlag = 0;
  blockOK_ = true;
  insertLine_ = 0;
  TextesFromFiles();
  if (!ctx_.simulation) CheckPortFamily();
  headerOK_ = false;
  if (!fichierProto_.empty() && !ctx_.frenchMode && lang_ == 'c') {
    const PathContext paths = RoutePaths(ctx_);
    const std::string folder = resolvePath(storedFolder(fichierProto_), paths);
    headerOK_ = FolderExists(folder);
    if (!headerOK_)
      proto_ = {"/* Le répertoire", "   \"" + storedFolder(fichierProto_) + "\"", "   n'existe pas.",
                "   Impossible d'utiliser un fichier d'en-tête.. */", ""};
  }
  if (!Aborted()) {
    LastRepere();
    FixeStructure();
    VoirDebuts(true);
  }
  if (!Aborted() && mainStart_ && (mainStart_->Kind & kKindNatureMask) <= snSharedProcess) {
    HeaderComments();
    bodyStart_ = static_cast<int>(output_.size());
    ScruteColonne(mainStart_);
    if (!Aborted()) EndOfMain();
  }
  tokens_->MainModule = mainStart_;
  if (ToolSource) ToolSource->MainModule = mainStart_;
  if (!Aborted()) {
    const bool withMain = mainCount_ > 0;
    if (lang_ == 'p' || (lang_ == 'c' && !mainFirst_)) {
      if (!withMain && !PlaceSP()) Erreur(nullptr, "Ni programme, ni sous-programme");
      if (!outOfLine_.empty()) {
        const size_t at = std::min<size_t>(static_cast<size_t>(insertLine_), output_.size());
        output_.insert(output_.begin() + static_cast<long>(at), outOfLine_.begin(), outOfLine_.end());
      }
    } else {
      if (!PlaceSP() && !withMain) Erreur(nullptr, "Ni programme, ni sous-programme");
      output_.insert(output_.end(), outOfLine_.begin(), outOfLine_.end());
    }
  }
  if (!Aborted()) {
    for (const auto& up : box_.Pbx().Components()) {
      const TFigure* m = up.get();
      if (m->Typ != ftSequence && m->Typ != ftDecision) continue;
      const std::string kind = m->Typ == ftSequence ? "La séquence " : "La décision ";
      const std::string title = FlattenLines(m->Title, " ");
      const int n = info(m).PassCount;
      if (n == 0 && !IsMacroMember(*m)) {
        Erreur(m, kind + Q + title + Q + " n'a pas pu être traitée par le routeur", {},
               "Une structuration défectueuse ou trop complexe empèche son intégration dans une itération ou une alternative");
      } else if (n >= 2 && info(m).LabelNo != 255) {
        // Each writing carries the module's label: a program with a label twice does not build.
        Erreur(m, kind + Q + title + Q + " a dû être écrite " + std::to_string(n) + " fois avec son étiquette",
               GetXY(m), "Revoir l'organisation, ou router sans l'option des sauts");
      } else if (n >= 2 && info(m).Bound[0] == 3) {
        // A loop's head written again: the walk went round that loop from outside it, and
        // the text holds the loop twice, once where it does not belong.
        Erreur(m, kind + Q + title + Q + " ouvre une boucle et a dû être écrite " + std::to_string(n) + " fois",
               GetXY(m), "Revoir l'organisation de cette boucle, ou en placer une partie dans un sous-programme");
      } else if (n >= 2 && n <= 5) {
        Warn("Le code de " + Q + title + Q + " a dû être écrit " + std::to_string(n) + " fois. " +
             "Revoir l'organisation pour alléger l'algorithme.");
      } else if (n >= 6) {
        Erreur(m, kind + Q + title + Q + " est mal placée", GetXY(m),
               "Le routeur l'a parcourue " + std::to_string(n) + " fois et n'a pas pu l'intégrer correctement dans une structure");
      }
    }
  }
  if (ctx_.batch) {
    std::string text;
    for (const std::string& l : output_) text += l + "\r\n";
    const auto [opens, closes] = countBlocks(text, lang_, tokens_->BlockBegin, tokens_->BlockEnd);
    if (opens != closes) blockOK_ = false;
    result.aborted = Aborted();
    result.blockOK = blockOK_ && !Aborted();
    result.toolchainLimit = limitCount_ > 0 && limitCount_ == errorCount_;
    result.program = text;
    result.messages = messages_;
    return result;
  }
  if (!Aborted()) PostProcess();
  Finish(result);
  return result;
}
