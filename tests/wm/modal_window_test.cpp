// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz and about windows, shown modally from the start window, under the
// run's window manager: where they open, what the window manager may do to
// them, and how their own buttons take them off the screen.
#include <cstdlib>
#include <functional>
#include <optional>
#include <tuple>

#include "desktop.h"
#include "program_under_wm.h"

namespace myslemer::wm_test {
namespace {

constexpr Point CentredFrame(int outer_width, int outer_height) {
  return {(XSession::kScreenWidth - outer_width) / 2, (XSession::kScreenHeight - outer_height) / 2};
}

class ModalWindowTest;

// A window the start window opens, with what its opening must look like.
struct ModalWindow {
  const char* name;
  std::optional<WindowId> (ProgramUnderWm::*open)();
  std::string title;   // right after opening
  Point frame_origin;  // its outer size (on the classic frame) centred on the screen
  int client_width;
  int client_height;
  // Takes the window off the screen with its own button.
  void (ProgramUnderWm::*dismiss)(WindowId window);
};

// Test names and failure messages show the case by its name.
void PrintTo(const ModalWindow& param, std::ostream* out) { *out << param.name; }

const ModalWindow kQuiz{
    "Quiz", &ProgramUnderWm::OpenQuiz,       QuestionTitle(1), CentredFrame(327, 272), 319,
    245,    &ProgramUnderWm::CloseResultPage};
const ModalWindow kAbout{
    "About", &ProgramUnderWm::OpenAbout,     kAboutTitle, CentredFrame(284, 251), 276,
    224,     &ProgramUnderWm::ClickAboutExit};

// A request to the window manager to change a fixed-size window's size.
struct SizeRequest {
  const char* name;
  QStringList (*command)(WindowId window);
};

void PrintTo(const SizeRequest& param, std::ostream* out) { *out << param.name; }

const SizeRequest kSizeRequests[] = {
    {"Resize",
     [](WindowId window) {
       return QStringList{"xdotool", "windowsize", Hex(window), "500", "400"};
     }},
    {"Maximize",
     [](WindowId window) {
       return QStringList{"wmctrl",    "-i", "-r",
                          Hex(window), "-b", "add,maximized_vert,maximized_horz"};
     }},
    {"Fullscreen",
     [](WindowId window) {
       return QStringList{"wmctrl", "-i", "-r", Hex(window), "-b", "add,fullscreen"};
     }},
};

// What the tests of every modal window do besides opening it.
class ModalWindowFixture : public ProgramUnderWm {
 protected:
  // Asks the window manager for `request` on `window`, shown as `modal`: the
  // window must keep its client size and its place, whatever the manager
  // advertises.
  void ExpectRequestRefused(WindowId window, const ModalWindow& modal,
                            const SizeRequest& request) const;
  // Takes `window`, shown as `modal`, off the screen with its own button and
  // waits until the window manager has forgotten it.
  void DismissWindow(const ModalWindow& modal, WindowId window) {
    (this->*modal.dismiss)(window);
    ASSERT_TRUE(WaitFor([&] {
      return MapState(window) == "IsUnMapped" && !Contains(ProgramWindows(), window);
    })) << "map state "
        << MapState(window);
    EXPECT_TRUE(Holds([&] { return IsRunning() && IsOnScreen(start_window_); }));
  }
};

class ModalWindowTest : public ModalWindowFixture,
                        public ::testing::WithParamInterface<ModalWindow> {
 protected:
  std::optional<WindowId> Open() { return (this->*GetParam().open)(); }
  // The actions the manager offers on `window`, once it has published them;
  // none if it does not in time.
  std::vector<std::string> AllowedActions(WindowId window) {
    std::vector<std::string> actions;
    const bool published = WaitFor([&] {
      actions = AtomProperty(window, "_NET_WM_ALLOWED_ACTIONS");
      return !actions.empty();
    });
    return published ? actions : std::vector<std::string>{};
  }
  void Dismiss(WindowId window) { DismissWindow(GetParam(), window); }
  // Выход on the start window must do nothing while `window` is shown.
  void ExpectStartWindowDisabled(WindowId window) {
    ASSERT_TRUE(MoveOffStartWindow(window));
    ClickControl(start_window_, kStartExitButton);
    EXPECT_TRUE(Holds([&] { return IsRunning() && IsShownAs(window, GetParam().title); }))
        << "Выход on the start window worked during the display";
  }
};

TEST_P(ModalWindowTest, OpensCentredInFrontOfTheStartWindow) {
  SKIP_IF_MANAGER_CANNOT(Limit::kIgnoresPositions);
  const ModalWindow& expected = GetParam();
  const std::optional<WindowId> window = Open();
  ASSERT_TRUE(window) << "no window \"" << expected.title << "\"";

  // Frames differ from manager to manager; the point the program asks for
  // is where the top-left corner of the frame goes.
  const Point origin = OuterFrame(*window).TopLeft();
  const int slack = CurrentWindowManager().frame_origin_slack;
  EXPECT_LE(std::abs(origin.x - expected.frame_origin.x), slack) << origin;
  EXPECT_LE(std::abs(origin.y - expected.frame_origin.y), slack) << origin;
  EXPECT_TRUE(IsInFrontOf(*window, start_window_));
}

TEST_P(ModalWindowTest, IsOwnedAndOutOfTaskbarAndPager) {
  const std::optional<WindowId> window = Open();
  ASSERT_TRUE(window);
  EXPECT_EQ(WindowProperty(*window, "WM_TRANSIENT_FOR"), ProgramInTaskbar());
  // What a taskbar then shows is StartUpTest.OnlyTheInvisibleOwnerIsInTheTaskbar's
  // business; here the marks, where the manager keeps them.
  if (!CurrentWindowManager().CannotDo(Limit::kRewritesNetWmState)) {
    const std::vector<std::string> states = AtomProperty(*window, "_NET_WM_STATE");
    EXPECT_TRUE(Contains(states, "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_TRUE(Contains(states, "_NET_WM_STATE_SKIP_PAGER"));
  }
  const Rect client = WindowGeometry(*window);
  EXPECT_EQ(client.width, GetParam().client_width);
  EXPECT_EQ(client.height, GetParam().client_height);
}

TEST_P(ModalWindowTest, OffersNeitherResizeNorMaximize) {
  SKIP_IF_MANAGER_CANNOT(Limit::kNoAllowedActions);
  const std::optional<WindowId> window = Open();
  ASSERT_TRUE(window);
  const std::vector<std::string> actions = AllowedActions(*window);
  ASSERT_FALSE(actions.empty()) << "no actions published";
  for (const char* action :
       {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
    EXPECT_FALSE(Contains(actions, action)) << action << " is offered";
  }
}

TEST_P(ModalWindowTest, WindowManagerCloseDoesNothing) {
  SKIP_IF_MANAGER_CANNOT(Limit::kIgnoresCloseRequests);
  const ModalWindow& expected = GetParam();
  const std::optional<WindowId> window = Open();
  ASSERT_TRUE(window);

  AskToClose(*window);
  EXPECT_TRUE(Holds([&] { return IsRunning() && IsShownAs(*window, expected.title); }))
      << "map state " << MapState(*window) << ", title \"" << WindowTitle(*window) << "\"";
  // The modal display goes on: the start window still takes no clicks.
  ExpectStartWindowDisabled(*window);
}

TEST_P(ModalWindowTest, MinimizingItKeepsTheProgramTogether) {
  // The window has no minimize box. Some managers offer a minimize command
  // anyway (openbox), others obey a request from elsewhere, such as a pager,
  // or refuse it (mutter). Nothing may be lost either way: the windows are
  // minimized together or not at all, and stay so; the taskbar entry brings
  // every window back, the modal window active and in front, the start
  // window still disabled. Where the manager offers the command, it
  // minimizes the whole program.
  SKIP_IF_MANAGER_CANNOT(Limit::kNoIconify);
  const ModalWindow& expected = GetParam();
  const std::optional<WindowId> window = Open();
  ASSERT_TRUE(window);
  const bool offered =
      Contains(AtomProperty(*window, "_NET_WM_ALLOWED_ACTIONS"), "_NET_WM_ACTION_MINIMIZE");
  const std::vector<WindowId> shown = {*window, start_window_};
  const WindowEventLog log({{taskbar_entry_, kTaskbarEntryTitle},
                            {start_window_, kStartTitle},
                            {*window, expected.title}});
  const auto describe = [&] {
    std::string text = offered ? "Minimize offered; " : "Minimize not offered; ";
    for (WindowId each : shown) {
      text += WindowTitle(each) + ": WM_STATE " + WmState(each) + ", " + MapState(each) + "; ";
    }
    return text + "events:\n" + log.Text();
  };
  const auto together = [&] {
    bool all_minimized = true;
    bool all_shown = true;
    for (WindowId each : shown) {
      const bool on_screen = IsOnScreen(each);
      all_minimized = all_minimized && !on_screen && WmState(each) == "Iconic";
      all_shown = all_shown && on_screen && WmState(each) == "Normal";
    }
    return all_minimized || (!offered && all_shown);
  };

  RunTool({"xdotool", "windowminimize", Hex(*window)});
  EXPECT_TRUE(WaitFor([&] { return together() && Holds(together); })) << describe();
  ASSERT_TRUE(IsRunning());

  RunTool({"xdotool", "windowactivate", Hex(ProgramInTaskbar())});
  for (WindowId each : shown) {
    EXPECT_TRUE(WaitFor([&] { return WmState(each) == "Normal" && IsOnScreen(each); }))
        << describe();
  }
  EXPECT_TRUE(WaitFor([&] { return RootWindowProperty("_NET_ACTIVE_WINDOW") == *window; }))
      << "active: " << Hex(RootWindowProperty("_NET_ACTIVE_WINDOW").value_or(0)).toStdString()
      << "; " << describe();
  EXPECT_TRUE(IsInFrontOf(*window, start_window_));
  EXPECT_EQ(WindowTitle(*window), expected.title);
  ExpectStartWindowDisabled(*window);
}

TEST_P(ModalWindowTest, OwnButtonHidesItAndStartWindowOpensItAgain) {
  const std::optional<WindowId> window = Open();
  ASSERT_TRUE(window);
  ASSERT_NO_FATAL_FAILURE(Dismiss(*window));

  // The start window takes clicks again.
  const std::optional<WindowId> reopened = Open();
  ASSERT_TRUE(reopened) << "no window \"" << GetParam().title << "\" after reopening";
  EXPECT_EQ(*reopened, *window);
}

TEST_P(ModalWindowTest, ReopensWhereItWasMoved) {
  SKIP_IF_MANAGER_CANNOT(Limit::kIgnoresPositions);
  const std::optional<WindowId> window = Open();
  ASSERT_TRUE(window);
  RunTool({"xdotool", "windowmove", Hex(*window), "100", "120"});
  // Where the window comes to rest: a person lets go of it before reaching
  // for its button, and the program hears of the move meanwhile.
  Point moved_to;
  ASSERT_TRUE(WaitFor([&] {
    moved_to = OuterFrame(*window).TopLeft();
    return moved_to != GetParam().frame_origin &&
           Holds([&] { return OuterFrame(*window).TopLeft() == moved_to; });
  }));
  ASSERT_NO_FATAL_FAILURE(Dismiss(*window));

  const std::optional<WindowId> reopened = Open();
  ASSERT_TRUE(reopened);
  // A compositing manager may take a moment to place the frame.
  EXPECT_TRUE(WaitFor([&] { return OuterFrame(*reopened).TopLeft() == moved_to; }))
      << "reopened at " << OuterFrame(*reopened).TopLeft() << ", moved to " << moved_to;
}

INSTANTIATE_TEST_SUITE_P(Windows, ModalWindowTest, ::testing::Values(kQuiz, kAbout),
                         [](const ::testing::TestParamInfo<ModalWindow>& param_info) {
                           return param_info.param.name;
                         });

void ModalWindowFixture::ExpectRequestRefused(WindowId window, const ModalWindow& modal,
                                              const SizeRequest& request) const {
  const Rect fixed{0, 0, modal.client_width, modal.client_height};
  const auto client_size = [&] {
    const Rect client = WindowGeometry(window);
    return Rect{0, 0, client.width, client.height};
  };
  ASSERT_EQ(client_size(), fixed);
  const Rect client_before = WindowGeometry(window);
  const Rect frame_before = OuterFrame(window);
  // The frame too: a manager that took it away for full screen draws it
  // again, around the client where it stood.
  const auto as_before = [&] {
    if (CurrentWindowManager().CannotDo(Limit::kIgnoresPositions)) {
      return client_size() == fixed;
    }
    return WindowGeometry(window) == client_before && OuterFrame(window) == frame_before;
  };

  RunTool(request.command(window));
  // The manager answers at once; a window that puts its size and place back
  // itself may take a moment, after which they must stay.
  EXPECT_TRUE(WaitFor([&] { return Holds(as_before); }))
      << request.name << ": the client is " << WindowGeometry(window) << ", was " << client_before
      << "; the frame is " << OuterFrame(window) << ", was " << frame_before << "; _NET_WM_STATE "
      << ::testing::PrintToString(AtomProperty(window, "_NET_WM_STATE"));
  EXPECT_TRUE(IsShownAs(window, modal.title));
}

// The window and the request, each by its name.
using SizeCase = std::tuple<ModalWindow, SizeRequest>;

class ModalWindowSizeTest : public ModalWindowFixture,
                            public ::testing::WithParamInterface<SizeCase> {};

// Whatever the manager advertises, the window keeps its client size and its
// place when the manager is asked to resize, maximize or fullscreen it.
TEST_P(ModalWindowSizeTest, KeepsItsClientSizeAndPlace) {
  const auto& [window_case, request] = GetParam();
  const std::optional<WindowId> window = (this->*window_case.open)();
  ASSERT_TRUE(window);
  ExpectRequestRefused(*window, window_case, request);
}

INSTANTIATE_TEST_SUITE_P(Requests, ModalWindowSizeTest,
                         ::testing::Combine(::testing::Values(kQuiz, kAbout),
                                            ::testing::ValuesIn(kSizeRequests)),
                         [](const ::testing::TestParamInfo<SizeCase>& param_info) {
                           return std::string(std::get<0>(param_info.param).name) +
                                  std::get<1>(param_info.param).name;
                         });

// How a person moves a window: by its caption bar, or through a tool that
// asks the window manager.
struct PersonMove {
  const char* name;
  // Moves `window` so that its frame's top-left corner goes to `to`.
  void (*apply)(WindowId window, Point to);
  // Where the window may come to rest: its frame at `to`, give or take the
  // manager's slack.
  bool (*rests_at)(WindowId window, Point to);
  // What the manager must be able to do for it.
  std::optional<Limit> needs;
};

void PrintTo(const PersonMove& param, std::ostream* out) { *out << param.name; }

bool Near(Point point, Point to, int slack) {
  return std::abs(point.x - to.x) <= slack && std::abs(point.y - to.y) <= slack;
}

const PersonMove kPersonMoves[] = {
    {"CaptionDrag",
     [](WindowId window, Point to) {
       // The pointer on the caption bar, midway across and between the
       // frame's top and the client's.
       const Rect frame = OuterFrame(window);
       const Rect client = WindowGeometry(window);
       const Point from{frame.x + frame.width / 2, (frame.y + client.y) / 2};
       DragCaption(from, {from.x + to.x - frame.x, from.y + to.y - frame.y}, window);
     },
     [](WindowId window, Point to) {
       const WindowManager& manager = CurrentWindowManager();
       return Near(OuterFrame(window).TopLeft(), to,
                   manager.frame_origin_slack + manager.drag_slack);
     },
     Limit::kNoCompositorPointer},
    {"MoveRequest",
     [](WindowId window, Point to) {
       RunTool(
           {"xdotool", "windowmove", Hex(window), QString::number(to.x), QString::number(to.y)});
     },
     // The request names the window; the manager places the frame or, for a
     // window that asks for static gravity, the client at the point.
     [](WindowId window, Point to) {
       const int slack = CurrentWindowManager().frame_origin_slack;
       return Near(OuterFrame(window).TopLeft(), to, slack) ||
              Near(WindowGeometry(window).TopLeft(), to, slack);
     },
     std::nullopt},
};

// Where the person moves the window, one place after each refused request:
// clear of the screen's edges and of the start window's, which some
// managers make a moving window stick to.
constexpr Point kMoveTargets[] = {{150, 90}, {90, 150}};

using MoveCase = std::tuple<ModalWindow, SizeRequest, PersonMove>;

class ModalWindowMoveTest : public ModalWindowFixture,
                            public ::testing::WithParamInterface<MoveCase> {};

// The person's next step after a refused request: the window goes where it
// is moved and stays there, through another refused request, and opens
// there at its next showing.
TEST_P(ModalWindowMoveTest, MovesAfterARefusedRequestAndReopensThere) {
  SKIP_IF_MANAGER_CANNOT(Limit::kIgnoresPositions);
  const auto& [window_case, request, move] = GetParam();
  if (const char* reason = move.needs ? CurrentWindowManager().CannotDo(*move.needs) : nullptr) {
    GTEST_SKIP() << CurrentWindowManager().name << " cannot do this: " << reason;
  }
  const std::optional<WindowId> window = (this->*window_case.open)();
  ASSERT_TRUE(window);
  Point moved_to;
  for (const Point to : kMoveTargets) {
    ASSERT_NO_FATAL_FAILURE(ExpectRequestRefused(*window, window_case, request));
    const Point from = OuterFrame(*window).TopLeft();
    move.apply(*window, to);
    // Where it comes to rest, once the program has heard of the move.
    EXPECT_TRUE(WaitFor([&] {
      moved_to = OuterFrame(*window).TopLeft();
      return moved_to != from && move.rests_at(*window, to) &&
             Holds([&] { return OuterFrame(*window).TopLeft() == moved_to; });
    })) << move.name
        << " to " << to << " after " << request.name << ": the frame is at "
        << OuterFrame(*window).TopLeft() << ", was at " << from;
    EXPECT_EQ(WindowGeometry(*window).width, window_case.client_width);
    EXPECT_EQ(WindowGeometry(*window).height, window_case.client_height);
  }
  ASSERT_NO_FATAL_FAILURE(DismissWindow(window_case, *window));

  const std::optional<WindowId> reopened = (this->*window_case.open)();
  ASSERT_TRUE(reopened);
  // A compositing manager may take a moment to place the frame.
  EXPECT_TRUE(WaitFor([&] { return OuterFrame(*reopened).TopLeft() == moved_to; }))
      << "reopened at " << OuterFrame(*reopened).TopLeft() << ", moved to " << moved_to;
}

INSTANTIATE_TEST_SUITE_P(Moves, ModalWindowMoveTest,
                         ::testing::Combine(::testing::Values(kQuiz, kAbout),
                                            ::testing::ValuesIn(kSizeRequests),
                                            ::testing::ValuesIn(kPersonMoves)),
                         [](const ::testing::TestParamInfo<MoveCase>& param_info) {
                           return std::string(std::get<0>(param_info.param).name) +
                                  std::get<1>(param_info.param).name +
                                  std::get<2>(param_info.param).name;
                         });

using QuizWindowTest = ProgramUnderWm;

TEST_F(QuizWindowTest, PassEndsOnResultAndClosedQuizStartsAgainOnPageOne) {
  const std::optional<WindowId> quiz = OpenQuiz();
  ASSERT_TRUE(quiz);
  const Rect frame = OuterFrame(*quiz);

  ASSERT_TRUE(AnswerAllQuestions(*quiz));
  EXPECT_TRUE(IsShownAs(*quiz, kResultTitle));
  EXPECT_TRUE(SameFrame(OuterFrame(*quiz), frame)) << OuterFrame(*quiz) << " was " << frame;

  ClickControl(*quiz, kResultCloseButton);
  ASSERT_TRUE(WaitFor(
      [&] { return MapState(*quiz) == "IsUnMapped" && !Contains(ProgramWindows(), *quiz); }));
  EXPECT_TRUE(Holds([&] { return IsRunning(); }));

  const std::optional<WindowId> again = OpenQuiz();
  ASSERT_TRUE(again) << "Старт after Закрыть shows no \"" << QuestionTitle(1) << "\"";
  EXPECT_TRUE(SameFrame(OuterFrame(*again), frame)) << OuterFrame(*again) << " was " << frame;
}

// During the quiz the start window is disabled: neither its Выход nor a
// request to close it ends the program. Under Xwayland the start window
// stands for the program in the window list, and a Close from there ends it
// at any time, as the taskbar entry's does elsewhere.
TEST_F(QuizWindowTest, StartWindowIsDisabledDuringQuiz) {
  const std::optional<WindowId> quiz = OpenQuiz();
  ASSERT_TRUE(quiz);
  ASSERT_TRUE(MoveOffStartWindow(*quiz));

  struct Attempt {
    const char* what;
    std::function<void()> make;
    bool closes_the_window;  // a close request, not input
  };
  const Attempt attempts[] = {
      {"click on Выход", [&] { ClickControl(start_window_, kStartExitButton); }, false},
      {"Alt+F4 sent to the start window",
       [&] {
         RunTool({"xdotool", "key", "--window", Hex(start_window_), "alt+F4"});
       },
       false},
      {"Close from the window manager", [&] { AskToClose(start_window_); }, true},
      // Some managers activate a disabled window that is clicked, and their
      // Alt+F4 closes the active window.
      {"click on the start window, then the window manager's Alt+F4",
       [&] {
         const Rect start = WindowGeometry(start_window_);
         Click(start_window_, {start.width / 2, start.height / 2});
         PressKey(start_window_, "alt+F4");
       },
       true}};
  for (const Attempt& attempt : attempts) {
    if (attempt.closes_the_window && OnXWayland()) continue;
    SCOPED_TRACE(attempt.what);
    attempt.make();
    EXPECT_TRUE(Holds([&] {
      return IsRunning() && IsOnScreen(start_window_) && IsShownAs(*quiz, QuestionTitle(1));
    }));
  }
}

// The caption offers only what the window can do: it is moved by its caption
// bar, and neither minimized, maximized nor closed from it. What a manager
// offers there all the same, whatever the window asks, is its own limit.
TEST_P(ModalWindowTest, CaptionOffersNoMinimizeMaximizeOrClose) {
  SKIP_IF_MANAGER_CANNOT(Limit::kNoAllowedActions);
  const std::optional<WindowId> window = Open();
  ASSERT_TRUE(window);
  const std::vector<std::string> actions = AllowedActions(*window);
  ASSERT_FALSE(actions.empty()) << "no actions published";
  EXPECT_TRUE(Contains(actions, "_NET_WM_ACTION_MOVE")) << ::testing::PrintToString(actions);
  struct Action {
    const char* atom;
    std::optional<Limit> offered_anyway;
  };
  const Action forbidden[] = {
      {"_NET_WM_ACTION_MINIMIZE", Limit::kOffersMinimizeAnyway},
      {"_NET_WM_ACTION_MAXIMIZE_HORZ", std::nullopt},
      {"_NET_WM_ACTION_MAXIMIZE_VERT", std::nullopt},
      {"_NET_WM_ACTION_CLOSE", Limit::kOffersCloseOnEveryWindow},
  };
  for (const Action& action : forbidden) {
    if (action.offered_anyway && CurrentWindowManager().CannotDo(*action.offered_anyway)) continue;
    EXPECT_FALSE(Contains(actions, action.atom)) << action.atom << " is offered";
  }
}

}  // namespace
}  // namespace myslemer::wm_test
