/*
 * Resolves colours to RGB, to QColor and to pixels. Negative values go through the installed
 * system colour table, or the built-in one when none is installed. Conversions to and from pixels
 * swap the red and blue bytes.
 */
#include "qz/base/colors.h"

#include <array>

namespace qz {

namespace {

// Red lands in the low byte: Rgb(1, 2, 3) is 0x030201.
constexpr TColor Rgb(int r, int g, int b) {
  return r | (g << 8) | (b << 16);
}

class ClassicColors : public SystemColorTable {
 public:
  TColor SysColor(int index) const override {
    static constexpr std::array<TColor, kSystemColorCount> table = {
        Rgb(212, 208, 200), Rgb(58, 110, 165),  Rgb(10, 36, 106),   Rgb(128, 128, 128),
        Rgb(212, 208, 200), Rgb(255, 255, 255), Rgb(0, 0, 0),       Rgb(0, 0, 0),
        Rgb(0, 0, 0),       Rgb(255, 255, 255), Rgb(212, 208, 200), Rgb(212, 208, 200),
        Rgb(128, 128, 128), Rgb(10, 36, 106),   Rgb(255, 255, 255), Rgb(212, 208, 200),
        Rgb(128, 128, 128), Rgb(128, 128, 128), Rgb(0, 0, 0),       Rgb(212, 208, 200),
        Rgb(255, 255, 255), Rgb(64, 64, 64),    Rgb(212, 208, 200), Rgb(0, 0, 0),
        Rgb(255, 255, 225), Rgb(181, 181, 181), Rgb(0, 0, 128),     Rgb(166, 202, 240),
        Rgb(192, 192, 192), Rgb(49, 106, 197),  Rgb(236, 233, 216)};
    // An index outside the table gives 0.
    return index >= 0 && index < kSystemColorCount ? table[static_cast<std::size_t>(index)] : 0;
  }
};

const SystemColorTable* installed = nullptr;

}  // namespace

const SystemColorTable& SystemColors() {
  static const ClassicColors classic;
  return installed ? *installed : classic;
}

void InstallSystemColors(const SystemColorTable* table) {
  installed = table;
}

TColor ColorToRGB(TColor color) {
  // Only system colours have the top bit set, so they are the negative ones; clBtnFace,
  // 0xFF00000F, looks up index 15.
  return color < 0 ? SystemColors().SysColor(color & 0xFF) : color;
}

QColor ToQColor(TColor color) {
  const TColor c = ColorToRGB(color);
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

std::uint32_t ColorToPixel(TColor color) {
  const auto c = static_cast<std::uint32_t>(ColorToRGB(color));
  // The red and blue bytes trade places and the top byte is dropped: 0x00332211 becomes pixel
  // 0x00112233; PixelToColor reverses it.
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

TColor PixelToColor(std::uint32_t p) {
  return static_cast<TColor>(((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF));
}

}  // namespace qz
