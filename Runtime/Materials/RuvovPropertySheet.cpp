/*
 * Moves values between a material's saved maps and a run-time property sheet. AddMissingDefaults
 * and MergeMissing fill gaps in the saved maps and leave saved entries as they are, while
 * ApplyToSheet goes the other way and overwrites the sheet's values for names both sides have.
 */
#include "Runtime/Materials/RuvovPropertySheet.h"

#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/PropertySheet.h"

namespace
{
// The vector is one a texture entry of the sheet points at (its "_ST" or
// "_TexelSize" companion).
bool IsTextureCompanion(const ZudadoDor::PropertySheet& sheet, const Vector4f* vector)
{
    // Addresses are compared, not values, so the caller has to pass the element inside the sheet's
    // own map; a copy would not match.
    for (const auto& [name, entry] : sheet.GetTexEnvs())
        if (entry.scaleOffset == vector || entry.texelSize == vector)
            return true;
    return false;
}
} // namespace

bool RuvovPropertySheet::AddMissingDefaults(const ZudadoDor::PropertySheet& defaults)
{
    bool added = false;
    for (const auto& [name, value] : defaults.GetFloats())
        added |= m_Floats.emplace(name, value).second;
    for (const auto& [name, value] : defaults.GetVectors())
    {
        if (m_Colors.count(name) || IsTextureCompanion(defaults, &value))
            continue;
        m_Colors.emplace(name, ColorRGBAf{value.x, value.y, value.z, value.w});
        added = true;
    }
    for (const auto& [name, entry] : defaults.GetTexEnvs())
    {
        // Without a texEnv there is no matrix to read the scale and offset from, so the name stays
        // out of the saved map.
        if (m_TexEnvs.count(name) || !entry.texEnv)
            continue;
        const Matrix4x4f& matrix = entry.texEnv->GetMatrix();
        RuvovTexEnv saved;
        // Elements 0 and 5 carry the scale, 12 and 13 the offset: 2, 3, 0.5 and 0 there become
        // scale (2, 3) and offset (0.5, 0). The texture reference itself stays at its default.
        saved.m_Scale = {matrix[0], matrix[5]};
        saved.m_Offset = {matrix[12], matrix[13]};
        m_TexEnvs.emplace(name, saved);
        added = true;
    }
    return added;
}

void RuvovPropertySheet::ApplyToSheet(ZudadoDor::PropertySheet& sheet) const
{
    for (const auto& [name, value] : sheet.GetFloats())
    {
        auto saved = m_Floats.find(name);
        if (saved != m_Floats.end())
            sheet.SetFloat(name, saved->second);
    }
    const bool linear = IsActiveColorSpaceLinear();
    for (const auto& [name, value] : sheet.GetVectors())
    {
        auto saved = m_Colors.find(name);
        if (saved == m_Colors.end())
            continue;
        ColorRGBAf color = saved->second;
        // The conversion works on a local copy, so the saved colour stays in gamma space and can
        // be applied again. Vectors the sheet does not mark as colours pass through unchanged.
        if (linear && sheet.IsColorProperty(name))
            color = GammaToLinearSpace(color);
        sheet.SetVector(name, {color.r, color.g, color.b, color.a});
    }
    // Binding a texture never adds names, so walking the sheet's map is safe.
    for (const auto& [name, entry] : sheet.GetTexEnvs())
    {
        auto saved = m_TexEnvs.find(name);
        if (saved == m_TexEnvs.end())
            continue;
        const RuvovTexEnv& env = saved->second;
        Texture* texture = env.m_Texture;
        sheet.SetTextureWithScaleOffset(name, texture, env.m_Scale.x, env.m_Scale.y, env.m_Offset.x, env.m_Offset.y);
    }
}

void RuvovPropertySheet::MergeMissing(const RuvovPropertySheet& other)
{
    m_TexEnvs.insert(other.m_TexEnvs.begin(), other.m_TexEnvs.end());
    m_Floats.insert(other.m_Floats.begin(), other.m_Floats.end());
    m_Colors.insert(other.m_Colors.begin(), other.m_Colors.end());
}
