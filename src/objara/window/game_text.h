// The game's single-byte names as the window's fields show them: through the suite's one
// Windows-1251 table, never as UTF-8, so a name with bytes above 0x7F comes back from a field
// byte for byte. A field refuses a typed character that the code page cannot store.
#pragma once

#include <QString>
#include <QValidator>
#include <functional>
#include <string>
#include <string_view>

namespace objara {

// What the user is told when a typed or pasted character has no byte in the code page.
inline constexpr const char* kUnstorableCharacterMessage =
    "The character \"%1\" cannot be stored: the game's names are written in the Windows-1251 "
    "code page.";

QString GameTextToQt(std::string_view bytes);
// The field's text as bytes. A character without a byte (only text set by the program itself
// can hold one) becomes '?'.
std::string QtToGameText(const QString& text);
// The first character of text that the code page cannot store, or an empty string.
QString FirstUnstorableCharacter(const QString& text);

// Refuses an edit that brings in a character without a byte, and names the character through
// refused.
class GameTextValidator : public QValidator {
 public:
  GameTextValidator(std::function<void(const QString& character)> refused, QObject* parent);
  State validate(QString& input, int& pos) const override;

 private:
  std::function<void(const QString&)> refused_;
};

}  // namespace objara
