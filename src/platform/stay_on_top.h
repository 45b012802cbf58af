// Windows that stay above the program's other windows (the About box, the quick viewer).
#pragma once

class QWidget;

namespace platform {

// Keeps `window` (a top-level widget not shown yet) above the other windows, but never above a
// modal window of its own program: every question, message box or dialog the program opens
// while `window` shows blocks it, and while it is blocked it is an ordinary window, so the
// modal one comes up above it and active instead of hidden under it. Once no modal window
// blocks it any more it is on top again. The widget itself is never recreated for this, so it
// keeps its place, its timers and its state. Given once per window.
void SetStayOnTop(QWidget& window);

}  // namespace platform
