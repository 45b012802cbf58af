#include "objara/qt_clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>
#include <algorithm>

namespace objara {
namespace {

constexpr std::uint32_t kFirstFormat = 0xC000;

QClipboard* SystemClipboard() {
  return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
}

}  // namespace

std::uint32_t QtClipboard::RegisterFormat(const std::string& name) {
  auto it = std::find(names_.begin(), names_.end(), name);
  if (it == names_.end()) it = names_.insert(names_.end(), name);
  return kFirstFormat + static_cast<std::uint32_t>(it - names_.begin());
}

std::string QtClipboard::MimeType(std::uint32_t format) const {
  if (format < kFirstFormat || format - kFirstFormat >= names_.size()) return {};
  // The name as a parameter of a private MIME type, the way Qt names foreign formats.
  return "application/x-qt-windows-mime;value=\"" + names_[format - kFirstFormat] + "\"";
}

bool QtClipboard::HasFormat(std::uint32_t format) const {
  const std::string mime = MimeType(format);
  QClipboard* clipboard = SystemClipboard();
  if (mime.empty() || !clipboard) return false;
  const QMimeData* data = clipboard->mimeData();
  return data && data->hasFormat(QString::fromStdString(mime));
}

std::optional<common::Bytes> QtClipboard::GetBlock(std::uint32_t format, std::string* error) {
  const std::string mime = MimeType(format);
  QClipboard* clipboard = SystemClipboard();
  const QMimeData* data = clipboard && !mime.empty() ? clipboard->mimeData() : nullptr;
  if (!data || !data->hasFormat(QString::fromStdString(mime))) {
    if (error) *error = "The clipboard holds no data in this format";
    return std::nullopt;
  }
  const QByteArray bytes = data->data(QString::fromStdString(mime));
  return common::Bytes(bytes.begin(), bytes.end());
}

bool QtClipboard::SetBlock(std::uint32_t format, std::span<const std::uint8_t> data,
                           std::string* error) {
  const std::string mime = MimeType(format);
  QClipboard* clipboard = SystemClipboard();
  if (mime.empty() || !clipboard) {
    if (error)
      *error =
          mime.empty() ? "The clipboard format is not registered" : "No clipboard is available";
    return false;
  }
  auto* mimeData = new QMimeData;
  mimeData->setData(
      QString::fromStdString(mime),
      QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size())));
  clipboard->setMimeData(mimeData);
  return true;
}

}  // namespace objara
