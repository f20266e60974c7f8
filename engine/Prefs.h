#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The persistent key-value store: strings, integers and floats by key, in one SQLite file
// readable by the owner only (session tokens live here). The whole store is loaded into memory
// by Open; every Set and Delete then writes through to the file at once, in its own
// transaction unless a Batch is open. Without Open, or when the file cannot be used, the store
// works in memory only (the failure is logged). Main thread only.
class Prefs {
  public:
    // Creates missing folders (0700) and the file (0600), tightens an existing file to 0600 and
    // loads it, replacing whatever the store held. A file whose content is damaged is moved
    // aside (filePath + ".damaged") and a new, empty one is created. False when it fell back
    // to memory.
    static bool Open(const std::string& filePath);
    // Detaches from the file; the store is empty and in memory afterwards.
    static void Close();
    // True while backed by a file.
    static bool IsPersistent();

    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int64_t value);
    static void SetFloat(std::string_view key, float value);

    // A missing key, or one holding another type, gives the default.
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static int64_t GetInt(std::string_view key, int64_t fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Also scrubs the deleted values from the file.
    static void DeleteAll();

    // Writes already reach the file; this also makes them survive a power cut.
    static void Save();

    // While alive, writes go into one transaction that lands when the outermost batch ends.
    // If the scope is left by an exception, its writes are undone on disk and in memory.
    // Batches nest.
    class Batch {
      public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        int uncaught_;
        uint64_t generation_;
    };
};

}  // namespace engine
