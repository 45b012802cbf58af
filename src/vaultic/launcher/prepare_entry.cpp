/*
 * Writes one archive record into the caller's folder as the single file an outside program gets,
 * choosing the way by the plan's form. H4R entries are expanded by the shared extraction code, and
 * AGG pictures and sounds are converted with palettes. Other pictures go through PcxToBmp, and
 * everything else is written as read. Every target path comes from EntryTargetPath. Each failure
 * comes back as text with an empty file, so callers test ok() and show the message.
 */
#include "vaultic/launcher/prepare_entry.h"

#include <system_error>

#include "common/entry_name.h"
#include "common/file_io.h"
#include "formats/extraction.h"
#include "formats/pcx/pcx_to_bmp.h"
#include "vaultic/viewer/agg_adapter.h"
#include "vaultic/viewer/entry_bytes.h"

namespace vaultic {
namespace {

using formats::ArchiveKind;

// The reason must be non-empty, since ok() tests only the error; every caller here passes fixed
// text or a reason already tested non-empty.
PreparedEntry Fail(std::string why) {
  return {{}, std::move(why)};
}

constexpr const char* kBadName = "The entry's name is not a plain file name.";

// The file an H4R entry of this type code is expanded into, as extraction names it.
std::optional<std::filesystem::path> H4rExpanded(const std::filesystem::path& folder,
                                                 const std::string& name, int type_code) {
  std::string ext = formats::H4rExpandedExtension(type_code);
  if (type_code == formats::kTypePicture) ext = "bmp";
  if (type_code == formats::kTypeCampaign) ext = "h4c";
  // The count given to ReplaceTail fits the replacement: three characters for a bare extension
  // here, four below where the dot is included.
  if (type_code == formats::kTypeSound) {
    // A sound that is not the game's raw sound is expanded as ".mp3".
    const auto mp3 = common::EntryTargetPath(folder, formats::ReplaceTail(name, 3, "mp3"));
    std::error_code ec;
    // An MP3 file is taken only when the expansion actually left one in the folder, which was
    // empty beforehand; otherwise the type code's extension is used.
    if (mp3 && std::filesystem::exists(*mp3, ec)) return mp3;
  }
  return common::EntryTargetPath(folder, formats::ReplaceTail(name, 3, ext));
}

}  // namespace

PreparedEntry PrepareEntry(formats::OpenArchive& archive, std::uint32_t index, int type_code,
                           PreparedForm form, const std::filesystem::path& folder,
                           const formats::AggPalettes& palettes) {
  if (index >= archive.table.size()) return Fail("There is no such entry in the archive.");
  const formats::FileRecord& r = archive.table[index];
  // Only fsNone passes, so a record already taken back from an earlier run (fsNewTemp) cannot be
  // opened again while it waits.
  if (r.state != formats::FileState::fsNone)
    return Fail("The entry is not in the archive until \"Make\" writes it.");
  const std::string& name = r.name;

  switch (form) {
    case PreparedForm::kH4rExpand: {
      // The name is checked first, so a name that cannot become a plain file fails before
      // uncompress writes anything.
      if (!common::EntryTargetPath(folder, name)) return Fail(kBadName);
      std::string error;
      if (!formats::uncompress(archive, index, type_code, folder, &error))
        return Fail(error.empty() ? "The entry cannot be written." : error);
      // uncompress reports only success, so the written file is looked up again by the name
      // extraction gives it, and a missing one counts as failure.
      const auto file = H4rExpanded(folder, name, type_code);
      std::error_code ec;
      if (!file || !std::filesystem::exists(*file, ec)) return Fail("The entry cannot be written.");
      return {*file, {}};
    }
    case PreparedForm::kPicture: {
      const auto file = common::EntryTargetPath(folder, formats::ReplaceTail(name, 4, ".bmp"));
      if (!file) return Fail(kBadName);
      // AGG pictures need the archive's palettes to become a BMP; pictures of other archives are
      // read and passed to PcxToBmp.
      if (archive.kind == ArchiveKind::akAggHMMI || archive.kind == ArchiveKind::akAggHMMII) {
        if (auto why = AggWritePicture(archive, index, *file, palettes); !why.empty())
          return Fail(why);
        return {*file, {}};
      }
      common::Bytes bytes;
      if (auto why = ReadEntryBytes(archive, index, bytes); !why.empty()) return Fail(why);
      const auto written = formats::PcxToBmp(bytes, *file);
      if (!written.ok()) return Fail(written.message);
      return {*file, {}};
    }
    case PreparedForm::kSound: {
      const auto file = common::EntryTargetPath(folder, formats::ReplaceTail(name, 4, ".wav"));
      if (!file) return Fail(kBadName);
      if (auto why = AggWriteSound(archive, index, *file); !why.empty()) return Fail(why);
      return {*file, {}};
    }
    case PreparedForm::kAsStored: {
      const auto file = common::EntryTargetPath(folder, name);
      if (!file) return Fail(kBadName);
      common::Bytes bytes;
      if (auto why = ReadEntryBytes(archive, index, bytes); !why.empty()) return Fail(why);
      std::string why;
      // A failed write reports the target path followed by the reason.
      if (!common::WriteFileAtomic(*file, bytes, /*sync=*/false, &why))
        return Fail("Cannot write " + file->string() + ": " + common::ReasonAfterName(*file, why));
      return {*file, {}};
    }
  }
  // Reached only when form holds a value outside the four enumerators, since each case returns.
  return Fail("The entry cannot be written.");
}

}  // namespace vaultic
