// Builds a whole DEF sprite from the builder's frame list: the header from the first frame,
// the groups with their frame names and offsets, then one record per distinct frame file.
// The sprite is built in memory and only written once it is complete.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "spritana/encode/frame_record.h"
#include "spritana/frame/frame_reader.h"

namespace spritana {

// A line of exactly this many '-' ends a group of the frame list.
inline constexpr std::size_t kSeparatorLength = 94;
inline constexpr std::uint32_t kFirstDefType = 0x49;  // "Formats" item 0; item i is 0x49 - i
inline constexpr int kDefTypeCount = 10;
inline constexpr int kFrameTypeCount = 4;  // "Type" items

inline constexpr char kEmptyListMessage[] = "Please enter files for compile";
inline constexpr char kAssemblyCaption[] = "!Atantion";

std::string SeparatorLine();
bool IsSeparatorLine(std::string_view line);

// The text after the last '/' or '\' of path (the whole path when there is none).
std::string FileNameOfPath(std::string_view path);
// The 13-byte name field of a frame line: the file name (or the prefix and the two
// characters in front of the extension), brought to 12 characters with 0xCD bytes when it
// has 9 to 11, cut to 8 and given ".pcx". The line (a file path) and the prefix are UTF-8;
// the name is written as single-byte Windows-1251 text, so nothing comes back when the code
// page has no byte for one of its characters.
std::optional<std::array<std::uint8_t, 13>> FrameNameField(std::string_view line,
                                                           std::string_view prefix);

// The group id written for the group counted as id, after the "Type of monster" item.
std::uint32_t RemapGroupId(std::uint32_t id, int monster_index);

struct AssemblyRequest {
  std::vector<std::string> lines;  // frame paths and separator lines
  int format_index = -1;           // "Formats" item, 0 to 9
  int type_index = -1;             // "Type" item, 0 to 3
  int monster_index = -1;          // "Type of monster" item, or -1
  std::string prefix;              // frame-name prefix as typed (UTF-8), may be empty
  std::optional<FrameSize> fixed_size;
  bool shadow = false;
  bool light_border = false;        // "Create Light border"
  std::vector<bool> checked_lines;  // per line of lines: the border is painted on these
};

struct AssemblyResult {
  common::Bytes def;
  std::string error;  // why nothing was built
  std::uint32_t group_count = 0;
  bool ok() const { return error.empty(); }
};

// Told the gauge's position, 0 to 100, as the run goes on.
using AssemblyProgress = std::function<void(int percent)>;

// The list with a separator appended when its last line is not one.
std::vector<std::string> ClosedList(std::vector<std::string> lines);

// The DEF of the request, every size and count checked, or why it cannot be built.
AssemblyResult AssembleDef(const AssemblyRequest& request, const FrameReader& read,
                           const AssemblyProgress& progress);

// Reads the frames from disk, builds the DEF and writes it beside path, renaming it into
// place only when the whole sprite was built and written. Returns the error, or nothing.
std::string BuildDefFile(const AssemblyRequest& request, const std::filesystem::path& path,
                         const AssemblyProgress& progress, std::uint32_t* group_count);

}  // namespace spritana
