// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A real KDE Plasma 5.27 desktop of the test binary's own, headless: kwin
// (kwin_x11 on Xvfb, or kwin_wayland with its Xwayland), the panel
// (plasmashell) and a probe that reads the panel's task list the way the
// Task Manager does (task_probe.qml). Everything runs in the binary's own
// mount, network and process namespaces (see plasma_test_main.cpp), with a
// system bus stand-in, a session bus, and a home of its own; the program's
// desktop entry and icons are staged as an installation would put them.
#ifndef MYSLEMER_TESTS_SHELLS_PLASMA_PLASMA_SESSION_H_
#define MYSLEMER_TESTS_SHELLS_PLASMA_PLASMA_SESSION_H_

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/shells/common/private_session.h"

namespace myslemer::shells_test {

enum class SessionKind { kX11, kWayland };

// The program's desktop entry, as the task manager names it.

// One row of the task manager, as the probe reports it.
struct TaskRow {
  std::string app_id;
  std::string app_name;
  std::string display;
  std::string launcher;
  bool active = false;
  bool minimized = false;
  bool window = false;
  bool group_parent = false;
  int children = 0;
  bool skip_taskbar = false;
  bool closable = false;
  long pid = 0;
  bool has_icon = false;

  // The row stands for the program's desktop entry.
  bool IsProgram() const;
};
std::ostream& operator<<(std::ostream& out, const TaskRow& row);

// The probe kept running in the session (task_probe.qml under qmlscene).
class TaskProbe {
 public:
  TaskProbe(const QString& folder, const QProcessEnvironment& environment);
  ~TaskProbe();
  TaskProbe(const TaskProbe&) = delete;
  TaskProbe& operator=(const TaskProbe&) = delete;

  bool Started() { return Poll(), saw_rows_; }
  // The rows as last reported.
  std::vector<TaskRow> Rows();
  // The rows that stand for the program; a failure message lists all rows.
  std::vector<TaskRow> ProgramRows();
  std::string Describe();
  // How the program's row changed since `mark` (a MarkHistory() value),
  // one change a line with milliseconds since then: active, minimized.
  size_t MarkHistory() { return Poll(), history_.size(); }
  std::string ProgramHistory(size_t mark);
  // Carries out `command` ("click APPID", ...); the probe's answer, or ""
  // when none came in time.
  std::string Run(const QString& command);

 private:
  void Poll();

  QString folder_;
  QProcess process_;
  QByteArray pending_;
  bool saw_rows_ = false;
  QByteArray rows_ = "[]";
  // Every report, with the moment it came.
  std::vector<std::pair<std::chrono::steady_clock::time_point, QByteArray>> history_;
  int next_command_ = 1;
  std::map<int, std::string> answers_;
};

class PlasmaSession : public ::testing::Environment {
 public:
  explicit PlasmaSession(SessionKind kind);
  ~PlasmaSession() override;

  void SetUp() override;
  void TearDown() override;

  static PlasmaSession& Current();
  SessionKind kind() const { return kind_; }
  const char* Name() const { return kind_ == SessionKind::kX11 ? "x11" : "wayland"; }
  // The environment of a program started in the session as a person's
  // launcher would start it: an X11 client on the session's X display.
  QProcessEnvironment ProgramEnvironment() const;
  TaskProbe& Probe() { return *probe_; }
  // What the screen shows now; a null image when it cannot be read.
  QImage CaptureScreen();
  // Saves the screen as plasma-SESSION-NAME.png into the folder named by
  // MYSLEMER_SHELL_SHOTS, when it is set.
  void SaveShot(const std::string& name);
  // The staged program.
  QString Program() const { return session_->Program(); }
  // A folder for files of the running test.
  QString Folder() const { return base_.path(); }

 private:
  void Start();
  std::unique_ptr<QProcess> Spawn(const QString& program, const QStringList& arguments,
                                  const QProcessEnvironment& environment, const QString& log);
  void StartKWinX11();
  void StartKWinWayland();
  void StartPlasmaShell();
  void StartProbe();
  void WaitUntilSettled();
  bool HasBusName(const QString& name);

  SessionKind kind_;
  QTemporaryDir base_;
  std::unique_ptr<PrivateSession> session_;
  // The desktop's own processes, started after the session's buses.
  std::vector<std::unique_ptr<QProcess>> processes_;
  std::unique_ptr<TaskProbe> probe_;
};

}  // namespace myslemer::shells_test

#endif  // MYSLEMER_TESTS_SHELLS_PLASMA_PLASMA_SESSION_H_
