// Runs the whole map copy on two maps made of arbitrary bytes, with arbitrary rectangle and
// Levels. Whatever the run prints, an output it leaves behind is a whole map: the layout walk
// takes it from its header to its Other Info.
//
// Input: six bytes for SX SY TX TY DX DY (signed), one byte of switches (1: source Level
// underground, 2: target Level underground, 4: the target is the source file itself), two
// bytes of source length, then the source map and, after it, the target map.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "common/file_io.h"
#include "tilecopa/copy/run_copy.h"
#include "tilecopa/layout/map_layout.h"
#include "work_folder.h"

namespace {

constexpr std::size_t kHead = 9;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHead) return 0;
  const std::uint8_t switches = data[6];
  const std::size_t rest = size - kHead;
  std::size_t source_length = data[7] | std::size_t{data[8]} << 8;
  if (source_length > rest) source_length = rest;
  const std::uint8_t* source = data + kHead;

  const auto& dir = fuzzing::WorkFolder();
  const auto sf = dir / "source.h3m";
  const auto tf = (switches & 4) ? sf : dir / "target.h3m";
  const auto of = dir / "output.h3m";
  if (!fuzzing::WriteInput(sf, {source, source_length}, 0)) return 0;
  if (!(switches & 4) &&
      !fuzzing::WriteInput(tf, {source + source_length, rest - source_length}, 0))
    return 0;
  std::error_code ec;
  std::filesystem::remove(of, ec);

  std::vector<std::string> args = {"Tilecopa", sf.string(), tf.string(), of.string()};
  for (int i = 0; i < 6; ++i) args.push_back(std::to_string(static_cast<std::int8_t>(data[i])));
  args.push_back((switches & 1) ? "1" : "0");
  args.push_back((switches & 2) ? "1" : "0");
  std::ostringstream printed;
  const int status = tilecopa::run_copy(args, printed, [] {});
  if (status != 0 && status != tilecopa::kExitFailure) std::abort();

  if (!std::filesystem::exists(of, ec)) return 0;
  const auto written = common::ReadWholeFile(of, 64u << 20);
  if (!written) std::abort();
  tilecopa::MapLayout layout;
  if (tilecopa::WalkMap(*written, layout, nullptr) != tilecopa::LayoutStatus::Ok) std::abort();
  return 0;
}
