// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program_fixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "ui/windows/about_window.h"
#include "ui/windows/quiz_window.h"
#include "ui/windows/start_window.h"

namespace myslemer {

// Each test gets a fresh window set; if the start window never becomes active, the assertion
// returns from SetUp before the other windows are built.
void ProgramTest::SetUp() {
  program_ = std::make_unique<WindowSet>();
  program_->Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&program_->Start()));
  // Built by now where the start window has painted; the tests reach every
  // window from the start.
  program_->BuildRemainingWindows();
}

void ProgramTest::TearDown() {
  // The windows go first; events they left pending are then handled here rather than during the
  // next test.
  program_.reset();
  QCoreApplication::processEvents();
}

StartWindow& ProgramTest::Start() const { return program_->Start(); }
QuizWindow& ProgramTest::Quiz() const { return program_->Quiz(); }
AboutWindow& ProgramTest::About() const { return program_->About(); }

// Click's assertion returns only from Click, so this still checks visibility. The expectation
// records a failure without ending the test, and the returned value lets the caller stop early.
bool ProgramTest::OpenQuiz() {
  Click(Start().StartButton());
  EXPECT_TRUE(Quiz().isVisible()) << "Старт did not show the quiz window";
  return Quiz().isVisible();
}

bool ProgramTest::OpenAbout() {
  Click(Start().AboutButton());
  EXPECT_TRUE(About().isVisible()) << "Об авторе did not show the about window";
  return About().isVisible();
}

void ProgramTest::Click(QAbstractButton* button) {
  // The click lands 8 pixels from the left edge at half the height, which is inside any button
  // wider than 8 pixels.
  ASSERT_TRUE(button->isVisible()) << button->text().toStdString();
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

void ProgramTest::Press(int key) {
  // Through the window system, so the key takes the road a real one takes:
  // to whatever widget holds the focus in the active window.
  QWindow* target = QGuiApplication::focusWindow();
  ASSERT_NE(target, nullptr);
  QTest::keyClick(target, static_cast<Qt::Key>(key));
}

// The script is queued with a zero delay, so it runs only once exec has started the loop. If the
// script never quits, the watchdog ends the loop after 5000 ms with 99, which the expectation then
// reports. Otherwise the code the script gave to exit or quit is returned.
int ProgramTest::RunUntilQuit(const std::function<void()>& script) {
  constexpr int kWatchdogExit = 99;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, qApp,
                   [] { QCoreApplication::exit(kWatchdogExit); });
  watchdog.start(5000);
  QTimer::singleShot(0, qApp, script);
  const int code = QApplication::exec();
  EXPECT_NE(code, kWatchdogExit) << "the program did not end";
  return code;
}

// qWaitFor keeps processing events until the condition holds or its default timeout passes, and
// returns false on timeout.
bool WaitForFocus(const QWidget* widget) {
  return QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; });
}

bool WaitForActive(const QWidget* window) {
  return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Each assertion returns from this function on failure, so no action runs on a control that lacks
// the interface or the named action.
void DoAccessibleAction(QWidget* control, const QString& action) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
  ASSERT_NE(iface, nullptr);
  QAccessibleActionInterface* actions = iface->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(action)) << action.toStdString();
  actions->doAction(action);
  // A Press is an animated click: the button stays down until it clicks.
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    EXPECT_TRUE(QTest::qWaitFor([button] { return !button->isDown(); }));
  }
}

// The checks run in order, and the first one that fails is reported. For a cell of 16, pixel size
// 13 with height 15 passes only if pixel size 14 is taller than 16. If 14 still fits, the font is
// not the largest that fits and the check fails.
testing::AssertionResult IsCellFont(const QFont& font, const QString& family, int cell, bool bold) {
  const QString actual_family = QFontInfo(font).family();
  if (actual_family != family) {
    return testing::AssertionFailure() << "drawn in " << actual_family.toStdString();
  }
  if (font.bold() != bold) return testing::AssertionFailure() << "bold is " << font.bold();
  if (font.pixelSize() <= 0) return testing::AssertionFailure() << "not sized in pixels";
  const int height = QFontMetrics(font).height();
  if (height > cell) return testing::AssertionFailure() << "cell " << height << " > " << cell;
  QFont larger = font;
  larger.setPixelSize(font.pixelSize() + 1);
  if (QFontMetrics(larger).height() <= cell) {
    return testing::AssertionFailure()
           << "pixel size " << font.pixelSize() << " is not the largest that fits";
  }
  return testing::AssertionSuccess();
}

// Every mismatching row is counted, but only the first three are reported one by one.
void ExpectGradientColumn(QWidget* panel, QColor top, QColor bottom, int x) {
  const QImage image = panel->grab().toImage();
  const int height = image.height();
  ASSERT_EQ(height, panel->height());
  int mismatches = 0;
  for (int y = 0; y < height; ++y) {
    // Written out here rather than taken from the panel: per channel,
    // top + (bottom - top) * y / (height + 1), truncated toward zero.
    const auto channel = [&](int t, int b) { return t + (b - t) * y / (height + 1); };
    const QColor expected(channel(top.red(), bottom.red()), channel(top.green(), bottom.green()),
                          channel(top.blue(), bottom.blue()));
    const QColor actual = image.pixelColor(x, y);
    if (actual.rgb() != expected.rgb() && ++mismatches <= 3) {
      ADD_FAILURE() << "row " << y << " of " << height << ": " << actual.name().toStdString()
                    << " instead of " << expected.name().toStdString();
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace myslemer
