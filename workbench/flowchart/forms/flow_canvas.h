#pragma once

// The drawing surface of one flowchart page: a scroll area that paints the document through
// the one painting routine and hands its mouse and key events, in page coordinates, to the
// editing state machine. It holds no data of its own beyond what is on screen.

#include <QAbstractScrollArea>
#include <QImage>
#include <memory>

#include "flowchart/box.h"
#include "flowchart/surface_editor.h"

class QMenu;
class QPlainTextEdit;
class QTimer;

class TFlowCanvas : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit TFlowCanvas(TOBox& box, QWidget* parent = nullptr);
  ~TFlowCanvas() override;

  TOBox& box() { return box_; }
  TSurfaceEditor& editor() { return editor_; }

  // The popup menus of the surface, of comments and annotations, of links and of modules
  // (a null menu shows nothing); the first given alone serves for all four.
  void SetPopupMenus(QMenu* surface, QMenu* comment = nullptr, QMenu* link = nullptr, QMenu* module = nullptr);

  // The picture of the flowchart: the selected modules when some are selected, else every
  // module with its links.
  QImage Picture(bool monochrome = false);
  // Puts the picture on the clipboard, framing its area in red on screen for a second.
  void CopyImage(bool monochrome = false);
  // Writes the picture to a file (format by extension); false when it cannot be written.
  bool SaveImage(const QString& fileName, bool monochrome = false);

  // Shows the read-only view of module's own flowchart (its File) over the page.
  bool ShowSubStructure(TFigure* module);
  // Turns the direct-edit mode on or off.
  bool SetDirectEdit(bool on);
  // The popup menu of the direct-edit editor (null: none).
  void SetDirectEditMenu(QMenu* menu) { directMenu_ = menu; }
  // The open direct-edit editor, or null.
  QPlainTextEdit* DirectEditor() const { return directEditor_; }
  // Widens the open direct-edit editor by half (and heightens it, except over a decision),
  // centred on its module again.
  void GrowDirectEditor();

  // Page coordinates of the visible part.
  QRect visiblePage() const;
  // Scrolls so that the page point comes to the view's top left corner.
  void scrollToPage(int x, int y);

 signals:
  void moduleDoubleClicked(TFigure* module);
  void documentChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* event) override;

 private:
  TPointerEvent pointer(QMouseEvent* event, bool release = false) const;
  void updateScrollBars();
  void updateCursor();
  void afterEvent();
  void repairBadLinks();
  void openTitleEditor(TFigure& module, const TGeoRect& rect);
  void closeTitleEditor(bool commit);
  void showDirectEditor(TFigure& module);
  void closeDirectEditor();
  void closeSubStructure();

  TOBox& box_;
  TSurfaceEditor editor_;
  QMenu* menus_[4] = {nullptr, nullptr, nullptr, nullptr};  // surface, comment, link, module
  QPlainTextEdit* titleEditor_ = nullptr;
  QPlainTextEdit* directEditor_ = nullptr;
  QMenu* directMenu_ = nullptr;
  TFigure* directModule_ = nullptr;
  std::optional<TGeoRect> frame_;
  std::vector<std::pair<TFigure*, int>> badLinks_;
  bool repairQueued_ = false;
  std::unique_ptr<TFlowCanvas> subView_;
  // The link blinking (FlashLink): module, output, steps left.
  TFigure* flashModule_ = nullptr;
  int flashOutput_ = 0;
  int flashSteps_ = 0;
  QTimer* flashTimer_ = nullptr;
};
