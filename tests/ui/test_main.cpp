// The widget tests' main: one QApplication for all tests, on Qt's offscreen
// platform with a 1024 x 768 screen unless the environment chose a platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ui/fonts.h"

int main(int argc, char** argv) {
  QTemporaryDir config_dir;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    const QString config = config_dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
      file.write(R"({"windowFrameMargins": false, "screens": [{"name": "S", "x": 0, "y": 0,
        "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.0}]})");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
  }
  QApplication application(argc, argv);
  myslemer::ConfigureLooks();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
