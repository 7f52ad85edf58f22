#pragma once

// Watches the keys pressed on the X display, whichever window has the focus, so that the
// debugger follower learns when a step key was pressed in the development environment.
// A connection of its own with the X input extension's raw key events; it exists only
// between the follower's HookOn and HookOff. Only the named keys of the key-macro language
// (F1, CTRL, ENTER, ...) leave it: letters, digits and every other character key are
// dropped at once, and nothing is kept or written anywhere.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct _XDisplay;

// The key-macro name of a keysym as the watcher reports it ("F11", "CTRL", "MAJ", "ALT",
// "ENTER", "ESC", "PGDN", ...); empty for character keys and keys without a name.
std::string WatchedKeyName(uint32_t keysym);

class TKeyWatcher {
 public:
  // Starts watching on $DISPLAY; null when there is no display or no raw key events.
  static std::unique_ptr<TKeyWatcher> open();
  ~TKeyWatcher();
  TKeyWatcher(const TKeyWatcher&) = delete;
  TKeyWatcher& operator=(const TKeyWatcher&) = delete;

  // The connection's socket: readable when events wait.
  int fd() const;
  // Hands every waiting named key to onKey (name, released).
  void drain(const std::function<void(const std::string& name, bool released)>& onKey);

 private:
  TKeyWatcher(_XDisplay* display, int opcode) : d_(display), opcode_(opcode) {}
  _XDisplay* d_;
  int opcode_;
};
