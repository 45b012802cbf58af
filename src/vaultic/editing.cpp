#include "vaultic/editing.h"

#include "common/bytes.h"
#include "common/cp1251.h"
#include "formats/rebuild.h"

namespace vaultic {

using formats::ArchiveKind;

bool IsReadOnlyKind(ArchiveKind kind) {
  return kind == ArchiveKind::akAggHMMI || kind == ArchiveKind::akAggHMMII;
}

DropName FlatDropName(ArchiveKind kind, const std::string& utf8_file_name) {
  DropName out;
  const auto bytes = common::Utf8ToCp1251(utf8_file_name);
  if (!bytes || bytes->empty()) {
    out.refusal = "The name \"" + utf8_file_name + "\" can not be written into the archive.";
    return out;
  }
  std::string name = common::AsciiUpper(*bytes);
  if (common::LastFourUpper(name) == ".BMP") name.replace(name.size() - 3, 3, "PCX");
  if (kind == ArchiveKind::akLOD && name.size() > formats::kLodNameLimit) {
    out.refusal = "The name \"" + common::Cp1251ToUtf8(name) +
                  "\" is longer than the 12 characters a LOD archive holds.";
    return out;
  }
  out.name = std::move(name);
  return out;
}

std::optional<std::uint32_t> FindRecord(const formats::FileTable& table, const std::string& name) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].name == name) return static_cast<std::uint32_t>(i);
  }
  return std::nullopt;
}

void MarkDeleted(formats::FileRecord& record) {
  record.second_name = record.name;
  record.name = "Deleted";
  record.state = formats::FileState::fsDeleted;
}

}  // namespace vaultic
