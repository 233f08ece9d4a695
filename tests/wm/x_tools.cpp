// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "x_tools.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QProcess>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

namespace myslemer::wm_test {
namespace {

QProcessEnvironment& MutableToolEnvironment() {
  static QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  return environment;
}

// The value part of an xprop line "NAME(TYPE) = value", or nullopt when the
// property is missing ("NAME:  not found.").
std::optional<std::string> XpropValue(const QStringList& command) {
  const CommandResult result = RunCommand(command);
  if (result.exit_code != 0) return std::nullopt;
  const std::size_t equals = result.output.find(" = ");
  if (equals == std::string::npos) return std::nullopt;
  std::string value = result.output.substr(equals + 3);
  while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) value.pop_back();
  return value;
}

// A number in `text` ("0x" for hexadecimal), or nullopt when there is none.
std::optional<long> ParseNumber(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const long number = std::strtol(begin, &end, 0);
  if (end == begin) return std::nullopt;
  return number;
}

std::vector<std::string> SplitList(const std::string& value) {
  std::vector<std::string> items;
  std::istringstream stream(value);
  std::string item;
  while (std::getline(stream, item, ',')) {
    const std::size_t first = item.find_first_not_of(' ');
    if (first != std::string::npos) items.push_back(item.substr(first));
  }
  return items;
}

// The window id after "# " in an xprop WINDOW line.
std::optional<WindowId> WindowAfterHash(const QStringList& command) {
  const CommandResult result = RunCommand(command);
  const std::size_t hash = result.output.find("# ");
  if (result.exit_code != 0 || hash == std::string::npos) return std::nullopt;
  const std::optional<long> window = ParseNumber(result.output.substr(hash + 2));
  if (!window || *window == 0) return std::nullopt;
  return static_cast<WindowId>(*window);
}

// The text after `label` up to the end of its line in `text`.
std::string FieldAfter(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return {};
  const std::size_t begin = text.find_first_not_of(' ', at + label.size());
  const std::size_t end = text.find('\n', begin);
  return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// The number after `label`; -1 when there is none.
long NumberField(const std::string& text, const std::string& label) {
  return ParseNumber(FieldAfter(text, label)).value_or(-1);
}

void MovePointer(Point point) {
  RunTool({"xdotool", "mousemove", QString::number(point.x), QString::number(point.y)});
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Point& point) {
  return out << "(" << point.x << "," << point.y << ")";
}

std::ostream& operator<<(std::ostream& out, const Rect& rect) {
  return out << rect.width << "x" << rect.height << "+" << rect.x << "+" << rect.y;
}

void SetToolEnvironment(const QProcessEnvironment& environment) {
  MutableToolEnvironment() = environment;
}

const QProcessEnvironment& ToolEnvironment() { return MutableToolEnvironment(); }

CommandResult RunCommand(const QStringList& command) {
  QProcess process;
  process.setProcessEnvironment(ToolEnvironment());
  process.start(command.front(), command.mid(1));
  CommandResult result;
  if (!process.waitForStarted(static_cast<int>(kWaitTimeout.count()))) return result;
  if (!process.waitForFinished(static_cast<int>(kWaitTimeout.count()))) {
    process.kill();
    process.waitForFinished();
    return result;
  }
  result.output = process.readAllStandardOutput().toStdString();
  result.errors = process.readAllStandardError().toStdString();
  if (process.exitStatus() == QProcess::NormalExit) result.exit_code = process.exitCode();
  return result;
}

bool RunTool(const QStringList& command) {
  const CommandResult result = RunCommand(command);
  if (result.exit_code == 0) return true;
  ADD_FAILURE() << "`" << command.join(' ').toStdString() << "` failed with " << result.exit_code
                << ": " << result.errors;
  return false;
}

QString Hex(WindowId window) { return QStringLiteral("0x%1").arg(window, 0, 16); }

std::vector<WindowId> ClientList() {
  std::vector<WindowId> windows;
  // "_NET_CLIENT_LIST(WINDOW): window id # 0x400006, 0x40000d"
  const CommandResult result = RunCommand({"xprop", "-root", "_NET_CLIENT_LIST"});
  const std::size_t hash = result.output.find("# ");
  if (hash == std::string::npos) return windows;
  for (const std::string& item : SplitList(result.output.substr(hash + 2))) {
    if (const std::optional<long> window = ParseNumber(item)) {
      windows.push_back(static_cast<WindowId>(*window));
    }
  }
  return windows;
}

std::string WindowTitle(WindowId window) {
  std::string title = RunCommand({"xdotool", "getwindowname", Hex(window)}).output;
  if (!title.empty() && title.back() == '\n') title.pop_back();
  return title;
}

std::vector<std::string> AtomProperty(WindowId window, const char* property) {
  const std::optional<std::string> value = XpropValue({"xprop", "-id", Hex(window), property});
  return value ? SplitList(*value) : std::vector<std::string>{};
}

std::vector<long> CardinalProperty(WindowId window, const char* property) {
  std::vector<long> numbers;
  for (const std::string& item : AtomProperty(window, property)) {
    numbers.push_back(ParseNumber(item).value_or(-1));
  }
  return numbers;
}

std::optional<WindowId> WindowProperty(WindowId window, const char* property) {
  return WindowAfterHash({"xprop", "-id", Hex(window), property});
}

std::optional<WindowId> RootWindowProperty(const char* property) {
  return WindowAfterHash({"xprop", "-root", property});
}

std::string WmState(WindowId window) {
  return FieldAfter(RunCommand({"xprop", "-id", Hex(window), "WM_STATE"}).output, "window state:");
}

std::string MapState(WindowId window) {
  return FieldAfter(RunCommand({"xwininfo", "-id", Hex(window)}).output, "Map State:");
}

Rect WindowGeometry(WindowId window) {
  const std::string info = RunCommand({"xwininfo", "-id", Hex(window)}).output;
  const auto field = [&info](const char* label) {
    return static_cast<int>(NumberField(info, label));
  };
  return {field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"),
          field("Height:")};
}

WindowId FrameWindow(WindowId window) {
  for (int depth = 0; depth < 16; ++depth) {
    const std::string tree = RunCommand({"xwininfo", "-tree", "-id", Hex(window)}).output;
    const long root = NumberField(tree, "Root window id:");
    const long parent = NumberField(tree, "Parent window id:");
    if (parent <= 0 || parent == root) return window;
    window = static_cast<WindowId>(parent);
  }
  return window;
}

Rect FrameGeometry(WindowId window) { return WindowGeometry(FrameWindow(window)); }

bool WaitFor(const std::function<bool()>& predicate, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!predicate()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

bool Holds(const std::function<bool()>& predicate, std::chrono::milliseconds duration) {
  const auto deadline = std::chrono::steady_clock::now() + duration;
  do {
    if (!predicate()) return false;
    std::this_thread::sleep_for(kPollInterval);
  } while (std::chrono::steady_clock::now() < deadline);
  return predicate();
}

RootMessageWatch::RootMessageWatch()
    : connection_(
          xcb_connect(ToolEnvironment().value("DISPLAY").toLocal8Bit().constData(), nullptr)) {
  if (xcb_connection_has_error(connection_)) return;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  // Messages to the window manager are sent to the root window with
  // SubstructureNotify among the masks: every client selecting it sees them.
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
  // A round trip: the selection is in force once the reply is here.
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

RootMessageWatch::~RootMessageWatch() { xcb_disconnect(connection_); }

bool RootMessageWatch::WaitForMessage(const char* type, std::chrono::milliseconds timeout) {
  if (xcb_connection_has_error(connection_)) {
    ADD_FAILURE() << "no connection to " << ToolEnvironment().value("DISPLAY").toStdString();
    return false;
  }
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(type)), type),
      nullptr);
  const xcb_atom_t wanted = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(atom);
  return WaitFor(
      [&] {
        bool seen = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
          if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
              reinterpret_cast<xcb_client_message_event_t*>(event)->type == wanted) {
            seen = true;
          }
          std::free(event);
        }
        return seen;
      },
      timeout);
}

void ClickAt(Point point) {
  RunTool(
      {"xdotool", "mousemove", QString::number(point.x), QString::number(point.y), "click", "1"});
}

void Drag(Point from, Point to, WindowId watched) {
  Rect last = WindowGeometry(watched);
  RootMessageWatch messages;
  MovePointer(from);
  RunTool({"xdotool", "mousedown", "1"});
  messages.WaitForMessage("_NET_WM_MOVERESIZE");
  // Motion reaches the window manager only when the pointer really moves,
  // hence the step aside before each move to `to`.
  WaitFor([&] {
    MovePointer({to.x - 1, to.y});
    MovePointer(to);
    return WindowGeometry(watched) != last;
  });
  // openbox resizes step by step, each step once the program has drawn the
  // last one: the button goes up when the window has stopped changing.
  int unchanged_polls = 0;
  WaitFor([&] {
    const Rect now = WindowGeometry(watched);
    unchanged_polls = now == last ? unchanged_polls + 1 : 0;
    last = now;
    return unchanged_polls >= 3;
  });
  RunTool({"xdotool", "mouseup", "1"});
}

}  // namespace myslemer::wm_test
