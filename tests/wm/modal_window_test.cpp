// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz and about windows, shown modally from the start window, under
// openbox: where they open, what the window manager may do to them, and how
// their own buttons take them off the screen.
#include <functional>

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
  void (ModalWindowTest::*dismiss)(WindowId window);
};

// Test names and failure messages show the case by its name.
void PrintTo(const ModalWindow& param, std::ostream* out) { *out << param.name; }

class ModalWindowTest : public ProgramUnderWm, public ::testing::WithParamInterface<ModalWindow> {
 public:
  void CloseResultPage(WindowId quiz) {
    ASSERT_TRUE(AnswerAllQuestions(quiz));
    ClickControl(quiz, kResultCloseButton);
  }
  void ClickAboutExit(WindowId about) { ClickControl(about, kAboutExitButton); }

 protected:
  std::optional<WindowId> Open() { return (this->*GetParam().open)(); }
};

TEST_P(ModalWindowTest, OpensCentredOwnedAndFixedInSize) {
  const ModalWindow& expected = GetParam();
  const std::optional<WindowId> window = Open();
  ASSERT_TRUE(window) << "no window \"" << expected.title << "\"";

  EXPECT_EQ(FrameGeometry(*window).TopLeft(), expected.frame_origin);
  const Rect client = WindowGeometry(*window);
  EXPECT_EQ(client.width, expected.client_width);
  EXPECT_EQ(client.height, expected.client_height);
  EXPECT_EQ(WindowProperty(*window, "WM_TRANSIENT_FOR"), taskbar_entry_);
  const std::vector<std::string> states = AtomProperty(*window, "_NET_WM_STATE");
  EXPECT_TRUE(Contains(states, "_NET_WM_STATE_SKIP_TASKBAR"));
  EXPECT_TRUE(Contains(states, "_NET_WM_STATE_SKIP_PAGER"));

  const std::vector<std::string> actions = AtomProperty(*window, "_NET_WM_ALLOWED_ACTIONS");
  ASSERT_FALSE(actions.empty());
  for (const char* action :
       {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
    EXPECT_FALSE(Contains(actions, action)) << action << " is offered";
  }
  RunTool({"xdotool", "windowsize", Hex(*window), "500", "400"});
  EXPECT_TRUE(Holds([&] { return WindowGeometry(*window) == client; }))
      << "resized to " << WindowGeometry(*window);
}

TEST_P(ModalWindowTest, WindowManagerCloseDoesNothing) {
  const ModalWindow& expected = GetParam();
  const std::optional<WindowId> window = Open();
  ASSERT_TRUE(window);

  RunTool({"wmctrl", "-c", QString::fromStdString(expected.title)});
  EXPECT_TRUE(Holds([&] { return IsRunning() && IsShownAs(*window, expected.title); }))
      << "map state " << MapState(*window) << ", title \"" << WindowTitle(*window) << "\"";

  // The modal display goes on: the start window still takes no clicks.
  ASSERT_TRUE(MoveOffStartWindow(*window));
  ClickControl(start_window_, kStartExitButton);
  EXPECT_TRUE(Holds([&] { return IsRunning() && IsShownAs(*window, expected.title); }))
      << "Выход on the start window worked during the display";
}

TEST_P(ModalWindowTest, MinimizingItMinimizesTheWholeProgram) {
  // The window has no minimize box, but openbox offers one anyway and
  // iconifies the whole group from the taskbar entry down. Nothing may be
  // lost: the taskbar entry brings every window back, the modal window still
  // in front and the start window still disabled.
  const ModalWindow& expected = GetParam();
  const std::optional<WindowId> window = Open();
  ASSERT_TRUE(window);
  RunTool({"xdotool", "windowminimize", Hex(*window)});
  for (WindowId shown : {*window, start_window_}) {
    EXPECT_TRUE(WaitFor([&] { return WmState(shown) == "Iconic"; }))
        << WindowTitle(shown) << ": WM_STATE " << WmState(shown);
  }
  ASSERT_TRUE(IsRunning());

  RunTool({"xdotool", "windowactivate", Hex(taskbar_entry_)});
  for (WindowId shown : {*window, start_window_}) {
    EXPECT_TRUE(WaitFor([&] {
      return WmState(shown) == "Normal" && MapState(shown) == "IsViewable";
    })) << WindowTitle(shown)
        << ": WM_STATE " << WmState(shown) << ", " << MapState(shown);
  }
  EXPECT_TRUE(WaitFor([&] { return RootWindowProperty("_NET_ACTIVE_WINDOW") == *window; }));
  EXPECT_EQ(WindowTitle(*window), expected.title);

  ASSERT_TRUE(MoveOffStartWindow(*window));
  ClickControl(start_window_, kStartExitButton);
  EXPECT_TRUE(Holds([&] { return IsRunning() && IsShownAs(*window, expected.title); }))
      << "Выход on the start window worked during the display";
}

TEST_P(ModalWindowTest, OwnButtonHidesItAndItReopensWhereItWasMoved) {
  const ModalWindow& expected = GetParam();
  const std::optional<WindowId> window = Open();
  ASSERT_TRUE(window);
  RunTool({"xdotool", "windowmove", Hex(*window), "100", "120"});
  ASSERT_TRUE(WaitFor([&] { return FrameGeometry(*window).TopLeft() != expected.frame_origin; }));
  const Point moved_to = FrameGeometry(*window).TopLeft();

  (this->*expected.dismiss)(*window);
  ASSERT_TRUE(WaitFor([&] {
    return MapState(*window) == "IsUnMapped" && !Contains(ProgramWindows(), *window);
  })) << "map state "
      << MapState(*window);
  EXPECT_TRUE(Holds([&] { return IsRunning() && MapState(start_window_) == "IsViewable"; }));

  // The start window takes clicks again.
  const std::optional<WindowId> reopened = Open();
  ASSERT_TRUE(reopened) << "no window \"" << expected.title << "\" after reopening";
  EXPECT_EQ(*reopened, *window);
  EXPECT_EQ(FrameGeometry(*reopened).TopLeft(), moved_to);
}

INSTANTIATE_TEST_SUITE_P(Windows, ModalWindowTest,
                         ::testing::Values(ModalWindow{"Quiz", &ProgramUnderWm::OpenQuiz,
                                                       QuestionTitle(1), CentredFrame(327, 272),
                                                       319, 245, &ModalWindowTest::CloseResultPage},
                                           ModalWindow{"About", &ProgramUnderWm::OpenAbout,
                                                       kAboutTitle, CentredFrame(284, 251), 276,
                                                       224, &ModalWindowTest::ClickAboutExit}),
                         [](const ::testing::TestParamInfo<ModalWindow>& param_info) {
                           return param_info.param.name;
                         });

using QuizWindowTest = ProgramUnderWm;

TEST_F(QuizWindowTest, PassEndsOnResultAndClosedQuizStartsAgainOnPageOne) {
  const std::optional<WindowId> quiz = OpenQuiz();
  ASSERT_TRUE(quiz);
  const Rect frame = FrameGeometry(*quiz);

  ASSERT_TRUE(AnswerAllQuestions(*quiz));
  EXPECT_TRUE(IsShownAs(*quiz, kResultTitle));
  EXPECT_EQ(FrameGeometry(*quiz), frame);

  ClickControl(*quiz, kResultCloseButton);
  ASSERT_TRUE(WaitFor(
      [&] { return MapState(*quiz) == "IsUnMapped" && !Contains(ProgramWindows(), *quiz); }));
  EXPECT_TRUE(Holds([&] { return IsRunning(); }));

  const std::optional<WindowId> again = OpenQuiz();
  ASSERT_TRUE(again) << "Старт after Закрыть shows no \"" << QuestionTitle(1) << "\"";
  EXPECT_EQ(FrameGeometry(*again), frame);
}

// During the quiz the start window is disabled: neither its Выход nor a
// request to close it ends the program.
TEST_F(QuizWindowTest, StartWindowIsDisabledDuringQuiz) {
  const std::optional<WindowId> quiz = OpenQuiz();
  ASSERT_TRUE(quiz);
  ASSERT_TRUE(MoveOffStartWindow(*quiz));

  struct Attempt {
    const char* what;
    std::function<void()> make;
  };
  const Attempt attempts[] = {
      {"click on Выход", [&] { ClickControl(start_window_, kStartExitButton); }},
      {"Close from the window manager",
       [] {
         RunTool({"wmctrl", "-c", QString::fromStdString(kStartTitle)});
       }},
      {"Alt+F4 sent to the start window",
       [&] {
         RunTool({"xdotool", "key", "--window", Hex(start_window_), "alt+F4"});
       }},
      // openbox activates a disabled window that is clicked, and its Alt+F4
      // closes the active window.
      {"click on the start window, then the window manager's Alt+F4", [&] {
         ClickAt(WindowGeometry(start_window_).Center());
         RunTool({"xdotool", "key", "alt+F4"});
       }}};
  for (const Attempt& attempt : attempts) {
    SCOPED_TRACE(attempt.what);
    attempt.make();
    EXPECT_TRUE(Holds([&] {
      return IsRunning() && MapState(start_window_) == "IsViewable" &&
             IsShownAs(*quiz, QuestionTitle(1));
    }));
  }

  // Only the taskbar entry's Close ends the program.
  RunTool({"wmctrl", "-c", QString::fromStdString(kTaskbarEntryTitle)});
  EXPECT_EQ(WaitForExitCode(), 0);
}

}  // namespace
}  // namespace myslemer::wm_test
