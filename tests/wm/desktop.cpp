// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>

#include "kwin_screenshot.h"
#include "x_session.h"

namespace myslemer::wm_test {
namespace {

// Calls `visit` for every window sway shows: the nodes of its tree that
// hold an X or Wayland client.
void VisitSwayViews(const std::function<void(const QJsonObject&)>& visit) {
  const CommandResult tree =
      RunCommand({"swaymsg", "-t", "get_tree", "-r"}, CompositorEnvironment());
  if (tree.exit_code != 0) {
    ADD_FAILURE() << "swaymsg -t get_tree failed: " << tree.errors;
    return;
  }
  // Walks the tree depth-first with an explicit stack; output that does not parse gives an empty
  // object with no children, so nothing is visited.
  std::vector<QJsonObject> pending = {
      QJsonDocument::fromJson(QByteArray::fromStdString(tree.output)).object()};
  while (!pending.empty()) {
    const QJsonObject node = pending.back();
    pending.pop_back();
    // A node counts as a view when its "window" holds anything but JSON null (an X client's id) or
    // its "app_id" is a string (a Wayland client).
    if (!node.value("window").isNull() || node.value("app_id").isString()) visit(node);
    // Floating windows sit only under "floating_nodes", so walking "nodes" alone would miss them.
    for (const char* children : {"nodes", "floating_nodes"}) {
      for (const QJsonValue child : node.value(children).toArray()) {
        pending.push_back(child.toObject());
      }
    }
  }
}

// Missing keys read as 0, so a view without "deco_rect" adds a caption of height 0.
Rect RectOf(const QJsonValue& value) {
  const QJsonObject rect = value.toObject();
  return {rect.value("x").toInt(), rect.value("y").toInt(), rect.value("width").toInt(),
          rect.value("height").toInt()};
}

}  // namespace

std::vector<WindowId> ProgramsWindows() {
  std::vector<WindowId> windows = ManagedWindows();
  // Removes every occurrence of the panel, leaving the rest in their order.
  std::erase(windows, XSession::PanelWindow());
  return windows;
}

std::vector<std::string> TaskbarEntries() {
  std::vector<std::string> entries;
  // Under sway every view is an entry: there is no skip-taskbar filter to apply.
  if (CurrentWindowManager().route == Route::kSway) {
    VisitSwayViews([&](const QJsonObject& view) {
      entries.push_back(view.value("name").toString().toStdString());
    });
    return entries;
  }
  for (WindowId window : ProgramsWindows()) {
    if (!Contains(AtomProperty(window, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR")) {
      entries.push_back(WindowTitle(window));
    }
  }
  return entries;
}

Rect OuterFrame(WindowId window) {
  if (CurrentWindowManager().route != Route::kSway) {
    const int margin = CurrentWindowManager().frame_window_margin;
    const Rect frame = FrameGeometry(window);
    // A frame equal to the client's geometry means the manager drew no frame window, so no margin
    // is taken off.
    if (frame == WindowGeometry(window)) return frame;
    // The frame window reaches `margin` beyond the visible frame on each side; e.g. frame {10, 20,
    // 300, 200} with margin 4 gives {14, 24, 292, 192}.
    return {frame.x + margin, frame.y + margin, frame.width - 2 * margin,
            frame.height - 2 * margin};
  }
  // sway draws the frames itself: the caption bar above the window's rect.
  Rect frame = WindowGeometry(window);
  VisitSwayViews([&](const QJsonObject& view) {
    // Views of Wayland clients have a null "window", which reads as 0 and matches no X window.
    if (static_cast<WindowId>(view.value("window").toDouble()) != window) return;
    const Rect rect = RectOf(view.value("rect"));
    const Rect caption = RectOf(view.value("deco_rect"));
    // The caption bar is added above the rect: rect {100, 130, 300, 200} with a caption 25 high
    // gives {100, 105, 300, 225}. If no view matches, the client's geometry is returned unchanged.
    frame = {rect.x, rect.y - caption.height, rect.width, rect.height + caption.height};
  });
  return frame;
}

bool SameFrame(Rect a, Rect b) {
  // Where the manager places windows itself, only the size can be compared.
  if (CurrentWindowManager().CannotDo(Limit::kIgnoresPositions)) {
    return a.width == b.width && a.height == b.height;
  }
  return a == b;
}

bool IsOnScreen(WindowId window) {
  if (MapState(window) != "IsViewable") return false;
  // Some managers keep minimized windows mapped, so being viewable alone would count a minimized
  // window as shown.
  return !(CurrentWindowManager().iconic_windows_stay_mapped && WmState(window) == "Iconic");
}

bool IsInFrontOf(WindowId front, WindowId behind) {
  const std::vector<WindowId> order = StackingOrder();
  // Frame windows are compared because the stacking order lists them, not the clients; the earlier
  // entry counts as in front, and a window missing from the order gives false.
  const auto front_at = std::find(order.begin(), order.end(), FrameWindow(front));
  const auto behind_at = std::find(order.begin(), order.end(), FrameWindow(behind));
  return front_at != order.end() && behind_at != order.end() && front_at < behind_at;
}

void Click(WindowId window, Point point) {
  if (CurrentWindowManager().input == Input::kSynthetic) {
    SendClick(window, point);
    return;
  }
  const Rect geometry = WindowGeometry(window);
  // Client coordinates become screen coordinates by adding the client's origin.
  ClickAt({geometry.x + point.x, geometry.y + point.y});
}

void PressKey(WindowId window, const char* key) {
  if (CurrentWindowManager().input == Input::kSynthetic) {
    // With --window the key goes to that window directly; without it, to whichever window has
    // focus.
    RunTool({"xdotool", "key", "--window", Hex(window), key});
  } else {
    RunTool({"xdotool", "key", key});
  }
}

bool AskToClose(WindowId window) {
  if (CurrentWindowManager().route == Route::kSway) {
    // What sway's own Close (its kill command) does to the window.
    const CommandResult result = RunCommand(
        {"swaymsg", QStringLiteral("[id=%1]").arg(window), "kill"}, CompositorEnvironment());
    // A refusal is recorded as a test failure and also returned as false.
    EXPECT_EQ(result.exit_code, 0) << "sway cannot close " << Hex(window).toStdString() << " \""
                                   << WindowTitle(window) << "\": " << result.output;
    return result.exit_code == 0;
  }
  // _NET_CLOSE_WINDOW, as a taskbar sends it.
  return RunTool({"wmctrl", "-i", "-c", Hex(window)});
}

Rect WorkArea() {
  const std::vector<long> area = RootCardinalProperty("_NET_WORKAREA");
  // Only the first four cardinals, the first desktop's area, are used; with fewer the whole screen
  // is assumed.
  if (area.size() < 4) return {0, 0, XSession::kScreenWidth, XSession::kScreenHeight};
  return {static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
          static_cast<int>(area[3])};
}

QImage CaptureScreen() {
  // The directory and its file are removed when the function returns, so each branch loads the
  // image before that.
  QTemporaryDir directory;
  const QString file = directory.filePath("screen.png");
  switch (CurrentWindowManager().route) {
    case Route::kXvfb:
      RunTool({"import", "-window", "root", file});
      return QImage(file);
    case Route::kSway:
      RunCommand({"grim", file}, CompositorEnvironment());
      return QImage(file);
    case Route::kKWin: {
      std::string error;
      const QImage screen =
          CaptureKWinScreen(CompositorEnvironment().value("DBUS_SESSION_BUS_ADDRESS"),
                            XSession::kScreenWidth, XSession::kScreenHeight, &error);
      if (!error.empty()) ADD_FAILURE() << error;
      return screen;
    }
    case Route::kMutter:
      return {};
    case Route::kWeston: {
      // weston-screenshooter names its file itself, in its working directory.
      RunCommand({"weston-screenshooter"}, CompositorEnvironment(), kWaitTimeout, directory.path());
      // The first PNG the directory lists is taken; none gives a null image.
      const QFileInfoList shots = QDir(directory.path()).entryInfoList({"*.png"});
      return shots.isEmpty() ? QImage() : QImage(shots.front().filePath());
    }
  }
  return {};
}

bool LookAlike(QRgb a, QRgb b) {
  // Each channel may differ by at most 12: red 100 and 112 look alike, 100 and 113 do not.
  constexpr int kDither = 12;
  return std::abs(qRed(a) - qRed(b)) <= kDither && std::abs(qGreen(a) - qGreen(b)) <= kDither &&
         std::abs(qBlue(a) - qBlue(b)) <= kDither;
}

std::string SaveForInspection(const QImage& image, const char* suffix) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  QString name = QStringLiteral("screen-%1-%2%3.png")
                     .arg(CurrentWindowManager().name,
                          test ? QString::fromUtf8(test->name()) : QStringLiteral("none"),
                          QString::fromUtf8(suffix));
  // Parameterized test names contain '/', which would otherwise turn the name into a subdirectory
  // path.
  name.replace('/', '-');
  // The file goes into the current working directory.
  const QString path = QDir::current().absoluteFilePath(name);
  image.save(path);
  return path.toStdString();
}

}  // namespace myslemer::wm_test
