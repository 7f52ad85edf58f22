/*
 * Runs a modal editor for a multi-line text and hands the result back through the caller's string.
 * Go loads the text with bare line feeds, waits in exec and writes CR LF back only on OK. The
 * event filter shares clearOnMouse_ with Go, which sets it anew for each question, so one form can
 * be used again.
 */
#include "common/forms/get_txt_form.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/codec.h"

TGetTxtForm::TGetTxtForm()
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      reTexte(new QPlainTextEdit(this)),
      bOk(new QPushButton(toQ("OK"), this)),
      bAnnule(new QPushButton(toQ("Annuler"), this)) {
  reTexte->setLineWrapMode(QPlainTextEdit::NoWrap);
  reTexte->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  reTexte->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Without tracking, moves would arrive only while a button is held, and the filter would not see
  // a plain hover.
  reTexte->viewport()->setMouseTracking(true);
  reTexte->viewport()->installEventFilter(this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bOk);
  buttons->addWidget(bAnnule);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(reTexte);
  layout->addLayout(buttons);
  bOk->setAutoDefault(false);
  bAnnule->setAutoDefault(false);
  connect(bOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(bAnnule, &QPushButton::clicked, this, &QDialog::reject);
  resize(497, 332);
}

bool TGetTxtForm::eventFilter(QObject* watched, QEvent* event) {
  if (clearOnMouse_ && watched == reTexte->viewport() && event->type() == QEvent::MouseMove) {
    // Disarming here means later moves leave the user's own typing alone.
    clearOnMouse_ = false;
    reTexte->clear();
  }
  return QDialog::eventFilter(watched, event);
}

bool TGetTxtForm::Go(const std::string& caption, std::string& text, bool clearOnMouse) {
  setWindowTitle(toQ(caption));
  std::string shown;
  // A lone CR also becomes a line feed: "a\r\nb\rc" is shown as three lines and returns as
  // "a\r\nb\r\nc".
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    shown += text[i] == '\r' ? '\n' : text[i];
  }
  reTexte->setPlainText(toQ(shown));
  clearOnMouse_ = clearOnMouse;
  if (QScreen* screen = QApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  if (exec() != QDialog::Accepted) return false;
  std::string edited = fromQ(reTexte->toPlainText());
  text.clear();
  for (char c : edited) {
    if (c == '\n')
      text += "\r\n";
    else
      text += c;
  }
  return true;
}
