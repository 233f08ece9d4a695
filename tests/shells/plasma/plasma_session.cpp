// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plasma_session.h"

#include <signal.h>
#include <sys/prctl.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <iostream>
#include <sstream>

#include "tests/wm/kwin_screenshot.h"
#include "tests/wm/x_tools.h"

namespace myslemer::shells_test {
namespace {

using wm_test::kPollInterval;
using wm_test::kWaitTimeout;
using wm_test::RunCommand;
using wm_test::WaitFor;

// kwin and plasmashell take seconds to start on a busy machine.
constexpr std::chrono::milliseconds kStartTimeout{60000};
// Name of the socket kwin_wayland creates under XDG_RUNTIME_DIR; the same name later becomes
// WAYLAND_DISPLAY, so programs and the probe connect to this compositor.
constexpr const char* kWaylandSocket = "wayland-plasma";

// Holds the one PlasmaSession registered by the constructor and cleared by the destructor;
// Current() dereferences it, so it may only be called while a session object is alive.
PlasmaSession*& CurrentSession() {
  static PlasmaSession* session = nullptr;
  return session;
}

}  // namespace

// A row counts as the program's when its app id is kAppId itself or kAppId with ".desktop"
// appended, since the task manager may report either form.
bool TaskRow::IsProgram() const {
  return app_id == kAppId || app_id == std::string(kAppId) + ".desktop";
}

// Prints a row on one line for failure messages: flags appear only when set, except the icon,
// which prints "icon" or "no-icon"; closable is not printed.
std::ostream& operator<<(std::ostream& out, const TaskRow& row) {
  return out << "{" << row.app_id << " \"" << row.display << "\" name \"" << row.app_name
             << "\" launcher " << row.launcher << (row.active ? " active" : "")
             << (row.minimized ? " minimized" : "") << (row.window ? " window" : "")
             << (row.group_parent ? " group" : "") << " children " << row.children
             << (row.skip_taskbar ? " skip-taskbar" : "") << (row.has_icon ? " icon" : " no-icon")
             << " pid " << row.pid << "}";
}

// The old copy is removed first because QFile::copy does not overwrite an existing file; the
// commands file is truncated to empty so the new probe finds no commands left over from an earlier
// run.
TaskProbe::TaskProbe(const QString& folder, const QProcessEnvironment& environment)
    : folder_(folder) {
  QFile::remove(folder_ + "/task_probe.qml");
  QFile::copy(QStringLiteral(MYSLEMER_PLASMA_PROBE), folder_ + "/task_probe.qml");
  QFile commands(folder_ + "/probe-commands");
  commands.open(QIODevice::WriteOnly | QIODevice::Truncate);
  commands.close();
  QProcessEnvironment probe = environment;
  // The probe reads its commands from a file, through XMLHttpRequest.
  probe.insert("QML_XHR_ALLOW_FILE_READ", "1");
  process_.setProcessEnvironment(probe);
  process_.setProcessChannelMode(QProcess::MergedChannels);
  // Runs in the child before exec: the kernel sends qmlscene SIGTERM if the test process dies, so
  // the probe does not outlive it.
  process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
  process_.start(QStringLiteral(MYSLEMER_QMLSCENE), {folder_ + "/task_probe.qml"});
  // This only waits for the launch; whether the probe has reported anything yet is checked
  // separately through Started().
  process_.waitForStarted();
}

TaskProbe::~TaskProbe() { StopProcess(process_); }

// Reads without blocking (timeout 0), appends to pending_ and handles only complete lines, keeping
// a partial tail for the next call. qmlscene prefixes console output with "qml: ", which is
// stripped. "ROWS <json>" replaces the current snapshot and appends it with a timestamp to
// history_; "DONE <n> <answer>" stores the answer under command number n.
void TaskProbe::Poll() {
  process_.waitForReadyRead(0);
  pending_ += process_.readAll();
  qsizetype end = 0;
  while ((end = pending_.indexOf('\n')) >= 0) {
    QByteArray line = pending_.left(end).trimmed();
    pending_.remove(0, end + 1);
    if (line.startsWith("qml: ")) line.remove(0, 5);
    if (line.startsWith("ROWS ")) {
      rows_ = line.mid(5);
      saw_rows_ = true;
      history_.emplace_back(std::chrono::steady_clock::now(), rows_);
    } else if (line.startsWith("DONE ")) {
      const QList<QByteArray> words = line.split(' ');
      // Lines with fewer than three words, such as "DONE 3", are dropped. For "DONE 3 ok yes" the
      // answer starts after 4 + 1 + 2 = 7 bytes, giving "ok yes".
      if (words.size() >= 3) {
        answers_[words[1].toInt()] = line.mid(words[0].size() + words[1].size() + 2).toStdString();
      }
    }
  }
}

// Parses only the newest snapshot; if no rows have arrived or the JSON is invalid, the array is
// empty and so is the result. Missing keys become "", false or 0.
std::vector<TaskRow> TaskProbe::Rows() {
  Poll();
  std::vector<TaskRow> rows;
  for (const QJsonValue& value : QJsonDocument::fromJson(rows_).array()) {
    const QJsonObject row = value.toObject();
    rows.push_back({row.value("appId").toString().toStdString(),
                    row.value("appName").toString().toStdString(),
                    row.value("display").toString().toStdString(),
                    row.value("launcher").toString().toStdString(), row.value("active").toBool(),
                    row.value("minimized").toBool(), row.value("window").toBool(),
                    row.value("groupParent").toBool(), row.value("children").toInt(),
                    row.value("skipTaskbar").toBool(), row.value("closable").toBool(),
                    static_cast<long>(row.value("pid").toDouble()), row.value("hasIcon").toBool()});
  }
  return rows;
}

// The same newest snapshot, reduced to the rows IsProgram accepts.
std::vector<TaskRow> TaskProbe::ProgramRows() {
  std::vector<TaskRow> rows = Rows();
  std::erase_if(rows, [](const TaskRow& row) { return !row.IsProgram(); });
  return rows;
}

// Also says when qmlscene has exited, which explains a list that has stopped changing.
std::string TaskProbe::Describe() {
  std::ostringstream out;
  out << "task manager rows:";
  for (const TaskRow& row : Rows()) out << " " << row;
  if (process_.state() == QProcess::NotRunning) out << " (the probe has ended)";
  return out.str();
}

// mark is an index into history_ (for instance its size taken earlier); only snapshots from mark
// on are listed, each with its program rows. Times are measured from the snapshot before mark.
// Example: snapshots at 0, 200 and 450 ms with mark 2 print "+250 ms:". With mark 0 they are
// measured from the first snapshot, and a mark at or past the end gives "no change".
std::string TaskProbe::ProgramHistory(size_t mark) {
  Poll();
  std::ostringstream out;
  if (mark >= history_.size()) return "no change";
  // With mark 0 there is no earlier snapshot, so the first one is the base and shows as +0 ms.
  const auto begin = mark > 0 ? history_[mark - 1].first : history_[mark].first;
  for (size_t i = mark; i < history_.size(); ++i) {
    out << "\n  +"
        << std::chrono::duration_cast<std::chrono::milliseconds>(history_[i].first - begin).count()
        << " ms:";
    for (const QJsonValue& value : QJsonDocument::fromJson(history_[i].second).array()) {
      const QJsonObject row = value.toObject();
      TaskRow task;
      task.app_id = row.value("appId").toString().toStdString();
      // Only app_id is filled in, which is all IsProgram reads; rows of other programs are
      // skipped, so a snapshot without the program prints only its time.
      if (!task.IsProgram()) continue;
      out << " \"" << row.value("display").toString().toStdString() << "\""
          << (row.value("active").toBool() ? " active" : " inactive")
          << (row.value("minimized").toBool() ? " minimized" : "");
    }
  }
  return out.str();
}

// Appends "<number> <command>" to the commands file the probe reads, then polls until a DONE line
// with that number arrives. The answer is empty if the file cannot be opened or WaitFor gives up.
// A command whose answer is empty cannot be told from a timeout, because the wait only ends on a
// non-empty answer.
std::string TaskProbe::Run(const QString& command) {
  const int number = next_command_++;
  QFile commands(folder_ + "/probe-commands");
  if (!commands.open(QIODevice::WriteOnly | QIODevice::Append)) return {};
  commands.write(QStringLiteral("%1 %2\n").arg(number).arg(command).toUtf8());
  commands.close();
  std::string answer;
  WaitFor([&] {
    Poll();
    const auto it = answers_.find(number);
    if (it != answers_.end()) answer = it->second;
    return !answer.empty();
  });
  return answer;
}

// Registers this object so that tests can reach it through Current().
PlasmaSession::PlasmaSession(SessionKind kind) : kind_(kind) { CurrentSession() = this; }

PlasmaSession::~PlasmaSession() { CurrentSession() = nullptr; }

PlasmaSession& PlasmaSession::Current() { return *CurrentSession(); }

// Start() reports problems through ASSERT macros, which return only from Start itself, so
// HasFatalFailure is checked here. On failure the last 3000 bytes of each log are printed,
// whatever started is stopped, and the process exits, because no test can run without the session.
void PlasmaSession::SetUp() {
  Start();
  if (::testing::Test::HasFatalFailure()) {
    std::cerr << "plasma_tests: the Plasma " << Name() << " session could not be started\n";
    for (const char* log : {"kwin.log", "plasmashell.log"}) {
      QFile file(base_.filePath(log));
      if (file.open(QIODevice::ReadOnly)) {
        std::cerr << "--- " << log << " (end)\n" << file.readAll().right(3000).toStdString();
      }
    }
    TearDown();
    std::exit(1);
  }
}

// The probe goes first, before the compositor it is connected to; session_ is stopped last, after
// every process started on top of it.
void PlasmaSession::TearDown() {
  probe_.reset();
  // The newest first: the panel before kwin, kwin before its X server.
  for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) StopProcess(**it);
  processes_.clear();
  if (session_) session_->Stop();
}

// Order matters: the system bus first; on X11 the X server, then the session bus and kwin; on
// Wayland the session bus, then kwin, which brings its own Xwayland. The shell follows, then the
// probe, and finally the wait until focus settles.
void PlasmaSession::Start() {
  ASSERT_TRUE(base_.isValid());
  session_ = std::make_unique<PrivateSession>(base_.path(), "KDE", kind_ == SessionKind::kWayland);
  session_->environment().insert("KDE_SESSION_VERSION", "5");
  session_->environment().insert("KDE_FULL_SESSION", "true");
  ASSERT_TRUE(session_->StageInstallation() && session_->StartSystemBus())
      << session_->error().toStdString();
  if (kind_ == SessionKind::kX11) {
    ASSERT_TRUE(session_->StartXServer() && session_->StartSessionBus())
        << session_->error().toStdString();
    ASSERT_NO_FATAL_FAILURE(StartKWinX11());
  } else {
    ASSERT_TRUE(session_->StartSessionBus()) << session_->error().toStdString();
    ASSERT_NO_FATAL_FAILURE(StartKWinWayland());
  }
  ASSERT_NO_FATAL_FAILURE(StartPlasmaShell());
  ASSERT_NO_FATAL_FAILURE(StartProbe());
  ASSERT_NO_FATAL_FAILURE(WaitUntilSettled());
}

void PlasmaSession::WaitUntilSettled() {
  // The shell goes on loading (its desktop, its panel's applets) after the
  // panel is there, and a window it shows then takes the focus from any
  // window mapped meanwhile. The session is ready for a program once a new
  // X window is activated and keeps the focus, as a person would find it.
  constexpr int kAttempts = 10;
  // Each attempt gets kStartTimeout / kAttempts, 60000 / 10 = 6000 ms, to see its window
  // activated. After that the window must still have the focus when checked with Holds over one
  // second. Each xmessage is stopped before the next attempt.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    QProcess window;
    window.setProcessEnvironment(ProgramEnvironment());
    // -name sets the window's instance name, which the anchored xdotool search below matches
    // exactly.
    window.start("xmessage", {"-name", "plasma-ready", "ready"});
    window.waitForStarted();
    std::optional<long> id;
    const bool active = WaitFor(
        [&] {
          id = wm_test::ParseWindowId(
              RunCommand({"xdotool", "search", "--classname", "^plasma-ready$"}).output);
          return id && wm_test::RootWindowProperty("_NET_ACTIVE_WINDOW") ==
                           static_cast<wm_test::WindowId>(*id);
        },
        kStartTimeout / kAttempts);
    const bool kept = active && wm_test::Holds(
                                    [&] {
                                      return wm_test::RootWindowProperty("_NET_ACTIVE_WINDOW") ==
                                             static_cast<wm_test::WindowId>(*id);
                                    },
                                    std::chrono::milliseconds(1000));
    StopProcess(window);
    if (kept) return;
  }
  FAIL() << "no new window keeps the focus in the Plasma session";
}

// An empty log name sends the output to the null device; otherwise it goes to a file in the
// session's base folder, where SetUp reads it after a failure.
std::unique_ptr<QProcess> PlasmaSession::Spawn(const QString& program, const QStringList& arguments,
                                               const QProcessEnvironment& environment,
                                               const QString& log) {
  return StartProcess(QStringList{program} + arguments, environment,
                      log.isEmpty() ? QProcess::nullDevice() : base_.filePath(log));
}

// Asks the bus daemon whether the name has an owner and looks for "boolean true" in the printed
// reply; any failed call therefore counts as false.
bool PlasmaSession::HasBusName(const QString& name) {
  return RunCommand(
             {"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
              "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name},
             session_->environment())
             .output.find("boolean true") != std::string::npos;
}

void PlasmaSession::StartKWinX11() {
  QProcessEnvironment kwin = session_->environment();
  // Turns off kwin's compositing on X11.
  kwin.insert("KWIN_COMPOSE", "N");
  processes_.push_back(Spawn("kwin_x11", {"--replace"}, kwin, "kwin.log"));
  // A window manager is taken to be running once the root's _NET_SUPPORTING_WM_CHECK names a
  // window whose own property of that name points back to itself.
  ASSERT_TRUE(WaitFor(
      [] {
        const auto check = wm_test::RootWindowProperty("_NET_SUPPORTING_WM_CHECK");
        return check && wm_test::WindowProperty(*check, "_NET_SUPPORTING_WM_CHECK") == check;
      },
      kStartTimeout))
      << "kwin_x11 does not manage the screen";
}

void PlasmaSession::StartKWinWayland() {
  // The installed binary carries a file capability that containers refuse;
  // a copy runs, and finds its parts by its name, which it keeps.
  const QString binary = QStandardPaths::findExecutable("kwin_wayland");
  ASSERT_FALSE(binary.isEmpty()) << "kwin_wayland is not installed";
  ASSERT_TRUE(QDir(base_.path()).mkpath("kwin"));
  const QString copy = base_.filePath("kwin/kwin_wayland");
  ASSERT_TRUE(QFile::copy(binary, copy));
  // The copy is made readable and executable for the owner only.
  ASSERT_TRUE(QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  QProcessEnvironment kwin = session_->environment();
  // The probe is no Plasma part with a desktop entry that asks for the
  // window-management interface; screenshots come through D-Bus.
  kwin.insert("KWIN_WAYLAND_NO_PERMISSION_CHECKS", "1");
  kwin.insert("KWIN_SCREENSHOT_NO_PERMISSION_CHECKS", "1");
  processes_.push_back(Spawn(copy,
                             {"--virtual", "--xwayland", "--width", QString::number(kScreenWidth),
                              "--height", QString::number(kScreenHeight), "--socket",
                              kWaylandSocket, "--no-lockscreen", "--no-global-shortcuts"},
                             kwin, "kwin.log"));
  QString display;
  ASSERT_TRUE(WaitFor(
      [&] {
        // Sockets are listed only with QDir::System. /tmp is private, so the first entry is taken
        // to be Xwayland's: "X1" becomes ":1". The loop also waits for the Wayland socket file.
        const QStringList sockets = QDir("/tmp/.X11-unix").entryList(QDir::System);
        if (!sockets.isEmpty()) display = ":" + sockets.front().mid(1);
        return !display.isEmpty() &&
               QFileInfo::exists(session_->environment().value("XDG_RUNTIME_DIR") + "/" +
                                 kWaylandSocket);
      },
      kStartTimeout))
      << "kwin_wayland opens no Wayland socket and X display";
  session_->environment().insert("DISPLAY", display);
  session_->environment().insert("WAYLAND_DISPLAY", kWaylandSocket);
  // From here on, the wm_test helpers that run without an explicit environment use this session's
  // displays.
  wm_test::SetToolEnvironment(session_->environment());
  wm_test::SetCompositorEnvironment(session_->environment());
  // The socket file can exist before the server accepts clients, so readiness is taken from
  // xdpyinfo succeeding.
  ASSERT_TRUE(WaitFor([] { return RunCommand({"xdpyinfo"}).exit_code == 0; }, kStartTimeout))
      << "Xwayland on " << display.toStdString() << " does not answer";
  // Services the bus starts from now on belong to this session.
  RunCommand(
      {"dbus-update-activation-environment", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"},
      session_->environment());
}

void PlasmaSession::StartPlasmaShell() {
  QProcessEnvironment shell = session_->environment();
  if (kind_ == SessionKind::kWayland) shell.insert("QT_QPA_PLATFORM", "wayland");
  // --no-respawn keeps the shell from restarting itself if it crashes, so a crash shows up in the
  // test.
  processes_.push_back(Spawn("plasmashell", {"--no-respawn"}, shell, "plasmashell.log"));
  ASSERT_TRUE(WaitFor([&] { return HasBusName("org.kde.plasmashell"); }, kStartTimeout))
      << "plasmashell does not start";
  // The name comes early; the shell loads its desktop and panel once the
  // activity manager answers, which the bus starts on demand. Its scripting
  // interface counts the panels it has loaded.
  ASSERT_TRUE(WaitFor(
      [&] {
        // The script's printed output comes back as a string, so a reply containing "1" means
        // exactly one panel has loaded.
        return RunCommand({"dbus-send", "--session", "--print-reply", "--dest=org.kde.plasmashell",
                           "/PlasmaShell", "org.kde.PlasmaShell.evaluateScript",
                           "string:print(panels().length)"},
                          session_->environment())
                   .output.find("string \"1\"") != std::string::npos;
      },
      kStartTimeout))
      << "plasmashell loads no panel";
  // A plain black desktop, as in the other sessions: the screenshots show
  // the program and the panel, not the default wallpaper's photograph.
  RunCommand({"dbus-send", "--session", "--print-reply", "--dest=org.kde.plasmashell",
              "/PlasmaShell", "org.kde.PlasmaShell.evaluateScript",
              "string:desktops().forEach(d => { d.wallpaperPlugin = 'org.kde.color'; "
              "d.currentConfigGroup = ['Wallpaper', 'org.kde.color', 'General']; "
              "d.writeConfig('Color', '0,0,0'); d.reloadConfig(); });"},
             session_->environment());
  // Only on X11 is the panel also looked up as a dock-type window in the client list.
  if (kind_ == SessionKind::kX11) {
    // The panel: plasmashell's dock window.
    ASSERT_TRUE(WaitFor(
        [] {
          for (const wm_test::WindowId window : wm_test::ClientList()) {
            if (wm_test::Contains(wm_test::AtomProperty(window, "_NET_WM_WINDOW_TYPE"),
                                  "_NET_WM_WINDOW_TYPE_DOCK")) {
              return true;
            }
          }
          return false;
        },
        kStartTimeout))
        << "plasmashell shows no panel";
  }
}

void PlasmaSession::StartProbe() {
  QProcessEnvironment probe = session_->environment();
  // Under Wayland the probe is a Wayland client, like the shell.
  if (kind_ == SessionKind::kWayland) probe.insert("QT_QPA_PLATFORM", "wayland");
  probe_ = std::make_unique<TaskProbe>(base_.path(), probe);
  ASSERT_TRUE(WaitFor([&] { return probe_->Started(); }, kStartTimeout))
      << "the task-manager probe reports nothing";
}

QProcessEnvironment PlasmaSession::ProgramEnvironment() const {
  QProcessEnvironment program = session_->environment();
  // An X11 program: under Plasma on Wayland it runs in kwin's Xwayland.
  program.remove("WAYLAND_DISPLAY");
  program.remove("QT_QPA_PLATFORM");
  return program;
}

// On X11 ImageMagick's import grabs the root window; the old file is removed first so that a
// failed grab cannot return a stale picture. A failure yields a null image. On Wayland the image
// comes from kwin over the session bus.
QImage PlasmaSession::CaptureScreen() {
  if (kind_ == SessionKind::kX11) {
    const QString file = base_.filePath("screen.png");
    QFile::remove(file);
    if (RunCommand({"import", "-window", "root", file}, session_->environment(), kWaitTimeout)
            .exit_code != 0) {
      return {};
    }
    return QImage(file);
  }
  return wm_test::CaptureKWinScreen(session_->environment().value("DBUS_SESSION_BUS_ADDRESS"),
                                    kScreenWidth, kScreenHeight);
}

// Does nothing when ShotsFolder() is empty. Otherwise the file is named
// "plasma-<Name()>-<name>.png", so shots from both session kinds can share one folder. A null
// capture counts as a failed expectation, not a fatal one.
void PlasmaSession::SaveShot(const std::string& name) {
  const QString folder = ShotsFolder();
  if (folder.isEmpty()) return;
  const QImage screen = CaptureScreen();
  const QString file =
      QStringLiteral("%1/plasma-%2-%3.png").arg(folder, Name(), QString::fromStdString(name));
  EXPECT_TRUE(!screen.isNull() && screen.save(file)) << "cannot save " << file.toStdString();
}

}  // namespace myslemer::shells_test
