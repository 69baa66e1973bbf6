/*
 * Creates or looks up GUI resources on demand and stores their instance IDs in the current GUI
 * state. A request first resolves the stored ID and falls through to making or finding the object
 * when that gives null. The materials depend on the clip texture, which is bound as a global
 * shader property, and the matrix written for each clip area places that texture over the area.
 */
#include "Runtime/IMGUI/GUIDrawingResources.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Fonts/BuiltinFont.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/CreateTextureFromCode.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Settings/BuiltinResourceManager.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Shaders/EnginePropertyNames.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"

#include <cmath>
#include <limits>
#include <string>

namespace
{
constexpr int kClipTextureSide = 16;
constexpr int kFilterPoint = 0;
constexpr int kWrapClamp = 1;
constexpr int kTexGenFromPosition = 3;
constexpr int kMonoBehaviourClassID = 114;
constexpr int kNoDefaultFontLine = 211;
constexpr int kNoGUIShaderLine = 102;

// What GUI drawing makes needs a current state to keep it.
GUIDrawingResourceIDs& Resources() { return GetGUIState().drawingResources; }
// What is only looked up is remembered when a state is current (script code
// measures text with no GUI state too).
GUIDrawingResourceIDs* FoundResources()
{
    GUIState* state = GetGUIStateIfExists();
    return state ? &state->drawingResources : nullptr;
}

Object* FindBuiltin(int classID, const char* name)
{
    BuiltinResourceManager* builtins = GetBuiltinResourceManagerIfExists();
    // Null also when the built-in resources have not been set up, so callers must handle a missing
    // object.
    return builtins ? builtins->GetResource(classID, name) : nullptr;
}

Texture2D* MakeGUIClipTexture()
{
    Texture2D* texture = CreateTexture2DFromCode(kInstantiateOrCreateFromCodeAwakeFromLoad);
    texture->SetHideFlags(kHideAndDontSave);
    // Alpha8 stores one byte per pixel, which is why the loop below can index by y * side + x.
    texture->InitTexture(kClipTextureSide, kClipTextureSide, kTexFormatAlpha8, 0, 1);
    if (std::uint8_t* pixels = texture->GetRawImageData())
    {
        // Opaque inside, a transparent ring of one pixel.
        for (int y = 0; y < kClipTextureSide; ++y)
            for (int x = 0; x < kClipTextureSide; ++x)
                pixels[y * kClipTextureSide + x] =
                    x > 0 && y > 0 && x != kClipTextureSide - 1 && y != kClipTextureSide - 1 ? 255 : 0;
    }
    texture->UpdateImageDataDontTouchMipmap();
    // Point filtering keeps the step between ring and inside sharp, and clamping makes all points
    // beyond the clip rect sample the transparent ring however far out they are.
    texture->SetFilterMode(kFilterPoint);
    texture->SetWrapMode(kWrapClamp);

    ZudadoDor::PropertySheet* global = ZudadoDor::GetGlobalPropertySheet();
    if (ZudadoDor::TexEnv* env = global ? global->SetTexture(EnginePropertyNames::kGUIClipTexture, texture) : nullptr)
    {
        // Ties the texture to the matrix that SetGUIClipTextureMatrix writes. Coordinates are
        // generated from positions, so the GUI's vertices need no second set of texture
        // coordinates for clipping.
        env->SetMatrixName(EnginePropertyNames::kGUIClipTextureMatrix);
        env->SetIdentityMatrix(false);
        env->SetTexGenMode(kTexGenFromPosition);
    }
    return texture;
}

Ruvov::Material* GUIMaterial(int& slot, const char* shaderName)
{
    // Done before the cached material is returned, so a clip texture that was destroyed is made
    // again even while the material still lives.
    GetGUIClipTexture();
    if (Ruvov::Material* material = PPtr<Ruvov::Material>(slot))
        return material;
    Shader* shader = Shader::FindBuiltinShader(shaderName);
    if (shader == nullptr)
    {
        LogAt(std::string("Couldn't load the GUI shader ") + shaderName, {kNoGUIShaderLine});
        return nullptr;
    }
    Ruvov::Material* material = Ruvov::Material::CreateWithShader(shader, kHideAndDontSave);
    // The slot refers to the ID in the GUI state, so this assignment is what makes the next call
    // find the material. A missing shader returns earlier and is looked up again next time.
    slot = material ? material->GetInstanceID() : 0;
    return material;
}
} // namespace

Texture2D* GetGUIClipTexture()
{
    GUIDrawingResourceIDs& ids = Resources();
    if (Texture2D* texture = PPtr<Texture2D>(ids.clipTexture))
        return texture;
    Texture2D* texture = MakeGUIClipTexture();
    ids.clipTexture = texture->GetInstanceID();
    return texture;
}

Ruvov::Material* GetBlitMaterial() { return GUIMaterial(Resources().blit, "Internal-GUITextureBlit.shader"); }
Ruvov::Material* GetClipMaterial() { return GUIMaterial(Resources().clip, "Internal-GUITextureClip.shader"); }
Ruvov::Material* GetClipTextMaterial() { return GUIMaterial(Resources().clipText, "Internal-GUITextureClipText.shader"); }

Matrix4x4f MakeGUIClipTextureMatrix(const Rectf& r)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    Matrix4x4f m;
    // 0.875 is 14 / 16 and 0.0625 is 1 / 16, the inner pixels and the ring. For x = 10 and width
    // 140 the scale is 0.00625 and the offset 0, so the left edge 10 maps to 0.0625 and the right
    // edge 150 to 0.9375.
    m.Get(0, 0) = r.width > 0 ? 0.875f / r.width : kInfinity;
    m.Get(1, 1) = r.height > 0 ? 0.875f / r.height : kInfinity;
    m.Get(0, 3) = 0.0625f - r.x * m.Get(0, 0);
    m.Get(1, 3) = 0.0625f - r.y * m.Get(1, 1);
    // The third coordinate becomes the constant 1.
    m.Get(2, 2) = 0;
    m.Get(2, 3) = 1;
    m.Get(3, 3) = 1;
    return m;
}

Matrix4x4f DeviceGUIClipTextureMatrix(const Rectf& localClipRect)
{
    Matrix4x4f m = MakeGUIClipTextureMatrix(localClipRect);
    // Tests for finite values, not just for infinity, because an empty clip at position 0
    // multiplies 0 by infinity and gives NaN. One empty axis is enough to replace the whole
    // matrix.
    for (float value : m.m_Data)
        if (!std::isfinite(value))
        {
            // An empty clip: every point samples the transparent corner, and
            // no infinity or NaN reaches the shaders.
            Matrix4x4f ring;
            ring.Get(0, 0) = ring.Get(1, 1) = ring.Get(2, 2) = 0;
            ring.Get(2, 3) = 1;
            return ring;
        }
    return m;
}

void SetGUIClipTextureMatrix(const Rectf& localClipRect)
{
    if (GfxDevice* device = GetUncheckedGfxDevice())
        device->GetBuiltinParamValues().SetMatrixParam(kBuiltinMatrixGUIClipTexture, DeviceGUIClipTextureMatrix(localClipRect));
}

void SetDefaultFont(Font* font)
{
    if (font == nullptr)
        font = dynamic_cast<Font*>(FindBuiltin(Font::kClassID, kBuiltinFontName));
    // Stores 0 when there is no font at all, which replaces any font set earlier.
    if (GUIDrawingResourceIDs* ids = FoundResources())
        ids->defaultFont = font ? font->GetInstanceID() : 0;
}

Font* GetDefaultFont()
{
    // Never falls back to the built-in font: the result is null when none was set or the one set
    // is gone. LoadDefaultFont keeps its font under a separate ID, so neither affects the other.
    const GUIDrawingResourceIDs* ids = FoundResources();
    return ids ? PPtr<Font>(ids->defaultFont) : nullptr;
}

Font* LoadDefaultFont()
{
    GUIDrawingResourceIDs* ids = FoundResources();
    if (Font* font = ids ? PPtr<Font>(ids->builtinFont) : nullptr)
        return font;
    Font* font = dynamic_cast<Font*>(FindBuiltin(Font::kClassID, kBuiltinFontName));
    if (font == nullptr)
    {
        // The failure is not remembered, so each further call searches and logs again.
        LogAt("Couldn't load default font or font material!", {kNoDefaultFontLine}, kLogModeLog);
        return nullptr;
    }
    if (ids)
        ids->builtinFont = font->GetInstanceID();
    return font;
}

Object* GetDefaultSkin()
{
    GUIDrawingResourceIDs* ids = FoundResources();
    if (Object* skin = ids ? PPtr<Object>(ids->defaultSkin) : nullptr)
        return skin;
    // A missing skin gives null without a log line, and the stored 0 lets the next call search
    // again.
    Object* skin = FindBuiltin(kMonoBehaviourClassID, "VazuDave/VazuDave.guiskin");
    if (ids)
        ids->defaultSkin = skin ? skin->GetInstanceID() : 0;
    return skin;
}
