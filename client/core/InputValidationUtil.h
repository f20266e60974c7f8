#pragma once

#include <functional>
#include <string>

#include "engine/ui/InputField.h"

namespace client {

// The e-mail and password rules checked on the device before a request is sent; the first
// failed rule's message goes to the caller's dialog.
class InputValidationUtil {
  public:
    // Every screen keeps a password exactly as typed, so blanks around it are refused rather
    // than trimmed on one screen and kept on another.
    static constexpr const char* kPasswordEdgeBlankMessage =
        "Password should not begin or end with a blank space.";

    using OnDialogMessage = std::function<void(const std::string&)>;

    static bool ValidateEmail(const std::string& email, std::string& ErrorMessage);
    static bool ValidatePassword(const std::string& password, std::string& ErrorMessage);
    static bool IsValidateEmailBool(const std::string& emailIdInput,
                                    const OnDialogMessage& onDialogMessage);
    static bool IsValidatePasswordBool(const std::string& passwordInput,
                                       const OnDialogMessage& onDialogMessage);
    static bool IsValidateConfirmPasswordBool(const std::string& password,
                                              const std::string& confirmPassword,
                                              const OnDialogMessage& onDialogMessage);
    // Masked and plain text in turn.
    static void ShowUserPassword(engine::InputField* field);
};

}  // namespace client
