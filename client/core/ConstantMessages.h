/*
 * Holds fixed strings as compile-time constants, so the struct needs no object and has no state.
 * Long texts are split into adjacent literals that the compiler joins, so the blank at the end of
 * a piece is the gap between two words.
 */
#pragma once

namespace client {

// Fixed texts the player sees, and the request-log markers (their blanks are part of them).
struct ConstantMessages {
    static constexpr const char* TitleAlertMsg = "ALERT!!";
    static constexpr const char* TitleSuccessMsg = "SUCCESS!!";
    static constexpr const char* TitleOopsMsg = "OOPS!!";
    static constexpr const char* TitleHelpMsg = "HELP";
    static constexpr const char* ErrorCode500Msg =
        "We have encountered a server error.Please try again later.";
    // Same wording as ErrorCode500Msg but a separate literal, so a change to one does not reach
    // the other.
    static constexpr const char* ErrorCode404Msg =
        "We have encountered a server error.Please try again later.";
    static constexpr const char* UnknownErrorCodeMsg =
        "Something went wrong. Please try again later.";
    // After a request that may have been carried out without its answer reaching us.
    static constexpr const char* OutcomeUnknownMsg =
        "We could not confirm whether your request went through. Your balance has been "
        "refreshed: please check your history before you ask again.";
    // Asks the player to check the balance, whereas OutcomeUnknownMsg says it has already been
    // refreshed. That one is therefore true only after a refresh.
    static constexpr const char* OutcomeUnconfirmedMsg =
        "We could not confirm whether your request went through. Please check your balance "
        "and your history before you ask again.";
    static constexpr const char* ChangeUnconfirmedMsg =
        "We could not confirm whether your change went through. Please check it before you "
        "make it again.";
    // The line break is a <br> tag, so the text has to be shown by something that reads markup;
    // SlotGameKickoutWarningMsg uses a newline character instead.
    static constexpr const char* UnathorizedUserErrorCodeMsg =
        "Your last session is expired!<br>Contact Support for help.";
    static constexpr const char* SpinAPICommonErrorMsg = "Something went sideways!!";
    static constexpr const char* SpinAPIErrorCode408Msg = "Your session has expired";
    static constexpr const char* SpinAPIErrorCode511Msg =
        "Problems connecting to the server due to an IP address conflict";
    static constexpr const char* SlotGameKickoutWarningMsg =
        "Hey there!\nYou must spin or you will be removed for idleness";
    static constexpr const char* SlotGameKickoutMsg =
        "Due to inactivity, you have been disconnected from the game.";
    static constexpr const char* RequestData = " REQUEST DATA: ";
    static constexpr const char* ResponseData = " RESPONSE DATA: ";
    static constexpr const char* ErrorData = " ERROR DATA: ";
    static constexpr const char* ApiName = " API NAME: ";
    // Has no trailing slash. Template paths such as "CommonScreens/UI_ShopView" are written out in
    // full where screens are opened, so changing this constant does not move them.
    static constexpr const char* commonUIFolder = "CommonScreens";
    static constexpr const char* blurImageFolder = "UI_Blur";
    static constexpr const char* accountBlockedMsg = "The administrator has locked your account";
    static constexpr const char* IpBlockedErrorCodeMsg =
        "Your IP address is prohibited due to geolocation or authentication failure.";
    static constexpr const char* sharableLink = "https://www.veloraslots.com/register";
};

}  // namespace client
