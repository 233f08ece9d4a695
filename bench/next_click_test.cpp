// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Дальше repaints the quiz window once and creates nothing: counted click by
// click over a whole pass on Qt's offscreen platform (shown_program.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "shown_program.h"
#include "support/offscreen_screen.h"
#include "ui/kit/looks.h"

namespace myslemer {
namespace {

TEST(NextClick, RepaintsOnlyTheQuizWindowOnceAndCreatesNothing) {
  const std::vector<ClickCounts> pass = CountPass();
  ASSERT_EQ(pass.size(), 19u);
  for (const ClickCounts& click : pass) {
    SCOPED_TRACE("Дальше on page " + std::to_string(click.page));
    EXPECT_EQ(click.quiz.passes, 1);
    EXPECT_EQ(click.quiz.most_paints_of_one_widget, 1);
    EXPECT_EQ(click.other_windows_painted, 0);
    EXPECT_EQ(click.children_added, 0);
    EXPECT_EQ(click.widgets_created, 0);
  }
}

}  // namespace
}  // namespace myslemer

int main(int argc, char** argv) {
  const QTemporaryDir config_dir;
  myslemer::ChooseOffscreenScreen(config_dir);
  myslemer::KeepDesktopThemeOut();
  QApplication application(argc, argv);
  if (const std::string failed = myslemer::ConfigureLooks(); !failed.empty()) {
    std::fputs(failed.c_str(), stderr);
    return 1;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
