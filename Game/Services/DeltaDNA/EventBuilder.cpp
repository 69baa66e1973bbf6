/*
 * Appends named values to one list and returns the builder so that calls can be chained. A
 * repeated name is stored again, not replaced.
 */
#include "Game/Services/DeltaDNA/EventBuilder.h"

namespace DeltaDNA
{
EventBuilder& EventBuilder::AddParam(std::string name, ParamValue value)
{
    m_Params.emplace_back(std::move(name), std::move(value));
    return *this;
}

EventBuilder& EventBuilder::AddParam(std::string name, const char* text)
{
    // Tested first because building a std::string from a null pointer is undefined.
    if (text)
        m_Params.emplace_back(std::move(name), std::string(text));
    return *this;
}

EventBuilder& EventBuilder::AddParam(std::string name, const std::optional<std::string>& text)
{
    if (text)
        m_Params.emplace_back(std::move(name), *text);
    return *this;
}

// The pointer leads into the vector, so a later AddParam may invalidate it.
const ParamValue* EventBuilder::Find(std::string_view name) const
{
    for (const Param& param : m_Params)
        if (param.first == name)
            return &param.second;
    return nullptr;
}
} // namespace DeltaDNA
