// Writes a small LOD archive to try the archive editor on: a few text entries and pictures
// drawn here, in the game's 8-bit picture format.
//   make_sample_lod [path]   (default: sample/sample.lod)
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/file_io.h"
#include "formats/lod/Lod.h"

namespace {

using common::Bytes;

// One archive entry to write. The name goes into the directory record, data holds the unpacked
// bytes, and packed chooses whether the body is zlib-compressed.
struct Entry {
  std::string name;
  common::Bytes data;
  bool packed;
};

common::Bytes Text(const std::string& s) {
  return common::Bytes(s.begin(), s.end());
}

// A game picture of 8 bits: 12-byte header (pixel bytes, width, height), the rows from the
// top without padding, then 256 red, green, blue triples.
common::Bytes Picture(std::uint32_t w, std::uint32_t h, const common::Bytes& pixels,
                      const common::Bytes& palette) {
  // The header is filled in place. For Sunset (64 by 48) the first field is 3072 and the whole
  // picture is 12 + 3072 + 768 = 3852 bytes.
  common::Bytes out(12);
  common::PutU32(out.data(), w * h);
  common::PutU32(out.data() + 4, w);
  common::PutU32(out.data() + 8, h);
  out.insert(out.end(), pixels.begin(), pixels.end());
  out.insert(out.end(), palette.begin(), palette.end());
  return out;
}

common::Bytes Sunset() {
  const std::uint32_t w = 64, h = 48;
  common::Bytes palette(768);
  for (int i = 0; i < 128; ++i) {  // sky: dark blue to orange
    // Indices 0 to 127 blend the sky colours. At i = 127 the colour is red 248, green 134, blue 31
    // (fractions truncated). Indices not set here, apart from the sun and ground, stay black.
    palette[i * 3] = static_cast<std::uint8_t>(20 + i * 1.8);
    palette[i * 3 + 1] = static_cast<std::uint8_t>(20 + i * 0.9);
    palette[i * 3 + 2] = static_cast<std::uint8_t>(120 - i * 0.7);
  }
  const int sun = 200, ground = 201;
  palette[sun * 3] = 255, palette[sun * 3 + 1] = 220, palette[sun * 3 + 2] = 60;
  palette[ground * 3] = 30, palette[ground * 3 + 1] = 90, palette[ground * 3 + 2] = 40;
  common::Bytes px(w * h);
  for (std::uint32_t y = 0; y < h; ++y) {
    for (std::uint32_t x = 0; x < w; ++x) {
      const double dx = x - 40.0, dy = y - 30.0;
      // Integer arithmetic spreads the rows over sky indices 0 to 127: row 0 gets 0 and row 47
      // gets 127.
      std::uint8_t c = static_cast<std::uint8_t>(y * 127 / (h - 1));
      // Pixels within distance 8 of (40, 30) are the sun. The ground test comes after it, so
      // ground covers any part of the sun below the wavy line around row 34.
      if (dx * dx + dy * dy < 64) c = sun;
      if (y > 34 + 3 * std::sin(x / 6.0)) c = ground;
      px[y * w + x] = c;
    }
  }
  return Picture(w, h, px, palette);
}

common::Bytes Checker() {
  const std::uint32_t w = 32, h = 32;
  common::Bytes palette(768);
  palette[0] = 240, palette[1] = 230, palette[2] = 200;
  palette[3] = 90, palette[4] = 50, palette[5] = 30;
  common::Bytes px(w * h);
  for (std::uint32_t y = 0; y < h; ++y) {
    // Squares of 4 by 4 pixels alternate between palette indices 0 and 1. For example, (5, 2)
    // gives (1 + 0) % 2 = 1.
    for (std::uint32_t x = 0; x < w; ++x) px[y * w + x] = ((x / 4) + (y / 4)) % 2;
  }
  return Picture(w, h, px, palette);
}

common::Bytes Rings() {
  const std::uint32_t w = 48, h = 48;
  common::Bytes palette(768);
  for (int i = 0; i < 8; ++i) {
    palette[i * 3] = static_cast<std::uint8_t>(i * 32);
    palette[i * 3 + 1] = static_cast<std::uint8_t>(255 - i * 30);
    palette[i * 3 + 2] = static_cast<std::uint8_t>(128 + i * 16);
  }
  common::Bytes px(w * h);
  for (std::uint32_t y = 0; y < h; ++y) {
    for (std::uint32_t x = 0; x < w; ++x) {
      // Distance from the centre (23.5, 23.5) in bands 3 pixels wide, cycling through 8 colours. A
      // distance of 10 gives band 3, and 25 gives 8 % 8 = 0.
      const double r = std::hypot(x - 23.5, y - 23.5);
      px[y * w + x] = static_cast<std::uint8_t>(static_cast<int>(r / 3) % 8);
    }
  }
  return Picture(w, h, px, palette);
}

common::Bytes Pack(const common::Bytes& data) {
  // compressBound gives a buffer large enough for any input. compress2 then runs at level 1 and
  // lowers len to the real compressed length.
  uLongf len = compressBound(static_cast<uLong>(data.size()));
  common::Bytes out(len);
  if (compress2(out.data(), &len, data.data(), static_cast<uLong>(data.size()), 1) != Z_OK) {
    // An empty result means failure, and main stops when a body is empty.
    return {};
  }
  out.resize(len);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? argv[1] : "sample/sample.lod";
  const std::vector<Entry> entries = {
      {"ABOUT.TXT",
       Text("A sample archive made by make_sample_lod.\r\n"
            "Three pictures, three texts and one file of unknown kind.\r\n"),
       true},
      {"HEROES.TXT",
       Text("Name\tClass\tSpeed\r\nAsel\tKnight\t5\r\nBorun\tWizard\t4\r\nCiera\tRanger\t6\r\n"),
       true},
      // Single-byte Cyrillic text, as the game's texts on Russian systems are.
      {"GREETING.TXT", Text("\xcf\xf0\xe8\xe2\xe5\xf2! Hello!\r\n"), true},
      {"SUNSET.PCX", Sunset(), true},
      {"CHECKER.PCX", Checker(), true},
      {"RINGS.PCX", Rings(), true},
      {"NOTES.DAT", Text("Stored as it is, without packing.\r\n"), false},
  };

  std::error_code ec;
  // Errors here are ignored; a folder that cannot be made shows up as a failure when the empty
  // archive is written.
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
  // Start from an empty archive, then add the entries' data and their directory records.
  const std::filesystem::path empty = out.string() + ".empty";
  if (!formats::TLOD::CreateArchive(empty)) {
    std::fprintf(stderr, "make_sample_lod: cannot write %s\n", empty.c_str());
    return 1;
  }
  auto file = common::ReadWholeFile(empty);
  std::filesystem::remove(empty, ec);
  if (!file) {
    std::fprintf(stderr, "make_sample_lod: cannot read %s\n", empty.c_str());
    return 1;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    const common::Bytes body = e.packed ? Pack(e.data) : e.data;
    if (body.empty()) return 1;
    formats::LodEntry d;
    // Copies at most one byte fewer than the name field holds, so a long name is cut short.
    std::memcpy(d.name.data(), e.name.data(), std::min(e.name.size(), d.name.size() - 1));
    // Each body is appended after everything written so far, so its offset is the buffer's length
    // at this point. Unpacked entries record 0 as packed_size.
    d.offset = static_cast<std::uint32_t>(file->size());
    d.size = static_cast<std::uint32_t>(e.data.size());
    d.packed_size = e.packed ? static_cast<std::uint32_t>(body.size()) : 0;
    // The record is written into slot i right after the header. This requires the empty archive's
    // buffer to already reach past every slot, because the bodies are appended only after the
    // slots.
    d.Serialize(file->data() + formats::kLodHeaderSize + i * formats::kLodEntrySize);
    file->insert(file->end(), body.begin(), body.end());
  }
  // The entry count is stored at byte 8 of the header.
  common::PutU32(file->data() + 8, static_cast<std::uint32_t>(entries.size()));
  if (!common::WriteFileAtomic(out, *file)) {
    std::fprintf(stderr, "make_sample_lod: cannot write %s\n", out.c_str());
    return 1;
  }

  // Read it back with the archive component, so a broken sample is never left behind.
  formats::TLOD lod;
  lod.FileName = out;
  // Reading back checks the directory and the count first, then extracts every entry, so any entry
  // that cannot be read makes the tool fail.
  if (!lod.ReadDirectory() || lod.header().count != entries.size()) {
    std::fprintf(stderr, "make_sample_lod: %s does not read back\n", out.c_str());
    return 1;
  }
  for (std::uint32_t i = 0; i < lod.header().count; ++i) {
    if (!lod.ExtractEntry(i, 0, {})) {
      std::fprintf(stderr, "make_sample_lod: entry %u does not read back\n", i);
      return 1;
    }
  }
  std::printf("%s: %zu entries\n", out.c_str(), entries.size());
  return 0;
}
