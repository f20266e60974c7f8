/*
 * Checks e-mail and password texts and yields one message for the first rule broken. The Validate
 * methods write that message into the caller's string and return whether it stayed empty. The Bool
 * variants wrap them and pass a failure on through Report, which also works without a callback.
 */
#include "client/core/InputValidationUtil.h"

#include <cctype>
#include <string_view>

namespace client {

namespace {

// An empty string counts as blank too.
bool Blank(const std::string& s) {
    for (unsigned char c : s)
        if (!std::isspace(c)) return false;
    return true;
}

bool Word(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// ^([\w.\-]+)@([\w\-]+)((\.\w{2,3})+)$, matched by hand: no backtracking on long input.
bool MatchesEmailPattern(std::string_view s) {
    // Splits at the first "@"; a second one lands in the domain, where no check admits it.
    size_t at = s.find('@');
    if (at == std::string_view::npos || at == 0) return false;
    for (char c : s.substr(0, at))
        if (!Word(c) && c != '.' && c != '-') return false;
    std::string_view domain = s.substr(at + 1);
    size_t dot = domain.find('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    for (char c : domain.substr(0, dot))
        if (!Word(c) && c != '-') return false;
    std::string_view rest = domain.substr(dot);
    while (!rest.empty()) {
        if (rest.front() != '.') return false;
        size_t n = 1;
        while (n < rest.size() && Word(rest[n])) ++n;
        if (n - 1 < 2 || n - 1 > 3) return false;
        rest.remove_prefix(n);
    }
    return true;
}

// Returns false in every case, so callers can report and fail in one expression.
bool Report(const InputValidationUtil::OnDialogMessage& onDialogMessage,
            const std::string& message) {
    if (onDialogMessage) onDialogMessage(message);
    return false;
}

}  // namespace

bool InputValidationUtil::ValidateEmail(const std::string& email, std::string& ErrorMessage) {
    // The message doubles as the result, so text left from an earlier check would read as a
    // failure.
    ErrorMessage.clear();
    if (Blank(email))
        ErrorMessage = "Email Address should not be empty";
    else if (!MatchesEmailPattern(email))
        ErrorMessage = "Please enter valid email address.";
    return ErrorMessage.empty();
}

bool InputValidationUtil::ValidatePassword(const std::string& password, std::string& ErrorMessage) {
    auto any = [&](auto pred) {
        for (char c : password)
            if (pred(c)) return true;
        return false;
    };
    // Characters outside this list, such as quotes, a backslash or "~", are not refused but do not
    // count as special.
    static constexpr std::string_view kSpecial = "!@#$%^&*()_+=[{]};:<>|./?,-";
    ErrorMessage.clear();
    // The order decides which message is shown: "abc" is told about the upper case letter, not its
    // length. The blank test must come first, since front() and back() need a non-empty string.
    // Length comes last and counts bytes, so "Ab1!" passes the letter, digit and special rules and
    // fails there.
    if (Blank(password))
        ErrorMessage = "Password should not be empty";
    else if (std::isspace(static_cast<unsigned char>(password.front())) ||
             std::isspace(static_cast<unsigned char>(password.back())))
        ErrorMessage = kPasswordEdgeBlankMessage;
    else if (!any([](char c) { return c >= 'a' && c <= 'z'; }))
        ErrorMessage = "Password should contain at least one lower case letter.";
    else if (!any([](char c) { return c >= 'A' && c <= 'Z'; }))
        ErrorMessage = "Password should contain at least one upper case letter.";
    else if (!any([](char c) { return c >= '0' && c <= '9'; }))
        ErrorMessage = "Password should contain at least one numeric value.";
    else if (!any([](char c) { return kSpecial.find(c) != std::string_view::npos; }))
        ErrorMessage = "Password should contain at least one special case character.";
    else if (password.size() < 6)
        ErrorMessage = "Password should not be lesser than 6 characters.";
    return ErrorMessage.empty();
}

void InputValidationUtil::ShowUserPassword(engine::InputField* field) {
    if (!field) return;
    using CT = engine::InputField::ContentType;
    // Any type other than Password turns into Password, so a field of another type is masked by
    // the first call.
    field->SetContentType(field->contentType() == CT::Password ? CT::Standard : CT::Password);
    field->ForceLabelUpdate();
}

bool InputValidationUtil::IsValidateEmailBool(const std::string& emailIdInput,
                                              const OnDialogMessage& onDialogMessage) {
    std::string message;
    // Report runs just when validation fails, because || stops at a true left side.
    return ValidateEmail(emailIdInput, message) || Report(onDialogMessage, message);
}

bool InputValidationUtil::IsValidatePasswordBool(const std::string& passwordInput,
                                                 const OnDialogMessage& onDialogMessage) {
    std::string message;
    return ValidatePassword(passwordInput, message) || Report(onDialogMessage, message);
}

bool InputValidationUtil::IsValidateConfirmPasswordBool(const std::string& password,
                                                        const std::string& confirmPassword,
                                                        const OnDialogMessage& onDialogMessage) {
    // Tested before the comparison, so two empty fields do not pass as a match. A confirmation
    // made of blanks goes on to the comparison. The password's own rules are not checked here;
    // that is IsValidatePasswordBool's part.
    if (confirmPassword.empty())
        return Report(onDialogMessage, "Confirm password should not be empty!");
    if (confirmPassword != password)
        return Report(onDialogMessage, "Password does not match with confirm password!");
    return true;
}

}  // namespace client
