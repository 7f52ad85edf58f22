/*
 * Runs the C converter on the editor's text and shows what it reports. The steps have an order:
 * Ouvre() resets the converter and disables the build button, PrepareTexte() cleans the text and
 * enables the button if the converter allows it, and ConstruitAlgo() builds into the current
 * document. The pane reaches editor, document and page through callbacks that may be unset, so
 * each is tested before use. Both working steps end by copying new entries from the converter's
 * Log into the pane, with shown_ marking how far that has gone.
 */
#include "shell/c2a_panel.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include "codegen/c_to_flowchart.h"
#include "codegen/forms/editor_helpers.h"
#include "flowchart/box.h"
#include "platform/codec.h"

namespace {

// The lowest byte is red: 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor qColour(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

TC2APanel::TC2APanel(QWidget* parent) : QFrame(parent), c2a_(std::make_unique<TC2A>()) {
  setObjectName(QStringLiteral("c2APanel"));
  setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(2);
  bPrep_ = new QPushButton(toQ("   Préparer texte"), this);
  bPrep_->setObjectName(QStringLiteral("bPrep"));
  bPrep_->setToolTip(toQ("Enlever lignes vides et commentaires"));
  bBuildAlgo_ = new QPushButton(toQ("Contruire algo."), this);
  bBuildAlgo_->setObjectName(QStringLiteral("bBuildAlgo"));
  bGomme_ = new QPushButton(toQ("Effacer journal"), this);
  bGomme_->setObjectName(QStringLiteral("bGomme"));
  bClose_ = new QPushButton(QStringLiteral("x"), this);
  bClose_->setObjectName(QStringLiteral("bClose"));
  bClose_->setToolTip(toQ("Fermer ce volet"));
  bClose_->setFixedWidth(bClose_->sizeHint().height());
  buttons->addWidget(bPrep_);
  buttons->addWidget(bBuildAlgo_);
  buttons->addWidget(bGomme_);
  buttons->addStretch(1);
  buttons->addWidget(bClose_);
  layout->addLayout(buttons);
  log_ = new QTextEdit(this);
  log_->setObjectName(QStringLiteral("ReC2A"));
  log_->setReadOnly(true);
  log_->setMinimumHeight(60);
  layout->addWidget(log_, 1);

  connect(bPrep_, &QPushButton::clicked, this, [this]() { PrepareTexte(); });
  connect(bBuildAlgo_, &QPushButton::clicked, this, [this]() { ConstruitAlgo(); });
  // Only the displayed text goes. shown_ still counts the converter's entries, so the erased ones
  // do not come back with the next step.
  connect(bGomme_, &QPushButton::clicked, this, [this]() { log_->clear(); });
  connect(bClose_, &QPushButton::clicked, this, [this]() { hide(); });
  bBuildAlgo_->setEnabled(false);
  hide();
}

// Defined here because the header only declares TC2A, and unique_ptr needs the full type to delete
// it.
TC2APanel::~TC2APanel() = default;

void TC2APanel::Ouvre() {
  c2a_->Ouvre();
  shown_ = 0;
  // The converter is reset even without a document; the pane then keeps its state and visibility.
  if (!document || !document()) return;
  bBuildAlgo_->setEnabled(false);
  log_->clear();
  show();
}

void TC2APanel::PrepareTexte() {
  QsciScintilla* ed = editor ? editor() : nullptr;
  if (!ed) return;
  // Without the callback the panel counts as not tall. The limit is exclusive: a height of 100
  // gives false, 101 true.
  c2a_->ErrorPanelTall = errorPanelHeight && errorPanelHeight() > 100;
  const std::string before = fromQ(ed->text());
  std::string text = before;
  c2a_->PrepareTexte(text, pageFile ? pageFile() : std::string());
  if (c2a_->ClearMarks) MarqueLigne(ed, 0, 0, "", 0);
  // An unchanged text is left alone, as setText() would replace the editor's whole content for
  // nothing.
  if (text != before) ed->setText(toQ(text));
  showNewLogLines();
  bBuildAlgo_->setEnabled(c2a_->BuildEnabled);
}

void TC2APanel::ConstruitAlgo() {
  QsciScintilla* ed = editor ? editor() : nullptr;
  TOBox* box = document ? document() : nullptr;
  if (!ed || !box) return;
  c2a_->ErrorPanelTall = errorPanelHeight && errorPanelHeight() > 100;
  // Remembers where the log stood, so that only messages of this build put marks in the editor,
  // not those of earlier steps.
  const size_t from = c2a_->Log.size();
  bool routable = false;
  {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Both conditions count: a build that succeeds may still come with routing disabled, and it
    // then takes the same path as a failure.
    routable = c2a_->ConstruitAlgo(*box, fromQ(ed->text())) && c2a_->RouteEnabled;
    QGuiApplication::restoreOverrideCursor();
  }
  for (size_t i = from; i < c2a_->Log.size(); ++i) {
    const TConvMessage& m = c2a_->Log[i];
    // A negative mark or line means the message belongs to no editor line; it still appears in the
    // log.
    if (m.mark >= 0 && m.line >= 0) MarqueLigne(ed, m.line, m.mark, m.text, 0);
  }
  showNewLogLines();
  if (!routable) {
    // The button stays off until PrepareTexte() runs again and the converter enables it.
    bBuildAlgo_->setEnabled(false);
    show();
    if (restoreTextPane) restoreTextPane();
  }
  // Called last, for failures too, once marks, log and buttons are up to date.
  if (built) built(routable);
}

void TC2APanel::showNewLogLines() {
  // Every entry is followed by a dashed line; the caret goes to the end, kept in view.
  for (; shown_ < c2a_->Log.size(); ++shown_) {
    const TConvMessage& m = c2a_->Log[shown_];
    log_->setTextColor(qColour(m.colour));
    // Converter messages use CR LF; reducing the pair to LF makes it a single line break in the
    // pane.
    log_->append(toQ(m.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    log_->setTextColor(Qt::black);
    log_->append(QStringLiteral("--------------"));
  }
  log_->moveCursor(QTextCursor::End);
  log_->ensureCursorVisible();
}

// The dashed separators are part of the returned text.
std::string TC2APanel::LogText() const { return fromQ(log_->toPlainText()); }
