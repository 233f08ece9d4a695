// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The widget tests' main: one QApplication for all tests, on Qt's offscreen
// platform with a 1024 x 768 screen unless the environment chose a platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "support/offscreen_screen.h"
#include "ui/kit/looks.h"

int main(int argc, char** argv) {
  QTemporaryDir config_dir;
  myslemer::ChooseOffscreenScreen(config_dir);
  myslemer::KeepDesktopThemeOut();
  QApplication application(argc, argv);
  myslemer::ConfigureLooks();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
