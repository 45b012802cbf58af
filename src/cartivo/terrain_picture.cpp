/*
 * Converts between Level bytes and terrain pictures, and writes pictures out as BMP. LevelPicture
 * reads one terrain byte per 7-byte Tile and turns it into its colour. RowsOf and DisplayedPicture
 * fit pictures of any size into the square the window shows. NearestTerrain and
 * SnapToTerrainColors bring any colour to the ten terrain colours.
 */
#include "cartivo/terrain_picture.h"

#include <algorithm>

#include "cartivo/map_error.h"

namespace cartivo {

TerrainPicture LevelPicture(std::span<const std::uint8_t> level, int n,
                            const TerrainColours& colours) {
  TerrainPicture picture;
  if (n <= 0) return picture;
  const auto count = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
  // Each Tile takes 7 bytes with its terrain in the first; a Level shorter than n*n Tiles is
  // refused before any indexing.
  if (level.size() < count * 7) throw MapError("");
  picture.side = n;
  picture.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t terrain = level[i * 7];
    if (terrain >= colours.size()) throw MapError("");
    picture.pixels[i] = colours[terrain];
  }
  return picture;
}

PictureRows RowsOf(const TerrainPicture& picture) {
  // The lambda holds a reference, so picture must outlive the returned rows.
  return {picture.side, picture.side, [&picture](int y) {
            return picture.pixels.data() + static_cast<std::ptrdiff_t>(y) * picture.side;
          }};
}

TerrainPicture DisplayedPicture(const PictureRows& picture, int side, Pixel background) {
  TerrainPicture shown;
  if (side <= 0) return shown;
  shown.side = side;
  // Pixels outside the drawn part stay background: a 20 x 10 picture shown at side 18 keeps rows
  // 10 to 17 as background and loses columns 18 and 19.
  shown.pixels.assign(static_cast<std::size_t>(side) * side, background);
  const int w = std::min(side, picture.width);
  const int h = std::min(side, picture.height);
  for (int y = 0; y < h; ++y) {
    const Pixel* row = picture.row(y);
    // Masking the top byte puts shown pixels in picture form whatever the source's alpha.
    std::transform(row, row + w, shown.pixels.begin() + static_cast<std::ptrdiff_t>(y) * side,
                   [](Pixel p) { return p & 0xFFFFFF; });
  }
  return shown;
}

int NearestTerrain(Pixel pixel, const TerrainColours& colours) {
  int best = 0;
  // -1 marks that no colour has been seen yet. Distances are never negative, so the first colour
  // always takes the lead.
  std::int64_t best_distance = -1;
  for (int j = 0; j < static_cast<int>(colours.size()); ++j) {
    std::int64_t distance = 0;
    for (int shift : {0, 8, 16}) {
      const int d = static_cast<int>(pixel >> shift & 0xFF) -
                    static_cast<int>(colours[static_cast<std::size_t>(j)] >> shift & 0xFF);
      // At most 3 * 255 * 255 = 195075 in total, well inside the range.
      distance += d * d;
    }
    // Only a strictly nearer colour replaces the best, so ties keep the lower index.
    if (best_distance < 0 || distance < best_distance) {
      best = j;
      best_distance = distance;
    }
  }
  return best;
}

void SnapToTerrainColors(std::span<Pixel> pixels, const TerrainColours& colours) {
  // The & 0xFFFFFF drops the top byte of the chosen colour as well.
  for (Pixel& p : pixels)
    p = colours[static_cast<std::size_t>(NearestTerrain(p, colours))] & 0xFFFFFF;
}

std::vector<std::uint8_t> BmpFileBytes(const TerrainPicture& picture) {
  constexpr std::uint32_t kHeaders = 14 + 40;
  const auto side = static_cast<std::uint32_t>(picture.side);
  // 4 bytes per pixel keep every row a multiple of 4 bytes, so BMP needs no padding; side 144
  // gives 82944 image bytes.
  const std::uint32_t image_bytes = side * side * 4;
  std::vector<std::uint8_t> out;
  out.reserve(kHeaders + image_bytes);
  // Low byte first, the little-endian order of BMP fields.
  auto put16 = [&out](std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto put32 = [&put16](std::uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  out.push_back('B');
  out.push_back('M');
  put32(kHeaders + image_bytes);
  put32(0);  // reserved
  put32(kHeaders);
  put32(40);  // info header size
  put32(side);
  put32(side);  // positive height: rows stored bottom-up
  put16(1);     // planes
  put16(32);    // bits per pixel
  put32(0);     // no compression
  put32(image_bytes);
  put32(0);  // pixels per metre, x and y
  put32(0);
  put32(0);  // colours used, important
  put32(0);
  for (int y = picture.side - 1; y >= 0; --y) {
    // put32 writes blue, green, red and then the top byte, the order in which a 32-bit BMP pixel
    // is stored.
    for (int x = 0; x < picture.side; ++x) put32(picture.At(x, y));
  }
  return out;
}

}  // namespace cartivo
