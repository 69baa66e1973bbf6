/*
 * Turns the parts of a parsed property declaration into ParserProperty records and appends them to
 * the caller's list. The four numeric kinds share one helper that fills the default values, while
 * textures carry their options instead. The constructor sorts attributes into flags and kept texts
 * for every kind.
 */
#include "Runtime/Shaders/ShaderPropertyDeclarations.h"

#include "Runtime/Base/StringUtility.h"

namespace ZudadoDor
{
// For example, {"hideininspector", "Gamma"} gives flags 1 and leaves only "Gamma" in attributes.
ParserProperty::ParserProperty(const std::string& name_, const std::string& description_, int kind_,
                               const std::vector<std::string>& givenAttributes)
    : name(name_), description(description_), kind(kind_)
{
    // An upper bound, as attributes that become flags are not stored.
    attributes.reserve(givenAttributes.size());
    for (const std::string& attribute : givenAttributes)
    {
        // A repeated flag attribute changes nothing, because its bit is already set.
        if (StrICmp(attribute, "HideInInspector") == 0)
            flags |= kHideInInspector;
        else if (StrICmp(attribute, "PerRendererData") == 0)
            flags |= kPerRendererData;
        else
            attributes.push_back(attribute);
    }
}

namespace
{
// The meaning of a to d depends on kind, so readers must check kind before using defaultValue.
void AddWithDefaults(ParserPropertyList& list, const std::string& name, const std::string& description,
                     const std::vector<std::string>& attributes, int kind, float a, float b, float c, float d)
{
    ParserProperty property(name, description, kind, attributes);
    property.defaultValue[0] = a;
    property.defaultValue[1] = b;
    property.defaultValue[2] = c;
    property.defaultValue[3] = d;
    list.push_back(std::move(property));
}
} // namespace

void AddColorProperty(ParserPropertyList& list, const std::string& name, const std::string& description,
                      const std::vector<std::string>& attributes, float r, float g, float b, float a)
{
    AddWithDefaults(list, name, description, attributes, ParserProperty::kColor, r, g, b, a);
}

void AddVectorProperty(ParserPropertyList& list, const std::string& name, const std::string& description,
                       const std::vector<std::string>& attributes, float x, float y, float z, float w)
{
    AddWithDefaults(list, name, description, attributes, ParserProperty::kVector, x, y, z, w);
}

void AddFloatProperty(ParserPropertyList& list, const std::string& name, const std::string& description,
                      const std::vector<std::string>& attributes, float value)
{
    AddWithDefaults(list, name, description, attributes, ParserProperty::kFloat, value, 0, 0, 0);
}

void AddRangeProperty(ParserPropertyList& list, const std::string& name, const std::string& description,
                      const std::vector<std::string>& attributes, float value, float minimum, float maximum)
{
    // A range of 0 to 1 with default 0.5 is stored as {0.5, 0, 1, 0}; the default is not clamped
    // to the limits.
    AddWithDefaults(list, name, description, attributes, ParserProperty::kRange, value, minimum, maximum, 0);
}

void AddTextureProperty(ParserPropertyList& list, const std::string& name, const std::string& description,
                        const std::vector<std::string>& attributes, const ParserTextureOptions& options)
{
    // defaultValue stays all zero for a texture; its default is the text in textureOptions.
    ParserProperty property(name, description, ParserProperty::kTexture, attributes);
    property.textureOptions = options;
    list.push_back(std::move(property));
}
} // namespace ZudadoDor
