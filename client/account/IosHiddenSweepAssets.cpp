/*
 * Hides four login objects, moves the login button and replaces the placeholder unless the flag is
 * set.
 */
#include "client/account/IosHiddenSweepAssets.h"

#include "client/core/GlobalData.h"

namespace client {

void IosHiddenSweepAssets::OnHideSweepAssets() {
    if (GlobalData::isIosSeletion) return;
    // Iterates over addresses, and unassigned references are skipped.
    for (auto* object : {&loginGameIcon, &orTxt, &registerButton, &forgetPassword})
        if (*object) (*object)->SetActive(false);
    if (logInButton) logInButton->rectTransform()->anchoredPosition = {0, -170};
    if (loginPlaceHolder) loginPlaceHolder->SetText(examplePlaceholder);
}

}  // namespace client
