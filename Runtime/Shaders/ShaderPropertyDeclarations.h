#pragma once
// The declarations of a shader's properties block as the grammar records
// them: name, display name, kind, defaults, attributes and texture options.
// The attributes "HideInInspector" and "PerRendererData" (any case) become
// flags 1 and 2; the others are kept as written, in order.
#include <string>
#include <vector>

namespace ZudadoDor
{
struct ParserTextureOptions
{
    std::string matrixName;     // property supplying the texture matrix; empty: none
    std::string defaultTexture; // written after "="; may be empty
    int dimension = 5;          // 2 2D, 3 3D, 4 cube, 5 any
    int texGen = 0;             // 0 none, 1 sphere map ... 5 cube normal
};

struct ParserProperty
{
    enum Kind
    {
        kColor = 0,
        kVector = 1,
        kFloat = 2,
        kRange = 3,
        kTexture = 4,
    };
    enum Flags
    {
        kHideInInspector = 1,
        kPerRendererData = 2,
    };

    ParserProperty(const std::string& name, const std::string& description, int kind,
                   const std::vector<std::string>& attributes);

    std::string name;
    std::string description;
    std::vector<std::string> attributes;
    int kind;
    int flags = 0;
    // Colour and vector: the components; float: the default first; range:
    // default, minimum, maximum.
    float defaultValue[4] = {0, 0, 0, 0};
    ParserTextureOptions textureOptions;
};

using ParserPropertyList = std::vector<ParserProperty>;

// Each appends one declaration at the end of the list; names are not checked.
void AddColorProperty(ParserPropertyList& list, const std::string& name, const std::string& description,
                      const std::vector<std::string>& attributes, float r, float g, float b, float a);
void AddVectorProperty(ParserPropertyList& list, const std::string& name, const std::string& description,
                       const std::vector<std::string>& attributes, float x, float y, float z, float w);
void AddFloatProperty(ParserPropertyList& list, const std::string& name, const std::string& description,
                      const std::vector<std::string>& attributes, float value);
void AddRangeProperty(ParserPropertyList& list, const std::string& name, const std::string& description,
                      const std::vector<std::string>& attributes, float value, float minimum, float maximum);
void AddTextureProperty(ParserPropertyList& list, const std::string& name, const std::string& description,
                        const std::vector<std::string>& attributes, const ParserTextureOptions& options);
} // namespace ZudadoDor
