// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What GNOME Shell shows of the program and does with it, read from the
// shell itself: its running apps and their icons, the overview's window
// previews, the dash, the Alt+Tab switcher, minimizing, activating and
// quitting. Each case runs in the three states of the program: the start
// window alone, the quiz opened with Старт, the about window opened with
// Об авторе.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <algorithm>
#include <optional>
#include <string>

#include "gnome_session.h"
#include "tests/wm/x_tools.h"

namespace myslemer::gnome_test {
namespace {

using wm_test::ClickAt;
using wm_test::Point;
using wm_test::RunTool;
using wm_test::WaitFor;

constexpr const char* kAppId = "io.github.myslemer.Myslemer.desktop";
const QString kStartTitle = QStringLiteral("Мыслемер");
const QString kQuizTitlePrefix = QStringLiteral("Вопросы: ");
const QString kAboutTitle = QStringLiteral("Об авторе");
// The start window draws a 4-pixel border of its own around its client
// area; its buttons, in that area, at (x, y, width 75, height 25).
constexpr int kStartBorder = 4;
constexpr Point kStartButton{104 + 37, 247 + 12};
constexpr Point kAboutButton{184 + 37, 247 + 12};
// Every size GNOME Shell draws an app icon at: the top bar and window
// menus (16), the Alt+Tab and dash icons (32 to 64, scaled by the screen),
// the app grid (96), the app switcher and search (up to 256 on large
// screens). 96 and up come from the scalable SVG.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 96, 128, 192, 256};
// Overview previews no larger than this (in either direction) cannot show
// a window a person could recognise.
constexpr int kSmallestUsefulPreview = 32;

enum class State { kIdle, kQuiz, kAbout };

std::string StateName(State state) {
  switch (state) {
    case State::kIdle:
      return "Idle";
    case State::kQuiz:
      return "Quiz";
    case State::kAbout:
      return "About";
  }
  return "?";
}

std::string ToText(const QJsonValue& value) {
  if (value.isArray())
    return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact).toStdString();
  if (value.isObject())
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact).toStdString();
  return value.toVariant().toString().toStdString();
}

class ProgramOnGnome : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.setProcessEnvironment(GnomeSession::ProgramEnvironment());
    program_.setProcessChannelMode(QProcess::ForwardedChannels);
    program_.start(GnomeSession::Program(), {});
    ASSERT_TRUE(program_.waitForStarted()) << "cannot start the staged program";
    ASSERT_TRUE(WaitFor([this] {
      const QJsonObject start = FindWindow(kStartTitle);
      return !start.isEmpty() && start["showing"].toBool() && start["focus"].toBool();
    })) << "the shell shows no focused start window; the program's windows: "
        << ToText(Windows());
  }

  void TearDown() override {
    GnomeSession::Eval(
        "[global._myslemerPointer, global._myslemerKeyboard].forEach(d => d && d.run_dispose());"
        "delete global._myslemerPointer; delete global._myslemerKeyboard;");
    if (program_.state() != QProcess::NotRunning) {
      program_.kill();
      program_.waitForFinished();
    }
    GnomeSession::Eval("Main.overview.hide()");
    WaitFor([] { return !GnomeSession::Eval("Main.overview.animationInProgress").toBool(); });
  }

  // The script's prelude: the program's windows as the shell knows them,
  // bottom to top, and a plain description of a window.
  QString Script(const QString& body) const {
    return QStringLiteral(R"((() => {
const Shell = imports.gi.Shell;
const PID = %1;
const APP_ID = '%2';
const mine = () => global.display.sort_windows_by_stacking(
    global.display.list_all_windows().filter(w => w.get_pid() === PID));
const describe = w => {
  const r = w.get_frame_rect();
  const app = Shell.WindowTracker.get_default().get_window_app(w);
  return {title: w.get_title(), type: w.get_window_type(), skipTaskbar: w.skip_taskbar,
          minimized: w.minimized, showing: w.showing_on_its_workspace(),
          focus: w.has_focus(), width: r.width, height: r.height, x: r.x, y: r.y,
          transientFor: w.get_transient_for() ? w.get_transient_for().get_title() : null,
          app: app ? app.get_id() : null};
};
const myApp = () => Shell.AppSystem.get_default().lookup_app(APP_ID);
%3
})())")
        .arg(program_.processId())
        .arg(kAppId)
        .arg(body);
  }
  QJsonValue Run(const QString& body) const { return GnomeSession::Eval(Script(body)); }

  // The program's windows, bottom to top.
  QJsonArray Windows() const { return Run("return mine().map(describe);").toArray(); }
  QJsonObject FindWindow(const QString& title) const {
    for (const QJsonValue window : Windows()) {
      const QString name = window["title"].toString();
      if (name == title || (title == kQuizTitlePrefix && name.startsWith(title))) {
        return window.toObject();
      }
    }
    return {};
  }
  // The window the state puts in front: the start, quiz or about window.
  static QString FrontTitle(State state) {
    switch (state) {
      case State::kIdle:
        return kStartTitle;
      case State::kQuiz:
        return kQuizTitlePrefix;
      case State::kAbout:
        return kAboutTitle;
    }
    return {};
  }

  // Clicks Старт or Об авторе and waits for the quiz or about window to
  // come, focused.
  void EnterState(State state) {
    if (state == State::kIdle) return;
    const QJsonValue client =
        Run("const w = mine().find(w => w.get_title() === '" + kStartTitle +
            "'); const r = w.frame_rect_to_client_rect(w.get_frame_rect()); return [r.x, r.y];");
    const Point button = state == State::kQuiz ? kStartButton : kAboutButton;
    ClickAt(
        {client[0].toInt() + kStartBorder + button.x, client[1].toInt() + kStartBorder + button.y});
    const QString title = FrontTitle(state);
    ASSERT_TRUE(WaitFor([&] {
      const QJsonObject window = FindWindow(title);
      return !window.isEmpty() && window["showing"].toBool() && window["focus"].toBool();
    })) << "no focused "
        << title.toStdString()
        << " window after the click; the program's windows: " << ToText(Windows());
  }

  // The program's windows that a person sees in `state` (not the invisible
  // taskbar entry of plain X11).
  static bool Visible(const QJsonValue& window) {
    return window["width"].toInt() > 1 && window["height"].toInt() > 1;
  }

  // The set is back: the start window and, in the quiz and about states,
  // that window shown, the state's window on top of the program's windows
  // and focused.
  bool SetIsInFront(State state) const {
    const QJsonArray windows = Windows();
    QJsonValue top;
    for (const QJsonValue window : windows) {
      if (!Visible(window)) continue;
      if (!window["showing"].toBool()) return false;
      top = window;
    }
    const QString title = top["title"].toString();
    const bool front =
        state == State::kQuiz ? title.startsWith(kQuizTitlePrefix) : title == FrontTitle(state);
    return front && top["focus"].toBool();
  }

  bool NoneShowing() const {
    const QJsonArray windows = Windows();
    return std::ranges::none_of(windows, [](const QJsonValue& window) {
      return Visible(window) && window["showing"].toBool();
    });
  }

  void ShowOverview() {
    GnomeSession::Eval("Main.overview.show()");
    ASSERT_TRUE(WaitFor([] {
      return GnomeSession::Eval("Main.overview.visible && !Main.overview.animationInProgress")
          .toBool();
    })) << "the overview does not open";
  }

  // Input as a person gives it, through the shell's own seat: XTest on
  // X11; on headless Wayland, where mutter has no input devices of its own,
  // a virtual keyboard and pointer of the compositor's seat (what remote
  // desktop sessions use).
  void EnsureVirtualInput() const {
    Run(R"(
if (global._myslemerPointer) return;
const Clutter = imports.gi.Clutter;
const seat = Clutter.get_default_backend().get_default_seat();
global._myslemerPointer = seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
global._myslemerKeyboard = seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);)");
  }

  // GNOME's minimize key (org.gnome.desktop.wm.keybindings minimize).
  void PressSuperH() const {
    if (CurrentSessionType() == SessionType::kX11) {
      RunTool({"xdotool", "key", "super+h"});
      return;
    }
    EnsureVirtualInput();
    Run(R"(
const Clutter = imports.gi.Clutter;
const now = () => imports.gi.GLib.get_monotonic_time();
const press = (key, state) => global._myslemerKeyboard.notify_keyval(now(), key, state);
press(Clutter.KEY_Super_L, Clutter.KeyState.PRESSED);
press(Clutter.KEY_h, Clutter.KeyState.PRESSED);
press(Clutter.KEY_h, Clutter.KeyState.RELEASED);
press(Clutter.KEY_Super_L, Clutter.KeyState.RELEASED);)");
  }

  // Moves the pointer to `point` of the screen.
  void MovePointer(Point point) const {
    if (CurrentSessionType() == SessionType::kX11) {
      RunTool({"xdotool", "mousemove", QString::number(point.x), QString::number(point.y)});
      return;
    }
    EnsureVirtualInput();
    Run(QStringLiteral("global._myslemerPointer.notify_absolute_motion("
                       "imports.gi.GLib.get_monotonic_time(), %1, %2);")
            .arg(point.x)
            .arg(point.y));
  }

  // A left click at `point` of the screen.
  void ClickOnScreen(Point point) const {
    if (CurrentSessionType() == SessionType::kX11) {
      ClickAt(point);
      return;
    }
    EnsureVirtualInput();
    Run(QStringLiteral(R"(
const Clutter = imports.gi.Clutter;
const now = () => imports.gi.GLib.get_monotonic_time();
const pointer = global._myslemerPointer;
pointer.notify_absolute_motion(now(), %1, %2);
pointer.notify_button(now(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED);
pointer.notify_button(now(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED);)")
            .arg(point.x)
            .arg(point.y));
  }

  // Activates the app as the shell does for a person's click or key (the
  // dash, Alt+Tab, the app grid): Shell.App.activate with that input's time.
  // Called from outside any input event, the shell would pass time 0, and
  // mutter takes a time-0 activation for focus stealing: it only marks the
  // window as demanding attention.
  void ActivateApp() const {
    Run("myApp().activate_full(-1, global.display.get_current_time_roundtrip());");
  }

  std::optional<int> WaitForExitCode() {
    if (program_.state() != QProcess::NotRunning && !program_.waitForFinished(10000)) {
      return std::nullopt;
    }
    if (program_.exitStatus() != QProcess::NormalExit) return std::nullopt;
    return program_.exitCode();
  }

  std::string ShotName(State state, const char* what) const {
    return std::string(SessionName()) + "-" + what + "-" + StateName(state);
  }

  QProcess program_;
};

class GnomeShellTest : public ProgramOnGnome, public ::testing::WithParamInterface<State> {};

// The shell runs exactly one app for the program, from its desktop entry,
// every one of the program's windows belongs to it, and it is the focused
// app the top bar names.
TEST_P(GnomeShellTest, OneRunningAppFromTheDesktopEntry) {
  EnterState(GetParam());
  const QJsonObject found = Run(R"(
const apps = Shell.AppSystem.get_default().get_running().filter(
    a => a.get_windows().some(w => w.get_pid() === PID));
const focusApp = Shell.WindowTracker.get_default().focus_app;
return {apps: apps.map(a => ({id: a.get_id(), windowBacked: a.is_window_backed(),
                              windows: a.get_windows().map(w => w.get_title())})),
        focusApp: focusApp ? focusApp.get_id() : null,
        windows: mine().map(describe)};)")
                                .toObject();
  const QJsonArray apps = found["apps"].toArray();
  ASSERT_EQ(apps.size(), 1) << ToText(found);
  EXPECT_EQ(apps[0]["id"].toString().toStdString(), kAppId) << ToText(found);
  EXPECT_FALSE(apps[0]["windowBacked"].toBool()) << ToText(found);
  // The top bar's app menu names the app of the focused window.
  EXPECT_EQ(found["focusApp"].toString().toStdString(), kAppId) << ToText(found);
  for (const QJsonValue window : found["windows"].toArray()) {
    EXPECT_EQ(window["app"].toString().toStdString(), kAppId)
        << "the window tracker gives \"" << window["title"].toString().toStdString()
        << "\" to another app: " << ToText(found);
  }
}

// The app's icon loads at every size the shell draws it, through the
// shell's own texture cache (StIconTheme, gdk-pixbuf for the SVG): a real
// image of that size, never the empty actor an unreadable file leaves; and
// the overview's search shows it at the app grid's size.
TEST_P(GnomeShellTest, IconLoadsAtEverySize) {
  EnterState(GetParam());
  QStringList sizes;
  for (int size : kIconSizes) sizes << QString::number(size);
  // A name no theme has: the probe must see a missing icon as missing.
  const QJsonValue started = Run(QStringLiteral(R"(
const St = imports.gi.St;
const Gio = imports.gi.Gio;
const cache = St.TextureCache.get_default();
const load = (icon, size) => cache.load_gicon(null, icon, size, 1, 1);
global._myslemerIcons = [%1].map(size => [size, load(myApp().get_icon(), size)]);
global._myslemerMissing = load(new Gio.ThemedIcon({name: 'myslemer-no-such-icon'}), 48);
return myApp().get_icon().to_string();)")
                                     .arg(sizes.join(',')));
  ASSERT_EQ(started.toString().toStdString(), "io.github.myslemer.Myslemer");
  QJsonArray loaded;
  // The images load asynchronously; wait until every size has one.
  WaitFor([&] {
    loaded = Run(R"(
const content = a => a && a.get_content();
const sizeOf = a => content(a) ? content(a).get_preferred_size().slice(1) : null;
return [global._myslemerMissing ? sizeOf(global._myslemerMissing) : 'missing',
        ...global._myslemerIcons.map(([size, actor]) => [size, actor ? sizeOf(actor) : null])];)")
                 .toArray();
    for (int i = 1; i < loaded.size(); ++i) {
      const QJsonArray image = loaded[i].toArray()[1].toArray();
      if (image.size() != 2 || image[0].toInt() == 0) return false;
    }
    return true;
  });
  EXPECT_EQ(loaded[0].toString().toStdString(), "missing")
      << "the shell's texture cache does not tell a missing icon: " << ToText(loaded);
  for (int i = 1; i < loaded.size(); ++i) {
    const int size = loaded[i].toArray()[0].toInt();
    const QJsonArray image = loaded[i].toArray()[1].toArray();
    EXPECT_EQ(image, (QJsonArray{size, size}))
        << "no " << size << "-pixel icon: " << ToText(loaded);
  }
  Run("global._myslemerIcons.forEach(([, a]) => a && a.destroy()); delete global._myslemerIcons;");

  // The overview's search finds the program by its name and draws its icon
  // at the app grid's size (96 px, from the SVG), as a person sees it.
  ShowOverview();
  Run(QStringLiteral("Main.overview.searchEntry.set_text('%1');").arg(kStartTitle));
  QJsonValue result;
  EXPECT_TRUE(WaitFor([&] {
    result = Run(R"(
const found = [];
const walk = actor => {
  if (actor instanceof imports.ui.appDisplay.AppIcon && actor.app.get_id() === APP_ID &&
      actor.mapped)
    found.push(actor.icon.iconSize);
  actor.get_children().forEach(walk);
};
walk(Main.overview._overview._controls._searchController);
return found;)");
    return result.toArray().size() == 1;
  })) << "the overview's search shows no result for the program: "
      << ToText(result);
  EXPECT_EQ(result.toArray().first().toInt(), 96) << ToText(result);
  GnomeSession::SaveScreenshot(ShotName(GetParam(), "search"));
  Run("Main.overview.searchEntry.set_text('');");
}

// The overview shows the program's windows: the start window, and the quiz
// or about window with it, each in a preview a person can recognise (a
// window of its own, or a dialog attached to the start window's preview).
TEST_P(GnomeShellTest, OverviewShowsTheWindows) {
  const State state = GetParam();
  EnterState(state);
  ShowOverview();
  const QJsonObject overview = Run(R"(
const WindowPreview = imports.ui.windowPreview.WindowPreview;
const previews = [];
const walk = actor => {
  if (actor instanceof WindowPreview) {
    const box = actor.get_transformed_extents();
    previews.push({window: actor.metaWindow.get_title(), pid: actor.metaWindow.get_pid(),
                   shows: actor.window_container.layout_manager.get_windows().map(
                       w => w.get_title()),
                   visible: actor.mapped && actor.opacity > 0,
                   width: Math.round(box.get_width()), height: Math.round(box.get_height())});
  }
  actor.get_children().forEach(walk);
};
walk(global.stage);
return {previews: previews.filter(p => p.pid === PID), windows: mine().map(describe)};)")
                                   .toObject();
  GnomeSession::SaveScreenshot(ShotName(state, "overview"));

  QStringList shown;
  for (const QJsonValue preview : overview["previews"].toArray()) {
    EXPECT_TRUE(preview["visible"].toBool()) << "a hidden preview: " << ToText(overview);
    EXPECT_GT(preview["width"].toInt(), kSmallestUsefulPreview)
        << "a preview too small to show a window: " << ToText(overview);
    EXPECT_GT(preview["height"].toInt(), kSmallestUsefulPreview)
        << "a preview too small to show a window: " << ToText(overview);
    for (const QJsonValue title : preview["shows"].toArray()) shown << title.toString();
  }
  EXPECT_TRUE(shown.contains(kStartTitle))
      << "the overview does not show the start window: " << ToText(overview);
  if (state != State::kIdle) {
    const QString front = FrontTitle(state);
    const bool has_front = std::any_of(shown.begin(), shown.end(), [&](const QString& title) {
      return state == State::kQuiz ? title.startsWith(front) : title == front;
    });
    // GNOME's overview gives a preview only to windows that do not skip the
    // taskbar (workspace.js, _isOverviewWindow: !window.skip_taskbar); a
    // transient that skips it is drawn inside its parent's preview only as
    // an attached modal dialog (windowPreview.js, addDialog:
    // win.is_attached_dialog()), which mutter makes of a dialog with
    // _NET_WM_STATE_MODAL when attach-modal-dialogs is on, as in GNOME.
    EXPECT_TRUE(has_front) << "the overview does not show the " << front.toStdString()
                           << " window: " << ToText(overview);
  }
}

// Minimizing the program (idle: Super+H, GNOME's minimize key, with the
// start window in front; quiz and about: the start window minimized, as
// its window menu does) hides the whole set; activating the app, as the
// shell does for a running app, brings it back with the state's window on
// top and focused.
TEST_P(GnomeShellTest, MinimizedSetComesBackOnActivation) {
  const State state = GetParam();
  EnterState(state);
  if (state == State::kIdle) {
    PressSuperH();
  } else {
    Run("mine().find(w => w.get_title() === '" + kStartTitle + "').minimize();");
  }
  EXPECT_TRUE(WaitFor([this] { return NoneShowing(); }))
      << "the program's windows stay on the screen: " << ToText(Windows());

  ActivateApp();
  EXPECT_TRUE(WaitFor([&] { return SetIsInFront(state); }))
      << "activating the app does not bring the windows back with the "
      << FrontTitle(state).toStdString() << " window on top and focused: " << ToText(Windows());
}

// A click on the app's icon in the dash activates a running app (GNOME's
// AppIcon.activate: never minimize) and leaves the overview: the program
// comes to the front with the state's window on top and focused, also
// after it was minimized.
TEST_P(GnomeShellTest, DashClickBringsTheProgramToFront) {
  const State state = GetParam();
  EnterState(state);
  const auto click_dash_icon = [this] {
    ShowOverview();
    const QString find_icon = R"(
const icon = Main.overview.dash._box.get_children().map(c => c.child)
    .find(c => c && c.app && c.app.get_id() === APP_ID);
)";
    const QJsonValue where = Run(find_icon + R"(
if (!icon) return null;
const [x, y] = icon.get_transformed_position();
const [width, height] = icon.get_transformed_size();
return [Math.round(x + width / 2), Math.round(y + height / 2)];)");
    ASSERT_TRUE(where.isArray()) << "the dash has no icon for " << kAppId;
    ClickOnScreen({where[0].toInt(), where[1].toInt()});
    ASSERT_TRUE(WaitFor([] {
      return GnomeSession::Eval("!Main.overview.visible && !Main.overview.animationInProgress")
          .toBool();
    })) << "the click leaves the overview open";
  };

  click_dash_icon();
  EXPECT_TRUE(WaitFor([&] { return SetIsInFront(state); }))
      << "after a dash click the " << FrontTitle(state).toStdString()
      << " window is not on top and focused: " << ToText(Windows());

  Run("mine().find(w => w.get_title() === '" + kStartTitle + "').minimize();");
  ASSERT_TRUE(WaitFor([this] { return NoneShowing(); }))
      << "the program's windows stay on the screen: " << ToText(Windows());
  click_dash_icon();
  EXPECT_TRUE(WaitFor([&] { return SetIsInFront(state); }))
      << "after minimizing, a dash click does not bring the windows back with the "
      << FrontTitle(state).toStdString() << " window on top and focused: " << ToText(Windows());
}

// Alt+Tab's app switcher lists the program once, with its icon.
TEST_P(GnomeShellTest, AltTabSwitcherListsTheProgram) {
  const State state = GetParam();
  EnterState(state);
  // Shown as the Alt+Tab binding shows it, without a held modifier (the
  // headless Wayland backend has no keyboard): it stays up until the
  // switcher's no-modifier timeout or until it is destroyed here.
  Run(R"(
const AltTab = imports.ui.altTab;
global._myslemerSwitcher = new AltTab.AppSwitcherPopup();
global._myslemerSwitcher.show(false, 'switch-applications', 0);)");
  const QString read = R"(
const popup = global._myslemerSwitcher;
return {shown: popup.mapped && popup.opacity === 255,
        apps: popup._switcherList.icons.map(i => ({
            id: i.app.get_id(),
            icon: i.icon && i.icon.gicon ? i.icon.gicon.to_string() : null}))};)";
  EXPECT_TRUE(WaitFor([&] { return Run(read)["shown"].toBool(); }))
      << "the switcher does not come up";
  const QJsonObject switcher = Run(read).toObject();
  GnomeSession::SaveScreenshot(ShotName(state, "alt-tab"));
  Run("global._myslemerSwitcher.destroy(); delete global._myslemerSwitcher;");
  int entries = 0;
  for (const QJsonValue app : switcher["apps"].toArray()) {
    if (app["id"].toString().toStdString() == kAppId) {
      ++entries;
      EXPECT_EQ(app["icon"].toString().toStdString(), "io.github.myslemer.Myslemer")
          << ToText(switcher);
    }
  }
  EXPECT_EQ(entries, 1) << ToText(switcher);
}

// The shell's list of windows to switch between (Alt+Esc, and the windows
// Alt+Tab offers under an app's icon: Meta.TabList.NORMAL) holds the
// program once, as its start window: never the invisible 1x1 entry, never
// the quiz or about window beside it.
TEST_P(GnomeShellTest, WindowSwitcherListsTheStartWindow) {
  EnterState(GetParam());
  const QJsonArray listed = Run(R"(
return global.display.get_tab_list(imports.gi.Meta.TabList.NORMAL, null)
    .filter(w => w.get_pid() === PID).map(describe);)")
                                .toArray();
  ASSERT_EQ(listed.size(), 1) << ToText(listed);
  EXPECT_EQ(listed[0]["title"].toString(), kStartTitle) << ToText(listed);
  EXPECT_TRUE(Visible(listed[0])) << ToText(listed);
}

INSTANTIATE_TEST_SUITE_P(States, GnomeShellTest,
                         ::testing::Values(State::kIdle, State::kQuiz, State::kAbout),
                         [](const ::testing::TestParamInfo<State>& param_info) {
                           return StateName(param_info.param);
                         });

// How the shell closes a program.
enum class Close {
  kQuit,                // the app's Quit (dash and app menus): ShellApp.request_quit()
  kOverviewCloseButton  // a click on the close button of the start window's overview preview
};

struct CloseCase {
  State state;
  Close close;
};

class GnomeShellCloseTest : public ProgramOnGnome,
                            public ::testing::WithParamInterface<CloseCase> {};

// Closing from the shell ends the program with exit code 0, also while the
// quiz or about window is open.
TEST_P(GnomeShellCloseTest, EndsTheProgram) {
  const auto [state, close] = GetParam();
  EnterState(state);
  if (close == Close::kQuit) {
    ASSERT_TRUE(Run("return myApp().request_quit();").toBool()) << "the shell refuses to quit";
  } else {
    ShowOverview();
    // The pointer over the start window's preview brings up its close
    // button (WindowPreview.showOverlay), and a click on the button deletes
    // the windows the preview shows (WindowPreview._deleteAll).
    const QString find_preview = QStringLiteral(R"(
const WindowPreview = imports.ui.windowPreview.WindowPreview;
const previews = [];
const walk = actor => {
  if (actor instanceof WindowPreview && actor.metaWindow.get_pid() === PID) previews.push(actor);
  actor.get_children().forEach(walk);
};
walk(global.stage);
const preview = previews.find(p => p.metaWindow.get_title() === '%1') || previews[0];
const centre = actor => {
  const [x, y] = actor.get_transformed_position();
  const [width, height] = actor.get_transformed_size();
  return [Math.round(x + width / 2), Math.round(y + height / 2)];
};
)")
                                     .arg(kStartTitle);
    const QJsonValue preview = Run(find_preview + "return preview ? centre(preview) : null;");
    ASSERT_TRUE(preview.isArray()) << "the overview shows no preview of the program";
    if (Run(find_preview + "return preview._hasAttachedDialogs();").toBool()) {
      GTEST_SKIP() << "GNOME Shell offers no close button on a preview that shows an attached "
                      "dialog (windowPreview.js: _windowCanClose() { return "
                      "this.metaWindow.can_close() && !this._hasAttachedDialogs(); })";
    }
    MovePointer({preview[0].toInt(), preview[1].toInt()});
    QJsonValue button;
    ASSERT_TRUE(WaitFor([&] {
      button = Run(find_preview + R"(
const close = preview._closeButton;
return close.mapped && close.opacity === 255 ? centre(close) : null;)");
      return button.isArray();
    })) << "the preview shows no close button under the pointer";
    ClickOnScreen({button[0].toInt(), button[1].toInt()});
  }
  const std::optional<int> exit_code = WaitForExitCode();
  EXPECT_EQ(exit_code, 0) << "the program's windows: " << ToText(Windows());
}

INSTANTIATE_TEST_SUITE_P(States, GnomeShellCloseTest,
                         ::testing::Values(CloseCase{State::kIdle, Close::kQuit},
                                           CloseCase{State::kQuiz, Close::kQuit},
                                           CloseCase{State::kAbout, Close::kQuit},
                                           CloseCase{State::kIdle, Close::kOverviewCloseButton},
                                           CloseCase{State::kQuiz, Close::kOverviewCloseButton},
                                           CloseCase{State::kAbout, Close::kOverviewCloseButton}),
                         [](const ::testing::TestParamInfo<CloseCase>& param_info) {
                           return StateName(param_info.param.state) +
                                  (param_info.param.close == Close::kQuit ? "Quit"
                                                                          : "OverviewCloseButton");
                         });

}  // namespace
}  // namespace myslemer::gnome_test
