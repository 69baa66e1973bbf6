#include "Platform/ScriptRuntime/Image.h"
#include <algorithm>
#include <atomic>
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/RuntimeState.h"

namespace ScriptRuntime
{
namespace
{
std::string FullClassNameKey(std::string_view nameSpace, std::string_view className)
{
    std::string key;
    key.reserve(nameSpace.size() + className.size() + 1);
    key.append(nameSpace).append(1, '\0').append(className);
    return key;
}

// FNV-1a, continued over the parts of one key.
constexpr std::size_t kFullClassNameHashStart = 14695981039346656037ull;
std::size_t ContinueFullClassNameHash(std::size_t hash, std::string_view bytes)
{
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}
} // namespace

std::size_t FullClassNameHash::operator()(std::string_view key) const
{
    return ContinueFullClassNameHash(kFullClassNameHashStart, key);
}

std::size_t FullClassNameHash::operator()(const FullClassName& name) const
{
    std::size_t hash = ContinueFullClassNameHash(kFullClassNameHashStart, name.nameSpace);
    hash = ContinueFullClassNameHash(hash, std::string_view("\0", 1));
    return ContinueFullClassNameHash(hash, name.className);
}

bool FullClassNameEqual::operator()(const FullClassName& name, std::string_view key) const
{
    const std::size_t split = name.nameSpace.size();
    return key.size() == split + 1 + name.className.size() && key.substr(0, split) == name.nameSpace &&
           key[split] == '\0' && key.substr(split + 1) == name.className;
}

Class* Image::FindClass(std::string_view nameSpace, std::string_view className) const
{
    auto it = byFullName.find(FullClassName{nameSpace, className});
    return it == byFullName.end() ? nullptr : it->second;
}

uint64_t ClassRegistryVersion() { return State().classRegistryVersion.load(std::memory_order_acquire); }

void Image::Add(Class& c)
{
    State().classRegistryVersion.fetch_add(1, std::memory_order_release);
    c.image = this;
    auto [it, added] = byFullName.emplace(FullClassNameKey(c.nameSpace, c.name), &c);
    if (added)
        classes.push_back(&c);
    else if (it->second != &c)  // a later class of the same name replaces the earlier
    {
        std::replace(classes.begin(), classes.end(), it->second, &c);
        it->second = &c;
    }
}
} // namespace ScriptRuntime
