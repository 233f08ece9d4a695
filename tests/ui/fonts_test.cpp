// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The faces the program carries, as the tests' main has loaded them the way
// the program does: what Qt holds of them, and what becomes of a face that
// cannot be read. How the platform's font machinery holds them is tested
// beside it (fontconfig_test.cpp).
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>
#include <set>
#include <string>

#include "core/question_bank.h"
#include "ui/fonts/faces.h"
#include "ui/kit/looks.h"

namespace myslemer {
namespace {

TEST(CarriedFaces, QtHasEachFaceItself) {
  std::set<std::string> listed;
  for (const QString& family : QFontDatabase::families()) listed.insert(family.toStdString());
  for (const CarriedFace& face : CarriedFaces()) {
    EXPECT_TRUE(listed.count(FamilyName(face.family))) << face.resource;
    QFont font(QString::fromLatin1(FamilyName(face.family)));
    font.setBold(face.bold);
    // The face itself, not the regular one made bold by Qt.
    const QRawFont raw = QRawFont::fromFont(font);
    EXPECT_EQ(raw.familyName().toStdString(), FamilyName(face.family));
    EXPECT_EQ(raw.styleName().contains(QStringLiteral("Bold")), face.bold)
        << face.resource << " is drawn as " << raw.styleName().toStdString();
  }
}
TEST(CarriedFaces, DrawEveryCharacterOfTheProgramsTexts) {
  // The questions hold every letter the windows show but the banner's and
  // the verdicts', which the fixed line adds.
  QString texts = QString::fromUtf8("ГЕНИЙ ИЛИ ИДИОТ ёЁ «»—…№ 0123456789 E-mail: HP: README");
  for (int k = 1; k <= QuestionBank::QuestionCount(); ++k) {
    const Question& question = QuestionBank::QuestionAt(k);
    texts += QString::fromUtf8(question.text.data(), static_cast<qsizetype>(question.text.size()));
    for (const std::string_view option : question.options) {
      texts += QString::fromUtf8(option.data(), static_cast<qsizetype>(option.size()));
    }
  }
  const QFont fonts[] = {CellFont({Face::kCourier, 60, true}), CellFont({Face::kCourier, 17}),
                         CellFont({Face::kMsSansSerif, 13}),
                         CellFont({Face::kMsSansSerif, 21, true}), StockFont()};
  for (const QFont& font : fonts) {
    const QFontMetrics metrics(font);
    for (const QChar c : texts) {
      if (c.isSpace()) continue;
      EXPECT_TRUE(metrics.inFontUcs4(c.unicode()))
          << QString(c).toStdString() << " is not in " << font.family().toStdString();
    }
  }
}

TEST(CarriedFaces, AFaceThatCannotBeReadIsNamedAndLeftOut) {
  const int families_before = static_cast<int>(QFontDatabase::families().size());
  const struct {
    CarriedFace face;
    const char* named;
  } cases[] = {
      // Not among the program's resources.
      {{Family::kLiberationSans, false, ":/fonts/Nowhere.ttf"},
       "Liberation Sans (:/fonts/Nowhere.ttf)"},
      // Not a face at all: this very test's source.
      {{Family::kDejaVuSans, true, ":/test/fonts_test.cpp"},
       "DejaVu Sans Bold (:/test/fonts_test.cpp)"},
      // A face, of another family than the one it stands for.
      {{Family::kDejaVuSans, false, ":/fonts/LiberationMono-Bold.ttf"},
       "DejaVu Sans (:/fonts/LiberationMono-Bold.ttf)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoadFaces(std::span(&c.face, 1)),
              std::string("myslemer: the program's font ") + c.named +
                  " could not be read; the program is damaged and cannot draw its texts.\n");
  }
  EXPECT_EQ(static_cast<int>(QFontDatabase::families().size()), families_before);
}

}  // namespace
}  // namespace myslemer
