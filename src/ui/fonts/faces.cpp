// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/fonts/faces.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>
#include <QString>
#include <array>

namespace myslemer {
namespace {

// The table that CarriedFaces returns lists each family's regular face and then its bold face.
// LoadFaces reports one message line per row that fails, so a path not found among the resources
// shows up as one line naming that file.
constexpr std::array<CarriedFace, 6> kCarriedFaces = {{
    {Family::kLiberationMono, false, ":/fonts/LiberationMono-Regular.ttf"},
    {Family::kLiberationMono, true, ":/fonts/LiberationMono-Bold.ttf"},
    {Family::kLiberationSans, false, ":/fonts/LiberationSans-Regular.ttf"},
    {Family::kLiberationSans, true, ":/fonts/LiberationSans-Bold.ttf"},
    {Family::kDejaVuSans, false, ":/fonts/DejaVuSans.ttf"},
    {Family::kDejaVuSans, true, ":/fonts/DejaVuSans-Bold.ttf"},
}};

// The face's bytes where the program holds them. The resources are stored
// uncompressed, so Qt and FreeType read the faces in place, without a copy.
QByteArray FaceData(const QResource& resource) {
  // A resource path that was not compiled in gives an empty array, which LoadFaces counts as a
  // failure without asking Qt.
  if (!resource.isValid()) return {};
  // A compressed resource still loads, from a decompressed copy rather than in place.
  if (resource.compressionAlgorithm() != QResource::NoCompression) {
    return resource.uncompressedData();
  }
  // fromRawData wraps the compiled-in resource's memory without copying it, so the bytes Qt's font
  // database reads are the program's own static data.
  return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                 static_cast<qsizetype>(resource.size()));
}

}  // namespace

std::span<const CarriedFace> CarriedFaces() { return kCarriedFaces; }

const char* FamilyName(Family family) {
  switch (family) {
    case Family::kLiberationMono:
      return "Liberation Mono";
    case Family::kLiberationSans:
      return "Liberation Sans";
    case Family::kDejaVuSans:
      return "DejaVu Sans";
  }
  return "";
}

std::string LoadFaces(std::span<const CarriedFace> faces) {
  std::string failed;
  for (const CarriedFace& face : faces) {
    const QByteArray data = FaceData(QResource(QString::fromLatin1(face.resource)));
    // An id of -1 stands for both cases: no bytes at all, or bytes Qt would not take as a font.
    const int id = data.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(data);
    // A file that loads but names another family counts as failed, because texts ask for faces by
    // FamilyName and would never match it.
    if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(
                       QString::fromLatin1(FamilyName(face.family)))) {
      continue;
    }
    // The wrongly named face is taken back out, so it cannot stand in for another family when a
    // text looks up fonts.
    if (id >= 0) QFontDatabase::removeApplicationFont(id);
    failed += std::string("myslemer: the program's font ") + FamilyName(face.family) +
              (face.bold ? " Bold" : "") + " (" + face.resource +
              ") could not be read; the program is damaged and cannot draw its texts.\n";
  }
  return failed;
}

}  // namespace myslemer
