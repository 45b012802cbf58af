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

QtClipboard::QtClipboard() {
  if (QClipboard* clipboard = SystemClipboard()) {
    changed_ = QObject::connect(clipboard, &QClipboard::dataChanged, [this] {
      if (OnChange) OnChange();
    });
  }
}

QtClipboard::~QtClipboard() {
  QObject::disconnect(changed_);
}

std::uint32_t QtClipboard::RegisterFormat(const std::string& name) {
  auto it = std::find(names_.begin(), names_.end(), name);
  if (it == names_.end()) it = names_.insert(names_.end(), name);
  return kFirstFormat + static_cast<std::uint32_t>(it - names_.begin());
}

std::vector<QString> QtClipboard::MimeTypes(std::uint32_t format) const {
  if (format < kFirstFormat || format - kFirstFormat >= names_.size()) return {};
  const QString name = QString::fromStdString(names_[format - kFirstFormat]);
  // The bare name first: it is the target the map editor offers and asks for when it runs
  // under Wine, which keeps a registered format's name as it stands. The same name wrapped
  // the way Qt names a Windows format is what earlier builds of this editor used.
  return {name, "application/x-qt-windows-mime;value=\"" + name + "\""};
}

bool QtClipboard::HasFormat(std::uint32_t format) const {
  QClipboard* clipboard = SystemClipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  if (!data) return false;
  for (const QString& mime : MimeTypes(format)) {
    if (data->hasFormat(mime)) return true;
  }
  return false;
}

std::optional<common::Bytes> QtClipboard::GetBlock(std::uint32_t format, std::string* error) {
  QClipboard* clipboard = SystemClipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  if (data) {
    for (const QString& mime : MimeTypes(format)) {
      if (!data->hasFormat(mime)) continue;
      const QByteArray bytes = data->data(mime);
      // Qt gives an empty array for a transfer that failed or timed out; no block is empty
      // (the map editor's are 4096 bytes), so an empty one never arrived.
      if (bytes.isEmpty()) {
        if (error) *error = kBlockNotObtainedMessage;
        return std::nullopt;
      }
      return common::Bytes(bytes.begin(), bytes.end());
    }
  }
  if (error) *error = "The clipboard holds no data in this format";
  return std::nullopt;
}

bool QtClipboard::SetBlock(std::uint32_t format, std::span<const std::uint8_t> data,
                           std::string* error) {
  const std::vector<QString> mimes = MimeTypes(format);
  QClipboard* clipboard = SystemClipboard();
  if (mimes.empty() || !clipboard) {
    if (error)
      *error =
          mimes.empty() ? "The clipboard format is not registered" : "No clipboard is available";
    return false;
  }
  auto* mimeData = new QMimeData;
  const QByteArray bytes(reinterpret_cast<const char*>(data.data()),
                         static_cast<qsizetype>(data.size()));
  for (const QString& mime : mimes) mimeData->setData(mime, bytes);
  clipboard->setMimeData(mimeData);
  return true;
}

}  // namespace objara
