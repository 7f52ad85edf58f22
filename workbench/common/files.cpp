/*
 * Performs file and folder operations on paths kept in stored form, with backslashes, resolving
 * them to real paths before the system is called. Names read from disk are turned into
 * Windows-1252 before they are compared with a mask or listed. Masks are expanded by matches(),
 * which serves the listings directly and serves ShellCopy and ShellDelete through operands().
 * Deletion to the trash depends on one shared function, so SetTrashFunction has to run before
 * ShellDelete can succeed. The last part expands SZDD-compressed data in memory and writes the
 * result to a new file.
 */
#include "common/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "common/common_services.h"
#include "platform/child_process.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/path_resolver.h"

namespace fs = std::filesystem;

bool IsWin2000 = false;
bool IsWinXP = false;
bool IsWinVista = false;

namespace {

// The static is built at the first call, so it can be set or tested at any moment, and the
// returned reference lets SetTrashFunction replace it.
TrashFunction& trashFunction() {
  static TrashFunction trash;
  return trash;
}

std::string real(const std::string& stored) { return resolvePath(stored); }

// The first character is kept whatever it is, so a lone "\" stays the root instead of becoming an
// empty path.
std::string withoutFinalSeparator(std::string path) {
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

// Windows wildcard match without regard to case: "*" any run, "?" one character; a mask
// ending in ".*" also takes names without any extension.
bool matchMask(const std::string& mask, const std::string& name) {
  const std::string m = LowerCaseAnsi(mask), n = LowerCaseAnsi(name);
  auto match = [](const std::string& p, const std::string& s) {
    // star is the place of the last "*" in the mask and mark the end of the text it has swallowed
    // so far. On a mismatch the "*" takes one more character and matching resumes after it: "*ab"
    // against "aab" fails at the second "a", restarts with mark at 1 and succeeds. Going back to
    // the last "*" is enough, as earlier ones need not change.
    size_t pi = 0, si = 0, star = std::string::npos, mark = 0;
    while (si < s.size()) {
      if (pi < p.size() && (p[pi] == '?' || p[pi] == s[si])) {
        ++pi, ++si;
      } else if (pi < p.size() && p[pi] == '*') {
        star = pi++;
        mark = si;
      } else if (star != std::string::npos) {
        pi = star + 1;
        si = ++mark;
      } else {
        return false;
      }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
  };
  if (match(m, n)) return true;
  // The mask is tried again without its ".*": "*.*" becomes "*" and takes "README", and "main.*"
  // also takes "main".
  return m.size() >= 2 && m.compare(m.size() - 2, 2, ".*") == 0 &&
         match(m.substr(0, m.size() - 2), n);
}

bool hasWildcards(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// One directory entry in both forms: the name serves comparison and listings, the path serves
// system calls.
struct Match {
  std::string name;  // Windows-1252
  fs::path path;     // real
  bool isFile;
};

// Entries of the mask's folder whose names match its name part, in the system's order.
std::vector<Match> matches(const std::string& mask) {
  std::vector<Match> found;
  const std::string folder = storedFolder(mask);
  const std::string pattern = storedFileName(mask);
  std::error_code ec;
  // A mask without a folder part searches the current directory, which EnterResourceFolder may
  // have changed.
  const fs::path dir = folder.empty() ? fs::path(".") : fs::path(real(folder));
  // An error ends the walk but keeps the entries already found, so an unreadable folder looks like
  // an empty one.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = utf8ToCp1252(it->path().filename().string());
    if (!matchMask(pattern, name)) continue;
    // A separate error code keeps a failed type query from ending the loop; such an entry counts
    // as not being a file. A link to a regular file counts as a file.
    std::error_code fe;
    found.push_back({name, it->path(), it->is_regular_file(fe)});
  }
  return found;
}

// The paths a shell operation acts on: the mask's matches, or the one path as it is.
std::vector<fs::path> operands(const std::string& from) {
  std::vector<fs::path> paths;
  if (hasWildcards(storedFileName(from))) {
    for (const auto& m : matches(from)) paths.push_back(m.path);
  } else {
    std::error_code ec;
    fs::path p(real(from));
    // The link itself is examined, not its target, so a broken link still counts as an operand.
    if (fs::exists(fs::symlink_status(p, ec))) paths.push_back(p);
  }
  return paths;
}

std::string extensionOf(const std::string& name) {
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

// Recurses through the subfolders and changes regular files whose extension matches. ext must be
// lower case with its dot, because the file's extension is lowered before the comparison; ".*"
// stands for every extension. A date of 0 or less leaves the times alone.
void setAttrWalk(const fs::path& dir, int attributes, const std::string& ext, std::time_t date) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fe;
    if (it->is_symlink(fe)) continue;  // never leave the tree through a link
    if (it->is_directory(fe)) {
      setAttrWalk(it->path(), attributes, ext, date);
      continue;
    }
    if (!it->is_regular_file(fe)) continue;
    const std::string name = utf8ToCp1252(it->path().filename().string());
    // Names with no dot or with a final dot are passed over, even when ext is ".*".
    if (name.find('.') == std::string::npos || name.back() == '.') continue;
    if (ext != ".*" && LowerCaseAnsi(extensionOf(name)) != ext) continue;
    if (date > 0) {
      struct timespec times[2];
      times[0].tv_sec = 0;
      // UTIME_OMIT leaves the access time as it is, so the date goes to the modification time
      // alone.
      times[0].tv_nsec = UTIME_OMIT;
      times[1].tv_sec = date;
      times[1].tv_nsec = 0;
      utimensat(AT_FDCWD, it->path().c_str(), times, 0);
    }
    const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Read-only takes the write right from owner, group and others, but the opposite gives it back
    // to the owner alone, so the two are not exact inverses.
    if (attributes & kAttrReadOnly)
      fs::permissions(it->path(), writable, fs::perm_options::remove, fe);
    else
      fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, fe);
  }
}

}  // namespace

void DetectWindowsVersion() {}

std::string GetTempDir() {
  const std::string folder = privateTempFolder();
  return folder.empty() ? std::string() : toStoredPath(folder);
}

bool RunCommandLine(const std::string& commandLine, bool wait) {
  std::vector<std::string> words;
  std::string word;
  // inWord is kept apart from the word's text so that a quoted empty argument survives: cc -o ""
  // gives three words, the last one empty. Quotes are dropped wherever they stand, and an unclosed
  // one runs to the end of the line.
  bool quoted = false, inWord = false;
  for (char c : commandLine) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  if (words.empty()) return false;
  // The program may be a stored path; a bare name is looked up in $PATH.
  const std::string program =
      words[0].find_first_of("\\/") != std::string::npos ? real(words[0]) : cp1252ToUtf8(words[0]);
  // Arguments change encoding but are not resolved as paths, so a stored path among them reaches
  // the program with its backslashes.
  std::vector<std::string> args;
  for (size_t i = 1; i < words.size(); ++i) args.push_back(cp1252ToUtf8(words[i]));
  SpawnOptions options;
  options.newProcessGroup = true;
  auto child = ChildProcess::start(program, args, options);
  if (!child) return false;
  // The outcome of the wait is ignored: true means that the program was started, not that it
  // finished or succeeded.
  if (wait) child->wait(5000);
  child->detach();
  return true;
}

// Maps a folder letter to a stored path without a final separator, save for the root "\" of letter
// "t". An unknown letter gives an empty string. Callers such as VendorDataFolder add their own
// separator.
std::string SpecialFolder(char letter) {
  std::string folder;
  switch (letter) {
    case 'a':
    case 'c':
      folder = userDataFolder();
      break;
    case 'b': {
      // A non-empty environment value wins without a check that the folder exists; next comes
      // "Desktop" in the home folder if it is there, then the home folder itself.
      const char* desk = std::getenv("XDG_DESKTOP_DIR");
      std::error_code ec;
      if (desk && *desk)
        folder = desk;
      else if (fs::is_directory(homeFolder() + "Desktop", ec))
        folder = homeFolder() + "Desktop";
      else
        folder = homeFolder();
      break;
    }
    case 'd':
      folder = documentsFolder();
      break;
    case 'f':
      folder = "/opt";
      break;
    case 'p':
      folder = userDataFolder() + "applications";
      break;
    case 't':
      return "\\";
    default:
      return {};
  }
  return folder.empty() ? std::string() : withoutFinalSeparator(toStoredPath(folder));
}

std::string VendorDataFolder(bool allUsers, bool create) {
  const std::string base = SpecialFolder(allUsers ? 'c' : 'a');
  if (base.empty()) return {};
  const std::string folder = base + "\\Dunor\\";
  std::error_code ec;
  // An empty result tells the caller that the folder could not be made. Without create the path is
  // returned whether or not it exists.
  if (create && !fs::is_directory(real(folder), ec) && !makeFolders(real(folder))) return {};
  return folder;
}

bool EnterResourceFolder(const std::string& path) {
  const std::string dir = real(path);
  std::error_code ec;
  // The change of directory affects the whole process, so relative paths are read from here
  // afterwards. A folder that exists but cannot be entered also leads to the message.
  if (fs::is_directory(dir, ec) && ::chdir(dir.c_str()) == 0) return true;
  ShowMsg("Le dossier de ressources de PlexoDesk n'a pas été trouvé:\r" + path + "\r\r" +
              "( Cause possible: mise à jour incomplète )\r\r" +
              "Il faut désinstaller puis réinstaller " + "PlexoDesk" + "\r\r" +
              "Impossible de continuer...",
          3);
  return false;
}

bool FolderExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(real(path), ec);
}

bool FileExistsMsg(const std::string& name, bool show) {
  std::error_code ec;
  const fs::path p(real(name));
  // A folder of that name does not count as a file.
  if (!name.empty() && fs::exists(p, ec) && !fs::is_directory(p, ec)) return true;
  if (show) ShowMsg("Le fichier \" " + shownPath(name) + " \" n'a pas été trouvé.", 3);
  return false;
}

bool FileMissingMsg(const std::string& name) { return !FileExistsMsg(name, true); }

// Returns -1 for a missing name, a folder or a failed query, which keeps these apart from an empty
// file's 0.
int64_t FileSizeOf(const std::string& name) {
  std::error_code ec;
  const fs::path p(real(name));
  if (!fs::is_regular_file(p, ec)) return -1;
  const auto size = fs::file_size(p, ec);
  return ec ? -1 : static_cast<int64_t>(size);
}

// Drops the folder and the last extension, accepting both kinds of slash: "C:\w\main.12.plx" gives
// "main.12".
std::string FileBaseName(const std::string& path) {
  std::string name = path;
  std::replace(name.begin(), name.end(), '/', '\\');
  if (size_t slash = name.rfind('\\'); slash != std::string::npos) name.erase(0, slash + 1);
  if (size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return name;
}

// Returns what follows the first dot of the base name: "main.12.plx" gives "12", while "main.plx"
// has no inner dot and gives "main".
std::string FileStem(const std::string& path) {
  const std::string base = FileBaseName(path);
  const size_t dot = base.find('.');
  return dot == std::string::npos ? base : base.substr(dot + 1);
}

int FileLevel(const std::string& path) {
  const std::string base = FileBaseName(path);
  // The dot is tested here because FileStem returns the whole base name without one: "main.plx"
  // would otherwise be level 4 instead of 0. "main.12.plx" is level 2.
  return base.find('.') == std::string::npos ? 0 : static_cast<int>(FileStem(path).size());
}

bool ShellCopy(const std::string& from, const std::string& to) {
  if (to.empty()) return false;
  const auto sources = operands(from);
  if (sources.empty()) return false;
  std::error_code ec;
  fs::path target(real(to));
  // Several sources can only go into a folder, and a final separator asks for one even if it does
  // not exist yet. Otherwise the target is the new name of the single source.
  const bool intoFolder =
      fs::is_directory(target, ec) || to.back() == '\\' || to.back() == '/' || sources.size() > 1;
  if (intoFolder && !makeFolders(target.string())) return false;
  bool ok = true;
  for (const auto& src : sources) {
    const fs::path dest = intoFolder ? target / src.filename() : target;
    std::error_code ce;
    // Folders are copied with their contents and existing files are replaced. A failure is
    // remembered, but the remaining sources are still copied.
    fs::copy(src, dest, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ce);
    ok = ok && !ce;
  }
  return ok;
}

void SetTrashFunction(TrashFunction trash) { trashFunction() = std::move(trash); }

bool ShellDelete(const std::string& name) {
  // With no trash function installed nothing is removed; there is no fall-back to permanent
  // deletion.
  if (!trashFunction()) return false;
  const auto paths = operands(name);
  if (paths.empty()) return false;
  bool ok = true;
  // The call stands before "&& ok" so that the remaining paths are still tried after a failure.
  for (const auto& p : paths) ok = trashFunction()(p.string()) && ok;
  return ok;
}

bool RemoveFile(const std::string& name) {
  std::error_code ec;
  const fs::path p(real(name));
  // fs::remove would also delete an empty folder, so folders are refused first. A link to a folder
  // passes this test, and the link itself is removed.
  if (fs::is_directory(fs::symlink_status(p, ec))) return false;
  return fs::remove(p, ec) && !ec;
}

bool DeleteIfSmall(const std::string& name) {
  const int64_t size = FileSizeOf(name);
  // The lower bound rules out the -1 of FileSizeOf; a file of 999 bytes is removed, one of 1000 is
  // kept.
  return size >= 0 && size < 1000 && RemoveFile(name);
}

void ListFiles(const std::string& mask, std::vector<std::string>& list, bool withFolder) {
  list.clear();
  const std::string folder = storedFolder(mask);
  // Folders that match are listed too, unlike in FileNameList. The prefix is the mask's folder as
  // it was given, not the resolved one.
  for (const auto& m : matches(mask)) list.push_back(withFolder ? folder + m.name : m.name);
}

std::string FileNameList(const std::string& mask, const std::string& sep, bool stripAgain) {
  std::string text;
  for (const auto& m : matches(mask)) {
    if (!m.isFile) continue;
    std::string base = LowerCaseAnsi(FileBaseName(m.name));
    // A second pass removes an inner extension: "main.12.plx" gives "main.12", then "main". The
    // separator follows each name, the last included.
    if (stripAgain) base = FileBaseName(base);
    text += base + sep;
  }
  return text;
}

bool AddFolderItem(const std::string& name, std::string& list) {
  if (list.find("\\" + name) != std::string::npos) return false;
  list += name + "\\";
  return true;
}

void SetFilesAttr(const std::string& folder, int attributes, const std::string& ext,
                  std::time_t date) {
  std::string f = folder;
  if (!f.empty() && f.back() == '\\') f.pop_back();
  setAttrWalk(fs::path(real(f)), attributes, ext, date);
}

// Decodes an LZ stream in which literal bytes mix with references to a window of the last 4096
// bytes. The 14-byte header holds the signature, the mode, one byte that is not used here, and the
// expanded length. On Damaged, out may hold a partial result that must not be used.
SzddResult ExpandSzdd(const std::string& bytes, std::string& out) {
  static const unsigned char magic[8] = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33};
  out.clear();
  if (bytes.size() < 14 ||
      !std::equal(magic, magic + 8, reinterpret_cast<const unsigned char*>(bytes.data())))
    return SzddResult::NotSzdd;
  auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (byte(8) != 'A') return SzddResult::Damaged;
  // The length is little-endian: bytes 00 01 00 00 mean 256. The last byte is widened before its
  // shift so that it cannot reach a sign bit.
  const uint32_t length =
      byte(10) | byte(11) << 8 | byte(12) << 16 | static_cast<uint32_t>(byte(13)) << 24;
  // A two-byte reference yields at most 18 bytes, so this bound is ample and a wrong length in a
  // small file cannot reserve gigabytes.
  out.reserve(std::min<size_t>(length, bytes.size() * 18));

  // The window starts filled with blanks, writing 16 bytes before its end.
  unsigned char window[4096];
  std::fill(window, window + sizeof window, ' ');
  unsigned pos = 4096 - 16;
  size_t in = 14;
  // Each byte goes to the output and to the window, so later references can find it. The mask
  // brings position 4095 back to 0.
  auto put = [&](unsigned char c) {
    out.push_back(static_cast<char>(c));
    window[pos] = c;
    pos = (pos + 1) & 0xFFF;
  };
  while (in < bytes.size() && out.size() < length) {
    // One control byte describes the next eight items, lowest bit first: 1 is a literal byte, 0 a
    // two-byte reference.
    const unsigned control = byte(in++);
    for (int bit = 0; bit < 8 && in < bytes.size() && out.size() < length; ++bit) {
      if (control & (1u << bit)) {
        put(byte(in++));
        continue;
      }
      if (in + 1 >= bytes.size()) return SzddResult::Damaged;
      const unsigned lo = byte(in), hi = byte(in + 1);
      in += 2;
      // The high half of the second byte completes the 12-bit position and its low half holds the
      // count less 3. Bytes F0 F2 give position 0xFF0, or 4080, and a count of 5: the first five
      // bytes written, if the window has not wrapped since.
      unsigned from = lo | (hi & 0xF0) << 4;
      for (unsigned n = (hi & 0x0F) + 3; n > 0 && out.size() < length; --n) {
        // Copying must go byte by byte, because a reference may overlap what it writes: starting
        // one byte back repeats the last byte.
        put(window[from]);
        from = (from + 1) & 0xFFF;
      }
    }
  }
  // Input that ends early leaves the output short and counts as damaged; bytes beyond the
  // announced length are ignored.
  return out.size() == length ? SzddResult::Expanded : SzddResult::Damaged;
}

bool LZExpandFile(const std::string& source, const std::string& target) {
  std::error_code ec;
  const std::string src = real(source), dst = real(target);
  // An existing target is never overwritten, and even a broken link under that name stops the
  // operation.
  if (!fs::exists(src, ec) || fs::exists(fs::symlink_status(dst, ec))) return false;
  std::string bytes;
  if (!readFileBytes(src, bytes)) {
    ShowMsg("Erreur: Fichier \"" + source + "\" non trouvé.", 3);
    return false;
  }
  std::string expanded;
  const SzddResult result = ExpandSzdd(bytes, expanded);
  // Damage is tested before the write, so a bad source leaves no target. A source without the SZDD
  // signature is copied unchanged.
  if (result == SzddResult::Damaged ||
      !writeFileAtomic(dst, result == SzddResult::Expanded ? expanded : bytes)) {
    ShowMsg("Erreur durant la décompression de fichier", 3);
    return false;
  }
  return true;
}
