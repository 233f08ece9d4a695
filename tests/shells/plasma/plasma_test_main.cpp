// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Plasma tests run the program under a real KDE Plasma desktop,
// --session=x11 (kwin_x11 on Xvfb) or --session=wayland (kwin_wayland and
// its Xwayland). The binary first moves itself into new mount, network and
// process namespaces (unshare): its /tmp, /run/dbus, X displays and buses
// are its own, and every process the desktop starts ends with it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstring>
#include <iostream>
#include <string>

#include "plasma_session.h"
#include "tests/shells/common/private_session.h"
#include "tests/wm/window_managers.h"

int main(int argc, char** argv) {
  myslemer::shells_test::EnterPrivateNamespaces(argc, argv);
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  std::string session = "x11";
  constexpr const char* kOption = "--session=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kOption, std::strlen(kOption)) == 0) {
      session = argv[i] + std::strlen(kOption);
    } else {
      std::cerr << "unknown argument " << argv[i] << "\n";
      return 2;
    }
  }
  if (session != "x11" && session != "wayland") {
    std::cerr << "unknown session " << session << "; known: x11 wayland\n";
    return 2;
  }
  const bool x11 = session == "x11";
  // The X tools shared with the window-manager tests ask which manager runs.
  myslemer::wm_test::ChooseWindowManager(
      *myslemer::wm_test::FindWindowManager(x11 ? "kwin_x11" : "kwin_wayland"));
  ::testing::AddGlobalTestEnvironment(
      new myslemer::shells_test::PlasmaSession(x11 ? myslemer::shells_test::SessionKind::kX11
                                                   : myslemer::shells_test::SessionKind::kWayland));
  return RUN_ALL_TESTS();
}
