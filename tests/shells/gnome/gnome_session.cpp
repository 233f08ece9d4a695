// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gnome_session.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "tests/wm/x_tools.h"

namespace myslemer::gnome_test {
namespace {

using wm_test::RunCommand;
using wm_test::WaitFor;

SessionType session_type = SessionType::kWayland;
QProcessEnvironment program_environment;
QString bus_address;
int shots_folder_fd = -1;

constexpr const char* kExtensionUuid = "unsafe-mode@tests.myslemer.github.io";
constexpr const char* kBusName = "myslemer-gnome-session";
constexpr std::chrono::milliseconds kShellStartTimeout{60000};

// A stand-in for the machine's system bus that lets everybody do anything:
// the shell asks it for logind, polkit, NetworkManager and the like, gets
// "no such service" and goes on.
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

// org.gnome.Shell.Eval and the screenshot interface answer only in unsafe
// mode, which nothing but code inside the shell can switch on.
constexpr const char* kExtensionMetadata = R"({
  "uuid": "unsafe-mode@tests.myslemer.github.io",
  "name": "Unsafe mode for the tests",
  "description": "Lets the tests read the shell through org.gnome.Shell.Eval.",
  "shell-version": ["43"]
}
)";
constexpr const char* kExtensionScript = R"(// Lets the tests read the shell.
function init() {}
function enable() { global.context.unsafe_mode = true; }
function disable() { global.context.unsafe_mode = false; }
)";

void Fail(const std::string& message) {
  std::cerr << "cannot start GNOME Shell (" << SessionName() << "): " << message << std::endl;
  std::exit(1);
}

void WriteFile(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
    Fail("cannot write " + path.toStdString());
  }
}

void MountTmpfs(const char* target, const char* options) {
  if (mount("tmpfs", target, "tmpfs", 0, options) != 0) {
    Fail(std::string("cannot mount a tmpfs over ") + target + ": " + std::strerror(errno) +
         " (the binary must run in a mount namespace of its own)");
  }
}

std::unique_ptr<QProcess> Start(const QStringList& command, const QProcessEnvironment& environment,
                                const QString& log) {
  auto process = std::make_unique<QProcess>();
  process->setProcessEnvironment(environment);
  process->setStandardOutputFile(log);
  process->setStandardErrorFile(log);
  process->start(command.front(), command.mid(1));
  if (!process->waitForStarted()) Fail("cannot run " + command.front().toStdString());
  return process;
}

void Stop(std::unique_ptr<QProcess>& process) {
  if (!process) return;
  if (process->state() != QProcess::NotRunning) {
    process->terminate();
    if (!process->waitForFinished(3000)) {
      process->kill();
      process->waitForFinished();
    }
  }
  process.reset();
}

}  // namespace

void ChooseSessionType(SessionType type) { session_type = type; }
SessionType CurrentSessionType() { return session_type; }
const char* SessionName() { return session_type == SessionType::kWayland ? "wayland" : "x11"; }

void HoldShotsFolder() {
  const QString folder = qEnvironmentVariable("MYSLEMER_SHELL_SHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  // The session mounts a private /tmp: a folder under the machine's /tmp
  // stays reachable through this descriptor (/proc/self/fd/N).
  shots_folder_fd = open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (shots_folder_fd < 0) {
    std::cerr << "cannot open MYSLEMER_SHELL_SHOTS=" << folder.toStdString() << std::endl;
    std::exit(2);
  }
}

QString GnomeSession::ShotsFolder() {
  if (shots_folder_fd < 0) return {};
  return QStringLiteral("/proc/%1/fd/%2").arg(getpid()).arg(shots_folder_fd);
}

void GnomeSession::SetUp() {
  MountPrivateFolders();
  root_ = std::make_unique<QTemporaryDir>();
  if (!root_->isValid()) Fail("no temporary folder");
  StartSystemBus();
  PrepareHome();
  StageInstallation();
  StartSessionBus();
  EnableUnsafeModeExtension();
  if (session_type == SessionType::kX11) StartXServer();
  StartShell();
  WaitUntilShellIsReady();
}

void GnomeSession::TearDown() {
  if (::testing::UnitTest::GetInstance()->Failed()) {
    // The log goes with the private /tmp: show its end while it is here.
    QFile log(root_->filePath("gnome-shell.log"));
    if (log.open(QIODevice::ReadOnly)) {
      const QList<QByteArray> lines = log.readAll().split('\n');
      std::cerr << "The end of GNOME Shell's log:\n";
      for (qsizetype i = std::max<qsizetype>(0, lines.size() - 30); i < lines.size(); ++i) {
        std::cerr << lines[i].toStdString() << "\n";
      }
    }
  }
  QDBusConnection::disconnectFromBus(kBusName);
  Stop(shell_);
  Stop(x_server_);
  Stop(session_bus_);
  Stop(system_bus_);
  // Whatever these started (the shell's Xwayland, services the session bus
  // activated) ends with the process namespace when this binary ends.
}

void GnomeSession::MountPrivateFolders() {
  // /tmp holds the X sockets and lock files (/tmp/.X11-unix/Xn, /tmp/.Xn-lock):
  // a private one keeps the displays of this session apart from everybody's.
  MountTmpfs("/tmp", "mode=1777");
  if (mkdir("/tmp/.X11-unix", 01777) != 0 || chmod("/tmp/.X11-unix", 01777) != 0) {
    Fail("cannot make /tmp/.X11-unix");
  }
  MountTmpfs("/run/dbus", "mode=755");
}

void GnomeSession::StartSystemBus() {
  const QString config = root_->filePath("system-bus.conf");
  WriteFile(config, kSystemBusConfig);
  system_bus_ = Start({"dbus-daemon", "--config-file=" + config, "--nofork", "--nopidfile"},
                      QProcessEnvironment::systemEnvironment(), root_->filePath("system-bus.log"));
  if (!WaitFor([] { return QFile::exists("/run/dbus/system_bus_socket"); })) {
    Fail("the stand-in system bus does not listen");
  }
}

void GnomeSession::PrepareHome() {
  home_ = root_->filePath("home");
  runtime_dir_ = root_->filePath("runtime");
  QDir().mkpath(home_);
  QDir().mkpath(runtime_dir_);
  chmod(QFile::encodeName(runtime_dir_).constData(), 0700);
  stage_ = root_->filePath("stage/usr");

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS",
                           "SESSION_MANAGER", "DESKTOP_SESSION", "GNOME_SETUP_DISPLAY"}) {
    environment.remove(name);
  }
  environment.insert("HOME", home_);
  environment.insert("XDG_RUNTIME_DIR", runtime_dir_);
  environment.insert("XDG_CONFIG_HOME", home_ + "/.config");
  environment.insert("XDG_DATA_HOME", home_ + "/.local/share");
  environment.insert("XDG_CACHE_HOME", home_ + "/.cache");
  environment.insert("XDG_STATE_HOME", home_ + "/.local/state");
  // As a GNOME session sets them: XDG_CURRENT_DESKTOP=GNOME also selects
  // GNOME Shell's overrides of mutter's defaults (attach-modal-dialogs,
  // dynamic workspaces).
  environment.insert("XDG_CURRENT_DESKTOP", "GNOME");
  environment.insert("XDG_SESSION_DESKTOP", "gnome");
  environment.insert("XDG_SESSION_TYPE", session_type == SessionType::kWayland ? "wayland" : "x11");
  // The shell matches the program's windows to the desktop entry of the
  // staged installation; GLib hides an entry whose Exec is not on PATH.
  environment.insert("XDG_DATA_DIRS", stage_ + "/share:/usr/share");
  environment.insert(
      "PATH", stage_ + "/games:" + stage_ + "/bin:" + environment.value("PATH", "/usr/bin:/bin"));
  environment_ = environment;
}

void GnomeSession::StageInstallation() {
  const wm_test::CommandResult result =
      RunCommand({MYSLEMER_CMAKE, "--install", MYSLEMER_BUILD_DIR, "--prefix", stage_},
                 environment_, std::chrono::milliseconds(60000));
  if (result.exit_code != 0) Fail("cmake --install failed: " + result.errors);
  for (const char* file : {"/share/applications/io.github.myslemer.Myslemer.desktop",
                           "/share/icons/hicolor/scalable/apps/io.github.myslemer.Myslemer.svg"}) {
    if (!QFile::exists(stage_ + file)) Fail("the staged installation has no " + std::string(file));
  }
}

void GnomeSession::StartSessionBus() {
  bus_address = "unix:path=" + runtime_dir_ + "/bus";
  session_bus_ =
      Start({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + bus_address},
            environment_, root_->filePath("session-bus.log"));
  if (!WaitFor([this] { return QFile::exists(runtime_dir_ + "/bus"); })) {
    Fail("the session bus does not listen");
  }
  environment_.insert("DBUS_SESSION_BUS_ADDRESS", bus_address);
}

void GnomeSession::EnableUnsafeModeExtension() {
  const QString folder =
      home_ + "/.local/share/gnome-shell/extensions/" + QString::fromLatin1(kExtensionUuid);
  WriteFile(folder + "/metadata.json", kExtensionMetadata);
  WriteFile(folder + "/extension.js", kExtensionScript);
  const QString enabled = QStringLiteral("['%1']").arg(kExtensionUuid);
  for (const QStringList& command :
       {QStringList{"gsettings", "set", "org.gnome.shell", "disable-user-extensions", "false"},
        QStringList{"gsettings", "set", "org.gnome.shell", "enabled-extensions", enabled},
        // The shell's welcome tour would cover the screen at the first start.
        QStringList{"gsettings", "set", "org.gnome.shell", "welcome-dialog-last-shown-version",
                    "'999'"}}) {
    const wm_test::CommandResult result = RunCommand(command, environment_);
    if (result.exit_code != 0) Fail(command.join(' ').toStdString() + ": " + result.errors);
  }
}

void GnomeSession::StartXServer() {
  // Display :1 of the private /tmp: nobody else's.
  x_server_ =
      Start({"Xvfb", ":1", "-screen", "0",
             QStringLiteral("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight), "-nolisten", "tcp"},
            environment_, root_->filePath("xvfb.log"));
  if (!WaitFor([] { return QFile::exists("/tmp/.X11-unix/X1"); })) Fail("Xvfb does not start");
  environment_.insert("DISPLAY", ":1");
}

void GnomeSession::StartShell() {
  QStringList command = {"gnome-shell"};
  if (session_type == SessionType::kWayland) {
    command << "--headless"
            << "--wayland"
            << "--virtual-monitor" << QStringLiteral("%1x%2").arg(kScreenWidth).arg(kScreenHeight);
  } else {
    command << "--x11"
            << "--replace";
  }
  shell_ = Start(command, environment_, root_->filePath("gnome-shell.log"));
}

void GnomeSession::WaitUntilShellIsReady() {
  auto connection = QDBusConnection::connectToBus(bus_address, kBusName);
  if (!connection.isConnected()) Fail("cannot reach the session bus");
  // Eval answers once the extension has switched unsafe mode on, and the
  // shell is ready once its start-up animation has ended.
  const bool ready = WaitFor(
      [this] {
        if (shell_->state() == QProcess::NotRunning) return false;
        QJsonValue value;
        QString error;
        return TryEval("!Main.layoutManager._startingUp", &value, &error) && value.toBool();
      },
      kShellStartTimeout);
  if (!ready) {
    QFile log(root_->filePath("gnome-shell.log"));
    log.open(QIODevice::ReadOnly);
    Fail("the shell does not answer org.gnome.Shell.Eval; its log:\n" +
         log.readAll().toStdString());
  }

  QProcessEnvironment program = environment_;
  if (session_type == SessionType::kWayland) {
    // mutter's Xwayland takes :0 of the private /tmp and lets in only the
    // clients that bring its cookie.
    QString cookie;
    WaitFor([&] {
      QDirIterator files(runtime_dir_, {".mutter-Xwaylandauth.*"}, QDir::Files | QDir::Hidden);
      if (files.hasNext()) cookie = files.next();
      return !cookie.isEmpty() && QFile::exists("/tmp/.X11-unix/X0");
    });
    if (cookie.isEmpty()) Fail("the shell's Xwayland does not start");
    program.insert("DISPLAY", ":0");
    program.insert("XAUTHORITY", cookie);
  }
  program_environment = program;
  wm_test::SetToolEnvironment(program);

  // GNOME opens in the overview at start; the tests start on the desktop.
  Eval("Main.overview.hide()");
  if (!WaitFor([] {
        return Eval("!Main.overview.visible && !Main.overview.animationInProgress").toBool();
      })) {
    Fail("the overview does not close");
  }
}

const QProcessEnvironment& GnomeSession::ProgramEnvironment() { return program_environment; }

bool GnomeSession::TryEval(const QString& script, QJsonValue* value, QString* error) {
  QDBusMessage call = QDBusMessage::createMethodCall("org.gnome.Shell", "/org/gnome/Shell",
                                                     "org.gnome.Shell", "Eval");
  call << script;
  const QDBusMessage reply = QDBusConnection(kBusName).call(call, QDBus::Block, 20000);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2) {
    *error = reply.errorMessage();
    return false;
  }
  const QString text = reply.arguments().at(1).toString();
  if (!reply.arguments().at(0).toBool()) {
    *error = text;
    return false;
  }
  // The shell answers JSON.stringify(result); undefined comes back empty.
  if (text.isEmpty()) {
    *value = QJsonValue();
    return true;
  }
  QJsonParseError parse_error;
  const QJsonDocument document = QJsonDocument::fromJson("[" + text.toUtf8() + "]", &parse_error);
  if (!document.isArray()) {
    *error = "not JSON: " + text;
    return false;
  }
  *value = document.array().at(0);
  return true;
}

QJsonValue GnomeSession::Eval(const QString& script) {
  QJsonValue value;
  QString error;
  if (!TryEval(script, &value, &error)) {
    ADD_FAILURE() << "the shell refuses\n" << script.toStdString() << "\n: " << error.toStdString();
    return {};
  }
  return value;
}

void GnomeSession::SaveScreenshot(const std::string& name) {
  const QString folder = ShotsFolder();
  if (folder.isEmpty()) return;
  // Notifications ("Logged in as a privileged user") would cover the top of
  // the overview.
  Eval("Main.messageTray.getSources().forEach(s => s.destroy())");
  const QString path = folder + "/" + QString::fromStdString(name) + ".png";
  QDBusMessage call =
      QDBusMessage::createMethodCall("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                                     "org.gnome.Shell.Screenshot", "Screenshot");
  call << false << false << path;
  const QDBusMessage reply = QDBusConnection(kBusName).call(call, QDBus::Block, 20000);
  EXPECT_TRUE(reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
              reply.arguments().at(0).toBool())
      << "the shell saves no screenshot " << name << ": " << reply.errorMessage().toStdString();
}

}  // namespace myslemer::gnome_test
