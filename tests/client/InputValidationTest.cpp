/*
 * Checks the e-mail, password and confirmation rules of InputValidationUtil by direct calls, with
 * no engine, scene or server. The e-mail and password tests walk a table of inputs in which an
 * empty expected message also stands for a passing verdict. The e-mail check hands its text back
 * through a reference, the two password checks through a callback. Both the verdict and the exact
 * text are compared almost throughout, so rewording a message breaks these tests.
 */
#include <gtest/gtest.h>

#include "client/core/InputValidationUtil.h"

using namespace client;

namespace {

TEST(InputValidationTest, EmailRules) {
    const struct {
        const char* email;
        const char* message;  // "" when it passes
    } cases[] = {
        {"", "Email Address should not be empty"},
        {"   ", "Email Address should not be empty"},
        {"demo@example.com", ""},
        {"first.last-x@my-host.co.uk", ""},
        {"a@b.cc", ""},
        {"a@b.c", "Please enter valid email address."},
        {"a@b.info", "Please enter valid email address."},
        {"a@b.info.com", "Please enter valid email address."},
        {"a@b.c-m", "Please enter valid email address."},
        {"a@my.hst.com", ""},  // later parts are 2 or 3 characters
        {"a@my.host.com", "Please enter valid email address."},
        {"a@sub.dom.x", "Please enter valid email address."},
        {"a@@b.com", "Please enter valid email address."},
        {"@b.com", "Please enter valid email address."},
        {"a b@c.com", "Please enter valid email address."},
        {"a@b.com ", "Please enter valid email address."},
    };
    for (const auto& c : cases) {
        // A fresh string for each row keeps a message from the row before out of the comparison; a
        // passing address has to leave it empty.
        std::string message;
        EXPECT_EQ(InputValidationUtil::ValidateEmail(c.email, message), *c.message == '\0')
            << c.email;
        EXPECT_EQ(message, c.message) << c.email;
    }
    // 100,000 letters before the @ and 5,000 dots after it: the validator has to come back with a
    // refusal on very long input. The wording of that refusal is left open.
    std::string huge(100000, 'a');
    std::string message;
    EXPECT_FALSE(
        InputValidationUtil::ValidateEmail(huge + "@b" + std::string(5000, '.') + "cc", message));
}

// The rows pin the order of the checks. "abcdefgh" lacks an upper case letter, a digit and a
// special character but reports the upper case letter; "aB1!x" has all four kinds, so its five
// characters are what is reported.
TEST(InputValidationTest, PasswordRulesReportTheFirstFailure) {
    const struct {
        const char* password;
        const char* message;
    } cases[] = {
        {"      ", "Password should not be empty"},
        {"ABC123!", "Password should contain at least one lower case letter."},
        {"abcdefgh", "Password should contain at least one upper case letter."},
        {"abcDEF!", "Password should contain at least one numeric value."},
        {"abcDEF1", "Password should contain at least one special case character."},
        {"aB1!x", "Password should not be lesser than 6 characters."},
        {"aB1!xy", ""},
        {"Demo#1234", ""},
        // Blanks around a password are refused, inner ones are part of it.
        {" Demo#1234", "Password should not begin or end with a blank space."},
        {"Demo#1234\t", "Password should not begin or end with a blank space."},
        {"Demo #1234", ""},
    };
    for (const auto& c : cases) {
        // Stays empty unless the callback writes to it, which is what a passing password is
        // expected to show.
        std::string seen;
        bool ok = InputValidationUtil::IsValidatePasswordBool(
            c.password, [&](const std::string& m) { seen = m; });
        EXPECT_EQ(ok, *c.message == '\0') << c.password;
        EXPECT_EQ(seen, c.message) << c.password;
    }
}

TEST(InputValidationTest, ConfirmationMustMatchExactly) {
    std::string seen;
    auto note = [&](const std::string& m) { seen = m; };
    EXPECT_FALSE(InputValidationUtil::IsValidateConfirmPasswordBool("aB1!xy", "", note));
    EXPECT_EQ(seen, "Confirm password should not be empty!");
    // One trailing blank is enough to differ: the confirmation is not trimmed before it is
    // compared.
    EXPECT_FALSE(InputValidationUtil::IsValidateConfirmPasswordBool("aB1!xy", "aB1!xy ", note));
    EXPECT_EQ(seen, "Password does not match with confirm password!");
    EXPECT_TRUE(InputValidationUtil::IsValidateConfirmPasswordBool("aB1!xy", "aB1!xy", note));
}

}  // namespace
