/*
 * Shows the program's identity and catches exceptions that escape event handlers. The splash
 * registers itself in gSplash, which the error path shares. When an exception reaches
 * TPlexoApplication::notify(), AppException() switches the splash to quit mode and shows a
 * warning, after which the event loop carries on. From then on a click on the splash offers to
 * quit instead of dragging it. The about box is independent of this path and only gathers version
 * and system facts into labels.
 */
#include "shell/about_box.h"

#include <QDate>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QSysInfo>
#include <QVBoxLayout>
#include <QWindow>

#include <exception>
#include <fstream>

#include "common/common_services.h"
#include "platform/codec.h"
#include "shell/startup.h"

namespace {

// A QPointer becomes null when the splash is destroyed, so an error raised after startup finds
// either a live window or nothing.
QPointer<TLogoForm> gSplash;

std::string cpuName() {
  std::ifstream in("/proc/cpuinfo");
  for (std::string line; std::getline(in, line);) {
    // rfind with position 0 tests for a prefix. The file repeats this line for each logical
    // processor and the first one is enough; where there is none, the architecture name is
    // returned.
    if (line.rfind("model name", 0) == 0) {
      const size_t colon = line.find(':');
      if (colon != std::string::npos) return line.substr(colon + 2);
    }
  }
  return QSysInfo::currentCpuArchitecture().toStdString();
}

}  // namespace

std::string ReleaseDateText() {
  const QDate date(kReleaseYear, kReleaseMonth, kReleaseDay);
  // The workbench speaks French whatever the system's language: a French short date.
  return fromQ(QLocale(QLocale::French, QLocale::France).toString(date, QLocale::ShortFormat));
}

TLogoForm::TLogoForm() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::SplashScreen) {
  setObjectName(QStringLiteral("LogoForm"));
  setFixedSize(220, 135);
  setWindowOpacity(120.0 / 255.0);
  QPainterPath path;
  path.addRoundedRect(QRectF(0, 0, 220, 135), 15, 15);
  setMask(QRegion(path.toFillPolygon().toPolygon()));
  setStyleSheet(QStringLiteral("background-color: #dde6f5"));
  auto* layout = new QVBoxLayout(this);
  logicLab_ = new QLabel(toQ("Plexoria\nDesk"), this);
  logicLab_->setAlignment(Qt::AlignCenter);
  logicLab_->setStyleSheet(QStringLiteral("color: blue; font-weight: bold; font-size: 32px"));
  logicLab_->setToolTip(toQ("Cliquer dans l'application de mise\nau point pour me faire disparaitre"));
  versLab_ = new QLabel(toQ("Version " + VersionStr(kProgramVersion)), this);
  versLab_->setAlignment(Qt::AlignCenter);
  versLab_->setStyleSheet(QStringLiteral("color: red; font-size: 16px"));
  versLab_->setToolTip(toQ("du " + ReleaseDateText()));
  layout->addWidget(logicLab_);
  layout->addWidget(versLab_);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - QPoint(110, 67));
  gSplash = this;
}

void TLogoForm::armQuit() {
  quitMode_ = true;
  const QString hint = toQ("Cliquer ici pour quitter PlexoDesk");
  setToolTip(hint);
  // The labels carry tooltips of their own, which would hide the form's, so all three are
  // replaced.
  logicLab_->setToolTip(hint);
  versLab_->setToolTip(hint);
}

void TLogoForm::mousePressEvent(QMouseEvent* event) {
  if (!quitMode_) {
    // The window has no frame to drag it by, so the move is handed to the window system. The
    // handle is null until the native window exists.
    if (windowHandle()) windowHandle()->startSystemMove();
    event->accept();
    return;
  }
  if (ShowMsg("Voulez-vous vraiment quitter PlexoDesk ?", 1)) QCoreApplication::exit(0);
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle(toQ("A propos de ..."));
  auto* layout = new QVBoxLayout(this);
  auto label = [&](const std::string& text, const char* name) {
    auto* l = new QLabel(toQ(text), this);
    l->setObjectName(QString::fromLatin1(name));
    layout->addWidget(l);
    return l;
  };
  label("PlexoDesk", "NomPrg")->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px"));
  label(VersionStr(kProgramVersion) + " du " + ReleaseDateText(), "VersionLab");
  label(fromQ(QSysInfo::prettyProductName()), "OSName");
  label(fromQ(QSysInfo::kernelVersion()), "OSVersion");
  // cpuName() does not go through fromQ() as the lines above do, so its text is converted here.
  label("famille " + utf8ToCp1252(cpuName()), "CPUName");
  label("Dunor", "Auteur");
  auto* ok = new QPushButton(toQ("Ok"), this);
  ok->setObjectName(QStringLiteral("bOk"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok);
}

// Only the Ok button accepts; closing the box or pressing Escape gives false.
bool TAboutBox::Go() { return exec() == QDialog::Accepted; }

void AppException(const std::string& message) {
  // Armed before the message, so the splash is already in quit mode while the warning shows.
  // Nothing sets it back.
  if (gSplash) gSplash->armQuit();
  ShowMsg("Une erreur interne s'est produite.\r" + message, 2);
}

void TPlexoApplication::setSplash(TLogoForm* splash) { gSplash = splash; }

// Qt does not support exceptions passing through its event loop, so they stop here, around each
// single delivery. With nested loops, as under a modal dialog, the innermost delivery catches and
// the outer ones go on. The event is then reported as not handled.
bool TPlexoApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    AppException(utf8ToCp1252(e.what()));
  } catch (...) {
    AppException("Erreur inconnue");
  }
  return false;
}
