/*
 * Free functions for starting the program and for the files it reads and writes: sorting command
 * arguments, filling the data folder, keeping the recent list, and saving text or flowcharts. They
 * share no state; the configuration and error text are passed in by the caller. Stored paths may
 * use backslashes and are compared or resolved through helpers, while real paths go straight to
 * the file system. The saving functions put the previous content in a ".bak" file before replacing
 * it, when a backup applies.
 */
#include "shell/startup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "codegen/route_form.h"
#include "common/common_services.h"
#include "common/config.h"
#include "common/files.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/flowchart_stream.h"
#include "flowchart/flowchart_text.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/path_resolver.h"

namespace fs = std::filesystem;

namespace {

std::string fileNamePart(const std::string& path) {
  const size_t sep = path.find_last_of("\\/");
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '?'; }

}  // namespace

// The last two digits follow the point: 712 gives "7.12" and 45 gives ".45". Zero gives an empty
// text.
std::string VersionStr(uint16_t number) {
  if (number == 0) return {};
  std::string digits = std::to_string(number);
  if (digits.size() < 2) digits.insert(0, "0");
  return digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
}

TCommandArg ClassifyArgument(const std::string& arg) {
  TCommandArg r;
  if (arg.size() < 2) return r;
  // Exactly two characters: "/a" is a switch, while "/ab" goes on as a file name. Every ASCII
  // letter passes here; ForwardedKey decides which ones mean something to a running instance.
  if (arg.size() == 2 && (arg[0] == '/' || arg[0] == '-') && isLetter(arg[1])) {
    r.kind = TCommandArg::Switch;
    r.letter = arg[1];
    return r;
  }
  // A C source opens as a C text page; another name holding ".c" opens nothing.
  const std::string name = cp1252Lower(fileNamePart(arg));
  // "prog.cfg" holds ".c" but has neither accepted extension, so it is ignored; "main.cpp" is
  // kept.
  const std::string ext = cp1252Lower(extractFileExt(arg));
  r.kind = name.find(".c") == std::string::npos || ext == ".c" || ext == ".cpp" ? TCommandArg::File
                                                                                : TCommandArg::Ignored;
  return r;
}

// Case matters: 'T' and 't' are different commands, and 'A' and 'P' share one key. Zero marks an
// unknown letter, which IsForwardedSwitch relies on, so no real key may be zero.
char ForwardedKey(char letter) {
  switch (letter) {
    case '?': return '?';
    case 'a': return 'a';
    case 'A': return 'b';
    case 'P': return 'b';
    case 'T': return 'c';
    case 'D': return 'd';
    case 'E': return 'e';
    case 't': return 't';
    default: return 0;
  }
}

bool IsForwardedSwitch(char letter) { return ForwardedKey(letter) != 0; }

std::string UsageText() {
  return "Plexoria [/?aADEptT]\r\r? : aide\ra : affecter des bits\rA : constructruire appli AVR\r"
         "D : delai. Temporisation\rE : évaluer une expression\rP : constructruire appli PIC\r"
         "t : tester des bits\rT : créer une table";
}

char ReopenKind(const std::string& storedPath) {
  if (cp1252Lower(extractFileExt(storedPath)) == ".org") return 0;
  return LastChar(storedPath);
}

// Can be run again on a folder in use, because whatever already exists there is left alone. False
// only means that the root is not a usable folder; a file that could not be copied does not change
// the result.
bool ProvisionDataRoot(const std::string& templateFolder, const std::string& root,
                       const std::string& interpreter) {
  std::error_code ec;
  fs::create_directories(root, ec);
  if (!fs::is_directory(root, ec)) return false;
  const fs::path from(templateFolder);
  if (fs::is_directory(from, ec)) {
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      const fs::path target = fs::path(root) / fs::relative(it->path(), from, ec);
      if (ec) break;
      // Kept apart from ec, which ends the loop: one entry that fails must not stop the copying of
      // the rest.
      std::error_code e2;
      if (fs::exists(fs::symlink_status(target, e2))) continue;  // never replace the user's
      // The iterator gives a folder before its contents, so the target folder is tried before the
      // files that go into it.
      if (it->is_directory(e2))
        fs::create_directories(target, e2);
      else
        fs::copy_file(it->path(), target, fs::copy_options::skip_existing, e2);
    }
    ec.clear();
  }
  // The folders the student saves into, which the template may ship empty (or not at all).
  for (const char* folder : {"Composants", "Projets"}) {
    std::error_code e2;
    // symlink_status looks at the link itself, so even a link whose target is absent counts as
    // present and is kept.
    if (!fs::exists(fs::symlink_status(fs::path(root) / folder, e2))) fs::create_directories(fs::path(root) / folder, e2);
  }
  if (!interpreter.empty()) {
    const fs::path link = fs::path(root) / "Bin" / "Plexoria.Sim";
    fs::create_directories(link.parent_path(), ec);
    const fs::file_status st = fs::symlink_status(link, ec);
    // Only a link that leads nowhere is replaced, as when the interpreter has moved. A working
    // link or an ordinary file in that place stays.
    const bool dangling = fs::is_symlink(st) && !fs::exists(link, ec);
    if (dangling) fs::remove(link, ec);
    if (!fs::exists(fs::symlink_status(link, ec))) fs::create_symlink(interpreter, link, ec);
  }
  return true;
}

// Returns the stored name of the first item not found, or an empty text when all are there. The
// root must end with a separator, because the names are appended to it as they are.
std::string MissingInstallItem(const std::string& root) {
  struct Item {
    const char* stored;
    bool folder;
  };
  static const Item kItems[] = {{"doc\\ExList", true}, {"doc\\c.txt", false},
                                {"Structures\\256.gif", false}};
  const std::string storedRoot = utf8ToCp1252(root);
  for (const Item& item : kItems) {
    std::error_code ec;
    const fs::path real(resolvePath(storedRoot + item.stored));
    const bool ok = item.folder ? fs::is_directory(real, ec) : fs::is_regular_file(real, ec);
    if (!ok) return item.stored;
  }
  return {};
}

std::string FirstUseQuestion(const std::string& storedRoot) {
  return "Première utilisation de la version " + VersionStr(kProgramVersion) + "\r\r" +
         "Le dossier racine est :  \"" + storedRoot + "\"\r\r" +
         "PlexoDesk doit être configuré selon vos besoins\r" +
         "Exécuter l'assistant de configuration maintenant ?";
}

std::string SourceExtension(char letter) {
  switch (letter) {
    case 'b': return ".bas";
    case 'c': return ".c";
    case 'p': return ".pas";
    default: return {};
  }
}

// The first case that fits wins: simulation, then the open file, then the toolchain. The two
// caption texts only decide whether the toolchain is named; they are not shown themselves.
std::string CaptionFor(bool simulation, const std::string& fileName, const TConfig& config,
                       const std::string& languageName) {
  if (simulation) return "Plexo Desk - Simulation (Langage C)";
  if (!fileName.empty()) return "Plexo Desk - " + fileName;
  if (!config.CaptionText1.empty() && !config.CaptionText2.empty())
    return "Plexo Desk avec \"" + FileBaseName(config.ToolchainIni.str()) + "\"   ( " + languageName +
           " )";
  return "Plexo Desk";
}

// A bare name without a folder is not recorded. A file already listed keeps its place rather than
// moving to the front.
void AddRecentFile(TConfig& config, const std::string& storedPath) {
  if (storedPath.find_first_of("\\/") == std::string::npos) return;
  // A path is the same file whichever separators it was written with.
  for (const auto& entry : config.RecentFiles)
    if (shownPath(entry.str()) == shownPath(storedPath)) return;
  // Runs from the end so that each entry is copied before it is overwritten; the tenth drops out.
  for (int i = 9; i > 0; --i) config.RecentFiles[i] = config.RecentFiles[i - 1];
  config.RecentFiles[0].assign(storedPath);
}

// "-" marks a free place. Freed places stay where they are: later entries do not move up.
void PruneRecentFiles(TConfig& config, const std::function<bool(const std::string&)>& exists) {
  for (int i = 0; i < 10; ++i) {
    auto& entry = config.RecentFiles[i];
    if (entry.str() == "-") continue;
    bool listed = false;
    for (int j = 0; j < i && !listed; ++j) listed = shownPath(config.RecentFiles[j].str()) == shownPath(entry.str());
    // A file listed twice keeps its first place only.
    if (listed || !exists(entry.str())) entry.assign("-");
  }
}

// An empty result means there is no path to write to. With 3, a folder "C:\Out", caption "Feu" and
// 'c' give "C:\Out/Feu.c"; UseCourant puts every page in the same "Courant.c".
std::string RoutedTextPath(const TConfig& config, const std::string& storedPagePath,
                           const std::string& pageCaption, char langChar) {
  const std::string ext = std::string(".") + langChar;
  switch (config.ApresRoutag) {
    case 2:
      if (storedPagePath.empty()) return {};
      return changeFileExt(storedPagePath, ext);
    case 3: {
      std::string folder = config.DossierCible.str();
      if (folder.empty()) return {};
      if (folder.back() != '\\' && folder.back() != '/') folder += '/';
      return folder + (config.UseCourant ? std::string("Courant") : pageCaption) + ext;
    }
    default:
      return {};
  }
}

std::string BackupName(const std::string& path) { return changeFileExt(path, ".bak"); }

bool IsFlowchartFile(const std::string& realPath) {
  std::error_code ec;
  if (!fs::is_regular_file(realPath, ec)) return false;
  std::string bytes, why;
  if (!readFileBytes(realPath, bytes) || bytes.empty()) return false;
  // By what it holds, not by its name: a C text saved as "x.alm" is a text.
  if (!IsPlainText(bytes)) return ParseFlowchartStream(bytes, false, why).has_value();
  // The header must open the file or a line; "[General]" in the middle of a line does not count.
  const bool general = bytes.rfind("[General]", 0) == 0 || bytes.find("\n[General]") != std::string::npos;
  return general && ParseFlowchartText(bytes, false, why).has_value();
}

bool WriteTextKeepingFlowchart(const std::string& realPath, const std::string& text, bool& backupMade,
                               std::string& error) {
  backupMade = false;
  error.clear();
  // Only a flowchart gets a backup; other text is overwritten directly. When the backup fails, the
  // file has not been touched. backupMade can be true even though the function returns false, if
  // the later write fails.
  if (IsFlowchartFile(realPath)) {
    std::string old;
    if (!readFileBytes(realPath, old) || !writeFileAtomic(BackupName(realPath), old)) {
      error = "impossible de faire la copie de sauvegarde " + BackupName(realPath);
      return false;
    }
    backupMade = true;
  }
  if (!writeFileAtomic(realPath, text)) {
    error = "écriture impossible";
    return false;
  }
  return true;
}

bool SaveFlowchartSequence(TOBox& box, const std::string& path, const std::string& headerText,
                           bool backup, bool textForm, std::string& error) {
  std::string bytes;
  box.WriteStream(bytes, false, headerText);
  // The new content first goes to a temporary file in the same folder.
  std::string temp = path + ".XXXXXX";
  // The same folder means the same file system, which rename needs. mkstemp creates the file with
  // mode 0600, so the permissions are set further down.
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = "impossible de créer un fichier dans le dossier";
    return false;
  }
  bool written = true;
  // write may take fewer bytes than asked, so the loop continues from the count already done.
  for (size_t done = 0; written && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) written = false;
    else done += static_cast<size_t>(n);
  }
  // The data is forced to disk before the rename, so that the final name does not come to stand
  // for content not yet written.
  written = written && fsync(fd) == 0;
  // close comes first in the expression so that the descriptor is released even after a failed
  // write.
  written = (::close(fd) == 0) && written;
  std::error_code ec;
  if (!written) {
    fs::remove(temp, ec);
    error = "écriture impossible (disque plein ?)";
    return false;
  }
  if (fs::exists(path, ec)) {
    fs::permissions(temp, fs::status(path, ec).permissions(), ec);
    if (backup) {
      // The copy of the previous file is complete before the new one replaces it.
      std::string old;
      if (!readFileBytes(path, old) || !writeFileAtomic(BackupName(path), old)) {
        fs::remove(temp, ec);
        error = "impossible de faire la copie de sauvegarde " + BackupName(path);
        return false;
      }
    }
  } else {
    // The mask can only be read by setting it, so it is put back at once. With 022 a new file gets
    // 0644.
    const mode_t mask = umask(0);
    umask(mask);
    fs::permissions(temp, static_cast<fs::perms>(0666 & ~mask), ec);
  }
  // Replaces the old file in one step: a reader finds either the whole old content or the whole
  // new one.
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    fs::remove(temp, ec);
    error = "impossible de remplacer le fichier";
    return false;
  }
  // By now the flowchart itself is saved, so a false from here concerns the ".alt" file only.
  if (textForm && !writeFileAtomic(changeFileExt(path, ".alt"),
                                   FlowchartToText(box, utf8ToCp1252(FileBaseName(path))))) {
    error = "impossible d'écrire la forme texte";
    return false;
  }
  return true;
}

// Looks at the file name alone: "a.b/c.org" has one point, "prog.v2.org" has two.
bool HasTwoPoints(const std::string& path) {
  const std::string name = fileNamePart(path);
  const size_t first = name.find('.');
  return first != std::string::npos && name.find('.', first + 1) != std::string::npos;
}

std::string FiliereActive(const IniFile* ini) {
  std::string text = "Filiere actuellement active :\r  - Compilateur: " +
                     TRouteForm::CleIni(ini, "Info", "NomDuLogiciel") + "\r" +
                     "  - Langage: " + TRouteForm::CleIni(ini, "Info", "LangageCible") + "\r" +
                     "  - Processeur: " + TRouteForm::CleIni(ini, "Info", "ControleurCible") +
                     "\r\r";
  // Qt takes a single "&" in a label as a shortcut mark, so "R&D" is passed on as "R&&D".
  std::string doubled;
  for (char c : text) {
    doubled += c;
    if (c == '&') doubled += '&';
  }
  return doubled;
}

bool ToolchainFamilyFits(const std::string& toolchainPath, const std::string& toolchainFolder,
                         bool forPic) {
  std::string looked = toolchainPath;
  // The common folder is cut off first, so that a word in its own name cannot decide the family.
  // The comparison is exact, including case and separators.
  if (!toolchainFolder.empty() && looked.compare(0, toolchainFolder.size(), toolchainFolder) == 0)
    looked = looked.substr(toolchainFolder.size());
  const bool atmel = cp1252Lower(looked).find("atmel") != std::string::npos;
  // For PIC, any toolchain without the word fits, not just those known to be for PIC.
  return forPic ? !atmel : atmel;
}
