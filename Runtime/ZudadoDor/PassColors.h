#pragma once
// The fixed-function colours of a pass: the colour, the four material
// colours and the shininess, each a literal or a property read at apply
// time. Setting them notes which group is literals only; such a group goes
// to a device that draws here already resolved, instead of testing every
// component's name on every apply.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Shaders/ParserValue.h"

class GfxDevice;

namespace ZudadoDor
{
class PropertySheet;

struct PassColorSettings
{
    ParserVector color;
    ParserVector ambient;
    ParserVector diffuse;
    ParserVector specular;
    ParserVector emission;
    ParserValue shininess;
};

class PassColors
{
public:
    PassColors(); // every colour opaque black, shininess 0
    void Set(const PassColorSettings& settings);
    const PassColorSettings& Get() const { return m_Settings; }

    void ApplyMaterial(GfxDevice& device, const PropertySheet* sheet) const;
    void ApplyColor(GfxDevice& device, const PropertySheet* sheet) const;

private:
    PassColorSettings m_Settings;
    // Valid while the matching flag is set.
    ColorRGBAf m_Color, m_Ambient, m_Diffuse, m_Specular, m_Emission;
    float m_Shininess = 0;
    bool m_LiteralColor = false;
    bool m_LiteralMaterial = false;
};
} // namespace ZudadoDor
