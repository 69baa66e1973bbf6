#pragma once
// The application's key-value store, kept across launches in a property
// list file (binary form). Each value keeps its kind (integer, boolean,
// real, string, date, or another kind written by other code). Values set here live
// in memory until Synchronize, which the standard store also runs at exit.
// A file that cannot be read as a dictionary is renamed aside (with a
// warning) and the store starts empty, so it is never overwritten.
// Thread-safe.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class DefaultsValueKind
{
    kNone,
    kInteger,
    kBoolean,
    kReal,
    kString,
    kDate,
    kOther,
};

class UserDefaults
{
public:
    // The store over GetUserPreferencesPath(), loaded on first use.
    static UserDefaults& Standard();

    // A store over the given file; a missing file starts empty.
    explicit UserDefaults(std::string filePath);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    DefaultsValueKind GetKind(const std::string& key) const;
    // The value when the key holds an integer or a boolean (0 or 1).
    std::optional<int64_t> GetInteger(const std::string& key) const;
    // The value when the key holds a real.
    std::optional<double> GetReal(const std::string& key) const;
    // The value when the key holds a string.
    std::optional<std::string> GetString(const std::string& key) const;
    // The value, in seconds since 1970, when the key holds a date.
    std::optional<double> GetDate(const std::string& key) const;

    void SetInteger(const std::string& key, int64_t value);
    void SetBoolean(const std::string& key, bool value);
    void SetReal(const std::string& key, double value);
    void SetString(const std::string& key, const std::string& value);
    // A date, in seconds since 1970 (kept to the microsecond).
    void SetDate(const std::string& key, double secondsSince1970);
    bool HasKey(const std::string& key) const;
    void RemoveObject(const std::string& key);
    std::vector<std::string> Keys() const;

    const std::string& GetPath() const;
    // Where an unreadable file was moved at load; empty when none was.
    const std::string& GetSetAsidePath() const;

    // Writes the file now (folders created as needed); false when it could
    // not be written, and the values stay pending. Nothing is written when
    // nothing changed.
    bool Synchronize();

private:
    struct State;
    std::unique_ptr<State> m_State;
};
