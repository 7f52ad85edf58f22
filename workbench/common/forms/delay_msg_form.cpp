/*
 * Shows a short coloured notice and hides it again within a single call. The constructor sets the
 * fixed look, while Go fills in the texts, fits the width, centres the window and returns only
 * after the wait, so the caller is held up for that time.
 */
#include "common/forms/delay_msg_form.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

#include "common/common_services.h"
#include "platform/codec.h"

namespace {
const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);
constexpr int kHeight = 64;
}  // namespace

// The owner is not the Qt parent: it serves only for centring and does not delete this window. It
// must still exist whenever Go is called.
TDelayMsgForm::TDelayMsgForm(QWidget* owner)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      dlLab(new QLabel(this)),
      ConseilLab(new QLabel(this)),
      owner_(owner) {
  setWindowOpacity(180.0 / 255.0);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kMoneyGreen);
  setPalette(pal);

  dlLab->setAlignment(Qt::AlignCenter);
  QFont big = dlLab->font();
  big.setPixelSize(28);
  big.setBold(true);
  big.setItalic(true);
  dlLab->setFont(big);
  QPalette yellow = dlLab->palette();
  yellow.setColor(QPalette::WindowText, Qt::yellow);
  dlLab->setPalette(yellow);

  QFont small = ConseilLab->font();
  small.setPixelSize(14);
  ConseilLab->setFont(small);
  QPalette red = ConseilLab->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  ConseilLab->setPalette(red);
  ConseilLab->setGeometry(4, 2, 200, 19);
  ConseilLab->hide();
}

void TDelayMsgForm::Go(uint16_t ms, const std::string& message, const std::string& hint) {
  dlLab->setText(toQ(message));
  if (hint.size() >= 2 && hint.size() <= 100) {
    ConseilLab->setText(toQ(hint + ".."));
    ConseilLab->show();
  } else {
    ConseilLab->hide();
  }
  // Fewer than 7 characters get a fixed 135 pixels, longer messages 22 pixels each: 7 give 154, 10
  // give 220. There is no upper limit.
  const int width = message.size() < 7 ? 135 : 22 * static_cast<int>(message.size());
  resize(width, kHeight);
  dlLab->setGeometry(4, 21, width - 8, 35);

  QRect area = owner_ ? owner_->frameGeometry() : QRect();
  // Without an owner, or with one whose frame is empty, the screen's free area is used.
  if (area.isEmpty() && QApplication::primaryScreen())
    area = QApplication::primaryScreen()->availableGeometry();
  move(area.center() - rect().center());
  show();
  raise();
  if (ms != 0) {
    QApplication::beep();
    WaitMs(ms);
  }
  hide();
  close();
}
