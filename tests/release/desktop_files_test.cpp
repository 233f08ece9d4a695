// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The files that put the program into a desktop's menu and software centre
// (data/): each passes its validator, and they name one another and the
// program correctly.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QString>

#include "release_tools.h"

namespace myslemer {
namespace {

const QString kAppId = QStringLiteral(MYSLEMER_APP_ID);

QString DataFile(const QString& suffix) {
  return QStringLiteral(MYSLEMER_SOURCE_DIR "/data/") + kAppId + suffix;
}

QString ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The value of `key` in the [Desktop Entry] group of a desktop file.
QString DesktopValue(const QString& text, const QString& key) {
  const QRegularExpression line(
      QStringLiteral("^") + QRegularExpression::escape(key) + QStringLiteral("=(.*)$"),
      QRegularExpression::MultilineOption);
  return line.match(text).captured(1);
}

TEST(DesktopFiles, DesktopEntryPassesDesktopFileValidate) {
  if (!HaveCommand(QStringLiteral("desktop-file-validate"))) {
    GTEST_SKIP() << "desktop-file-validate is not installed (Debian package desktop-file-utils)";
  }
  const CommandResult result =
      RunCommand(QStringLiteral("desktop-file-validate"), {DataFile(QStringLiteral(".desktop"))});
  EXPECT_EQ(result.exit_code, 0) << result.output.toStdString();
  // It passes files with hints and warnings too; we want none.
  EXPECT_TRUE(result.output.trimmed().isEmpty()) << result.output.toStdString();
}

TEST(DesktopFiles, MetainfoPassesAppstreamValidate) {
  if (!HaveCommand(QStringLiteral("appstreamcli"))) {
    GTEST_SKIP() << "appstreamcli is not installed (Debian package appstream)";
  }
  const CommandResult result =
      RunCommand(QStringLiteral("appstreamcli"),
                 {QStringLiteral("validate"), QStringLiteral("--no-net"),
                  QStringLiteral("--no-color"), DataFile(QStringLiteral(".metainfo.xml"))});
  EXPECT_EQ(result.exit_code, 0) << result.output.toStdString();
  // Warnings fail the validation; hints ("I:") would be accepted, we have none.
  EXPECT_FALSE(result.output.contains(
      QRegularExpression(QStringLiteral("^[EWI]:"), QRegularExpression::MultilineOption)))
      << result.output.toStdString();
}

TEST(DesktopFiles, EntryStartsTheProgramWithItsNameAndIcon) {
  const QString entry = ReadAll(DataFile(QStringLiteral(".desktop")));
  ASSERT_FALSE(entry.isEmpty());
  EXPECT_EQ(DesktopValue(entry, QStringLiteral("Name")), QStringLiteral("Мыслемер"));
  EXPECT_TRUE(DesktopValue(entry, QStringLiteral("Comment"))
                  .contains(QRegularExpression(QStringLiteral("\\p{Cyrillic}"))))
      << "the comment is in Russian";
  EXPECT_EQ(DesktopValue(entry, QStringLiteral("Exec")),
            QFileInfo(QStringLiteral(MYSLEMER_PROGRAM)).fileName());
  EXPECT_TRUE(
      DesktopValue(entry, QStringLiteral("Categories")).startsWith(QStringLiteral("Game;")));
  // The icon theme finds the icon by the installed file's name.
  EXPECT_EQ(DesktopValue(entry, QStringLiteral("Icon")), kAppId);
  EXPECT_TRUE(QFileInfo::exists(DataFile(QStringLiteral(".svg"))));
  // Taskbars match the windows to the entry by their WM_CLASS, which Qt
  // takes from the program's file name.
  EXPECT_EQ(DesktopValue(entry, QStringLiteral("StartupWMClass")),
            QFileInfo(QStringLiteral(MYSLEMER_PROGRAM)).fileName());
}

TEST(DesktopFiles, IconIsKnownAsSvgByItsFirstBytes) {
  // What shared-mime-info looks for, and GNOME's image loader with it: the
  // svg tag within the file's first 256 bytes.
  QFile icon(DataFile(QStringLiteral(".svg")));
  ASSERT_TRUE(icon.open(QIODevice::ReadOnly));
  EXPECT_TRUE(icon.read(256).contains("<svg"));
}

TEST(DesktopFiles, MetainfoNamesTheEntryAndTheProgram) {
  const QString metainfo = ReadAll(DataFile(QStringLiteral(".metainfo.xml")));
  ASSERT_FALSE(metainfo.isEmpty());
  EXPECT_TRUE(metainfo.contains(QStringLiteral("<id>") + kAppId + QStringLiteral("</id>")));
  EXPECT_TRUE(metainfo.contains(QStringLiteral("<launchable type=\"desktop-id\">") + kAppId +
                                QStringLiteral(".desktop</launchable>")));
  EXPECT_TRUE(metainfo.contains(QStringLiteral("<binary>") +
                                QFileInfo(QStringLiteral(MYSLEMER_PROGRAM)).fileName() +
                                QStringLiteral("</binary>")));
  EXPECT_TRUE(metainfo.contains(QStringLiteral("<release version=\"" MYSLEMER_VERSION "\"")))
      << "the newest release is the version being built";
}

TEST(DesktopFiles, MetainfoNamesTheLicenceTheSourcesCarry) {
  const QString metainfo = ReadAll(DataFile(QStringLiteral(".metainfo.xml")));
  const QString program = ReadAll(QStringLiteral(MYSLEMER_SOURCE_DIR "/src/main.cpp"));
  const QString licence = QRegularExpression(QStringLiteral("SPDX-License-Identifier: (\\S+)"))
                              .match(program)
                              .captured(1);
  ASSERT_FALSE(licence.isEmpty()) << "src/main.cpp names no licence";
  EXPECT_TRUE(metainfo.contains(QStringLiteral("<project_license>") + licence +
                                QStringLiteral("</project_license>")))
      << licence.toStdString();
}

}  // namespace
}  // namespace myslemer
