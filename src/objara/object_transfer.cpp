/*
 * Moves a record between the clipboard and the editor: PasteObject reads a block of the given
 * format and decodes it, and CopyObject rebuilds the loaded record as a 4096-byte block and writes
 * it.
 */
#include "objara/object_transfer.h"

namespace objara {

PasteResult PasteObject(Clipboard& clipboard, std::uint32_t format) {
  PasteResult result;
  if (!clipboard.HasFormat(format)) return result;
  auto block = clipboard.GetBlock(format, &result.error);
  if (!block) {
    result.status = PasteResult::Status::kError;
    return result;
  }
  auto fields = LoadObjectRecord(*block);
  if (!fields) {
    result.status = PasteResult::Status::kWrongData;
    return result;
  }
  result.status = PasteResult::Status::kLoaded;
  result.record = std::move(*block);
  result.fields = std::move(*fields);
  return result;
}

std::string CopyObject(Clipboard& clipboard, std::uint32_t format,
                       std::span<const std::uint8_t> loaded, const ObjectFields& fields) {
  // Checking first keeps a too-long name from reaching BuildObjectBuffer's length_error, as both
  // use the same 4066-byte limit.
  std::string error = CheckObjectFields(fields);
  if (!error.empty()) return error;
  const Bytes block = BuildObjectBuffer(loaded, fields, TailFit::kFitClipboardBlock);
  if (!clipboard.SetBlock(format, block, &error)) {
    return error.empty() ? std::string("The clipboard cannot be written") : error;
  }
  return {};
}

}  // namespace objara
