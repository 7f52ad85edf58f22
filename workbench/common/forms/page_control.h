#pragma once

// The workbench's page controls. TPageExtControl holds the flowchart pages of the main
// window: tabs with a close button whose press asks the owner and raises a close request
// that the owner carries out later, tab clicks and tab deletion notices, and a picture
// painted while no page is open. TPageControlEx is the wizards' stack of pages with the
// search for the next enabled page.

#include <QPixmap>
#include <QStackedWidget>
#include <QTabWidget>
#include <functional>

class TPageExtControl : public QTabWidget {
  Q_OBJECT
 public:
  explicit TPageExtControl(QWidget* parent = nullptr);

  // Each tab shows a close button.
  void SetCloseBtn(bool on);
  bool CloseBtn() const { return tabsClosable(); }
  // Set by a press on a close button that the owner allowed; read and cleared by the owner.
  bool CloseRequest = false;
  // Painted stretched over the control while no page is open.
  void SetPicture(const QPixmap& picture);

  // Asked when a close button is pressed (the tab is selected first); true lets it close.
  std::function<bool(int tabIndex)> OnTabClose;
  // A press on a tab that did not close it.
  std::function<void(int tabIndex)> OnTabClick;
  // Just before a page's tab goes, with the selected tab at that moment.
  std::function<void(int tabIndex)> OnTabDelete;

  // Removes page: the deletion notice, then the tab; the selection moves to the tab that
  // takes its index, or to the last one.
  void RemovePage(QWidget* page);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

// The wizards' page control: pages cover the whole area.
class TPageControlEx : public QStackedWidget {
  Q_OBJECT
 public:
  using QStackedWidget::QStackedWidget;
  // From page (or from before the first / after the last when none), one page at a time in
  // the direction asked, without wrapping: the first enabled page, or none.
  QWidget* FindNextEnabledPage(QWidget* page, bool forward) const;
};
