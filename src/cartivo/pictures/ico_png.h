// Finding the PNG picture stored in an icon file: Qt's icon reader decodes it whole, and its
// size is the PNG's own, not the icon directory's (which stops at 256), so the import reads
// such a picture with its PNG reader instead.
#pragma once

#include <QSize>
#include <cstdint>
#include <optional>
#include <string>

namespace cartivo {

struct IcoPng {
  std::uint64_t offset = 0;  // where the PNG file starts inside the icon file
  QSize size;                // the PNG's width and height
};

// The PNG of the first picture of the icon (or cursor) file at path, the one Qt's icon reader
// reads; nothing when the file is no icon file or that picture is a bitmap.
std::optional<IcoPng> FindIcoPng(const std::string& path);

}  // namespace cartivo
