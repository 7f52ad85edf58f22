#pragma once

// The schematic viewer: a stay-on-top tool window that shows the picture travelling with a
// flowchart or a component, a ".sfi" picture (a scrambled GIF), a ".gif" or a ".bmp". GIF
// pictures go through the workbench's own reader.

#include <QImage>
#include <QWidget>

#include <string>

class QMenu;
struct GifImage;

// An 8-bit picture with its colours (the GIF reader's image as a Qt picture).
QImage GifToQImage(const GifImage& image);

// The picture file a name stands for (real paths). A name ending in ".sfi", ".gif" or ".bmp"
// (in any letter case) stands for itself when it exists; any other name is tried with
// ".sfi", ".gif" and ".bmp" added, in this order. Empty when there is no such file.
std::string SchematicPicture(const std::string& realName);

class TSchForm : public QWidget {
  Q_OBJECT
 public:
  explicit TSchForm(QWidget* parent = nullptr);

  // Shows the picture of realName (see SchematicPicture) at its own size under the file's
  // base name; false, nothing shown, when there is none or it cannot be read (a picture
  // that does not decode is reported with the reader's message).
  bool Go(const std::string& realName);
  // Loads the picture of name into picture; false on failure (error: the reader's message).
  static bool LoadImage(QImage& picture, const std::string& realName, std::string* error = nullptr);

  const QImage& picture() const { return image_; }
  const std::string& path() const { return path_; }
  void Fermer1Click();
  void Imprimer1Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QImage image_;
  std::string path_;
  QMenu* PopupMenu1 = nullptr;
};
