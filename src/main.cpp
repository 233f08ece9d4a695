// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Мыслемер: a joke quiz of nineteen trick questions.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/kit/looks.h"
#include "ui/shell/window_system.h"
#include "ui/windows/window_set.h"

int main(int argc, char* argv[]) {
  if (!myslemer::ChooseWindowSystem()) return EXIT_FAILURE;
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
