// Return and Enter on a focused button of the programs' dialogs.
#pragma once

class QAbstractButton;

namespace platform {

// The focused button takes Return and Enter as a click, as it takes Space. The dialogs that
// use it have no default button (Return in their text fields has a meaning of its own, and a
// default button would act a second time), so Qt's own default-button handling is not at work
// there.
void ClickOnReturn(QAbstractButton* button);

}  // namespace platform
