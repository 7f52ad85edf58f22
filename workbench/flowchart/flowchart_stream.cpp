/*
 * Turns a document into a compact byte stream and back, for files as well as for partial copies.
 * Writing goes straight from the modules to bytes; reading first fills a separate image, checks it
 * field by field, and hands it to ApplyFlowchartImage only when the whole stream was accepted.
 * Modules refer to each other by their position in the stream, with 0xFF for none. Writer and
 * parser must keep the same field order and get the same partial flag, since the stream has no
 * field names or markers.
 */
#include "flowchart/flowchart_stream.h"

#include <algorithm>
#include <unordered_map>

#include "common/common_services.h"
#include "flowchart/box.h"
#include "flowchart/flowchart_file.h"
#include "flowchart/placement.h"

namespace {

constexpr uint8_t kNone = 0xFF;
constexpr size_t kMaxStringLength = 0xFFFF;  // lengths are stored on 2 bytes

class Writer {
 public:
  void u8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  // Low byte first: 300 (0x012C) is stored as 2C 01, the order Reader::u16 puts together again.
  void u16(uint16_t v) {
    u8(static_cast<uint8_t>(v & 0xFF));
    u8(static_cast<uint8_t>(v >> 8));
  }
  void bytes(std::string_view s) { out_.append(s); }
  // Moves the buffer out, so it is the last call on a Writer.
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

// Reads with a bounds check on every field; the first shortfall is remembered with the
// offset where the missing bytes were expected.
class Reader {
 public:
  explicit Reader(std::string_view data) : data_(data) {}
  bool ok() const { return ok_; }
  size_t offset() const { return pos_; }
  size_t failedAt() const { return failedAt_; }
  uint8_t u8() {
    if (!need(1)) return 0;
    return static_cast<uint8_t>(data_[pos_++]);
  }
  uint16_t u16() {
    if (!need(2)) return 0;
    // Each byte goes through uint8_t first, because a signed char of 0x80 or more would be
    // sign-extended and spoil the other half of the value.
    uint16_t v = static_cast<uint16_t>(static_cast<uint8_t>(data_[pos_]) |
                                       (static_cast<uint8_t>(data_[pos_ + 1]) << 8));
    pos_ += 2;
    return v;
  }
  std::string bytes(size_t n) {
    if (!need(n)) return {};
    std::string s(data_.substr(pos_, n));
    pos_ += n;
    return s;
  }

 private:
  // After the first shortfall each read gives zero or an empty string and the position stays put.
  // That lets the parser read several fields and test ok() once, provided it does so before
  // trusting a value. The subtraction cannot wrap, as pos_ only moves after this check passed.
  bool need(size_t n) {
    if (!ok_) return false;
    if (data_.size() - pos_ < n) {
      ok_ = false;
      failedAt_ = data_.size();
      return false;
    }
    return true;
  }
  std::string_view data_;
  size_t pos_ = 0;
  bool ok_ = true;
  size_t failedAt_ = 0;
};

// The highest version byte a flowchart file may carry (this version writes 6).
constexpr uint8_t kLastVersion = 9;

std::string truncatedError(size_t at) { return "fichier tronqué (octet " + std::to_string(at) + ")"; }

// Trailing backspace, LF, CR and blank characters of a stored title are dropped.
std::string trimTitle(std::string title) {
  while (!title.empty() && (title.back() == '\b' || title.back() == '\n' || title.back() == '\r' ||
                            title.back() == ' '))
    title.pop_back();
  return title;
}

}  // namespace

std::string WriteFlowchartStream(TOBox& box, bool partial, const std::string& headerText) {
  Writer w;
  w.u8(kFlowchartStreamVersion);
  // The header is cut before its length is written, so the 2-byte length and the bytes that follow
  // agree.
  const std::string_view header(headerText.data(), std::min(headerText.size(), kMaxStringLength));
  w.u16(static_cast<uint16_t>(header.size()));
  w.bytes(header);
  // Only the low byte is kept. ApplyFlowchartImage joins it to the high byte of the receiving
  // document: 0x1234 there and 0x56 here give 0x1256.
  w.u8(static_cast<uint8_t>(box.Background & 0xFF));
  if (!partial) {
    w.u8(box.FullArrowHead ? 1 : 0);
    w.u8(box.ArrowHeadSize);
    w.u16(box.ModuleHeight);
    w.u8(box.Zoom);
    w.u8(static_cast<uint8_t>(box.Grid & 0xFF));
    w.u8(static_cast<uint8_t>((box.Grid >> 8) & 0xFF));
    w.u8(static_cast<uint8_t>((box.Grid >> 16) & 0xFF));
    w.u16(box.ModuleWidth);
  }

  // Every counted module is written; references to modules that are not written (outside
  // a partial selection) become "none" so that they never point at another module.
  std::vector<TFigure*> written;
  std::unordered_map<const TFigure*, uint8_t> index;
  for (const auto& m : box.Pbx().Components()) {
    if ((partial && !m->IsSelected()) || Unplaced(box, m.get())) continue;
    // Indexes must fit in one byte with 0xFF left over for "none": with 255 modules the last index
    // is 254.
    if (written.size() >= static_cast<size_t>(TOBox::kMaxModules)) break;
    m->StreamIndex = static_cast<uint8_t>(written.size());
    index[m.get()] = m->StreamIndex;
    written.push_back(m.get());
  }
  // Looks in the map and not at StreamIndex, because a module skipped this time can still carry
  // the StreamIndex of an earlier write.
  auto ref = [&index](const TFigure* m) -> uint8_t {
    auto it = index.find(m);
    return it == index.end() ? kNone : it->second;
  };

  w.u8(static_cast<uint8_t>(written.size()));
  for (TFigure* m : written) {
    // Look and Gauche share one byte. The parser splits it with the masks 0x8E and 0x81, so bit
    // 0x80 comes back in both fields.
    w.u8(static_cast<uint8_t>((m->Look & 0x8E) | m->Gauche));
    w.u8(m->Kind);
    for (size_t k = 0; k < 2; ++k) {
      if (const TLien* link = m->Link[k].get()) {
        // Points are stored as across/down pairs and the parser refuses an odd count, so a stray
        // last value is dropped: 7 becomes 6.
        const uint8_t count = static_cast<uint8_t>(std::min<int>(link->PointsNumber & ~1, TLien::kMaxValues));
        w.u8(count);
        for (uint8_t v = 0; v < count; ++v) w.u16(link->Points[v]);
        // Capped because the parser rejects the whole stream when Head is above this limit.
        w.u8(std::min<uint8_t>(link->Head, TLien::kMaxValues));
      } else {
        w.u8(kNone);
      }
      w.u8(m->DownStream[k] ? ref(m->DownStream[k]) : kNone);
    }
    std::vector<uint8_t> up;
    for (int i = 0; i < m->UpStream.Count(); ++i) {
      uint8_t r = ref(m->Upstream(i));
      // A count of 255 would read as "none": the list stops at 254 entries.
      if (r != kNone && up.size() < 254) up.push_back(r);
    }
    w.u8(static_cast<uint8_t>(up.size()));
    for (uint8_t r : up) w.u8(r);
    w.u16(static_cast<uint16_t>(m->Left));
    w.u16(static_cast<uint16_t>(m->Top));
    w.u8(m->Typ);
    w.u8(m->Number);
    // The six lengths come first, then the six texts in the same order. The fields array in
    // ParseFlowchartStream has to list them identically, or texts end up in the wrong fields.
    const std::string* fields[] = {&m->Title, &m->Symbol, &m->Hint, &m->File, &m->Structure, &m->Text};
    for (const std::string* s : fields) w.u16(static_cast<uint16_t>(std::min(s->size(), kMaxStringLength)));
    for (const std::string* s : fields) w.bytes(std::string_view(*s).substr(0, kMaxStringLength));
  }
  return w.take();
}

std::optional<TFlowchartImage> ParseFlowchartStream(std::string_view stream, bool partial,
                                                    std::string& error) {
  Reader r(stream);
  TFlowchartImage image;
  image.BackgroundLowByteOnly = true;
  image.NoteReferencedFiles = true;
  auto fail = [&](std::string reason) {
    error = std::move(reason);
    return std::nullopt;
  };

  if (stream.empty()) return fail("fichier vide");
  // Files of every version share this layout: the version byte only tells whether the
  // header text is the program text (see ReadHeaderText), so the reader skips it. A byte
  // no version ever had means bytes that are no flowchart.
  if (static_cast<uint8_t>(r.u8()) > kLastVersion) return fail("fichier endommagé: ce n'est pas un algorigramme (octet 0)");
  const uint16_t headerLength = r.u16();
  r.bytes(headerLength);
  image.Background = r.u8();
  // This must match how the stream was written: a partial stream has no layout block, and a wrong
  // flag would shift each field after it.
  if (!partial) {
    TFlowchartLayout l;
    l.FullArrowHead = r.u8() != 0;
    l.ArrowHeadSize = r.u8();
    l.ModuleHeight = r.u16();
    const size_t zoomAt = r.offset();
    l.Zoom = r.u8();
    uint32_t red = r.u8(), green = r.u8(), blue = r.u8();
    l.Grid = red | (green << 8) | (blue << 16);
    l.ModuleWidth = r.u16();
    // Tested before the zoom and minimum checks, so that a short stream is reported as truncated
    // and its zeros are not judged as values.
    if (!r.ok()) return fail(truncatedError(r.failedAt()));
    // Zoom is used as a shift count when the image is applied, so a bad value is refused here,
    // while sizes that are too small are just replaced below.
    if (l.Zoom > 4)
      return fail("zoom " + std::to_string(l.Zoom) + " invalide (octet " + std::to_string(zoomAt) + ")");
    // An arrow head of 12 becomes 28 and a module width of 250 becomes 400; larger values stay as
    // stored.
    if (l.ArrowHeadSize < 20) l.ArrowHeadSize = 28;
    if (l.ModuleHeight < 160) l.ModuleHeight = 160;
    if (l.ModuleWidth < 300) l.ModuleWidth = 400;
    image.Layout = l;
  }
  const int count = r.u8();
  if (!r.ok()) return fail(truncatedError(r.failedAt()));

  // With 3 modules, 0 to 2 pass and 3 is refused. Comparing with the count alone lets a module
  // refer to one that comes later in the stream.
  auto checkRef = [&](uint8_t v, size_t at, std::string& why) {
    if (v < count) return true;
    why = "référence au module " + std::to_string(v) + " hors limites (octet " + std::to_string(at) + ")";
    return false;
  };
  std::string why;
  image.Modules.resize(static_cast<size_t>(count));
  for (TModuleRecord& m : image.Modules) {
    const uint8_t lookSide = r.u8();
    m.Gauche = lookSide & 0x81;
    m.Look = lookSide & 0x8E;
    m.Kind = r.u8();
    for (size_t k = 0; k < 2; ++k) {
      const size_t linkAt = r.offset();
      const uint8_t points = r.u8();
      // A failed read gives 0, which is not kNone, so ok() is needed to avoid taking it for a link
      // without points.
      if (points != kNone && r.ok()) {
        if (points & 1) return fail("lien invalide (octet " + std::to_string(linkAt) + ")");
        TLien link;
        link.PointsNumber = points;
        for (uint8_t v = 0; v < points; ++v) link.Points[v] = r.u16();
        const size_t headAt = r.offset();
        link.Head = r.u8();
        if (r.ok() && link.Head > TLien::kMaxValues)
          return fail("lien invalide (octet " + std::to_string(headAt) + ")");
        m.Links[k] = link;
      }
      const size_t downAt = r.offset();
      const uint8_t down = r.u8();
      // Has to come before the reference check: the 0 from a failed read would otherwise pass as a
      // link to module 0.
      if (!r.ok()) return fail(truncatedError(r.failedAt()));
      if (down != kNone) {
        if (!checkRef(down, downAt, why)) return fail(why);
        m.DownStream[k] = down;
      }
    }
    uint8_t upCount = r.u8();
    // 0xFF means an empty list here, which is why the writer stops at 254 entries.
    if (upCount == kNone) upCount = 0;
    for (uint8_t i = 0; i < upCount; ++i) {
      const size_t upAt = r.offset();
      const uint8_t up = r.u8();
      if (!r.ok()) return fail(truncatedError(r.failedAt()));
      if (!checkRef(up, upAt, why)) return fail(why);
      m.UpStream.push_back(up);
    }
    m.Left = r.u16();
    m.Top = r.u16();
    const size_t typeAt = r.offset();
    m.Typ = r.u8();
    if (r.ok() && m.Typ > ftAnnotation)
      return fail("fichier endommagé: type de module " + std::to_string(m.Typ) + " invalide (octet " +
                  std::to_string(typeAt) + ")");
    m.Number = r.u8();
    uint16_t lengths[6];
    for (uint16_t& length : lengths) length = r.u16();
    std::string* fields[] = {&m.Title, &m.Symbol, &m.Hint, &m.File, &m.Structure, &m.Text};
    for (size_t f = 0; f < 6; ++f) *fields[f] = r.bytes(lengths[f]);
    if (!r.ok()) return fail(truncatedError(r.failedAt()));
    m.Title = trimTitle(m.Title);
  }
  return image;
}

void TOBox::WriteStream(std::string& stream, bool partial, const std::string& headerText) {
  stream = WriteFlowchartStream(*this, partial, headerText);
}

// Adds to the document without clearing it first, unlike LoadBinary. With partial set the new
// modules arrive selected and the document keeps its own layout.
bool TOBox::ReadStream(std::string_view stream, bool partial, std::string* error) {
  std::string why;
  std::optional<TFlowchartImage> image = ParseFlowchartStream(stream, partial, why);
  if (!image) {
    if (error) *error = why;
    return false;
  }
  return ApplyFlowchartImage(*this, *image, partial, error);
}

bool TOBox::LoadBinary(const std::string& fileName, bool partial) {
  std::string bytes, why;
  std::optional<TFlowchartImage> image;
  if (!ReadFlowchartFileBytes(fileName, bytes, why)) {
    ShowFlowchartLoadError(fileName, why);
    return false;
  }
  image = ParseFlowchartStream(bytes, partial, why);
  if (!image) {
    ShowFlowchartLoadError(fileName, why);
    return false;
  }
  // Cleared only once the file has been read and parsed, so a damaged file leaves the open
  // document in place.
  Clear(false, true);
  ApplyFlowchartImage(*this, *image, partial, nullptr);
  // A partial image enters in SelectColor; this gives the modules the normal drawing colour after
  // a load of either kind.
  SetAllColor(DrawColor);
  return true;
}

bool SaveBinary(TOBox& box, const std::string& fileName, const std::string& headerText) {
  std::string stream;
  box.WriteStream(stream, false, headerText);
  if (!WriteFileReplacing(fileName, stream)) {
    ShowMsg("Impossible d'écrire le fichier:\r" + fileName + "\r\r" +
                "Sauver cet algorigramme sous un autre nom.",
            2);
    return false;
  }
  return true;
}

// Reads just the front of the stream, without checking the modules, so the text can be had even
// when the rest is damaged.
std::string ReadHeaderText(const std::string& fileName) {
  std::string bytes, why;
  if (!ReadFlowchartFileBytes(fileName, bytes, why)) {
    ShowMsg("Le fichier \" " + fileName + " \" n'a pas été trouvé.", 3);
    return {};
  }
  Reader r(bytes);
  const uint8_t version = r.u8();
  if (!r.ok() || version <= 5) return {};
  const uint16_t length = r.u16();
  std::string text = r.bytes(length);
  // A header shorter than its stated length gives an empty text, not a part of it.
  return r.ok() ? text : std::string();
}
