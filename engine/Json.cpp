#include "engine/Json.h"

#include <charconv>
#include <system_error>

namespace engine::json_detail {

namespace {

// Builds the value from parser events so nesting can be capped before it is allocated; the
// parser itself is iterative, but copying, comparing and dumping a value recurse.
class DomBuilder {
  public:
    explicit DomBuilder(Json& root) : root_(root) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Json::number_integer_t value) { return Put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
    bool number_float(Json::number_float_t value, const std::string&) { return Put(value); }
    bool string(std::string& value) { return Put(std::move(value)); }
    bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }

    bool start_object(size_t) { return Open(Json::object()); }
    bool start_array(size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(std::string& key) {
        pending_ = &(*stack_.back())[std::move(key)];
        return true;
    }

    bool parse_error(size_t, const std::string&, const Json::exception& error) {
        error_ = CleanMessage(error.what());
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    const std::string& error() const { return error_; }

  private:
    // Drops the exception's id prefix and the echo of the offending input: a truncated body
    // may end inside a secret, and the message may reach a log.
    static std::string CleanMessage(std::string_view what) {
        if (what.starts_with('[')) {
            if (size_t end = what.find("] "); end != std::string_view::npos)
                what.remove_prefix(end + 2);
        }
        if (size_t echo = what.find("; last read"); echo != std::string_view::npos)
            what = what.substr(0, echo);
        return std::string(what);
    }

    Json* Place(Json&& value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *stack_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *pending_ = std::move(value);
        return pending_;
    }

    bool Put(Json&& value) {
        Place(std::move(value));
        return true;
    }

    bool Open(Json&& container) {
        if (stack_.size() >= kMaxJsonDepth) {
            tooDeep_ = true;
            return false;
        }
        stack_.push_back(Place(std::move(container)));
        return true;
    }

    bool Close() {
        stack_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Json*> stack_;  // open containers; only the innermost one grows
    Json* pending_ = nullptr;   // the member a key just named
    bool tooDeep_ = false;
    std::string error_;
};

}  // namespace

bool ParseText(std::string_view text, Json& out, std::string& error) {
    Json root;
    DomBuilder builder(root);
    if (!Json::sax_parse(text, &builder)) {
        if (builder.tooDeep())
            error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        else if (!builder.error().empty())
            error = builder.error();
        else
            error = "not valid JSON";
        return false;
    }
    out = std::move(root);
    return true;
}

std::string Describe(const Json& value) {
    if (value.is_number()) return value.dump();
    return value.type_name();
}

std::string Quote(std::string_view text) {
    constexpr size_t kShown = 40;
    bool cut = text.size() > kShown;
    std::string quoted = Json(std::string(text.substr(0, kShown)))
                             .dump(-1, ' ', false, Json::error_handler_t::replace);
    return cut ? quoted + "..." : quoted;
}

Json FloatToJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    // The float's own shortest form, so 0.1f writes as 0.1 rather than 0.10000000149011612.
    char text[32];
    auto printed = std::to_chars(text, text + sizeof text, value);
    double widened = value;
    if (printed.ec == std::errc()) std::from_chars(text, printed.ptr, widened);
    return widened;
}

std::string Dump(const OrderedJson& value) {
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace engine::json_detail
