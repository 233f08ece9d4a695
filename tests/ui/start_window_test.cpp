// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/windows/start_window.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "ui/kit/gradient_panel.h"
#include "ui/shell/application_object.h"

namespace myslemer {
namespace {

// These are the gradient's first and last colours, blended row by row over the backdrop's height.
const QColor kTop(164, 164, 255);
const QColor kBottom(126, 4, 200);

using StartWindowTest = ProgramTest;

// The backdrop is inset by 4 pixels on each side, so the 360 x 288 window leaves a 352 x 280
// backdrop.
TEST_F(StartWindowTest, IsACaptionlessWindowCentredOnTheScreen) {
  StartWindow& start = program_->Start();
  EXPECT_EQ(start.windowTitle().toStdString(), "Мыслемер");
  EXPECT_TRUE(start.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(start.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(start.geometry(), QRect(332, 240, 360, 288)) << "(1024 - 360) / 2, (768 - 288) / 2";
  EXPECT_EQ(start.Backdrop()->geometry(), QRect(4, 4, 352, 280)) << "fills the client area";
}

// Rows are listed in creation order, not in on-screen order. ИДИОТ at y 99 is created before ИЛИ
// at 51 and ГЕНИЙ at 3.
TEST_F(StartWindowTest, BuildsItsControlsInOrderWithTheirLooks) {
  StartWindow& start = program_->Start();
  struct Row {
    QWidget* control;
    std::string text;
    QRect geometry;
    const char* family;
    int cell;
    bool bold;
    QColor color;
  };
  const QColor banner(109, 3, 173);
  const std::vector<Row> rows = {
      {start.IdiotLabel(), "ИДИОТ", {42, 99, 268, 50}, "Liberation Mono", 60, true, banner},
      {start.OrLabel(), "ИЛИ", {42, 51, 268, 50}, "Liberation Mono", 60, true, banner},
      {start.DescriptionLabel(),
       "Этот тест полушутя, полусерьезно предлагают в Калифорнийском университете.",
       {32, 168, 289, 57},
       "Liberation Mono",
       17,
       true,
       kTop},
      {start.GeniusLabel(), "ГЕНИЙ", {42, 3, 268, 50}, "Liberation Mono", 60, true, banner},
      {start.ExitButton(), "Выход", {264, 247, 75, 25}, "Liberation Sans", 13, false, {}},
      {start.StartButton(), "Старт", {104, 247, 75, 25}, "Liberation Sans", 13, false, {}},
      {start.AboutButton(), "Об авторе", {184, 247, 75, 25}, "Liberation Sans", 13, false, {}},
  };
  const QObjectList children = start.Backdrop()->children();
  // The count check rules out extra children and keeps the indexed loop inside the list.
  ASSERT_EQ(children.size(), static_cast<qsizetype>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.text);
    EXPECT_EQ(children[static_cast<qsizetype>(i)], row.control) << "creation order";
    EXPECT_EQ(row.control->geometry(), row.geometry);
    EXPECT_TRUE(
        IsCellFont(row.control->font(), QString::fromLatin1(row.family), row.cell, row.bold));
    // Any row that is not a QLabel is taken to be a QPushButton. A button's colour is not checked.
    if (auto* label = qobject_cast<QLabel*>(row.control)) {
      EXPECT_EQ(label->text().toStdString(), row.text);
      EXPECT_TRUE(label->wordWrap());
      EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
      EXPECT_EQ(label->palette().color(QPalette::WindowText), row.color);
      EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    } else {
      EXPECT_EQ(static_cast<QPushButton*>(row.control)->text().toStdString(), row.text);
    }
  }
}

// Labels paint no background of their own. The pixel at ГЕНИЙ's top-left corner must equal
// gradient row 3 of 280.
TEST_F(StartWindowTest, PaintsTheGradientBehindTransparentLabels) {
  StartWindow& start = program_->Start();
  ExpectGradientColumn(start.Backdrop(), kTop, kBottom, 2);
  // A corner of a banner label is background, not a fill of its own.
  const QImage image = start.Backdrop()->grab().toImage();
  const QRect label = start.GeniusLabel()->geometry();
  EXPECT_EQ(image.pixelColor(label.topLeft()).rgb(),
            GradientPanel::RowColor(kTop, kBottom, label.top(), 280).rgb());
}

TEST_F(StartWindowTest, GradientRowsTruncateTowardZero) {
  // Row 1 of 280: 164 + (126 - 164) * 1 / 281 is 164 truncated, 163 floored.
  EXPECT_EQ(GradientPanel::RowColor(kTop, kBottom, 0, 280), kTop);
  EXPECT_EQ(GradientPanel::RowColor(kTop, kBottom, 1, 280), QColor(164, 164, 255));
  // Row 279 drops red by 38 * 279 / 281 = 37.7, truncated to 37, giving 127. Green drops by 158.9,
  // truncated to 158, giving 6. Blue drops by 54.6, truncated to 54, giving 201.
  EXPECT_EQ(GradientPanel::RowColor(kTop, kBottom, 279, 280), QColor(127, 6, 201));
}

// The backdrop keeps its 4-pixel inset: 500 x 400 gives 492 x 392. The controls keep their fixed
// geometry, so at 200 x 150 the Exit button lies outside the backdrop.
TEST_F(StartWindowTest, ResizingStretchesTheGradientAndLeavesTheControlsInPlace) {
  StartWindow& start = program_->Start();
  start.resize(500, 400);
  EXPECT_EQ(start.Backdrop()->geometry(), QRect(4, 4, 492, 392));
  ExpectGradientColumn(start.Backdrop(), kTop, kBottom, 480);
  EXPECT_EQ(start.ExitButton()->geometry(), QRect(264, 247, 75, 25));

  start.resize(200, 150);
  EXPECT_EQ(start.Backdrop()->geometry(), QRect(4, 4, 192, 142));
  EXPECT_EQ(start.ExitButton()->geometry(), QRect(264, 247, 75, 25)) << "cut off, not moved";
  EXPECT_EQ(start.DescriptionLabel()->geometry(), QRect(32, 168, 289, 57));
}

// Exit holds both Qt's focus and the window's current control. Space therefore quits with code 0
// without hiding the window.
TEST_F(StartWindowTest, ExitHasTheFocusAndSpaceEndsTheProgram) {
  StartWindow& start = program_->Start();
  EXPECT_EQ(QApplication::focusWidget(), start.ExitButton());
  EXPECT_EQ(start.CurrentControl(), start.ExitButton());
  const int code = RunUntilQuit([] { Press(Qt::Key_Space); });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(start.isVisible()) << "the window stays until the windows are destroyed";
}

// A mouse click on Exit quits with code 0 and sets Ending.
TEST_F(StartWindowTest, ExitClickEndsTheProgram) {
  StartWindow& start = program_->Start();
  EXPECT_EQ(RunUntilQuit([&start] { Click(start.ExitButton()); }), 0);
  EXPECT_TRUE(program_->Application().Ending());
}

}  // namespace
}  // namespace myslemer
