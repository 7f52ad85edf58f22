#include "common/forms/message_dialog.h"

#include <memory>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "common/common_services.h"
#include "common/files.h"
#include "common/forms/delay_msg_form.h"
#include "platform/codec.h"
#include "platform/file_io.h"

namespace {

// Keysyms of the two Control keys, as the X11 platform reports them in nativeVirtualKey.
constexpr quint32 kControlLeft = 0xFFE3;
constexpr quint32 kControlRight = 0xFFE4;

// Follows which Control key is down, since Qt's modifier state does not tell left from right.
class ControlKeyWatcher : public QObject {
 public:
  bool probe(bool right) {
    if (!(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier)) {
      left_ = right_ = false;
      return false;
    }
    if (!left_ && !right_) return !right;  // pressed before we could see it: take it as left
    return right ? right_ : left_;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Control && !key->isAutoRepeat()) {
        const bool down = event->type() == QEvent::KeyPress;
        if (key->nativeVirtualKey() == kControlRight)
          right_ = down;
        else if (key->nativeVirtualKey() == kControlLeft || key->nativeVirtualKey() == 0)
          left_ = down;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool left_ = false;
  bool right_ = false;
};

QString captionFor(uint8_t kind) {
  switch (kind) {
    case 1:
    case 6:
      return toQ("Confirmation");
    case 2:
    case 4:
    case 5:
      return toQ("Avertissement");
    case 3:
      return toQ("Erreur");
    default:
      return toQ("Information");
  }
}

}  // namespace

QString messageBoxText(const std::string& text) {
  QString shown = toQ(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

void prepareMessageBox(QMessageBox& box, const std::string& text, uint8_t kind) {
  box.setTextFormat(Qt::PlainText);
  box.setText(messageBoxText(text));
  box.setWindowTitle(captionFor(kind));
  switch (kind) {
    case 1:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case 2:
    case 3:
      box.setIcon(kind == 2 ? QMessageBox::Warning : QMessageBox::Critical);
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case 4:
      box.setIcon(QMessageBox::Warning);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case 6:
      // Escape and the close box cancel: they never answer No for the user.
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Yes);
      box.setEscapeButton(QMessageBox::Cancel);
      box.button(QMessageBox::Yes)->setText(toQ("Oui"));
      box.button(QMessageBox::No)->setText(toQ("Non"));
      box.button(QMessageBox::Cancel)->setText(toQ("Annuler"));
      break;
    case 5:
      box.setIcon(QMessageBox::Warning);
      box.setStandardButtons(QMessageBox::NoButton);
      {
        // No visible button, but Escape and the close box must still end the dialog.
        QPushButton* hidden = box.addButton(toQ("Fermer"), QMessageBox::RejectRole);
        hidden->hide();
        box.setEscapeButton(hidden);
      }
      break;
    default:
      box.setIcon(QMessageBox::Information);
      box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  if (kind == 1 || kind == 4) {
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    // The program speaks French whatever translations the machine has.
    box.button(QMessageBox::Yes)->setText(toQ("Oui"));
    box.button(QMessageBox::No)->setText(toQ("Non"));
  }
}

bool QtMessageService::show(const std::string& text, uint8_t kind, int16_t dx, int16_t dy) {
  QWidget* active = QApplication::activeWindow();
  QMessageBox box(active);
  prepareMessageBox(box, text, kind);
  if ((dx != 0 || dy != 0) && active) {
    // Left from the active window's frame, top from the top of its client area; both sums
    // wrap in 16 bits like the offsets themselves.
    const auto x = static_cast<int16_t>(active->frameGeometry().left() + dx);
    const auto y = static_cast<int16_t>(active->geometry().top() + dy);
    box.adjustSize();
    box.move(x, y);
  }
  box.exec();
  return box.standardButton(box.clickedButton()) == QMessageBox::Yes;
}

int QtMessageService::askYesNoCancel(const std::string& text) {
  QMessageBox box(QApplication::activeWindow());
  prepareMessageBox(box, text, 6);
  box.exec();
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes: return 1;
    case QMessageBox::No: return 0;
    default: return -1;
  }
}

void QtMessageService::notice(const std::string& text, uint16_t ms, const std::string& hint) {
  TDelayMsgForm form(QApplication::activeWindow());
  form.Go(ms, text, hint);
}

void installQtCommonServices() {
  static QtMessageService service;
  setMessageService(&service);

  SetTrashFunction(moveToTrash);

  SetEventWaitHook([](unsigned ms) {
    if (!QCoreApplication::instance()) {
      QThread::msleep(ms);
      return;
    }
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(ms), &loop, &QEventLoop::quit);
    loop.exec();
  });

  // One watcher for the run, filtering the events of the current application object.
  static std::unique_ptr<ControlKeyWatcher> watcher;
  static QPointer<QCoreApplication> watchedApp;
  if (!watcher) watcher = std::make_unique<ControlKeyWatcher>();
  if (watchedApp != QCoreApplication::instance()) {
    watchedApp = QCoreApplication::instance();
    if (watchedApp) watchedApp->installEventFilter(watcher.get());
  }
  SetCtrlKeyProbe([](bool right) { return watchedApp && watcher->probe(right); });
}
