/*
 * Writes a document as sectioned text that can be read and edited by hand, and parses such text
 * back. FlowchartToText produces one [General] section and a [ModuleN] section per placed module,
 * where N is also the number used in references. On the way back FlowchartIni splits the text into
 * sections and keys, and ParseFlowchartText converts them into an image, using defaults for absent
 * keys and refusing damaged text. TOBox::LoadText clears the document and applies the image only
 * after that parse succeeds.
 */
#include "flowchart/flowchart_text.h"

#include <ctime>
#include <map>
#include <vector>

#include "common/common_services.h"
#include "common/numbers.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/flowchart_file.h"
#include "flowchart/placement.h"

namespace {

constexpr const char* kEol = "\r\n";

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowerChar(c);
  return out;
}

// Line feed is absent because lines are already split on it. Carriage return is included, so CR LF
// and plain LF files read alike.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == 0x1A; }

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The sections and keys of the text, read like a profile file (names without regard to
// case, blanks around names and values trimmed, the first section and key of a name win)
// except that enclosing quotes stay: the writer stores values as they are, so a title
// written in double quotes reads back with them.
class FlowchartIni {
 public:
  // Goes through the text once, line by line. Damage does not stop the pass, but only the first
  // damaged line is kept for the message.
  explicit FlowchartIni(std::string_view text) {
    std::map<std::string, std::string>* section = nullptr;
    bool inSection = false;
    size_t pos = 0;
    int lineNumber = 0;
    // The first line that is neither blank, a comment, a section nor a key in a section
    // makes the text damaged (bytes that are no flowchart, a line cut by a truncation).
    const auto damaged = [&]() {
      if (damage_.empty()) damage_ = "ligne " + std::to_string(lineNumber) + " illisible";
    };
    while (pos < text.size()) {
      size_t end = text.find('\n', pos);
      std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
      pos = end == std::string_view::npos ? text.size() : end + 1;
      ++lineNumber;
      line = trimBlanks(line);
      if (line.empty() || line.front() == ';') continue;
      if (line.front() == '[') {
        size_t close = line.find(']');
        if (close == std::string_view::npos) damaged();
        // In "[Module3]" the bracket closes at 8, so 7 characters from position 1 give "Module3".
        // Names are stored in lower case, as value(), has() and lineOf() look them up that way.
        std::string name = lower(trimBlanks(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
        auto [it, fresh] = sections_.try_emplace(name);
        section = fresh ? &it->second : nullptr;  // a repeated section is never read
        if (fresh) sectionLines_[name] = lineNumber;
        inSection = true;
        continue;
      }
      size_t eq = line.find('=');
      // inSection stays true inside a repeated section, where section is null. Its well-formed
      // keys are thus skipped below without being counted as damage.
      if (!inSection || eq == std::string_view::npos || eq == 0) {
        damaged();
        continue;
      }
      if (!section) continue;
      // The split is at the first equals sign, so a value may contain others: "Title=a=b" gives
      // the key "title" and the value "a=b". try_emplace leaves an earlier key of the same name
      // untouched.
      section->try_emplace(lower(trimBlanks(line.substr(0, eq))), std::string(trimBlanks(line.substr(eq + 1))));
    }
  }
  // nullopt means the section or key is absent, which differs from a key with an empty value. The
  // module count and the optional links in ParseFlowchartText depend on that difference.
  std::optional<std::string> value(const std::string& section, const std::string& key) const {
    auto s = sections_.find(lower(section));
    if (s == sections_.end()) return std::nullopt;
    auto k = s->second.find(lower(key));
    if (k == s->second.end()) return std::nullopt;
    return k->second;
  }
  std::string string(const std::string& section, const std::string& key, const std::string& def = {}) const {
    return value(section, key).value_or(def);
  }
  // The default is passed as text and converted by the same call as a stored value.
  int32_t number(const std::string& section, const std::string& key, const std::string& def) const {
    return TextToInt(string(section, key, def), false);
  }
  // Empty, or what makes the text no readable flowchart ("ligne 3 illisible").
  const std::string& damage() const { return damage_; }
  bool has(const std::string& section) const { return sections_.count(lower(section)) != 0; }
  // Lines are counted from 1, so 0 stands for a section that does not exist.
  int lineOf(const std::string& section) const {
    auto it = sectionLines_.find(lower(section));
    return it == sectionLines_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, std::map<std::string, std::string>> sections_;
  std::map<std::string, int> sectionLines_;
  std::string damage_;
};

// Blank- or tab-separated numbers, at most max of them.
std::vector<int32_t> numbers(const std::string& text, size_t max) {
  std::vector<int32_t> out;
  size_t pos = 0;
  while (out.size() < max) {
    pos = text.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) break;
    size_t end = text.find_first_of(" \t", pos);
    out.push_back(TextToInt(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos), false));
    // After the last number end is npos; the next search from there finds nothing and ends the
    // loop. With max 2, "10  20 30" gives 10 and 20.
    pos = end;
  }
  return out;
}

std::string currentDateTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%d/%m/%Y %H:%M:%S", &local);
  return buffer;
}

}  // namespace

std::string FlowchartToText(const TOBox& box, const std::string& name) {
  // Both first lines begin with a semicolon, so the parser skips them as comments.
  std::string t = name.empty() ? std::string("; Touche Echap pour revenir à l'algorigramme")
                               : "; Fichier \"" + name + "\" créé le " + currentDateTime();
  t += kEol;
  t += kEol;
  auto key = [&t](const std::string& k, const std::string& v) { t += k + "=" + v + kEol; };
  auto num = [](int64_t v) { return std::to_string(v); };
  t += "[General]";
  t += kEol;
  // The whole word is written here, while the binary form keeps its low byte only.
  key("Background", num(box.Background));
  key("FullArrowHead", box.FullArrowHead ? "1" : "0");
  key("ArrowHeadSize", num(box.ArrowHeadSize));
  key("ModuleHeight", num(box.ModuleHeight));
  key("ModuleWidth", num(box.ModuleWidth));
  key("Zoom", num(box.Zoom));
  key("Grid", num(box.Grid));

  // References are numbered from the modules as they stand now, not from the indexes
  // that the last binary write left.
  std::vector<const TFigure*> written;
  std::map<const TFigure*, int> index;
  for (int i = 0; i < box.ModuleCount(); ++i) {
    if (Unplaced(box, box.Module(i))) continue;
    // Numbers are given without gaps, because the parser counts up from Module0 and stops at the
    // first one missing. If the second of three modules is unplaced, the third becomes Module1.
    index[box.Module(i)] = static_cast<int>(written.size());
    written.push_back(box.Module(i));
  }
  for (size_t n = 0; n < written.size(); ++n) {
    const TFigure& m = *written[n];
    t += kEol;
    t += "[Module" + num(static_cast<int64_t>(n)) + "]";
    t += kEol;
    // The mask 0xFE keeps bits 0x70 of Look, which the binary form's 0x8E drops. The parser takes
    // the two fields apart with 0xFE and 0x81.
    key("Look", num((m.Look & 0xFE) | m.Gauche));
    key("Kind", num(m.Kind));
    key("Number", num(m.Number));
    for (size_t k = 0; k < 2; ++k) {
      const std::string prefix = "Link" + num(static_cast<int64_t>(k)) + "_";
      if (const TLien* link = m.Link[k].get()) {
        key(prefix + "PointsNumber", num(link->PointsNumber));
        std::string values;
        // The blank left after the last number does no harm, as values are trimmed when read.
        for (int v = 0; v < link->PointsNumber; ++v) values += num(link->Points[static_cast<size_t>(v)]) + " ";
        key(prefix + "Points", values);
        key(prefix + "Head", num(link->Head));
      }
      // A link to a module that is not written gets no key at all, and an absent key reads back as
      // no link.
      if (m.DownStream[k] && index.count(m.DownStream[k]))
        key("DownStream" + num(static_cast<int64_t>(k)), num(index[m.DownStream[k]]));
    }
    std::string up;
    for (int i = 0; i < m.UpStream.Count(); ++i)
      if (index.count(m.Upstream(i))) up += num(index[m.Upstream(i)]) + " ";
    if (!up.empty()) key("UpStream", up);
    key("Left", num(static_cast<uint16_t>(m.Left)));
    key("Top", num(static_cast<uint16_t>(m.Top)));
    key("Type", num(m.Typ));
    // A value must fit on one line, since the parser splits at line feeds and would take the rest
    // of a title for a damaged line. DecodeLineBreaks reverses this on reading.
    key("Title", EncodeLineBreaks(m.Title));
    if (!m.Symbol.empty()) key("Symbol", m.Symbol);
    if (m.Typ < ftComment && !m.Hint.empty()) key("Hint", EncodeLineBreaks(m.Hint));
    if (!m.Structure.empty()) key("Structure", m.Structure);
    if (!m.File.empty()) key("File", m.File);
    if (!m.Text.empty()) key("Text", EncodeLineBreaks(m.Text));
  }
  return t;
}

bool SaveText(const TOBox& box, const std::string& fileName, bool forceExtension) {
  std::string target = fileName;
  if (forceExtension) {
    size_t slash = target.find_last_of("\\/");
    size_t dot = target.rfind('.');
    // "plan.alm" becomes "plan.alt". In "dir.v1/plan" the dot at 3 lies before the slash at 6, so
    // nothing is cut and the result is "dir.v1/plan.alt".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) target.erase(dot);
    target += ".alt";
  }
  if (WriteFileReplacing(target, FlowchartToText(box, FlowchartFileBaseName(target)))) return true;
  ShowMsg("Impossible d'écrire le fichier:\r" + target + "\r\r" + "Sauver cet algorigramme sous un autre nom.", 2);
  return false;
}

std::optional<TFlowchartImage> ParseFlowchartText(std::string_view text, bool withoutLayout,
                                                  std::string& error) {
  const FlowchartIni ini(text);
  // A damaged text opens nothing: the reason names the line.
  if (!ini.damage().empty()) {
    error = "fichier endommagé: " + ini.damage();
    return std::nullopt;
  }
  // Blank text passes on purpose and gives an image without modules; LoadText relies on it for a
  // file that does not exist. Other text needs at least one of the two sections to count as a
  // flowchart.
  if (!trimBlanks(text).empty() && !ini.has("General") && !ini.has("Module0")) {
    error = "fichier endommagé: ni section [General] ni module";
    return std::nullopt;
  }
  TFlowchartImage image;
  if (!withoutLayout) {
    const std::string g = "General";
    image.Background = static_cast<uint16_t>(ini.number(g, "Background", "0"));
    TFlowchartLayout l;
    l.FullArrowHead = ini.string(g, "FullArrowHead") == "1";
    l.ArrowHeadSize = static_cast<uint8_t>(ini.number(g, "ArrowHeadSize", "5"));
    l.ModuleHeight = static_cast<uint16_t>(ini.number(g, "ModuleHeight", "160"));
    l.ModuleWidth = static_cast<uint16_t>(ini.number(g, "ModuleWidth", "460"));
    const int32_t zoom = ini.number(g, "Zoom", "2");
    // Checked at full width, before the cast to one byte: 258 would otherwise turn into a
    // valid-looking 2.
    if (zoom < 0 || zoom > 4) {
      error = "zoom " + std::to_string(zoom) + " invalide";
      return std::nullopt;
    }
    l.Zoom = static_cast<uint8_t>(zoom);
    // 2105376 is 0x202020, the same default as in TFlowchartLayout.
    l.Grid = static_cast<uint32_t>(ini.number(g, "Grid", "2105376"));
    image.Layout = l;
  }

  // A module counts only if its section has a Look key and all lower numbers are there too. With
  // sections 0, 1 and 3 the count is 2, and section 3 is not read.
  int count = 0;
  while (count < TOBox::kMaxModules && ini.value("Module" + std::to_string(count), "Look")) ++count;
  // The loop stops at the limit, so one more section is looked for to tell a full file from one
  // with too many modules.
  if (count == TOBox::kMaxModules && ini.has("Module" + std::to_string(count))) {
    error = std::string("le fichier a plus de ") + std::to_string(TOBox::kMaxModules) + " modules. " +
            TOBox::kFullDocumentText;
    return std::nullopt;
  }
  image.Modules.resize(static_cast<size_t>(count));
  // With 3 modules, 2 stays 2, while 3 and negative numbers become -1. Upstream entries that give
  // -1 are dropped, but a downstream target past the end is an error.
  auto reference = [count](int32_t v) { return v >= 0 && v < count ? v : -1; };
  for (int r = 0; r < count; ++r) {
    const std::string s = "Module" + std::to_string(r);
    TModuleRecord& m = image.Modules[static_cast<size_t>(r)];
    const int32_t look = ini.number(s, "Look", "1");
    m.Gauche = static_cast<uint8_t>(look & 0x81);
    m.Look = static_cast<uint8_t>(look & 0xFE);
    m.Kind = static_cast<uint8_t>(ini.number(s, "Kind", "0"));
    m.Number = static_cast<uint8_t>(ini.number(s, "Number", "0"));
    for (size_t k = 0; k < 2; ++k) {
      const std::string prefix = "Link" + std::to_string(k) + "_";
      if (auto points = ini.value(s, prefix + "PointsNumber")) {
        TLien link;
        int32_t n = TextToInt(*points, false);
        // Limited before the cast, since 300 would wrap to 44 in a byte. The result also caps how
        // many numbers are read, which keeps the loop below inside Points.
        link.PointsNumber = static_cast<uint8_t>(n < 0 ? 0 : n > TLien::kMaxValues ? TLien::kMaxValues : n);
        std::vector<int32_t> values = numbers(ini.string(s, prefix + "Points"), link.PointsNumber);
        // When the text lists fewer numbers than PointsNumber says, the remaining points keep the
        // values a new TLien has.
        for (size_t v = 0; v < values.size(); ++v) link.Points[v] = static_cast<uint16_t>(values[v]);
        int32_t head = ini.number(s, prefix + "Head", "2");
        link.Head = static_cast<uint8_t>(head < 0 ? 0 : head > TLien::kMaxValues ? TLien::kMaxValues : head);
        m.Links[k] = link;
      }
      if (auto down = ini.value(s, "DownStream" + std::to_string(k))) {
        const int32_t target = TextToInt(*down, false);
        // A link to a module the file does not hold: the file was cut short.
        if (target >= count) {
          error = "fichier tronqué ou endommagé: le module " + std::to_string(r) + " (ligne " +
                  std::to_string(ini.lineOf(s)) + ") est relié au module " + std::to_string(target) + " absent";
          return std::nullopt;
        }
        m.DownStream[k] = reference(target);
      }
    }
    for (int32_t u : numbers(ini.string(s, "UpStream"), 255))
      if (reference(u) >= 0) m.UpStream.push_back(u);
    m.Left = static_cast<uint16_t>(ini.number(s, "Left", "100"));
    m.Top = static_cast<uint16_t>(ini.number(s, "Top", "100"));
    m.Typ = static_cast<uint8_t>(ini.number(s, "Type", ""));
    m.Title = TrimEnd(DecodeLineBreaks(ini.string(s, "Title")));
    m.Symbol = ini.string(s, "Symbol");
    m.Hint = DecodeLineBreaks(ini.string(s, "Hint"));
    m.Structure = ini.string(s, "Structure");
    m.File = DecodeLineBreaks(ini.string(s, "File"));
    m.Text = DecodeLineBreaks(ini.string(s, "Text"));
  }
  return image;
}

bool TOBox::LoadText(const std::string& fileName, bool withoutLayout) {
  std::string bytes, why;
  // A file that does not exist reads as an empty document with the layout defaults.
  if (!ReadFlowchartFileBytes(fileName, bytes, why) && why != "fichier introuvable") {
    ShowFlowchartLoadError(fileName, why);
    return false;
  }
  std::optional<TFlowchartImage> image = ParseFlowchartText(bytes, withoutLayout, why);
  if (!image) {
    ShowFlowchartLoadError(fileName, why);
    return false;
  }
  // Placed after the parse, so text that is refused leaves the current document as it was.
  Clear(false, true);
  // partial is false even when withoutLayout is set: the image then has no Layout or Background to
  // apply, and the modules enter in DrawColor instead of selected.
  ApplyFlowchartImage(*this, *image, false, nullptr);
  return true;
}
