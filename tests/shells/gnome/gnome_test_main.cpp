// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// GNOME Shell tests: --session=wayland (the default) or --session=x11. To
// run its tests the binary starts itself again as the first process of new
// mount, network and process namespaces (unshare), where the shell gets a
// private /tmp, a stand-in system bus and buses of its own; when that first
// process ends, the kernel ends every process of the namespace with it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "gnome_session.h"

namespace {

constexpr const char* kInsideVariable = "MYSLEMER_GNOME_NAMESPACE";

bool OnlyListsTests(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
  }
  return false;
}

// Replaces this process by `unshare ... <this binary> <arguments>`.
[[noreturn]] void RunInNamespaces(int argc, char** argv) {
  setenv(kInsideVariable, "1", 1);
  std::vector<const char*> command = {
      "unshare",      "--mount",      "--net",         "--pid",   "--fork",
      "--kill-child", "--mount-proc", "--propagation", "private", "--"};
  const std::string self = "/proc/self/exe";
  char path[4096];
  const ssize_t length = readlink(self.c_str(), path, sizeof(path) - 1);
  if (length <= 0) {
    std::cerr << "cannot find this binary's path\n";
    std::exit(1);
  }
  path[length] = '\0';
  command.push_back(path);
  for (int i = 1; i < argc; ++i) command.push_back(argv[i]);
  command.push_back(nullptr);
  execvp(command.front(), const_cast<char* const*>(command.data()));
  std::cerr << "cannot run unshare: " << std::strerror(errno) << "\n";
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  using myslemer::gnome_test::SessionType;
  if (!OnlyListsTests(argc, argv) && !qEnvironmentVariableIsSet(kInsideVariable)) {
    RunInNamespaces(argc, argv);
  }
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
  myslemer::gnome_test::HoldShotsFolder();
  ::testing::AddGlobalTestEnvironment(new myslemer::gnome_test::GnomeSession);
  return RUN_ALL_TESTS();
}
