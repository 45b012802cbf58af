#include "spritana/assemble/def_assembly.h"

#include <array>
#include <cstring>
#include <map>

#include "common/cp1251.h"
#include "common/file_io.h"
#include "formats/def/def_group.h"
#include "formats/def/def_header.h"

namespace spritana {
namespace {

constexpr std::uint8_t kNamePad = 0xCD;
constexpr char kLacksCharacter[] =
    " holds a character that the game's code page (Windows-1251) lacks";

// The text split into its UTF-8 characters: each starts at a byte that does not continue a
// sequence. Malformed bytes come out as characters of their own, which the code page refuses.
std::vector<std::string_view> Utf8Characters(std::string_view text) {
  std::vector<std::string_view> chars;
  std::size_t start = 0;
  for (std::size_t i = 1; i <= text.size(); ++i)
    if (i == text.size() || (static_cast<std::uint8_t>(text[i]) & 0xC0) != 0x80) {
      chars.push_back(text.substr(start, i - start));
      start = i;
    }
  return chars;
}
// The largest sprite file whose offsets still fit their 32-bit fields.
constexpr std::uint64_t kMaxDefBytes = UINT32_MAX;

formats::DefCompression CompressionOf(int type_index) {
  switch (type_index) {
    case 0:
      return formats::DefCompression::kSegments;
    case 2:
      return formats::DefCompression::kBlockCodes;
    default:
      return formats::DefCompression::kRaw;
  }
}

void PutU32(common::Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::string SeparatorLine() {
  return std::string(kSeparatorLength, '-');
}

bool IsSeparatorLine(std::string_view line) {
  return line == SeparatorLine();
}

std::string FileNameOfPath(std::string_view path) {
  const auto cut = path.find_last_of("/\\");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::optional<std::array<std::uint8_t, 13>> FrameNameField(std::string_view line,
                                                           std::string_view prefix) {
  std::string name = FileNameOfPath(line);
  if (!prefix.empty()) {
    // The two characters in front of a four-character extension; a shorter name gives
    // only those of the two places it has. Characters, not bytes: a Cyrillic letter of the
    // file name takes two bytes of UTF-8.
    const std::vector<std::string_view> chars = Utf8Characters(name);
    const auto size = static_cast<std::ptrdiff_t>(chars.size());
    std::string two;
    for (std::ptrdiff_t i = size - 6; i < size - 4; ++i)
      if (i >= 0) two += chars[static_cast<std::size_t>(i)];
    name = std::string(prefix) + two;
  }
  // From here on the name is the game's single-byte text: padded and cut by its bytes.
  const std::optional<std::string> single_byte = common::Utf8ToCp1251(name);
  if (!single_byte) return std::nullopt;
  std::string n = *single_byte;
  std::size_t pad = 0;
  if (n.size() == 9) pad = 3;
  if (n.size() == 10) pad = 2;
  if (n.size() == 11) pad = 1;
  n = std::string(pad, static_cast<char>(kNamePad)) + n;
  n = n.substr(0, 8) + ".pcx";
  std::array<std::uint8_t, 13> field{};
  std::memcpy(field.data(), n.data(), std::min<std::size_t>(12, n.size()));
  return field;
}

std::uint32_t RemapGroupId(std::uint32_t id, int monster_index) {
  if (id == 6) id = 7;
  if (monster_index >= 2 && monster_index <= 5 && id == 17) id = 20;
  if (monster_index >= 7 && monster_index <= 10 && id == 14) id = 20;
  if ((monster_index == 12 || monster_index == 13) && id == 14) id = 17;
  return id;
}

std::vector<std::string> ClosedList(std::vector<std::string> lines) {
  if (!lines.empty() && !IsSeparatorLine(lines.back())) lines.push_back(SeparatorLine());
  return lines;
}

AssemblyResult AssembleDef(const AssemblyRequest& request, const FrameReader& read,
                           const AssemblyProgress& progress) {
  AssemblyResult result;
  auto fail = [&](std::string why) {
    progress(0);
    result.def.clear();
    result.error = std::move(why);
    return result;
  };
  if (request.lines.empty()) return fail(kEmptyListMessage);
  if (request.format_index < 0 || request.format_index >= kDefTypeCount)
    return fail("Choose a format");
  if (request.type_index < 0 || request.type_index >= kFrameTypeCount) return fail("Choose a type");
  if (request.type_index == 1)
    return fail("Type 2 (Rivers,roads) cannot be built: no frames would be stored");
  // The prefix goes into every frame's name: when the code page cannot hold it, it is the
  // prefix the user has to change, not any frame.
  if (!common::Utf8ToCp1251(request.prefix))
    return fail("The prefix " + request.prefix + kLacksCharacter);
  progress(1);
  const std::vector<std::string> lines = ClosedList(request.lines);
  auto checked = [&](const std::string& line) {
    const auto i = static_cast<std::size_t>(&line - lines.data());
    return i < request.checked_lines.size() && request.checked_lines[i];
  };

  // Groups: the frame lines between separators; an empty group has no frames to point at.
  std::vector<std::vector<std::string>> groups(1);
  std::vector<bool> bordered;  // per frame line, in list order
  for (const std::string& line : lines) {
    if (!IsSeparatorLine(line)) {
      groups.back().push_back(line);
      bordered.push_back(request.light_border && checked(line));
      continue;
    }
    if (groups.back().empty())
      return fail("A group without frames cannot be built: remove the separator at line " +
                  std::to_string(&line - lines.data() + 1));
    groups.emplace_back();
  }
  groups.pop_back();
  result.group_count = static_cast<std::uint32_t>(groups.size());
  progress(7);

  const std::string& first_path = groups.front().front();
  const std::optional<common::Bytes> first_bmp = read(first_path);
  if (!first_bmp) return fail("Cannot read " + first_path);
  const FramePictureResult first = ReadFramePicture(*first_bmp);
  if (!first.picture) return fail(first_path + ": " + first.error);
  if (first.picture->width > UINT16_MAX || first.picture->height > UINT16_MAX)
    return fail(first_path + ": the first frame is too large for a sprite");
  progress(15);

  formats::DefHeader header;
  header.type = kFirstDefType - static_cast<std::uint32_t>(request.format_index);
  header.width = first.picture->width;
  header.height = first.picture->height;
  header.group_count = result.group_count;
  for (std::size_t i = 0; i < 256; ++i)
    for (std::size_t c = 0; c < 3; ++c)
      header.palette[i * 3 + c] = first.picture->palette[i * 4 + 2 - c];
  progress(19);
  if (request.fixed_size) {
    header.width = request.fixed_size->width;
    header.height = request.fixed_size->height;
  }
  progress(23);

  FrameSettings settings{.compression = CompressionOf(request.type_index),
                         .shadow = request.shadow,
                         .light_border = request.light_border,
                         .fixed_size = request.fixed_size,
                         .first_width = static_cast<std::uint16_t>(first.picture->width),
                         .first_height = static_cast<std::uint16_t>(first.picture->height),
                         .canvas = {header.width, header.height}};

  // Names first: a frame the game cannot name is refused before any frame is encoded.
  std::map<std::string, std::array<std::uint8_t, formats::kDefFrameNameSize>> name_of_path;
  for (const auto& group : groups)
    for (const std::string& path : group) {
      if (name_of_path.count(path)) continue;
      const auto field = FrameNameField(path, request.prefix);
      if (!field) return fail("The name of the frame " + path + kLacksCharacter);
      name_of_path[path] = *field;
    }

  // The table of groups comes first, so the first record's offset is known before encoding.
  std::uint64_t table_end = formats::kDefHeaderSize;
  for (const auto& group : groups)
    table_end += formats::kDefGroupSize +
                 group.size() * (formats::kDefFrameNameSize + formats::kDefFrameOffsetSize);
  // Each distinct path is encoded once; a repeated line points at the first one's record.
  std::map<std::string, std::uint32_t> offset_of_path;
  std::vector<common::Bytes> records;
  std::uint64_t next_offset = table_end;
  std::size_t frame = 0;
  for (const auto& group : groups)
    for (const std::string& path : group) {
      settings.light_border = bordered[frame++];
      if (offset_of_path.count(path)) continue;
      if (next_offset > kMaxDefBytes) return fail("The sprite would be larger than 4 GB");
      const std::optional<common::Bytes> bmp = path == first_path ? first_bmp : read(path);
      if (!bmp) return fail("Cannot read " + path);
      EncodedFrame encoded = EncodeFrameRecord(*bmp, settings, path);
      if (!encoded.ok()) return fail(encoded.error);
      offset_of_path[path] = static_cast<std::uint32_t>(next_offset);
      next_offset += encoded.record.size();
      records.push_back(std::move(encoded.record));
    }
  if (next_offset > kMaxDefBytes) return fail("The sprite would be larger than 4 GB");

  common::Bytes& out = result.def;
  out.reserve(next_offset);
  out.resize(formats::kDefHeaderSize);
  header.Serialize(out.data());
  std::uint32_t id = 0;
  for (const auto& group : groups) {
    id = RemapGroupId(id, request.monster_index);
    std::uint8_t record[formats::kDefGroupSize];
    formats::DefGroup{id, static_cast<std::uint32_t>(group.size()), 0, 0}.Serialize(record);
    out.insert(out.end(), record, record + sizeof record);
    for (const std::string& path : group) {
      const auto& field = name_of_path.at(path);
      out.insert(out.end(), field.begin(), field.end());
    }
    for (const std::string& path : group) PutU32(out, offset_of_path.at(path));
    ++id;
  }
  progress(40);
  for (const common::Bytes& record : records) out.insert(out.end(), record.begin(), record.end());
  progress(60);
  return result;
}

std::string BuildDefFile(const AssemblyRequest& request, const std::filesystem::path& path,
                         const AssemblyProgress& progress, std::uint32_t* group_count) {
  AssemblyResult built = AssembleDef(request, ReadFrameFile, progress);
  if (group_count) *group_count = built.group_count;
  if (!built.ok()) return built.error;
  progress(70);
  std::string error;
  if (!common::WriteUsersFileAtomic(path, built.def, &error)) {
    progress(0);
    return "Cannot write: " + error;
  }
  progress(100);
  progress(0);
  return {};
}

}  // namespace spritana
