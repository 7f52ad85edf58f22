// A window that records what it receives, for the tests that drive other programs: it
// writes its arguments, one per line, to the file given first, shows a window titled by
// the second argument, then appends the text typed into it. Enter ends it (the line
// "<Enter>" is written); so does a minute without Enter.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: key-probe OUTPUT TITLE [ARG...]\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) return 1;
  for (int i = 2; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
  std::fflush(out);
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 1;
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 20, 20, 300, 120, 0, 0, 0xFFFFFF);
  Xutf8SetWMProperties(d, w, argv[2], argv[2], nullptr, 0, nullptr, nullptr, nullptr);
  XSelectInput(d, w, KeyPressMask);
  XMapWindow(d, w);
  XFlush(d);
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < end) {
    if (!XPending(d)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == MappingNotify) {
      XRefreshKeyboardMapping(&e.xmapping);
    } else if (e.type == KeyPress) {
      char buf[16] = {};
      KeySym sym = NoSymbol;
      const int n = XLookupString(&e.xkey, buf, sizeof buf - 1, &sym, nullptr);
      if (sym == XK_Return) {
        std::fprintf(out, "<Enter>\n");
        break;
      }
      if (n > 0 && static_cast<unsigned char>(buf[0]) >= 0x20) std::fwrite(buf, 1, static_cast<size_t>(n), out);
      std::fflush(out);
    }
  }
  std::fclose(out);
  XCloseDisplay(d);
  return 0;
}
