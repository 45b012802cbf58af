/*
 * Turns each alternative of Variant into message text through a visitor with one overload per
 * alternative; ShowVariant adds a space and hands the text to the sink.
 */
#include "qz/variant_text.h"

#include <sstream>

namespace qz {

std::string BoolToTF(bool value) {
  return value ? "T" : "F";
}

std::string VariantToText(const Variant& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return BoolToTF(b); }
    std::string operator()(std::int64_t n) const { return std::to_string(n); }
    std::string operator()(double d) const {
      std::ostringstream out;
      // Fifteen significant digits, so 0.1 prints as 0.1.
      out.precision(15);
      out << d;
      return out.str();
    }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, value);
}

void ShowVariant(const Variant& value, const MessageTextSink& show) {
  show(VariantToText(value) + " ");
}

}  // namespace qz
