// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Plasma tests run the program under a real KDE Plasma desktop,
// --session=x11 (kwin_x11 on Xvfb) or --session=wayland (kwin_wayland and
// its Xwayland). The binary first moves itself into new mount, network and
// process namespaces (unshare): its /tmp, /run/dbus, X displays and buses
// are its own, and every process the desktop starts ends with it.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "plasma_session.h"
#include "window_managers.h"

namespace {

constexpr const char* kInNamespace = "MYSLEMER_PLASMA_IN_NAMESPACE";

bool MountPrivateFolders() {
  ::mkdir("/run/dbus", 0755);
  if (::mount("tmpfs", "/tmp", "tmpfs", 0, "mode=1777") != 0 ||
      ::mount("tmpfs", "/run/dbus", "tmpfs", 0, "mode=0755") != 0) {
    std::perror("plasma_tests: mount");
    return false;
  }
  return ::mkdir("/tmp/.X11-unix", 01777) == 0 && ::chmod("/tmp/.X11-unix", 01777) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i) {
    listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
  }
  if (!listing && !std::getenv(kInNamespace)) {
    ::setenv(kInNamespace, "1", 1);
    // --kill-child: when the test binary is stopped (a ctest timeout), the
    // whole namespace goes with it.
    std::vector<char*> command{const_cast<char*>("unshare"), const_cast<char*>("--mount"),
                               const_cast<char*>("--net"), const_cast<char*>("--pid"),
                               const_cast<char*>("--fork"), const_cast<char*>("--kill-child"),
                               const_cast<char*>("--mount-proc")};
    for (int i = 0; i < argc; ++i) command.push_back(argv[i]);
    command.push_back(nullptr);
    ::execvp("unshare", command.data());
    std::perror("plasma_tests: unshare");
    return 1;
  }
  if (!listing && !MountPrivateFolders()) return 1;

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
  ::testing::AddGlobalTestEnvironment(new myslemer::shells_test::PlasmaSession(
      x11 ? myslemer::shells_test::SessionKind::kX11 : myslemer::shells_test::SessionKind::kWayland));
  return RUN_ALL_TESTS();
}
