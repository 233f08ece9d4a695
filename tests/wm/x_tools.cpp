// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "x_tools.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <QProcess>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>
#include <thread>

#include "window_managers.h"

namespace myslemer::wm_test {
namespace {

// One environment for every tool run, made on first use from the binary's own environment and
// replaced by SetToolEnvironment; each Connection takes DISPLAY from it, so it must be published
// before the first connection is opened.
QProcessEnvironment& MutableToolEnvironment() {
  static QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  return environment;
}

// Starts empty and stays so until SetCompositorEnvironment is called.
QProcessEnvironment& MutableCompositorEnvironment() {
  static QProcessEnvironment environment;
  return environment;
}

// A connection to the test's X server, closed when it goes out of scope.
class Connection {
 public:
  // xcb_connect returns a connection object even when it fails, so callers check ok() before any
  // request rather than testing for null.
  Connection()
      : connection_(
            xcb_connect(ToolEnvironment().value("DISPLAY").toLocal8Bit().constData(), nullptr)) {}
  ~Connection() { xcb_disconnect(connection_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool ok() const { return !xcb_connection_has_error(connection_); }
  xcb_connection_t* get() const { return connection_; }
  // The first screen's root; the test server is expected to have a single screen.
  xcb_window_t Root() const {
    return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  }

  // With only_if_exists 0 the server creates the atom when it does not exist yet, so a name is
  // never reported missing; XCB_ATOM_NONE comes back only when the request itself fails.
  xcb_atom_t Atom(const char* name) const {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
  }

  std::string AtomName(xcb_atom_t atom) const {
    xcb_get_atom_name_reply_t* reply =
        xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, atom), nullptr);
    // A window manager's log line still gets a name when the atom cannot be looked up.
    if (!reply) return "?";
    std::string name(xcb_get_atom_name_name(reply),
                     static_cast<std::size_t>(xcb_get_atom_name_name_length(reply)));
    std::free(reply);
    return name;
  }

  // The 32-bit items of a property; empty when it is missing.
  std::vector<uint32_t> Property(xcb_window_t window, xcb_atom_t property) const {
    // The length is counted in 32-bit units, so at most 64 items (256 bytes) are read; any type is
    // accepted.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
        nullptr);
    std::vector<uint32_t> items;
    // Properties of format 8 or 16 give no items; the value length is in bytes, hence the division
    // by 4.
    if (reply && reply->format == 32) {
      const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
      items.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return items;
  }

  // A missing window gives no children rather than an error, so a window that vanished between two
  // queries simply ends that branch of a walk.
  std::vector<xcb_window_t> Children(xcb_window_t window) const {
    xcb_query_tree_reply_t* reply =
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr);
    std::vector<xcb_window_t> children;
    if (reply) {
      const xcb_window_t* data = xcb_query_tree_children(reply);
      children.assign(data, data + xcb_query_tree_children_length(reply));
    }
    std::free(reply);
    return children;
  }

 private:
  xcb_connection_t* connection_;
};

// WM_STATE's first item by its ICCCM name.
std::string WmStateName(const std::vector<uint32_t>& items) {
  // An empty list means the window carries no WM_STATE; any first item other than 0, 1 and 3 is
  // printed as its number.
  if (items.empty()) return "none";
  switch (items.front()) {
    case 0:
      return "Withdrawn";
    case 1:
      return "Normal";
    case 3:
      return "Iconic";
    default:
      return std::to_string(items.front());
  }
}

// The value part of an xprop line "NAME(TYPE) = value", or nullopt when the
// property is missing ("NAME:  not found.").
std::optional<std::string> XpropValue(const QStringList& command) {
  // A failing xprop, such as one for a window that is gone, counts as a missing property too.
  const CommandResult result = RunCommand(command);
  if (result.exit_code != 0) return std::nullopt;
  const std::size_t equals = result.output.find(" = ");
  if (equals == std::string::npos) return std::nullopt;
  // For "_NET_WM_STATE(ATOM) = _NET_WM_STATE_ABOVE\n" the value is "_NET_WM_STATE_ABOVE", with the
  // trailing newline and spaces dropped.
  std::string value = result.output.substr(equals + 3);
  while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) value.pop_back();
  return value;
}

// A number in `text` ("0x" for hexadecimal), or nullopt when there is none.
std::optional<long> ParseNumber(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // Base 0 lets strtol read "0x40000d" as hexadecimal and "42" as decimal; leading spaces are
  // skipped, and text after the number is ignored.
  const long number = std::strtol(begin, &end, 0);
  if (end == begin) return std::nullopt;
  return number;
}

// Splits on commas and drops each item's leading spaces; items that are blank are left out, so "a,
// b,, c" gives {"a", "b", "c"}.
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
  // For "WM_TRANSIENT_FOR(WINDOW): window id # 0x400006" the number after "# " is 0x400006.
  const CommandResult result = RunCommand(command);
  const std::size_t hash = result.output.find("# ");
  if (result.exit_code != 0 || hash == std::string::npos) return std::nullopt;
  const std::optional<long> window = ParseNumber(result.output.substr(hash + 2));
  // A window id of 0 means no window, so it is treated like a missing property.
  if (!window || *window == 0) return std::nullopt;
  return static_cast<WindowId>(*window);
}

// The text after `label` up to the end of its line in `text`.
std::string FieldAfter(const std::string& text, const std::string& label) {
  // "Map State: IsViewable" with the label "Map State:" gives "IsViewable"; the spaces after the
  // label are skipped.
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return {};
  const std::size_t begin = text.find_first_not_of(' ', at + label.size());
  const std::size_t end = text.find('\n', begin);
  return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// The number after `label`; -1 when there is none.
long NumberField(const std::string& text, const std::string& label) {
  // Every label that is missing or not followed by a number gives -1, so callers can tell it apart
  // from a real coordinate or size of 0.
  return ParseNumber(FieldAfter(text, label)).value_or(-1);
}

void MovePointer(Point point) {
  // Moves the pointer to absolute screen coordinates.
  RunTool({"xdotool", "mousemove", QString::number(point.x), QString::number(point.y)});
}

// The steps a caption drag takes from the press to the point of release.
constexpr int kCaptionDragSteps = 8;

// With the button held, brings the pointer to `to` and keeps it there until
// `watched`, which stood at `before`, has changed and then stopped changing.
void HoldPointerUntilStill(Point to, WindowId watched, Rect before) {
  // Motion reaches the window manager only when the pointer really moves,
  // hence the step aside before each move to `to`.
  WaitFor([&] {
    // The move goes one pixel to the left of `to` and back again; the loop ends once the watched
    // window's geometry differs from `before`.
    MovePointer({to.x - 1, to.y});
    MovePointer(to);
    return WindowGeometry(watched) != before;
  });
  // openbox resizes step by step, each step once the program has drawn the
  // last one: the button goes up when the window has stopped changing.
  Rect last = WindowGeometry(watched);
  // Three equal readings in a row, a poll interval apart, count as still; any change starts the
  // count again from 0.
  int unchanged_polls = 0;
  WaitFor([&] {
    const Rect now = WindowGeometry(watched);
    unchanged_polls = now == last ? unchanged_polls + 1 : 0;
    last = now;
    return unchanged_polls >= 3;
  });
}

}  // namespace

// Printed as "(x,y)".
std::ostream& operator<<(std::ostream& out, const Point& point) {
  return out << "(" << point.x << "," << point.y << ")";
}

std::ostream& operator<<(std::ostream& out, const Rect& rect) {
  // Printed in X geometry form: a 640 by 480 window at 10,20 prints as "640x480+10+20".
  return out << rect.width << "x" << rect.height << "+" << rect.x << "+" << rect.y;
}

void SetToolEnvironment(const QProcessEnvironment& environment) {
  MutableToolEnvironment() = environment;
}

const QProcessEnvironment& ToolEnvironment() { return MutableToolEnvironment(); }

void SetCompositorEnvironment(const QProcessEnvironment& environment) {
  MutableCompositorEnvironment() = environment;
}

const QProcessEnvironment& CompositorEnvironment() { return MutableCompositorEnvironment(); }

// `command` must not be empty: its first item is the program and the rest are its arguments.
CommandResult RunCommand(const QStringList& command, const QProcessEnvironment& environment,
                         std::chrono::milliseconds timeout, const QString& working_directory) {
  QProcess process;
  process.setProcessEnvironment(environment);
  if (!working_directory.isEmpty()) process.setWorkingDirectory(working_directory);
  process.start(command.front(), command.mid(1));
  CommandResult result;
  // Starting gets kWaitTimeout whatever `timeout` is; a program that does not start leaves
  // `result` with no output and its default exit code.
  if (!process.waitForStarted(static_cast<int>(kWaitTimeout.count()))) return result;
  // A command that outlives `timeout` is killed and reaped; its output is dropped.
  if (!process.waitForFinished(static_cast<int>(timeout.count()))) {
    process.kill();
    process.waitForFinished();
    return result;
  }
  result.output = process.readAllStandardOutput().toStdString();
  result.errors = process.readAllStandardError().toStdString();
  // A program that crashed has no exit code to report, so the default stays.
  if (process.exitStatus() == QProcess::NormalExit) result.exit_code = process.exitCode();
  return result;
}

// The failure is non-fatal: the test goes on, and the caller may still look at the returned false.
bool RunTool(const QStringList& command) {
  const CommandResult result = RunCommand(command);
  if (result.exit_code == 0) return true;
  ADD_FAILURE() << "`" << command.join(' ').toStdString() << "` failed with " << result.exit_code
                << ": " << result.errors;
  return false;
}

// Hexadecimal with a "0x" prefix, the form xprop, xwininfo and xdotool accept: 4194310 becomes
// "0x400006".
QString Hex(WindowId window) { return QStringLiteral("0x%1").arg(window, 0, 16); }

std::optional<long> ParseWindowId(const std::string& text) {
  const std::optional<long> number = ParseNumber(text);
  // Window id 0 is rejected just like text that holds no number.
  if (!number || *number == 0) return std::nullopt;
  return number;
}

std::vector<WindowId> ClientList() {
  std::vector<WindowId> windows;
  // "_NET_CLIENT_LIST(WINDOW): window id # 0x400006, 0x40000d"
  const CommandResult result = RunCommand({"xprop", "-root", "_NET_CLIENT_LIST"});
  const std::size_t hash = result.output.find("# ");
  if (hash == std::string::npos) return windows;
  for (const std::string& item : SplitList(result.output.substr(hash + 2))) {
    // An item that holds no number is skipped rather than kept as 0.
    if (const std::optional<long> window = ParseNumber(item)) {
      windows.push_back(static_cast<WindowId>(*window));
    }
  }
  return windows;
}

// Used where the manager keeps no _NET_CLIENT_LIST: it finds clients by the WM_STATE the manager
// sets on them.
std::vector<WindowId> WindowsWithWmState() {
  std::vector<WindowId> windows;
  const Connection x;
  if (!x.ok()) return windows;
  const xcb_atom_t wm_state = x.Atom("WM_STATE");
  // Clients are children of the root or of a frame, or one level deeper
  // where a frame holds a second box.
  std::vector<std::pair<xcb_window_t, int>> pending = {{x.Root(), 0}};
  while (!pending.empty()) {
    // Depth-first walk. The root is depth 0, and windows are descended only while their depth is
    // below 2, so clients up to three levels under the root are found: for root → frame → box →
    // client, the frame is pushed at 1, the box at 2, and the client among the box's children is
    // found.
    const auto [window, depth] = pending.back();
    pending.pop_back();
    for (xcb_window_t child : x.Children(window)) {
      const std::vector<uint32_t> state = x.Property(child, wm_state);
      // Only Normal (1) and Iconic (3) count; a Withdrawn window is treated like any other window
      // and descended if its depth allows.
      if (!state.empty() && (state.front() == 1 || state.front() == 3)) {
        windows.push_back(child);
      } else if (depth < 2) {
        pending.emplace_back(child, depth + 1);
      }
    }
  }
  return windows;
}

std::vector<WindowId> ManagedWindows() {
  return CurrentWindowManager().CannotDo(Limit::kNoWindowList) ? WindowsWithWmState()
                                                               : ClientList();
}

std::vector<WindowId> StackingOrder() {
  const Connection x;
  if (!x.ok()) return {};
  // The server lists the children from the bottom up.
  const std::vector<xcb_window_t> children = x.Children(x.Root());
  // Reversed, so the topmost window comes first.
  return {children.rbegin(), children.rend()};
}

std::string WindowTitle(WindowId window) {
  // xdotool ends the name with a newline, which is removed; a failing call gives an empty title.
  std::string title = RunCommand({"xdotool", "getwindowname", Hex(window)}).output;
  if (!title.empty() && title.back() == '\n') title.pop_back();
  return title;
}

std::vector<std::string> AtomProperty(WindowId window, const char* property) {
  // Every value item is kept as text: "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL"
  // gives {"_NET_WM_WINDOW_TYPE_NORMAL"}.
  const std::optional<std::string> value = XpropValue({"xprop", "-id", Hex(window), property});
  return value ? SplitList(*value) : std::vector<std::string>{};
}

std::vector<long> CardinalProperty(WindowId window, const char* property) {
  std::vector<long> numbers;
  for (const std::string& item : AtomProperty(window, property)) {
    // "4, 4, 20, 4" gives {4, 4, 20, 4}; an item that holds no number becomes -1 so later items
    // keep their positions.
    numbers.push_back(ParseNumber(item).value_or(-1));
  }
  return numbers;
}

std::vector<long> RootCardinalProperty(const char* property) {
  std::vector<long> numbers;
  if (const std::optional<std::string> value = XpropValue({"xprop", "-root", property})) {
    for (const std::string& item : SplitList(*value)) {
      numbers.push_back(ParseNumber(item).value_or(-1));
    }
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
  // xprop prints "window state: Normal", so this returns the state's name, or an empty string when
  // WM_STATE is missing.
  return FieldAfter(RunCommand({"xprop", "-id", Hex(window), "WM_STATE"}).output, "window state:");
}

std::string MapState(WindowId window) {
  return FieldAfter(RunCommand({"xwininfo", "-id", Hex(window)}).output, "Map State:");
}

Rect WindowGeometry(WindowId window) {
  const std::string info = RunCommand({"xwininfo", "-id", Hex(window)}).output;
  // Each field is -1 when xwininfo fails or lacks that label, so a window that is gone compares
  // unequal to any real geometry.
  const auto field = [&info](const char* label) {
    return static_cast<int>(NumberField(info, label));
  };
  return {field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"),
          field("Height:")};
}

// Climbs the parent chain until the next parent is the root: the result is the root's child that
// holds `window`, or `window` itself when it is a top-level window.
WindowId FrameWindow(WindowId window) {
  for (int depth = 0; depth < 16; ++depth) {
    const std::string tree = RunCommand({"xwininfo", "-tree", "-id", Hex(window)}).output;
    const long root = NumberField(tree, "Root window id:");
    const long parent = NumberField(tree, "Parent window id:");
    // -1 from a failing xwininfo also stops the climb here.
    if (parent <= 0 || parent == root) return window;
    window = static_cast<WindowId>(parent);
  }
  // The 16-level bound stops the climb even when the parent chain is not read as expected.
  return window;
}

Rect FrameGeometry(WindowId window) { return WindowGeometry(FrameWindow(window)); }

// The predicate is checked before the deadline, so it is called at least once, and a success found
// after the deadline still returns true.
bool WaitFor(const std::function<bool()>& predicate, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!predicate()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

// The predicate must hold at every poll for `duration`, and once more at the end; even a zero
// duration checks it twice.
bool Holds(const std::function<bool()>& predicate, std::chrono::milliseconds duration) {
  const auto deadline = std::chrono::steady_clock::now() + duration;
  do {
    if (!predicate()) return false;
    std::this_thread::sleep_for(kPollInterval);
  } while (std::chrono::steady_clock::now() < deadline);
  return predicate();
}

// Create the watch before the action that makes a client send the message: only messages that
// arrive after the selection below are seen.
RootMessageWatch::RootMessageWatch()
    : connection_(
          xcb_connect(ToolEnvironment().value("DISPLAY").toLocal8Bit().constData(), nullptr)) {
  if (xcb_connection_has_error(connection_)) return;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  // Messages to the window manager are sent to the root window with
  // SubstructureNotify among the masks: every client selecting it sees them.
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  // Replaces this connection's own event mask on the root; other clients' selections are not
  // affected.
  xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
  // A round trip: the selection is in force once the reply is here.
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

RootMessageWatch::~RootMessageWatch() { xcb_disconnect(connection_); }

// Messages that come before this call but after construction are still queued and are found here.
bool RootMessageWatch::WaitForMessage(const char* type, std::chrono::milliseconds timeout) {
  if (xcb_connection_has_error(connection_)) {
    ADD_FAILURE() << "no connection to " << ToolEnvironment().value("DISPLAY").toStdString();
    return false;
  }
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(type)), type),
      nullptr);
  // Any queued client message of another type, and every other event, is read and discarded.
  const xcb_atom_t wanted = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(atom);
  return WaitFor(
      [&] {
        bool seen = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
          // The top bit of the response type marks events sent through SendEvent, as client
          // messages to the root are; masking it lets such events match.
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

// The connection that owns the panel window; ending it when the panel is destroyed makes the
// server destroy the window too.
struct Panel::State {
  Connection x;
  xcb_window_t window = 0;
};

Panel::Panel(int height) : state_(std::make_unique<State>()) {
  const Connection& x = state_->x;
  // With no connection the panel has window 0.
  if (!x.ok()) return;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x.get())).data;
  const uint32_t width = screen->width_in_pixels;
  const auto strip = static_cast<uint32_t>(height);
  state_->window = xcb_generate_id(x.get());
  // A dark grey strip, drawn by the server itself.
  const uint32_t background = 0x404040;
  // The strip sits at the screen's bottom: on a 1024x768 screen with a height of 30 it spans 0,738
  // to 1023,767.
  xcb_create_window(x.get(), XCB_COPY_FROM_PARENT, state_->window, screen->root, 0,
                    static_cast<int16_t>(screen->height_in_pixels - height),
                    static_cast<uint16_t>(width), static_cast<uint16_t>(strip), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                    &background);
  // Writes `values` as format-32 items of `type`, replacing any earlier value.
  const auto set = [&](const char* property, xcb_atom_t type, std::vector<uint32_t> values) {
    xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, state_->window, x.Atom(property), type, 32,
                        static_cast<uint32_t>(values.size()), values.data());
  };
  set("_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, {x.Atom("_NET_WM_WINDOW_TYPE_DOCK")});
  // On every desktop.
  set("_NET_WM_DESKTOP", XCB_ATOM_CARDINAL, {0xFFFFFFFF});
  // Where it stands, or the manager places it as it places windows:
  // WM_NORMAL_HINTS with USPosition and USSize and the geometry in the
  // obsolete fields, and no other hints.
  constexpr uint32_t kUserPositionAndSize = 1 | 2;
  // The WM_SIZE_HINTS layout has 18 items: flags, then x, y, width and height; x stays 0 and every
  // other hint stays unset.
  std::vector<uint32_t> hints(18, 0);
  hints[0] = kUserPositionAndSize;
  hints[2] = screen->height_in_pixels - strip;
  hints[3] = width;
  // On a 768-pixel screen with a 30-pixel strip, y is 738.
  hints[4] = strip;
  set("WM_NORMAL_HINTS", XCB_ATOM_WM_SIZE_HINTS, hints);
  // Left, right, top and bottom; the partial strut adds where along its edge
  // each one lies: the whole bottom edge.
  set("_NET_WM_STRUT", XCB_ATOM_CARDINAL, {0, 0, 0, strip});
  set("_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL, {0, 0, 0, strip, 0, 0, 0, 0, 0, 0, 0, width - 1});
  // WM_NAME is written without the terminating NUL: 5 bytes.
  constexpr char kName[] = "panel";
  xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, state_->window, XCB_ATOM_WM_NAME,
                      XCB_ATOM_STRING, 8, sizeof kName - 1, kName);
  xcb_map_window(x.get(), state_->window);
  // Flushes so the requests reach the server before the constructor returns; nothing here waits
  // for the manager to act on them.
  xcb_flush(x.get());
}

Panel::~Panel() = default;

WindowId Panel::Window() const { return state_->window; }

// State shared between the test thread and the reader thread; only `text` is written after the
// thread starts, and it is guarded by `mutex`.
struct WindowEventLog::State {
  Connection x;
  std::vector<std::pair<WindowId, std::string>> windows;
  // Times in the log are counted from the moment the log was created.
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  mutable std::mutex mutex;
  std::string text;
  std::atomic<bool> stop = false;
  std::thread reader;

  // A window missing from `windows`, such as one only named in an event, shows as its hex id.
  std::string NameOf(xcb_window_t window) const {
    for (const auto& [id, name] : windows) {
      if (id == window) return name;
    }
    return Hex(window).toStdString();
  }

  // Reads each event as it comes, so that the values it records are the
  // ones the window manager has just written.
  void Read() {
    const xcb_atom_t wm_state = x.Atom("WM_STATE");
    const xcb_atom_t net_wm_state = x.Atom("_NET_WM_STATE");
    // Waits on the connection's socket between events, 20 ms at a time, so a stop request is
    // noticed within about 20 ms even when no event comes.
    pollfd descriptor{xcb_get_file_descriptor(x.get()), POLLIN, 0};
    while (!stop) {
      xcb_generic_event_t* event = xcb_poll_for_event(x.get());
      if (!event) {
        // A broken connection ends the reader; the log keeps the lines written so far.
        if (xcb_connection_has_error(x.get())) return;
        poll(&descriptor, 1, 20);
        continue;
      }
      std::string line;
      switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY:
          line = NameOf(reinterpret_cast<xcb_map_notify_event_t*>(event)->window) + " mapped";
          break;
        case XCB_UNMAP_NOTIFY:
          line = NameOf(reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window) + " unmapped";
          break;
        case XCB_PROPERTY_NOTIFY: {
          const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
          if (notify->atom == wm_state) {
            line = NameOf(notify->window) + " WM_STATE " +
                   WmStateName(x.Property(notify->window, wm_state));
          } else if (notify->atom == net_wm_state) {
            line = NameOf(notify->window) + " _NET_WM_STATE {";
            for (uint32_t atom : x.Property(notify->window, net_wm_state)) {
              // The common prefix is cut: "_NET_WM_STATE_MAXIMIZED_VERT" is logged as
              // "MAXIMIZED_VERT".
              line += " " + x.AtomName(atom).substr(std::strlen("_NET_WM_STATE_"));
            }
            line += " }";
          }
          break;
        }
        default:
          break;
      }
      std::free(event);
      // Changes to other properties, and other events, leave no line.
      if (line.empty()) continue;
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - start)
                          .count();
      const std::lock_guard lock(mutex);
      // A line reads like "  152 ms: editor mapped".
      text += "  " + std::to_string(ms) + " ms: " + line + "\n";
    }
  }
};

WindowEventLog::WindowEventLog(std::vector<std::pair<WindowId, std::string>> windows)
    : state_(std::make_unique<State>()) {
  state_->windows = std::move(windows);
  if (!state_->x.ok()) return;
  // StructureNotify brings the window's own map and unmap events; PropertyChange brings the
  // WM_STATE and _NET_WM_STATE changes.
  const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
  for (const auto& [window, name] : state_->windows) {
    xcb_change_window_attributes(state_->x.get(), static_cast<xcb_window_t>(window),
                                 XCB_CW_EVENT_MASK, &mask);
  }
  // A round trip: the selection is in force once the reply is here.
  std::free(
      xcb_get_input_focus_reply(state_->x.get(), xcb_get_input_focus(state_->x.get()), nullptr));
  // The thread holds a raw pointer to the State; the destructor joins it before `state_` is
  // destroyed.
  state_->reader = std::thread([state = state_.get()] { state->Read(); });
}

// The reader sees the stop flag at its next poll; joining waits for it so the connection is not
// closed under it.
WindowEventLog::~WindowEventLog() {
  state_->stop = true;
  if (state_->reader.joinable()) state_->reader.join();
}

std::string WindowEventLog::Text() const {
  const std::lock_guard lock(state_->mutex);
  // An empty log still prints a line, so a failure message shows that no event came.
  return state_->text.empty() ? "  (nothing)\n" : state_->text;
}

// Delivers synthetic button 1 press and release events with SendEvent to `window`, without moving
// the real pointer.
void SendClick(WindowId window, Point point) {
  const Connection x;
  if (!x.ok()) {
    ADD_FAILURE() << "no connection to " << ToolEnvironment().value("DISPLAY").toStdString();
    return;
  }
  const auto id = static_cast<xcb_window_t>(window);
  // The click's root coordinates are needed in the events; a translation that fails means the
  // window no longer exists.
  xcb_translate_coordinates_reply_t* on_root = xcb_translate_coordinates_reply(
      x.get(),
      xcb_translate_coordinates(x.get(), id, x.Root(), static_cast<int16_t>(point.x),
                                static_cast<int16_t>(point.y)),
      nullptr);
  if (!on_root) {
    ADD_FAILURE() << "window " << Hex(window).toStdString() << " is gone";
    return;
  }
  for (const bool press : {true, false}) {
    xcb_button_press_event_t event{};
    event.response_type = press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
    event.detail = 1;
    event.time = XCB_CURRENT_TIME;
    event.root = x.Root();
    event.event = id;
    event.root_x = on_root->dst_x;
    event.root_y = on_root->dst_y;
    event.event_x = static_cast<int16_t>(point.x);
    event.event_y = static_cast<int16_t>(point.y);
    // On release the state carries the button 1 mask, as it would for a button that was held.
    event.state = press ? 0 : XCB_BUTTON_MASK_1;
    event.same_screen = 1;
    // Propagation is on, so an event that `window` does not select goes up to its ancestors.
    xcb_send_event(x.get(), 1, id,
                   press ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE,
                   reinterpret_cast<const char*>(&event));
  }
  std::free(on_root);
  // A round trip: both events have reached the server once this returns.
  std::free(xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr));
}

void ClickAt(Point point) {
  // Unlike SendClick, this moves the real pointer before the click.
  RunTool(
      {"xdotool", "mousemove", QString::number(point.x), QString::number(point.y), "click", "1"});
}

// The watch is made before the press, so the _NET_WM_MOVERESIZE request that the press makes the
// program send is not missed.
void Drag(Point from, Point to, WindowId watched) {
  const Rect before = WindowGeometry(watched);
  RootMessageWatch messages;
  MovePointer(from);
  RunTool({"xdotool", "mousedown", "1"});
  messages.WaitForMessage("_NET_WM_MOVERESIZE");
  HoldPointerUntilStill(to, watched, before);
  // The button goes up only after the watched window has changed and then stayed still.
  RunTool({"xdotool", "mouseup", "1"});
}

void DragCaption(Point from, Point to, WindowId watched) {
  const Rect before = WindowGeometry(watched);
  MovePointer(from);
  RunTool({"xdotool", "mousedown", "1"});
  // A hand's first motion is a pixel, and some managers take the motion
  // that starts a move for its origin (fluxbox); others start it only once
  // the pointer has gone a few pixels from the press. The pointer goes the
  // rest of the way in steps.
  MovePointer({from.x + (to.x > from.x ? 1 : -1), from.y});
  // Steps 1 to 7 each cover an eighth of the way, rounded toward zero: from (100,10) to (300,10)
  // the pointer visits (101,10), then (125,10), (150,10) and on to (275,10), and
  // HoldPointerUntilStill takes it to (299,10) and (300,10).
  for (int step = 1; step < kCaptionDragSteps; ++step) {
    MovePointer({from.x + (to.x - from.x) * step / kCaptionDragSteps,
                 from.y + (to.y - from.y) * step / kCaptionDragSteps});
  }
  HoldPointerUntilStill(to, watched, before);
  // The release comes once the frame has settled; the before-geometry was read before the press,
  // so any change since counts.
  RunTool({"xdotool", "mouseup", "1"});
}

}  // namespace myslemer::wm_test
