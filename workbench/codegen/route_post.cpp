// The end of a routing: joins of split keywords, the end mark of the language, comment and
// blank-line removal, indentation, block optimisation, comment alignment, the invalid-text
// form, and the header file.

#include <filesystem>

#include "codegen/route_state.h"
#include "codegen/tool_source.h"
#include "common/common_services.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/macro.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/path_resolver.h"

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    pos += to.size();
  }
}

// True when real lies inside folder (both real paths; folder need not end with "/").
bool isInside(const std::string& real, const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  const auto f = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return false;
  const auto p = std::filesystem::weakly_canonical(real, ec);
  if (ec) return false;
  auto fi = f.begin(), pi = p.begin();
  for (; fi != f.end(); ++fi, ++pi) {
    if (fi->empty()) continue;
    if (pi == p.end() || *fi != *pi) return false;
  }
  return pi != p.end();
}

}  // namespace

void TRouter::PostProcess() {
  std::string text = LinesToText(output_);
  if (lang_ == 'b') {
    replaceAll(text, "Break Endif", "Break\r\nEndif");
    replaceAll(text, "Then Else", "Then\r\nElse");
  } else if (lang_ == 'c') {
    replaceAll(text, "do{ ", "do\r\n{");
  } else if (lang_ == 'p') {
    replaceAll(text, "While True Do Begin", "While True Do\r\nBegin");
  }
  output_ = TextToLines(text);
  if (ctx_.variant >= rvStepByStep) {
    for (std::string& l : output_) DeleteAllOf(l, "\xB2");
    if (ctx_.variant == rvStepByStep) ShowMsg("Routage terminé", 0);
    if (ctx_.variant == rvNoOptimisation) return;
  }
  output_.push_back("");
  if (mainCount_ > 0) {
    if (lang_ == 'b') {
      if (!sharedProcess_ && !ctx_.frenchMode) output_.push_back("End");
    } else if (lang_ == 'c') {
      if (sharedProcess_) output_.push_back("");
      for (const std::string& l : TextToLines(endText_)) output_.push_back(l);
      if (!sharedProcess_) {
        output_.push_back("");
        output_.push_back("/* Fin du texte */");
      }
    } else if (lang_ == 'p') {
      output_.push_back(sharedProcess_ ? "" : "{ Fin du texte }");
    }
  }
  TToolSource::SupprimeCommentaires(output_, bodyStart_);
  const int largest = TToolSource::Indente(output_, 2, lang_);
  TToolSource::SupprimeLignesVides(output_, bodyStart_ & 0xFF);
  if (lang_ != 'b' && ctx_.options.optimBloc) {
    // A function body keeps its braces even when it holds one statement: the braces that
    // open at the first column (function level after indentation) are hidden from the
    // block optimisation.
    const char kKeep = '\x01';
    if (lang_ == 'c')
      for (std::string& l : output_)
        if (l.compare(0, 1, "{") == 0) l.insert(1, 1, kKeep);
    tokens_->SupprimeBlocsVides(output_);
    tokens_->SupprimeBlocsSimples(output_);
    for (std::string& l : output_)
      if (l.size() > 1 && l[1] == kKeep) l.erase(1, 1);
  }
  TToolSource::AligneCommentaires(output_, static_cast<uint8_t>(ctx_.options.comModules ? largest : 0),
                                  bodyStart_);
}

void TRouter::Finish(TRouteResult& result) {
  const bool aborted = AbortFlag != 0;
  std::string text;
  if (aborted) {
    text = "\r\n\"" + ctx_.documentName + "\"\r\n\"Algorithme invalide\"";
  } else {
    text = LinesToText(output_);
    if (ctx_.variant != rvNoOptimisation) {
      replaceAll(text, "!!", "");
      if (!sharedProcess_ && !ctx_.batch) {
        std::vector<std::string> lines = TextToLines(text);
        if (!lines.empty()) {
          if (mainCount_ == 0) {
            // A file of shared sub-programs says so on a comment line of its own.
            const std::string mark = "Plexo Desk - Sous programme partagé";
            const std::string line = lang_ == 'c'   ? "/* " + mark + " */"
                                     : lang_ == 'p' ? "{ " + mark + " }"
                                                    : commentMarker_ + " " + mark + commentEnd_;
            if (TrimAll(lines[0]).empty() || lines[0] == "\xB2") lines[0] = line;
            else lines.insert(lines.begin(), line);
          } else if (ctx_.toolchain && ctx_.toolchain->readString("EDI", "GestEv", "") == "1") {
            lines[0] = "/** Plexo Desk - " + ctx_.pageCaption + " **/";
          }
        }
        text = LinesToText(lines);
      }
    }
  }
  result.program = text;
  result.header = LinesToText(proto_);
  result.aborted = aborted;
  result.blockOK = blockOK_ && !aborted;
  result.toolchainLimit = limitCount_ > 0 && limitCount_ == errorCount_;
  // The header file goes only inside the project, flowchart or data folders, replaced
  // through a temporary file.
  if (headerOK_ && !aborted && ctx_.variant != rvNoOptimisation) {
    const PathContext paths = RoutePaths(ctx_);
    const std::string real = resolvePath(fichierProto_, paths);
    const std::string data = resolvePath(ctx_.dataRoot, paths);
    const std::string page = ctx_.pageFolder.empty() ? std::string() : resolvePath(ctx_.pageFolder, paths);
    if (isInside(real, data) || isInside(real, page)) {
      result.headerFile = fichierProto_;
      if (!writeFileAtomic(real, result.header))
        Warn("Le fichier d'en-tête " + std::string("\"") + fichierProto_ + "\" n'a pas pu être écrit");
    } else {
      Warn("Le fichier d'en-tête " + std::string("\"") + fichierProto_ +
           "\" est hors des dossiers du projet : il n'est pas écrit");
    }
  }
  result.messages = messages_;
  result.steps = steps_;
  result.sourceToLoad = sourceToLoad_;
  result.grid = grid_;
}
