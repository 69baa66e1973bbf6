/*
 * Hands render settings to a device in one of two ways, chosen on each call by IsThreadable. When
 * that is false, the parser values and the sheet pointer go unresolved to the matching Record
 * call. When it is true, the values are first looked up against the sheet and the ordinary setter
 * receives the results. No state is kept between calls.
 */
#include "Runtime/ZudadoDor/GraphicsHelper.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/ParserValueLookup.h"

using namespace ZudadoDor;

namespace GraphicsHelper
{
void SetBlendState(GfxDevice& device, const DeviceBlendState* state, const ParserValue& alphaRef,
                   const PropertySheet* sheet)
{
    // The blend state object is passed on as it is on both paths; only the alpha reference may
    // depend on the sheet.
    if (!device.IsThreadable())
        device.RecordSetBlendState(state, alphaRef, sheet);
    else
        device.SetBlendState(state, ResolveParserValue(alphaRef, sheet));
}

void SetMaterial(GfxDevice& device, const ParserVector& ambient, const ParserVector& diffuse,
                 const ParserVector& specular, const ParserVector& emissive, const ParserValue& shininess,
                 const PropertySheet* sheet)
{
    if (!device.IsThreadable())
    {
        device.RecordSetMaterial(ambient, diffuse, specular, emissive, shininess, sheet);
        return;
    }
    device.SetMaterial(ResolveParserColor(ambient, sheet), ResolveParserColor(diffuse, sheet),
                       ResolveParserColor(specular, sheet), ResolveParserColor(emissive, sheet),
                       ResolveParserValue(shininess, sheet));
}

void SetColor(GfxDevice& device, const ParserVector& color, const PropertySheet* sheet)
{
    if (!device.IsThreadable())
        device.RecordSetColor(color, sheet);
    else
        device.SetColor(ResolveParserColor(color, sheet));
}

void EnableFog(GfxDevice& device, int fogMode, const ParserValue& start, const ParserValue& end,
               const ParserValue& density, const ParserVector& color, const PropertySheet* sheet)
{
    if (!device.IsThreadable())
    {
        device.RecordEnableFog(fogMode, start, end, density, color, sheet);
        return;
    }
    // The mode is a plain number and needs no lookup, unlike the color, start, end and density.
    GfxFogParams fog;
    fog.mode = fogMode;
    fog.color = ResolveParserColor(color, sheet);
    fog.start = ResolveParserValue(start, sheet);
    fog.end = ResolveParserValue(end, sheet);
    fog.density = ResolveParserValue(density, sheet);
    device.EnableFog(fog);
}
} // namespace GraphicsHelper
