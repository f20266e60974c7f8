#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Records: plain structs whose field names are the server's JSON keys.
//
//   struct Line { int64_t amount = 0; std::string symbol; };
//   CASINO_RECORD(Line, amount, symbol)
//   enum class Status { ACTIVE, CLOSED };
//   CASINO_ENUM(Status, ACTIVE, CLOSED)
//
// Both macros go at namespace scope, in the namespace of the type (nested types are named
// with their class: CASINO_RECORD(Spin::Line, ...)). Reading is strict about types and
// lenient about presence: a missing key or a null keeps the field's default, unknown keys are
// ignored, and a wrong type or an out-of-range number fails with the field's path
// (`lines[1].amount: expected integer, got string`). Writing emits every field in declaration
// order, compact. Enums travel as their value names.

namespace engine {

// Any JSON value, kept as is (a record field of this type takes whatever the server sent).
using Json = nlohmann::json;
// What writing produces: objects keep the order their keys were added in.
using OrderedJson = nlohmann::ordered_json;

// Deeper input is refused before it is read, so hostile bodies cannot exhaust the stack.
inline constexpr size_t kMaxJsonDepth = 256;

template <typename T>
struct ParseResult {
    std::optional<T> value;
    std::string error;  // empty when value is set

    bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
    const T* operator->() const { return &*value; }
};

namespace json_detail {

// Parses text with exceptions off and the depth limit; the error names the position.
bool ParseText(std::string_view text, Json& out, std::string& error);
std::string Describe(const Json& value);   // "string", "3.99", ... for error messages
std::string Quote(std::string_view text);  // a server string in a message, shortened
Json FloatToJson(float value);             // shortest text that reads back as the same float

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsStringMap : std::false_type {};
template <typename T, typename C, typename A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

struct AnyFieldVisitor {
    template <typename F>
    void operator()(const char* name, F& field) const;
};

template <typename T>
concept Record = requires(T& record, AnyFieldVisitor visit) {
    CasinoRecordFields(record, visit);
};

template <typename T>
concept NamedEnum = std::is_enum_v<T> && requires(T value) {
    {
        CasinoEnumNames(value)
        } -> std::convertible_to<std::span<const std::pair<T, std::string_view>>>;
};

template <typename T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <typename T>
std::string IntegerName() {
    return (std::is_signed_v<T> ? "int" : "uint") + std::to_string(sizeof(T) * 8);
}

template <typename T>
const char* ExpectedName() {
    if constexpr (std::is_same_v<T, bool>)
        return "boolean";
    else if constexpr (Integer<T>)
        return "integer";
    else if constexpr (std::is_floating_point_v<T>)
        return "number";
    else if constexpr (std::is_same_v<T, std::string> || NamedEnum<T>)
        return "string";
    else if constexpr (IsVector<T>::value)
        return "array";
    else if constexpr (IsOptional<T>::value)
        return ExpectedName<typename T::value_type>();
    else
        return "object";
}

class Reader {
  public:
    const std::string& Error() const { return error_; }

    // A null leaves `out` as it is; the caller decides what a null means at the top level.
    template <typename T>
    bool Read(const Json& in, T& out) {
        if (in.is_null()) {
            if constexpr (std::is_same_v<T, Json>) out = nullptr;
            return true;
        }
        if constexpr (std::is_same_v<T, Json>) {
            out = in;
            return true;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!in.is_boolean()) return WrongType<T>(in);
            out = in.get<bool>();
            return true;
        } else if constexpr (Integer<T>) {
            return ReadInteger(in, out);
        } else if constexpr (std::is_floating_point_v<T>) {
            return ReadFloating(in, out);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!in.is_string()) return WrongType<T>(in);
            out = in.get_ref<const std::string&>();
            return true;
        } else if constexpr (NamedEnum<T>) {
            return ReadEnum(in, out);
        } else if constexpr (IsOptional<T>::value) {
            typename T::value_type value{};
            if (!Read(in, value)) return false;
            out = std::move(value);
            return true;
        } else if constexpr (IsVector<T>::value) {
            if (!in.is_array()) return WrongType<T>(in);
            out.clear();
            out.reserve(in.size());
            for (size_t i = 0; i < in.size(); ++i) {
                typename T::value_type item{};
                size_t mark = Push("[" + std::to_string(i) + "]");
                if (!Read(in[i], item)) return false;
                path_.resize(mark);
                out.push_back(std::move(item));
            }
            return true;
        } else if constexpr (IsStringMap<T>::value) {
            if (!in.is_object()) return WrongType<T>(in);
            out.clear();
            for (const auto& [key, value] : in.items()) {
                typename T::mapped_type item{};
                size_t mark = Push(path_.empty() ? key : "." + key);
                if (!Read(value, item)) return false;
                path_.resize(mark);
                out.insert_or_assign(key, std::move(item));
            }
            return true;
        } else if constexpr (Record<T>) {
            if (!in.is_object()) return WrongType<T>(in);
            bool ok = true;
            CasinoRecordFields(out, [&](const char* name, auto& field) {
                if (!ok) return;
                auto it = in.find(name);
                if (it == in.end()) return;
                size_t mark = Push(path_.empty() ? std::string(name) : "." + std::string(name));
                ok = Read(*it, field);
                path_.resize(mark);
            });
            return ok;
        } else {
            static_assert(sizeof(T) == 0,
                          "not a JSON field type: use bool, a number, std::string, a vector, "
                          "an optional, a string-keyed map, engine::Json, or a type declared with "
                          "CASINO_RECORD or CASINO_ENUM");
        }
    }

    bool Fail(std::string_view message) {
        error_ = path_.empty() ? std::string(message) : path_ + ": " + std::string(message);
        return false;
    }

    template <typename T>
    bool WrongType(const Json& in) {
        return Fail(std::string("expected ") + ExpectedName<T>() + ", got " + in.type_name());
    }

  private:
    size_t Push(const std::string& segment) {
        size_t mark = path_.size();
        path_ += segment;
        return mark;
    }

    template <typename T>
    bool ReadInteger(const Json& in, T& out) {
        using Limits = std::numeric_limits<T>;
        if (in.is_number_unsigned()) {
            uint64_t value = in.get<uint64_t>();
            if (value > static_cast<uint64_t>(Limits::max())) return OutOfRange<T>(in);
            out = static_cast<T>(value);
        } else if (in.is_number_integer()) {
            int64_t value = in.get<int64_t>();
            if (value < 0 ? !Limits::is_signed || value < static_cast<int64_t>(Limits::min())
                          : static_cast<uint64_t>(value) > static_cast<uint64_t>(Limits::max()))
                return OutOfRange<T>(in);
            out = static_cast<T>(value);
        } else if (in.is_number_float()) {
            double value = in.get<double>();
            if (std::trunc(value) != value) return Fail("expected integer, got " + Describe(in));
            // Both bounds are powers of two, so exact in a double.
            if (value < static_cast<double>(Limits::min()) ||
                value >= std::ldexp(1.0, Limits::digits))
                return OutOfRange<T>(in);
            out = static_cast<T>(value);
        } else {
            return WrongType<T>(in);
        }
        return true;
    }

    template <typename T>
    bool ReadFloating(const Json& in, T& out) {
        if (!in.is_number()) return WrongType<T>(in);
        double value = in.get<double>();
        if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<T>::max())
            return Fail(Describe(in) + " is out of range for float");
        out = static_cast<T>(value);
        return true;
    }

    template <typename T>
    bool ReadEnum(const Json& in, T& out) {
        if (!in.is_string()) return WrongType<T>(in);
        const auto& text = in.get_ref<const std::string&>();
        std::string names;
        for (const auto& [value, name] : CasinoEnumNames(T{})) {
            if (name == text) {
                out = value;
                return true;
            }
            names += names.empty() ? "" : ", ";
            names += name;
        }
        return Fail("expected one of " + names + ", got " + Quote(text));
    }

    template <typename T>
    bool OutOfRange(const Json& in) {
        return Fail(Describe(in) + " is out of range for " + IntegerName<T>());
    }

    std::string path_;
    std::string error_;
};

template <typename T>
OrderedJson Write(const T& value) {
    if constexpr (std::is_same_v<T, Json>) {
        return OrderedJson(value);
    } else if constexpr (std::is_same_v<T, OrderedJson>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (Integer<T>) {
        if constexpr (std::is_signed_v<T>)
            return static_cast<int64_t>(value);
        else
            return static_cast<uint64_t>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return OrderedJson(FloatToJson(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (NamedEnum<T>) {
        for (const auto& [item, name] : CasinoEnumNames(value))
            if (item == value) return std::string(name);
        return nullptr;
    } else if constexpr (IsOptional<T>::value) {
        if (!value) return nullptr;
        return Write(*value);
    } else if constexpr (IsVector<T>::value) {
        OrderedJson out = OrderedJson::array();
        for (auto&& item : value) out.push_back(Write(item));
        return out;
    } else if constexpr (IsStringMap<T>::value) {
        OrderedJson out = OrderedJson::object();
        for (const auto& [key, item] : value) out[key] = Write(item);
        return out;
    } else if constexpr (Record<T>) {
        OrderedJson out = OrderedJson::object();
        CasinoRecordFields(value,
                           [&](const char* name, const auto& field) { out[name] = Write(field); });
        return out;
    } else {
        static_assert(sizeof(T) == 0, "not a JSON field type");
    }
}

std::string Dump(const OrderedJson& value);

}  // namespace json_detail

// Reads an already parsed value into T. A top-level null is an error unless T is an optional
// or Json; inside a value, nulls keep defaults.
template <typename T>
ParseResult<T> FromJson(const Json& json) {
    ParseResult<T> result;
    if (json.is_null() && !json_detail::IsOptional<T>::value && !std::is_same_v<T, Json>) {
        result.error = std::string("expected ") + json_detail::ExpectedName<T>() + ", got null";
        return result;
    }
    json_detail::Reader reader;
    T value{};
    if (reader.Read(json, value))
        result.value = std::move(value);
    else
        result.error = reader.Error();
    return result;
}

// Parses text into T: a record, a vector of records (a top-level array), a bare number, bool
// or string, a map, or Json. Never throws; bad text, too deep nesting and wrong types come
// back as the error.
template <typename T>
ParseResult<T> ReadJson(std::string_view text) {
    Json json;
    std::string error;
    if (!json_detail::ParseText(text, json, error)) return ParseResult<T>{std::nullopt, error};
    return FromJson<T>(json);
}

inline ParseResult<Json> ParseJson(std::string_view text) {
    return ReadJson<Json>(text);
}

// The value as JSON with record fields in declaration order.
template <typename T>
OrderedJson ToJson(const T& value) {
    return json_detail::Write(value);
}

// Compact JSON text (no spaces). Invalid UTF-8 in strings is replaced, never thrown.
template <typename T>
std::string WriteJson(const T& value) {
    return json_detail::Dump(json_detail::Write(value));
}

}  // namespace engine

// One pass of a macro over each name, with a fixed first argument; __VA_OPT__ recursion
// covers up to 256 names.
#define CASINO_JSON_PARENS ()
#define CASINO_JSON_EXPAND(...) \
    CASINO_JSON_EXPAND4(CASINO_JSON_EXPAND4(CASINO_JSON_EXPAND4(CASINO_JSON_EXPAND4(__VA_ARGS__))))
#define CASINO_JSON_EXPAND4(...) \
    CASINO_JSON_EXPAND3(CASINO_JSON_EXPAND3(CASINO_JSON_EXPAND3(CASINO_JSON_EXPAND3(__VA_ARGS__))))
#define CASINO_JSON_EXPAND3(...) \
    CASINO_JSON_EXPAND2(CASINO_JSON_EXPAND2(CASINO_JSON_EXPAND2(CASINO_JSON_EXPAND2(__VA_ARGS__))))
#define CASINO_JSON_EXPAND2(...) \
    CASINO_JSON_EXPAND1(CASINO_JSON_EXPAND1(CASINO_JSON_EXPAND1(CASINO_JSON_EXPAND1(__VA_ARGS__))))
#define CASINO_JSON_EXPAND1(...) __VA_ARGS__
#define CASINO_JSON_FOR_EACH(macro, context, ...) \
    __VA_OPT__(CASINO_JSON_EXPAND(CASINO_JSON_FOR_EACH_STEP(macro, context, __VA_ARGS__)))
#define CASINO_JSON_FOR_EACH_STEP(macro, context, first, ...) \
    macro(context, first)                                     \
        __VA_OPT__(CASINO_JSON_FOR_EACH_AGAIN CASINO_JSON_PARENS(macro, context, __VA_ARGS__))
#define CASINO_JSON_FOR_EACH_AGAIN() CASINO_JSON_FOR_EACH_STEP

#define CASINO_JSON_FIELD(Type, name) visit(#name, self.name);
#define CASINO_JSON_ENUM_NAME(Type, value) {Type::value, #value},

// Lists a record's fields; found by argument-dependent lookup, so it must sit in the
// record's namespace.
#define CASINO_RECORD(Type, ...)                                     \
    template <typename CasinoSelf, typename CasinoVisit>             \
    requires std::same_as<std::remove_const_t<CasinoSelf>, Type>     \
    void CasinoRecordFields(CasinoSelf& self, CasinoVisit&& visit) { \
        (void)self;                                                  \
        (void)visit;                                                 \
        CASINO_JSON_FOR_EACH(CASINO_JSON_FIELD, Type, __VA_ARGS__)   \
    }

// Lists an enum's values; each travels as its name.
#define CASINO_ENUM(Type, ...)                                                                  \
    [[maybe_unused]] inline std::span<const std::pair<Type, std::string_view>> CasinoEnumNames( \
        Type) {                                                                                 \
        static constexpr std::pair<Type, std::string_view> names[] = {                          \
            CASINO_JSON_FOR_EACH(CASINO_JSON_ENUM_NAME, Type, __VA_ARGS__)};                    \
        return names;                                                                           \
    }
