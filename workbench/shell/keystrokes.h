#pragma once

// Driving other programs: keys typed into the window in front, a window brought to the
// front by its title, a program started and awaited until its window shows. Texts are
// Windows-1252. Works on X11 (XWayland included); without an X display these services
// find no window and type nothing.

#include <string>
#include <vector>

using TWindowId = unsigned long;

// The window AppActivate last took (0: none); one for the whole workbench.
TWindowId& RememberedWindow();

// Types text (key-macro language; literal: every character as itself) into the window in
// front. With a window given, nothing is typed unless that window is in front, and typing
// stops when it leaves the front. wait: the workbench handles its own events after each
// key. False for an empty text, a window not in front, no display, or an unclosed "{".
// The language's messages are shown once the keys are typed.
bool SendKeys(const std::string& text, bool wait, bool literal, TWindowId window);

// Takes window, or else the window whose title equals title, or else the first whose
// title begins with it (any case); it becomes the remembered window and comes to the
// front (maximised when asked). False when none was found.
bool AppActivate(TWindowId window, const std::string& title, bool maximise);

// A window's title, at most 80 characters; the window in front.
std::string WindowTitle(TWindowId window);
TWindowId ForegroundWindow();
// Every top-level window with a title.
std::vector<TWindowId> TopLevelWindows();
// Minimises a window (no effect when it is gone).
void MinimiseWindow(TWindowId window);
// Windows can be translucent: a compositing manager runs on the display.
bool CompositingDesktop();

// Flags of LaunchProgram.
enum : int {
  lpMaximised = 1,    // a document opens in its program; the window is maximised
  lpProgramFolder = 2,  // the program starts in its own folder
  lpNoWait = 4,       // do not wait for the window
  lpNoQuotes = 8,     // every double quote is removed from the command line
  lpSilent = 16,      // a time-out fails without a message
};

// Starts the command (split into arguments, no shell; parameters added after it) and,
// unless told not to, waits up to seconds for a window whose title begins with title (or
// a window in front whose title begins with "Courant"), which is then brought to the
// front. False on a start failure or a time-out.
bool LaunchProgram(const std::string& command, const std::string& parameters, const std::string& title,
                   int seconds, int flags);
// The same with an argument vector already made (UTF-8) and the folder to start in.
bool LaunchArguments(const std::vector<std::string>& argv, const std::string& workingFolder,
                     const std::string& title, int seconds, int flags, std::string* error = nullptr);

// Waits milliseconds, handling the workbench's events meanwhile unless noMessages.
void TickWait(int ms, bool noMessages);
