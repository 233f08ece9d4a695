// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A build step of the Windows build, not part of the program: packs the
// icon's renderings (PNG files) into one .ico file, the form in which a
// Windows program carries its icon. Each image stays a PNG, which Windows
// reads in icons since Vista.
//
//   icon_file OUTPUT.ico FILE.png...
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Image {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<char> png;
};

std::uint32_t BigEndian32(const std::vector<char>& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

// A PNG's size stands in its first chunk (IHDR), right after the signature.
bool ReadPng(const char* path, Image& image) {
  std::ifstream file(path, std::ios::binary);
  image.png.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (image.png.size() < 24) return false;
  for (std::size_t i = 0; i < kSignature.size(); ++i) {
    if (static_cast<unsigned char>(image.png[i]) != kSignature[i]) return false;
  }
  image.width = BigEndian32(image.png, 16);
  image.height = BigEndian32(image.png, 20);
  return image.width >= 1 && image.width <= 256 && image.height >= 1 && image.height <= 256;
}

void Put16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xff));
  out.push_back(static_cast<char>(value >> 8 & 0xff));
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xffff);
  Put16(out, value >> 16);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: icon_file OUTPUT.ico FILE.png...\n");
    return 2;
  }
  std::vector<Image> images(static_cast<std::size_t>(argc - 2));
  for (std::size_t i = 0; i < images.size(); ++i) {
    if (!ReadPng(argv[i + 2], images[i])) {
      std::fprintf(stderr, "icon_file: %s is not a PNG of 1 to 256 pixels a side\n", argv[i + 2]);
      return 1;
    }
  }
  // The directory: a header, an entry per image (a side of 256 is written
  // as 0), then the images.
  constexpr std::uint32_t kHeaderSize = 6;
  constexpr std::uint32_t kEntrySize = 16;
  std::string out;
  Put16(out, 0);
  Put16(out, 1);  // an icon, not a cursor
  Put16(out, static_cast<std::uint32_t>(images.size()));
  auto offset = static_cast<std::uint32_t>(kHeaderSize + kEntrySize * images.size());
  for (const Image& image : images) {
    out.push_back(static_cast<char>(image.width & 0xff));
    out.push_back(static_cast<char>(image.height & 0xff));
    out.push_back(0);  // no palette
    out.push_back(0);
    Put16(out, 1);   // colour planes
    Put16(out, 32);  // bits per pixel
    Put32(out, static_cast<std::uint32_t>(image.png.size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(image.png.size());
  }
  for (const Image& image : images) out.append(image.png.begin(), image.png.end());
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file) {
    std::fprintf(stderr, "icon_file: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
