#include "formats/agg/agg_extraction.h"

#include "common/entry_name.h"
#include "formats/agg/agg_picture.h"
#include "formats/agg/agg_sound.h"
#include "formats/extraction.h"

namespace formats {

std::string ExtractAggRow(OpenArchive& archive, std::uint32_t index, int type_code,
                          const std::filesystem::path& folder, const AggPalettes& palettes) {
  if (index >= archive.table.size()) return "no such record";
  const std::string& name = archive.table[index].name;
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
  if (!SaveSNDVID(archive, archive.path, *target, index)) return "the entry cannot be copied";
  return {};
}

}  // namespace formats
