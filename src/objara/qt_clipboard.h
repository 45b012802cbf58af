// The system clipboard through Qt: each registered format name becomes a MIME type of its
// own (as it stands, and in Qt's wrapper for Windows formats), so blocks pass between
// programs that agree on the name.
#pragma once

#include <QMetaObject>
#include <QString>
#include <map>
#include <string>
#include <vector>

#include "objara/clipboard.h"

namespace objara {

class QtClipboard : public Clipboard {
 public:
  // Made once the application is: only then is there a system clipboard to hear from.
  QtClipboard();
  ~QtClipboard() override;
  QtClipboard(const QtClipboard&) = delete;
  QtClipboard& operator=(const QtClipboard&) = delete;

  std::uint32_t RegisterFormat(const std::string& name) override;
  bool HasFormat(std::uint32_t format) const override;
  std::optional<common::Bytes> GetBlock(std::uint32_t format, std::string* error) override;
  bool SetBlock(std::uint32_t format, std::span<const std::uint8_t> data,
                std::string* error) override;

 private:
  // The MIME types a registered format's block is offered and looked for under, the first
  // one preferred; none for an unknown format.
  std::vector<QString> MimeTypes(std::uint32_t format) const;

  std::vector<std::string> names_;  // format identifier 0xC000 + i is names_[i]
  QMetaObject::Connection changed_;
};

}  // namespace objara
