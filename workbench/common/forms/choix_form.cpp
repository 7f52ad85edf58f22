/*
 * Asks a question with radio buttons and blocks until one is clicked. Choisir splits the answers,
 * measures all texts to fix the window's size, builds one button per answer and runs the dialog;
 * the click handler stores the answer and ends it. The form can be asked again, since each call
 * replaces the buttons and the stored answer.
 */
#include "common/forms/choix_form.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/codec.h"

namespace {
// Only text followed by sep becomes a part: "a||b" gives "a" and an empty part, and "b" is
// dropped. An empty text gives no parts.
std::vector<std::string> splitEnded(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at; (at = text.find(sep, from)) != std::string::npos; from = at + 1)
    parts.push_back(text.substr(from, at - from));
  return parts;
}
}  // namespace

TChoixForm::TChoixForm()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint),
      Panel1(new QWidget(this)),
      rg(new QGroupBox(toQ("  Choisir ici  "), Panel1)),
      REd(new QTextEdit(this)) {
  QPalette navy = palette();
  navy.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
  navy.setColor(QPalette::Text, QColor(0x00, 0x00, 0x80));
  setPalette(navy);
  REd->setReadOnly(true);
  REd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  REd->setLineWrapMode(QTextEdit::NoWrap);
}

// Defined here, where QRadioButton is a complete type, as the unique_ptr members need. They delete
// the buttons before the base class deletes the remaining children, so none is deleted twice.
TChoixForm::~TChoixForm() = default;

void TChoixForm::Choisir(const std::string& explanation, const std::string& choices,
                         const std::string& caption) {
  setWindowTitle(toQ(caption));
  std::string shown;
  // LFs are dropped, so a CR LF pair makes one break and a lone LF none.
  for (char c : explanation) {
    if (c == '\r')
      shown += '\n';
    else if (c != '\n')
      shown += c;
  }
  REd->setPlainText(toQ(shown));

  // The old buttons go here and not in the click handler, which runs inside a signal of one of
  // them.
  buttons_.clear();
  const std::vector<std::string> entries = splitEnded(choices, '|');
  const QFontMetrics fm(font());
  int widest = 0;
  for (const auto& e : entries) widest = std::max(widest, fm.horizontalAdvance(toQ(e)));
  // The explanation is measured in the editor's own font; its room is the editor less its
  // frame, its document margins and the scroll bar that is always shown.
  const QFontMetrics textFm(REd->font());
  int widestLine = 0;
  // The added break ends the last line, which splitEnded would otherwise drop.
  const std::vector<std::string> lines = splitEnded(shown + '\n', '\n');
  for (const auto& l : lines) widestLine = std::max(widestLine, textFm.horizontalAdvance(toQ(l)));
  const int editorExtra = 2 * REd->frameWidth() +
                          2 * static_cast<int>(REd->document()->documentMargin()) +
                          REd->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, REd) + 4;

  const int panelWidth = std::max(100, widest + 50);
  const int count = static_cast<int>(entries.size());
  // The tallest need wins. Three answers need 50 + 72 = 122 by the last term; their last button
  // ends at 24 + 48 + 22 = 94, within the group box's height of 114.
  const int clientHeight =
      std::max({60 + 15 * count, 50 + 23 * static_cast<int>(lines.size()),
                24 + textFm.lineSpacing() * static_cast<int>(lines.size()) + editorExtra, 50 + 24 * count});
  // The window's caption is kept whole too (room for the title bar's buttons).
  const int captionWidth = fm.horizontalAdvance(toQ(caption)) + 120;
  const int clientWidth = std::max(widestLine + editorExtra + panelWidth + 16, captionWidth);
  setFixedSize(clientWidth, clientHeight);
  REd->setGeometry(4, 4, clientWidth - panelWidth - 12, clientHeight - 8);
  Panel1->setGeometry(clientWidth - panelWidth - 4, 4, panelWidth, clientHeight - 8);
  rg->setGeometry(0, 0, panelWidth, clientHeight - 8);

  // 0xFF means no answer yet; an answer's index must stay below it to be told apart.
  chosenIndex_ = 0xFF;
  chosenText_.clear();
  for (int i = 0; i < count; ++i) {
    buttons_.push_back(std::make_unique<QRadioButton>(toQ(entries[static_cast<size_t>(i)]), rg));
    QRadioButton* button = buttons_.back().get();
    button->setGeometry(10, 24 + 24 * i, panelWidth - 16, 22);
    // The text is kept as the caller gave it, so ChosenText needs no conversion back from Qt.
    connect(button, &QRadioButton::clicked, this,
            [this, i, text = entries[static_cast<size_t>(i)]] {
              chosenIndex_ = static_cast<uint8_t>(i);
              chosenText_ = text;
              accept();
            });
  }
  if (QScreen* screen = QApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  // Puts an arrow over any busy cursor the program has set. The calls work as a stack, so the
  // restore after exec must stay paired with this one.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  exec();
  QApplication::restoreOverrideCursor();
}
