// A code list kept in a string-holder component of the main form, named as the list is
// ("ListTypes", "ListCG", "HintA1", ...) and tagged with the way a number finds its row.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "objara/code_lists.h"
#include "qz/qz_stringer.h"

namespace objara {

class CodeListStringer : public qz::TQzStringer {
 public:
  CodeListStringer(qz::Component* owner, std::string name, CodeList list)
      : TQzStringer(owner, std::move(name)), list_(std::move(list)) {
    SetTag(static_cast<int>(list_.tag));
  }

  std::vector<std::string>& Items() override { return list_.rows; }
  using TQzStringer::Items;

  // The lines with the component's tag, as the list routines read them.
  CodeList& List() {
    list_.tag = static_cast<ListTag>(Tag());
    return list_;
  }

 private:
  CodeList list_;
};

}  // namespace objara
