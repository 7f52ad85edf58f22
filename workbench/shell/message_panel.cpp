/*
 * Turns message lines into list entries and into marks in the program editor and the flowchart. A
 * line is classified by the words it holds and searched for line numbers; each number found is
 * marked in the editor, then the text there is decoded as a module marker, which leads to a figure
 * of the current flowchart or to the name of another one. A click on an entry and RenvoiErreur
 * share this path, while AddConverterMessage only lists. The pane grows from height_, its own
 * record of the height, not from the widget's real size.
 */
#include "shell/message_panel.h"

#include <QPainter>
#include <QPainterPath>
#include <QSplitter>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include <algorithm>

#include "codegen/converter_support.h"
#include "codegen/forms/editor_helpers.h"
#include "common/forms/owner_drawn_lists.h"
#include "common/string_utils.h"
#include "flowchart/box.h"
#include "flowchart/document_commands.h"
#include "flowchart/module_markers.h"
#include "platform/codec.h"

namespace {

// Picture n starts at x = n * kCell, so the error picture begins at pixel 30.
constexpr int kCell = 15;

// The three pictures of the list, 15 pixels each, on the list's transparent grey.
QImage messagePictures() {
  QImage strip(3 * kCell, kCell, QImage::Format_RGB32);
  strip.fill(QColor(0x80, 0x80, 0x80));
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing);
  QFont font = p.font();
  font.setPixelSize(11);
  font.setBold(true);
  p.setFont(font);
  // Plain: a blue disc with "i".
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x20, 0x60, 0xC0));
  p.drawEllipse(QRectF(1.5, 1.5, 12, 12));
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, kCell, kCell), Qt::AlignCenter, QStringLiteral("i"));
  // Warning: an orange triangle with "!".
  QPainterPath triangle;
  triangle.moveTo(kCell + 7.5, 1);
  triangle.lineTo(kCell + 14, 14);
  triangle.lineTo(kCell + 1, 14);
  triangle.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xE0, 0x70, 0x00));
  p.drawPath(triangle);
  p.setPen(Qt::white);
  p.drawText(QRect(kCell, 3, kCell, kCell - 3), Qt::AlignCenter, QStringLiteral("!"));
  // Error: a red disc with "x".
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xE0, 0x10, 0x10));
  p.drawEllipse(QRectF(2 * kCell + 1.5, 1.5, 12, 12));
  p.setPen(Qt::white);
  p.drawText(QRect(2 * kCell, 0, kCell, kCell - 1), Qt::AlignCenter, QStringLiteral("x"));
  return strip;
}

}  // namespace

TMessageKind MessageKindOf(const std::string& text) {
  const std::string lower = cp1252Lower(text);
  // Substrings are tested and the warning words come first, so "Warning: error code unused" gives
  // {1, 3} and not {2, 0}.
  if (lower.find("warning") != std::string::npos || lower.find("attention") != std::string::npos) return {1, 3};
  if (lower.find("error") != std::string::npos || lower.find("erreur") != std::string::npos) return {2, 0};
  return {0, 4};
}

// "file:line[:column]:" at the start of a compiler's message: its line (0-based), else -1.
// The file is the text before the first colon whose last path part holds a "." (so a
// drive's "C:" is passed over and a folder may hold blanks).
static int CompilerMessageLine(const std::string& text) {
  size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  for (size_t colon = text.find(':', start); colon != std::string::npos; colon = text.find(':', colon + 1)) {
    const std::string file = text.substr(start, colon - start);
    const size_t slash = file.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    if (name.find('.') == std::string::npos || name.find(' ') != std::string::npos) continue;
    // Nine digits at most are taken, so that std::stoi cannot overflow an int.
    size_t end = colon + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - colon <= 9) ++end;
    // The closing colon is required and a leading 0 refused, so a number found here is at least 1
    // and the result never negative.
    if (end > colon + 1 && text[colon + 1] != '0' && end < text.size() && text[end] == ':')
      return std::stoi(text.substr(colon + 1, end - colon - 1)) - 1;
    // The first colon after a file name decides. Later colons are not tried, and MessageLines
    // falls back to its search by words.
    return -1;
  }
  return -1;
}

std::vector<int> MessageLines(const std::string& text) {
  // A compiler's "file:line:column:" names the line; the column is no line.
  if (const int line = CompilerMessageLine(text); line >= 0) return {line};
  std::vector<int> lines;
  auto separator = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == ':' || c == ';' || c == '.'; };
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && separator(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !separator(text[i])) ++i;
    if (i > start && text[start] >= '1' && text[start] <= '9') {
      // The word's leading digits give the value; a number too long for a line is no line.
      size_t end = start;
      while (end < i && end - start < 9 && text[end] >= '0' && text[end] <= '9') ++end;
      // "12abc" gives 11, while "x12" and "012" give nothing. A longer run of digits is cut to its
      // first nine, which still fits an int.
      lines.push_back(std::stoi(text.substr(start, end - start)) - 1);
    }
  }
  return lines;
}

TErrorPanel::TErrorPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("ErrorPanel"));
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  lbMSG_ = new TBmpListBox(this);
  lbMSG_->setObjectName(QStringLiteral("lbMSG"));
  lbMSG_->SetBitmapStrip(messagePictures());
  lbMSG_->SetBmpItemWidth(kCell);
  layout->addWidget(lbMSG_);
  // The click passes add as false: the lines are marked again without a second copy of the entry
  // in the list.
  connect(lbMSG_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { RenvoiErreur(fromQ(item->text()), false); });
  hide();
}

// Keeps height_ and visibility in step: a negative height counts as 0 and hides the pane.
void TErrorPanel::SetPanelHeight(int height) {
  height_ = std::max(height, 0);
  setVisible(height_ > 0);
  // In the main window the pane is the lower part of a splitter: the part above gives way.
  if (auto* splitter = qobject_cast<QSplitter*>(parentWidget()); splitter && height_ > 0) {
    QList<int> sizes = splitter->sizes();
    const int index = splitter->indexOf(this);
    // An index of -1 means the pane is no direct child of the splitter; at index 0 there is
    // nothing above it to give way.
    if (index > 0 && index < sizes.size()) {
      int total = 0;
      for (int s : sizes) total += s;
      if (total > height_) {
        // The sum is kept and part 0 takes up the difference: sizes 300, 100, 50 with the pane at
        // index 2 and a height of 82 become 268, 100, 82.
        sizes[index] = height_;
        sizes[0] = total - height_;
        for (int i = 1; i < sizes.size(); ++i)
          if (i != index) sizes[0] -= sizes[i];
        splitter->setSizes(sizes);
      }
    }
  }
}

void TErrorPanel::Clear() {
  lbMSG_->clear();
  SetPanelHeight(0);
}

void TErrorPanel::AddConverterMessage(const TConvMessage& message) {
  // A type above 2 gets the error picture, the last one of the strip.
  const uint32_t picture = std::min<uint32_t>(message.type, 2);
  // The picture number travels in the upper 16 bits of the item's value: picture 2 is 0x20000.
  lbMSG_->AddItem(toQ(message.text), picture << 16);
  // From a closed pane the heights asked for are 35, 60, 85 and so on, with no upper limit here.
  SetPanelHeight(std::max(height_, 10) + 25);
}

void TErrorPanel::RenvoiErreur(const std::string& line, bool add) {
  // This step runs for clicks as well: a closed pane goes through 32, 64, 96 and 128, then stays.
  if (height_ < 100) SetPanelHeight(height_ + 32);
  const TMessageKind kind = MessageKindOf(line);
  if (add) {
    lbMSG_->AddItem(toQ(line), static_cast<uint32_t>(kind.picture) << 16);
    // Newest first.
    QListWidgetItem* item = lbMSG_->takeItem(lbMSG_->count() - 1);
    // takeItem hands the item over to the caller and insertItem gives it back to the list, so
    // nothing is to be deleted here.
    lbMSG_->insertItem(0, item);
    show();
  }
  for (int n : MessageLines(line)) ErrMontreLigne(n, kind.mark, line);
}

std::vector<std::string> TErrorPanel::Texts() const {
  std::vector<std::string> texts;
  for (int i = 0; i < lbMSG_->count(); ++i) texts.push_back(fromQ(lbMSG_->item(i)->text()));
  return texts;
}

void TErrorPanel::ErrMontreLigne(int line, int kind, const std::string& hint) {
  QsciScintilla* ed = editor ? editor() : nullptr;
  if (!ed || line < 0 || ed->lines() < line) return;
  MarqueLigne(ed, line, kind, hint, 0);
  TrouveModule(line, kind);
}

// Follows a marked editor line to the module that produced it. It needs both an editor and a
// document, and does nothing for French text.
void TErrorPanel::TrouveModule(int line, int kind) {
  QsciScintilla* ed = editor ? editor() : nullptr;
  TOBox* box = document ? document() : nullptr;
  if (!ed || !box || (frenchText && frenchText())) return;
  if (line >= ed->lines()) return;
  std::string text = fromQ(ed->text(line));
  // A line with only a closing brace is passed over in favour of the next one, which is then read
  // for the marker.
  if (TrimAll(text) == "}" && line + 1 < ed->lines()) text = fromQ(ed->text(line + 1));
  std::string name;
  // The call also rewrites text and name: afterwards text is read as a module number, and a name
  // that is not empty means another flowchart.
  const int found = DecodeModuleMarker(*box, text, name);
  if (found == 0) return;
  // A marker of another flowchart names a module of that file, which opens.
  if (!name.empty()) {
    if (openExternal) openExternal(name);
    return;
  }
  int number = 0;
  // Reading stops at the first character that is no digit, or once the value exceeds 255, so the
  // number cannot overflow however long the text is.
  for (char c : text) {
    if (c < '0' || c > '9' || number > 255) break;
    number = number * 10 + (c - '0');
  }
  // The bound keeps the cast to uint8_t below from wrapping: 260 would otherwise find module 4.
  if (number > 254) return;
  if (TFigure* module = FindModule(*box, "", static_cast<uint8_t>(number)))
    MarkModule(*box, module, MarkKindColour(kind), true, false);
}
