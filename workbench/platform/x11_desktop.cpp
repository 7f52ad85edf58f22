/*
 * Works on other programs' windows over its own X connection: lists and names them, finds the one
 * in front, brings one forward and types into it through XTest. Window queries try the properties
 * a window manager sets on the root first, then fall back to the window tree or the input focus.
 * play() is the typing path: it compares active() with the expected window, takes codes from
 * keyFor() or Xlib, and sends presses and releases through key(). Codes that keyFor() remaps
 * change the server's key map, so remapped_ records them until restoreSpareCodes() undoes it.
 */
#include "platform/x11_desktop.h"

#include <cstring>
#include <set>

#include "platform/codec.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Errors of windows that went away between two requests are expected: swallowed.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

Atom atom(Display* d, const char* name) { return XInternAtom(d, name, False); }

// The values of a property of 32-bit items (windows, atoms); empty when absent.
std::vector<unsigned long> longs(Display* d, Window w, Atom property, Atom type) {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> out;
  if (XGetWindowProperty(d, w, property, 0, 4096, False, type, &actual, &format, &count, &after, &data) ==
          Success &&
      data && format == 32) {
    // Xlib delivers 32-bit items as an array of C long, even where long has 64 bits, so the buffer
    // must not be read as uint32_t.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    out.assign(items, items + count);
  }
  // A buffer can come back even with no items or another format, so freeing it does not depend on
  // the test above.
  if (data) XFree(data);
  return out;
}

}  // namespace

std::unique_ptr<X11Desktop> X11Desktop::open() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return nullptr;
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
    XCloseDisplay(d);
    return nullptr;
  }
  // Xlib's default handler ends the process on a protocol error, for instance a request on a
  // window that just closed. The handler is set for the whole process, not for this connection
  // alone.
  XSetErrorHandler(ignoreErrors);
  return std::unique_ptr<X11Desktop>(new X11Desktop(d));
}

X11Desktop::~X11Desktop() {
  // The key map lives in the server and outlasts this connection, so the spare codes must be
  // emptied while it is still open.
  restoreSpareCodes();
  XCloseDisplay(d_);
}

bool X11Desktop::supported(const char* name) {
  const Atom wanted = atom(d_, name);
  for (unsigned long a : longs(d_, DefaultRootWindow(d_), atom(d_, "_NET_SUPPORTED"), XA_ATOM))
    if (a == wanted) return true;
  return false;
}

std::string X11Desktop::title(WindowId window) {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string out;
  // The length counts 32-bit units: 1024 allows up to 4096 bytes. When the property is absent or
  // of another type, out stays empty and WM_NAME is tried.
  if (XGetWindowProperty(d_, window, atom(d_, "_NET_WM_NAME"), 0, 1024, False, atom(d_, "UTF8_STRING"), &actual,
                         &format, &count, &after, &data) == Success &&
      data && format == 8)
    out.assign(reinterpret_cast<const char*>(data), count);
  if (data) XFree(data);
  if (!out.empty()) return out;
  char* name = nullptr;
  if (XFetchName(d_, window, &name) && name) {
    // WM_NAME is Latin-1.
    std::string latin(name);
    XFree(name);
    for (unsigned char c : latin) {
      if (c < 0x80) {
        out += static_cast<char>(c);
      } else {
        // Latin-1 values equal the Unicode code points, so two bytes suffice: 0xE9 gives 0xC0 | 3
        // = 0xC3, then 0x80 | 0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
  }
  return out;
}

std::vector<X11Desktop::TopWindow> X11Desktop::windows() {
  const Window root = DefaultRootWindow(d_);
  std::vector<unsigned long> ids = longs(d_, root, atom(d_, "_NET_CLIENT_LIST"), XA_WINDOW);
  if (ids.empty()) {
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(d_, root, &rootReturn, &parent, &children, &n) && children) {
      for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d_, children[i], &a) && a.map_state == IsViewable) ids.push_back(children[i]);
      }
      XFree(children);
    }
  }
  std::vector<TopWindow> out;
  for (unsigned long id : ids) {
    std::string t = title(id);
    // title() is also empty for a window that closed after the list was read, so such windows drop
    // out here.
    if (!t.empty()) out.push_back({id, std::move(t)});
  }
  return out;
}

X11Desktop::WindowId X11Desktop::active() {
  const Window root = DefaultRootWindow(d_);
  const std::vector<unsigned long> net = longs(d_, root, atom(d_, "_NET_ACTIVE_WINDOW"), XA_WINDOW);
  if (!net.empty() && net[0] != 0) return net[0];
  // Without a window manager: the focus window, walked up to the root's child.
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(d_, &focus, &revert);
  if (focus == None || focus == PointerRoot) return 0;
  // The focus often sits on an inner child. Climbing to the root's child gives an id comparable
  // with those windows() lists in its own fallback. A window that vanishes on the way ends the
  // walk with 0.
  for (Window w = focus;;) {
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d_, w, &rootReturn, &parent, &children, &n)) return 0;
    if (children) XFree(children);
    if (parent == root || parent == 0) return w;
    w = parent;
  }
}

bool X11Desktop::activate(WindowId window, bool maximise) {
  XWindowAttributes a;
  // The attributes are fetched only to learn whether the window still exists. A true result means
  // the requests were sent, not that the window is already in front.
  if (!XGetWindowAttributes(d_, window, &a)) return false;
  const Window root = DefaultRootWindow(d_);
  auto message = [&](const char* type, long l0, long l1, long l2) {
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = atom(d_, type);
    e.xclient.format = 32;
    e.xclient.data.l[0] = l0;
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    // Window manager requests go to the root with these two masks, which is how the manager
    // receives them; the window itself is only named in the event.
    XSendEvent(d_, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  };
  if (supported("_NET_ACTIVE_WINDOW")) {
    XMapWindow(d_, window);
    message("_NET_ACTIVE_WINDOW", 2, CurrentTime, 0);  // 2: asked for by the user's tool
    // Action 1 adds states. One message can carry two of them, so both directions are maximised in
    // a single request.
    if (maximise)
      message("_NET_WM_STATE", 1, static_cast<long>(atom(d_, "_NET_WM_STATE_MAXIMIZED_VERT")),
              static_cast<long>(atom(d_, "_NET_WM_STATE_MAXIMIZED_HORZ")));
  } else {
    // No window manager: raise and focus it ourselves.
    XMapRaised(d_, window);
    if (maximise)
      XMoveResizeWindow(d_, window, 0, 0, static_cast<unsigned>(DisplayWidth(d_, DefaultScreen(d_))),
                        static_cast<unsigned>(DisplayHeight(d_, DefaultScreen(d_))));
    XSync(d_, False);
    // X refuses the focus to a window that is not viewable, so the mapping above has to come
    // first.
    XSetInputFocus(d_, window, RevertToParent, CurrentTime);
  }
  XSync(d_, False);
  return true;
}

void X11Desktop::minimise(WindowId window) {
  XIconifyWindow(d_, window, DefaultScreen(d_));
  XSync(d_, False);
}

bool X11Desktop::compositing() {
  // A compositing manager owns a selection named after its screen, _NET_WM_CM_S0 for screen 0; an
  // owner means one is running.
  const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(d_));
  return XGetSelectionOwner(d_, XInternAtom(d_, name.c_str(), False)) != 0;
}

// Tries three sources in order: the layout's own key, a spare code already given this keysym, then
// a newly remapped empty code. The level is a bit pair, 1 for Shift and 2 for AltGr, which play()
// tests separately.
std::pair<unsigned, int> X11Desktop::keyFor(uint32_t keysym) {
  const KeyCode code = XKeysymToKeycode(d_, keysym);
  if (code != 0) {
    int per = 0;
    KeySym* syms = XGetKeyboardMapping(d_, code, 1, &per);
    int level = -1;
    // Core map: levels 1 and 2 of group 1 at 0 and 1, levels 3 and 4 (AltGr) at 4 and 5.
    const int places[4] = {0, 1, 4, 5};
    for (int l = 0; l < 4 && syms; ++l)
      if (places[l] < per && syms[places[l]] == keysym) {
        level = l;
        break;
      }
    // A letter listed once stands for both cases.
    if (level < 0 && syms && per > 0 && syms[0] != NoSymbol) {
      // With only XK_a listed on the key, a request for XK_A finds no exact entry; its upper case
      // matches, so the answer is level 1. The upperSym != lower test keeps out symbols that have
      // no case.
      KeySym lower = 0, upperSym = 0;
      XConvertCase(syms[0], &lower, &upperSym);
      if (upperSym == keysym && upperSym != lower) level = 1;
    }
    if (syms) XFree(syms);
    if (level >= 0) return {code, level};
  }
  // Reusing the code means a repeated character costs one spare code, not one per occurrence.
  for (const auto& [spare, sym] : remapped_)
    if (sym == keysym) return {spare, 0};
  // A key code without any keysym receives this one. It keeps it until this connection
  // closes: a program may read the key well after it was typed, and must still find the
  // character the code stood for.
  int min = 0, max = 0;
  XDisplayKeycodes(d_, &min, &max);
  std::set<unsigned> taken;
  for (const auto& r : remapped_) taken.insert(r.first);
  for (int c = max; c >= min; --c) {
    if (taken.count(static_cast<unsigned>(c))) continue;
    int per = 0;
    KeySym* syms = XGetKeyboardMapping(d_, static_cast<KeyCode>(c), 1, &per);
    bool empty = true;
    for (int i = 0; i < per && syms; ++i) empty = empty && syms[i] == NoSymbol;
    if (syms) XFree(syms);
    if (!empty) continue;
    // The keysym fills both the plain and the Shift place, so a Shift held by a prefix does not
    // change what is typed.
    KeySym both[2] = {keysym, keysym};
    XChangeKeyboardMapping(d_, c, 2, both, 1);
    XSync(d_, False);
    remapped_.push_back({static_cast<unsigned>(c), keysym});
    return {static_cast<unsigned>(c), 0};
  }
  // Every spare code is in use: they are given back and the search starts again.
  if (!remapped_.empty()) {
    restoreSpareCodes();
    // This recurses once at most: remapped_ is now empty, so a second failure falls through to {0,
    // 0}.
    return keyFor(keysym);
  }
  return {0, 0};
}

void X11Desktop::restoreSpareCodes() {
  for (const auto& [code, sym] : remapped_) {
    KeySym none[2] = {NoSymbol, NoSymbol};
    XChangeKeyboardMapping(d_, static_cast<int>(code), 2, none, 1);
  }
  remapped_.clear();
  XSync(d_, False);
}

void X11Desktop::key(unsigned code, bool down) {
  XTestFakeKeyEvent(d_, code, down ? True : False, CurrentTime);
  // Waits until the server has handled the event, so a pause or a front window check that follows
  // starts after the key really went out.
  XSync(d_, False);
}

// Prefix keys go down and stay in held until their Up event; taps go out in between. Leaving the
// loop, at the end or early, leads to releaseAll(), so no prefix key stays pressed in the server.
bool X11Desktop::play(const std::vector<TKeyEvent>& events, WindowId expected, const std::function<void(int)>& pause,
                      const std::function<void()>& afterKey, std::vector<std::string>& messages) {
  std::vector<unsigned> held;  // codes held by the prefixes, in order
  auto releaseAll = [&]() {
    for (auto it = held.rbegin(); it != held.rend(); ++it) key(*it, false);
    held.clear();
  };
  auto isHeld = [&](uint32_t keysym) {
    const unsigned code = XKeysymToKeycode(d_, keysym);
    for (unsigned h : held)
      if (h == code) return true;
    return false;
  };
  auto inFront = [&]() { return expected == 0 || active() == expected; };
  bool ok = true;
  for (const TKeyEvent& e : events) {
    if (e.kind == TKeyEvent::Kind::Pause) {
      if (pause) pause(e.ms);
      continue;
    }
    // Up events skip the check: a key pressed earlier must be released even if another window has
    // come forward. The break leaves the loop, not the function, so the held keys are still
    // released.
    if (e.kind != TKeyEvent::Kind::Up && !inFront()) {
      ok = false;
      break;
    }
    switch (e.kind) {
      case TKeyEvent::Kind::Down: {
        const unsigned code = XKeysymToKeycode(d_, e.keysym);
        // A key the layout lacks is not recorded either, so its later Up finds nothing in held and
        // sends nothing.
        if (code == 0) break;
        key(code, true);
        held.push_back(code);
        break;
      }
      case TKeyEvent::Kind::Up: {
        const unsigned code = XKeysymToKeycode(d_, e.keysym);
        for (auto it = held.begin(); it != held.end(); ++it)
          if (*it == code) {
            key(code, false);
            // Erasing invalidates the iterator, so the loop must stop here. One Up releases one
            // press.
            held.erase(it);
            break;
          }
        break;
      }
      case TKeyEvent::Kind::NumLock: {
        const unsigned code = XKeysymToKeycode(d_, XK_Num_Lock);
        if (code == 0) break;
        key(code, true);
        key(code, false);
        break;
      }
      case TKeyEvent::Kind::Tap: {
        const auto [code, level] = keyFor(e.keysym);
        if (code == 0) {
          messages.push_back("Mauvaise commande");
          break;
        }
        // The layout's shift state for a character, unless a prefix already holds it.
        std::vector<unsigned> extra;
        if (e.character) {
          // Level 3 has both bits set and needs Shift and AltGr; level 2 needs AltGr alone. Events
          // that are not characters skip this, their modifiers coming from the prefixes.
          if ((level & 1) && !isHeld(XK_Shift_L)) extra.push_back(XKeysymToKeycode(d_, XK_Shift_L));
          if ((level & 2)) extra.push_back(XKeysymToKeycode(d_, XK_ISO_Level3_Shift));
        }
        for (unsigned x : extra)
          if (x) key(x, true);
        for (int i = 0; i < e.count; ++i) {
          key(code, true);
          key(code, false);
        }
        // Modifiers come up in reverse order, after all e.count repeats, so every repeat is typed
        // at the same level.
        for (auto it = extra.rbegin(); it != extra.rend(); ++it)
          if (*it) key(*it, false);
        break;
      }
      case TKeyEvent::Kind::Pause: break;
    }
    if (afterKey) afterKey();
  }
  releaseAll();
  return ok;
}
