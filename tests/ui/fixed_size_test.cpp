// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz and about windows keep their size whatever the window manager
// does, and stand where the person puts them. They ask the manager not to
// resize or maximize them, but some managers do so all the same; here the
// change comes the way a manager's does, through the native window, which
// the offscreen platform takes as it comes (it knows nothing of the
// widget's fixed size). So does the person's move afterwards.
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <ostream>
#include <tuple>

#include "program_fixture.h"
#include "ui/windows/about_window.h"
#include "ui/windows/quiz_window.h"
#include "ui/windows/start_window.h"
#include "ui/windows/window_set.h"

namespace myslemer {
namespace {

// A window the start window shows, with the size it keeps.
struct FixedWindow {
  const char* name;
  QPushButton* (StartWindow::*button)() const;  // shows the window
  ShellWindow& (*window)(WindowSet& program);
  QSize size;
};

// What a window manager may do to a window of fixed size, through the
// native window.
struct ForcedChange {
  const char* name;
  void (*apply)(QWindow* window);
};

const FixedWindow kQuiz{"Quiz",
                        &StartWindow::StartButton,
                        [](WindowSet& program) -> ShellWindow& { return program.Quiz(); },
                        {319, 245}};
const FixedWindow kAbout{"About",
                         &StartWindow::AboutButton,
                         [](WindowSet& program) -> ShellWindow& { return program.About(); },
                         {276, 224}};

const ForcedChange kChanges[] = {
    {"resized larger", [](QWindow* window) { window->resize(window->size() + QSize(150, 90)); }},
    {"resized smaller", [](QWindow* window) { window->resize(window->size() - QSize(60, 40)); }},
    {"resized and moved",
     [](QWindow* window) {
       window->setGeometry(QRect(window->position() - QPoint(20, 10), QSize(700, 500)));
     }},
    {"maximized", [](QWindow* window) { window->showMaximized(); }},
};

// Test names and failure messages show the cases by their names.
void PrintTo(const FixedWindow& param, std::ostream* out) { *out << param.name; }
void PrintTo(const ForcedChange& param, std::ostream* out) { *out << param.name; }

class FixedSizeTest : public ProgramTest,
                      public testing::WithParamInterface<std::tuple<FixedWindow, ForcedChange>> {};

// Lets the program answer what the platform has reported, and the platform
// report the program's answer: a queued request, then the report of the
// geometry it asked for.
void Settle() {
  for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
}

// Applies `change` to the shown `window` and checks that the window takes
// `fixed`, its size, back, and its place.
void ExpectSizeTakenBack(QWidget* window, const ForcedChange& change, QSize fixed) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  ASSERT_EQ(window->size(), fixed);
  const QPoint place = window->pos();
  QWindow* native = window->windowHandle();
  // The change must reach the window, or the test would prove nothing.
  bool changed = false;
  QObject context;
  const auto note_change = [&] { changed = true; };
  QObject::connect(native, &QWindow::widthChanged, &context, note_change);
  QObject::connect(native, &QWindow::heightChanged, &context, note_change);
  QObject::connect(native, &QWindow::windowStateChanged, &context, note_change);
  change.apply(native);
  ASSERT_TRUE(QTest::qWaitFor([&] { return changed; })) << "the platform did not change the window";
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return window->size() == fixed && native->size() == fixed &&
           native->windowState() == Qt::WindowNoState;
  })) << "the window is "
      << window->width() << "x" << window->height() << ", natively " << native->width() << "x"
      << native->height() << ", instead of " << fixed.width() << "x" << fixed.height();
  Settle();
  EXPECT_EQ(window->pos(), place);
  EXPECT_EQ(native->position(), place);
}

// Moves the shown `window` by `offset` as the window manager does on a
// caption drag, through the native window, and checks that the window stays
// there at its size.
void ExpectMoveKept(QWidget* window, QPoint offset, QSize fixed) {
  const QPoint moved = window->pos() + offset;
  QWindow* native = window->windowHandle();
  native->setPosition(moved);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->pos() == moved; }))
      << "the platform did not move the window";
  Settle();
  EXPECT_EQ(window->pos(), moved);
  EXPECT_EQ(native->position(), moved);
  EXPECT_EQ(window->size(), fixed);
}

TEST_P(FixedSizeTest, TakesItsSizeBackFromTheWindowManager) {
  const auto& [shown, change] = GetParam();
  ShellWindow* window = &shown.window(*program_);
  Click((program_->Start().*shown.button)());
  ExpectSizeTakenBack(window, change, shown.size);
  // Off the screen, and the display ends, as the window's own buttons do it.
  window->Dismiss();
}

// The person's next step: a move after the change is kept, another change
// leaves the window where it was moved, and it opens there the next time.
TEST_P(FixedSizeTest, StaysWhereItIsMovedAfterwards) {
  const auto& [shown, change] = GetParam();
  ShellWindow* window = &shown.window(*program_);
  Click((program_->Start().*shown.button)());
  ExpectSizeTakenBack(window, change, shown.size);
  ExpectMoveKept(window, {-120, -80}, shown.size);
  ExpectSizeTakenBack(window, change, shown.size);
  ExpectMoveKept(window, {60, 30}, shown.size);
  const QPoint moved = window->pos();
  window->Dismiss();
  ASSERT_TRUE(QTest::qWaitFor([&] { return program_->Start().isEnabled(); }));

  Click((program_->Start().*shown.button)());
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_EQ(window->pos(), moved);
  EXPECT_EQ(window->size(), shown.size);
  window->Dismiss();
}

INSTANTIATE_TEST_SUITE_P(QuizAndAbout, FixedSizeTest,
                         testing::Combine(testing::Values(kQuiz, kAbout),
                                          testing::ValuesIn(kChanges)));

}  // namespace
}  // namespace myslemer
