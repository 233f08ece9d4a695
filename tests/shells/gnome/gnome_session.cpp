// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gnome_session.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "tests/shells/common/private_session.h"
#include "tests/wm/x_tools.h"

namespace myslemer::gnome_test {
namespace {

using wm_test::RunCommand;
using wm_test::WaitFor;

// Shared by the single GnomeSession environment and the static accessors the tests call without an
// instance.
SessionType session_type = SessionType::kWayland;
// Filled once the shell answers, with DISPLAY and XAUTHORITY of the display the program must use.
QProcessEnvironment program_environment;
// Copied out of the session's environment by SetUp, for the named connection WaitUntilShellIsReady
// opens.
QString bus_address;
QString staged_program;

// Must match the uuid in kExtensionMetadata and the folder name the shell finds the extension by.
constexpr const char* kExtensionUuid = "unsafe-mode@tests.myslemer.github.io";
// The name of a Qt connection, not a bus name: TryEval and SaveScreenshot look the connection up
// by it, and TearDown drops it.
constexpr const char* kBusName = "myslemer-gnome-session";
constexpr std::chrono::milliseconds kShellStartTimeout{60000};

// org.gnome.Shell.Eval and the screenshot interface answer only in unsafe
// mode, which nothing but code inside the shell can switch on.
constexpr const char* kExtensionMetadata = R"({
  "uuid": "unsafe-mode@tests.myslemer.github.io",
  "name": "Unsafe mode for the tests",
  "description": "Lets the tests read the shell through org.gnome.Shell.Eval.",
  "shell-version": ["43"]
}
)";
// enable() switches unsafe mode on, which lets org.gnome.Shell.Eval answer.
constexpr const char* kExtensionScript = R"(// Lets the tests read the shell.
function init() {}
function enable() { global.context.unsafe_mode = true; }
function disable() { global.context.unsafe_mode = false; }
)";

// Ends the binary with exit code 1, naming the session type, since without a shell no test can
// run.
void Fail(const std::string& message) {
  std::cerr << "cannot start GNOME Shell (" << SessionName() << "): " << message << std::endl;
  std::exit(1);
}

void WriteFile(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  // A short write counts as a failure as well as an open that fails.
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
    Fail("cannot write " + path.toStdString());
  }
}

}  // namespace

void ChooseSessionType(SessionType type) { session_type = type; }
SessionType CurrentSessionType() { return session_type; }
const char* SessionName() { return session_type == SessionType::kWayland ? "wayland" : "x11"; }

void GnomeSession::SetUp() {
  // Made here, after main() has entered the namespaces, so the folder lands in the private /tmp.
  root_ = std::make_unique<QTemporaryDir>();
  if (!root_->isValid()) Fail("no temporary folder");
  session_ = std::make_unique<shells_test::PrivateSession>(root_->path(), "GNOME",
                                                           session_type == SessionType::kWayland);
  // As a GNOME session sets them: XDG_CURRENT_DESKTOP=GNOME also selects
  // GNOME Shell's overrides of mutter's defaults (attach-modal-dialogs,
  // dynamic workspaces).
  session_->environment().insert("XDG_SESSION_DESKTOP", "gnome");
  // Short-circuits, so error() holds the reason of the first part that fails; the session bus is
  // up before the gsettings calls of EnableUnsafeModeExtension.
  if (!session_->StartSystemBus() || !session_->StageInstallation() ||
      !session_->StartSessionBus()) {
    Fail(session_->error().toStdString());
  }
  // Read after StartSessionBus has put the address into the environment.
  bus_address = session_->environment().value("DBUS_SESSION_BUS_ADDRESS");
  staged_program = session_->Program();
  EnableUnsafeModeExtension();
  // Only X11 needs Xvfb; on Wayland the shell is headless and starts its own Xwayland.
  if (session_type == SessionType::kX11 && !session_->StartXServer()) {
    Fail(session_->error().toStdString());
  }
  StartShell();
  WaitUntilShellIsReady();
}

void GnomeSession::TearDown() {
  // Prints only when some test failed.
  if (::testing::UnitTest::GetInstance()->Failed()) {
    // The log goes with the private /tmp: show its end while it is here.
    QFile log(root_->filePath("gnome-shell.log"));
    if (log.open(QIODevice::ReadOnly)) {
      const QList<QByteArray> lines = log.readAll().split('\n');
      std::cerr << "The end of GNOME Shell's log:\n";
      // Prints at most the last 30 lines: with 100 lines it starts at 70, with fewer than 30 at 0.
      for (qsizetype i = std::max<qsizetype>(0, lines.size() - 30); i < lines.size(); ++i) {
        std::cerr << lines[i].toStdString() << "\n";
      }
    }
  }
  // Drops the named connection opened in WaitUntilShellIsReady before the session bus stops.
  QDBusConnection::disconnectFromBus(kBusName);
  // The shell stops before the buses and X server it runs on.
  if (shell_) shells_test::StopProcess(*shell_);
  session_->Stop();
  // Whatever these started (the shell's Xwayland, services the session bus
  // activated) ends with the process namespace when this binary ends.
}

void GnomeSession::EnableUnsafeModeExtension() {
  const QString folder = session_->environment().value("XDG_DATA_HOME") +
                         "/gnome-shell/extensions/" + QString::fromLatin1(kExtensionUuid);
  WriteFile(folder + "/metadata.json", kExtensionMetadata);
  WriteFile(folder + "/extension.js", kExtensionScript);
  const QString enabled = QStringLiteral("['%1']").arg(kExtensionUuid);
  for (const QStringList& command :
       {QStringList{"gsettings", "set", "org.gnome.shell", "disable-user-extensions", "false"},
        QStringList{"gsettings", "set", "org.gnome.shell", "enabled-extensions", enabled},
        // The shell's welcome tour would cover the screen at the first start.
        QStringList{"gsettings", "set", "org.gnome.shell", "welcome-dialog-last-shown-version",
                    "'999'"}}) {
    // Each setting must be written before the shell starts, since the shell reads them at
    // start-up.
    const wm_test::CommandResult result = RunCommand(command, session_->environment());
    if (result.exit_code != 0) Fail(command.join(' ').toStdString() + ": " + result.errors);
  }
}

void GnomeSession::StartShell() {
  QStringList command = {"gnome-shell"};
  if (session_type == SessionType::kWayland) {
    command
        << "--headless"
        << "--wayland"
        << "--virtual-monitor"
        << QStringLiteral("%1x%2").arg(shells_test::kScreenWidth).arg(shells_test::kScreenHeight);
  } else {
    // --replace lets the shell take the window manager role on the Xvfb display.
    command << "--x11"
            << "--replace";
  }
  shell_ = shells_test::StartProcess(command, session_->environment(),
                                     root_->filePath("gnome-shell.log"));
  // Waited on again because StartProcess ignores the result of its own wait.
  if (!shell_->waitForStarted()) Fail("cannot run gnome-shell");
}

void GnomeSession::WaitUntilShellIsReady() {
  // Opened by address, not as the default session bus, under kBusName for every later call.
  auto connection = QDBusConnection::connectToBus(bus_address, kBusName);
  if (!connection.isConnected()) Fail("cannot reach the session bus");
  // Eval answers once the extension has switched unsafe mode on, and the
  // shell is ready once its start-up animation has ended.
  const bool ready = WaitFor(
      [this] {
        // A shell that has exited keeps the wait false until the timeout ends it.
        if (shell_->state() == QProcess::NotRunning) return false;
        QJsonValue value;
        QString error;
        // Eval fails until the extension is enabled, and _startingUp is true during the start-up
        // animation.
        return TryEval("!Main.layoutManager._startingUp", &value, &error) && value.toBool();
      },
      kShellStartTimeout);
  if (!ready) {
    QFile log(root_->filePath("gnome-shell.log"));
    // The open result is ignored; an unopened file reads as empty.
    log.open(QIODevice::ReadOnly);
    Fail("the shell does not answer org.gnome.Shell.Eval; its log:\n" +
         log.readAll().toStdString());
  }

  QProcessEnvironment program = session_->environment();
  if (session_type == SessionType::kWayland) {
    // mutter's Xwayland takes :0 of the private /tmp and lets in only the
    // clients that bring its cookie.
    QString cookie;
    WaitFor([&] {
      // mutter names its Xwayland cookie with this prefix in the runtime folder; the X0 socket is
      // display :0.
      QDirIterator files(program.value("XDG_RUNTIME_DIR"), {".mutter-Xwaylandauth.*"},
                         QDir::Files | QDir::Hidden);
      if (files.hasNext()) cookie = files.next();
      return !cookie.isEmpty() && QFile::exists("/tmp/.X11-unix/X0");
    });
    // Only a missing cookie ends the binary.
    if (cookie.isEmpty()) Fail("the shell's Xwayland does not start");
    program.insert("DISPLAY", ":0");
    program.insert("XAUTHORITY", cookie);
  }
  // Stored for ProgramEnvironment and handed to the X tools, so both reach the shell's display.
  program_environment = program;
  wm_test::SetToolEnvironment(program);

  // GNOME opens in the overview at start; the tests start on the desktop.
  Eval("Main.overview.hide()");
  // Waits until the overview has closed and its animation has ended.
  if (!WaitFor([] {
        return Eval("!Main.overview.visible && !Main.overview.animationInProgress").toBool();
      })) {
    Fail("the overview does not close");
  }
}

const QProcessEnvironment& GnomeSession::ProgramEnvironment() { return program_environment; }

QString GnomeSession::Program() { return staged_program; }

bool GnomeSession::TryEval(const QString& script, QJsonValue* value, QString* error) {
  QDBusMessage call = QDBusMessage::createMethodCall("org.gnome.Shell", "/org/gnome/Shell",
                                                     "org.gnome.Shell", "Eval");
  call << script;
  // Blocks for up to 20000 ms; Eval's reply is a success flag and a JSON text.
  const QDBusMessage reply = QDBusConnection(kBusName).call(call, QDBus::Block, 20000);
  // Covers an error reply, no reply within the timeout and a reply of another shape.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2) {
    *error = reply.errorMessage();
    return false;
  }
  const QString text = reply.arguments().at(1).toString();
  // On a thrown exception the text is the shell's message, not JSON.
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
  // The brackets let fromJson take a bare scalar: the text 5 becomes [5], whose first element is
  // 5.
  const QJsonDocument document = QJsonDocument::fromJson("[" + text.toUtf8() + "]", &parse_error);
  if (!document.isArray()) {
    *error = "not JSON: " + text;
    return false;
  }
  *value = document.array().at(0);
  return true;
}

// On failure records a non-fatal test failure and returns a null value, so the caller goes on.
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
  const QString folder = shells_test::ShotsFolder();
  // An empty folder means no screenshots were asked for.
  if (folder.isEmpty()) return;
  // Notifications ("Logged in as a privileged user") would cover the top of
  // the overview.
  Eval("Main.messageTray.getSources().forEach(s => s.destroy())");
  // For example /proc/42/fd/3/gnome-x11-overview-Idle.png, which the shell can open because it
  // runs in the same process namespace.
  const QString path = folder + "/gnome-" + QString::fromStdString(name) + ".png";
  QDBusMessage call =
      QDBusMessage::createMethodCall("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                                     "org.gnome.Shell.Screenshot", "Screenshot");
  // The arguments are include_cursor, flash and the file name.
  call << false << false << path;
  const QDBusMessage reply = QDBusConnection(kBusName).call(call, QDBus::Block, 20000);
  // The first reply argument is the shell's success flag.
  EXPECT_TRUE(reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
              reply.arguments().at(0).toBool())
      << "the shell saves no screenshot " << name << ": " << reply.errorMessage().toStdString();
}

}  // namespace myslemer::gnome_test
