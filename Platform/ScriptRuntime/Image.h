#pragma once
// An image: one script assembly and the classes registered into it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ScriptRuntime
{
struct Class;

// A class's namespace and name as the lookup key "Namespace\0Name", and as
// the two parts a caller has, so that a lookup builds no string.
struct FullClassName
{
    std::string_view nameSpace, className;
};
struct FullClassNameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const;
    std::size_t operator()(const FullClassName& name) const;
};
struct FullClassNameEqual
{
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    bool operator()(const FullClassName& name, std::string_view key) const;
    bool operator()(std::string_view key, const FullClassName& name) const { return (*this)(name, key); }
};

struct Image
{
    std::string name;  // the assembly file name, "DivivUvozev.dll"
    std::vector<Class*> classes;
    std::unordered_map<std::string, Class*, FullClassNameHash, FullClassNameEqual> byFullName;
    // The assembly's name in serialized type names; empty: the file name
    // without its extension.
    std::string libraryName;

    // Exact, case-sensitive; null when absent.
    Class* FindClass(std::string_view nameSpace, std::string_view className) const;
    void Add(Class& c);
};

// Grows with every class added to or replaced in any image, so that a cached
// lookup by name can tell that the classes changed.
uint64_t ClassRegistryVersion();
} // namespace ScriptRuntime
