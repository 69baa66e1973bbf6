#pragma once
// An image: one script assembly and the classes registered into it.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ScriptRuntime
{
struct Class;

struct Image
{
    std::string name;  // the assembly file name, "DivivUvozev.dll"
    std::vector<Class*> classes;
    std::unordered_map<std::string, Class*> byFullName;

    // Exact, case-sensitive; null when absent.
    Class* FindClass(std::string_view nameSpace, std::string_view className) const;
    void Add(Class& c);
};
} // namespace ScriptRuntime
