/*
 * Keeps a property-list dictionary in memory, loaded from a file when the store is built and
 * written back by Synchronize. The methods that read or change values take the store's one mutex
 * and go through State, whose dirty flag tells Synchronize whether there is anything to write.
 * Serialize reads its own output back before handing it over, so a form that loses keys does not
 * replace the file. Standard hands out one shared store and opens a new one when the home change
 * count has moved, keeping the old ones alive for callers that still hold them.
 */
#include "Platform/Application/UserDefaults.h"

#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/ProcessConfiguration.h"
#include "Platform/Application/WriteFileAtomically.h"
#include "Platform/Console/PlatformConsole.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

// The mutex guards dictionary and dirty. Find and Set do not lock, so their caller must hold it;
// it is not recursive, so a method holding it must not call another one that locks.
struct UserDefaults::State
{
    std::string path;
    std::string setAsidePath;
    mutable std::mutex mutex;
    plist_t dictionary = nullptr;
    bool dirty = false;

    // The node still belongs to the dictionary: use it only under the lock and do not free it.
    // Null when the key is absent.
    plist_t Find(const std::string& key) const { return plist_dict_get_item(dictionary, key.c_str()); }
    // The dictionary takes over the value and frees the one it replaces. The flag is raised even
    // when the new value equals the old.
    void Set(const std::string& key, plist_t value)
    {
        plist_dict_set_item(dictionary, key.c_str(), value);
        dirty = true;
    }
};

namespace
{
// The first free name "<path>.unreadable", "<path>.unreadable-1", ...
std::string SetAsideName(const std::string& path)
{
    std::string candidate = path + ".unreadable";
    std::error_code error;
    // A failed check makes exists return false, which ends the loop. With ".unreadable" and
    // ".unreadable-1" taken, n reaches 2 and ".unreadable-2" is returned.
    for (int n = 1; std::filesystem::exists(candidate, error); ++n)
        candidate = path + ".unreadable-" + std::to_string(n);
    return candidate;
}

// The dictionary of the file; an unreadable file is moved aside and its path
// returned through setAside.
plist_t LoadDictionary(const std::string& path, std::string& setAside)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return plist_new_dict();
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before the rename below, because some platforms refuse to rename an open file.
    in.close();
    plist_t root = nullptr;
    // The parser takes a 32-bit length, so a longer file stays unparsed and is set aside like a
    // damaged one.
    if (!bytes.empty() && bytes.size() <= UINT32_MAX)
        plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (root && plist_get_node_type(root) == PLIST_DICT)
        return root;
    // The data parsed, but its root is something else, such as an array; that counts as unreadable
    // too.
    if (root)
        plist_free(root);
    // An empty file has no content to save, so it is treated as a new store and stays where it is.
    if (bytes.empty())
        return plist_new_dict();
    setAside = SetAsideName(path);
    if (std::rename(path.c_str(), setAside.c_str()) != 0)
        setAside.clear();
    PlatformConsolePrintf(PlatformConsoleStream::kError,
                          "UserDefaults: preferences file '%s' is not a property list dictionary; %s%s\n",
                          path.c_str(), setAside.empty() ? "could not move it aside" : "moved it to ", setAside.c_str());
    return plist_new_dict();
}

// The bytes load back as a dictionary with the same keys.
bool LoadsBackAs(plist_t dictionary, const char* bytes, uint32_t length)
{
    plist_t root = nullptr;
    plist_from_memory(bytes, length, &root);
    // Equal sizes, plus each original key found in the copy, mean that the key sets match. Values
    // are not compared.
    bool same = root && plist_get_node_type(root) == PLIST_DICT &&
                plist_dict_get_size(root) == plist_dict_get_size(dictionary);
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(dictionary, &iterator);
    while (same)
    {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dictionary, iterator, &key, &value);
        // A null key marks the end of the dictionary. Each key is a copy to be freed here, while
        // the value stays the dictionary's.
        if (!key)
            break;
        same = plist_dict_get_item(root, key) != nullptr;
        std::free(key);
    }
    std::free(iterator);
    if (root)
        plist_free(root);
    return same;
}

// The binary form, or the XML form when the binary one would not load back
// (text that is not valid UTF-8 does not survive the binary writer); empty
// when neither does.
std::string Serialize(plist_t dictionary)
{
    using Writer = void (*)(plist_t, char**, uint32_t*);
    for (Writer write : {Writer(&plist_to_bin), Writer(&plist_to_xml)})
    {
        char* bytes = nullptr;
        uint32_t length = 0;
        write(dictionary, &bytes, &length);
        std::string result;
        if (bytes && LoadsBackAs(dictionary, bytes, length))
            result.assign(bytes, length);
        std::free(bytes);
        if (!result.empty())
            return result;
    }
    return std::string();
}

} // namespace

UserDefaults& UserDefaults::Standard()
{
    ProcessConfiguration& process = GetProcessConfiguration();
    StandardUserDefaults& standard = process.userDefaults;
    // Read before the path is fetched: if the home changes in between, the new store is recorded
    // under the older count and the next call opens another.
    const uint32_t homeChanges = process.folders.homeChanges.load(std::memory_order_acquire);
    UserDefaults* store = standard.store.load(std::memory_order_acquire);
    if (store && standard.openedAtHomeChange.load(std::memory_order_acquire) == homeChanges) [[likely]]
        return *store;
    std::lock_guard<std::mutex> lock(standard.mutex);
    // Another thread may have opened the store while this one waited. Relaxed loads are enough
    // here, since the writes happen under the same mutex.
    store = standard.store.load(std::memory_order_relaxed);
    if (store && standard.openedAtHomeChange.load(std::memory_order_relaxed) == homeChanges)
        return *store;
    if (store)
    {
        // Pending values go to the old store's file before the new one is loaded. The old store is
        // retired, not deleted, because callers may still hold the reference they were given.
        store->Synchronize();
        standard.retired.push_back(store);
    }
    store = new UserDefaults(GetUserPreferencesPath());
    // The count goes in before the pointer, so a thread that acquires the new pointer also sees
    // the count that belongs to it.
    standard.openedAtHomeChange.store(homeChanges, std::memory_order_release);
    standard.store.store(store, std::memory_order_release);
    return *store;
}

// Each delete runs a final Synchronize, so values set through an old reference after its store was
// retired are still written.
StandardUserDefaults::~StandardUserDefaults()
{
    delete store.load();
    for (UserDefaults* old : retired)
        delete old;
}

UserDefaults::UserDefaults(std::string filePath) : m_State(std::make_unique<State>())
{
    m_State->path = std::move(filePath);
    m_State->dictionary =
        m_State->path.empty() ? plist_new_dict() : LoadDictionary(m_State->path, m_State->setAsidePath);
}

UserDefaults::~UserDefaults()
{
    // Must come before the dictionary is freed, since it serializes it.
    Synchronize();
    plist_free(m_State->dictionary);
}

// Neither path changes after the constructor, so both are returned without the lock.
const std::string& UserDefaults::GetPath() const { return m_State->path; }
const std::string& UserDefaults::GetSetAsidePath() const { return m_State->setAsidePath; }

DefaultsValueKind UserDefaults::GetKind(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    plist_t node = m_State->Find(key);
    if (!node)
        return DefaultsValueKind::kNone;
    switch (plist_get_node_type(node))
    {
    case PLIST_UINT: return DefaultsValueKind::kInteger;
    case PLIST_BOOLEAN: return DefaultsValueKind::kBoolean;
    case PLIST_REAL: return DefaultsValueKind::kReal;
    case PLIST_STRING: return DefaultsValueKind::kString;
    case PLIST_DATE: return DefaultsValueKind::kDate;
    default: return DefaultsValueKind::kOther;
    }
}

std::optional<int64_t> UserDefaults::GetInteger(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    plist_t node = m_State->Find(key);
    if (node && plist_get_node_type(node) == PLIST_UINT)
    {
        // Integers are kept as 64-bit two's complement.
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return static_cast<int64_t>(value);
    }
    // Only booleans are converted, to 0 or 1; a real or a string holding digits gives nullopt.
    if (node && plist_get_node_type(node) == PLIST_BOOLEAN)
    {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return value ? 1 : 0;
    }
    return std::nullopt;
}

std::optional<double> UserDefaults::GetReal(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    plist_t node = m_State->Find(key);
    // No conversion from integers: a key set with SetInteger(3) gives nullopt here, not 3.0.
    if (!node || plist_get_node_type(node) != PLIST_REAL)
        return std::nullopt;
    double value = 0.0;
    plist_get_real_val(node, &value);
    return value;
}

std::optional<std::string> UserDefaults::GetString(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    plist_t node = m_State->Find(key);
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return std::nullopt;
    // Read in place: the copying getter asserts on text holding a zero byte.
    uint64_t length = 0;
    const char* value = plist_get_string_ptr(node, &length);
    // A string node without text gives an empty string, so the key still reads as present.
    return value ? std::string(value, length) : std::string();
}

namespace
{
// Property-list dates count from 2001-01-01.
constexpr double kPlistDateEpochSince1970 = 978307200.0;
} // namespace

std::optional<double> UserDefaults::GetDate(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    plist_t node = m_State->Find(key);
    if (!node || plist_get_node_type(node) != PLIST_DATE)
        return std::nullopt;
    int32_t seconds = 0, microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    // A node of 1 second and 250000 microseconds gives 978307201.25.
    return kPlistDateEpochSince1970 + double(seconds) + double(microseconds) / 1e6;
}

void UserDefaults::SetDate(const std::string& key, double secondsSince1970)
{
    const double since2001 = secondsSince1970 - kPlistDateEpochSince1970;
    // Floor, not truncation, keeps the microseconds from going negative before 2001: 978307199.75
    // is -0.25 from the epoch, stored as -1 second and 750000 microseconds.
    double whole = std::floor(since2001);
    int32_t microseconds = int32_t(std::llround((since2001 - whole) * 1e6));
    // Rounding can reach a full second: a fraction of 0.9999997 becomes 1000000 microseconds,
    // which is carried into whole to leave 0.
    if (microseconds >= 1000000)
    {
        whole += 1;
        microseconds -= 1000000;
    }
    std::lock_guard<std::mutex> lock(m_State->mutex);
    m_State->Set(key, plist_new_date(int32_t(whole), microseconds));
}

void UserDefaults::SetInteger(const std::string& key, int64_t value)
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    // A negative value wraps: -1 is stored as 18446744073709551615, and the cast in GetInteger
    // turns it back into -1.
    m_State->Set(key, plist_new_uint(static_cast<uint64_t>(value)));
}

void UserDefaults::SetBoolean(const std::string& key, bool value)
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    m_State->Set(key, plist_new_bool(value ? 1 : 0));
}

void UserDefaults::SetReal(const std::string& key, double value)
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    m_State->Set(key, plist_new_real(value));
}

void UserDefaults::SetString(const std::string& key, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    m_State->Set(key, plist_new_string(value.c_str()));
}

bool UserDefaults::HasKey(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    return m_State->Find(key) != nullptr;
}

void UserDefaults::RemoveObject(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    // Removing an absent key leaves the flag alone, so it causes no file write.
    if (!m_State->Find(key))
        return;
    plist_dict_remove_item(m_State->dictionary, key.c_str());
    m_State->dirty = true;
}

std::vector<std::string> UserDefaults::Keys() const
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    std::vector<std::string> keys;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(m_State->dictionary, &iterator);
    for (;;)
    {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(m_State->dictionary, iterator, &key, &value);
        if (!key)
            break;
        keys.emplace_back(key);
        std::free(key);
    }
    std::free(iterator);
    return keys;
}

bool UserDefaults::Synchronize()
{
    // Held through the write, so no setter can change a value between serializing and clearing the
    // flag; such a change would otherwise never be saved.
    std::lock_guard<std::mutex> lock(m_State->mutex);
    if (!m_State->dirty)
        return true;
    // A store without a path lives in memory only: it reports false once something has been set,
    // but true while nothing has changed.
    if (m_State->path.empty())
        return false;
    const std::string bytes = Serialize(m_State->dictionary);
    bool written = !bytes.empty() && WriteFileAtomically(m_State->path, bytes.data(), bytes.size());
    // After a failure the flag stays up, so the next call, or the destructor, tries again.
    if (written)
        m_State->dirty = false;
    return written;
}
