#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"

namespace engine {

// Calls from the page that hosts the client, as (object, operation, text): each goes to the
// operation registered under that object and name. An operation answers "" when it took the
// call, else why it did not. Every call leaves a `page call` transcript line with its object,
// operation, whether it was taken and why not; never the text, which may carry a session.
class PageBridge {
  public:
    using Operation = std::function<std::string(const std::string& text)>;

    // Lives while `owner` lives. A live registration under the same names stays: the first
    // receiver keeps the calls until it ends, then a later one may register.
    static bool Register(const std::string& object, const std::string& operation,
                         const Object* owner, Operation fn);
    // True when an operation took the call.
    static bool Deliver(const std::string& object, const std::string& operation,
                        const std::string& text);
    static void Clear();
};

}  // namespace engine
