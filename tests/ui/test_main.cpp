// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The widget tests' main: one QApplication for all tests, on Qt's offscreen
// platform with a 1024 x 768 screen unless the environment chose a platform.
// A test binary may name the screen (MYSLEMER_TEST_SCREEN_NAME).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "support/offscreen_screen.h"
#include "ui/kit/looks.h"

#ifndef MYSLEMER_TEST_SCREEN_NAME
#define MYSLEMER_TEST_SCREEN_NAME "S"
#endif

int main(int argc, char** argv) {
  QTemporaryDir config_dir;
  myslemer::ChooseOffscreenScreen(config_dir, MYSLEMER_TEST_SCREEN_NAME);
  myslemer::KeepDesktopThemeOut();
  QApplication application(argc, argv);
  if (const std::string failed = myslemer::ConfigureLooks(); !failed.empty()) {
    std::fputs(failed.c_str(), stderr);
    return 1;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
