// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/windows/about_window.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "ui/kit/controls.h"
#include "ui/kit/gradient_panel.h"
#include "ui/shell/application_object.h"
#include "ui/windows/start_window.h"

namespace myslemer {
namespace {

using AboutWindowTest = ProgramTest;

// The backdrop's children must be exactly these four controls, in creation order, each with its
// rectangle, text and font.
TEST_F(AboutWindowTest, BuildsItsLinesInOrderWithTheirLooks) {
  AboutWindow& about = program_->About();
  EXPECT_EQ(about.windowTitle().toStdString(), "Об авторе");
  EXPECT_FALSE(about.isVisible());
  // The backdrop fills the whole window, which keeps a fixed size of 276x224.
  EXPECT_EQ(about.Backdrop()->geometry(), QRect(0, 0, 276, 224));

  struct Row {
    QWidget* control;
    std::string text;
    QRect geometry;
    const char* family;
    int cell;
    bool bold;
  };
  // Rows follow creation order, not screen order: the author line sits on top (y 24) but comes
  // third, after the home page and e-mail lines.
  const std::vector<Row> rows = {
      {about.HomePageLabel(),
       AboutWindow::kHomePageText,
       {16, 146, 249, 22},
       "Liberation Mono",
       17,
       true},
      {about.EmailLabel(),
       AboutWindow::kEmailText,
       {16, 120, 249, 22},
       "Liberation Mono",
       17,
       true},
      {about.AuthorLabel(),
       AboutWindow::kAuthorText,
       {16, 24, 249, 22},
       "Liberation Sans",
       21,
       true},
      {about.ExitButton(), "Выход", {192, 192, 75, 25}, nullptr, 0, false},
  };
  const QObjectList children = about.Backdrop()->children();
  // Equal counts mean no stray child, such as a layout or another label, was added to the
  // backdrop.
  ASSERT_EQ(children.size(), static_cast<qsizetype>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.text);
    EXPECT_EQ(children[static_cast<qsizetype>(i)], row.control) << "creation order";
    EXPECT_EQ(row.control->geometry(), row.geometry);
    if (auto* label = qobject_cast<QLabel*>(row.control)) {
      EXPECT_EQ(label->text().toStdString(), row.text);
      const QFont font = label->font();
      EXPECT_TRUE(IsCellFont(font, QString::fromLatin1(row.family), row.cell, row.bold));
      // Every line fits its label whole.
      EXPECT_LE(QFontMetrics(font).horizontalAdvance(label->text()), 249);
    } else {
      // The cast holds because the Exit button is the one row that is not a label.
      EXPECT_EQ(static_cast<QPushButton*>(row.control)->text().toStdString(), row.text);
      EXPECT_EQ(row.control->font(), QApplication::font()) << "the default font";
    }
  }
  EXPECT_TRUE(about.AuthorLabel()->alignment() & Qt::AlignHCenter);
  EXPECT_TRUE(about.EmailLabel()->alignment() & Qt::AlignLeft);
  // rfind(prefix, 0) == 0 is a starts-with test on the constant's text.
  EXPECT_EQ(std::string(AboutWindow::kAuthorText).rfind("Делал: ", 0), 0u);
  EXPECT_EQ(std::string(AboutWindow::kEmailText).rfind("E-mail: ", 0), 0u);
  EXPECT_EQ(std::string(AboutWindow::kHomePageText).rfind("HP: ", 0), 0u);
}

TEST_F(AboutWindowTest, ShowsTheSameLinesOnTheGradientEveryTime) {
  AboutWindow& about = program_->About();
  StartWindow& start = program_->Start();
  // Ten showings check that reopening neither changes the texts nor breaks the hand-over of focus
  // and enabled state between the two windows.
  for (int showing = 1; showing <= 10; ++showing) {
    SCOPED_TRACE(showing);
    ASSERT_TRUE(OpenAbout());
    EXPECT_FALSE(start.isEnabled());
    EXPECT_TRUE(WaitForFocus(about.ExitButton()));
    EXPECT_EQ(about.AuthorLabel()->text().toStdString(), AboutWindow::kAuthorText);
    EXPECT_EQ(about.EmailLabel()->text().toStdString(), AboutWindow::kEmailText);
    EXPECT_EQ(about.HomePageLabel()->text().toStdString(), AboutWindow::kHomePageText);
    if (showing == 10) {
      // The gradient is checked only on the last showing, after nine closes and reopens.
      ExpectGradientColumn(about.Backdrop(), QColor(164, 164, 255), QColor(126, 4, 200), 4);
    }
    Click(about.ExitButton());
    EXPECT_FALSE(about.isVisible());
    // The start window is enabled again only after the close is processed, so the test waits
    // rather than checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return start.isEnabled(); }));
    EXPECT_TRUE(WaitForFocus(start.AboutButton()));
  }
}

TEST_F(AboutWindowTest, OpensWhereTheUserLeftIt) {
  AboutWindow& about = program_->About();
  // The position is taken before the window is first shown.
  EXPECT_EQ(about.pos(), QPoint(370, 258)) << "(1024 - 284) / 2, (768 - 251) / 2, rounded down";
  ASSERT_TRUE(OpenAbout());
  // The window is moved while shown, so the next opening must keep this place instead of centring
  // again.
  about.move(100, 120);
  Click(about.ExitButton());
  ASSERT_TRUE(QTest::qWaitFor([&] { return Start().isEnabled(); }));
  ASSERT_TRUE(OpenAbout());
  EXPECT_EQ(about.pos(), QPoint(100, 120));
  Click(about.ExitButton());
}

TEST_F(AboutWindowTest, ExitIsTheOnlyKeyThatCloses) {
  AboutWindow& about = program_->About();
  ASSERT_TRUE(OpenAbout());
  EXPECT_TRUE(WaitForFocus(about.ExitButton()));
  for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Tab}) Press(key);
  // Any close those keys might queue is run before visibility is checked.
  QCoreApplication::processEvents();
  EXPECT_TRUE(about.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), about.ExitButton());
  // Space presses the focused push button, and pressing Exit closes the window.
  Press(Qt::Key_Space);
  EXPECT_FALSE(about.isVisible());
}

// A bare parent widget is enough here, without the program fixture.
TEST(LabelTest, ShowsAnAmpersandAsAnAmpersand) {
  QWidget parent;
  // A lone ampersand would vanish if it were taken for a mnemonic marker.
  const LabelRow row{"&",           {0, 0, 40, 22}, LabelKind::kSingleLine,
                     Qt::AlignLeft, std::nullopt,   std::nullopt};
  QLabel* label = AddLabel(&parent, row);
  const QImage image = label->grab().toImage();
  // The bottom-right pixel stands for the background, on the assumption that the glyph does not
  // reach that corner.
  const QColor background = image.pixelColor(image.width() - 1, image.height() - 1);
  bool inked = false;
  // Both loops stop at the first pixel that differs from the background.
  for (int y = 0; y < image.height() && !inked; ++y) {
    for (int x = 0; x < image.width() && !inked; ++x) inked = image.pixelColor(x, y) != background;
  }
  EXPECT_TRUE(inked);
}

}  // namespace
}  // namespace myslemer
