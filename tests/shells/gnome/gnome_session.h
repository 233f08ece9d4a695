// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real GNOME Shell 43, headless, as the test binary's own desktop: on
// Wayland (its Xwayland runs the program) or on X11 (an Xvfb screen). The
// binary runs as the first process of private mount, network and process
// namespaces (main() arranges it), so the shell's buses, X displays and
// lock files are its own and every process it leaves behind ends with it.
//
// The shell is read and driven through org.gnome.Shell.Eval, which answers
// only in unsafe mode: a small extension of the tests' own switches it on.
#ifndef MYSLEMER_TESTS_SHELLS_GNOME_GNOME_SESSION_H_
#define MYSLEMER_TESTS_SHELLS_GNOME_GNOME_SESSION_H_

#include <gtest/gtest.h>

#include <QJsonValue>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "tests/shells/common/private_session.h"

namespace myslemer::gnome_test {

enum class SessionType { kWayland, kX11 };

// The session this binary runs, chosen once by main().
void ChooseSessionType(SessionType type);
SessionType CurrentSessionType();
const char* SessionName();  // "wayland" or "x11"

class GnomeSession : public ::testing::Environment {
 public:
  // Starts the buses, the staged installation and the shell; a shell that
  // cannot be started ends the binary with exit code 1.
  void SetUp() override;
  void TearDown() override;

  // The environment of the program and the X tools: the shell's X display,
  // the staged installation on PATH and XDG_DATA_DIRS, the session bus.
  static const QProcessEnvironment& ProgramEnvironment();
  // The staged program.
  static QString Program();

  // Runs `script` in the shell (org.gnome.Shell.Eval) and returns its value,
  // which the shell hands back as JSON; null for undefined. A script that
  // throws records a test failure with the shell's message.
  static QJsonValue Eval(const QString& script);
  // Same, but a thrown exception is returned as the message, not a failure.
  static bool TryEval(const QString& script, QJsonValue* value, QString* error);

  // Saves the whole screen as the shell shows it to the MYSLEMER_SHELL_SHOTS folder as gnome-NAME.png,
  // when screenshots are wanted; records a failure if the shell cannot.
  static void SaveScreenshot(const std::string& name);

 private:
  void EnableUnsafeModeExtension();
  void StartShell();
  void WaitUntilShellIsReady();

  // Made once the private /tmp is mounted.
  std::unique_ptr<QTemporaryDir> root_;
  std::unique_ptr<shells_test::PrivateSession> session_;
  std::unique_ptr<QProcess> shell_;
};

}  // namespace myslemer::gnome_test

#endif  // MYSLEMER_TESTS_SHELLS_GNOME_GNOME_SESSION_H_
