// Packs arbitrary bytes the way "Make" packs pictures and campaigns into an H4R archive, and
// unpacks them the way extraction does.
//
// A BMP that packs into a raw bitmap unpacks into a BMP that packs into the same raw bitmap
// again; a raw bitmap that unpacks into a BMP packs again; a campaign is its 16-byte prefix
// {1, 1, 10000, length} and its bytes unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "common/bytes.h"
#include "common/file_io.h"
#include "formats/h4r/raw_bitmap.h"
#include "work_folder.h"

namespace {

std::filesystem::path At(const char* name) {
  return fuzzing::WorkFolder() / name;
}

common::Bytes Read(const std::filesystem::path& path) {
  auto bytes = common::ReadWholeFile(path, 64u << 20);
  if (!bytes) std::abort();
  return *bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = At("input.bin");
  if (!fuzzing::WriteInput(input, {data, size}, 0)) return 0;

  if (formats::BitmapCompress(input, At("packed.h4u")).ok()) {
    if (!formats::ConvertPCXtoBMP(At("packed.h4u"), At("unpacked.bmp")).ok()) std::abort();
    if (!formats::BitmapCompress(At("unpacked.bmp"), At("repacked.h4u")).ok()) std::abort();
    if (Read(At("packed.h4u")) != Read(At("repacked.h4u"))) std::abort();
  }

  if (formats::ConvertPCXtoBMP(input, At("raw.bmp")).ok()) {
    if (!formats::BitmapCompress(At("raw.bmp"), At("raw.h4u")).ok()) std::abort();
  }

  if (!formats::CampainCompress(input, At("campaign.h4c")).ok()) std::abort();
  const common::Bytes campaign = Read(At("campaign.h4c"));
  if (campaign.size() != 16 + size || common::GetU32(campaign.data()) != 1 ||
      common::GetU32(campaign.data() + 4) != 1 || common::GetU32(campaign.data() + 8) != 10000 ||
      common::GetU32(campaign.data() + 12) != size ||
      !std::equal(campaign.begin() + 16, campaign.end(), data))
    std::abort();
  return 0;
}
