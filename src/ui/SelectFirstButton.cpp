/*
 * Selects the assigned button whenever the component is enabled; without one, nothing is selected.
 */
#include "ui/SelectFirstButton.h"

#include "platform/ui/Button.h"

void SelectFirstButton::OnEnable() { SetPrimaryButton(); }

void SelectFirstButton::SetPrimaryButton() {
    if (primaryButton) primaryButton->Select();
}
