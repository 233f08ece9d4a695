// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Мыслемер: a joke quiz of nineteen trick questions.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/kit/looks.h"
#include "ui/windows/window_set.h"

namespace {

// The windows' placement and traits are written for X11; on a Wayland
// desktop the program runs through XWayland unless the user chose otherwise.
// Without any display it says so plainly instead of failing in the toolkit.
bool ChoosePlatform() {
  if (std::getenv("QT_QPA_PLATFORM")) return true;
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::fprintf(stderr,
                 "myslemer: no X display to show the windows on (DISPLAY is not set).\n"
                 "To run it on a virtual X server: xvfb-run -a myslemer\n");
    return false;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
#endif
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!ChoosePlatform()) return EXIT_FAILURE;
  myslemer::KeepDesktopThemeOut();
  QApplication application(argc, argv);
  if (const std::string failed = myslemer::ConfigureLooks(); !failed.empty()) {
    std::fputs(failed.c_str(), stderr);
    return EXIT_FAILURE;
  }
  myslemer::WindowSet windows;
  windows.Show();
  QApplication::exec();
  return 0;
}
