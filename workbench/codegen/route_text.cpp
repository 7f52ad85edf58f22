// The program text of each module kind: writing primitives and module markers, program
// heads, sequences, tests, loop bounds, sub-programs and the end of the main program.

#include <algorithm>

#include "codegen/route_form.h"
#include "codegen/route_state.h"
#include "codegen/tool_source.h"
#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/figure.h"
#include "flowchart/flowchart_stream.h"
#include "flowchart/macro.h"
#include "flowchart/module_markers.h"
#include "flowchart/start_declarations.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/path_resolver.h"

namespace {

const std::string Q = "\"";

// A declaration line is one of the letters G, L or P at the first column, then a blank or a tab.
// "G int x" is one; "Go();" and an indented "  G int x" are not, and count as program text.
bool isDeclLine(const std::string& line) {
  return line.size() >= 2 && (line[0] == 'G' || line[0] == 'L' || line[0] == 'P') &&
         (line[1] == ' ' || line[1] == '\t');
}

// The module text an interrupt routine's head is read with: a routine whose start module
// gives only its name returns nothing ("void"), its vector still being its name.
std::string interruptText(const std::string& symbol) {
  // "Tick" becomes "Tick void Tick", so that word 2 reads as the type and the last word as the
  // vector. A symbol that has a second word is returned unchanged, as is an empty one.
  const std::string name = NthWord(1, symbol, 2);
  if (name.empty() || !NthWord(2, symbol, 2).empty()) return symbol;
  return name + " void " + name;
}

// Where marker first appears in line outside its string literals ("..." always, '...' when
// the marker itself does not start with a quote, as Basic's "''" does; a backslash escapes
// the next character when backslash is set, as in C); npos when it does not.
size_t findOutsideStrings(const std::string& line, const std::string& marker, bool backslash) {
  // An empty marker would compare equal at the first position outside a string, so it is ruled out
  // first.
  if (marker.empty()) return std::string::npos;
  const bool singleQuotes = marker[0] != '\'';
  char quote = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote) {
      // Skipping the character after a backslash keeps the \" in "a\"//b" from closing the string,
      // so the "//" there is not taken for a comment.
      if (c == '\\' && backslash) ++i;
      else if (c == quote) quote = 0;
    } else if (c == '"' || (c == '\'' && singleQuotes)) {
      quote = c;
    } else if (line.compare(i, marker.size(), marker) == 0) {
      return i;
    }
  }
  return std::string::npos;
}

}  // namespace

std::string TRouter::Marker(const TFigure& module) const { return ModuleMarker(module); }

// Appends code to the program or to the prototypes, with the module marker on its first line.
// Returns the index of the last line written, or 0 when the code was blank and nothing was added;
// 0 therefore does not tell a blank text from a first line written at index 0.
int TRouter::PlaceInstruction(std::string code, const std::string& marker, bool toProto) {
  std::vector<std::string>& out = toProto ? proto_ : output_;
  code = TrimAll(code);
  if (code.empty()) return 0;
  // Leading "//" lines are dropped so that the marker lands on a line of code: "//a\r\nx=1;"
  // becomes "x=1;". A comment with no line break after it is kept, as nothing would remain.
  while (code.compare(0, 2, "//") == 0 && code.find('\r') != std::string::npos) {
    code.erase(0, code.find('\r') + 1);
    code = TrimAll(code);
  }
  while (!code.empty() && (code[0] == '\r' || code[0] == '\n')) code.erase(0, 1);
  std::string mark;
  if (!marker.empty() && ctx_.options.comModules && ctx_.frenchMode != 2) {
    const size_t eol = code.find('\r');
    const std::string first = code.substr(0, eol);
    // A first line that already opens a comment outside its strings gets the marker added to that
    // comment instead of a second comment opening. With "//" as comment marker and no end mark,
    // "x=1; // a" and marker M give "x=1; // a M", while "x=1;" gives "x=1; // M".
    mark = findOutsideStrings(first, commentMarker_, lang_ == 'c') != std::string::npos ? " " + marker + commentEnd_
                                                           : " " + commentMarker_ + " " + marker + commentEnd_;
  }
  std::vector<std::string> lines = TextToLines(code);
  if (lines.empty()) return 0;
  lines[0] += mark;
  // Lines are stored without their indentation; PostProcess indents the finished program as a
  // whole.
  for (std::string& l : lines) out.push_back(TrimAll(l));
  return static_cast<int>(out.size()) - 1;
}

// Adds lines exactly as they stand, with neither trimming nor marker. Use it for text whose own
// layout matters, and PlaceInstruction for module code.
void TRouter::ad(const std::string& text) {
  for (const std::string& l : TextToLines(text)) output_.push_back(l);
  if (text.empty()) return;
}

// The non-plain line holds the single character \xB2 instead of being empty. PostProcess deletes
// that character in the variants from rvStepByStep on, and Finish treats a first line made of it
// alone like an empty one.
void TRouter::Nl(bool plain) { output_.push_back(plain ? "" : "\xB2"); }

void TRouter::Line(const std::string& code, const std::string& comment) {
  PlaceInstruction(code, comment, false);
}

// Writes the top of the program in a fixed order: the title comment (C main programs), the
// toolchain's own comment lines, then the inserted text. Without a toolchain the title falls back
// to the page caption and the second part is skipped.
void TRouter::HeaderComments() {
  const IniFile* ini = ctx_.toolchain;
  if (lang_ == 'c' && (mainStart_->Kind & kKindNatureMask) == snMainProgram) {
    const std::string head = ini ? ini->readString("EnTete", "HeaderComment", "") : std::string();
    ad(head.empty() ? "/** Plexo Desk - " + ctx_.pageCaption + " **/" : "/** " + head + " **/");
  }
  for (int n = 0; n <= 25 && ini; ++n) {
    const std::string key = "C" + std::to_string(n);
    // The series ends at the first missing key: with C0, C1 and C3 defined, C3 is not read. The
    // test is on existence, so a key with an empty value still gives a line holding the comment
    // marker alone.
    if (!ini->valueExists("Comment", key)) break;
    ad(commentMarker_ + ini->readString("Comment", key, ""));
  }
  if (!ctx_.insertText.empty()) ad(ctx_.insertText);
}

// Writes the global declarations of all start modules, each block marked with the title of the
// module it comes from, and returns the same text so that the caller can tell whether a separating
// line is needed.
std::string TRouter::Globals() {
  const TDeclLanguage decl{lang_, commentMarker_, ctx_.options.multiLineParam};
  std::string all;
  for (const auto& up : box_.Pbx().Components()) {
    if (up->Typ != ftStart) continue;
    const std::string g = GetDeclLines(*up, 'G', "", decl);
    if (g.empty()) continue;
    // A comma in the declarations means several names, and the French comment then takes its
    // plural "s".
    const std::string comment = std::string("Déclarée") + (g.find(',') != std::string::npos ? "s" : "") +
                                " dans " + Q + FlattenLines(up->Title, " ") + Q;
    all += g;
    PlaceInstruction(g, comment, false);
  }
  return all;
}

// Writes the head of a main program, shared process, sub-program or interrupt routine in the
// target language, then moves module on to the first module after the start. On false, module is
// unchanged and the walk must stop. For C and Pascal main programs it also places the
// sub-programs, which starts nested column walks through PlaceSP.
bool TRouter::pDebut(TFigure*& module) {
  TFigure* start = module;
  startKind_ = start->Kind;
  const std::string marker = Marker(*start);
  const TDeclLanguage decl{lang_, commentMarker_, ctx_.options.multiLineParam};
  const std::string locals = GetDeclLines(*start, 'L', "", decl);
  const int nature = start->Kind & kKindNatureMask;
  const bool comments = ctx_.options.comModules;
  // The main start module's lines that are not declarations go to the program as they
  // stand; true when there was one.
  auto copyOtherLines = [&](const std::string& text) {
    // Stays false when each line was a declaration or an include already present, so the caller
    // adds no separator after nothing.
    bool other = false;
    for (const std::string& l : TextToLines(text))
      if (!isDeclLine(l)) {
        // A header file the toolchain's head already includes is not included twice (a
        // flowchart built from a C text keeps the text's own lines).
        if (TrimAll(l).rfind("#include", 0) == 0 &&
            std::any_of(output_.begin(), output_.end(), [&](const std::string& o) { return TrimAll(o) == TrimAll(l); }))
          continue;
        output_.push_back(l);
        other = true;
      }
    return other;
  };
  if (nature == snMainProgram) {
    if (lang_ == 'b') {
      // This assigns instead of appending: the start module's text becomes the whole program so
      // far, and lines written to output_ earlier are gone.
      output_ = TextToLines(start->Text);
      ad(comments && !ctx_.frenchMode ? "' *** Le code exécutable commence ici ***\r\n" : "\r\n");
      if (output_.empty() || !output_.back().empty()) Nl(true);
    } else if (lang_ == 'c') {
      // With a header file, the program holds just its #include line and the defines and includes
      // below go into the header. Without one they go straight into the program.
      if (headerOK_) {
        // The second line stays empty: the simulation declares the port registers there.
        Nl(false);
        // The compiler opens the header file: it gets the file's real path.
        const PathContext paths = RoutePaths(ctx_);
        output_.push_back("#include <" + resolvePath(fichierProto_, paths) + ">");
        proto_.push_back("// Fichier " + Q + fichierProto_ + Q);
      } else {
        // proto_ is filled even when no file is written, because Finish returns it as the result's
        // header text in both cases.
        proto_.push_back("// Aucun fichier n'est écrit sur le disque");
      }
      proto_.push_back("");
      std::vector<std::string>& defs = headerOK_ ? proto_ : output_;
      // These lettered series stop at the first empty value, so the toolchain must number them
      // without gaps: EquA, EquB, EquD yields two defines. The order of the blocks matters to the
      // C compiler, since the Equ defines precede the includes that may test them and the Mac
      // defines follow the includes.
      for (char c = 'A'; c <= 'Z'; ++c) {
        const std::string v = CleIni("EnTete", std::string("Equ") + c);
        if (v.empty()) break;
        defs.push_back("#define " + v);
      }
      auto includes = [&](const std::string& v) {
        for (int w = 1;; ++w) {
          // One value may name several headers; each word becomes an #include line of its own,
          // with the quotes or angle brackets it was given.
          const std::string word = NthWord(static_cast<uint16_t>(w), v, 2);
          if (word.empty()) break;
          defs.push_back("#include " + word);
        }
      };
      for (char c = 'A'; c <= 'Z'; ++c) {
        const std::string v = CleIni("EnTete", std::string("Inc") + c);
        if (v.empty()) break;
        includes(v);
      }
      for (char c = 'A'; c <= 'Z'; ++c) {
        const std::string v = CleIni("EnTete", std::string("Inc") + c + c);
        if (v.empty()) break;
        includes(v);
      }
      // The simulator's header of the controller the flowchart was drawn for.
      if (ctx_.simulation && !ctx_.simHeader.empty()) defs.push_back("#include \"" + ctx_.simHeader + "\"");
      for (char c = 'A'; c <= 'Z'; ++c) {
        const std::string v = CleIni("EnTete", std::string("Mac") + c);
        if (v.empty()) break;
        defs.push_back("#define " + v);
      }
      if (headerOK_) {
        proto_.push_back("");
        proto_.push_back("// Prototypes des fonctions:");
      }
      // Variables go to the program even when there is a header file, unlike the defines above: a
      // definition in a header would be repeated in each source that includes it.
      for (int n = 0; n <= 255; ++n) {
        const std::string v = CleIni("EnTete", "Var" + std::to_string(n));
        if (v.empty()) break;
        ad(v);
      }
      Nl(false);
      if (copyOtherLines(start->Text)) Nl(false);
      if (!Globals().empty()) Nl(false);
      ad(comments ? "/*** Le code exécutable commence ici ***/\r\n" : "\r\n");
      // Unless main comes first, the routines are written here, ahead of main, and insertLine_ is
      // taken afterwards. It then indexes the line where main's head is about to be written.
      if (!mainFirst_) {
        if (!PlaceSP()) return false;
        insertLine_ = static_cast<int>(output_.size());
      }
      const std::string mainStyle = CleIni("Fonctions", "MainStyle");
      PlaceInstruction(mainStyle, marker + " (Appelé au RESET)", false);
      // The same MainStyle text serves as head and as prototype, so the two cannot disagree.
      if (headerOK_) proto_.push_back(mainStyle + ";");
      output_.push_back("{");
      if (!mainFirst_) Nl(true);
      if (!locals.empty()) {
        ad(locals);
        Nl(false);
      }
    } else {
      const std::string units = CleIni("EnTete", "Unites");
      if (!units.empty()) {
        output_.push_back("Uses " + units);
        Nl(false);
      }
      if (copyOtherLines(start->Text)) Nl(false);
      // Pascal declarations stand in a "Var" section.
      std::string globals;
      // Globals() cannot be used here: it writes while it collects, whereas "Var" must come before
      // the first declaration and must be left out when there is none.
      for (const auto& up : box_.Pbx().Components())
        if (up->Typ == ftStart) globals += GetDeclLines(*up, 'G', "", decl);
      if (!globals.empty()) {
        output_.push_back("Var");
        ad(globals);
        Nl(false);
      }
      if (comments) ad("(**** Le code exécutable commence ici ****)\r\n\xB2\r\n");
      if (!PlaceSP()) return false;
      // The index of the last line written so far, one less than the C branch takes; the maximum
      // keeps it at 0 for an empty program.
      insertLine_ = std::max(0, static_cast<int>(output_.size()) - 1);
      ad(comments ? "\r\n{--- Programme principal ---}" : "\r\n");
      Nl(false);
      Line("Begin", "Programme principal");
    }
  } else if (nature == snSharedProcess) {
    Nl(true);
    // The words "bloc externe" are also a signal to pSequence, which cuts the first line of a
    // module's text right after them.
    if (ctx_.documentName.find('.') != std::string::npos)
      Line(tokens_->BlockBegin, "Processus_partagé");
    else if (ctx_.options.delimExt)
      Line(tokens_->BlockBegin, "bloc externe " + Q + FlattenLines(start->Title, " ") + Q);
    if (!locals.empty()) {
      ad(locals);
      Nl(true);
    } else if (lang_ == 'c' && start->Text.compare(0, 2, "/*") == 0) {
      ad(start->Text);
    }
  } else if (nature == snSubProgram || nature == snComponent) {
    if (lang_ == 'b') {
      // The name made from the title is stored in the module itself, not in a local copy, because
      // PlaceSP reads Symbol again for the routine's closing line.
      if (start->Symbol.empty()) start->Symbol = ExprToName(start->Title);
      // The label is the routine's name, without the type a function's symbol adds.
      ad(NthWord(1, start->Symbol, 2) + ":\r\n");
    } else if (lang_ == 'c') {
      if (ctx_.options.sepFonct) ad("/*__________________________________\r\n*/");
      else Nl(nature == snComponent);
      const std::string name = NthWord(1, start->Symbol, 2);
      std::string type = TrimAll(NthWord(2, start->Symbol, 3));
      // A function without a stated type returns nothing.
      if (type.empty()) type = "void";
      // The width is that of the text before the first parameter, used to align further lines
      // under it: for type "int" and name "add" it is 3 + 3 + 2 = 8, the length of "int add(".
      std::string params =
          GetDeclLines(*start, 'P', std::string(type.size() + name.size() + 2, ' '), decl);
      // A component's program starts with a comment line giving its symbol and the odd words of
      // its parameters, which are the types when each parameter reads "type name". The assignment
      // below replaces what output_ held, so this line becomes the first one.
      if (nature == snComponent && !params.empty()) {
        std::string signature = commentMarker_ + start->Symbol + " ";
        for (int w = 1;; w += 2) {
          const std::string word = NthWord(static_cast<uint16_t>(w), params, 0);
          if (word.empty()) break;
          signature += word + " ";
        }
        output_ = TextToLines(signature + "\r\n");
      }
      // Declarations end with a semicolon, which a parameter list between parentheses cannot take.
      if (!params.empty() && params.back() == ';') params.pop_back();
      // The toolchain's way of writing main decides how an empty parameter list looks: if
      // MainStyle contains "(void)", routines are written the same way.
      if (params.empty() && CleIni("Fonctions", "MainStyle").find("(void)") != std::string::npos)
        params = "void";
      const std::string head = type + " " + name + "(" + params + ")";
      // The brace must stand alone on the line after the head, since ComponentPrototypes
      // recognises routines by that layout. The marker goes to the head line, the first of the
      // two.
      PlaceInstruction(head + "\r\n{", marker, false);
      if (headerOK_) proto_.push_back(DecodeLineBreaks(head) + ";");
      if (!locals.empty()) ad(locals);
      Nl(true);
    } else {
      std::string params = GetDeclLines(*start, 'P', "", decl);
      if (!params.empty()) params = "(" + params + ")";
      // A second word in the symbol is the result type: "Add Integer" gives a Function returning
      // Integer, "Add" a Procedure.
      const std::string w2 = NthWord(2, start->Symbol, 2);
      if (w2.empty()) ad("Procedure " + start->Symbol + params + ";\r\n");
      else ad("Function " + NthWord(1, start->Symbol, 2) + params + ":" + w2 + ";\r\n");
      if (!locals.empty()) ad("Var\r\n" + locals);
      Line("Begin", marker);
    }
  } else if (nature == snInterruptSubProgram) {
    if (lang_ == 'b') {
      ad(start->Symbol + "\r\n");
    } else if (lang_ == 'c') {
      Nl(true);
      Nl(false);
      const std::string text = interruptText(start->Symbol);
      CheckVector(start);
      // No upper bound is set: the first missing or empty Prolog key ends the loop. PlaceSP writes
      // the matching Epilog lines after the routine's end.
      for (int n = 0;; ++n) {
        const std::string v = CleIni("Inter0", "Prolog" + std::to_string(n), text);
        if (v.empty()) break;
        ad(v + "\r\n");
      }
      // The declaration comes wholly from the toolchain, its placeholders filled from the name,
      // type and vector in text; hence the "void" that interruptText supplies for a bare name.
      const std::string declaration = CleIni("Inter0", "Declaration", text);
      PlaceInstruction(declaration, marker, false);
      if (headerOK_) PlaceInstruction(declaration + ";", "Interrupt.", true);
      ad("\r\n {\r\n");
      if (!locals.empty()) ad(locals);
      Nl(true);
      // Save opens the routine's body, after its local declarations; its counterpart Restore is
      // written by PlaceSP just before the closing line.
      const std::string save = CleIni("Inter0", "Save");
      if (!save.empty()) ad(save + "\r\n");
    } else {
      std::string params = GetDeclLines(*start, 'P', "", decl);
      if (!params.empty()) params = "(" + params + ")";
      // The routine's name reads "name [type] vector": a function only with a type.
      if (NthWord(3, start->Symbol, 2).empty())
        ad("Procedure " + NthWord(1, start->Symbol, 2) + params + ";Interrupt;\r\n");
      else
        ad("Function " + NthWord(1, start->Symbol, 2) + params + ":" + NthWord(2, start->Symbol, 2) +
           ";Interrupt;\r\n");
      if (!locals.empty()) ad("Var " + locals);
      ad("Begin\r\n");
    }
  }
  // The checks and nested walks above may have raised an error without returning, so the abort
  // state is tested before module is advanced.
  if (Aborted()) return false;
  TFigure* next = start->DownStream[0];
  if (!next) {
    ErreurNC(start);
    return false;
  }
  previous_ = start;
  module = next;
  return true;
}

// Stays silent when the check would mean nothing: no toolchain, a declaration that does not use
// the vector, or no [Inter1] table to compare with.
void TRouter::CheckVector(const TFigure* start) {
  const IniFile* ini = ctx_.toolchain;
  if (!ini || ini->readString("Inter0", "Declaration", "").find("<Vecteur>") == std::string::npos) return;
  const std::vector<std::string> keys = ini->readSection("Inter1");
  if (keys.empty()) return;
  // A numeric vector must be resolved as CleIni does it, or the check would judge another name
  // than the one written. A number missing from the table stays a number and draws the warning
  // unless a table value starts with it.
  std::string vector = LastWord(start->Symbol);
  if (!vector.empty() && vector[0] >= '0' && vector[0] <= '9')
    vector = NthWord(1, ini->readString("Inter1", vector, vector), 2);
  for (const std::string& key : keys)
    if (NthWord(1, ini->readString("Inter1", key, ""), 2) == vector) return;
  // The compiler takes any name: a routine on an unknown vector is never called.
  Warn("Le sous-programme d'interruption " + Q + FlattenLines(start->Title, " ") + Q + " : " + Q + vector + Q +
       " n'est pas un vecteur d'interruption de la filière ; donner le vecteur (son nom ou son numéro) en "
       "dernier mot du nom du sous-programme");
}

// Fetches the code of a module described by another file. A component's code goes to outOfLine_
// and the module keeps its own text; otherwise the code replaces module->Text and pSequence writes
// it like typed text. False means an error was reported and the caller must give up the module.
bool TRouter::CodeExterne(TFigure* module) {
  const std::string title = FlattenLines(module->Title, " ");
  if (ctx_.frenchMode) {
    Erreur(module, "Impossible de produire un algorithme car une séquence est décrite par un fichier spécifiqiue",
           {}, "La séquence " + Q + title + Q + " est décrite par " + Q + module->File + Q);
    return false;
  }
  std::string path = module->File;
  // The token is replaced together with its backslash, so the folder put in its place must end
  // with a separator of its own. The same holds for the plain concatenation of pageFolder below.
  auto replaceFirst = [&](const std::string& token, const std::string& by) {
    const size_t at = path.find(token);
    if (at != std::string::npos) path.replace(at, token.size(), by);
  };
  replaceFirst("<ProjDir>\\", ctx_.pageFolder);
  replaceFirst("<DirPlexoria>\\", ctx_.dataRoot);
  const PathContext paths = RoutePaths(ctx_);
  std::string real = resolvePath(path, paths);
  std::string text;
  // This read serves to find out whether the file can be opened; its bytes are replaced below by
  // the text ReadHeaderText extracts. The second attempt looks for the bare file name in the
  // page's folder, which finds a file kept beside the flowchart although its stored path no longer
  // fits.
  if (!readFileBytes(real, text)) {
    path = ctx_.pageFolder + storedFileName(path);
    real = resolvePath(path, paths);
    if (!readFileBytes(real, text)) {
      Erreur(nullptr, "Fichier non trouvé : " + shownPath(path), {},
             "L'algorithme associé à ce processus est introuvable");
      return false;
    }
  }
  text = ReadHeaderText(real);
  if (text.empty()) {
    Erreur(module, "L'algorigramme associé à " + Q + shownPath(path) + Q + " est vide");
    // Yes: the caller opens that flowchart once the routing is over.
    if (ShowMsg("Pour être compatible avec cette version, l'algorigramme partagé:\r" + Q + shownPath(path) + Q +
                    "\rdoit être chargé, routé et sauvé\r\rLe charger maintenant ?",
                1))
      sourceToLoad_ = path;
    return false;
  }
  std::vector<std::string> lines = TextToLines(text);
  if ((module->Kind & kKindNatureMask) == snComponent) {
    // The component's routines go once beside the program's own; the module keeps its call.
    if (!components_.insert(real).second) return true;
    if (!lines.empty()) lines.erase(lines.begin());  // the line saying what the file holds
    while (!lines.empty() && TrimAll(lines.back()).empty()) lines.pop_back();
    // Its module markers number the modules of its own file, not of this document: dropped.
    for (std::string& l : lines) {
      // A marker is a comment holding a number followed by a backquoted title. The last comment
      // marker before the first backquote is examined, and the line is cut there if nothing but
      // digits lie between: with "//", "x(); // 12 `Init`" becomes "x();", while "x(); // see
      // `Init`" is kept.
      const size_t quote = l.find('`');
      const size_t mark = quote == std::string::npos ? std::string::npos : l.rfind(commentMarker_, quote);
      if (mark == std::string::npos) continue;
      const std::string number = TrimAll(l.substr(mark + commentMarker_.size(), quote - mark - commentMarker_.size()));
      if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
        l = TrimEnd(l.substr(0, mark));
    }
    outOfLine_.push_back("\xB2");
    outOfLine_.insert(outOfLine_.end(), lines.begin(), lines.end());
    outOfLine_.push_back("\xB2");
    if (headerOK_ && lang_ == 'c') ComponentPrototypes(lines);
    return true;
  }
  // A call module loses the first line of the text whatever it contains; other modules lose just
  // their leading blank lines.
  if (module->Look == flCall) {
    if (!lines.empty()) lines.erase(lines.begin());
  } else {
    while (!lines.empty() && TrimAll(lines.front()).empty()) lines.erase(lines.begin());
  }
  while (!lines.empty() && TrimAll(lines.back()).empty()) lines.pop_back();
  // The line break is CR LF because PlaceInstruction and pSequence find the end of the first line
  // by its CR.
  std::string code;
  for (const std::string& l : lines) code += (code.empty() ? "" : "\r\n") + l;
  module->Text = code;
  if (code.empty()) {
    Erreur(module, "L'algorithme associé à " + Q + shownPath(path) + Q + "\rne contient aucun code exécutable.");
    return false;
  }
  return true;
}

// Derives prototypes from the layout pDebut writes. The head must fit on one line: "int add(int a)
// // M" followed by "{" gives "int add(int a);".
void TRouter::ComponentPrototypes(const std::vector<std::string>& lines) {
  // A routine's head stands at the first column, its body's brace on the next line.
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.empty() || l[0] == ' ' || l[0] == '\t' || TrimAll(lines[i + 1]).compare(0, 1, "{") != 0) continue;
    // Cutting at the comment marker removes the module marker, which would otherwise hide the
    // closing parenthesis tested next. The search for "(" also rules out an empty head before
    // back() is called.
    const std::string head = TrimAll(l.substr(0, l.find(commentMarker_)));
    if (head.find('(') != std::string::npos && head.back() == ')') proto_.push_back(head + ";");
  }
}

// Loads the text of sequences described by a file into their modules. A file that yields nothing
// leaves the module's present text in place and reports no error; CodeExterne does the reporting
// when the walk gets there.
void TRouter::TextesFromFiles() {
  const PathContext paths = RoutePaths(ctx_);
  for (const auto& up : box_.Pbx().Components()) {
    if (Aborted()) return;
    // A component module's text is its call; the component's code is placed out of line.
    if (up->Typ != ftSequence || up->File.empty() || (up->Kind & kKindNatureMask) == snComponent) continue;
    std::string path = up->File;
    const size_t at = path.find("<DirPlexoria>\\");
    // 14 is the length of the token including its backslash.
    if (at != std::string::npos) path.replace(at, 14, ctx_.dataRoot);
    const std::string text = ReadHeaderText(resolvePath(path, paths));
    if (!text.empty()) up->Text = text;
  }
}

// Writes one sequence module between its loop bounds and moves module on to the next one. On
// failure module stays where it is.
bool TRouter::pSequence(TFigure*& module) {
  TFigure* m = module;
  // The iteration end of an open test that leaves its loop is written when the test closes.
  if (m->Look == flIterationEnd)
    for (int d = 1; d <= depth_; ++d)
      if (frames_[d].pendingExit == m) {
        // The module is passed over here without being written. pTest clears pendingExit before it
        // calls back for the same module, so that second visit goes on to the normal writing
        // below.
        if (!m->DownStream[0]) {
          ErreurNC(m);
          return false;
        }
        previous_ = m;
        module = m->DownStream[0];
        return !Aborted();
      }
  BorneBoucle(m, 0);
  if (!m->File.empty() && !CodeExterne(m)) return false;
  const std::string title = FlattenLines(m->Title, " ");
  if (TrimAll(m->Text).empty()) {
    // A module with a file that is not a component cannot be blank here, since CodeExterne has
    // already refused an empty text; a component's own text is its call and may be missing.
    if (m->File.empty() || (m->Kind & kKindNatureMask) == snComponent)
      Warn("Aucun code exécutable pour la séquence " + Q + title + Q);
  } else if (m->Kind & kKindAssembler) {
    const std::string enc = CleIni("Separateurs", "Encapsulation");
    if (!asmStart_.empty()) output_.push_back(asmStart_);
    const std::vector<std::string> lines = TextToLines(m->Text);
    // With a double quote as Encapsulation, the lines nop and cli are written as "nop\n" and
    // "cli": the last one takes no line break. The marker goes on the first line alone.
    for (size_t i = 0; i < lines.size(); ++i) {
      // Lines written as C strings are joined into one text: each ends with its line break.
      const std::string separator = asmStringLines() && i + 1 < lines.size() ? "\\n" : "";
      PlaceInstruction(enc + lines[i] + separator + enc, i == 0 ? Marker(*m) : std::string(), false);
    }
    if (!asmEnd_.empty()) output_.push_back(asmEnd_);
  } else {
    std::string code = m->Text;
    const size_t eol = code.find('\r');
    const std::string first = code.substr(0, eol);
    // Whatever follows "bloc externe" on the first line is dropped, such as the title pDebut put
    // there, before this module's own marker is added; 12 is the length of those words. The
    // remaining lines are kept.
    const size_t ext = first.find("bloc externe");
    if (ext != std::string::npos)
      code = first.substr(0, ext + 12) + (eol == std::string::npos ? std::string() : code.substr(eol));
    PlaceInstruction(code, Marker(*m), false);
  }
  BorneBoucle(m, 1);
  TFigure* next = m->DownStream[0];
  if (!next) {
    ErreurNC(m);
    return false;
  }
  previous_ = m;
  module = next;
  return !Aborted();
}

// Writes what the structure analysis placed before (side 0) or after (side 1) a module. Values
// without a case below, such as the default 1, write nothing.
void TRouter::BorneBoucle(TFigure* module, int side) {
  const TRouteInfo& i = info(module);
  // The label comes ahead of the loop head, so that a jump to the module also runs what is written
  // before it.
  if (side == 0 && i.LabelNo != 255) output_.push_back("Label_" + std::to_string(i.LabelNo) + ":");
  switch (i.Bound[side]) {
    // In C the loop head needs a brace to open its block, which the matching tail closes again;
    // the other languages' repeat loop brackets its body by itself.
    case 3:
      output_.push_back(tokens_->RepeatHead);
      if (lang_ == 'c') output_.push_back(tokens_->BlockBegin);
      break;
    case 6:
      if (side == 1) {
        if (lang_ == 'c') Line(tokens_->BlockEnd, "Fin de " + Q + tokens_->RepeatHead + Q);
        output_.push_back(tokens_->EndlessTail + tokens_->StatementEnd);
      }
      break;
    case 8: {
      // The loop's head: the labelled module this one goes back to.
      const TFigure* target = module->DownStream[0];
      if (module->Typ == ftDecision) {
        // A test has two destinations; the first is taken if it has a label, otherwise the second,
        // whose label is then checked below. A target without a label gives a jump to "?", which
        // shows the gap in the program text.
        const TRouteInfo& ti = info(module);
        target = ti.Dest[0] && info(ti.Dest[0]).LabelNo != 255 ? ti.Dest[0] : ti.Dest[1];
      }
      if (target && info(target).LabelNo != 255)
        Line(tokens_->JumpTo + "Label_" + std::to_string(info(target).LabelNo) + tokens_->StatementEnd,
             "Vers " + FlattenLines(target->Title, " "));
      else
        Line(tokens_->JumpTo + " ?", "Destination inconnue");
      break;
    }
    case 9:
      Line(tokens_->BlockEnd, "Fin de " + Q + FlattenLines(module->Title, " ") + Q);
      break;
    default:
      break;
  }
}

// Called three times per test: phase 0 writes the head, phase 1 what separates the two branches,
// another value what closes the second. Prop[0] governs the first two phases and Prop[1] the last,
// so a form added to one phase needs its counterpart in the others.
bool TRouter::pTest(TFigure* test, int phase) {
  const std::string title = FlattenLines(test->Title, " ");
  const bool basic = lang_ == 'b';
  const std::string cond = (basic ? " " : "(") + TrimAll(test->Text) + (basic ? " " : ")");
  // Two unconnected outputs are let through by this check, which concerns outputs that both lead
  // to the same module.
  if (test->DownStream[0] && test->DownStream[0] == test->DownStream[1]) {
    Erreur(test,
           "décision " + Q + title + Q + " : Séquences " + Q + "if" + Q + " et " + Q + "else" + Q +
               " vides ou identiques.",
           "La condition " + Q + test->Text + Q + " produirait un code inutile .",
           "Les liens " + Q + "Oui" + Q + " et " + Q + "Non" + Q + " ne peuvent converger directement.");
    return false;
  }
  const TRouteInfo& ti = info(test);
  const std::string negated = tokens_->Contraire(cond);
  const TToolSource& t = *tokens_;
  // Pascal's "While(" head takes the parenthesised condition after a blank.
  const std::string whileHead = lang_ == 'p' && t.WhileHead == "While(" ? "While " : t.WhileHead;
  const std::string marker = Marker(*test);
  auto jump = [&](int output, const std::string& unknown) {
    const TFigure* d = ti.Dest[output];
    if (d && info(d).LabelNo != 255)
      Line(t.JumpTo + "Label_" + std::to_string(info(d).LabelNo) + t.StatementEnd,
           "Vers " + FlattenLines(d->Title, " "));
    else
      Line(t.JumpTo + " ?", unknown);
  };
  const bool assembler = (test->Kind & kKindAssembler) != 0;
  // The loop exit belongs to this test only if it is the innermost open one; the other phases then
  // put the exit statement inside the IF and leave the exit module until the test is closed.
  TFigure* const pending = depth_ > 0 && frames_[depth_].test == test ? frames_[depth_].pendingExit : nullptr;
  const std::string exitComment =
      pending ? "Sortie de boucle " + Q + FlattenLines(pending->Title, " ") + Q : std::string();
  // An assembler test jumps to the label of its second branch; the first branch jumps over
  // the second one to the label that ends the test.
  const std::string asmElse = "AsmElse" + std::to_string(test->Number);
  const std::string asmEnd = "AsmFin" + std::to_string(test->Number);
  if (phase == 0) {
    BorneBoucle(test, 0);
    if (assembler) {
      if (!AsmTest(test, asmElse)) return false;
      output_.push_back(t.BlockBegin);
    } else {
      // 1 and 8 are a plain IF, 4 a loop tested at its head, 5 a loop tested at its end and 7 a
      // one-line IF that leaves the loop. 2 writes nothing here; its loop tail comes in phase 1.
      switch (ti.Prop[0]) {
        case 1:
        case 8:
          Line(t.IfHead + cond + t.IfThen, marker);
          output_.push_back(t.BlockBegin);
          break;
        case 2:
          break;
        case 4:
          Line(whileHead + (ti.Invert ? negated : cond) + t.WhileDo, marker);
          output_.push_back(t.BlockBegin);
          break;
        case 5:
          if (lang_ == 'c') output_.push_back(t.BlockEnd);
          // C repeats while the condition holds, Basic and Pascal until it holds, so they need the
          // opposite condition. For "(x>0)" without Invert, C keeps it and Pascal negates it; with
          // Invert the roles are exchanged.
          Line(t.RepeatTail + (((lang_ != 'c') != ti.Invert) ? negated : cond) + t.StatementEnd, marker);
          break;
        case 7:
          Line(t.IfHead + (ti.Invert ? negated : cond) + t.IfThen, marker);
          Line(t.LoopExit, "Sortir de la boucle");
          break;
        default:
          output_.push_back(t.BlockBegin);
          break;
      }
    }
  } else if (phase == 1) {
    switch (ti.Prop[0]) {
      case 2:
      case 3:
      case 7:
        if (pending) break;
        if (lang_ == 'c') Line(t.BlockEnd, "Fin de " + Q + t.RepeatHead + Q);
        output_.push_back(t.EndlessTail + t.StatementEnd);
        break;
      case 4: {
        // Named after the loop's own head word ("while", "While"), not the repeat loop's tail.
        std::string head = TrimAll(t.WhileHead);
        if (!head.empty() && head.back() == '(') head = TrimAll(head.substr(0, head.size() - 1));
        Line(t.WhileEnd, "Fin de " + Q + head + Q);
        break;
      }
      case 8:
      case 1:
        if (ti.Prop[0] == 8) jump(0, "Destination inconnue");
        if (!pending) Line(t.BlockEnd, "Fin branche IF " + Q + title + Q);
        // Phase 0 fails for an assembler test unless both Prop values are 1 and no loop exit is
        // pending, so this layout handles just the plain two-branch case. The first branch jumps
        // to the end label so as not to run into the second.
        if (assembler) {
          // The label the assembler test jumps to opens the second branch's block.
          Line(t.JumpTo + asmEnd + t.StatementEnd);
          Line(asmElse + ":", "decision '" + title + "'");
          output_.push_back(t.BlockBegin);
        } else if (pending) {
          // Places the loop exit on the right side of the IF. If it is on the test's own branch,
          // or the condition is not inverted, it closes the first branch and no ELSE is opened.
          // Otherwise the ELSE opened below receives it in the last phase, whose condition must
          // remain the exact opposite of this one.
          const bool own = frames_[depth_].test == test && ti.ExitOwn;
          if (own || !ti.Invert) Line(t.LoopExit, exitComment);
          Line(t.BlockEnd, "Fin branche IF " + Q + title + Q);
          if (ti.Invert && !own) {
            Line(t.IfElse, Q + title + Q);
            output_.push_back(t.BlockBegin);
          }
        } else {
          Line(t.IfElse, Q + title + Q + " decision");
          output_.push_back(t.BlockBegin);
        }
        break;
      default:
        break;
    }
  } else {
    switch (ti.Prop[1]) {
      case 6:
        if (lang_ == 'c') Line(t.BlockEnd, "Fin de " + Q + t.RepeatHead + Q);
        output_.push_back(t.EndlessTail + t.StatementEnd);
        break;
      case 8:
      case 1:
        if (ti.Prop[1] == 8) jump(1, " destination inconnue..");
        if (assembler) {
          Line(t.BlockEnd, "Fin branche ELSE " + Q + title + Q);
          // A C label must be followed by a statement, and a closing brace may come next; the
          // empty statement provides one.
          Line(asmEnd + ":" + (lang_ == 'c' ? " ;" : ""));
        } else if (!pending) {
          Line(t.IfEnd, "Fin branche ELSE " + Q + title + Q);
        } else if (ti.Invert && !ti.ExitOwn) {
          Line(t.LoopExit, exitComment);
          Line(t.IfEnd, "Fin branche ELSE " + Q + title + Q);
        }
        break;
      default:
        break;
    }
    if (pending) {
      // Cleared before the call, or pSequence would again pass over the module as pending. The
      // local m takes the advance, so the caller's position in the walk is untouched.
      frames_[depth_].pendingExit = nullptr;
      TFigure* m = pending;
      if (!pSequence(m)) return false;
    }
    BorneBoucle(test, 1);
  }
  return !Aborted();
}

// The comparison is with exactly one double quote; an encapsulation of several characters does not
// count as C strings and makes AsmTest refuse the test in C.
bool TRouter::asmStringLines() const {
  return lang_ == 'c' && CleIni("Separateurs", "Encapsulation") == "\"";
}

bool TRouter::AsmTest(TFigure* test, const std::string& elseLabel) {
  const TRouteInfo& ti = info(test);
  const std::string title = FlattenLines(test->Title, " ");
  const size_t paren = asmStart_.rfind('(');
  std::string why;
  // The jump layout needs two branches that meet again, walked with output 0 first and with no
  // loop exit waiting, as the assembler text can name just one other label, that of the second
  // branch.
  if (ti.Prop[0] != 1 || ti.Prop[1] != 1 || ti.PFlag || (depth_ > 0 && frames_[depth_].pendingExit)) {
    why = "elle ne peut que choisir entre deux branches qui se rejoignent";
  } else if (lang_ == 'p' || (lang_ == 'c' && (!asmStringLines() || paren == std::string::npos))) {
    why = "la filière ne permet pas à l'assembleur de sauter vers une étiquette du programme";
    // Counted apart from errors in the flowchart itself: Finish reports toolchainLimit when the
    // errors are exclusively of this kind.
    ++limitCount_;
  }
  if (!why.empty()) {
    Erreur(test, "Décision en assembleur " + Q + title + Q + " : " + why, {},
           "Écrire cette décision dans le langage de la filière");
    return false;
  }
  // The first "else" in the text is the jump target: for test number 5, "jne else" becomes "jne
  // AsmElse5". The search is for the bare letters, so an "else" inside an earlier word would be
  // taken.
  std::string code = test->Text;
  if (lang_ != 'c') {
    // The assembler sees the program's labels: "else" names the second branch's.
    if (const size_t at = code.find("else"); at != std::string::npos) code.replace(at, 4, elseLabel);
    if (!asmStart_.empty()) output_.push_back(asmStart_);
    PlaceInstruction(code, Marker(*test), false);
    if (!asmEnd_.empty()) output_.push_back(asmEnd_);
    return true;
  }
  // C: the assembler jumps to a C label through a goto operand of the asm statement, whose
  // text then takes "%" doubled.
  std::string head = asmStart_;
  // Both "asm (" and "asm(" become "asm goto (". The parenthesis is known to exist here, because C
  // toolchains without one were refused above.
  head.insert(paren, paren > 0 && head[paren - 1] == ' ' ? "goto " : " goto ");
  output_.push_back(head);
  std::vector<std::string> lines = TextToLines(code);
  bool replaced = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string l = TrimAll(lines[i]);
    // Quotes the user typed around a line are removed because the writing step below puts its own
    // around it.
    if (l.size() >= 2 && l.front() == '"' && l.back() == '"') l = l.substr(1, l.size() - 2);
    // Searching on from two places further skips the pair just made: "mov %eax" becomes "mov
    // %%eax".
    for (size_t at = l.find('%'); at != std::string::npos; at = l.find('%', at + 2)) l.insert(at, 1, '%');
    // Must follow the doubling, because the "%" of "%l[...]" is an operand reference and has to
    // stay single. The flag limits the replacement to one for the whole text.
    if (const size_t at = replaced ? std::string::npos : l.find("else"); at != std::string::npos) {
      l.replace(at, 4, "%l[" + elseLabel + "]");
      replaced = true;
    }
    PlaceInstruction("\"" + l + (i + 1 < lines.size() ? "\\n" : "") + "\"", i == 0 ? Marker(*test) : std::string(),
                     false);
  }
  // The colons leave the output, input and clobber lists empty; the label list is the fourth part
  // of an asm goto statement.
  output_.push_back(": : : : " + elseLabel);
  if (!asmEnd_.empty()) output_.push_back(asmEnd_);
  return true;
}

void TRouter::EndOfMain() {
  const int nature = mainStart_->Kind & kKindNatureMask;
  const TToolSource& t = *tokens_;
  if (nature == snMainProgram && lang_ == 'c') {
    if (ctx_.simulation) {
      // The simulation's return carries the number and title of the end module in the same form as
      // a module marker.
      std::string mark = std::to_string(endNumber_) + " `" + FlattenLines(endTitle_, " ") + "`";
      Line("return;", mark);
    } else {
      const std::string ret = CleIni("Fonctions", "MainReturn");
      // A last module that already returns (a flowchart built from a C text) is not
      // followed by a second return.
      std::string last;
      // Goes back to the last non-empty line. Just its beginning is compared, so a module marker
      // after the return does not matter.
      for (auto it = output_.rbegin(); it != output_.rend() && last.empty(); ++it) last = TrimAll(*it);
      if (!ret.empty() && last.rfind(TrimAll(ret), 0) != 0) Line(ret);
    }
    Line(t.RoutineEnd, "Fin de la fonction " + Q + "main" + Q);
    // The block check comes after the closing line, so that this line counts in the balance.
    SecuPaire(t.BlockBegin, t.BlockEnd, "main");
  } else if (nature == snMainProgram && lang_ == 'p') {
    Line("End.", "Fin du programme");
    SecuPaire(t.BlockBegin, t.BlockEnd, "main");
  } else if (nature == snMainProgram && lang_ == 'b') {
    SecuPaire(t.BlockBegin, t.BlockEnd, "main");
  } else if (nature == snSharedProcess && ctx_.options.delimExt) {
    Line(t.RoutineEnd, "Fin bloc externe " + Q + FlattenLines(mainStart_->Title, " ") + Q);
  }
}

// Writes the sub-programs, components and interrupt routines on the start stack, one column walk
// each, with their closing lines. Returns true without writing when the stack holds nothing but
// shared processes; false stops the caller as well.
bool TRouter::PlaceSP() {
  bool any = false;
  for (const TFigure* s : starts_)
    if ((s->Kind & kKindNatureMask) != snSharedProcess) any = true;
  if (!any) return true;
  if (ctx_.frenchMode) {
    Erreur(nullptr, "Impossible de produire un algorithme car l'algorigramme contient des sous-programmes");
    return false;
  }
  if (ctx_.options.comModules && mainCount_ > 0) {
    if (lang_ == 'b') ad("Sleep  ' Sécurité\r\n'--- Sous-programmes ---");
    else if (lang_ == 'c' && mainFirst_) ad("\xB2\r\n/*** Autres fonctions ***/");
    else if (lang_ == 'p') ad("{--- Procédures et fonctions ---}\r\n");
  }
  // The column walk keeps its own frames: save those of the walk that called us.
  const auto frames = frames_;
  const int depth = depth_;
  const int turns = turnCount_;
  for (TFigure* s : starts_) {
    const int nature = s->Kind & kKindNatureMask;
    if (nature == snSharedProcess) continue;
    // The offset of this routine in the joined program text, so that the block check starts there:
    // each line counts its length plus 2 for CR LF. Lines of 3 and 0 characters give 5 + 2 = 7.
    secuFrom_ = 0;
    for (const std::string& l : output_) secuFrom_ += l.size() + 2;
    ScruteColonne(s);
    if (Aborted()) return false;
    if (nature == snInterruptSubProgram) {
      // Has to precede the routine's closing line to be part of its body; the Epilog lines come
      // after it.
      const std::string restore = CleIni("Inter0", "Restore");
      if (!restore.empty()) ad(restore + "\r\n");
    }
    Line(tokens_->RoutineEnd, "Fin de " + Q + NthWord(1, s->Symbol, 2) + Q);
    if (lang_ == 'c') {
      SecuPaire(tokens_->BlockBegin, tokens_->BlockEnd, NthWord(1, s->Symbol, 2));
      if (nature == snInterruptSubProgram)
        for (int n = 0;; ++n) {
          const std::string v = CleIni("Inter0", "Epilog" + std::to_string(n), interruptText(s->Symbol));
          if (v.empty()) break;
          ad(v);
        }
    }
  }
  // pDebut calls in the middle of main's own walk, which goes on with these values once the
  // routines are written.
  frames_ = frames;
  depth_ = depth;
  turnCount_ = turns;
  Nl(false);
  return true;
}
