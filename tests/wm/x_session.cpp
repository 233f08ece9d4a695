// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "x_session.h"

#include <QFile>
#include <QFileInfo>

#include "x_tools.h"

#ifdef __linux__
#include <signal.h>
#include <sys/prctl.h>
#endif

namespace myslemer::wm_test {
namespace {

// Display numbers tried, above the ones desktops use; one in use is skipped.
constexpr int kFirstDisplay = 70;
constexpr int kLastDisplay = 199;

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
std::unique_ptr<QProcess> NewChildProcess() {
  auto process = std::make_unique<QProcess>();
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->setStandardOutputFile(QProcess::nullDevice());
#ifdef __linux__
  process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
  return process;
}

void Stop(std::unique_ptr<QProcess>& process) {
  if (!process) return;
  if (process->state() != QProcess::NotRunning) {
    process->terminate();
    if (!process->waitForFinished(2000)) {
      process->kill();
      process->waitForFinished();
    }
  }
  process.reset();
}

}  // namespace

void XSession::SetUp() {
  ASSERT_TRUE(home_.isValid());
  ASSERT_NO_FATAL_FAILURE(StartXServer());
  ASSERT_NO_FATAL_FAILURE(StartWindowManager());
}

void XSession::TearDown() {
  Stop(window_manager_);
  Stop(x_server_);
}

void XSession::StartXServer() {
  for (int number = kFirstDisplay; number <= kLastDisplay; ++number) {
    if (DisplayInUse(number)) continue;
    display_ = QStringLiteral(":%1").arg(number);
    x_server_ = NewChildProcess();
    // -noreset: a server that resets when its last client leaves refuses
    // connections meanwhile, and openbox, started right after the check
    // below has disconnected, would fail to connect.
    x_server_->start(
        QStringLiteral("Xvfb"),
        {display_, "-screen", "0", QStringLiteral("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight),
         "-nolisten", "tcp", "-noreset"});
    ASSERT_TRUE(x_server_->waitForStarted()) << "Xvfb cannot be started";

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display_);
    // Tools print titles in UTF-8; openbox and the program read no user
    // settings, write nothing into the user's home and start no D-Bus.
    environment.insert("LC_ALL", "C.UTF-8");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    environment.insert("HOME", home_.path());
    environment.insert("XDG_CONFIG_HOME", home_.filePath("config"));
    environment.insert("XDG_CACHE_HOME", home_.filePath("cache"));
    environment.insert("XDG_RUNTIME_DIR", home_.path());
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("WAYLAND_DISPLAY");
    SetToolEnvironment(environment);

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
      return;
    }
    // Another server has the display: try the next one.
    Stop(x_server_);
  }
  FAIL() << "no free X display between :" << kFirstDisplay << " and :" << kLastDisplay;
}

void XSession::StartWindowManager() {
  window_manager_ = NewChildProcess();
  window_manager_->setProcessEnvironment(ToolEnvironment());
  window_manager_->start(QStringLiteral("openbox"), {"--sm-disable"});
  ASSERT_TRUE(window_manager_->waitForStarted()) << "openbox cannot be started";
  ASSERT_TRUE(WaitFor([this] {
    if (window_manager_->waitForFinished(0)) return true;
    const std::optional<WindowId> check = RootWindowProperty("_NET_SUPPORTING_WM_CHECK");
    return check && WindowProperty(*check, "_NET_SUPPORTING_WM_CHECK") == check;
  })) << "openbox does not start on "
      << display_.toStdString();
  ASSERT_EQ(window_manager_->state(), QProcess::Running) << "openbox ended at start-up";
  ASSERT_NO_FATAL_FAILURE(WaitUntilWindowsAreManaged());
}

void XSession::WaitUntilWindowsAreManaged() {
  // openbox announces itself before it has finished starting, and a window
  // mapped meanwhile may stay unmanaged for good. A probe window that
  // openbox lists, and unlists once it is gone, shows it is ready.
  constexpr int kAttempts = 5;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::unique_ptr<QProcess> probe = NewChildProcess();
    probe->setProcessEnvironment(ToolEnvironment());
    probe->start(QStringLiteral("xmessage"), {"-name", "wm-probe", "probe"});
    ASSERT_TRUE(probe->waitForStarted()) << "xmessage cannot be started";
    const bool managed = WaitFor([] { return !ClientList().empty(); }, kWaitTimeout / kAttempts);
    Stop(probe);
    ASSERT_TRUE(WaitFor([] { return ClientList().empty(); })) << "the probe window stays listed";
    if (managed) return;
  }
  FAIL() << "openbox manages no window on " << display_.toStdString();
}

}  // namespace myslemer::wm_test
