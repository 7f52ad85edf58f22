/*
 * Finds, decodes, shows and prints the picture that goes with a flowchart or a component. Go()
 * calls LoadImage(), which has SchematicPicture() turn a name into a file on disk and then decodes
 * it, a ".bmp" through Qt, the two other kinds through TGif and GifToQImage(). Only a successful
 * load replaces image_ and path_, the state that painting and printing read, so a failed Go()
 * leaves the previous picture in place.
 */
#include "shell/sch_form.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

#include <filesystem>

#include "common/common_services.h"
#include "common/files.h"
#include "common/gif_reader.h"
#include "platform/codec.h"
#include "platform/file_io.h"
#include "platform/path_resolver.h"

namespace fs = std::filesystem;

// Rows are copied one at a time because QImage pads each scan line to a multiple of 4 bytes, while
// the GIF pixels follow each other without gaps: a picture 5 pixels wide takes 8 bytes a line in
// the QImage and 5 in the source. A picture without pixels gives a null image.
QImage GifToQImage(const GifImage& image) {
  if (image.pixels.empty()) return {};
  QImage q(image.width, image.height, QImage::Format_Indexed8);
  QList<QRgb> colours(256);
  for (int i = 0; i < 256; ++i) colours[i] = qRgb(image.palette[i * 3], image.palette[i * 3 + 1], image.palette[i * 3 + 2]);
  q.setColorTable(colours);
  for (int y = 0; y < image.height; ++y)
    std::memcpy(q.scanLine(y), image.pixels.data() + static_cast<size_t>(y) * image.width, image.width);
  return q;
}

namespace {

// Takes the last four characters of the file name, so "Plan.GIF" gives ".gif"; a shorter name
// gives an empty string. Only A to Z are lowered, whatever the locale.
std::string lowerSuffix(const std::string& name) {
  const std::string file = fs::path(name).filename().string();
  if (file.size() < 4) return {};
  std::string ext = file.substr(file.size() - 4);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return ext;
}

// The file itself, or the same name in another letter case in its folder.
std::string existing(const std::string& realPath) {
  // With an error code the checks return false instead of throwing, so a folder that cannot be
  // read counts as no file.
  std::error_code ec;
  if (fs::is_regular_file(realPath, ec)) return realPath;
  const std::string resolved = resolvePath(toStoredPath(realPath));
  return fs::is_regular_file(resolved, ec) ? resolved : std::string();
}

}  // namespace

std::string SchematicPicture(const std::string& realName) {
  const std::string ext = lowerSuffix(realName);
  if (ext == ".sfi" || ext == ".gif" || ext == ".bmp") return existing(realName);
  for (const char* e : {".sfi", ".gif", ".bmp"})
    if (std::string found = existing(realName + e); !found.empty()) return found;
  return {};
}

bool TSchForm::LoadImage(QImage& picture, const std::string& realName, std::string* error) {
  // Cleared first, so that a failure below leaves the caller a null picture.
  picture = QImage();
  const std::string file = SchematicPicture(realName);
  if (file.empty()) {
    if (error) *error = "Image non trouvée : " + toStoredPath(realName);
    return false;
  }
  const std::string ext = lowerSuffix(file);
  if (ext == ".bmp") {
    picture.load(QString::fromStdString(file), "BMP");
    if (picture.isNull() && error) *error = "Image illisible : " + toStoredPath(file);
    return !picture.isNull();
  }
  std::string bytes;
  if (!readFileBytes(file, bytes)) {
    if (error) *error = "Image illisible : " + toStoredPath(file);
    return false;
  }
  if (ext == ".sfi") bytes = ScrambleSfi(bytes);
  TGif reader;
  // Large pictures keep the windows alive while they decode.
  int rows = 0;
  // User input stays queued while the rows decode, so a click cannot close the window or start
  // another load halfway through.
  reader.OnRow = [&rows]() {
    if (++rows % 64 == 0) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  GifImage image;
  const GifError e = reader.Decode(bytes, image);
  if (e != GifError::None) {
    if (error) *error = GifErrorText(e);
    return false;
  }
  picture = GifToQImage(image);
  return true;
}

TSchForm::TSchForm(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("SchForm"));
  setWindowOpacity(247.0 / 255.0);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  QAction* close = PopupMenu1->addAction(toQ("&Fermer"), this, [this]() { Fermer1Click(); });
  close->setObjectName(QStringLiteral("Fermer1"));
  QAction* print = PopupMenu1->addAction(toQ("&Imprimer"), this, [this]() { Imprimer1Click(); });
  print->setObjectName(QStringLiteral("Imprimer1"));
}

bool TSchForm::Go(const std::string& realName) {
  std::string error;
  QImage loaded;
  if (!LoadImage(loaded, realName, &error)) {
    // The lookup is repeated to tell two failures apart: a missing file stays silent, a file that
    // exists but cannot be read is reported.
    if (!SchematicPicture(realName).empty()) ShowMsg(error, 3);
    return false;
  }
  image_ = loaded;
  path_ = SchematicPicture(realName);
  // At the picture's size, within the screen.
  QSize size = image_.size();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) size = size.boundedTo(screen->availableSize() * 0.9);
  resize(size);
  // A first showing opens over the middle of the main window.
  if (!isVisible() && parentWidget())
    move(parentWidget()->window()->geometry().center() - QPoint(size.width() / 2, size.height() / 2));
  setWindowTitle(toQ(FileBaseName(toStoredPath(path_))));
  show();
  raise();
  update();
  return true;
}

void TSchForm::Fermer1Click() { close(); }

void TSchForm::Imprimer1Click() {
  if (image_.isNull()) return;
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  QPainter p(&printer);
  const QRect page = p.viewport();
  // Fills the page as far as the proportions allow: a 400 x 200 picture on a 1000 x 1400 page is
  // drawn 1000 x 500 from the top left corner.
  const QSize size = image_.size().scaled(page.size(), Qt::KeepAspectRatio);
  p.drawImage(QRect(page.topLeft(), size), image_);
}

void TSchForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  if (!image_.isNull()) p.drawImage(rect(), image_);
}

void TSchForm::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->exec(event->globalPos()); }
