// What a picture conversion reports back: the file it wrote, or why it wrote nothing. The
// core never shows a message; the window shows the text.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "common/bytes.h"

namespace formats {

struct PictureResult {
  std::string message;           // empty when the conversion succeeded
  std::filesystem::path output;  // the file written on success

  bool ok() const { return message.empty(); }

  static PictureResult Fail(std::string text) { return {std::move(text), {}}; }
  static PictureResult Done(std::filesystem::path path) { return {{}, std::move(path)}; }
};

// A converted picture held in memory, or why it could not be converted.
struct PictureBytes {
  common::Bytes bytes;
  std::string message;  // empty when the conversion succeeded

  bool ok() const { return message.empty(); }

  static PictureBytes Fail(std::string text) { return {{}, std::move(text)}; }
};

}  // namespace formats
