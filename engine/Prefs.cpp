#include "engine/Prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <variant>
#include <vector>

#include "engine/Log.h"
#include "engine/PrivateFiles.h"

namespace engine {

namespace {

using Value = std::variant<int64_t, double, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct BatchLevel {
    Values before;
    bool savepoint = false;  // false when the database refused it, so it is not released
};

struct Store {
    Values values;
    sqlite3* db = nullptr;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    std::vector<BatchLevel> batches;
    uint64_t generation = 0;  // changes on Open and Close, so older batches leave it alone
    bool scrubPending = false;

    ~Store() { Detach(); }

    void Detach() {
        upsert.reset();
        remove.reset();
        removeAll.reset();
        if (db) sqlite3_close(db);
        db = nullptr;
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

bool Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    Log::Error("Prefs: {}: {}", sql, message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return false;
}

bool InTransaction() {
    Store& s = TheStore();
    return s.db && !sqlite3_get_autocommit(s.db);
}

// Rewrites the file without the freed pages' history: deleted values are zeroed in the
// database by secure_delete, and truncating the log drops its older copies of them.
void ScrubIfDue() {
    Store& s = TheStore();
    if (!s.scrubPending || !s.db || InTransaction()) return;
    s.scrubPending = false;
    Exec(s.db, "PRAGMA wal_checkpoint(TRUNCATE)");
}

bool PrepareFile(const std::string& path, std::string& error) {
    if (auto problem = MakePrivateFile(path)) {
        error = *problem;
        return false;
    }
    // SQLite gives its side files the database's mode only when it creates them.
    for (const char* suffix : {"-wal", "-shm"}) NarrowToOwner(path + suffix);
    return true;
}

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return Statement(statement);
}

bool Load(sqlite3* db, Values& out, std::string& error) {
    Statement select = Prepare(db, "SELECT key, value FROM prefs");
    if (!select) {
        error = sqlite3_errmsg(db);
        return false;
    }
    int skipped = 0;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        std::string key(keyText ? keyText : "", sqlite3_column_bytes(select.get(), 0));
        switch (sqlite3_column_type(select.get(), 1)) {
            case SQLITE_INTEGER:
                out[key] = static_cast<int64_t>(sqlite3_column_int64(select.get(), 1));
                break;
            case SQLITE_FLOAT:
                out[key] = sqlite3_column_double(select.get(), 1);
                break;
            case SQLITE_TEXT: {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
                out[key] = std::string(text ? text : "", sqlite3_column_bytes(select.get(), 1));
                break;
            }
            default:
                ++skipped;
        }
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return false;
    }
    if (skipped > 0) Log::Warning("Prefs: skipped {} values of an unknown type", skipped);
    return true;
}

// The file's own content is unreadable, as opposed to the file being busy or out of reach.
bool Damaged(sqlite3* db) {
    const int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_OK;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// Keeps the damaged file (and its log) for a look later; a later one replaces it.
bool MoveAside(const std::string& path) {
    const std::string aside = path + ".damaged";
    if (::rename(path.c_str(), aside.c_str()) != 0) return false;
    // A log left next to a new database would be replayed into it.
    if (::rename((path + "-wal").c_str(), (aside + "-wal").c_str()) != 0 && errno != ENOENT)
        ::unlink((path + "-wal").c_str());
    ::unlink((path + "-shm").c_str());
    return true;
}

bool Attach(const std::string& path, std::string& error, bool& damaged) {
    Store& s = TheStore();
    damaged = false;
    if (!PrepareFile(path, error)) return false;
    if (sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = s.db ? sqlite3_errmsg(s.db) : "out of memory";
        return false;
    }
    sqlite3_busy_timeout(s.db, 2000);
    sqlite3_extended_result_codes(s.db, 1);

    // A file that is not a database fails here, on its first read.
    Statement journal = Prepare(s.db, "PRAGMA journal_mode=WAL");
    if (!journal || sqlite3_step(journal.get()) != SQLITE_ROW) {
        error = sqlite3_errmsg(s.db);
        damaged = Damaged(s.db);
        return false;
    }
    auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
    if (!mode || std::strcmp(mode, "wal") != 0)
        Log::Warning("Prefs: {} stays in journal mode {}", path, mode ? mode : "unknown");
    journal.reset();

    // The value column has no declared type, so each value keeps its storage class.
    const char* setup =
        "PRAGMA synchronous=NORMAL;"
        "PRAGMA secure_delete=ON;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
        "WITHOUT ROWID;";
    char* message = nullptr;
    if (sqlite3_exec(s.db, setup, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : sqlite3_errmsg(s.db);
        sqlite3_free(message);
        damaged = Damaged(s.db);
        return false;
    }

    Values values;
    if (!Load(s.db, values, error)) {
        damaged = Damaged(s.db);
        return false;
    }
    s.upsert = Prepare(s.db,
                       "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    s.remove = Prepare(s.db, "DELETE FROM prefs WHERE key = ?1");
    s.removeAll = Prepare(s.db, "DELETE FROM prefs");
    if (!s.upsert || !s.remove || !s.removeAll) {
        error = sqlite3_errmsg(s.db);
        return false;
    }
    s.values = std::move(values);
    return true;
}

void Run(sqlite3_stmt* statement, std::string_view what) {
    Store& s = TheStore();
    if (sqlite3_step(statement) != SQLITE_DONE)
        Log::Error("Prefs: writing {} failed: {}", what, sqlite3_errmsg(s.db));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

// Memory is the truth for this run: a failed write is logged and the new value still holds.
void Put(std::string_view key, Value value) {
    Store& s = TheStore();
    if (s.db) {
        sqlite3_stmt* st = s.upsert.get();
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (auto* i = std::get_if<int64_t>(&value))
            sqlite3_bind_int64(st, 2, *i);
        else if (auto* d = std::get_if<double>(&value))
            sqlite3_bind_double(st, 2, *d);
        else {
            const auto& text = std::get<std::string>(value);
            sqlite3_bind_text(st, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        Run(st, key);
    }
    if (auto it = s.values.find(key); it != s.values.end())
        it->second = std::move(value);
    else
        s.values.emplace(std::string(key), std::move(value));
}

template <typename T>
const T* Find(std::string_view key) {
    Store& s = TheStore();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

bool Prefs::Open(const std::string& filePath) {
    Close();
    Store& s = TheStore();
    std::string error;
    bool damaged = false;
    if (Attach(filePath, error, damaged)) return true;
    s.Detach();
    // Left in place, a damaged file would send every later start to memory as well.
    if (damaged && MoveAside(filePath)) {
        Log::Error("Prefs: {} is damaged ({}); moved aside as {}.damaged, starting anew", filePath,
                   error, filePath);
        if (Attach(filePath, error, damaged)) return true;
        s.Detach();
    }
    Log::Error("Prefs: {} cannot be used ({}); keeping values in memory only", filePath, error);
    s.values.clear();
    return false;
}

void Prefs::Close() {
    Store& s = TheStore();
    // Writes inside an unfinished batch were already made; keep them.
    if (InTransaction()) Exec(s.db, "COMMIT");
    ScrubIfDue();
    s.Detach();
    s.values.clear();
    s.batches.clear();
    s.scrubPending = false;
    ++s.generation;
}

bool Prefs::IsPersistent() {
    return TheStore().db != nullptr;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

void Prefs::SetInt(std::string_view key, int64_t value) {
    Put(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL, which would not read back as a float.
    if (std::isnan(value)) {
        Log::Warning("Prefs: {} not set: NaN cannot be stored", key);
        return;
    }
    Put(key, static_cast<double>(value));
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

int64_t Prefs::GetInt(std::string_view key, int64_t fallback) {
    const int64_t* value = Find<int64_t>(key);
    return value ? *value : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) {
    const double* value = Find<double>(key);
    // Another writer of the file may have left a double no float can hold.
    if (!value || (std::isfinite(*value) && std::fabs(*value) > std::numeric_limits<float>::max()))
        return fallback;
    return static_cast<float>(*value);
}

bool Prefs::HasKey(std::string_view key) {
    return TheStore().values.contains(key);
}

void Prefs::DeleteKey(std::string_view key) {
    Store& s = TheStore();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    if (s.db) {
        sqlite3_bind_text(s.remove.get(), 1, key.data(), static_cast<int>(key.size()),
                          SQLITE_TRANSIENT);
        Run(s.remove.get(), key);
    }
    s.values.erase(it);
}

void Prefs::DeleteAll() {
    Store& s = TheStore();
    if (s.db) {
        Run(s.removeAll.get(), "every key");
        s.scrubPending = true;
        ScrubIfDue();
    }
    s.values.clear();
}

void Prefs::Save() {
    Store& s = TheStore();
    // Inside a batch the commit at its end is what lands.
    if (s.db && !InTransaction()) Exec(s.db, "PRAGMA wal_checkpoint(FULL)");
}

Prefs::Batch::Batch() : uncaught_(std::uncaught_exceptions()), generation_(TheStore().generation) {
    Store& s = TheStore();
    BatchLevel level{s.values};
    if (s.db) level.savepoint = Exec(s.db, "SAVEPOINT prefs_batch");
    s.batches.push_back(std::move(level));
}

Prefs::Batch::~Batch() {
    Store& s = TheStore();
    if (generation_ != s.generation || s.batches.empty()) return;
    BatchLevel level = std::move(s.batches.back());
    s.batches.pop_back();
    if (std::uncaught_exceptions() > uncaught_) {
        s.values = std::move(level.before);
        if (level.savepoint) Exec(s.db, "ROLLBACK TO prefs_batch");
    }
    if (level.savepoint) Exec(s.db, "RELEASE prefs_batch");
    ScrubIfDue();
}

}  // namespace engine
