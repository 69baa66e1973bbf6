#pragma once
// The application's key-value store, kept across launches in a property
// list file (binary form). Values set here live in memory until
// Synchronize, which the standard store also runs at exit. Entries of kinds
// this interface does not read are kept as they are. Thread-safe.
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UserDefaults
{
public:
    // The store over GetUserPreferencesPath(), loaded on first use.
    static UserDefaults& Standard();

    // A store over the given file; a missing or unreadable file starts empty.
    explicit UserDefaults(std::string filePath);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The value when the key holds a string.
    std::optional<std::string> GetString(const std::string& key) const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void RemoveObject(const std::string& key);
    std::vector<std::string> Keys() const;

    const std::string& GetPath() const;

    // Writes the file now (folders created as needed); false when it could
    // not be written. Nothing is written when nothing changed.
    bool Synchronize();

private:
    struct State;
    std::unique_ptr<State> m_State;
};
