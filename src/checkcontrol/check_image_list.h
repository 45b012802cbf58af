// The pictures of the image-list style: equal-sized images, indexed from 0. A control only
// refers to a list; when the list is freed the control sees it gone and draws no field.
#pragma once

#include <QObject>
#include <vector>

#include "qz/base/bitmap.h"

namespace checkcontrol {

class CheckImageList : public QObject {
 public:
  CheckImageList(int width, int height) : width_(width), height_(height) {}
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const { return static_cast<int>(images_.size()); }
  void Add(qz::Bitmap image) { images_.push_back(std::move(image)); }
  const qz::Bitmap& Image(int i) const { return images_.at(i); }

 private:
  int width_;
  int height_;
  std::vector<qz::Bitmap> images_;
};

}  // namespace checkcontrol
