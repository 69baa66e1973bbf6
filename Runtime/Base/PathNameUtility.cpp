#include "Runtime/Base/PathNameUtility.h"

#include "Runtime/Base/FileSystem.h"
#include "Runtime/Base/StringUtility.h"

std::string AppendPathName(std::string_view directory, std::string_view name)
{
    if (directory.empty())
        return std::string(name);
    if (name.empty())
        return std::string(directory);
    std::string result(directory);
    bool directoryEndsWithSlash = directory.back() == '/';
    bool nameBeginsWithSlash = name.front() == '/';
    if (directoryEndsWithSlash && nameBeginsWithSlash)
        name.remove_prefix(1);
    else if (!directoryEndsWithSlash && !nameBeginsWithSlash)
        result += '/';
    result += name;
    return result;
}

std::string AppendPathNameExtension(std::string_view path, std::string_view extension)
{
    std::string result(path);
    if (!extension.empty())
    {
        result += '.';
        result += extension;
    }
    return result;
}

std::string GetPathNameExtension(std::string_view path)
{
    size_t at = path.find_last_of("./");
    if (at == std::string_view::npos || path[at] == '/')
        return std::string();
    return std::string(path.substr(at + 1));
}

std::string DeletePathNameExtension(std::string_view path)
{
    size_t at = path.find_last_of("./");
    if (at == std::string_view::npos || path[at] == '/')
        return std::string(path);
    return std::string(path.substr(0, at));
}

std::string DeleteLastPathNameComponent(std::string_view path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return std::string();
    return std::string(path.substr(0, slash));
}

std::string GetLastPathNameComponent(std::string_view path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return std::string(path);
    return std::string(path.substr(slash + 1));
}

bool StartsWithPath(std::string_view path, std::string_view prefix)
{
    if (prefix.size() > path.size())
        return false;
    if (StrICmp(path.substr(0, prefix.size()), prefix) != 0)
        return false;
    return prefix.empty() || prefix.size() == path.size() || path[prefix.size()] == '/' || prefix.back() == '/';
}

bool CreateDirectoryRecursive(const std::string& path)
{
    std::string parent = DeleteLastPathNameComponent(path);
    if (IsDirectoryCreated(parent))
    {
        if (IsDirectoryCreated(path))
            return true;
        if (IsFileCreated(path))
            return false;
        return CreateDirectory(path);
    }
    if (path.find('/') == std::string::npos)
        return false;
    // A folder right below the root: its parent text "" would name the base
    // directory, not "/".
    if (parent.empty())
        return CreateDirectory(path);
    return CreateDirectoryRecursive(parent) && CreateDirectoryRecursive(path);
}
