/*
 * Builds the object format names and an in-memory clipboard. FakeClipboard keeps a map of names to
 * identifiers and a map of blocks; SetBlock clears the blocks first, so at most one block is held,
 * and OnChange runs after each SetBlock, failed or not.
 */
#include "objara/clipboard.h"

#include "objara/fake_clipboard.h"

#include <utility>

namespace objara {

std::string ObjectClipboardFormatName(int formatNumber) {
  return "Heroes of Might and Magic III Map Editor Object Clipboard Format " +
         std::to_string(formatNumber);
}

std::uint32_t FakeClipboard::RegisterFormat(const std::string& name) {
  // Registered formats start above the predefined ones, as on the systems the editor knows.
  const auto [it, added] =
      formats_.try_emplace(name, static_cast<std::uint32_t>(0xC000 + formats_.size()));
  return it->second;
}

bool FakeClipboard::HasFormat(std::uint32_t format) const {
  return blocks_.count(format) != 0;
}

std::optional<common::Bytes> FakeClipboard::GetBlock(std::uint32_t format, std::string* error) {
  if (!failNextGet_.empty()) {
    if (error) *error = std::exchange(failNextGet_, std::string());
    return std::nullopt;
  }
  const auto it = blocks_.find(format);
  if (it == blocks_.end()) {
    if (error) *error = "The clipboard holds no data in this format";
    return std::nullopt;
  }
  return it->second;
}

bool FakeClipboard::SetBlock(std::uint32_t format, std::span<const std::uint8_t> data,
                             std::string* error) {
  // Cleared before the failure check, so a failed set also leaves the clipboard empty.
  blocks_.clear();
  if (!failNextSet_.empty()) {
    if (error) *error = failNextSet_;
    failNextSet_.clear();
    if (OnChange) OnChange();
    return false;
  }
  blocks_[format].assign(data.begin(), data.end());
  if (OnChange) OnChange();
  return true;
}

}  // namespace objara
