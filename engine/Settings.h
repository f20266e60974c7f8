#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Deployment and test settings: a flat key -> value map. A value comes from, in rising
// precedence, the settings file, the environment (`CASINO_` + the key in UPPER_SNAKE, so
// apiBaseUrl <- CASINO_API_BASE_URL) and `--set key=value` overrides. The environment is
// consulted when a key is read, so a key needs no registration to be overridable.
class Settings {
  public:
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;
    // The names the environment holds, for Keys().
    using EnvironmentNames = std::function<std::vector<std::string>()>;

    Settings();  // reads the process environment
    explicit Settings(Environment environment, EnvironmentNames names = {});

    // The instance the app fills at start-up and the client reads.
    static Settings& Global();

    // A JSON object of strings, numbers and booleans (null keeps the default). On error the
    // settings are unchanged and the message names the file and the problem.
    std::optional<std::string> LoadFile(const std::string& path);
    std::optional<std::string> LoadJson(std::string_view json, std::string_view origin);

    // `key=value`, as given to --set.
    std::optional<std::string> ApplyOverride(std::string_view assignment);
    void Override(std::string key, std::string value);

    std::optional<std::string> Find(std::string_view key) const;
    // Every key that has a value, from the file, the environment or an override, sorted.
    std::vector<std::string> Keys() const;
    bool Has(std::string_view key) const { return Find(key).has_value(); }

    // A missing value or one of the wrong type gives the default (the latter with a warning).
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int64_t GetInt(std::string_view key, int64_t fallback = 0) const;
    double GetDouble(std::string_view key, double fallback = 0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;

    // Strict readers for values that must be well formed (nullopt when missing or malformed).
    static std::optional<int64_t> ParseInt(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
    static std::optional<bool> ParseBool(std::string_view text);

    // apiBaseUrl -> CASINO_API_BASE_URL
    static std::string EnvironmentName(std::string_view key);
    // CASINO_API_BASE_URL -> apiBaseUrl; nullopt for a name no key maps to.
    static std::optional<std::string> KeyOfEnvironmentName(std::string_view name);

  private:
    template <typename T>
    T Get(std::string_view key, T fallback, std::optional<T> (*parse)(std::string_view),
          std::string_view type) const;

    Environment environment_;
    EnvironmentNames environmentNames_;
    std::map<std::string, std::string, std::less<>> file_;
    std::map<std::string, std::string, std::less<>> overrides_;
};

}  // namespace engine
