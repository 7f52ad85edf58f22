// Window search and typed keys on a private Xvfb: a probe window made here records what
// reaches it. Skipped when Xvfb is missing.

#include "platform/x11_desktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/xvfb_display.h"

// Last: Xlib's macros would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

XvfbDisplay* gServer = nullptr;

// A top-level window with a title that keeps the text its key presses give.
class Probe {
 public:
  explicit Probe(const char* title) {
    d_ = XOpenDisplay(gServer->name().c_str());
    w_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 10, 10, 200, 100, 0, 0, 0xFFFFFF);
    XStoreName(d_, w_, title);
    XSelectInput(d_, w_, KeyPressMask);
    XMapWindow(d_, w_);
    XSync(d_, False);
  }
  ~Probe() { XCloseDisplay(d_); }
  unsigned long id() const { return w_; }
  // Text and key names of the presses typed so far. The keys were typed with a round trip
  // each; a round trip on the probe's own connection then has the server send every event
  // it gave the window ahead of its answer, so that they are all queued here.
  std::string received(std::string* keys = nullptr) {
    std::string text;
    XSync(d_, False);
    while (XEventsQueued(d_, QueuedAlready) > 0) {
      XEvent e;
      XNextEvent(d_, &e);
      if (e.type == MappingNotify) {
        XRefreshKeyboardMapping(&e.xmapping);
      } else if (e.type == KeyPress) {
        char buf[8] = {};
        KeySym sym = 0;
        const int n = XLookupString(&e.xkey, buf, sizeof buf, &sym, nullptr);
        if (keys && sym != NoSymbol) *keys += std::string(*keys->c_str() ? " " : "") + XKeysymToString(sym);
        if (n > 0 && static_cast<unsigned char>(buf[0]) >= 0x20) text.append(buf, static_cast<size_t>(n));
      }
    }
    return text;
  }

 private:
  Display* d_;
  Window w_;
};

class X11DesktopTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto* s = new XvfbDisplay;
    if (s->start("800x600x24")) gServer = s;
    else delete s;
  }
  static void TearDownTestSuite() {
    delete gServer;
    gServer = nullptr;
  }
  void SetUp() override {
    if (!gServer) GTEST_SKIP() << "Xvfb is not available";
    setenv("DISPLAY", gServer->name().c_str(), 1);
    desktop_ = X11Desktop::open();
    ASSERT_TRUE(desktop_);
  }
  bool type(const char* text, unsigned long expected = 0, bool literal = false) {
    const TKeyScript s = ParseKeySequence(text, literal);
    std::vector<std::string> messages;
    return desktop_->play(s.events, expected, [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); },
                          {}, messages);
  }
  std::unique_ptr<X11Desktop> desktop_;
};

}  // namespace

TEST_F(X11DesktopTest, FindsActivatesAndTypesIntoAWindowByItsTitle) {
  Probe other("Autre fenêtre");
  Probe probe("KeyProbe fichier.c");
  std::vector<std::string> titles;
  unsigned long found = 0;
  for (const auto& w : desktop_->windows()) {
    titles.push_back(w.title);
    if (w.id == probe.id()) found = w.id;
  }
  ASSERT_NE(found, 0u);
  const int i = MatchWindowTitle(titles, "keyprobe");
  ASSERT_GE(i, 0);
  EXPECT_EQ(titles[static_cast<size_t>(i)], "KeyProbe fichier.c");
  EXPECT_EQ(desktop_->title(probe.id()), "KeyProbe fichier.c");

  ASSERT_TRUE(desktop_->activate(probe.id(), false));
  EXPECT_EQ(desktop_->active(), probe.id());

  EXPECT_TRUE(type("+(abc)+abc", probe.id()));
  EXPECT_EQ(probe.received(), "ABCAbc");
  std::string keys;
  EXPECT_TRUE(type("{LEFT 3}~", probe.id()));
  probe.received(&keys);
  EXPECT_EQ(keys, "Left Left Left Return");
  // Characters the US layout lacks go through a spare key code; braces through theirs.
  EXPECT_TRUE(type("é{{}x{}}A", probe.id()));
  EXPECT_EQ(probe.received(), "\xE9{x}A");  // XLookupString gives Latin-1
  EXPECT_TRUE(type("a+b", probe.id(), true));
  EXPECT_EQ(probe.received(), "a+b");

  // Keys meant for a window that is not in front are not typed at all.
  ASSERT_TRUE(desktop_->activate(other.id(), false));
  EXPECT_FALSE(type("xyz", probe.id()));
  EXPECT_EQ(probe.received(), "");
  EXPECT_EQ(other.received(), "");
}
