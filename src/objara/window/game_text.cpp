/*
 * Converts between Qt strings and the game's Windows-1251 bytes, character by character through
 * the common table, and refuses typed text that has no byte.
 */
#include "objara/window/game_text.h"

#include "common/cp1251.h"

namespace objara {

QString GameTextToQt(std::string_view bytes) {
  return QString::fromStdString(common::Cp1251ToUtf8(bytes));
}

std::string QtToGameText(const QString& text) {
  std::string bytes;
  // The QString's UTF-16 length is at least its character count, so one reserve covers every byte.
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const char32_t c : text.toUcs4()) {
    const int byte = common::UnicodeToCp1251(c);
    bytes.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return bytes;
}

QString FirstUnstorableCharacter(const QString& text) {
  for (const char32_t c : text.toUcs4()) {
    // Returns the character itself, so a character outside the 16-bit range comes back whole.
    if (common::UnicodeToCp1251(c) < 0) return QString::fromUcs4(&c, 1);
  }
  return {};
}

GameTextValidator::GameTextValidator(std::function<void(const QString&)> refused, QObject* parent)
    : QValidator(parent), refused_(std::move(refused)) {}

// Any unstorable character makes the whole edit Invalid, so the field keeps its text from before.
// Intermediate is never returned, and the callback is skipped when empty.
QValidator::State GameTextValidator::validate(QString& input, int& /*pos*/) const {
  const QString bad = FirstUnstorableCharacter(input);
  if (bad.isEmpty()) return Acceptable;
  if (refused_) refused_(bad);
  return Invalid;
}

}  // namespace objara
