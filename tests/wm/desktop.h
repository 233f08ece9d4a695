// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a user does through the desktop and sees on it, done the way the
// window manager of the run offers it (window_managers.h): the taskbar's
// entries, a window's frame on the screen, clicks and keys, the manager's
// Close, what is on the screen.
#ifndef MYSLEMER_TESTS_WM_DESKTOP_H_
#define MYSLEMER_TESTS_WM_DESKTOP_H_

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "window_managers.h"
#include "x_tools.h"

// Skips the running test when the window manager itself cannot do `limit`,
// naming the manager and its reason.
#define SKIP_IF_MANAGER_CANNOT(limit)                                                       \
  if (const char* myslemer_reason =                                                         \
          ::myslemer::wm_test::CurrentWindowManager().CannotDo(::myslemer::wm_test::limit)) \
  GTEST_SKIP() << ::myslemer::wm_test::CurrentWindowManager().name                          \
               << " cannot do this: " << myslemer_reason

namespace myslemer::wm_test {

// The managed windows of programs: all but the desktop's own panel.
std::vector<WindowId> ProgramsWindows();
// The titles a taskbar lists: the programs' managed windows without
// _NET_WM_STATE_SKIP_TASKBAR, or under sway the windows it shows.
std::vector<std::string> TaskbarEntries();
// The window with its frame as the manager draws it, on the screen.
Rect OuterFrame(WindowId window);
// The same frame: the same size, and the same place where the manager lets
// the program keep its windows where they are.
bool SameFrame(Rect a, Rect b);
// On the screen for the user to see: viewable, and not minimized by a
// manager that keeps minimized windows mapped.
bool IsOnScreen(WindowId window);

// `front`'s frame is stacked above `behind`'s.
bool IsInFrontOf(WindowId front, WindowId behind);

// Clicks `point`, in client coordinates of `window`, as the run's input
// goes (window_managers.h, Input).
void Click(WindowId window, Point point);
// Types `key` (xdotool's names) into `window`, which is active or, for
// synthetic input, gets the key directly.
void PressKey(WindowId window, const char* key);
// The window manager's Close for `window`, as its taskbar or title bar
// sends it; false when the manager refuses it.
bool AskToClose(WindowId window);

// The part of the screen the manager leaves to windows (_NET_WORKAREA, or
// the whole screen).
Rect WorkArea();
// What the screen shows now; a null image when it cannot be read.
QImage CaptureScreen();
// Whether two pixels of the screen look alike: compositors dither their
// backgrounds anew at every repaint.
bool LookAlike(QRgb a, QRgb b);
// Saves `image` for a person to look at, under a name made of the manager's
// and the running test's names and `suffix`; returns the file's path.
std::string SaveForInspection(const QImage& image, const char* suffix);

}  // namespace myslemer::wm_test

#endif  // MYSLEMER_TESTS_WM_DESKTOP_H_
