/*
 * Reads button descriptions from an INI file and writes them back, builds the information text for
 * a started program, and expands a typed command line into an argument vector. Reading and writing
 * mirror each other, down to the hint's line breaks, which are "#" on disk and CR in memory.
 * ExParam first splits the line into words and only then puts values in, so blanks or quotes in a
 * value cannot create further arguments. Button texts stay Windows-1252 until ExParam converts
 * them, while InfoFileText converts the other way, from UTF-8 paths to Windows-1252.
 */
#include "shell/user_buttons.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/common_services.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"

namespace {

std::string replaceAll(std::string text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
  return text;
}

// The parameters in the order they are replaced.
enum Param { pFile, pProjDir, pProjName, pCntName, pClkFreq, pErrFile, pCount };
// Indexed by Param, so both lists must keep the same order. Each name has its only "%" at the
// front and none is the beginning of another, so two parameters cannot claim overlapping text.
const char* const kParamNames[pCount] = {"%file", "%ProjDir", "%ProjName", "%CntName", "%ClkFreq", "%ErrFile"};

// Only the file name counts, so "/bin/bash" matches like "bash"; the comparison is case-sensitive.
bool isShellName(const std::string& program) {
  const std::string name = std::filesystem::path(program).filename().string();
  return name == "sh" || name == "bash" || name == "dash" || name == "zsh" || name == "ksh";
}

// How the script reads a value at pos: as a double-quoted positional parameter, written to
// fit the quoting in force at that point of the script.
std::string positionalAt(const std::string& script, size_t pos, int number) {
  // Replays the shell's quoting from the start of the script up to pos. A backslash hides the next
  // character, except inside single quotes, where the shell takes it literally.
  char quote = 0;
  for (size_t i = 0; i < pos; ++i) {
    const char c = script[i];
    if (quote == '\'') {
      if (c == '\'') quote = 0;
    } else if (c == '\\') {
      ++i;
    } else if (quote == '"') {
      if (c == '"') quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    }
  }
  // The braces keep a digit typed after the parameter apart from the number ("${1}0" is not "$10")
  // and are required from 10 on.
  const std::string ref = "${" + std::to_string(number) + "}";
  if (quote == '"') return ref;
  // Closes the single quotes, adds the reference in double quotes and opens them again, because
  // nothing expands between single quotes: 'in %ProjDir' becomes 'in '"${1}"''.
  if (quote == '\'') return "'\"" + ref + "\"'";
  return "\"" + ref + "\"";
}

}  // namespace

std::vector<Tbtn> ParseUserButtons(const IniFile& ini) {
  std::vector<Tbtn> buttons;
  for (int n = 0; n < kMaxUserButtons; ++n) {
    const std::string section = "Button" + std::to_string(n);
    Tbtn b;
    b.CmdLine = ini.readString(section, "CmdLine", "");
    // Gaps in the numbering are allowed, and the section number is not kept: "Button0" and
    // "Button5" come back as neighbours.
    if (b.CmdLine.empty()) continue;
    b.Image = ini.readString(section, "Image", "");
    b.Title = ini.readString(section, "Title", "");
    b.Keys = ini.readString(section, "Keys", "");
    b.Hint = replaceAll(ini.readString(section, "Hint", ""), '#', '\r');
    buttons.push_back(std::move(b));
  }
  return buttons;
}

std::string UserButtonsText(const std::vector<TaggedButton>& buttons) {
  std::string text = ";           ***** Plexo Desk : User buttons *****\r\n";
  for (const TaggedButton& t : buttons) {
    const Tbtn& b = t.Button;
    // The section is numbered by Tag, not by position, so a removed button may leave a gap, which
    // ParseUserButtons passes over.
    text += "\r\n[Button" + std::to_string(t.Tag) + "]\r\n";
    text += "Image   = " + b.Image + "\r\n";
    text += "Hint    = " + replaceAll(b.Hint, '\r', '#') + "\r\n";
    text += "CmdLine = " + b.CmdLine + "\r\n";
    text += "Title   = " + b.Title + "\r\n";
    text += "Keys    = " + b.Keys + "\r\n";
  }
  text += "\r\n; End of text\r\n";
  return text;
}

bool SaveUserButtons(const std::string& realPath, const std::vector<TaggedButton>& buttons) {
  if (buttons.empty()) {
    std::error_code ec;
    // Removing a file that does not exist leaves ec clear, so having nothing to delete counts as
    // success.
    std::filesystem::remove(realPath, ec);
    return !ec;
  }
  return writeFileAtomic(realPath, UserButtonsText(buttons));
}

std::string InfoFileText(const ButtonContext& c) {
  // Without an open page the two project keys are still written, with empty values.
  const std::string folder = c.pageOpen ? utf8ToCp1252(c.projectFolder) : std::string();
  const std::string name = c.pageOpen ? utf8ToCp1252(c.projectName) : std::string();
  std::string t;
  auto line = [&t](const std::string& s) { t += s + "\r\n"; };
  line(";    Plexo Desk Information File");
  line("");
  line("[Files]");
  line("SourceLanguage = " + c.langageCible);
  line("Compiler = " + c.nomDuLogiciel);
  line("MainDirectory = " + utf8ToCp1252(c.dataRoot));
  line("ProjectDirectory = " + folder);
  line("ProjectName = " + name);
  line("ErrorFile = " + utf8ToCp1252(c.errorFile));
  line("");
  line("[Controler]");
  line("Name = " + c.controleurCible);
  line("ClockFreq_kHz = " + NthWord(1, c.delayXtal, 2));
  line("");
  return t;
}

// One pass with an optional open quote. A backslash is an ordinary character here, and a quote
// left open runs to the end of the line. Example: a "b c"d gives the words a and b cd.
std::vector<std::string> SplitCommandLine(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  // Tells an empty quoted word from no word at all: "" yields an empty argument, while repeated
  // blanks yield none.
  bool inWord = false;
  char quote = 0;
  for (char c : line) {
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        word += c;
    } else if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(std::move(word));
      // The word was just moved from; clearing gives it a known empty state again.
      word.clear();
      inWord = false;
    } else if (c == '"' || c == '\'') {
      quote = c;
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::optional<ExpandedCommand> ExParam(const std::string& cmdLine, const ButtonContext& c) {
  std::vector<std::string> words = SplitCommandLine(cmdLine);
  if (words.empty()) return std::nullopt;

  // Values, UTF-8; a parameter without a value is left as typed.
  std::optional<std::string> values[pCount];
  // "%file" has no text of its own: it is cut out of the line and only sets writeInfoFile.
  values[pFile] = std::string();
  // These two are the only values that can be missing. The ones below are set even when empty, and
  // an empty value removes the parameter from its word.
  if (c.pageOpen) {
    values[pProjDir] = c.projectFolder;
    values[pProjName] = c.projectName;
  }
  values[pCntName] = cp1252ToUtf8(c.controleurCible);
  values[pClkFreq] = cp1252ToUtf8(NthWord(1, c.delayXtal, 2));
  values[pErrFile] = c.errorFile;

  // First occurrence of each parameter in the words as typed (never inside a value put in
  // by another parameter).
  struct Hit {
    size_t word = 0;
    size_t pos = std::string::npos;
  };
  Hit hits[pCount];
  for (int p = 0; p < pCount; ++p) {
    for (size_t w = 0; w < words.size(); ++w) {
      const size_t at = words[w].find(kParamNames[p]);
      if (at != std::string::npos) {
        hits[p] = {w, at};
        break;
      }
    }
  }

  ExpandedCommand out;
  out.writeInfoFile = hits[pFile].pos != std::string::npos;

  // A shell started with "-c": its script receives values as positional parameters.
  size_t script = words.size();
  // The script is the word after the first "-c", so a line that ends with "-c" is treated as an
  // ordinary command. An index equal to words.size() means there is no script.
  if (isShellName(words[0]))
    for (size_t w = 1; w + 1 < words.size(); ++w)
      if (words[w] == "-c") {
        script = w + 1;
        break;
      }
  out.runsShell = script < words.size();
  // Words typed after the script are already the shell's $0, $1 and so on; the values must be
  // numbered after them.
  const size_t extras = out.runsShell ? words.size() - script - 1 : 0;
  std::vector<std::string> appended;
  if (out.runsShell && extras == 0) appended.push_back("plexoria");  // the script's $0

  // Replacements per word, applied from the end of the word so positions stay valid.
  struct Edit {
    size_t pos, length;
    std::string text;
  };
  std::vector<std::vector<Edit>> edits(words.size());
  for (int p = 0; p < pCount; ++p) {
    const Hit& h = hits[p];
    if (h.pos == std::string::npos || !values[p]) continue;
    const size_t length = std::char_traits<char>::length(kParamNames[p]);
    if (h.word == script && p != pFile) {
      // The next free positional number. With no extra words, "plexoria" is $0 and the first value
      // gets 0 + 1 = 1. With two extra words they are $0 and $1, so the first value gets 2 and the
      // next one 3.
      const int number = static_cast<int>(std::max<size_t>(extras, 1) + (appended.size() - (extras == 0 ? 1 : 0)));
      edits[h.word].push_back({h.pos, length, positionalAt(words[h.word], h.pos, number)});
      appended.push_back(*values[p]);
    } else {
      edits[h.word].push_back({h.pos, length, *values[p]});
    }
  }
  for (size_t w = 0; w < words.size(); ++w) {
    std::string word = cp1252ToUtf8(words[w]);
    // Positions were found in the Windows-1252 form: apply on it, converting the literal
    // parts only.
    std::vector<Edit>& list = edits[w];
    if (!list.empty()) {
      // The edits were collected in Param order, but the rebuild below copies the word from left
      // to right and needs them by position.
      std::sort(list.begin(), list.end(), [](const Edit& a, const Edit& b) { return a.pos < b.pos; });
      std::string built;
      size_t from = 0;
      for (const Edit& e : list) {
        built += cp1252ToUtf8(std::string_view(words[w]).substr(from, e.pos - from));
        built += e.text;
        from = e.pos + e.length;
      }
      built += cp1252ToUtf8(std::string_view(words[w]).substr(from));
      word = std::move(built);
    }
    // A word that was only "%file" disappears.
    if (word.empty() && !list.empty()) continue;
    // A word typed as "" has no edits, so it is kept as an empty argument.
    out.argv.push_back(std::move(word));
  }
  // Happens when the line held nothing but parameters that vanished, such as "%file" alone.
  if (out.argv.empty()) return std::nullopt;
  // The values go last, in the order in which their numbers were given out.
  if (out.runsShell) out.argv.insert(out.argv.end(), appended.begin(), appended.end());
  return out;
}

// The final slash is kept: "/opt/bin/tool" gives "/opt/bin/", and "/tool" gives "/".
std::string ProgramFolder(const std::string& program) {
  const size_t slash = program.rfind('/');
  if (slash == std::string::npos) return {};
  return program.substr(0, slash + 1);
}
