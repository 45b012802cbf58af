// Key codes of key messages: Qt keys mapped to the classic virtual-key numbers.
#pragma once

class QKeyEvent;

namespace qz {

inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_F1 = 0x70;

// The virtual-key number of a Qt key (Qt::Key value); 0 for keys without one.
int VirtualKeyOf(int qt_key);

// Whether a key press brings a character message (WM_CHAR) after its key-down: keys with a
// character do (printable text, Enter, Tab, Escape, Backspace, Ctrl with a letter); keys
// without text do not, and neither does Delete, although Qt gives it the text 0x7F.
bool HasCharacterMessage(const QKeyEvent& key);

}  // namespace qz
