// The step-key watcher: which keys it names, and on a private Xvfb that keys typed through
// XTest into whatever window reach it, press and release, while character keys never do.

#include "platform/key_watcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

#include "platform/key_macro.h"
#include "platform/x11_desktop.h"
#include "support/xvfb_display.h"

#include <poll.h>

#include <X11/keysym.h>

TEST(KeyWatcher, OnlyNamedKeysHaveNames) {
  const std::pair<uint32_t, const char*> cases[] = {
      {XK_F1, "F1"},          {XK_F11, "F11"},       {XK_F24, "F24"},      {XK_Control_L, "CTRL"},
      {XK_Control_R, "CTRL"}, {XK_Shift_R, "MAJ"},   {XK_Alt_L, "ALT"},    {XK_Return, "ENTER"},
      {XK_Escape, "ESC"},     {XK_Next, "PGDN"},     {XK_Prior, "PGUP"},   {XK_KP_Left, "LEFT"},
      {XK_a, ""},             {XK_A, ""},            {XK_5, ""},           {XK_space, ""},
      {XK_eacute, ""},        {XK_KP_5, ""},         {0, ""},
  };
  for (const auto& [sym, name] : cases) EXPECT_EQ(WatchedKeyName(sym), name) << sym;
}

TEST(KeyWatcher, SeesNamedKeysTypedIntoAnyWindow) {
  XvfbDisplay server;
  if (!server.start("640x480x24")) GTEST_SKIP() << "Xvfb is not available";
  setenv("DISPLAY", server.name().c_str(), 1);
  auto watcher = TKeyWatcher::open();
  ASSERT_TRUE(watcher);
  auto desktop = X11Desktop::open();
  ASSERT_TRUE(desktop);
  std::vector<std::string> messages;
  const TKeyScript s = ParseKeySequence("ab{F11}1^{F5}", false);
  ASSERT_TRUE(desktop->play(s.events, 0, [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }, {},
                            messages));
  // The watcher's connection is read each time it has something; 30 s without anything
  // coming is the safety net of a watcher that misses keys.
  std::vector<std::string> seen;
  for (;;) {
    watcher->drain([&](const std::string& name, bool released) { seen.push_back((released ? "-" : "+") + name); });
    pollfd ready{watcher->fd(), POLLIN, 0};
    if (seen.size() >= 6 || poll(&ready, 1, 30000) <= 0) break;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"+F11", "-F11", "+CTRL", "+F5", "-F5", "-CTRL"}));
}
