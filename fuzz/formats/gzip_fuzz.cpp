// Expands a gzip member from arbitrary bytes. The first eight bytes choose the offset, the
// byte limit and whether the destination is a ".wav"; the rest is the archive file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "common/bytes.h"
#include "formats/gzip/gzip_member.h"
#include "work_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  const std::uint32_t offset_word = common::GetU32(data);
  const std::uint32_t limit_word = common::GetU32(data + 4);
  const std::span<const std::uint8_t> file(data + 8, size - 8);
  const auto archive = fuzzing::WorkFolder() / "input.h4r";
  if (!fuzzing::WriteInput(archive, file, 0)) return 0;

  formats::TGzip gz;
  gz.FileSource = archive;
  const bool wav = limit_word & 1;
  gz.FileDestination = fuzzing::WorkFolder() / (wav ? "out.wav" : "out.bin");
  // Offsets past the end are tried now and then; limits stay small enough to be quick.
  const std::int64_t offset = offset_word % (file.size() + 2);
  const std::int64_t limit = (limit_word >> 1) % (4u << 20);
  const std::int32_t code = gz.ExpandMember(offset, limit);
  if (code == formats::kGzOk) {
    std::error_code ec;
    auto out = gz.FileDestination;
    if (!std::filesystem::exists(out, ec)) out.replace_extension(".mp3");
    const auto written = std::filesystem::file_size(out, ec);
    if (ec || written > static_cast<std::uint64_t>(limit) + 59) __builtin_trap();
    std::filesystem::remove(out, ec);
  } else if (gz.ErrorText().empty()) {
    __builtin_trap();
  }
  return 0;
}
