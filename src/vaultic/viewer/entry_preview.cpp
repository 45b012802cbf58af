/*
 * Picks and runs the decoder that turns one archive entry into a BMP file image for the quick
 * viewer, and works out the frame bar's count and position. RenderPreview filters by type code and
 * archive kind. For LOD, H4R, SND and VID archives it reads the entry's bytes afresh and hands
 * them to the DEF, DF2 or PCX converter. AGG archives go through the AGG adapter by record number
 * instead. The H4R converters work on files, so WorkFiles writes the bytes to a work file, reads
 * the picture back, and removes both when it goes out of scope.
 */
#include "vaultic/viewer/entry_preview.h"

#include <algorithm>
#include <system_error>

#include "common/file_io.h"
#include "formats/def/def_frame_table.h"
#include "formats/def/def_frame_to_bmp.h"
#include "formats/h4r/df2_reader.h"
#include "formats/h4r/df2_to_bmp.h"
#include "formats/h4r/raw_bitmap.h"
#include "formats/pcx/pcx_to_bmp.h"
#include "vaultic/viewer/agg_adapter.h"
#include "vaultic/viewer/entry_bytes.h"

namespace vaultic {
namespace {

using formats::ArchiveKind;
using formats::PictureBytes;

constexpr int kPicture = 4;
constexpr int kAnimation = 7;
constexpr int kSprites = 22;

Preview Failed(std::string why) {
  Preview p;
  p.picture = PictureBytes::Fail(std::move(why));
  return p;
}

// A frame beyond the entry's frames shows the first one.
std::uint32_t Within(std::uint32_t position, std::uint32_t count) {
  // Position 0 and any position above count fall back to 1, and with count 0 every position gives
  // 1. For example, Within(5, 3) is 1 and Within(2, 3) is 2.
  return position >= 1 && position <= count ? position : 1;
}

Preview DefPreview(const common::Bytes& def, const PreviewRequest& request) {
  Preview p;
  p.frame_bar = true;
  const auto table = formats::ReadDefFrameTable(def);
  if (!table.table) {
    p.picture = PictureBytes::Fail(table.error);
    return p;
  }
  p.frame_count = table.table->frame_count;
  p.position = Within(request.position, p.frame_count);
  // On a first render, frame 0 leaves the choice of frame to the DEF converter. Later renders pass
  // the clamped bar position, narrowed to 16 bits.
  const auto frame = static_cast<std::uint16_t>(request.first ? 0 : p.position);
  p.picture = formats::DefFrameToBmpBytes(def, *table.table, frame);
  return p;
}

// The frame count a DF2 file gives: from its leading header when it has one, else its first
// word.
std::uint32_t Df2FrameCount(const common::Bytes& df2) {
  formats::Df2Cursor in(df2);
  std::uint16_t k = 0, v = 0;
  if (!in.U16(&k) || !in.U16(&v)) return 0;
  // Without a leading header, the first 16-bit word is itself the frame count.
  if (!formats::Df2HasLeadingHeader(k, v)) return k;
  in.Seek(2);
  std::string error;
  const auto count = formats::Df2ReadFrameHeader(in, k, &error);
  // A header that cannot be read gives 0 frames, and Within then puts the position at 1.
  return count ? *count : 0;
}

// The DF2 and raw bitmap converters work from a file to a file: the entry's bytes go to a work
// file of the caller's folder, the picture comes back from another, and both are removed.
class WorkFiles {
 public:
  explicit WorkFiles(const std::filesystem::path& folder)
      : source_(folder / "entry.h4u"), picture_(folder / "temp.bmp") {}
  // Removal uses error codes, so a file that was never made cannot make the destructor throw.
  ~WorkFiles() {
    std::error_code ec;
    std::filesystem::remove(source_, ec);
    std::filesystem::remove(picture_, ec);
  }
  WorkFiles(const WorkFiles&) = delete;
  WorkFiles& operator=(const WorkFiles&) = delete;

  bool Put(const common::Bytes& bytes) const {
    // No sync: the file only has to last until the converter reads it within the same call.
    return common::WriteFileAtomic(source_, bytes, /*sync=*/false);
  }
  PictureBytes Take(const formats::PictureResult& result) const {
    if (!result.ok()) return PictureBytes::Fail(result.message);
    auto bytes = common::ReadWholeFile(picture_);
    if (!bytes) return PictureBytes::Fail("Cannot open file " + picture_.string());
    return {std::move(*bytes), {}};
  }
  const std::filesystem::path& source() const { return source_; }
  const std::filesystem::path& picture() const { return picture_; }

 private:
  std::filesystem::path source_;
  std::filesystem::path picture_;
};

Preview H4rPreview(const common::Bytes& bytes, const PreviewRequest& request,
                   const std::filesystem::path& work_folder) {
  // The destructor runs on every return below, including the early failure when the source cannot
  // be written.
  const WorkFiles files(work_folder);
  if (!files.Put(bytes)) return Failed("Cannot create " + files.source().string());
  Preview p;
  if (request.type_code == kAnimation) {
    p.frame_bar = true;
    p.frame_count = Df2FrameCount(bytes);
    p.position = Within(request.position, p.frame_count);
    const auto result = formats::HMMIV_Df2_2_BMP(files.source(), files.picture(), p.position);
    // The converter can ask for the bar to go back to the first frame; the position is then reset
    // to 1.
    if (result.scroll_to_first) p.position = 1;
    p.picture = files.Take(result.picture);
  } else {
    p.picture = files.Take(formats::ConvertPCXtoBMP(files.source(), files.picture()));
  }
  return p;
}

Preview AggPreview(const formats::OpenArchive& archive, const PreviewRequest& request,
                   const formats::AggPalettes& palettes) {
  Preview p;
  // Any AGG code but a picture steps through items; RenderPreview lets only 7 and 22 through
  // besides 4.
  p.frame_bar = request.type_code != kPicture;
  if (!p.frame_bar) {
    p.picture = AggPreviewItem(archive, request.record, kPicture, 1, palettes).picture;
    return p;
  }
  AggItem item =
      AggPreviewItem(archive, request.record, request.type_code, request.position, palettes);
  p.frame_count = item.count;
  p.position = Within(request.position, item.count);
  // The first call both renders and learns the item count. If the asked position lies outside it,
  // a second call renders the clamped one: position 9 of a 4-tile set is redrawn as tile 1. With
  // count 0 the first result stands.
  if (p.position != request.position && item.count > 0)
    item = AggPreviewItem(archive, request.record, request.type_code, p.position, palettes);
  p.picture = std::move(item.picture);
  return p;
}

}  // namespace

Preview RenderPreview(const formats::OpenArchive& archive, const PreviewRequest& request,
                      const formats::AggPalettes& palettes,
                      const std::filesystem::path& work_folder) {
  const int c = request.type_code;
  const bool agg =
      archive.kind == ArchiveKind::akAggHMMI || archive.kind == ArchiveKind::akAggHMMII;
  const bool shown = agg ? (c == kPicture || c == kAnimation || c == kSprites)
                         : (c == kPicture || c == kAnimation);
  // A type code with no picture form gives a failure with an empty message, so nothing is shown
  // and nothing is reported.
  if (!shown) return Failed("");
  if (archive.kind == ArchiveKind::akH4R || archive.kind == ArchiveKind::akLOD ||
      archive.kind == ArchiveKind::akSND || archive.kind == ArchiveKind::akVID) {
    common::Bytes bytes;
    if (auto why = ReadEntryBytes(archive, request.record, bytes); !why.empty()) return Failed(why);
    // A picture waiting for "Make" in a LOD is still the BMP it will be converted from.
    const bool pending = formats::IsPendingAddition(archive.table[request.record].state);
    // A pending picture file in these archives that already starts with the 'BM' signature is
    // shown as it is, skipping the PCX converter.
    if (pending && c == kPicture && bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
      Preview p;
      p.picture.bytes = std::move(bytes);
      return p;
    }
    if (archive.kind == ArchiveKind::akH4R) return H4rPreview(bytes, request, work_folder);
    // Outside H4R, code 7 is taken as a DEF sprite and any other shown code as PCX.
    if (c == kAnimation) return DefPreview(bytes, request);
    Preview p;
    p.picture = formats::PcxToBmpBytes(bytes);
    return p;
  }
  if (agg) {
    // The AGG adapter reads from the archive file, so a record in any state other than fsNone is
    // refused rather than shown from stale bytes.
    if (request.record < archive.table.size() &&
        archive.table[request.record].state != formats::FileState::fsNone)
      return Failed("The entry is not in the archive yet.");
    return AggPreview(archive, request, palettes);
  }
  return Failed("");
}

}  // namespace vaultic
