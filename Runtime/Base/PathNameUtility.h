#pragma once
// Path-name manipulation on "/"-separated strings. Nothing here touches the
// disk except CreateDirectoryRecursive.
#include <string>
#include <string_view>

// Joins with exactly one "/"; an empty side gives the other side.
std::string AppendPathName(std::string_view directory, std::string_view name);
// path + "." + extension; an empty extension gives the path.
std::string AppendPathNameExtension(std::string_view path, std::string_view extension);
// The text after the last "." of the last component; empty when there is none.
std::string GetPathNameExtension(std::string_view path);
// The path without the extension of its last component.
std::string DeletePathNameExtension(std::string_view path);
// The text before the last "/"; empty when there is none.
std::string DeleteLastPathNameComponent(std::string_view path);
// The text after the last "/"; the whole path when there is none.
std::string GetLastPathNameComponent(std::string_view path);
// True when prefix names path or a folder above it (A-Z folded).
bool StartsWithPath(std::string_view path, std::string_view prefix);

// Creates the folder and the missing folders above it (mode 0755); false when
// a regular file stands in the way.
bool CreateDirectoryRecursive(const std::string& path);
