// Clipboard contents whose owner lists a format but hands over no bytes, as an X11 owner that
// refuses the transfer or never answers it: Qt then gives an empty array.
#pragma once

#include <QMetaType>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

namespace objara::testing {

class WithheldBlock : public QMimeData {
 public:
  // asks, when given, counts the owner's requests for the bytes.
  explicit WithheldBlock(QString format, int* asks = nullptr)
      : format_(std::move(format)), asks_(asks) {}
  QStringList formats() const override { return {format_}; }

 protected:
  QVariant retrieveData(const QString&, QMetaType) const override {
    if (asks_) ++*asks_;
    return {};
  }

 private:
  QString format_;
  int* asks_;
};

}  // namespace objara::testing
