// What the picture tests compare the import with: Qt's whole-picture reader.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <filesystem>

#include "cartivo/pictures/picture_import.h"

namespace cartivo {

// Checks that the import reads the picture file at path pixel for pixel as Qt's
// whole-picture reader does (the fourth byte aside), with water where it has no pixel.
inline void ExpectReadAsTheWholePictureReaderReadsIt(const std::filesystem::path& path) {
  const QImage whole =
      QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(whole.isNull());
  const qz::Bitmap picture = ReadLevelPicture(path.string(), kTerrainColours[kWater]);
  ASSERT_EQ(picture.Width(), whole.width());
  ASSERT_EQ(picture.Height(), whole.height());
  for (int y = 0; y < whole.height(); ++y) {
    for (int x = 0; x < whole.width(); ++x) {
      ASSERT_EQ(picture.ScanLine(y)[x] & 0xFFFFFF, whole.pixel(x, y) & 0xFFFFFF) << x << "," << y;
    }
  }
}

}  // namespace cartivo
