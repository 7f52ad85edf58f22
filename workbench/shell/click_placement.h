#pragma once

// A placement that waits for the user's click: the page's surface shows the hand cursor
// and its next left click gives the page point where something goes, instead of the
// surface acting on that click. A right click or Escape gives the placement up. One
// placement waits at a time; a new one replaces it.

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>

class TFlowCanvas;

class TClickPlacement : public QObject {
  Q_OBJECT
 public:
  using Place = std::function<void(int32_t x, int32_t y)>;
  // Waits on view; place runs with the page point of the click, cancelled when the
  // placement is given up.
  static void Await(TFlowCanvas& view, Place place, std::function<void()> cancelled = {});
  // A placement waits.
  static bool Waiting();
  // Gives the waiting placement up.
  static void Cancel();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TClickPlacement(TFlowCanvas& view, Place place, std::function<void()> cancelled);
  void finish(bool placed, int32_t x = 0, int32_t y = 0);

  QPointer<TFlowCanvas> view_;
  Place place_;
  std::function<void()> cancelled_;
};
