// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program when one of the faces compiled into it cannot be read: a copy
// of the built program with the face's first bytes overwritten, as a broken
// download or disk would leave it. It says which face on standard error and
// ends with a failure, before any window comes up; it never draws boxes in
// place of its texts.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

namespace {

// The faces as the program carries them: the file in data/fonts, and how
// the program names it.
struct Face {
  const char* file;
  const char* named;
};

constexpr Face kFaces[] = {
    {"LiberationMono-Regular.ttf", "Liberation Mono (:/fonts/LiberationMono-Regular.ttf)"},
    {"LiberationMono-Bold.ttf", "Liberation Mono Bold (:/fonts/LiberationMono-Bold.ttf)"},
    {"LiberationSans-Regular.ttf", "Liberation Sans (:/fonts/LiberationSans-Regular.ttf)"},
    {"LiberationSans-Bold.ttf", "Liberation Sans Bold (:/fonts/LiberationSans-Bold.ttf)"},
    {"DejaVuSans.ttf", "DejaVu Sans (:/fonts/DejaVuSans.ttf)"},
    {"DejaVuSans-Bold.ttf", "DejaVu Sans Bold (:/fonts/DejaVuSans-Bold.ttf)"},
};

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DamagedFaces : public testing::TestWithParam<Face> {};

TEST_P(DamagedFaces, TheProgramSaysWhichAndEndsWithAFailure) {
  const Face& face = GetParam();
  QByteArray program = ReadAll(QStringLiteral(MYSLEMER_PROGRAM));
  ASSERT_FALSE(program.isEmpty());
  // The face's table directory, which no other face shares, is in the
  // program once: the faces are stored as they are.
  const QByteArray head =
      ReadAll(QStringLiteral(MYSLEMER_SOURCE_DIR "/data/fonts/") + QString::fromLatin1(face.file))
          .left(256);
  ASSERT_EQ(head.size(), 256);
  const qsizetype at = program.indexOf(head);
  ASSERT_GE(at, 0) << face.file << " is not in the program as it is";
  ASSERT_EQ(program.indexOf(head, at + 1), -1) << face.file << " is in the program twice";
  program.replace(at, head.size(), QByteArray(head.size(), '\0'));

  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile damaged(folder.filePath(QStringLiteral("myslemer")));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  ASSERT_EQ(damaged.write(program), program.size());
  damaged.close();
  ASSERT_TRUE(damaged.setPermissions(damaged.permissions() | QFileDevice::ExeOwner));

  QProcess run;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  run.setProcessEnvironment(environment);
  run.start(damaged.fileName(), {});
  ASSERT_TRUE(run.waitForFinished(30000)) << "the damaged program is still running";
  EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.exitCode(), 1);
  // What the program itself said; Qt may add its own notes.
  std::string said;
  for (const QByteArray& line : run.readAllStandardError().split('\n')) {
    if (line.startsWith("myslemer: ")) said += line.toStdString() + "\n";
  }
  EXPECT_EQ(said, std::string("myslemer: the program's font ") + face.named +
                      " could not be read; the program is damaged and cannot draw its texts.\n");
}

INSTANTIATE_TEST_SUITE_P(EachFace, DamagedFaces, testing::ValuesIn(kFaces),
                         [](const testing::TestParamInfo<Face>& param_info) {
                           std::string name;
                           for (const char* c = param_info.param.file; *c != '.'; ++c) {
                             if (*c != '-') name += *c;
                           }
                           return name;
                         });

}  // namespace
