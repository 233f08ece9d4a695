// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/shells/common/private_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "tests/wm/x_tools.h"

namespace myslemer::shells_test {
namespace {

using wm_test::RunCommand;
using wm_test::WaitFor;

// Set before the re-exec and inherited through unshare, so the second run of this binary sets up
// the mounts instead of re-executing forever; the session environment drops it again with every
// other MYSLEMER_ variable.
constexpr const char* kInsideVariable = "MYSLEMER_SHELLS_IN_NAMESPACES";
// Shells and X servers take seconds to start on a busy machine.
constexpr std::chrono::milliseconds kStartTimeout{60000};

// Listens on a socket under /run/dbus, which EnterPrivateNamespaces covers with a private tmpfs,
// so StartSystemBus can poll for that path; the default policy lets any user own any name and send
// anywhere.
constexpr const char* kSystemBusConfig = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=/run/dbus/system_bus_socket</listen>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow eavesdrop="true"/>
    <allow send_destination="*" eavesdrop="true"/>
  </policy>
</busconfig>
)";

// Stays -1 when no screenshots are wanted, which ShotsFolder reads as an empty result; once opened
// it is kept open for the life of the process so its /proc path keeps resolving.
int shots_folder_fd = -1;

// Starts at 1 because argv[0] is the program; a listing run needs neither the namespaces nor the
// mounts.
bool OnlyListsTests(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
  }
  return false;
}

// The folder for screenshots, opened before the private /tmp hides a
// folder under the machine's: it stays reachable as /proc/self/fd/N.
void HoldShotsFolder() {
  const QString folder = qEnvironmentVariable("MYSLEMER_SHELL_SHOTS");
  // Unset or empty means no screenshots; shots_folder_fd stays -1.
  if (folder.isEmpty()) return;
  // Made first so the open below does not fail on a folder that does not exist yet; a failed
  // mkpath shows up as a failed open.
  QDir().mkpath(folder);
  // O_PATH gives a handle to the directory itself, and O_DIRECTORY makes the open fail on anything
  // else; the handle keeps pointing at the machine's folder after /tmp is covered.
  shots_folder_fd = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY);
  if (shots_folder_fd < 0) {
    std::cerr << "cannot open MYSLEMER_SHELL_SHOTS=" << folder.toStdString() << std::endl;
    std::exit(2);
  }
}

// Any failure ends the process with exit code 1: without the private mounts, X and bus sockets
// would land in the machine's /tmp and /run/dbus.
void MountTmpfs(const char* target, const char* options) {
  if (::mount("tmpfs", target, "tmpfs", 0, options) != 0) {
    std::cerr << "cannot mount a tmpfs over " << target << ": " << std::strerror(errno)
              << " (the tests need to run as root, in namespaces of their own)" << std::endl;
    std::exit(1);
  }
}

}  // namespace

void EnterPrivateNamespaces(int argc, char** argv) {
  if (OnlyListsTests(argc, argv)) return;
  // First run: re-executes under unshare and never returns.
  if (!qEnvironmentVariableIsSet(kInsideVariable)) {
    ::setenv(kInsideVariable, "1", 1);
    // --kill-child: when the binary is stopped (a ctest time-out), the
    // whole namespace goes with it.
    std::vector<char*> command{const_cast<char*>("unshare"),     const_cast<char*>("--mount"),
                               const_cast<char*>("--net"),       const_cast<char*>("--pid"),
                               const_cast<char*>("--fork"),      const_cast<char*>("--kill-child"),
                               const_cast<char*>("--mount-proc")};
    // argv[0] is copied too, so unshare runs this same binary with the same arguments; execvp
    // needs the closing nullptr.
    for (int i = 0; i < argc; ++i) command.push_back(argv[i]);
    command.push_back(nullptr);
    ::execvp("unshare", command.data());
    // execvp returns only when it fails, for example when unshare is not on PATH.
    std::perror("unshare");
    std::exit(1);
  }
  // Must come before the /tmp mount, which would hide a shots folder under /tmp.
  HoldShotsFolder();
  MountTmpfs("/tmp", "mode=1777");
  // chmod after mkdir because the umask can strip bits from mkdir's mode; X servers put their
  // sockets in this folder.
  if (::mkdir("/tmp/.X11-unix", 01777) != 0 || ::chmod("/tmp/.X11-unix", 01777) != 0) {
    std::cerr << "cannot make /tmp/.X11-unix" << std::endl;
    std::exit(1);
  }
  ::mkdir("/run/dbus", 0755);
  // mkdir's result is ignored because the folder may already exist; the mount needs it as its
  // target.
  MountTmpfs("/run/dbus", "mode=755");
}

QString ShotsFolder() {
  if (shots_folder_fd < 0) return {};
  // Uses the pid rather than self so the path also resolves in another process of the same
  // namespace, for example pid 42 and fd 3 give /proc/42/fd/3.
  return QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(shots_folder_fd);
}

std::unique_ptr<QProcess> StartProcess(const QStringList& command,
                                       const QProcessEnvironment& environment, const QString& log) {
  auto process = std::make_unique<QProcess>();
  process->setProcessEnvironment(environment);
  // Both streams are appended to one file, so output from earlier runs or other processes sharing
  // the log is kept.
  process->setStandardOutputFile(log, QIODevice::Append);
  process->setStandardErrorFile(log, QIODevice::Append);
  // Runs in the child after fork: SIGTERM reaches it when the starting thread ends, so no started
  // process outlives the tests.
  process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  process->start(command.front(), command.mid(1));
  // Its result is not checked here; callers check the process state or wait for what the process
  // makes.
  process->waitForStarted();
  return process;
}

void StopProcess(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.terminate();
  // SIGTERM first with 3000 ms to exit, then SIGKILL and a wait with the default timeout.
  if (!process.waitForFinished(3000)) {
    process.kill();
    process.waitForFinished();
  }
}

PrivateSession::PrivateSession(const QString& root, const QString& desktop, bool wayland)
    : root_(root), stage_(root + "/stage/usr") {
  const QString home = Path("home");
  const QString runtime = Path("runtime");
  QDir().mkpath(home);
  QDir().mkpath(runtime);
  ::chmod(QFile::encodeName(runtime).constData(), 0700);
  environment_ = QProcessEnvironment::systemEnvironment();
  // Nothing of the desktop the tests were started from.
  for (const QString& name : environment_.keys()) {
    // Keeps processes of the session away from the display, buses and settings of the machine's
    // own desktop.
    if (name.startsWith("XDG_") || name.startsWith("QT_") || name.startsWith("KDE") ||
        name.startsWith("GNOME") || name.startsWith("WAYLAND") || name.startsWith("DBUS") ||
        name.startsWith("MYSLEMER_") || name == "DISPLAY" || name == "XAUTHORITY" ||
        name == "SESSION_MANAGER" || name == "DESKTOP_SESSION") {
      environment_.remove(name);
    }
  }
  environment_.insert("LC_ALL", "C.UTF-8");
  environment_.insert("HOME", home);
  environment_.insert("XDG_RUNTIME_DIR", runtime);
  environment_.insert("XDG_CONFIG_HOME", home + "/.config");
  environment_.insert("XDG_DATA_HOME", home + "/.local/share");
  environment_.insert("XDG_CACHE_HOME", home + "/.cache");
  environment_.insert("XDG_STATE_HOME", home + "/.local/state");
  environment_.insert("XDG_CURRENT_DESKTOP", desktop);
  environment_.insert("XDG_SESSION_TYPE", wayland ? "wayland" : "x11");
  // The staged share folder comes first so its desktop entry and icons win over any installed
  // ones.
  environment_.insert("XDG_DATA_DIRS", stage_ + "/share:/usr/share");
  // The program's folder follows the prefix the build was configured for:
  // games/ under /usr and /usr/local, bin/ elsewhere.
  environment_.insert(
      "PATH", stage_ + "/games:" + stage_ + "/bin:" + environment_.value("PATH", "/usr/bin:/bin"));
}

// Lets callers write return Fail(...); a later failure overwrites the earlier reason.
bool PrivateSession::Fail(const QString& error) {
  error_ = error;
  return false;
}

// The returned reference points into processes_ and is invalidated by the next Keep.
std::unique_ptr<QProcess>& PrivateSession::Keep(std::unique_ptr<QProcess> process) {
  processes_.push_back(std::move(process));
  return processes_.back();
}

bool PrivateSession::StartSystemBus() {
  const QString config = Path("system-bus.conf");
  QFile file(config);
  // write returns -1 on error; the text is a plain C string written without its terminator.
  if (!file.open(QIODevice::WriteOnly) || file.write(kSystemBusConfig) < 0) {
    return Fail("cannot write " + config);
  }
  // Closed so the whole configuration is on disk before dbus-daemon reads it.
  file.close();
  Keep(StartProcess({"dbus-daemon", "--config-file=" + config, "--nofork", "--nopidfile"},
                    environment_, Path("system-bus.log")));
  if (!WaitFor([] { return QFileInfo::exists("/run/dbus/system_bus_socket"); })) {
    return Fail("the stand-in system bus does not listen");
  }
  return true;
}

bool PrivateSession::StageInstallation() {
  const wm_test::CommandResult result =
      RunCommand({MYSLEMER_CMAKE, "--install", MYSLEMER_BUILD_DIR, "--prefix", stage_},
                 environment_, kStartTimeout);
  if (result.exit_code != 0) {
    return Fail("cmake --install failed: " + QString::fromStdString(result.errors));
  }
  // Program() picks games/ or bin/, so this check covers both layouts.
  if (!QFileInfo::exists(Program())) return Fail("the staged installation has no program");
  for (const QString& file :
       {QStringLiteral("/share/applications/%1.desktop").arg(kAppId),
        QStringLiteral("/share/icons/hicolor/scalable/apps/%1.svg").arg(kAppId)}) {
    if (!QFileInfo::exists(stage_ + file)) return Fail("the staged installation has no " + file);
  }
  return true;
}

QString PrivateSession::Program() const {
  const QString games = stage_ + "/games/myslemer";
  // bin/ is returned unchecked; StageInstallation catches a program that is in neither folder.
  return QFileInfo::exists(games) ? games : stage_ + "/bin/myslemer";
}

bool PrivateSession::StartSessionBus() {
  const QString socket = environment_.value("XDG_RUNTIME_DIR") + "/bus";
  Keep(StartProcess(
      {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=unix:path=" + socket},
      environment_, Path("session-bus.log")));
  if (!WaitFor([&socket] { return QFileInfo::exists(socket); })) {
    return Fail("the session bus does not listen");
  }
  // Only processes started after this line see the session bus.
  environment_.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + socket);
  return true;
}

bool PrivateSession::StartXServer() {
  // With the default sizes the screen is 1024x768x24; -nolisten tcp keeps the server to its socket
  // in the private /tmp, and -noreset keeps it up when its last client leaves.
  Keep(StartProcess({"Xvfb", ":1", "-screen", "0",
                     QStringLiteral("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight), "-nolisten",
                     "tcp", "-noreset"},
                    environment_, Path("xvfb.log")));
  environment_.insert("DISPLAY", ":1");
  // Must follow the DISPLAY insert, since the xdpyinfo probe below is run without an environment
  // of its own.
  wm_test::SetToolEnvironment(environment_);
  // xdpyinfo exits 0 once it can connect to display :1.
  if (!WaitFor([] { return RunCommand({"xdpyinfo"}).exit_code == 0; }, kStartTimeout)) {
    return Fail("Xvfb does not answer");
  }
  return true;
}

void PrivateSession::Stop() {
  // Reverse start order: the X server stops first, then the session bus, then the system bus.
  for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) StopProcess(**it);
  processes_.clear();
}

}  // namespace myslemer::shells_test
