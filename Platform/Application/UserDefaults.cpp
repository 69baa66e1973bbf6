#include "Platform/Application/UserDefaults.h"

#include "Platform/Application/ApplicationFolders.h"

#include <plist/plist.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

struct UserDefaults::State
{
    std::string path;
    mutable std::mutex mutex;
    plist_t dictionary = nullptr;
    bool dirty = false;
};

namespace
{
plist_t LoadDictionary(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plist_t root = nullptr;
    if (!bytes.empty())
        plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (root && plist_get_node_type(root) == PLIST_DICT)
        return root;
    if (root)
        plist_free(root);
    return plist_new_dict();
}

// Writes beside the target and renames, so a crash never leaves half a file.
bool WriteFileAtomically(const std::string& path, const char* data, size_t size)
{
    std::error_code error;
    std::filesystem::path target(path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), error);
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(data, static_cast<std::streamsize>(size));
        if (!out.good())
            return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}
} // namespace

UserDefaults& UserDefaults::Standard()
{
    static UserDefaults standard(GetUserPreferencesPath());
    return standard;
}

UserDefaults::UserDefaults(std::string filePath) : m_State(std::make_unique<State>())
{
    m_State->path = std::move(filePath);
    m_State->dictionary = m_State->path.empty() ? plist_new_dict() : LoadDictionary(m_State->path);
}

UserDefaults::~UserDefaults()
{
    Synchronize();
    plist_free(m_State->dictionary);
}

const std::string& UserDefaults::GetPath() const { return m_State->path; }

std::optional<std::string> UserDefaults::GetString(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    plist_t node = plist_dict_get_item(m_State->dictionary, key.c_str());
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return std::nullopt;
    char* value = nullptr;
    plist_get_string_val(node, &value);
    std::string result(value ? value : "");
    std::free(value);
    return result;
}

void UserDefaults::SetString(const std::string& key, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    plist_dict_set_item(m_State->dictionary, key.c_str(), plist_new_string(value.c_str()));
    m_State->dirty = true;
}

bool UserDefaults::HasKey(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    return plist_dict_get_item(m_State->dictionary, key.c_str()) != nullptr;
}

void UserDefaults::RemoveObject(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    if (!plist_dict_get_item(m_State->dictionary, key.c_str()))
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
    std::lock_guard<std::mutex> lock(m_State->mutex);
    if (!m_State->dirty)
        return true;
    if (m_State->path.empty())
        return false;
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(m_State->dictionary, &bytes, &length);
    bool written = bytes && WriteFileAtomically(m_State->path, bytes, length);
    std::free(bytes);
    if (written)
        m_State->dirty = false;
    return written;
}
