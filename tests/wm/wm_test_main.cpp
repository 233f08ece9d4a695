// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window-manager tests run the program on a desktop of their own, under
// the window manager named by --wm=NAME or MYSLEMER_WM (openbox by default).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstring>
#include <iostream>

#include "window_managers.h"
#include "x_session.h"

int main(int argc, char** argv) {
  // QProcess wants an application object; listing the tests must not start
  // an X server, so the session is a gtest environment.
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);

  std::string name = qEnvironmentVariable("MYSLEMER_WM", "openbox").toStdString();
  constexpr const char* kOption = "--wm=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kOption, std::strlen(kOption)) == 0) {
      name = argv[i] + std::strlen(kOption);
    } else {
      std::cerr << "unknown argument " << argv[i] << "\n";
      return 2;
    }
  }
  const myslemer::wm_test::WindowManager* manager = myslemer::wm_test::FindWindowManager(name);
  if (!manager) {
    std::cerr << "unknown window manager " << name << "; known:";
    for (const auto& known : myslemer::wm_test::WindowManagers()) std::cerr << " " << known.name;
    std::cerr << "\n";
    return 2;
  }
  myslemer::wm_test::ChooseWindowManager(*manager);
  ::testing::AddGlobalTestEnvironment(new myslemer::wm_test::XSession);
  return RUN_ALL_TESTS();
}
