#pragma once
// Render settings that may name properties, handed to a device: a device
// that draws here gets them resolved against the sheet; a threaded client
// records them unresolved for its worker.
#include "Runtime/Shaders/ParserValue.h"

class GfxDevice;
struct DeviceBlendState;

namespace ZudadoDor
{
class PropertySheet;
}

namespace GraphicsHelper
{
void SetBlendState(GfxDevice& device, const DeviceBlendState* state, const ZudadoDor::ParserValue& alphaRef,
                   const ZudadoDor::PropertySheet* sheet);
void SetMaterial(GfxDevice& device, const ZudadoDor::ParserVector& ambient, const ZudadoDor::ParserVector& diffuse,
                 const ZudadoDor::ParserVector& specular, const ZudadoDor::ParserVector& emissive,
                 const ZudadoDor::ParserValue& shininess, const ZudadoDor::PropertySheet* sheet);
void SetColor(GfxDevice& device, const ZudadoDor::ParserVector& color, const ZudadoDor::PropertySheet* sheet);
void EnableFog(GfxDevice& device, int fogMode, const ZudadoDor::ParserValue& start, const ZudadoDor::ParserValue& end,
               const ZudadoDor::ParserValue& density, const ZudadoDor::ParserVector& color,
               const ZudadoDor::PropertySheet* sheet);
} // namespace GraphicsHelper
