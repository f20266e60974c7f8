#pragma once

#include <string>
#include <type_traits>

#include "engine/Json.h"

namespace client {

// The server's common error body; Details is the record of the field details a screen
// reads (raw JSON where none does).
template <class Details>
struct ServerError {
    std::string timestamp, status;
    int code = 0;
    engine::Json error;
    std::string message;
    Details fieldErrorDetails;
};

template <class T>
inline constexpr bool kIsServerError = false;
template <class Details>
inline constexpr bool kIsServerError<ServerError<Details>> = true;

template <typename CasinoSelf, typename CasinoVisit>
requires kIsServerError<std::remove_const_t<CasinoSelf>>
void CasinoRecordFields(CasinoSelf& self, CasinoVisit&& visit) {
    visit("timestamp", self.timestamp);
    visit("status", self.status);
    visit("code", self.code);
    visit("error", self.error);
    visit("message", self.message);
    visit("fieldErrorDetails", self.fieldErrorDetails);
}

}  // namespace client
