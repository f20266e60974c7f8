#include "engine/Settings.h"

#include <nlohmann/json.hpp>

#include <unistd.h>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/Log.h"

namespace engine {

namespace {

std::optional<std::string> ProcessEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

std::vector<std::string> ProcessEnvironmentNames() {
    std::vector<std::string> names;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string_view text = *entry;
        names.emplace_back(text.substr(0, text.find('=')));
    }
    return names;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

Settings::Settings() : Settings(ProcessEnvironment, ProcessEnvironmentNames) {}

Settings::Settings(Environment environment, EnvironmentNames names)
    : environment_(std::move(environment)), environmentNames_(std::move(names)) {}

Settings& Settings::Global() {
    static Settings settings;
    return settings;
}

std::optional<std::string> Settings::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "settings file " + path + ": cannot be read";
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return "settings file " + path + ": cannot be read";
    return LoadJson(text.str(), "settings file " + path);
}

std::optional<std::string> Settings::LoadJson(std::string_view json, std::string_view origin) {
    nlohmann::json root = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return std::string(origin) + ": not valid JSON";
    if (!root.is_object()) return std::string(origin) + ": expected a JSON object";
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, value] : root.items()) {
        if (value.is_null()) continue;
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            values[key] = value.dump();
        else
            return std::string(origin) + ": " + key + ": expected a string, number or boolean";
    }
    for (auto& [key, value] : values) file_[key] = std::move(value);
    return std::nullopt;
}

std::optional<std::string> Settings::ApplyOverride(std::string_view assignment) {
    size_t eq = assignment.find('=');
    if (eq == std::string_view::npos || eq == 0)
        return "--set " + std::string(assignment) + ": expected key=value";
    Override(std::string(assignment.substr(0, eq)), std::string(assignment.substr(eq + 1)));
    return std::nullopt;
}

void Settings::Override(std::string key, std::string value) {
    overrides_[std::move(key)] = std::move(value);
}

std::optional<std::string> Settings::Find(std::string_view key) const {
    if (auto it = overrides_.find(key); it != overrides_.end()) return it->second;
    if (environment_)
        if (auto value = environment_(EnvironmentName(key))) return value;
    if (auto it = file_.find(key); it != file_.end()) return it->second;
    return std::nullopt;
}

std::vector<std::string> Settings::Keys() const {
    std::set<std::string> keys;
    for (const auto& [key, value] : file_) keys.insert(key);
    for (const auto& [key, value] : overrides_) keys.insert(key);
    if (environmentNames_)
        for (const std::string& name : environmentNames_())
            if (auto key = KeyOfEnvironmentName(name); key && Has(*key)) keys.insert(*key);
    return {keys.begin(), keys.end()};
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    auto value = Find(key);
    return value ? *value : std::string(fallback);
}

template <typename T>
T Settings::Get(std::string_view key, T fallback, std::optional<T> (*parse)(std::string_view),
                std::string_view type) const {
    auto text = Find(key);
    if (!text) return fallback;
    if (auto value = parse(*text)) return *value;
    // The value itself stays out of the log: it may be a secret.
    Log::Warning("setting {}: expected {}; using the default", key, type);
    return fallback;
}

int64_t Settings::GetInt(std::string_view key, int64_t fallback) const {
    return Get<int64_t>(key, fallback, ParseInt, "an integer");
}

double Settings::GetDouble(std::string_view key, double fallback) const {
    return Get<double>(key, fallback, ParseDouble, "a number");
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    return Get<bool>(key, fallback, ParseBool, "true or false");
}

std::optional<int64_t> Settings::ParseInt(std::string_view text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<double> Settings::ParseDouble(std::string_view text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<bool> Settings::ParseBool(std::string_view text) {
    std::string lower = Lower(text);
    if (lower == "true" || lower == "1" || lower == "yes" || lower == "on") return true;
    if (lower == "false" || lower == "0" || lower == "no" || lower == "off") return false;
    return std::nullopt;
}

std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "CASINO_";
    for (size_t i = 0; i < key.size(); ++i) {
        char c = key[i];
        bool upper = std::isupper(static_cast<unsigned char>(c));
        bool afterLowerOrDigit = i > 0 && (std::islower(static_cast<unsigned char>(key[i - 1])) ||
                                           std::isdigit(static_cast<unsigned char>(key[i - 1])));
        bool endsAcronym = i > 0 && i + 1 < key.size() &&
                           std::isupper(static_cast<unsigned char>(key[i - 1])) &&
                           std::islower(static_cast<unsigned char>(key[i + 1]));
        if (upper && (afterLowerOrDigit || endsAcronym)) name += '_';
        name += std::isalnum(static_cast<unsigned char>(c))
                    ? char(std::toupper(static_cast<unsigned char>(c)))
                    : '_';
    }
    return name;
}

std::optional<std::string> Settings::KeyOfEnvironmentName(std::string_view name) {
    constexpr std::string_view kPrefix = "CASINO_";
    if (!name.starts_with(kPrefix) || name.size() == kPrefix.size()) return std::nullopt;
    std::string key;
    bool wordStart = false;
    for (char c : name.substr(kPrefix.size())) {
        if (c == '_') {
            wordStart = !key.empty();
            continue;
        }
        const auto u = static_cast<unsigned char>(c);
        key += wordStart ? char(std::toupper(u)) : char(std::tolower(u));
        wordStart = false;
    }
    if (key.empty() || EnvironmentName(key) != name) return std::nullopt;
    return key;
}

}  // namespace engine
