// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The test binary's own desktop: a virtual X server (Xvfb, 1024x768) with
// openbox managing it, started before the first test and ended after the
// last one, whatever their outcome.
#ifndef MYSLEMER_TESTS_WM_X_SESSION_H_
#define MYSLEMER_TESTS_WM_X_SESSION_H_

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace myslemer::wm_test {

class XSession : public ::testing::Environment {
 public:
  static constexpr int kScreenWidth = 1024;
  static constexpr int kScreenHeight = 768;

  void SetUp() override;
  void TearDown() override;

 private:
  // Starts Xvfb on a display nobody uses and waits until it answers.
  void StartXServer();
  // Starts openbox and waits until it manages the screen.
  void StartWindowManager();
  void WaitUntilWindowsAreManaged();

  QTemporaryDir home_;
  QString display_;
  std::unique_ptr<QProcess> x_server_;
  std::unique_ptr<QProcess> window_manager_;
};

}  // namespace myslemer::wm_test

#endif  // MYSLEMER_TESTS_WM_X_SESSION_H_
