// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The screenshot tour (scripts/screenshots.sh, `make screenshots`) run once on
// the built program into a temporary folder: it must run to the end, and each
// picture must show the window it is named after, at the moment it claims.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcessEnvironment>
#include <QRect>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "release_tools.h"

namespace myslemer {
namespace {

// One line of the tour's manifest, with the picture it describes.
struct Shot {
  std::string title;         // the title of the window in the picture
  std::string active_title;  // the title of the active window at that moment
  QRect client;              // the window's client area within the picture
  std::string icon_sizes;    // the sizes of the window's icon, "16 32 ..."
  QImage image;
};

const QColor kGradientTop(164, 164, 255);
const QColor kGradientBottom(126, 4, 200);
const QColor kPageColor(159, 127, 239);

// Row y of a gradient panel `height` rows high, written out as the start and
// about windows paint it: per channel top + (bottom - top) * y / (height + 1),
// truncated toward zero.
QColor GradientRow(int y, int height) {
  const auto channel = [&](int top, int bottom) { return top + (bottom - top) * y / (height + 1); };
  return QColor(channel(kGradientTop.red(), kGradientBottom.red()),
                channel(kGradientTop.green(), kGradientBottom.green()),
                channel(kGradientTop.blue(), kGradientBottom.blue()));
}

class ScreenshotTour : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<QTemporaryDir>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString manifest = folder_->filePath(QStringLiteral("manifest.tsv"));
    environment.insert(QStringLiteral("TOUR_MANIFEST"), manifest);
    run_ =
        RunCommand(QStringLiteral(MYSLEMER_SOURCE_DIR "/scripts/screenshots.sh"),
                   {QStringLiteral(MYSLEMER_PROGRAM), folder_->filePath(QStringLiteral("shots"))},
                   150000, environment);
    QFile file(manifest);
    if (!file.open(QIODevice::ReadOnly)) return;
    for (const QByteArray& line : file.readAll().split('\n')) {
      const QList<QByteArray> fields = line.split('\t');
      if (fields.size() != 5) continue;
      const QList<QByteArray> box = fields[3].split(' ');
      if (box.size() != 4) continue;
      Shot shot{fields[1].toStdString(), fields[2].toStdString(),
                QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt()),
                fields[4].toStdString(),
                QImage(folder_->filePath(QStringLiteral("shots/") + QString::fromUtf8(fields[0])))};
      order_.push_back(fields[0].toStdString());
      shots_[fields[0].toStdString()] = shot;
    }
  }

  static void TearDownTestSuite() {
    shots_.clear();
    order_.clear();
    folder_.reset();
  }

  void SetUp() override {
    ASSERT_TRUE(run_.started) << "scripts/screenshots.sh could not be run";
    ASSERT_EQ(run_.exit_code, 0) << run_.output.toStdString();
  }

  // The picture `name`, or a failure when the tour did not take it.
  static const Shot& Picture(const std::string& name) {
    static const Shot kMissing;
    const auto found = shots_.find(name);
    if (found == shots_.end()) {
      ADD_FAILURE() << name << " is not in the manifest";
      return kMissing;
    }
    return found->second;
  }

  // The colour of the picture at a point of the window's client area.
  static QColor ClientPixel(const Shot& shot, QPoint point) {
    const QPoint at = shot.client.topLeft() + point;
    if (!shot.image.rect().contains(at)) return {};
    return shot.image.pixelColor(at);
  }

  static inline std::unique_ptr<QTemporaryDir> folder_;
  static inline CommandResult run_;
  static inline std::map<std::string, Shot> shots_;
  static inline std::vector<std::string> order_;
};

TEST_F(ScreenshotTour, WritesSevenPicturesInOrder) {
  const std::vector<std::string> expected = {
      "1-start-window.png",     "2-question-1.png",   "3-question-8.png",  "4-question-19.png",
      "5-result-untouched.png", "6-result-keyed.png", "7-about-window.png"};
  EXPECT_EQ(order_, expected);
  const QStringList written = QDir(folder_->filePath(QStringLiteral("shots")))
                                  .entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
  ASSERT_EQ(written.size(), 7) << written.join(QLatin1Char(' ')).toStdString();
  for (const std::string& name : expected) {
    EXPECT_TRUE(written.contains(QString::fromStdString(name))) << name;
    EXPECT_FALSE(Picture(name).image.isNull()) << name << " is not a readable PNG";
  }
}

TEST_F(ScreenshotTour, EachPictureShowsTheActiveWindowItIsNamedAfter) {
  // The pictures take the window manager's frame along: openbox's default
  // theme draws a 1-pixel border and a 20-pixel caption bar around a titled
  // window and nothing around the caption-less start window.
  struct Case {
    std::string name;
    std::string title;
    QSize client;
    QSize picture;
  };
  const QSize quiz_client(319, 245);
  const QSize quiz_picture(321, 266);
  const std::vector<Case> cases = {
      {"1-start-window.png", "Мыслемер", {360, 288}, {360, 288}},
      {"2-question-1.png", "Вопросы: 1/19", quiz_client, quiz_picture},
      {"3-question-8.png", "Вопросы: 8/19", quiz_client, quiz_picture},
      {"4-question-19.png", "Вопросы: 19/19", quiz_client, quiz_picture},
      {"5-result-untouched.png", "Результат", quiz_client, quiz_picture},
      {"6-result-keyed.png", "Результат", quiz_client, quiz_picture},
      {"7-about-window.png", "Об авторе", {276, 224}, {278, 245}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Shot& shot = Picture(c.name);
    EXPECT_EQ(shot.title, c.title);
    EXPECT_EQ(shot.active_title, c.title) << "another window was in front";
    EXPECT_EQ(shot.client.size(), c.client);
    EXPECT_EQ(shot.image.size(), c.picture);
    EXPECT_TRUE(shot.image.rect().contains(shot.client)) << "the picture cuts off the window";
    EXPECT_EQ(shot.icon_sizes, "16 32 48 64 128") << "the window carries the program's icon";
  }
}

TEST_F(ScreenshotTour, StartWindowShowsTheGradientInsideItsBorder) {
  const Shot& start = Picture("1-start-window.png");
  // The backdrop starts at (4, 4) inside the 4-pixel border and is 280 rows
  // high; column 20 is left of the banner's letters.
  const int x = 20;
  EXPECT_EQ(ClientPixel(start, {x, 4}).rgb(), kGradientTop.rgb()) << "the backdrop's top row";
  EXPECT_EQ(ClientPixel(start, {x, 4 + 140}).rgb(), GradientRow(140, 280).rgb());
  EXPECT_EQ(ClientPixel(start, {x, 4 + 279}).rgb(), GradientRow(279, 280).rgb())
      << "the backdrop's bottom row";
  EXPECT_NE(ClientPixel(start, {x, 3}).rgb(), kGradientTop.rgb()) << "the border's inner edge";
}

TEST_F(ScreenshotTour, QuizPicturesShowThePageColourAroundTheControls) {
  // Points of the client area that no control of any page covers: left of
  // the controls, right of them, and below Дальше / Закрыть.
  const std::vector<QPoint> free_points = {{8, 100}, {310, 100}, {160, 240}};
  for (const char* name : {"2-question-1.png", "3-question-8.png", "4-question-19.png",
                           "5-result-untouched.png", "6-result-keyed.png"}) {
    SCOPED_TRACE(name);
    for (QPoint point : free_points) {
      EXPECT_EQ(ClientPixel(Picture(name), point).rgb(), kPageColor.rgb())
          << "at " << point.x() << "," << point.y();
    }
  }
}

TEST_F(ScreenshotTour, PicturesOfDifferentPagesDifferWhereTheirTextsDo) {
  // The band holding the question's text (or, on the result page, the line
  // of the error count) and one that every such page shares.
  const auto band = [](const char* name, QRect rect) {
    const Shot& shot = Picture(name);
    return shot.image.copy(rect.translated(shot.client.topLeft()));
  };
  const QRect question_text(24, 8, 265, 65);
  EXPECT_NE(band("2-question-1.png", question_text), band("3-question-8.png", question_text));
  EXPECT_NE(band("3-question-8.png", question_text), band("4-question-19.png", question_text));
  EXPECT_NE(band("2-question-1.png", question_text), band("4-question-19.png", question_text));

  // The first pass left every first option selected, the second chose every
  // right answer: the same page with another error count and verdict.
  const QRect question_count(8, 24, 297, 22);
  const QRect error_count(8, 56, 297, 22);
  EXPECT_EQ(band("5-result-untouched.png", question_count),
            band("6-result-keyed.png", question_count));
  EXPECT_NE(band("5-result-untouched.png", error_count), band("6-result-keyed.png", error_count));
}

TEST_F(ScreenshotTour, AboutWindowShowsTheGradient) {
  const Shot& about = Picture("7-about-window.png");
  // The gradient fills the 224-row client area; column 5 is left of the text.
  EXPECT_EQ(ClientPixel(about, {5, 0}).rgb(), kGradientTop.rgb());
  EXPECT_EQ(ClientPixel(about, {5, 223}).rgb(), GradientRow(223, 224).rgb());
}

}  // namespace
}  // namespace myslemer
