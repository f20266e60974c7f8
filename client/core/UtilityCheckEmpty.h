/*
 * Answers whether a value is present, with the overload chosen at compile time from the argument's
 * type.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

namespace client {

struct UtilityCheckEmpty {
    template <class T>
    static bool ObjectHasValue(const std::optional<T>& item) {
        return item.has_value();
    }
    template <class T>
    static bool ObjectHasValue(const T* item) {
        // Only the pointer is tested: a pointer to an empty vector counts as a value.
        return item != nullptr;
    }
    template <class T>
    static bool ObjectHasValue(const std::shared_ptr<T>& item) {
        return item != nullptr;
    }
    template <class T>
    static bool ObjectHasValue(const std::vector<T>& items) {
        return !items.empty();
    }
    // More specialised than the plain optional overload, so an optional holding an empty vector
    // counts as no value.
    template <class T>
    static bool ObjectHasValue(const std::optional<std::vector<T>>& items) {
        return items && !items->empty();
    }
};

}  // namespace client
