// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "ui/shell/application_object.h"
#include "ui/windows/start_window.h"

namespace myslemer {

void ProgramTest::SetUp() {
  program_ = std::make_unique<WindowSet>();
  program_->Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&program_->Start()));
  // Built by now where the start window has painted; the tests reach every
  // window from the start.
  program_->BuildRemainingWindows();
}

void ProgramTest::TearDown() {
  program_.reset();
  QCoreApplication::processEvents();
}

void ProgramTest::Click(QAbstractButton* button) {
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

void ProgramTest::ClickThen(QAbstractButton* button, const std::function<void()>& script) {
  QTimer::singleShot(0, qApp, script);
  Click(button);
}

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
