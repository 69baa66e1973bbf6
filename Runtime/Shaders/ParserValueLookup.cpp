#include "Runtime/Shaders/ParserValueLookup.h"

#include "Runtime/Shaders/PropertySheet.h"

namespace ZudadoDor
{
float ResolveParserValue(const ParserValue& value, const PropertySheet* sheet)
{
    if (!value.name.IsValid())
        return value.value;
    PropertySource source;
    return *LookupFloat(sheet, value.name, source);
}

Vector4f ResolveParserVector(const ParserVector& value, const PropertySheet* sheet)
{
    if (value.name.IsValid())
    {
        PropertySource source;
        return *LookupVector(sheet, value.name, source);
    }
    return {ResolveParserValue(value.x, sheet), ResolveParserValue(value.y, sheet), ResolveParserValue(value.z, sheet),
            ResolveParserValue(value.w, sheet)};
}

ColorRGBAf ResolveParserColor(const ParserVector& value, const PropertySheet* sheet)
{
    const Vector4f v = ResolveParserVector(value, sheet);
    return {v.x, v.y, v.z, v.w};
}
} // namespace ZudadoDor
