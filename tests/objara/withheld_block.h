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
  explicit WithheldBlock(QString format) : format_(std::move(format)) {}
  QStringList formats() const override { return {format_}; }

 protected:
  QVariant retrieveData(const QString&, QMetaType) const override { return {}; }

 private:
  QString format_;
};

}  // namespace objara::testing
