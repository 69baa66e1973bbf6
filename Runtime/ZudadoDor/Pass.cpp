/*
 * Turns a pass's settings into device state and answers which mesh channels it needs. IsSupported
 * decides whether the pass can run and, on the way, creates the texture combiners that ApplyPass
 * later hands to the device, so it has to come first. PrepareChannels completes the channel
 * bindings, and ApplyPass returns them unless the programs bring their own. Grab passes take a
 * separate route: they copy the current target into a temporary texture and publish it in the
 * global property sheet. Those textures live in file-level variables shared by all passes until
 * they are released or forgotten.
 */
#include "Runtime/ZudadoDor/Pass.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringUtility.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/GLTextureSettings.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/ParserValueLookup.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/ZudadoDor/LightModes.h"
#include "Runtime/ZudadoDor/ParseShaderSource.h"
#include "Runtime/ZudadoDor/PassContext.h"
#include "Runtime/ZudadoDor/Program.h"
#include "Runtime/ZudadoDor/StatePropertyHash.h"
#include "Runtime/ZudadoDor/SubProgram.h"

#include <cstring>
#include <string>

namespace ZudadoDor
{
namespace
{
constexpr int kInputAllTexCoords = 4;
constexpr int kInputTexCoord0 = 5;
constexpr int kRTFormatDefault = 7;
constexpr int kRTFormatDefaultHDR = 9;
constexpr int kGrabDepthFormat = 2;

// One grab shared by all passes that use the same name. The texture is on loan from the render
// buffer manager.
struct NamedGrab
{
    FastPropertyName name;
    RenderTexture* texture;
};
RenderTexture* gUnnamedGrab = nullptr;
std::vector<NamedGrab> gNamedGrabs;

void PrintUnsupportedPass(const std::string& text)
{
    LogPrintf("WARNING: Shader ");
    // The text goes through "%s" because a shader or pass name may contain a percent sign, which
    // would otherwise be read as a format.
    LogPrintf("%s", text.c_str());
}

// Clip space to texture space, then the camera's projection.
Matrix4x4f GrabTextureMatrix(const Matrix4x4f& projection, bool flip)
{
    // Each 0.5 pair maps -1..1 to 0..1. In y the sign decides the direction: with w at 1, clip y =
    // 1 becomes 1 when flip is set and 0 when it is not.
    const float s = flip ? 0.5f : -0.5f;
    Matrix4x4f m;
    m.Get(0, 0) = 0.5f;
    m.Get(0, 3) = 0.5f;
    m.Get(1, 1) = s;
    m.Get(1, 3) = 0.5f;
    m.Get(2, 2) = 0.5f;
    m.Get(2, 3) = 0.5f;
    m *= projection;
    return m;
}

RenderTexture* TakeGrabTexture(unsigned width, unsigned height, bool hdr)
{
    return GetRenderBufferManager().GetTempBuffer(static_cast<int>(width), static_cast<int>(height), kGrabDepthFormat,
                                                  hdr ? kRTFormatDefaultHDR : kRTFormatDefault, 0, 0, 1);
}

void GrabCurrentTarget(FastPropertyName grabName)
{
    GrabCamera camera;
    if (!GetCurrentGrabCamera(camera))
        return;
    unsigned width, height;
    // The grab takes the size of the active render texture; only without one do the camera's pixel
    // dimensions count.
    if (const RenderTexture* active = RenderTexture::GetActive())
    {
        width = static_cast<unsigned>(active->GetDataWidth());
        height = static_cast<unsigned>(active->GetDataHeight());
    }
    else
    {
        width = static_cast<unsigned>(ClampToInt(camera.pixelWidth + 0.5f, 0, INT_MAX));
        height = static_cast<unsigned>(ClampToInt(camera.pixelHeight + 0.5f, 0, INT_MAX));
    }

    RenderTexture* texture = nullptr;
    bool fresh = false;
    if (!grabName.IsValid())
    {
        // An unnamed grab is taken afresh for each pass, and the previous buffer goes back first.
        // If no new one can be had, the variable becomes null and does not keep the released
        // pointer.
        if (gUnnamedGrab)
            GetRenderBufferManager().ReleaseTempBuffer(gUnnamedGrab);
        gUnnamedGrab = texture = TakeGrabTexture(width, height, camera.hdr);
        fresh = true;
    }
    else
    {
        NamedGrab* record = nullptr;
        for (NamedGrab& grab : gNamedGrabs)
            if (grab.name == grabName)
                record = &grab;
        // A named grab is copied once and then reused, so later passes with that name see the
        // picture of the first grab until ReleaseGrabTextures or ForgetGrabTextures empties the
        // list.
        if (record && record->texture)
            texture = record->texture;
        else
        {
            texture = TakeGrabTexture(width, height, camera.hdr);
            fresh = true;
            if (texture)
                gNamedGrabs.push_back({grabName, texture});
        }
    }
    if (!texture)
        return;
    if (fresh)
    {
        texture->GrabPixels(camera.targetRect[0], camera.targetRect[1], camera.targetRect[2], camera.targetRect[3]);
        texture->CorrectVerticalTexelSize(false);
    }
    const FastPropertyName kGrabTexture("_GrabTexture");
    texture->SetFilterMode(kTexFilterBilinear);
    TexEnv* texEnv = GetGlobalPropertySheet()->SetTexture(grabName.IsValid() ? grabName : kGrabTexture, texture);
    if (!texEnv)
        return;
    GfxDevice& device = *GetGfxDevice();
    const bool flip = device.GetInvertProjectionMatrix() || device.UsesOpenGLTextureCoords();
    // Set even when the pixels are reused, since the camera's projection may differ from the one
    // at the first grab.
    texEnv->SetMatrix(GrabTextureMatrix(camera.projection, flip).GetPtr());
    texEnv->SetTexGenMode(3);
}
} // namespace

Pass::Pass(int kind) : m_Kind(kind) {}

Pass::~Pass()
{
    state.ReleasePrograms();
    DeleteCombiners();
}

void Pass::Release()
{
    // The last release destroys the pass, so the caller must not touch it afterwards, and a pass
    // must be created with new.
    if (--m_RefCount == 0)
        delete this;
}

void Pass::DeleteCombiners()
{
    if (m_Combiners)
        GetGfxDevice()->DeleteTextureCombiners(m_Combiners);
    // Clearing the pointer makes a second call harmless, as when the destructor follows
    // ReleaseGpuResources. It also lets IsSupported create the combiners again.
    m_Combiners = nullptr;
}

void Pass::ReleaseGpuResources()
{
    state.ReleasePrograms();
    DeleteCombiners();
}

int Pass::ReadLightMode()
{
    // Not cached: the registry hands out new IDs after a clean-up.
    const int kLightModeTag = GetShaderTagID("LIGHTMODE");
    const int kRequireOptionsTag = GetShaderTagID("REQUIREOPTIONS");
    // Without a LIGHTMODE tag, the lighting switch decides. A tag overrides it, and an unknown tag
    // value ends as ALWAYS even when lighting is on.
    int index = state.lighting ? kLightModeVertex : kLightModeAlways;
    const int value = tags.Find(kLightModeTag);
    if (value != -1)
    {
        const std::string text = GetShaderTagName(value);
        index = FindLightMode(text);
        if (index < 0)
        {
            ErrorString("Invalid lightMode: " + text);
            index = kLightModeAlways;
        }
    }
    uint32_t softVegetation = 0;
    const int options = tags.Find(kRequireOptionsTag);
    if (options != -1 && ToUpperAscii(GetShaderTagName(options)).find("SOFTVEGETATION") != std::string::npos)
        softVegetation = 1;
    // The index sits in the upper half and the soft vegetation flag in bit 0. SHADOWCASTER with
    // the flag gives 8 << 16 | 1, which is 0x80001.
    m_LightModeWord = static_cast<uint32_t>(index) << 16 | softVegetation;
    const int tint = tags.Find(GetShaderTagID("OPAQUETINT"));
    m_OpaqueTint = tint != -1 ? FastPropertyName(GetShaderTagName(tint).c_str()) : FastPropertyName();
    return index;
}

bool Pass::HasOpaqueTint(const PropertySheet* sheet) const
{
    if (m_OpaqueTint.index == -1 || sheet == nullptr)
        return false;
    // The tint counts only when the sheet has the property and its w is exactly 1; 0.99 does not
    // qualify.
    const Vector4f* tint = sheet->GetVector(m_OpaqueTint);
    return tint != nullptr && tint->w == 1.0f;
}

bool Pass::HasVertexColor() const
{
    return state.lighting || state.GetProgram(kProgramVertex) ||
           channels.GetSourceForTarget(2) != kNoChannel || state.colorMaterial != 0;
}

// More than a query: for an ordinary pass, a true result means m_Combiners is set. Use passes are
// never supported, and grab passes depend only on render texture and device capabilities.
bool Pass::IsSupported(const PropertySheet* sheet)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (m_Kind == kUsePass)
        return false;
    if (m_Kind == kGrabPass)
        return RenderTexture::IsEnabled() && caps.npotRenderTextures >= kNPOTRestricted && caps.hasGrabPass;
    const char* shaderName = gCurrentShaderName.c_str();
    // A device without fixed-function hardware cannot fill in for a missing stage, so both a
    // vertex and a fragment program are required.
    if (!caps.hasFixedFunction && (!state.GetProgram(kProgramVertex) || !state.GetProgram(kProgramFragment)))
    {
        PrintUnsupportedPass("Unsupported: '" + std::string(shaderName) + "' - Pass '" + name.c_str() +
                             "' has no shader programs (Fixed-Function not supported)\n");
        return false;
    }
    if (!state.IsSupported())
    {
        PrintUnsupportedPass("Unsupported: '" + std::string(shaderName) + "' - Pass '" + name.c_str() +
                             "' shader state not supported\n");
        return false;
    }
    // Combiners from an earlier call are kept; creating new ones here would leak them.
    if (m_Combiners)
        return true;
    m_Combiners = GetGfxDevice()->CreateTextureCombiners(static_cast<int>(stages.size()), stages.data(), sheet,
                                                         HasVertexColor(), state.separateSpecular);
    if (!m_Combiners)
    {
        PrintUnsupportedPass("Unsupported: '" + std::string(shaderName) + "' - Invalid texture combiner\n");
        return false;
    }
    return true;
}

uint32_t Pass::PrepareChannels(const PropertySheet* sheet)
{
    const bool hasVertexProgram = state.GetProgram(kProgramVertex) != nullptr;
    // A nonempty map means the bindings were given and only need completing; an empty one is
    // derived from the state below. Since the derived map includes position, a second run takes
    // this branch.
    if (channels.GetTargetMap() != 0)
    {
        if (hasVertexProgram)
            channels.Unbind(kInputAllTexCoords);
        else
        {
            // Fixed function has no shared texture coordinate input, so that binding is spread
            // over the stages without generated coordinates. Source 3 on input 4 with two such
            // stages becomes 3 to 5 and 3 to 6. Without a sheet no stage qualifies, yet input 4 is
            // still unbound.
            const int allTexCoords = channels.GetSourceForTarget(kInputAllTexCoords);
            if (allTexCoords != kNoChannel)
            {
                for (size_t i = 0; i < stages.size(); ++i)
                {
                    const TexEnv* texEnv = sheet ? sheet->GetTexEnv(stages[i].texture) : nullptr;
                    if (texEnv && texEnv->GetTexGenMode() == 0)
                        channels.Bind(allTexCoords, kInputTexCoord0 + static_cast<int>(i));
                }
                channels.Unbind(kInputAllTexCoords);
            }
            channels.Bind(0, 1);
        }
    }
    else
    {
        channels.Bind(0, 1);
        // Normals are needed only for lighting, and vertex colors only when they feed the
        // material.
        if (state.lighting)
            channels.Bind(1, 3);
        if (state.colorMaterial != 0)
            channels.Bind(2, 2);
        for (size_t i = 0; i < stages.size(); ++i)
        {
            int dimension = -1, texGen = -1;
            GetTexEnvDimensionAndTexGen(sheet, stages[i].texture, dimension, texGen);
            BindTexGenChannel(channels, static_cast<int>(i), texGen);
        }
        // With a vertex program present, the fragment program's textures do not add mesh channels
        // here.
        if (const Program* fragment = state.GetProgram(kProgramFragment); fragment && !hasVertexProgram)
            fragment->BindTextureChannels(channels, sheet);
    }
    return channels.GetSourceMap() | programChannels;
}

const ChannelAssigns* Pass::ApplyPass(uint32_t stateHash, const PropertySheet* sheet, Shader* shader)
{
    if (m_Kind == kUsePass)
        return nullptr;
    if (m_Kind == kGrabPass)
    {
        GrabCurrentTarget(grabTextureName);
        return nullptr;
    }
    const ChannelAssigns* programChannelAssigns = state.Apply(stateHash, sheet, shader);
    GfxDevice& device = *GetGfxDevice();
    // Set for each ordinary pass, with an empty name when there is no opaque tint, so that a
    // previous pass's tint does not linger.
    device.SetPassOpaqueTint(HasOpaqueTint(sheet) ? m_OpaqueTint : FastPropertyName());
    if (!device.IsShaderActive(kProgramFragment))
        device.SetTextureCombiners(m_Combiners, sheet);
    // Null is returned only for use and grab passes, which leave nothing to draw with.
    return programChannelAssigns ? programChannelAssigns : &channels;
}

uint32_t Pass::ComputeParameterHash(const ShaderKeywordSet& materialKeywords, const PropertySheet* sheet)
{
    // The choice of sub-programs is stored so that measuring and filling use the same ones; a
    // different choice in the second step could overrun the buffer.
    SubProgram* selected[kShaderTypeCount] = {};
    // The buffer starts with the pass's address and 8 bytes of keywords. With 8-byte pointers and
    // value blocks of 64 and 32 bytes, the size is 16 + 96 = 112.
    size_t size = sizeof(uintptr_t) + 8;
    for (int kind = 0; kind < kShaderTypeCount; ++kind)
    {
        Program* program = state.GetProgram(kind);
        int status = 0;
        selected[kind] = program ? program->GetMatchingSubProgram(GetGlobalShaderKeywordSet(), status) : nullptr;
        if (selected[kind])
            size += static_cast<size_t>(selected[kind]->GetParams(0).GetValuesSize());
    }
    return HashFilledBuffer(size, [&](uint8_t* buffer) {
        // Hashing the address keeps apart two passes with equal values, but it also makes the hash
        // meaningless outside the current run.
        const uintptr_t identity = reinterpret_cast<uintptr_t>(this);
        std::memcpy(buffer, &identity, sizeof identity);
        std::memcpy(buffer + sizeof identity, materialKeywords.words, 8);
        uint8_t* cursor = buffer + sizeof identity + 8;
        for (SubProgram* subProgram : selected)
            if (subProgram)
                cursor = subProgram->GetParams(0).PrepareValues(sheet, cursor, buffer, nullptr, nullptr);
    });
}

void ReleaseGrabTextures()
{
    // Gives the buffers back and empties the records, so the next grab of any name copies the
    // target anew.
    if (gUnnamedGrab)
        GetRenderBufferManager().ReleaseTempBuffer(gUnnamedGrab);
    gUnnamedGrab = nullptr;
    for (NamedGrab& grab : gNamedGrabs)
        if (grab.texture)
            GetRenderBufferManager().ReleaseTempBuffer(grab.texture);
    gNamedGrabs.clear();
}

void ForgetGrabTextures()
{
    // Drops the pointers without returning the buffers, so it suits only cases where the buffers
    // are gone or freed elsewhere.
    gUnnamedGrab = nullptr;
    gNamedGrabs.clear();
}
} // namespace ZudadoDor
