// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// `cmake --install` of the build under a prefix given at install time: the
// tree's whole layout moves there, the program in the folder that the tree's
// own prefix chose (cmake/Packaging.cmake: games/ for the default /usr/local),
// and beside it the manual page, found by name, and the desktop files.
// tests/release/packager_build_test.cpp installs a tree configured for each
// prefix.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "release_tools.h"

namespace myslemer {
namespace {

const QString kAppId = QStringLiteral(MYSLEMER_APP_ID);

class PrefixInstall : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = std::make_unique<QTemporaryDir>();
    install_ = RunCommand(QStringLiteral(MYSLEMER_CMAKE),
                          {QStringLiteral("--install"), QStringLiteral(MYSLEMER_BINARY_DIR),
                           QStringLiteral("--prefix"), prefix_->path()});
  }

  static void TearDownTestSuite() { prefix_.reset(); }

  void SetUp() override { ASSERT_EQ(install_.exit_code, 0) << install_.output.toStdString(); }

  static QString Installed(const QString& path) { return prefix_->filePath(path); }

  static inline std::unique_ptr<QTemporaryDir> prefix_;
  static inline CommandResult install_;
};

TEST_F(PrefixInstall, PutsEveryFileUnderThePrefix) {
  struct File {
    QString path;
    bool executable;
  };
  const File files[] = {
      {QStringLiteral(MYSLEMER_PROGRAM_DIR "/myslemer"), true},
      {QStringLiteral("share/man/man6/myslemer.6.gz"), false},
      {QStringLiteral("share/applications/") + kAppId + QStringLiteral(".desktop"), false},
      {QStringLiteral("share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml"), false},
      {QStringLiteral("share/icons/hicolor/scalable/apps/") + kAppId + QStringLiteral(".svg"),
       false},
      {QStringLiteral("share/icons/hicolor/48x48/apps/") + kAppId + QStringLiteral(".png"), false},
      {QStringLiteral("share/doc/myslemer/copyright"), false},
      {QStringLiteral("share/doc/myslemer/changelog.gz"), false},
  };
  for (const File& file : files) {
    const QFileInfo info(Installed(file.path));
    EXPECT_TRUE(info.isFile()) << file.path.toStdString() << "\n" << install_.output.toStdString();
    EXPECT_EQ(info.isExecutable(), file.executable) << file.path.toStdString();
  }
}

TEST_F(PrefixInstall, ManFindsThePageByNameInSectionSix) {
  ASSERT_TRUE(HaveCommand(QStringLiteral("man")))
      << "man is missing (scripts/install-deps.sh test installs it)";
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  const CommandResult where =
      RunCommand(QStringLiteral("man"),
                 {QStringLiteral("-M"), Installed(QStringLiteral("share/man")),
                  QStringLiteral("-w"), QStringLiteral("6"), QStringLiteral("myslemer")},
                 60000, environment);
  EXPECT_EQ(where.exit_code, 0) << where.output.toStdString();
  EXPECT_EQ(where.output.trimmed(), Installed(QStringLiteral("share/man/man6/myslemer.6.gz")));
}

}  // namespace
}  // namespace myslemer
