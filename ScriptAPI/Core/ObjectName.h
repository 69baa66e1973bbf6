#pragma once
// An object's name written straight into engine text, for code that lists
// many names: no script string is made for each.
#include <cstddef>
#include <string>

namespace DivivUvozev
{
class Object;

// Appends the name as UTF-8, the same bytes as name()->ToUTF8(); answers how
// many were appended (0 for an empty name). Raises as name() does for a
// destroyed object.
size_t AppendObjectNameUTF8(Object& object, std::string& out);
} // namespace DivivUvozev
