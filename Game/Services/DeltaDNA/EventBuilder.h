#pragma once
// EventBuilder: an analytics event's parameters, named values in the order
// added. A missing text is skipped, so optional data leaves no empty entry.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Game/Services/DeltaDNA/ProductBuilder.h"

namespace DeltaDNA
{
using ParamValue = std::variant<std::string, int32_t, float, bool, ProductBuilder>;

class EventBuilder
{
public:
    using Param = std::pair<std::string, ParamValue>;

    EventBuilder& AddParam(std::string name, ParamValue value);
    EventBuilder& AddParam(std::string name, std::string text) { return AddParam(std::move(name), ParamValue(std::move(text))); }
    EventBuilder& AddParam(std::string name, const char* text);
    EventBuilder& AddParam(std::string name, const std::optional<std::string>& text);

    const std::vector<Param>& Params() const { return m_Params; }
    // The value of the first parameter of that name; null when there is none.
    const ParamValue* Find(std::string_view name) const;

private:
    std::vector<Param> m_Params;
};
} // namespace DeltaDNA
