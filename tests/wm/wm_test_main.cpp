// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window-manager tests run the program on their own Xvfb with openbox.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "x_session.h"

int main(int argc, char** argv) {
  // QProcess wants an application object; listing the tests must not start
  // an X server, so the session is a gtest environment.
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new myslemer::wm_test::XSession);
  return RUN_ALL_TESTS();
}
