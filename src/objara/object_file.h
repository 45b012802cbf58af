// Object files (".jra"): the raw bytes of one object record, no header.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/bytes.h"
#include "objara/object_record.h"

namespace objara {

// What the window shows when a loaded object file holds no valid record.
inline constexpr std::string_view kFileWrongDataMessage = "The file contains wrong data";

// Larger files are refused: a record is a clipboard block of 4096 bytes, and a file that
// grew by renames stays far below this.
inline constexpr std::uint64_t kMaxObjectFileSize = 1u << 20;

struct LoadedObjectFile {
  enum class Status {
    kError,      // the file could not be read: error holds the reason
    kWrongData,  // "The file contains wrong data"
    kLoaded,
  };
  Status status = Status::kError;
  std::string error;
  common::Bytes record;
  ObjectFields fields;
};

LoadedObjectFile LoadObjectFile(const std::filesystem::path& path);

// The file the Load command opens for a chosen name: ".jra" appended to a name without an
// extension, unless a file of exactly the chosen name exists.
std::filesystem::path ObjectFileNameForLoad(const std::filesystem::path& chosen);
// The file the Save command writes: ".jra" appended to a name without an extension.
std::filesystem::path ObjectFileNameForSave(const std::filesystem::path& chosen);

// The record a Save writes: a 4096-byte record stays a clipboard block; any other keeps its
// whole tail and changes length with the name.
common::Bytes RebuildForSave(std::span<const std::uint8_t> loaded, const ObjectFields& fields);

struct SavedObjectFile {
  std::string error;     // CheckObjectFields' text or why writing failed; empty on success
  common::Bytes record;  // the record as written (the new loaded record)
};

// Writes the rebuilt record to a temporary file beside path (its missing folders made) and
// renames it into place, so the old file stays whole until the new one is; a read-only old
// file is replaced too.
SavedObjectFile SaveObjectFile(const std::filesystem::path& path,
                               std::span<const std::uint8_t> loaded, const ObjectFields& fields);

}  // namespace objara
