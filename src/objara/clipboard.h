// The map editor's clipboard as the object editor uses it: formats registered by name, and
// one block of bytes per format.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/bytes.h"

namespace objara {

// Why a Paste fails when the clipboard lists the format but its owner does not hand over the
// block (it refuses the transfer, or never answers it).
inline constexpr std::string_view kBlockNotObtainedMessage =
    "The clipboard data cannot be obtained";

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // The identifier of the format with this name; the same name always gives the same one.
  virtual std::uint32_t RegisterFormat(const std::string& name) = 0;
  virtual bool HasFormat(std::uint32_t format) const = 0;
  // The block held under format; nothing (with *error set) when it cannot be read.
  virtual std::optional<common::Bytes> GetBlock(std::uint32_t format, std::string* error) = 0;
  // Empties the clipboard and puts data on it under format; false with *error on failure.
  virtual bool SetBlock(std::uint32_t format, std::span<const std::uint8_t> data,
                        std::string* error) = 0;

  // Run when the clipboard gets a new content, from this program or from another one.
  std::function<void()> OnChange;
};

// The map editor's format name for a format number (28, 21 or 14).
std::string ObjectClipboardFormatName(int formatNumber);

}  // namespace objara
