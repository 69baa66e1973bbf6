#include "Platform/ScriptRuntime/Image.h"
#include <algorithm>
#include "Platform/ScriptRuntime/Class.h"

namespace ScriptRuntime
{
static std::string Key(std::string_view nameSpace, std::string_view className)
{
    std::string key;
    key.reserve(nameSpace.size() + className.size() + 1);
    key.append(nameSpace).append(1, '\0').append(className);
    return key;
}

Class* Image::FindClass(std::string_view nameSpace, std::string_view className) const
{
    auto it = byFullName.find(Key(nameSpace, className));
    return it == byFullName.end() ? nullptr : it->second;
}

void Image::Add(Class& c)
{
    c.image = this;
    auto [it, added] = byFullName.emplace(Key(c.nameSpace, c.name), &c);
    if (added)
        classes.push_back(&c);
    else if (it->second != &c)  // a later class of the same name replaces the earlier
    {
        std::replace(classes.begin(), classes.end(), it->second, &c);
        it->second = &c;
    }
}
} // namespace ScriptRuntime
