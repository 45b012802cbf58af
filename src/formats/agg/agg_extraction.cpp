/*
 * Writes one row of an open AGG archive into a folder, choosing how by type code and name.
 * ExtractAggRow checks the record and sends tile sets and ".ICN" sprite sets to ExtractItemSet; it
 * converts pictures and sounds, and copies any other entry raw. ExtractItemSet writes the set's
 * own bytes first. WriteItems then decodes each item and writes it as a BMP named by
 * AggItemFileName, counting failures rather than stopping at the first.
 */
#include "formats/agg/agg_extraction.h"

#include <algorithm>
#include <cctype>

#include "common/entry_name.h"
#include "common/file_io.h"
#include "formats/agg/agg_bmp.h"
#include "formats/agg/agg_entry_read.h"
#include "formats/agg/agg_item_image.h"
#include "formats/agg/agg_picture.h"
#include "formats/agg/agg_sound.h"
#include "formats/agg/icn.h"
#include "formats/agg/til.h"
#include "formats/extraction.h"

namespace formats {

namespace {

std::string Plural(std::uint32_t n, AggItemKind kind) {
  const char* word = kind == AggItemKind::kTileSet ? "tile" : "sprite";
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// What the BMPs of a set's sprites add up to, leaving out those too large to be drawn.
std::uint64_t SpriteBmpsSize(const IcnSet& set) {
  std::uint64_t total = 0;
  // A 640 by 480 sprite adds 1078 + 640 x 480 = 308278 bytes; one whose area passes
  // kIcnCanvasLimit adds nothing.
  for (const IcnSpriteHeader& h : set.sprites)
    if (std::uint64_t{h.width} * h.height <= kIcnCanvasLimit)
      total += AggBmpFileSize(h.width, h.height);
  return total;
}

// Only ".ICN" entries hold sprites; the other endings of the same type code hold objects'
// and animations' data of their own, which is copied as it is.
bool IsSpriteSetName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ending = name.substr(name.size() - 4);
  // The ending is compared in capitals, so "hero.icn" counts too.
  for (char& c : ending) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ending == ".ICN";
}

// Every tile or sprite of entry as its own BMP in folder. Empty when all were written.
std::string WriteItems(const std::string& name, std::span<const std::uint8_t> entry,
                       AggItemKind kind, AggGeneration generation,
                       const std::filesystem::path& folder, const AggPalettes& palettes) {
  const AggPalette* palette = palettes.For(AggItemPaletteGeneration(kind, generation));
  if (!palette) return kAggNoPalette;
  // A sprite set's headers are read once for all its sprites.
  const IcnSet set = kind == AggItemKind::kSpriteSet ? ReadIcnSet(entry, generation) : IcnSet{};
  auto decode = [&](std::uint32_t n) {
    return kind == AggItemKind::kSpriteSet ? DecodeIcnSprite(set, n) : DecodeTilTile(entry, n);
  };
  // The size check runs before any BMP is written, so a set that asks for too much leaves none.
  // When the set's headers could not be read, the check is skipped and decode(1) reports why
  // instead.
  if (kind == AggItemKind::kSpriteSet && set.message.empty()) {
    const std::uint64_t asked = SpriteBmpsSize(set);
    if (asked > kAggSpriteBmpsLimit)
      return "its sprites would take " + std::to_string(asked) +
             " bytes as BMP files, more than the " + std::to_string(kAggSpriteBmpsLimit) +
             " allowed; none was written";
  }
  // The first item is decoded up front for the count. A count of 0 means the header could not be
  // read, and its message is returned.
  const AggItem first = decode(1);
  const std::uint32_t count = first.count;
  if (count == 0) return first.message;
  std::uint32_t failed = 0;
  std::string first_failure;
  for (std::uint32_t n = 1; n <= count; ++n) {
    const AggItem item = n == 1 ? first : decode(n);
    std::string error = item.message;
    if (error.empty()) {
      const auto target = common::EntryTargetPath(folder, AggItemFileName(name, n, count));
      if (!target) {
        error = "the name is not a plain file name";
      } else {
        error =
            WriteAggPicture(AggIndexedBmp(item.width, item.height, item.pixels, *palette), *target)
                .message;
      }
    }
    // failed++ == 0 holds only for the first failure, so first_failure keeps the earliest while
    // failed counts them all. If 3 of 12 sprites fail and the 5th failed first, the result reads
    // "3 sprites of 12 not written; number 5: ...".
    if (!error.empty() && failed++ == 0)
      first_failure = "number " + std::to_string(n) + ": " + error;
  }
  if (failed == 0) return {};
  return Plural(failed, kind) + " of " + std::to_string(count) + " not written; " + first_failure;
}

// A tile or sprite set: its bytes unchanged, then each item as a BMP.
std::string ExtractItemSet(OpenArchive& archive, std::uint32_t index, AggItemKind kind,
                           const std::filesystem::path& folder, const AggPalettes& palettes) {
  const std::string& name = archive.table[index].name;
  const auto target = common::EntryTargetPath(folder, name);
  if (!target) return "the name is not a plain file name";
  common::Bytes entry;
  // If the entry cannot be read whole, being too large to convert included, its bytes are still
  // copied straight from the archive and the read error is returned. Only a failed copy changes
  // the message.
  if (auto error = ReadAggEntry(archive.path, archive.table[index], entry); !error.empty()) {
    // Too large to convert is no reason to leave out the bytes themselves.
    if (std::string why; !SaveSNDVID(archive, archive.path, *target, index, &why))
      return "the entry cannot be copied: " + why;
    return error;
  }
  std::string error;
  // The set's bytes are written before its items, so they are in place even when every item fails.
  if (!common::WriteFileAtomic(*target, entry, /*sync=*/false, &error))
    return "the entry cannot be written: " + error;
  // AggGenerationOf has a value here because AggRecordCheck in ExtractAggRow refused archives that
  // are not AGG.
  return WriteItems(name, entry, kind, *AggGenerationOf(archive.kind), folder, palettes);
}

}  // namespace

std::string AggItemFileName(const std::string& name, std::uint32_t number, std::uint32_t count) {
  // With a count of 1200 there are four digits, so number 7 becomes "0007" and "HERO.ICN" gives
  // "HERO_0007.bmp".
  const std::size_t digits = std::max<std::size_t>(3, std::to_string(count).size());
  std::string n = std::to_string(number);
  if (n.size() < digits) n.insert(0, digits - n.size(), '0');
  return ReplaceTail(name, 4, "_" + n + ".bmp");
}

std::string ExtractAggRow(OpenArchive& archive, std::uint32_t index, int type_code,
                          const std::filesystem::path& folder, const AggPalettes& palettes) {
  // This runs before table[index] is read: a non-AGG archive or an index past the table ends here.
  if (const char* error = AggRecordCheck(archive, index)) return error;
  const std::string& name = archive.table[index].name;
  // Pictures, and code-22 entries not ending in ".ICN", fall through to the single-file paths
  // below.
  if (const auto kind = AggItemKindOf(type_code);
      kind && *kind != AggItemKind::kPicture &&
      (*kind != AggItemKind::kSpriteSet || IsSpriteSetName(name)))
    return ExtractItemSet(archive, index, *kind, folder, palettes);

  std::string file_name = name;
  if (type_code == kTypePicture) file_name = ReplaceTail(name, 4, ".bmp");
  if (type_code == kTypeSound) file_name = ReplaceTail(name, 4, ".wav");
  const auto target = common::EntryTargetPath(folder, file_name);
  if (!target) return "the name is not a plain file name";

  if (type_code == kTypePicture) {
    const PictureResult result = AGGConvertBMP(archive, archive.path, *target, index, palettes);
    return result.message;
  }
  if (type_code == kTypeSound) {
    std::string error;
    SaveAGGSND(archive, archive.path, *target, index, &error);
    return error;
  }
  std::string why;
  if (!SaveSNDVID(archive, archive.path, *target, index, &why))
    return "the entry cannot be copied: " + why;
  return {};
}

}  // namespace formats
