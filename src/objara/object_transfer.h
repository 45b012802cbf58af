// Paste and Copy of an object record through a clipboard.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/bytes.h"
#include "objara/clipboard.h"
#include "objara/object_record.h"

namespace objara {

// What the window shows for a Paste that found nothing (once the groups show) or bad bytes.
inline constexpr std::string_view kClipboardEmptyMessage = "The clipboard is empty";
inline constexpr std::string_view kWrongDataMessage = "Wrong data";

struct PasteResult {
  enum class Status {
    kEmpty,      // no block of the format: "The clipboard is empty" once the groups show
    kError,      // the block could not be read: error holds the reason
    kWrongData,  // too short or inconsistent: "Wrong data", the record emptied
    kLoaded,
  };
  Status status = Status::kEmpty;
  std::string error;
  common::Bytes record;  // the pasted bytes (kLoaded)
  ObjectFields fields;   // their decode (kLoaded)
};

PasteResult PasteObject(Clipboard& clipboard, std::uint32_t format);

// Puts the loaded record, rebuilt from the fields, on the clipboard as a 4096-byte block.
// The result is the error text (CheckObjectFields, or why the clipboard refused), empty on
// success. The loaded record is not changed.
std::string CopyObject(Clipboard& clipboard, std::uint32_t format,
                       std::span<const std::uint8_t> loaded, const ObjectFields& fields);

}  // namespace objara
