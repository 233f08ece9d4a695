// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What every shell's test session is built on: the test binary as the first
// process of namespaces of its own, with a private /tmp and /run/dbus; a
// stand-in system bus; a home, XDG folders and a session bus of its own; the
// program installed into a staging folder the way a person's installation
// holds it, where the shell finds its desktop entry and icons; an X server
// when the session needs one. When the binary ends, the kernel ends every
// process the session started.
#ifndef MYSLEMER_TESTS_SHELLS_COMMON_PRIVATE_SESSION_H_
#define MYSLEMER_TESTS_SHELLS_COMMON_PRIVATE_SESSION_H_

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <memory>

namespace myslemer::shells_test {

// The screen every session shows.
inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;
// The program's desktop entry (and icon) name.
inline constexpr const char* kAppId = "io.github.myslemer.Myslemer";

// Runs this binary again as the first process of new mount, network and
// process namespaces (unshare), unless it only lists its tests or already
// runs there; there, mounts a private /tmp (for X sockets and lock files)
// and /run/dbus. Called by main() first. Exits with 1 when it cannot.
void EnterPrivateNamespaces(int argc, char** argv);

// The folder named by MYSLEMER_SHELL_SHOTS, reachable inside the private
// /tmp; empty when no screenshots are wanted.
QString ShotsFolder();

// Starts `command` with `environment`, its output appended to `log`.
std::unique_ptr<QProcess> StartProcess(const QStringList& command,
                                       const QProcessEnvironment& environment, const QString& log);
// Asks the process to end, and ends it after a moment if it does not.
void StopProcess(QProcess& process);

// A desktop session's folders and buses under `root` (a folder of the
// private /tmp): the methods return false, with the reason in `error()`,
// when a part does not start.
class PrivateSession {
 public:
  // `desktop` is the session's XDG_CURRENT_DESKTOP, `wayland` its type.
  PrivateSession(const QString& root, const QString& desktop, bool wayland);

  // A stand-in for the machine's system bus, which lets everybody do
  // anything: the shells ask it for logind, polkit and the like, get "no
  // such service" and go on.
  bool StartSystemBus();
  // The program installed under the staging folder with `cmake --install`.
  bool StageInstallation();
  bool StartSessionBus();
  // Xvfb on display :1 of the private /tmp.
  bool StartXServer();
  // Ends what the session started, the newest first.
  void Stop();

  // The session's environment: its home and XDG folders, the staged
  // installation on PATH and XDG_DATA_DIRS (GLib hides a desktop entry whose
  // Exec is not on PATH), its buses and display once started.
  QProcessEnvironment& environment() { return environment_; }
  const QString& error() const { return error_; }
  // The staged program, as a launcher finds it on the session's PATH.
  QString Program() const;
  QString Path(const QString& name) const { return root_ + "/" + name; }

 private:
  bool Fail(const QString& error);
  std::unique_ptr<QProcess>& Keep(std::unique_ptr<QProcess> process);

  QString root_;
  QString stage_;
  QProcessEnvironment environment_;
  std::vector<std::unique_ptr<QProcess>> processes_;
  QString error_;
};

}  // namespace myslemer::shells_test

#endif  // MYSLEMER_TESTS_SHELLS_COMMON_PRIVATE_SESSION_H_
