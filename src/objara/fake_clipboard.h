// A clipboard held in memory, for tests and for runs without a window system. Each SetBlock
// is a new content, a failed one too (it has emptied the clipboard).
#pragma once

#include <map>
#include <string>

#include "objara/clipboard.h"

namespace objara {

class FakeClipboard : public Clipboard {
 public:
  std::uint32_t RegisterFormat(const std::string& name) override;
  bool HasFormat(std::uint32_t format) const override;
  std::optional<common::Bytes> GetBlock(std::uint32_t format, std::string* error) override;
  bool SetBlock(std::uint32_t format, std::span<const std::uint8_t> data,
                std::string* error) override;

  // Makes the next SetBlock fail with this text (empty: succeed).
  void FailNextSet(std::string error) { failNextSet_ = std::move(error); }
  // Makes the next GetBlock fail with this text, as a block that cannot be locked.
  void FailNextGet(std::string error) { failNextGet_ = std::move(error); }

 private:
  std::map<std::string, std::uint32_t> formats_;
  std::map<std::uint32_t, common::Bytes> blocks_;
  std::string failNextSet_;
  std::string failNextGet_;
};

}  // namespace objara
