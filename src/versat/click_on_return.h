// Return and Enter on a focused button of the editor's dialogs.
#pragma once

class QAbstractButton;

namespace versat {

// The focused button takes Return and Enter as a click, as it takes Space. The dialogs have
// no default button (Return in their text fields has a meaning of its own), so Qt's own
// default-button handling is not at work there.
void ClickOnReturn(QAbstractButton* button);

}  // namespace versat
