// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows on a screen with two device pixels to the pixel. ctest runs
// these tests twice (tests/release/CMakeLists.txt): once with the user's
// setting QT_SCALE_FACTOR=2, once on a screen that reports a device pixel
// ratio of 2 itself.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "ui/shell/shell_window.h"
#include "ui/windows/about_window.h"
#include "ui/windows/question_page.h"
#include "ui/windows/quiz_window.h"
#include "ui/windows/start_window.h"

namespace myslemer {
namespace {

class HighResolution : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_EQ(program_->Start().devicePixelRatio(), 2.0)
        << "run with QT_SCALE_FACTOR=2 or on a screen with a device pixel ratio of 2";
  }

  struct Window {
    const char* name;
    ShellWindow* window;
    QSize outer;
  };
  std::vector<Window> Windows() const {
    return {{"start", &program_->Start(), {360, 288}},
            {"quiz", &program_->Quiz(), {327, 272}},
            {"about", &program_->About(), {284, 251}}};
  }
};

// What the widget shows at one device pixel to the pixel, drawn here beside
// the twice-as-large picture that the screen gets.
QImage RenderAtOnePixelPerPixel(QWidget* widget) {
  QImage image(widget->size(), QImage::Format_RGB32);
  image.setDevicePixelRatio(1.0);
  image.fill(Qt::black);
  widget->render(&image);
  return image;
}

// The 8 x 8 blocks in which the two pictures' mean colours differ by more
// than a little in some channel.
std::vector<QRect> DifferingBlocks(const QImage& a, const QImage& b) {
  constexpr int kBlock = 8;
  constexpr int kTolerance = 32;
  const auto mean = [](const QImage& image, QRect block) {
    int sums[3] = {0, 0, 0};
    for (int y = block.top(); y <= block.bottom(); ++y) {
      for (int x = block.left(); x <= block.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        sums[0] += c.red();
        sums[1] += c.green();
        sums[2] += c.blue();
      }
    }
    const int n = block.width() * block.height();
    return std::array<int, 3>{sums[0] / n, sums[1] / n, sums[2] / n};
  };
  std::vector<QRect> differing;
  for (int y = 0; y < a.height(); y += kBlock) {
    for (int x = 0; x < a.width(); x += kBlock) {
      const QRect block = QRect(x, y, kBlock, kBlock) & a.rect();
      const std::array<int, 3> ma = mean(a, block);
      const std::array<int, 3> mb = mean(b, block);
      for (std::size_t i = 0; i < 3; ++i) {
        if (std::abs(ma[i] - mb[i]) > kTolerance) {
          differing.push_back(block);
          break;
        }
      }
    }
  }
  return differing;
}

TEST_F(HighResolution, WindowsKeepTheirSizesAndAreCentredInDeviceIndependentPixels) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  for (const Window& w : Windows()) {
    SCOPED_TRACE(w.name);
    EXPECT_EQ(w.window->ClassicOuterSize(), w.outer);
    // Centred on the screen as seen in device-independent pixels, rounded
    // down: the program never meets a device pixel.
    const QPoint centred(screen.x() + (screen.width() - w.outer.width()) / 2,
                         screen.y() + (screen.height() - w.outer.height()) / 2);
    EXPECT_EQ(w.window->pos(), centred) << "screen " << screen.width() << " x " << screen.height();
  }
}

TEST_F(HighResolution, PicturesHoldTwiceThePixelsAndTheSameLayout) {
  for (const Window& w : Windows()) {
    SCOPED_TRACE(w.name);
    const QImage sharp = w.window->grab().toImage();
    EXPECT_EQ(sharp.size(), w.window->size() * 2);
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);

    // Scaled back down, the picture matches the one drawn at one device
    // pixel to the pixel, block by block: the letters' shapes differ a
    // little at the finer grid, but a control out of place or of another
    // size changes whole blocks.
    const QImage reduced =
        sharp.scaled(w.window->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage plain = RenderAtOnePixelPerPixel(w.window);
    const std::vector<QRect> differing = DifferingBlocks(reduced, plain);
    for (std::size_t i = 0; i < differing.size() && i < 5; ++i) {
      ADD_FAILURE() << "block at " << differing[i].x() << "," << differing[i].y();
    }
    EXPECT_TRUE(differing.empty()) << differing.size() << " blocks differ";
  }
}

TEST_F(HighResolution, StartWindowBorderAndGradientScaleWithTheWindow) {
  const QImage image = program_->Start().grab().toImage();
  // The 4-pixel border is 8 device pixels wide; the backdrop's top row
  // starts at (8, 8) and is two device pixels high.
  const QColor top(164, 164, 255);
  EXPECT_NE(image.pixelColor(20, 7), top);
  EXPECT_EQ(image.pixelColor(20, 8), top);
  EXPECT_EQ(image.pixelColor(20, 9), top);
  EXPECT_NE(image.pixelColor(7, 20), top);
}

}  // namespace
}  // namespace myslemer
