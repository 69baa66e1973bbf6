/*
 * Keeps a pass's fixed-function colours in two forms and picks one at apply time. Set stores the
 * settings as given, works out per group whether a property is named anywhere in it, and copies
 * the plain numbers beside them. The Apply methods send those numbers straight to the device when
 * the group is literal and the device is threadable; otherwise the settings and the sheet go to
 * GraphicsHelper.
 */
#include "Runtime/ZudadoDor/PassColors.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/ZudadoDor/GraphicsHelper.h"

namespace ZudadoDor
{
namespace
{
bool NamesNoProperty(const ParserValue& value) { return !value.name.IsValid(); }

bool NamesNoProperty(const ParserVector& vector)
{
    // A vector may be named as a whole or per component, so one name among the five makes it
    // non-literal.
    return !vector.name.IsValid() && NamesNoProperty(vector.x) && NamesNoProperty(vector.y) && NamesNoProperty(vector.z) &&
           NamesNoProperty(vector.w);
}

ColorRGBAf LiteralColor(const ParserVector& vector)
{
    return {vector.x.value, vector.y.value, vector.z.value, vector.w.value};
}

PassColorSettings OpaqueBlack()
{
    PassColorSettings settings;
    for (ParserVector* vector : {&settings.color, &settings.ambient, &settings.diffuse, &settings.specular,
                                 &settings.emission})
        vector->w.value = 1;
    return settings;
}
} // namespace

PassColors::PassColors() { Set(OpaqueBlack()); }

void PassColors::Set(const PassColorSettings& settings)
{
    m_Settings = settings;
    m_LiteralColor = NamesNoProperty(settings.color);
    // One named value sends the whole material to GraphicsHelper, because SetMaterial takes the
    // group together.
    m_LiteralMaterial = NamesNoProperty(settings.ambient) && NamesNoProperty(settings.diffuse) && NamesNoProperty(settings.specular) &&
                        NamesNoProperty(settings.emission) && NamesNoProperty(settings.shininess);
    // Copied even where a name is set; the flags above keep such numbers from being used.
    m_Color = LiteralColor(settings.color);
    m_Ambient = LiteralColor(settings.ambient);
    m_Diffuse = LiteralColor(settings.diffuse);
    m_Specular = LiteralColor(settings.specular);
    m_Emission = LiteralColor(settings.emission);
    m_Shininess = settings.shininess.value;
}

// A threaded client records the settings unresolved, so it always gets them.
void PassColors::ApplyMaterial(GfxDevice& device, const PropertySheet* sheet) const
{
    if (m_LiteralMaterial && device.IsThreadable())
    {
        device.SetMaterial(m_Ambient, m_Diffuse, m_Specular, m_Emission, m_Shininess);
        return;
    }
    const PassColorSettings& s = m_Settings;
    GraphicsHelper::SetMaterial(device, s.ambient, s.diffuse, s.specular, s.emission, s.shininess, sheet);
}

void PassColors::ApplyColor(GfxDevice& device, const PropertySheet* sheet) const
{
    if (m_LiteralColor && device.IsThreadable())
        device.SetColor(m_Color);
    else
        GraphicsHelper::SetColor(device, m_Settings.color, sheet);
}
} // namespace ZudadoDor
