// Return and Enter on a focused button of the programs' windows and dialogs.
#pragma once

class QAbstractButton;

namespace platform {

// The focused button takes Return and Enter as a click, as it takes Space. Qt gives Return
// only to a dialog's default buttons, never to a tool button or a button of a main window;
// the dialogs that use this have no default button (Return in their text fields has a
// meaning of its own, and a default button would act a second time).
void ClickOnReturn(QAbstractButton* button);

}  // namespace platform
