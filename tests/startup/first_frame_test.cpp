// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The quiz and about windows are built right after the start window's first
// frame (WindowSet::Show). A click that reaches the program straight after
// the start window has come on the screen must find them built: on a real X
// server, the click is queued behind the start window's map request, so
// that the X server delivers it right behind the expose event that paints
// the first frame, and the program takes both in one go.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "ui/kit/looks.h"
#include "ui/shell/application_object.h"
#include "ui/shell/shell_window.h"
#include "ui/windows/about_window.h"
#include "ui/windows/quiz_window.h"
#include "ui/windows/start_window.h"
#include "ui/windows/window_set.h"

namespace myslemer {
namespace {

// Queues a click of the left button at the centre of `button` with the X
// server, on the program's own connection: the server takes it after every
// request the program has made so far, the start window's map included.
void QueueClick(QAbstractButton* button) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_NE(x11, nullptr) << "not on X11";
  xcb_connection_t* connection = x11->connection();
  QWidget* window = button->window();
  const auto id = static_cast<xcb_window_t>(window->winId());
  const QPoint at = button->mapTo(window, button->rect().center());
  const QPoint global = window->mapToGlobal(at);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  for (const uint8_t type : {uint8_t{XCB_BUTTON_PRESS}, uint8_t{XCB_BUTTON_RELEASE}}) {
    xcb_button_press_event_t click;
    std::memset(&click, 0, sizeof click);
    click.response_type = type;
    click.detail = 1;
    click.root = screen->root;
    click.event = id;
    click.root_x = static_cast<int16_t>(global.x());
    click.root_y = static_cast<int16_t>(global.y());
    click.event_x = static_cast<int16_t>(at.x());
    click.event_y = static_cast<int16_t>(at.y());
    click.state = type == XCB_BUTTON_RELEASE ? XCB_BUTTON_MASK_1 : 0;
    click.same_screen = 1;
    xcb_send_event(
        connection, 0, id,
        type == XCB_BUTTON_PRESS ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE,
        reinterpret_cast<const char*>(&click));
  }
  xcb_flush(connection);
}

// The visible window of the program captioned `caption`, if any.
ShellWindow* ShownWindow(const QString& caption) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* window = qobject_cast<ShellWindow*>(widget);
    if (window && window->isVisible() && window->windowTitle() == caption) return window;
  }
  return nullptr;
}

struct EarlyClick {
  const char* name;
  bool about;           // Об авторе, else Старт
  const char* caption;  // of the window the click opens
};

class FirstFrame : public testing::TestWithParam<EarlyClick> {};

TEST_P(FirstFrame, ClickQueuedAsTheStartWindowMapsOpensItsWindow) {
  const EarlyClick& click = GetParam();
  WindowSet program;
  // The windows that exist when the click's press is handled: the whole set,
  // the taskbar entry and three windows, built before any input.
  qsizetype windows_at_press = 0;
  QPushButton* clicked =
      click.about ? program.Start().AboutButton() : program.Start().StartButton();
  QObject::connect(clicked, &QPushButton::pressed, clicked,
                   [&] { windows_at_press = QApplication::topLevelWidgets().size(); });
  program.Show();
  // Nothing has been taken from the X server yet: the expose event and the
  // click come in together.
  QueueClick(clicked);

  // The window the click opens runs its modal display until it is closed;
  // a timer looks in from inside the display.
  bool opened = false;
  int quiz_page = 0;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, &look, [&] {
    ShellWindow* shown = ShownWindow(QString::fromUtf8(click.caption));
    if (!shown || opened) return;
    opened = true;
    quiz_page = program.Quiz().Run().CurrentPage();
    RequestClose(shown);
  });
  look.start(5);
  EXPECT_TRUE(QTest::qWaitFor([&] { return opened; }, 10000)) << "the click was lost";
  EXPECT_EQ(windows_at_press, 4) << "the window set was not built before the first input";
  if (!click.about) {
    EXPECT_EQ(quiz_page, 1);
  }
  look.stop();
}

INSTANTIATE_TEST_SUITE_P(EarlyClicks, FirstFrame,
                         testing::Values(EarlyClick{"Start", false, "Вопросы: 1/19"},
                                         EarlyClick{"About", true, "Об авторе"}),
                         [](const testing::TestParamInfo<EarlyClick>& click) {
                           return std::string(click.param.name);
                         });

}  // namespace
}  // namespace myslemer

int main(int argc, char** argv) {
  // The program's own platform; the click is sent as a core X event, which
  // Qt reads when it does not take the mouse through XInput 2.
  qputenv("QT_QPA_PLATFORM", "xcb");
  qputenv("QT_XCB_NO_XI2_MOUSE", "1");
  myslemer::KeepDesktopThemeOut();
  QApplication application(argc, argv);
  if (const std::string failed = myslemer::ConfigureLooks(); !failed.empty()) {
    std::fputs(failed.c_str(), stderr);
    return 1;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
