/*
 * Draws the pre-pass lights one after another into a light buffer and returns it, together with
 * the main light's shadow texture. RenderLighting collects what the lights share in a LightingRun
 * and calls RenderLight for each, the main light last. RenderLight sets the light's keyword and
 * values, renders its shadow, may mark its volume in the stencil, then draws a quad or mesh per
 * stencil pass. The buffer is made when the first light needs it. Lights test against the target's
 * depth and stencil, so a step that switches render targets must bind those again.
 */
#include "Runtime/Camera/RenderLoops/PrePassLighting.h"

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraShadowInfo.h"
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/GraphicsHelperClear.h"
#include "Runtime/Camera/RenderLoops/ForwardLighting.h"
#include "Runtime/Camera/RenderLoops/LightVolumeMeshes.h"
#include "Runtime/Camera/RenderLoops/PrePassLightSource.h"
#include "Runtime/Camera/RenderLoops/PrePassRenderLoop.h"
#include "Runtime/Camera/RenderLoops/PrePassStencil.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/ScreenSpaceShadows.h"
#include "Runtime/Camera/RenderLoops/ShadowMaps.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Lightmaps/LightmapSettings.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Meshes/DrawUtil.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Interfaces/ColorSpace.h"

#include <cmath>
#include <limits>

namespace PrePassLightingDetail
{
constexpr int kSpot = 0, kDirectional = 1, kPoint = 2;
constexpr int kARGB32 = 0;
constexpr int kHideAndDontSave = 13;
constexpr unsigned kClearColor = 1, kClearAll = 7;
constexpr int kCompareAlways = 8, kCompareEqual = 3, kCompareNotEqual = 6, kCompareLEqual = 4;
constexpr int kStencilKeep = 0, kStencilZero = 1, kStencilInvert = 5;
constexpr int kCullOff = 0, kCullBack = 2;

// Weak references: once the object is destroyed they read as null, and LazyMaterial then makes a
// new material.
PPtr<Ruvov::Material> gLightingMaterial;
PPtr<Ruvov::Material> gCollectShadowsMaterial;
PPtr<Texture2D> gDefaultSpotCookie;
// Tells "not looked up yet" apart from "looked up, and there is none", which a null cookie alone
// could not.
bool gSpotCookieAsked = false;

// The right-hand matrix acts on a point first, so a chain of calls reads from the innermost
// outwards.
Matrix4x4f Multiply(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    MultiplyMatrices4x4(&a, &b, &out);
    return out;
}

// Made once; made again only when its shader was destroyed and another one
// goes by the name now.
Ruvov::Material* LazyMaterial(PPtr<Ruvov::Material>& slot, const char* shaderName)
{
    ScriptMapper* mapper = GetScriptMapper();
    // Looked up on each call, since this is how a replacement for a destroyed shader gets noticed.
    Shader* shader = mapper != nullptr ? mapper->FindShader(shaderName) : nullptr;
    if (Ruvov::Material* material = slot)
        if (material->GetShader() != nullptr || shader == nullptr)
            return material;
    // A missing shader still gives a material; it then draws with the error shader.
    Ruvov::Material* material = Ruvov::Material::CreateWithShader(shader, kHideAndDontSave);
    slot = material;
    return material;
}

// Names that are not builtin vector parameters are ignored; SetMatrixParam does the same for
// matrices.
void SetVectorParam(GfxDevice& device, const char* name, const Vector4f& value)
{
    int index = 0;
    if (FindBuiltinVectorParamIndex(name, &index))
        device.GetBuiltinParamValues().SetVectorParam(index, value);
}

void SetMatrixParam(GfxDevice& device, const char* name, const Matrix4x4f& value)
{
    int index = 0;
    if (GetBuiltinMatrixParamIndex(name, &index))
        device.GetBuiltinParamValues().SetMatrixParam(index, value);
}

// An untouched box has its minimum at plus infinity and its maximum at minus infinity. Either
// corner still in that state counts as empty.
bool BoundsEmpty(const MinMaxAABB& box)
{
    const float inf = std::numeric_limits<float>::infinity();
    return (box.m_Min.x == inf && box.m_Min.y == inf && box.m_Min.z == inf) ||
           (box.m_Max.x == -inf && box.m_Max.y == -inf && box.m_Max.z == -inf);
}

// May return null, which callers have to handle. The buffer belongs to the pool and has to be
// given back with ReleaseTempBuffer.
RenderTexture* TakeBuffer(int width, int height, int colorFormat)
{
    RenderTexture* texture = GetRenderBufferManager().GetTempBuffer(width, height, 0, colorFormat, 0, 1, 1);
    if (texture == nullptr)
        return nullptr;
    texture->SetFilterMode(0);
    // The surfaces must exist before the buffer can be bound as a target.
    if (!texture->IsCreated())
        texture->Create();
    return texture;
}

// Pairs the colour of one texture with the depth and stencil of the target, so lights are tested
// against the scene already drawn there. With no colour owner the target's own colour is used.
void ActivateWithTargetDepth(RenderTexture* colorOwner, RenderTexture& target, std::uint32_t flags)
{
    RenderTexture* owner = colorOwner != nullptr ? colorOwner : &target;
    RenderSurfaceBase* color = owner->GetColorSurface();
    RenderTexture::SetActiveSurfaces(1, &color, target.GetDepthSurface(), owner, 0, -1, flags);
}

// What every light of one run shares.
struct LightingRun
{
    // RenderLighting fills this struct by position, so a field that is added or moved needs the
    // same change in that initializer.
    PrePassLoop::Context& context;
    RenderTexture& target;
    const CameraShadowInfo* shadowInfo = nullptr;
    int qualityShadows = 0;
    bool dualLightmaps = false;
    bool hdr = false;
    bool linear = false;
    // Null until RenderLighting has created the state, which it does before the first light.
    const DeviceStencilState* stencilOff = nullptr;
    // Refers to a local box in RenderLighting, so a run must not outlive that call.
    const MinMaxAABB& receivers;
    // The matrices in force before any light was drawn; RenderLightShadows puts them back after
    // rendering a map.
    Matrix4x4f savedView, savedProjection;
    Vector4f fade;
    const LightLayerStencilTable& layers;
    // Null until a light has been described successfully. RenderLighting uses that at the end to
    // see whether it must supply a plain buffer.
    RenderTexture* lightBuffer = nullptr;
    Ruvov::Material* lighting = nullptr;
};

void DrawLightGeometry(LightingRun& run, const ActiveLight& record, const PrePassLight& light, bool asQuad)
{
    GfxDevice& device = *GetGfxDevice();
    const Vector3f position = light.localToWorldNoScale.GetPosition();
    // Types other than point and spot end up on the quad path even when asQuad is false.
    if (!asQuad && (light.type == kPoint || light.type == kSpot))
    {
        LightVolumeMesh kind = LightVolumeMesh::kPyramid;
        Matrix4x4f world;
        if (light.type == kPoint)
        {
            // A point light that covers at most a quarter of the view's height takes the coarser
            // mesh. The same limit stands in ChooseLightVolume, so change both together.
            kind = record.screenRect.height <= 0.25f ? LightVolumeMesh::kIcosahedron : LightVolumeMesh::kIcosphere;
            world.SetTranslate(position);
            // The mesh encloses the unit sphere, so scaling it by the range makes it enclose the
            // whole reach of the light.
            world[0] = world[5] = world[10] = light.range;
        }
        else
        {
            // Dividing by the cotangent of half the angle multiplies by its tangent. With range
            // 10, a 90 degree spot (cotangent 1) gets a half side of 10, and a 60 degree spot
            // (about 1.732) gets about 5.77. The pyramid's base thus reaches the edge of the cone.
            const float side = light.range / light.spotCotangent;
            world = light.localToWorldNoScale;
            world.Scale({side, side, light.range});
        }
        Mesh* mesh = GetLightVolumeMesh(kind);
        if (mesh == nullptr)
            return;
        ChannelAssigns channels;
        channels.Bind(0, 1);
        device.SetWorldMatrix(world);
        for (int sub = 0; sub < mesh->GetSubMeshCount(); ++sub)
            DrawUtil::DrawMeshRaw(channels, *mesh, sub);
        return;
    }
    Camera& camera = run.context.loop.GetCamera();
    const Rectf& r = record.screenRect;
    // Slightly beyond the near plane, so the corner points do not fall exactly on it.
    const float z = camera.GetProjectionNear() * 1.001f;
    const Vector3f corners[4] = {{r.x, r.y, z}, {r.x, r.y + r.height, z}, {r.x + r.width, r.y + r.height, z},
                                 {r.x + r.width, r.y, z}};
    // Camera-space points for the corners of the light's screen rectangle. They travel in the
    // normal channel and are interpolated over the quad.
    Vector3f rays[4];
    for (int i = 0; i < 4; ++i)
        rays[i] = camera.ViewportToCameraPoint(corners[i]);
    // The orthographic matrices below are meant for this quad alone; lights drawn as meshes need
    // the camera's own.
    DeviceViewProjMatricesState saved(device);
    device.SetWorldMatrix(Matrix4x4f());
    LoadFullScreenOrthoMatrix(0.0f, camera.GetProjectionFar(), device);
    device.ImmediateBegin(kPrimitiveQuads);
    for (int i = 0; i < 4; ++i)
    {
        device.ImmediateNormal(rays[i].x, rays[i].y, rays[i].z);
        device.ImmediateVertex(corners[i].x, corners[i].y, 0.0f);
    }
    device.ImmediateEnd();
}

// The main directional light's shadows gathered on screen: a texture of
// the camera's size, white where lit, handed on to the forward loop.
RenderTexture* CollectScreenShadows(LightingRun& run, RenderTexture* map, int shadowType, const PrePassLight& light)
{
    GfxDevice& device = *GetGfxDevice();
    Camera& camera = run.context.loop.GetCamera();
    Ruvov::Material* collect = LazyMaterial(gCollectShadowsMaterial, "Hidden/Internal-PrePassCollectShadows");
    // Set before SetPass below, so that the collecting pass runs with the keywords for reading the
    // map itself and not a screen texture.
    SetShadowKeywords(kDirectional, shadowType, false, false);
    RenderTexture* collected = TakeBuffer(-1, -1, kARGB32);
    if (collected == nullptr)
        return nullptr;
    RenderTexture::SetActive(collected, 0, -1);
    device.Clear(kClearAll, ColorRGBAf{1, 0, 1, 0}, 1.0f, 0);
    Transform* cameraTransform = camera.GetGameObjectPtr() != nullptr ? camera.GetGameObjectPtr()->GetTransform() : nullptr;
    // A camera without a transform falls back to the identity.
    const Matrix4x4f worldToCamera =
        cameraTransform != nullptr ? cameraTransform->GetWorldToLocalMatrixNoScale() : Matrix4x4f();
    const float far = camera.GetProjectionFar();
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Vector3f rays[4];
    // The far-plane corners go to world space and back into the camera's frame without its scale,
    // giving one ray per corner of the quad in the same order as the corners.
    for (int i = 0; i < 4; ++i)
        rays[i] = worldToCamera.MultiplyPoint3(camera.ViewportToWorldPoint({corners[i][0], corners[i][1], far}));
    {
        DeviceMVPMatricesState saved(device);
        device.SetWorldMatrix(Matrix4x4f());
        LoadFullScreenOrthoMatrix(-1.0f, 100.0f, device);
        if (collect != nullptr)
        {
            collect->SetTexture(FastPropertyName("_ShadowMapTexture"), map);
            if (collect->SetPass(0) != nullptr)
            {
                device.ImmediateBegin(kPrimitiveQuads);
                for (int i = 0; i < 4; ++i)
                {
                    device.ImmediateTexCoord(0, corners[i][0], corners[i][1], 0);
                    device.ImmediateNormal(rays[i].x, rays[i].y, rays[i].z);
                    device.ImmediateVertex(corners[i][0], corners[i][1], 0.1f);
                }
                device.ImmediateEnd();
            }
        }
    }
    // From here on the gathered texture stands for the shadow, so the map returns to the pool and
    // the caller must not touch it again.
    GetRenderBufferManager().ReleaseTempBuffer(map);
    // Switches from reading the map to reading the screen texture, which is what the light's own
    // pass will sample.
    SetShadowKeywords(kDirectional, shadowType, true, true);
    // The blur runs for type 2 alone. Its result replaces the buffer, so the old pointer must not
    // be used afterwards.
    if (shadowType == 2 && AreSoftShadowsAllowed())
        collected = BlurScreenSpaceShadows(collected, shadowType, far, light.shadowSoftness, light.shadowSoftnessFade);
    return collected;
}

// The light's shadow texture, or null when it draws unshadowed.
RenderTexture* RenderLightShadows(LightingRun& run, const ActiveLight& record, const PrePassLight& light)
{
    const ForwardLighting* forward = GetForwardLighting();
    ShadowCasterLight caster;
    // The null test on shadowInfo precedes the use of its range, and caster is read after
    // describeShadowLight has filled it. Whatever fails, the shadow keywords are cleared so that
    // the light draws with the unshadowed variant.
    if (record.shadowEntry < 0 || !IsShadowingSupported() || run.shadowInfo == nullptr || run.shadowInfo->shadowRange <= 0.0f || BoundsEmpty(run.receivers) ||
        run.qualityShadows == 0 || forward == nullptr || forward->describeShadowLight == nullptr ||
        !forward->describeShadowLight(record, caster) || caster.shadowType == 0)
    {
        SetNoShadowKeywords();
        return nullptr;
    }
    GfxDevice& device = *GetGfxDevice();
    int shadowType = caster.shadowType;
    // Quality level 1 lowers any shadow to type 1. A light of type 2 is then rendered as type 1
    // and CollectScreenShadows leaves out the blur.
    if (run.qualityShadows == 1)
        shadowType = 1;
    // Written back so that the map is rendered for the same type as the keywords chosen below.
    caster.shadowType = shadowType;
    SetShadowKeywords(light.type, shadowType, false, true);
    device.SetViewMatrix(run.context.loop.GetViewMatrix());
    // The previous light may have left its stencil test on, which would cut holes into the map.
    device.SetStencilState(run.stencilOff, 0);

    ShadowCascadeSet cascades;
    Matrix4x4f worldToShadow[4];
    CameraShadowInfo info = *run.shadowInfo;
    RenderTexture* map = RenderShadowMap(info, cascades, record, caster, run.receivers, worldToShadow);
    RenderTexture* shadow = nullptr;
    if (map != nullptr)
    {
        SetVectorParam(device, "_LightShadowData", {1.0f - light.shadowStrength, 0, 0, 0});
        // A spot map is read directly through its matrix. A directional map is first resolved to a
        // screen texture, and a point map is passed on without a matrix.
        if (light.type == kSpot)
        {
            SetMatrixParam(device, "_World2Shadow", worldToShadow[0]);
            shadow = map;
        }
        else if (light.type == kDirectional)
        {
            SetMatrixParam(device, "_World2Shadow", worldToShadow[0]);
            // The split values must be in place before CollectScreenShadows, whose draw reads the
            // map's cascades.
            SetShadowSplitParams(worldToShadow, cascades.splitDistances, cascades.splitSpheres);
            shadow = CollectScreenShadows(run, map, shadowType, light);
        }
        else
            shadow = map;
    }
    if (shadow != nullptr)
    {
        // Measured on the texture the light samples: for a directional light that is the screen
        // texture and not the map.
        const float w = float(shadow->GetDataWidth()), h = float(shadow->GetDataHeight());
        SetVectorParam(device, "_ShadowOffsets0", {-0.5f / w, -0.5f / h, 0, 0});
        SetVectorParam(device, "_ShadowOffsets1", {0.5f / w, -0.5f / h, 0, 0});
        SetVectorParam(device, "_ShadowOffsets2", {-0.5f / w, 0.5f / h, 0, 0});
        SetVectorParam(device, "_ShadowOffsets3", {0.5f / w, 0.5f / h, 0, 0});
        run.lighting->SetTexture(FastPropertyName("_ShadowMapTexture"), shadow);
        // Rendering the shadow switched targets, so the light buffer is bound again with the
        // scene's depth.
        ActivateWithTargetDepth(run.lightBuffer, run.target, 0);
    }
    else
        SetNoShadowKeywords();
    // The matrices were changed for the map. They go back before the clip planes are updated,
    // because those follow from the matrices.
    device.SetProjectionMatrix(run.savedProjection);
    device.SetViewMatrix(run.savedView);
    UpdateDeviceClipPlanes(device);
    device.SetNormalizationBackface(0, false);
    return shadow;
}

void MakeLightBuffer(LightingRun& run)
{
    GfxDevice& device = *GetGfxDevice();
    // On failure the pointer stays null, and the next light tries again.
    run.lightBuffer = TakeBuffer(-1, -1, run.hdr ? device.GetDefaultHDRRTFormat() : kARGB32);
    if (run.lightBuffer == nullptr)
        return;
    ActivateWithTargetDepth(run.lightBuffer, run.target, 4);
    // The value for "no light" differs by format: 0 in the HDR buffer, 1 in the other. The small
    // fallback buffer in RenderLighting has to use the same rule.
    const float unlit = run.hdr ? 0.0f : 1.0f;
    GraphicsHelper::Clear(kClearColor, ColorRGBAf{unlit, unlit, unlit, unlit}, 1.0f, 0);
}

void SetLightValues(LightingRun& run, const PrePassLight& light, bool asQuad)
{
    ZudadoDor::PropertySheet* globals = ZudadoDor::GetGlobalPropertySheet();
    const Vector3f position = light.localToWorldNoScale.GetPosition();
    const Vector3f forward = light.localToWorldNoScale.GetAxisZ();
    globals->SetFloat(FastPropertyName("_LightAsQuad"), asQuad ? 1.0f : 0.0f);
    // The fourth component is one over the squared range, so a range of 10 gives 0.01. The range
    // must not be zero.
    globals->SetVector(FastPropertyName("_LightPos"),
                       {position.x, position.y, position.z, 1.0f / (light.range * light.range)});
    globals->SetVector(FastPropertyName("_LightDir"), {forward.x, forward.y, forward.z, 0});
    // The conversion to linear comes before the scaling. It is not a linear function, so the other
    // order would give a different brightness.
    const ColorRGBAf color = run.linear ? GammaToLinearSpace(light.color) : light.color;
    // Intensity counts double: a channel of 0.5 at intensity 1 is sent as 1.0.
    const float scale = light.intensity * 2.0f;
    globals->SetVector(FastPropertyName("_LightColor"), {color.r * scale, color.g * scale, color.b * scale, color.a * scale});
    run.lighting->SetTexture(FastPropertyName("_LightTextureB0"), GetBuiltinAttenuationTexture());
}

void SetCookie(LightingRun& run, const PrePassLight& light)
{
    Texture* cookie = light.cookie;
    // A spot light without its own cookie takes the default one. For other lights without a cookie
    // nothing is set, and the shared material keeps the texture of an earlier light.
    if (cookie == nullptr && light.type == kSpot)
    {
        cookie = GetPrePassDefaultSpotCookie();
    }
    if (cookie != nullptr)
        run.lighting->SetTexture(FastPropertyName("_LightTexture0"), cookie);
}

void SetPassStates(GfxDevice& device, const ActiveLight& record, int lightType, bool volumeTest, int reference,
                   int readMask, int layerBits)
{
    StencilStateDesc stencil;
    stencil.enabled = 1;
    // The layer bits are added to the mask but not to the reference, so a pixel carrying an
    // excluded layer's bit fails the comparison. With mask 0xC0, reference 0x80 and layer bit 4, a
    // stencil value of 0x80 is lit and 0x84 is not.
    stencil.readMask = std::uint8_t(readMask | layerBits);
    stencil.writeMask = 0xFF;
    stencil.frontComp = stencil.backComp = kCompareEqual;
    // Requires the scratch bit set by MarkVolume and zeroes it whatever the outcome of the tests,
    // leaving it clear for the next light. The narrow write mask protects the other stencil bits.
    if (volumeTest)
    {
        reference |= kPrePassStencilVolumeScratch;
        stencil.readMask |= kPrePassStencilVolumeScratch;
        stencil.writeMask = kPrePassStencilVolumeScratch;
        stencil.frontPass = stencil.frontFail = stencil.frontZFail = kStencilZero;
        stencil.backPass = stencil.backFail = stencil.backZFail = kStencilZero;
    }
    device.SetStencilState(device.CreateStencilState(stencil), reference);
    const LightVolumeRaster faces = LightVolumeFaces(lightType, record.intersectsNear, record.intersectsFar);
    RasterStateDesc raster;
    raster.cull = faces.cull;
    device.SetRasterState(device.CreateRasterState(raster));
    DepthStateDesc depth;
    // The depth belongs to the scene and is shared by all lights, so a light must not write to it.
    depth.zWrite = 0;
    depth.zTest = faces.zTest;
    device.SetDepthState(device.CreateDepthState(depth));
}

// Marks the pixels inside the volume in the scratch bit; false when the
// default material cannot draw, and the light then goes without the test.
bool MarkVolume(LightingRun& run, const ActiveLight& record, const PrePassLight& light, int layerBits)
{
    GfxDevice& device = *GetGfxDevice();
    Ruvov::Material* material = Ruvov::Material::GetDefaultMaterial();
    // Gives up before any device state is changed, so the caller can carry on as if no test had
    // been asked for.
    if (material == nullptr || material->SetPass(0) == nullptr)
        return false;
    BlendStateDesc blend;
    // This draw is for the stencil; no colour may reach the light buffer.
    blend.colorMask = 0;
    device.SetBlendState(device.CreateBlendState(blend), 0);
    RasterStateDesc raster;
    // Both sides of the mesh have to be drawn, because the marking counts front and back faces.
    raster.cull = kCullOff;
    device.SetRasterState(device.CreateRasterState(raster));
    DepthStateDesc depth;
    depth.zWrite = 0;
    depth.zTest = kCompareLEqual;
    device.SetDepthState(device.CreateDepthState(depth));
    StencilStateDesc stencil;
    stencil.enabled = 1;
    stencil.readMask = 0xFF;
    stencil.writeMask = kPrePassStencilVolumeScratch;
    // With excluded layers, a pixel whose whole stencil byte equals the reference is left
    // unmarked. Without them every pixel takes part.
    stencil.frontComp = stencil.backComp = layerBits != 0 ? kCompareNotEqual : kCompareAlways;
    stencil.frontPass = stencil.frontFail = kStencilKeep;
    stencil.backPass = stencil.backFail = kStencilKeep;
    // Each face hidden behind the scene flips the scratch bit. A surface inside the volume hides
    // the back face alone, one flip, and the bit is set. A surface in front hides both, two flips,
    // and one behind hides neither, so the bit ends clear. This relies on a closed mesh and on a
    // bit that starts at 0.
    stencil.frontZFail = stencil.backZFail = kStencilInvert;
    device.SetStencilState(device.CreateStencilState(stencil), layerBits | 0xC0);
    DrawLightGeometry(run, record, light, false);
    // Colour writing has to come back on, or the light's own draw would leave no trace.
    blend.colorMask = 15;
    device.SetBlendState(device.CreateBlendState(blend), 0);
    return true;
}

RenderTexture* RenderLight(LightingRun& run, const ActiveLight& record, bool isMain)
{
    const PrePassLightSource* source = GetPrePassLightSource();
    PrePassLight light;
    // Without the light module or a light behind the record nothing is drawn, and no buffer is
    // made on its account.
    if (source == nullptr || !source->describe(record, light))
        return nullptr;
    GfxDevice& device = *GetGfxDevice();
    if (run.lightBuffer == nullptr)
        MakeLightBuffer(run);
    // The keyword picks the shader variant, so it has to be set before SetPass.
    source->applyKeyword(record);
    Matrix4x4f lightMatrix;
    if (ComputeLightMatrix0(light, lightMatrix))
        SetMatrixParam(device, "_LightMatrix0", lightMatrix);
    SetCookie(run, light);
    // Decided once, then used for both the shader flag and the geometry, which must agree.
    const bool asQuad = LightDrawnAsQuad(light.type, record.intersectsNear, record.intersectsFar);
    SetLightValues(run, light, asQuad);
    // Must come before the volume is marked: rendering a map switches target, matrices and stencil
    // state, and MarkVolume needs the light buffer bound with the scene's depth.
    RenderTexture* shadow = RenderLightShadows(run, record, light);

    const LightStencilPasses passes = LightStencilPassesFor(light.lightmappingMode, run.dualLightmaps);
    const int layerBits = LightExcludedLayerBits(run.layers, light.cullingMask);
    // MarkVolume runs just for lights that qualify. If it cannot draw, the flag is false and the
    // light is drawn without asking for the scratch bit.
    const bool volumeTest =
        UsesLightVolumeStencilTest(light.type, record.intersectsNear, record.intersectsFar, light.lightmappingMode) &&
        MarkVolume(run, record, light, layerBits);
    const Shader* shader = run.lighting->GetShader();
    // The number of passes in the first subshader, or 0 while any link on the way to it is
    // missing.
    const int passCount = shader != nullptr && shader->GetParsedShader() != nullptr &&
                                  !shader->GetParsedShader()->subShaders.empty()
                              ? shader->GetParsedShader()->subShaders[0]->passCount
                              : 0;
    const Vector4f& f = run.fade;
    for (int p = 0; p < passes.count; ++p)
    {
        // The z and w of the fade go to one of the two vectors and zeros to the other: to the
        // shadow data in the first pass and for lights of mode 0, to the lightmap fade in later
        // passes of other lights.
        if (p == 0 || light.lightmappingMode == 0)
        {
            SetVectorParam(device, "ruvov_LightmapFade", {f.x, f.y, 0, 0});
            SetVectorParam(device, "_LightShadowData", {1.0f - light.shadowStrength, f.y, f.z, f.w});
        }
        else
        {
            SetVectorParam(device, "ruvov_LightmapFade", f);
            SetVectorParam(device, "_LightShadowData", {1.0f - light.shadowStrength, f.y, 0, 0});
        }
        // Cookies are read at their sharpest mip.
        if (const ZudadoDor::PropertySheet* sheet = run.lighting->GetProperties())
            if (ZudadoDor::TexEnv* cookie = sheet->GetTexEnv(FastPropertyName("_LightTexture0")))
                cookie->SetMipBias(-8.0f);
        // HDR uses pass 1 if the shader has it, otherwise pass 0.
        if (run.lighting->SetPass(run.hdr && passCount >= 2 ? 1 : 0) == nullptr)
            continue;
        // Follows SetPass because applying a pass also sets the states from the shader, and the
        // ones chosen here have to win.
        SetPassStates(device, record, light.type, volumeTest, passes.reference[p], passes.readMask[p], layerBits);
        DrawLightGeometry(run, record, light, asQuad);
    }
    // The light has been drawn, so its shadow texture can serve the next one. The main light's is
    // returned instead, as the caller still needs it.
    if (shadow != nullptr && !isMain)
    {
        GetRenderBufferManager().ReleaseTempBuffer(shadow);
        shadow = nullptr;
    }
    return shadow;
}
} // namespace PrePassLightingDetail

bool LightDrawnAsQuad(int lightType, bool reachesNear, bool reachesFar)
{
    // A volume that crosses both the near and the far plane loses front faces to one and back
    // faces to the other, so neither side of the mesh would cover all its pixels.
    return (reachesNear && reachesFar) || lightType == PrePassLightingDetail::kDirectional;
}

LightVolumeShape ChooseLightVolume(int lightType, bool reachesNear, bool reachesFar, float screenHeight)
{
    using namespace PrePassLightingDetail;
    // Follows the same choices as DrawLightGeometry: a point light with screen height 0.25 gives
    // the icosahedron, one with 0.3 the icosphere.
    if (LightDrawnAsQuad(lightType, reachesNear, reachesFar))
        return LightVolumeShape::kQuad;
    if (lightType == kPoint)
        return screenHeight <= 0.25f ? LightVolumeShape::kIcosahedron : LightVolumeShape::kIcosphere;
    if (lightType == kSpot)
        return LightVolumeShape::kPyramid;
    return LightVolumeShape::kQuad;
}

LightVolumeRaster LightVolumeFaces(int lightType, bool reachesNear, bool reachesFar)
{
    using namespace PrePassLightingDetail;
    LightVolumeRaster raster;
    // When the volume reaches the near plane its front faces can be clipped away, so these lights
    // leave the default cull and depth test. The far plane must be out of reach, or the remaining
    // faces could be clipped too.
    if (reachesNear && !reachesFar && (lightType == kSpot || lightType == kPoint))
    {
        raster.cull = 1;
        raster.zTest = 5;
    }
    return raster;
}

bool UsesLightVolumeStencilTest(int lightType, bool reachesNear, bool reachesFar, int lightmappingMode)
{
    using namespace PrePassLightingDetail;
    // The flip counting in MarkVolume needs both faces of the volume unclipped, hence neither
    // plane may be reached.
    return !reachesNear && !reachesFar && lightmappingMode == 0 && (lightType == kSpot || lightType == kPoint);
}

bool ComputeLightMatrix0(const PrePassLight& light, Matrix4x4f& out)
{
    using namespace PrePassLightingDetail;
    const Matrix4x4f& m = light.worldToLight;
    Matrix4x4f bias;
    bias.SetTranslate({0.5f, 0.5f, 0});
    switch (light.type)
    {
    case kPoint:
        out = m;
        return true;
    case kDirectional:
    {
        Matrix4x4f scale;
        // Maps the cookie's width to the 0 to 1 range. With size 10, a point 5 units off the axis
        // gives 0.5, and the bias makes it 1.0. Depth along the light is flattened to 0.
        scale.SetScale({1.0f / light.cookieSize, 1.0f / light.cookieSize, 0});
        out = Multiply(bias, Multiply(scale, m));
        return true;
    }
    case kSpot:
    {
        // Projects from the light's apex. The result after the divide is 0.5 + 0.5 * c * x / z:
        // with c = 1 and z = 10, x = 5 gives 0.75 and x = 10, the edge of the cone, gives 1.0. The
        // negative scale in flip cancels the sign of w, which is -z.
        const float nearZ = 0.0f, farZ = light.range, c = light.spotCotangent;
        Matrix4x4f p;
        p.SetZero();
        p[0] = p[5] = c;
        p[10] = (nearZ + farZ) / (nearZ - farZ);
        p[14] = 2.0f * nearZ * farZ / (nearZ - farZ);
        p[11] = -1.0f;
        Matrix4x4f flip;
        flip.SetScale({-0.5f, -0.5f, 1});
        out = Multiply(bias, Multiply(p, Multiply(flip, m)));
        return true;
    }
    default:
        // Other types have no such matrix; out is left as it was and the caller sets nothing.
        return false;
    }
}

RenderTexture* PrePassLoop::RenderLighting(Context& context, const ActiveLights& lights, RenderTexture& target,
                                           RenderTexture* depthTexture, RenderTexture* normals,
                                           const Vector4f& shadowFade, const LightLayerStencilTable& layers,
                                           const MinMaxAABB& receivers, RenderTexture*& mainLightShadow)
{
    using namespace PrePassLightingDetail;
    // Cleared first, so the caller reads null whenever there is no main light or it drew without a
    // shadow.
    mainLightShadow = nullptr;
    GfxDevice& device = *GetGfxDevice();
    const QualitySettings* quality = TryGetQualitySettings();
    const LightmapSettings* lightmaps = TryGetLightmapSettings();
    const VisibleSet* visible = context.loop.GetVisibleSet();
    Camera& camera = context.loop.GetCamera();

    MinMaxAABB grown = receivers;
    // Flat receivers gain some thickness. An empty box stays empty, and RenderLightShadows then
    // renders no maps.
    if (!BoundsEmpty(grown))
    {
        grown.m_Min -= Vector3f(0.01f, 0.01f, 0.01f);
        grown.m_Max += Vector3f(0.01f, 0.01f, 0.01f);
    }
    // The view and projection are captured here, before the first light can change them.
    LightingRun run{context, target, visible != nullptr && visible->hasShadowInfo ? &visible->shadowInfo : nullptr,
                    quality != nullptr ? quality->GetCurrent().shadows : 0,
                    lightmaps != nullptr && lightmaps->GetLightmapsMode() == kDualLightmapsMode, camera.IsUsingHDR(),
                    GetActiveColorSpace() == kLinearColorSpace, nullptr, grown, device.GetViewMatrix(),
                    device.GetProjectionMatrix(), shadowFade, layers, nullptr, nullptr};
    run.lighting = LazyMaterial(gLightingMaterial, "Hidden/Internal-PrePassLighting");

    ZudadoDor::PropertySheet* globals = ZudadoDor::GetGlobalPropertySheet();
    if (GetGraphicsCaps().hasNativeDepthTexture && depthTexture != nullptr)
    {
        // Read as the normals buffer is: its size, the camera target's UV scale.
        const RenderTexture& size = normals != nullptr ? *normals : *depthTexture;
        const RenderTexture& scale = target;
        globals->SetTextureID(FastPropertyName("_CameraDepthTexture"), depthTexture->GetTextureID(),
                              size.GetGLWidth(), size.GetGLHeight(), scale.GetTexelSizeX(), scale.GetTexelSizeY(),
                              scale.GetUVScaleX(), scale.GetUVScaleY());
    }
    if (normals != nullptr)
        globals->SetTexture(FastPropertyName("_CameraNormalsTexture"), normals);

    const bool wireframe = device.GetWireframe();
    // Lights have to fill their area even when the scene is shown as lines. The old setting is
    // restored at the end.
    device.SetWireframe(false);
    device.SetNormalizationBackface(0, false);
    StencilStateDesc off;
    off.enabled = 0;
    off.frontComp = off.backComp = kCompareAlways;
    run.stencilOff = device.CreateStencilState(off);
    {
        DeviceMVPMatricesState saved(device);
        device.SetWorldMatrix(Matrix4x4f());
        if (run.lighting != nullptr)
        {
            // Entry 0 is the main light when there is one, so the loop over the others starts at
            // 1.
            const bool hasMain = lights.hasMainLight && !lights.lights.empty();
            for (std::size_t i = hasMain ? 1 : 0; i < lights.lights.size(); ++i)
                if (lights.lights[i].visible)
                    RenderLight(run, lights.lights[i], false);
            if (hasMain)
                if (RenderTexture* shadow = RenderLight(run, lights.lights[0], true))
                {
                    // The texture is still needed after this function, so it is registered with
                    // the loop and not released here.
                    context.loop.AddTemporaryTexture(shadow);
                    mainLightShadow = shadow;
                }
        }
        // Later passes must not inherit the shadow variant of the last light.
        SetNoShadowKeywords();
        const Vector4f& f = shadowFade;
        // Without dual lightmaps z and w are fixed to 1 for the passes that follow.
        SetVectorParam(device, "ruvov_LightmapFade", run.dualLightmaps ? f : Vector4f(f.x, f.y, 1, 1));
        device.SetStencilState(run.stencilOff, 0);
        // No light made a buffer. The content would be one uniform value, so 16 by 16 texels read
        // the same as a full-size buffer. The result can still be null if the pool gives nothing.
        if (run.lightBuffer == nullptr)
        {
            run.lightBuffer = GetRenderBufferManager().GetTempBuffer(16, 16, 0, kARGB32, 0, 1, 1);
            if (run.lightBuffer != nullptr)
            {
                RenderTexture::SetActive(run.lightBuffer, 0, -1);
                const float unlit = run.hdr ? 0.0f : 1.0f;
                GraphicsHelper::Clear(kClearColor, ColorRGBAf{unlit, unlit, unlit, unlit}, 1.0f, 0);
            }
        }
    }
    // Done after the scope above has ended, so the clip planes are taken from the restored
    // matrices.
    UpdateDeviceClipPlanes(device);
    device.SetWireframe(wireframe);
    return run.lightBuffer;
}

Texture2D* GetPrePassDefaultSpotCookie()
{
    using namespace PrePassLightingDetail;
    if (!gSpotCookieAsked)
    {
        // Set before the lookup, so a missing settings object or cookie is remembered too. The
        // answer stays null until ForgetPrePassLightingResources resets the flag.
        gSpotCookieAsked = true;
        const RenderSettings* settings = TryGetRenderSettings();
        gDefaultSpotCookie = settings != nullptr ? settings->GetSpotCookie() : nullptr;
    }
    return gDefaultSpotCookie;
}

void ForgetPrePassLightingResources()
{
    using namespace PrePassLightingDetail;
    // Drops the references and resets the flag, so the next use looks up the cookie and makes the
    // materials afresh. The objects themselves are not destroyed here.
    gSpotCookieAsked = false;
    gDefaultSpotCookie = PPtr<Texture2D>();
    gLightingMaterial = PPtr<Ruvov::Material>();
    gCollectShadowsMaterial = PPtr<Ruvov::Material>();
}
