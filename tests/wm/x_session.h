// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The test binary's own desktop, under the window manager chosen for the run
// (window_managers.h): a virtual X server (Xvfb, 1024x768) with an X11
// window manager and a taskbar-like panel that takes the bottom of the
// screen, or a headless Wayland compositor and its Xwayland; a fresh home
// directory and, where the manager needs one, a D-Bus session bus of its own.
// Started before the first test and ended after the last one, whatever their
// outcome; every helper process also ends with the binary.
#ifndef MYSLEMER_TESTS_WM_X_SESSION_H_
#define MYSLEMER_TESTS_WM_X_SESSION_H_

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "window_managers.h"
#include "x_tools.h"

namespace myslemer::wm_test {

class XSession : public ::testing::Environment {
 public:
  static constexpr int kScreenWidth = 1024;
  static constexpr int kScreenHeight = 768;

  // Starts the desktop; a desktop that cannot be started ends the test
  // binary with exit code 1 (GoogleTest would report its tests skipped).
  void SetUp() override;
  void TearDown() override;

  // The height of the desktop's panel along the bottom of the screen, which
  // the window manager keeps out of its work area.
  static constexpr int kPanelHeight = 30;

  // The screen as it was before the first test: the bare desktop.
  static const QImage& EmptyDesktop();
  // The desktop's panel; 0 where there is none (through Xwayland).
  static WindowId PanelWindow();

 private:
  void StartDesktop();
  // Writes the manager's configuration files into the fresh home directory.
  void PrepareHome();
  // Starts a session bus for the manager when it needs one.
  void StartSessionBus();
  // Starts Xvfb on a display nobody uses and waits until it answers.
  void StartXServer();
  // Starts the X11 window manager and waits until it manages the screen.
  void StartWindowManager();
  // Starts the Wayland compositor and waits for its Xwayland display.
  void StartCompositor();
  // Runs kwin_wayland from a copy of its binary (`command` then names the
  // copy), with a data directory of its own.
  void PrepareKWin(QStringList& command);
  void WaitUntilWindowsAreManaged();
  // Puts the panel on the screen and waits until the manager has taken its
  // strip out of the work area.
  void StartPanel();
  // Keeps the bare desktop once the manager has stopped drawing.
  void CaptureEmptyDesktop();
  // The environment of the tools and the program on `display_`.
  void PublishToolEnvironment();

  const WindowManager& manager_ = CurrentWindowManager();
  QTemporaryDir home_;
  QString display_;
  QProcessEnvironment manager_environment_;
  std::unique_ptr<QProcess> session_bus_;
  std::unique_ptr<QProcess> x_server_;
  std::unique_ptr<QProcess> window_manager_;
  std::unique_ptr<Panel> panel_;
  // For a manager that repaints lazily, the screen before the probe window
  // came, and where the probe stood: the bare desktop is taken once the
  // probe has left no trace there.
  QImage before_probe_;
  Rect probe_area_;
};

}  // namespace myslemer::wm_test

#endif  // MYSLEMER_TESTS_WM_X_SESSION_H_
