#pragma once

// The desktop's windows as the workbench sees them on X11: top-level windows and their
// titles, the window in front, bringing one to the front, and keys typed into the window
// in front through the XTest extension. One connection of its own, separate from the
// toolkit's. Without a display (Wayland alone, no DISPLAY) open() gives nothing and the
// callers say so.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/key_macro.h"

struct _XDisplay;

class X11Desktop {
 public:
  using WindowId = unsigned long;

  // A connection to $DISPLAY with the XTest extension; null when there is none.
  static std::unique_ptr<X11Desktop> open();
  ~X11Desktop();
  X11Desktop(const X11Desktop&) = delete;
  X11Desktop& operator=(const X11Desktop&) = delete;

  struct TopWindow {
    WindowId id = 0;
    std::string title;  // UTF-8
  };
  // The top-level windows that carry a title: the window manager's client list when there
  // is one, else the mapped children of the root window.
  std::vector<TopWindow> windows();
  // A window's title (UTF-8); empty when it has none or is gone.
  std::string title(WindowId window);
  // The window in front (0: none).
  WindowId active();
  // Asks for window to come to the front with the keyboard focus, maximised when asked.
  // False when the window is gone. The window manager may take a moment to act.
  bool activate(WindowId window, bool maximise);
  // Minimises a window.
  void minimise(WindowId window);
  // A compositing manager runs (windows can be translucent).
  bool compositing();

  // Plays key events into the window in front. With expected set, every key waits until it
  // is checked that expected is still in front; when it is not, the keys held are released
  // and false is returned. pause waits the given milliseconds (the caller keeps its own
  // events going); afterKey runs after each key event. A character the keyboard layout
  // lacks is typed through a spare key code given that character while this connection
  // lasts; when none is free, "Mauvaise commande" goes to messages.
  bool play(const std::vector<TKeyEvent>& events, WindowId expected, const std::function<void(int)>& pause,
            const std::function<void()>& afterKey, std::vector<std::string>& messages);

 private:
  explicit X11Desktop(_XDisplay* display) : d_(display) {}
  bool supported(const char* atom);
  // Key code and level (0 plain, 1 Shift, 2 AltGr, 3 Shift+AltGr) that type keysym; the
  // code is 0 when no key types it and no spare code is left.
  std::pair<unsigned, int> keyFor(uint32_t keysym);
  void key(unsigned code, bool down);
  void restoreSpareCodes();

  _XDisplay* d_;
  std::vector<std::pair<unsigned, uint32_t>> remapped_;  // spare codes given a keysym
};
