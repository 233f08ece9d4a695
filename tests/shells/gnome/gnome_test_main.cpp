// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// GNOME Shell tests: --session=wayland (the default) or --session=x11. To
// run its tests the binary starts itself again as the first process of new
// mount, network and process namespaces (unshare), where the shell gets a
// private /tmp, a stand-in system bus and buses of its own; when that first
// process ends, the kernel ends every process of the namespace with it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstring>
#include <iostream>
#include <string>

#include "gnome_session.h"
#include "tests/shells/common/private_session.h"

int main(int argc, char** argv) {
  using myslemer::gnome_test::SessionType;
  myslemer::shells_test::EnterPrivateNamespaces(argc, argv);
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);

  SessionType type = qEnvironmentVariable("MYSLEMER_GNOME_SESSION") == "x11"
                         ? SessionType::kX11
                         : SessionType::kWayland;
  constexpr const char* kOption = "--session=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kOption, std::strlen(kOption)) == 0) {
      const std::string name = argv[i] + std::strlen(kOption);
      if (name == "wayland") {
        type = SessionType::kWayland;
      } else if (name == "x11") {
        type = SessionType::kX11;
      } else {
        std::cerr << "unknown session " << name << "; known: wayland x11\n";
        return 2;
      }
    } else {
      std::cerr << "unknown argument " << argv[i] << "\n";
      return 2;
    }
  }
  myslemer::gnome_test::ChooseSessionType(type);
  ::testing::AddGlobalTestEnvironment(new myslemer::gnome_test::GnomeSession);
  return RUN_ALL_TESTS();
}
