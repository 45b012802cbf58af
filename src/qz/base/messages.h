// Window messages of the control layer: the record that travels through a control's window
// procedure, and the message numbers the library's controls handle.
#pragma once

#include <cstdint>
#include <functional>

class QEvent;

namespace qz {

// One message as a window procedure sees it. Event is the Qt event the message was made from
// (null for a message sent by code).
struct TMessage {
  std::uint32_t Msg = 0;
  std::intptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Result = 0;
  QEvent* Event = nullptr;
};

// A window procedure: an operation bound to its object.
using TWndMethod = std::function<void(TMessage&)>;

// Classic numbers, so that a message reads the same as in any window-message code.
inline constexpr std::uint32_t WM_DESTROY = 0x0002;
inline constexpr std::uint32_t WM_SIZE = 0x0005;
inline constexpr std::uint32_t WM_SETFOCUS = 0x0007;
inline constexpr std::uint32_t WM_KILLFOCUS = 0x0008;
inline constexpr std::uint32_t WM_ENABLE = 0x000A;
inline constexpr std::uint32_t WM_PAINT = 0x000F;
// WParam: the control asked (its Control*); LParam: the screen position of the request.
inline constexpr std::uint32_t WM_CONTEXTMENU = 0x007B;
inline constexpr std::uint32_t WM_NCPAINT = 0x0085;
inline constexpr std::uint32_t WM_KEYDOWN = 0x0100;
inline constexpr std::uint32_t WM_KEYUP = 0x0101;
inline constexpr std::uint32_t WM_CHAR = 0x0102;
inline constexpr std::uint32_t WM_TIMER = 0x0113;
inline constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr std::uint32_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr std::uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr std::uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr std::uint32_t WM_MBUTTONDBLCLK = 0x0209;
inline constexpr std::uint32_t WM_CUT = 0x0300;
inline constexpr std::uint32_t WM_COPY = 0x0301;
inline constexpr std::uint32_t WM_PASTE = 0x0302;
// Deletes the selection of an edit.
inline constexpr std::uint32_t WM_CLEAR = 0x0303;

// Control messages of our own, above every window message.
inline constexpr std::uint32_t CM_BASE = 0xB000;
inline constexpr std::uint32_t CM_ENTER = CM_BASE + 1;
inline constexpr std::uint32_t CM_EXIT = CM_BASE + 2;
// LParam 0: the mouse entered or left this control; otherwise the control inside this one,
// just below it, that the mouse entered or left.
inline constexpr std::uint32_t CM_MOUSEENTER = CM_BASE + 3;
inline constexpr std::uint32_t CM_MOUSELEAVE = CM_BASE + 4;

// Mouse-key flags of the mouse messages' WParam.
inline constexpr std::intptr_t MK_LBUTTON = 0x0001;
inline constexpr std::intptr_t MK_RBUTTON = 0x0002;
inline constexpr std::intptr_t MK_SHIFT = 0x0004;
inline constexpr std::intptr_t MK_CONTROL = 0x0008;
inline constexpr std::intptr_t MK_MBUTTON = 0x0010;

// Two 16-bit halves packed into one parameter (low word first), as mouse and size messages carry
// positions and sizes.
inline constexpr std::intptr_t MakeLParam(int low, int high) {
  return static_cast<std::intptr_t>(
      static_cast<std::uint32_t>(static_cast<std::uint16_t>(low)) |
      (static_cast<std::uint32_t>(static_cast<std::uint16_t>(high)) << 16));
}
inline constexpr int LoWord(std::intptr_t v) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF));
}
inline constexpr int HiWord(std::intptr_t v) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>((v >> 16) & 0xFFFF));
}

}  // namespace qz
