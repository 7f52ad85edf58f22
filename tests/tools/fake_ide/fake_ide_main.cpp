// A stand-in for an outside development environment, for the tests that hand programs
// over and follow a debugger: a window with a title and one text area that accepts paste.
//   fake-ide --title T --log FILE [--text-out FILE] [--show FILE]
// The log gets "pid:N" first, then "key:NAME" for each key pressed in the text area (Qt's
// names: "F9", "Ctrl+V"). --text-out receives the whole text after each change. --show
// fills the area with a file's text, the caret on its first line holding a module marker
// ("`"). F3, F10 and F11 move the caret to the next line holding a marker, as a debugger's
// step does. The program ends by itself after five minutes.

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTextBlock>
#include <QTimer>

#include <unistd.h>

namespace {

QString option(const QStringList& args, const QString& name) {
  const int i = static_cast<int>(args.indexOf(name));
  return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

class Ide : public QPlainTextEdit {
 public:
  Ide(const QString& log, const QString& textOut) : log_(log), textOut_(textOut) {
    connect(this, &QPlainTextEdit::textChanged, this, [this]() {
      if (textOut_.isEmpty()) return;
      QSaveFile f(textOut_);
      if (f.open(QIODevice::WriteOnly)) {
        f.write(toPlainText().toUtf8());
        f.commit();
      }
    });
    write(QStringLiteral("pid:%1").arg(getpid()));
  }
  // The caret to the next line after the current one that holds a marker.
  void step() {
    QTextBlock b = textCursor().block().next();
    while (b.isValid() && !b.text().contains(QLatin1Char('`'))) b = b.next();
    if (!b.isValid()) return;
    QTextCursor c(b);
    setTextCursor(c);
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() != Qt::Key_Control && e->key() != Qt::Key_Shift && e->key() != Qt::Key_Alt)
      write(QStringLiteral("key:") + QKeySequence(e->keyCombination()).toString());
    if (e->key() == Qt::Key_F3 || e->key() == Qt::Key_F10 || e->key() == Qt::Key_F11) {
      step();
      return;
    }
    QPlainTextEdit::keyPressEvent(e);
  }

 private:
  void write(const QString& line) {
    QFile f(log_);
    if (f.open(QIODevice::Append)) f.write((line + QLatin1Char('\n')).toUtf8());
  }
  QString log_;
  QString textOut_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  const QString log = option(args, QStringLiteral("--log"));
  if (log.isEmpty()) return 2;
  Ide ide(log, option(args, QStringLiteral("--text-out")));
  ide.setWindowTitle(option(args, QStringLiteral("--title")));
  if (const QString show = option(args, QStringLiteral("--show")); !show.isEmpty()) {
    QFile f(show);
    if (f.open(QIODevice::ReadOnly)) ide.setPlainText(QString::fromUtf8(f.readAll()));
    ide.moveCursor(QTextCursor::Start);
    if (!ide.textCursor().block().text().contains(QLatin1Char('`'))) ide.step();
  }
  ide.resize(500, 300);
  ide.move(20, 200);
  ide.show();
  QTimer::singleShot(5 * 60 * 1000, &app, &QCoreApplication::quit);
  return app.exec();
}
