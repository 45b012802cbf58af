/*
 * Turns one AGG record into what the archive editor's windows need: an in-memory BMP of a picture,
 * a tile or a sprite for the preview, or a BMP or WAV file written for an outside program.
 * Failures found here come back as a failed picture or a message string. They are not thrown.
 */
#include "vaultic/viewer/agg_adapter.h"

#include "formats/agg/agg_entry_read.h"
#include "formats/agg/agg_generation.h"
#include "formats/agg/agg_picture.h"
#include "formats/agg/agg_sound.h"
#include "formats/agg/icn.h"
#include "formats/agg/til.h"

namespace vaultic {

AggItem AggPreviewItem(const formats::OpenArchive& archive, std::uint32_t index, int type_code,
                       std::uint32_t p, const formats::AggPalettes& palettes) {
  AggItem item;
  const auto generation = formats::AggGenerationOf(archive.kind);
  // The record check runs before any read, so a record it refuses never reaches the archive file.
  if (const char* why = formats::AggRecordCheck(archive, index)) {
    item.picture = formats::PictureBytes::Fail(why);
    return item;
  }
  common::Bytes entry;
  if (auto why = formats::ReadAggEntry(archive.path, archive.table[index], entry); !why.empty()) {
    item.picture = formats::PictureBytes::Fail(why);
    return item;
  }
  // Tiles take the generation II palette in archives of either generation.
  const formats::AggPalette* palette =
      palettes.For(type_code == 7 ? formats::AggGeneration::kHMMII : *generation);
  // Without palettes for the chosen generation there is nothing to colour the 8-bit pixels with,
  // so no converter is called.
  if (!palette) {
    item.picture = formats::PictureBytes::Fail(formats::kAggNoPalette);
    return item;
  }
  formats::ItemPicture converted;
  switch (type_code) {
    case 4:
      // A whole picture has no items: p is not passed on and count stays 0.
      item.picture = formats::AggPictureToBmp(entry, *palette);
      return item;
    case 7:
      converted = formats::TilTileToBmp(entry, p, *palette);
      break;
    case 22:
      converted = formats::IcnSpriteToBmp(entry, *generation, p, *palette);
      break;
    default:
      item.picture = formats::PictureBytes::Fail("The entry has no picture form.");
      return item;
  }
  item.picture = std::move(converted.picture);
  item.count = converted.count;
  return item;
}

std::string AggWritePicture(const formats::OpenArchive& archive, std::uint32_t index,
                            const std::filesystem::path& path,
                            const formats::AggPalettes& palettes) {
  return formats::AGGConvertBMP(archive, archive.path, path, index, palettes).message;
}

std::string AggWriteSound(formats::OpenArchive& archive, std::uint32_t index,
                          const std::filesystem::path& path) {
  std::string error;
  // A false return that gave no reason still yields a non-empty string, so callers can treat an
  // empty result alone as success.
  if (!formats::SaveAGGSND(archive, archive.path, path, index, &error) && error.empty())
    error = "The sound cannot be written.";
  return error;
}

}  // namespace vaultic
