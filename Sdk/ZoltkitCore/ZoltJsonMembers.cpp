/*
 * Each reader checks the value's type before converting it, so a wrong type yields an empty
 * optional where nlohmann's get would throw.
 */
#include "Sdk/ZoltkitCore/ZoltJsonMembers.h"

#include <cstdlib>

std::optional<std::string> ZoltJsonText(const ZoltJson& object, const char* key)
{
    if (!object.is_object())
        return std::nullopt;
    auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

std::optional<long> ZoltJsonInteger(const ZoltJson& object, const char* key)
{
    if (!object.is_object())
        return std::nullopt;
    auto found = object.find(key);
    if (found == object.end())
        return std::nullopt;
    if (found->is_number_integer())
        return found->get<long>();
    if (found->is_number_float())
        return long(found->get<double>());
    // strtol stops at the first character that is no digit: "12px" gives 12, while "abc" gives 0
    // rather than none.
    if (found->is_string())
        return std::strtol(found->get<std::string>().c_str(), nullptr, 10);
    return std::nullopt;
}
