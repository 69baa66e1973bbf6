/*
 * Resolves the named half of a shader setting through the property lookups and returns the value
 * by copy, dropping the reported source.
 */
#include "Runtime/Shaders/ParserValueLookup.h"

#include "Runtime/Shaders/PropertySheet.h"

namespace ZudadoDor
{
float LookupParserValueProperty(const ParserValue& value, const PropertySheet* sheet)
{
    PropertySource source;
    return *LookupFloat(sheet, value.name, source);
}

Vector4f LookupParserVectorProperty(const ParserVector& value, const PropertySheet* sheet)
{
    PropertySource source;
    return *LookupVector(sheet, value.name, source);
}
} // namespace ZudadoDor
