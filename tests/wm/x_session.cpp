// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "x_session.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdlib>
#include <iostream>

#include "desktop.h"
#include "x_tools.h"

#ifdef __linux__
#include <signal.h>
#include <sys/prctl.h>
#endif

namespace myslemer::wm_test {
namespace {

// Display numbers tried for Xvfb, above the ones desktops use; one in use is
// skipped. Xwayland chooses its own, from :0 up.
constexpr int kFirstDisplay = 70;
constexpr int kLastDisplay = 199;
// Desktop managers such as kwin take seconds to start on a busy machine.
constexpr std::chrono::milliseconds kStartTimeout{30000};
// The user a manager that refuses root runs as.
constexpr const char* kUnprivilegedUser = "nobody";

QString LockFile(int number) { return QStringLiteral("/tmp/.X%1-lock").arg(number); }

bool DisplayInUse(int number) {
  return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) ||
         QFileInfo::exists(LockFile(number));
}

// The process id an X server wrote into the display's lock file; 0 if none.
qint64 LockOwner(int number) {
  QFile lock(LockFile(number));
  if (!lock.open(QIODevice::ReadOnly)) return 0;
  return lock.readAll().trimmed().toLongLong();
}

// A helper process that ends with the test binary, even when the binary is
// killed and cannot run its tear-down. SIGTERM lets Xvfb remove its lock.
std::unique_ptr<QProcess> NewChildProcess(bool read_output = false) {
  auto process = std::make_unique<QProcess>();
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  if (!read_output) process->setStandardOutputFile(QProcess::nullDevice());
#ifdef __linux__
  process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
  return process;
}

void Stop(std::unique_ptr<QProcess>& process) {
  if (!process) return;
  if (process->state() != QProcess::NotRunning) {
    process->terminate();
    if (!process->waitForFinished(5000)) {
      process->kill();
      process->waitForFinished();
    }
  }
  process.reset();
}

bool RunsAsRoot() { return geteuid() == 0; }

QImage& MutableEmptyDesktop() {
  static QImage image;
  return image;
}

WindowId& MutablePanelWindow() {
  static WindowId window = 0;
  return window;
}

// `command` run as the unprivileged user: setpriv changes the credentials,
// which clears the parent-death signal, so it sets it again itself.
QStringList AsUnprivilegedUser(const QStringList& command) {
  const passwd* user = getpwnam(kUnprivilegedUser);
  if (!user) return command;
  return QStringList{"setpriv", "--pdeathsig=TERM", QStringLiteral("--reuid=%1").arg(user->pw_uid),
                     QStringLiteral("--regid=%1").arg(user->pw_gid), "--clear-groups"} +
         command;
}

// Gives `path` and everything in it to the user `uid`; false when it fails.
bool ChownTree(const QString& path, uid_t uid, gid_t gid) {
  bool all = ::chown(QFile::encodeName(path).constData(), uid, gid) == 0;
  QDirIterator entries(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                       QDirIterator::Subdirectories);
  while (entries.hasNext()) {
    all = ::chown(QFile::encodeName(entries.next()).constData(), uid, gid) == 0 && all;
  }
  return all;
}

// The socket in the compositor's runtime directory other than sway's IPC
// socket: its Wayland display.
QString WaylandSocket(const QString& runtime_dir) {
  QDirIterator entries(runtime_dir, QDir::System | QDir::Hidden);
  while (entries.hasNext()) {
    const QString path = entries.next();
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode) &&
        !QFileInfo(path).fileName().startsWith("sway-ipc.")) {
      return QFileInfo(path).fileName();
    }
  }
  return {};
}

QString SwaySocket(const QString& runtime_dir) {
  QDirIterator entries(runtime_dir, {"sway-ipc.*.sock"}, QDir::System | QDir::Hidden);
  return entries.hasNext() ? entries.next() : QString();
}

}  // namespace

void XSession::SetUp() {
  StartDesktop();
  if (::testing::Test::HasFatalFailure()) {
    // GoogleTest would go on to report every test as skipped.
    TearDown();
    std::cerr << "wm_tests: the desktop under " << manager_.name << " could not be set up\n";
    std::exit(1);
  }
}

void XSession::StartDesktop() {
  ASSERT_TRUE(home_.isValid());
  ASSERT_NO_FATAL_FAILURE(PrepareHome());
  ASSERT_NO_FATAL_FAILURE(StartSessionBus());
  if (manager_.route == Route::kXvfb) {
    ASSERT_NO_FATAL_FAILURE(StartXServer());
    ASSERT_NO_FATAL_FAILURE(StartWindowManager());
  } else {
    ASSERT_NO_FATAL_FAILURE(StartCompositor());
  }
  ASSERT_NO_FATAL_FAILURE(WaitUntilWindowsAreManaged());
  // The compositors place the windows themselves; where the program puts
  // its windows matters under the X11 managers.
  if (manager_.route == Route::kXvfb) {
    ASSERT_NO_FATAL_FAILURE(StartPanel());
  }
  ASSERT_NO_FATAL_FAILURE(CaptureEmptyDesktop());
}

const QImage& XSession::EmptyDesktop() { return MutableEmptyDesktop(); }

WindowId XSession::PanelWindow() { return MutablePanelWindow(); }

void XSession::StartPanel() {
  // The program centres its windows on the whole screen, not on the work
  // area: with a panel there, centring on the work area moves every window
  // by half the panel's height.
  panel_ = std::make_unique<Panel>(kPanelHeight);
  ASSERT_NE(panel_->Window(), 0UL) << "the panel cannot be shown on " << display_.toStdString();
  MutablePanelWindow() = panel_->Window();
  const Rect work_area{0, 0, kScreenWidth, kScreenHeight - kPanelHeight};
  ASSERT_TRUE(WaitFor([&] { return WorkArea() == work_area; }, kStartTimeout))
      << manager_.name << " keeps the work area at " << WorkArea() << " with a panel of "
      << kPanelHeight << " pixels at the bottom";
  const Rect strip{0, kScreenHeight - kPanelHeight, kScreenWidth, kPanelHeight};
  ASSERT_TRUE(WaitFor([&] {
    return MapState(panel_->Window()) == "IsViewable" && FrameGeometry(panel_->Window()) == strip;
  })) << "the panel is not on the screen at "
      << strip << " but at " << FrameGeometry(panel_->Window()) << ", "
      << MapState(panel_->Window());
}

void XSession::CaptureEmptyDesktop() {
  if (manager_.CannotDo(Limit::kNoScreenCapture)) return;
  // A compositing manager may still be fading the probe window out, and a
  // lazy one may not have repainted where it stood.
  const auto probe_gone = [this](const QImage& now) {
    if (!manager_.repaints_lazily) return true;
    if (before_probe_.isNull() || before_probe_.size() != now.size()) return true;
    const QRect area = QRect(probe_area_.x, probe_area_.y, probe_area_.width, probe_area_.height)
                           .intersected(now.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (!LookAlike(now.pixel(x, y), before_probe_.pixel(x, y))) return false;
      }
    }
    return true;
  };
  QImage last;
  ASSERT_TRUE(WaitFor([&] {
    QImage now = CaptureScreen();
    const bool settled = !now.isNull() && now == last && probe_gone(now);
    last = std::move(now);
    return settled;
  })) << "the screen cannot be read, or keeps changing";
  MutableEmptyDesktop() = last;
}

void XSession::TearDown() {
  panel_.reset();
  MutablePanelWindow() = 0;
  Stop(window_manager_);
  Stop(x_server_);
  Stop(session_bus_);
}

void XSession::PrepareHome() {
  // The manager lives in a home of its own, the program and the tools in
  // the one above: neither reads the user's settings or writes into them.
  const QDir manager_home(home_.filePath("manager"));
  for (const char* dir : {"config", "cache", "run"}) {
    ASSERT_TRUE(manager_home.mkpath(dir));
  }
  ASSERT_TRUE(QDir(home_.path()).mkpath("run"));
  for (const ConfigFile& file : manager_.config_files) {
    const QString path = manager_home.filePath(file.path);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
    out.write(file.text);
  }
  QFile::setPermissions(manager_home.filePath("run"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QFile::setPermissions(home_.filePath("run"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  if (manager_.refuses_root && RunsAsRoot()) {
    const passwd* user = getpwnam(kUnprivilegedUser);
    ASSERT_NE(user, nullptr) << manager_.name << " refuses root and there is no user "
                             << kUnprivilegedUser;
    ASSERT_TRUE(ChownTree(manager_home.path(), user->pw_uid, user->pw_gid));
    // The user may pass through the test's home to its own.
    QFile::setPermissions(home_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ExeOther);
  }

  manager_environment_ = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK", "QT_QPA_PLATFORM",
                           "DBUS_SESSION_BUS_ADDRESS", "XDG_SESSION_TYPE", "XAUTHORITY"}) {
    manager_environment_.remove(name);
  }
  manager_environment_.insert("LC_ALL", "C.UTF-8");
  manager_environment_.insert("HOME", manager_home.path());
  manager_environment_.insert("XDG_CONFIG_HOME", manager_home.filePath("config"));
  manager_environment_.insert("XDG_CACHE_HOME", manager_home.filePath("cache"));
  manager_environment_.insert("XDG_RUNTIME_DIR", manager_home.filePath("run"));
  for (const auto& [name, value] : manager_.environment) manager_environment_.insert(name, value);
}

void XSession::StartSessionBus() {
  if (!manager_.session_bus) return;
  session_bus_ = NewChildProcess(/*read_output=*/true);
  // The services the bus starts write where it does, and may outlive it
  // (Plasma's notification service waits a minute for its name): with the
  // test's own error output they would hold ctest's pipe open that long.
  session_bus_->setProcessChannelMode(QProcess::SeparateChannels);
  session_bus_->setStandardErrorFile(QProcess::nullDevice());
  session_bus_->setProcessEnvironment(manager_environment_);
  session_bus_->start(QStringLiteral("dbus-daemon"),
                      {"--session", "--nofork", "--nopidfile", "--print-address=1"});
  ASSERT_TRUE(session_bus_->waitForStarted()) << "dbus-daemon cannot be started";
  QByteArray address;
  ASSERT_TRUE(WaitFor([&] {
    session_bus_->waitForReadyRead(static_cast<int>(kPollInterval.count()));
    address += session_bus_->readAllStandardOutput();
    return address.contains('\n') || session_bus_->state() == QProcess::NotRunning;
  })) << "dbus-daemon gives no address";
  ASSERT_TRUE(address.contains('\n')) << "dbus-daemon ended at start-up";
  manager_environment_.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(address.trimmed()));
}

void XSession::PublishToolEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", display_);
  // Tools print titles in UTF-8; the program reads no user settings, writes
  // nothing into the user's home and starts no D-Bus.
  environment.insert("LC_ALL", "C.UTF-8");
  environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  environment.insert("HOME", home_.path());
  environment.insert("XDG_CONFIG_HOME", home_.filePath("config"));
  environment.insert("XDG_CACHE_HOME", home_.filePath("cache"));
  environment.insert("XDG_RUNTIME_DIR", home_.filePath("run"));
  for (const char* name :
       {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "SWAYSOCK", "XDG_SESSION_TYPE", "XAUTHORITY"}) {
    environment.remove(name);
  }
  SetToolEnvironment(environment);
}

void XSession::StartXServer() {
  for (int number = kFirstDisplay; number <= kLastDisplay; ++number) {
    if (DisplayInUse(number)) continue;
    display_ = QStringLiteral(":%1").arg(number);
    x_server_ = NewChildProcess();
    // -noreset: a server that resets when its last client leaves refuses
    // connections meanwhile, and the window manager, started right after the
    // check below has disconnected, would fail to connect.
    x_server_->start(
        QStringLiteral("Xvfb"),
        {display_, "-screen", "0", QStringLiteral("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight),
         "-nolisten", "tcp", "-noreset"});
    ASSERT_TRUE(x_server_->waitForStarted()) << "Xvfb cannot be started";
    PublishToolEnvironment();

    // waitForFinished(0) notices a server that has ended (its display was
    // taken meanwhile); state() alone would not without an event loop.
    const bool answers = WaitFor([this] {
      return x_server_->waitForFinished(0) ||
             RunCommand({"xdpyinfo", "-display", display_}).exit_code == 0;
    });
    // The server that answers must be ours, not one that took the display
    // between the check above and the start.
    if (answers && x_server_->state() == QProcess::Running &&
        LockOwner(number) == x_server_->processId()) {
      manager_environment_.insert("DISPLAY", display_);
      return;
    }
    // Another server has the display: try the next one.
    Stop(x_server_);
  }
  FAIL() << "no free X display between :" << kFirstDisplay << " and :" << kLastDisplay;
}

void XSession::StartWindowManager() {
  window_manager_ = NewChildProcess();
  window_manager_->setProcessEnvironment(manager_environment_);
  window_manager_->start(manager_.command.front(), manager_.command.mid(1));
  ASSERT_TRUE(window_manager_->waitForStarted()) << manager_.name << " cannot be started";
  ASSERT_TRUE(WaitFor(
      [this] {
        if (window_manager_->waitForFinished(0)) return true;
        const std::optional<WindowId> check = RootWindowProperty("_NET_SUPPORTING_WM_CHECK");
        return check && WindowProperty(*check, "_NET_SUPPORTING_WM_CHECK") == check;
      },
      kStartTimeout))
      << manager_.name << " does not start on " << display_.toStdString();
  ASSERT_EQ(window_manager_->state(), QProcess::Running) << manager_.name << " ended at start-up";
}

void XSession::StartCompositor() {
  const bool switch_user = manager_.refuses_root && RunsAsRoot();
  const QString runtime_dir = manager_environment_.value("XDG_RUNTIME_DIR");
  window_manager_ = NewChildProcess();
  window_manager_->setProcessEnvironment(manager_environment_);
  QStringList command = switch_user ? AsUnprivilegedUser(manager_.command) : manager_.command;
  if (manager_.route == Route::kKWin) {
    ASSERT_NO_FATAL_FAILURE(PrepareKWin(command));
    window_manager_->setProcessEnvironment(manager_environment_);
  }
  window_manager_->start(command.front(), command.mid(1));
  ASSERT_TRUE(window_manager_->waitForStarted()) << manager_.name << " cannot be started";

  // The compositor's Xwayland display: the one whose lock file it holds
  // (setpriv runs it in its own process). It starts Xwayland itself when the
  // first X client connects.
  int number = -1;
  ASSERT_TRUE(WaitFor(
      [&] {
        if (window_manager_->waitForFinished(0)) return true;
        for (int n = 0; n <= kLastDisplay && number < 0; ++n) {
          if (LockOwner(n) == window_manager_->processId()) number = n;
        }
        return number >= 0 && !WaylandSocket(runtime_dir).isEmpty();
      },
      kStartTimeout))
      << manager_.name << " opens no X display";
  ASSERT_EQ(window_manager_->state(), QProcess::Running) << manager_.name << " ended at start-up";
  display_ = QStringLiteral(":%1").arg(number);
  PublishToolEnvironment();

  QProcessEnvironment compositor = manager_environment_;
  compositor.insert("WAYLAND_DISPLAY", WaylandSocket(runtime_dir));
  if (manager_.route == Route::kSway) {
    ASSERT_TRUE(WaitFor([&] { return !SwaySocket(runtime_dir).isEmpty(); }))
        << "sway opens no IPC socket";
    compositor.insert("SWAYSOCK", SwaySocket(runtime_dir));
  }
  SetCompositorEnvironment(compositor);

  if (switch_user) {
    // Xwayland lets only its own user in; the program and the tools run as
    // the test's user. This also starts Xwayland.
    QProcessEnvironment x_client = manager_environment_;
    x_client.insert("DISPLAY", display_);
    const passwd* me = getpwuid(geteuid());
    ASSERT_NE(me, nullptr);
    const CommandResult granted = RunCommand(
        AsUnprivilegedUser({"xhost", QStringLiteral("+si:localuser:%1").arg(me->pw_name)}),
        x_client, kStartTimeout);
    ASSERT_EQ(granted.exit_code, 0) << "xhost: " << granted.errors;
  }
  if (manager_.route == Route::kMutter) {
    // mutter's Xwayland lets in only the clients that bring the cookie it
    // writes into its runtime directory; with the cookie, xhost lets the
    // program and the tools in without one, as under sway above.
    QString cookie;
    ASSERT_TRUE(WaitFor([&] {
      QDirIterator files(runtime_dir, {".mutter-Xwaylandauth.*"}, QDir::Files | QDir::Hidden);
      if (files.hasNext()) cookie = files.next();
      return !cookie.isEmpty();
    })) << "mutter writes no Xwayland cookie into "
        << runtime_dir.toStdString();
    QProcessEnvironment x_client = manager_environment_;
    x_client.insert("DISPLAY", display_);
    x_client.insert("XAUTHORITY", cookie);
    const passwd* me = getpwuid(geteuid());
    ASSERT_NE(me, nullptr);
    const CommandResult granted = RunCommand(
        {"xhost", QStringLiteral("+si:localuser:%1").arg(me->pw_name)}, x_client, kStartTimeout);
    ASSERT_EQ(granted.exit_code, 0) << "xhost: " << granted.errors;
  }
  ASSERT_TRUE(WaitFor([] { return RunCommand({"xdpyinfo"}).exit_code == 0; }, kStartTimeout))
      << "Xwayland on " << display_.toStdString() << " does not answer";
  ASSERT_TRUE(WaitFor(
      [] {
        const std::optional<WindowId> check = RootWindowProperty("_NET_SUPPORTING_WM_CHECK");
        return check && WindowProperty(*check, "_NET_SUPPORTING_WM_CHECK") == check;
      },
      kStartTimeout))
      << manager_.name << "'s X window manager does not start on " << display_.toStdString();
}

void XSession::PrepareKWin(QStringList& command) {
  // /usr/bin/kwin_wayland carries a file capability (cap_sys_resource, to
  // raise its own limits) that containers may refuse to grant: exec then
  // fails with "Operation not permitted". A copy of the binary has none and
  // runs; kwin finds its parts by its name, which the copy keeps.
  const QString binary = QStandardPaths::findExecutable(command.front());
  ASSERT_FALSE(binary.isEmpty()) << command.front().toStdString() << " is not installed";
  const QString copy = home_.filePath("manager/bin/kwin_wayland");
  ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).path()));
  ASSERT_TRUE(QFile::copy(binary, copy)) << "cannot copy " << binary.toStdString();
  ASSERT_TRUE(QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  command.front() = copy;
  // kwin writes its state there too: a directory of the session's own.
  const QString data = home_.filePath("manager/data");
  ASSERT_TRUE(QDir().mkpath(data));
  manager_environment_.insert("XDG_DATA_HOME", data);
}

void XSession::WaitUntilWindowsAreManaged() {
  // A manager announces itself before it has finished starting, and a
  // window mapped meanwhile may stay unmanaged for good. A probe window that
  // it manages, and forgets once it is gone, shows it is ready.
  constexpr int kAttempts = 10;
  const auto probe_window = [] {
    return RunCommand({"xdotool", "search", "--classname", "^wm-probe$"}).output;
  };
  if (manager_.repaints_lazily) before_probe_ = CaptureScreen();
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::unique_ptr<QProcess> probe = NewChildProcess();
    probe->setProcessEnvironment(ToolEnvironment());
    probe->start(QStringLiteral("xmessage"), {"-name", "wm-probe", "probe"});
    ASSERT_TRUE(probe->waitForStarted()) << "xmessage cannot be started";
    std::optional<long> window;
    const bool managed = WaitFor(
        [&] {
          window = ParseWindowId(probe_window());
          return window && Contains(ManagedWindows(), static_cast<WindowId>(*window));
        },
        kStartTimeout / kAttempts);
    if (managed) {
      // Where it stands once the manager has placed it.
      probe_area_ = {};
      WaitFor([&] {
        const Rect now = OuterFrame(static_cast<WindowId>(*window));
        const bool placed = now == probe_area_;
        probe_area_ = now;
        return placed;
      });
    }
    Stop(probe);
    ASSERT_TRUE(WaitFor([] { return ManagedWindows().empty(); }))
        << "the probe window stays managed";
    if (managed) return;
  }
  FAIL() << manager_.name << " manages no window on " << display_.toStdString();
}

}  // namespace myslemer::wm_test
