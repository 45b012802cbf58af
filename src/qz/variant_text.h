// Values shown as text in the object editor's messages: a Boolean as "T" or "F", any other
// value as its ordinary text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>

namespace qz {

using Variant = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

std::string BoolToTF(bool value);

// A Boolean gives BoolToTF; an empty value "", numbers their decimal text, text itself.
std::string VariantToText(const Variant& value);

// Shows a text in an ownerless message box with an empty caption and an OK button, and waits.
using MessageTextSink = std::function<void(const std::string& text)>;

// Shows VariantToText of value followed by one space through show.
void ShowVariant(const Variant& value, const MessageTextSink& show);

}  // namespace qz
