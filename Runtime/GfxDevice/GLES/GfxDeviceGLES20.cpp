/*
 * Turns the renderer's device calls into GL calls made through gGL and leaves out those that
 * m_State shows to be repeats. State descriptions are interned in maps, so blend, depth and
 * stencil states compare by pointer, and a forgotten one is applied afresh. Matrices, lights and
 * material colours are only stored, in m_State or the builtin shader values; BeforeDrawCall then
 * hands m_State to the draw preparation. Render targets are bound late, by
 * CommitPendingRenderTargets. Whatever changes GL behind the cache has to be followed by
 * InvalidateState, and a lost context goes through ResetDynamicResources. The ES 3.0 device shares
 * this code through a second constructor and m_IsGLES30.
 */
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/GfxDevice/GLES/GLEnumsGLES.h"
#include "Runtime/GfxDevice/GLES/TextureNamesGLES.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/DrawCallPreparationGLES.h"
#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"
#include "Runtime/GfxDevice/GLES/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/GLES/GLES2VBO.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GLES/RenderSurfacesGLES20.h"
#include "Runtime/GfxDevice/GLES/TextureUploadGLES.h"
#include "Runtime/Shaders/TextureBinding.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/PreparedTexture.h"
#include "Runtime/GfxDevice/TextureIDMap.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <tuple>

namespace
{
// Number of light slots; DisableLights blanks the unused ones up to this count and SetLight
// ignores indices beyond it.
constexpr int kLightsGLES20 = 4;
// Positions of min and max in kBlendOperations. SetBlendState singles them out because ES 2.0 has
// them only as an extension.
constexpr int kBlendOpMin = 3;
constexpr int kBlendOpMax = 4;

// Indexed by the engine's compare function, 0 to 8. Both ends are GL_ALWAYS: 0 stands for a test
// that is off, 8 for one that is on and passes everything.
const GLenum kCompareFunctions[] = {GL_ALWAYS, GL_NEVER,    GL_LESS,     GL_EQUAL, GL_LEQUAL,
                                    GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
const GLenum kStencilOperations[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                     GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
// The position is the engine's factor number, so the order is fixed: LeavesOpaqueSourceUnchanged
// relies on 5 being source alpha and 10 one minus source alpha.
const GLenum kBlendFactors[] = {GL_ZERO,      GL_ONE,           GL_DST_COLOR,          GL_SRC_COLOR,
                                GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR, GL_DST_ALPHA,
                                GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE, GL_ONE_MINUS_SRC_ALPHA};
const GLenum kBlendOperations[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN_EXT, GL_MAX_EXT};

// Values outside the table, negative ones included, take entry 0 instead of reading past the end:
// blend operation 7 becomes GL_FUNC_ADD. The size comes from the array type, so a table can grow
// without a change here.
template <size_t N>
GLenum Translate(const GLenum (&table)[N], int value)
{
    return value >= 0 && value < static_cast<int>(N) ? table[value] : table[0];
}

int BuiltinVector(const char* name)
{
    // Starts at -1 so that callers can tell a name that was not found from index 0.
    int index = -1;
    FindBuiltinVectorParamIndex(name, &index);
    return index;
}

void SetBuiltinVector(BuiltinShaderParamValues& values, const char* name, const Vector4f& value)
{
    const int index = BuiltinVector(name);
    if (index >= 0)
        values.SetVectorParam(index, value);
}

} // namespace

// Gives the bytes per texel and the byte offset of alpha in a texel, with -1 for formats that have
// no alpha and are therefore opaque throughout. False leaves layout unset and means that the
// opacity of this format is not tracked.
bool GetTexelAlphaLayout(int format, TexelAlphaLayout& layout)
{
    switch (format)
    {
    case kTexFormatRGBA32:
    case kTexFormatBGRA32: layout = {4, 3}; return true;
    case kTexFormatARGB32: layout = {4, 0}; return true;
    case kTexFormatRGB24:
    case kTexFormatBGR24: layout = {3, -1}; return true;
    case kTexFormatRGB565: layout = {2, -1}; return true;
    // Alpha-only textures (font atlases, rebuilt as text changes) are not
    // kept: scanning them on every upload would cost more than it saves.
    default: return false;
    }
}

// Tells whether blending may be switched off for a source whose alpha is 1 everywhere. The colour
// is then source × 1 + target × (1 - 1), which is the source itself.
bool LeavesOpaqueSourceUnchanged(const BlendStateDesc& desc)
{
    // Factors: 0 zero, 1 one, 5 source alpha, 10 one minus source alpha.
    // With source alpha 1, colour and alpha both come out as the source.
    const bool colour = desc.srcBlend == 5 && desc.dstBlend == 10 && desc.blendOp == 0;
    // Either source factor yields 1 × 1 and either destination factor yields 0, so the stored
    // alpha is the source's 1 in all four combinations.
    const bool alpha = (desc.srcBlendAlpha == 5 || desc.srcBlendAlpha == 1) &&
                       (desc.dstBlendAlpha == 10 || desc.dstBlendAlpha == 0) && desc.blendOpAlpha == 0;
    // Alpha test and alpha-to-coverage use alpha for more than blending, so a state with either
    // one is turned down.
    return colour && alpha && desc.alphaTestFunc == 0 && desc.alphaToMask == 0;
}

// Folds "always pass, no write" into 0, the disabled test, since such a state neither rejects
// fragments nor changes depth. With zWrite on, 8 has to stay, because GL writes depth in draws
// only while the test is enabled.
int EffectiveDepthTest(const DepthStateDesc& desc)
{
    constexpr int kCompareAlways = 8;
    return desc.zTest == kCompareAlways && desc.zWrite == 0 ? 0 : desc.zTest;
}

unsigned GetCompareFunctionGLES(int function)
{
    return Translate(kCompareFunctions, function);
}
unsigned GetStencilOperationGLES(int operation)
{
    return Translate(kStencilOperations, operation);
}
unsigned GetBlendFactorGLES(int factor)
{
    return Translate(kBlendFactors, factor);
}
unsigned GetBlendOperationGLES(int operation)
{
    return Translate(kBlendOperations, operation);
}

// Descriptions compare field by field (their padding bytes are not part of
// the key).
template <>
bool GfxDeviceGLES20::DescLess<BlendStateDesc>::operator()(const BlendStateDesc& a, const BlendStateDesc& b) const
{
    // std::tie compares field after field, which gives the strict ordering the state maps need. A
    // field missing from the key would make two different descriptions share one state object.
    auto key = [](const BlendStateDesc& d) {
        return std::tie(d.srcBlend, d.dstBlend, d.srcBlendAlpha, d.dstBlendAlpha, d.blendOp, d.blendOpAlpha,
                        d.colorMask, d.alphaTestFunc, d.alphaToMask);
    };
    return key(a) < key(b);
}
template <>
bool GfxDeviceGLES20::DescLess<DepthStateDesc>::operator()(const DepthStateDesc& a, const DepthStateDesc& b) const
{
    return std::tie(a.zWrite, a.zTest) < std::tie(b.zWrite, b.zTest);
}
template <>
bool GfxDeviceGLES20::DescLess<StencilStateDesc>::operator()(const StencilStateDesc& a, const StencilStateDesc& b) const
{
    auto key = [](const StencilStateDesc& d) {
        return std::tie(d.enabled, d.readMask, d.writeMask, d.frontComp, d.frontPass, d.frontFail, d.frontZFail,
                        d.backComp, d.backPass, d.backFail, d.backZFail);
    };
    return key(a) < key(b);
}
template <>
bool GfxDeviceGLES20::DescLess<RasterStateDesc>::operator()(const RasterStateDesc& a, const RasterStateDesc& b) const
{
    return std::tie(a.cull, a.depthBias, a.slopeDepthBias) < std::tie(b.cull, b.depthBias, b.slopeDepthBias);
}

GfxDeviceGLES20::GfxDeviceGLES20() : m_Immediate(m_State.enabledVertexAttributes)
{
    LogPrintf("Creating OpenGLES2.0 graphics device\n");
    TextureIDMap::Initialize();
    ResetFrameState();
    // Runs before the surfaces are set up. m_Constructed is still false here, which keeps
    // InvalidateState from committing render targets that do not exist yet.
    InvalidateState();
    m_Renderer = kGfxRendererOpenGLES20;
    m_IsThreadable = true;
    m_UsesOpenGLTextureCoords = true;
    m_UsesHalfTexelOffset = false;
    // Null means that nothing is known to be applied, so the first real blend or stencil state is
    // not mistaken for a repeat.
    m_State.blendState = nullptr;
    m_State.stencilState = nullptr;
    m_State.rasterState = nullptr;
    m_State.renderFramebuffer = m_State.resolveFramebuffer = 0;
    InitRenderSurfacesGLES(m_Surfaces, m_BackBufferColor, m_BackBufferDepth);
    m_Constructed = true;
}

// The 3.0 device finishes its own construction (renderer, surfaces).
GfxDeviceGLES20::GfxDeviceGLES20(GLES30Variant) : m_Immediate(m_State.enabledVertexAttributes)
{
    // m_Constructed stays unset in this constructor, since the surfaces that InvalidateState would
    // commit are not there yet.
    m_GLSLVersion = 300;
    m_IsGLES30 = true;
    TextureIDMap::Initialize();
    ResetFrameState();
    m_IsThreadable = true;
    m_UsesOpenGLTextureCoords = true;
    m_UsesHalfTexelOffset = false;
}

// Binding waits until somebody needs the target: Clear, BeforeDrawCall, BeforePluginEvent and
// InvalidateState come through here before they rely on it.
void GfxDeviceGLES20::CommitPendingRenderTargets()
{
    BindPendingRenderTargetsGLES(m_Surfaces, *this);
}
bool GfxDeviceGLES20::TargetTakesColor() const
{
    return ActiveTargetTakesColorGLES(m_Surfaces);
}
bool GfxDeviceGLES20::TargetIsMultisampled() const
{
    return ActiveTargetIsMultisampledGLES(m_Surfaces);
}
void GfxDeviceGLES20::ApplyViewport(const int rect[4])
{
    SetViewportGLES(m_Surfaces, rect);
}
void GfxDeviceGLES20::ApplyScissor(const int rect[4])
{
    SetScissorGLES(m_Surfaces, rect);
}

// The display records were made by AdoptDisplayBackBuffer. The interned states need no cleanup of
// their own, because the maps hold them by value, and m_DynamicVBO may still be null if it was
// never asked for.
GfxDeviceGLES20::~GfxDeviceGLES20()
{
    FreeColorSurfaceRecordGLES(m_DisplayColor);
    FreeDepthSurfaceRecordGLES(m_DisplayDepth);
    delete m_DynamicVBO;
    ClearFixedFunctionCachesGLES(m_FixedFunctionCaches);
}

GpuProgram* GfxDeviceGLES20::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output)
{
    return CreateGpuProgramFromSource(source, output, GetRenderer(), &CreateGlslGpuProgramGLES);
}

// Makes the cache and GL agree again after GL state changed behind the device's back. Some cached
// values are reset so that the next setter goes through; others, such as depth, are recorded and
// sent to GL together.
void GfxDeviceGLES20::InvalidateState()
{
    // -1 is no fog mode, so DisableFog, which returns early on mode 0, does its work the next time
    // it is called.
    m_FogParams.mode = -1;
    m_FogParams.color = {-1, -1, -1, -1};
    m_FogParams.start = m_FogParams.end = m_FogParams.density = -1.0f;
    InvalidateStateCacheGLES20(m_State);
    m_PassOpaqueTint = FastPropertyName();
    // The winding that ApplyFrontFace picks while both backface flags are equal.
    gGL->FrontFace(GL_CW);
    if (m_Constructed)
        CommitPendingRenderTargets();

    // SetDepthState sends only the difference from the previous description, so depth needs a
    // known starting point: test off, writes off. The three GL calls below put GL into exactly
    // that state.
    DepthStateDesc noDepth;
    noDepth.zWrite = 0;
    noDepth.zTest = 0;
    m_State.depthState = CreateDepthState(noDepth);
    gGL->DepthFunc(GL_NEVER);
    gGL->Disable(GL_DEPTH_TEST);
    gGL->DepthMask(GL_FALSE);

    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    const Vector4f one{1, 1, 1, 1}, zero{0, 0, 0, 0};
    for (const char* name : {"_glesFrontMaterial.emission", "_glesFrontMaterial.ambient", "_glesFrontMaterial.diffuse",
                             "_glesFrontMaterial.specular", "_glesFrontMaterial.shininess", "_glesFFColor"})
        SetBuiltinVector(values, name, one);
    for (const char* name : {"_glesFogParams", "_glesFogColor", "_glesAlphaTestReference"})
        SetBuiltinVector(values, name, zero);
    // The eight colours lie at consecutive indices, so only the first is looked up by name. If it
    // is not found, the index stays negative and the loop does not run.
    const int envColor0 = BuiltinVector("_glesTextureEnvColor0");
    for (int unit = 0; unit < 8 && envColor0 >= 0; ++unit)
        values.SetVectorParam(envColor0 + unit, zero);
    ResetVertexAttributeCacheGLES20(m_State.enabledVertexAttributes);
}

// glClear obeys the colour, depth and stencil write masks, so the mask of each requested buffer is
// opened first. The cache is then updated or dropped to match, and the next state setters restore
// what drawing needs.
void GfxDeviceGLES20::Clear(unsigned clearFlags, const ColorRGBAf& color, float depth, int stencil)
{
    CommitPendingRenderTargets();
    GLbitfield bits = 0;
    if ((clearFlags & kGfxClearColor) && TargetTakesColor())
    {
        // 15 is all four channel bits. A narrower mask left by the last blend state would keep the
        // clear out of some channels.
        if (m_State.colorMask != 15)
        {
            gGL->ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            m_State.colorMask = 15;
            // With the state forgotten, the next SetBlendState runs even for the same state and
            // puts its own mask back.
            m_State.blendState = nullptr;
        }
        gGL->ClearColor(color.r, color.g, color.b, color.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (clearFlags & kGfxClearDepth)
    {
        // Recording an interned state keeps m_State.depthState true to GL, so a later
        // SetDepthState works out its difference from "test off, writes on".
        DepthStateDesc writeOnly;
        writeOnly.zWrite = 1;
        writeOnly.zTest = 0;
        m_State.depthState = CreateDepthState(writeOnly);
        gGL->DepthFunc(GL_NEVER);
        gGL->Disable(GL_DEPTH_TEST);
        gGL->DepthMask(GL_TRUE);
        gGL->ClearDepthf(depth);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (clearFlags & kGfxClearStencil)
    {
        // The write mask is opened to 255 below, so the cached state no longer describes GL; null
        // makes the next SetStencilState send everything again.
        m_State.stencilState = nullptr;
        m_State.stencilReference = -1;
        gGL->Disable(GL_STENCIL_TEST);
        gGL->StencilMask(255);
        gGL->ClearStencil(stencil);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    // bits keeps what was asked for, while glBits may lose depth and stencil bits to the deferral.
    // A depth-only clear that is deferred leaves glBits at 0 with bits non-zero, and GL is not
    // called now. BeforeDrawCall passes through the same deferral.
    uint32_t glBits = bits;
    DeferDepthStencilClearGLES(m_DepthStencilDeferral, glBits, depth, stencil);
    if (glBits != 0 || bits == 0) // a clear of nothing still reaches GL, as callers expect
        gGL->Clear(glBits);
}

// Interns the description: try_emplace keeps an existing entry, so equal descriptions give the
// same address. m_State and the setters hold and compare these addresses, so entries must neither
// move nor be removed while the device lives. The three functions below work the same way.
DeviceBlendState* GfxDeviceGLES20::CreateBlendState(const BlendStateDesc& desc)
{
    return &m_BlendStates.try_emplace(desc, DeviceBlendState{desc}).first->second;
}
DeviceDepthState* GfxDeviceGLES20::CreateDepthState(const DepthStateDesc& desc)
{
    return &m_DepthStates.try_emplace(desc, DeviceDepthState{desc}).first->second;
}
DeviceStencilState* GfxDeviceGLES20::CreateStencilState(const StencilStateDesc& desc)
{
    return &m_StencilStates.try_emplace(desc, DeviceStencilState{desc}).first->second;
}
DeviceRasterState* GfxDeviceGLES20::CreateRasterState(const RasterStateDesc& desc)
{
    return &m_RasterStates.try_emplace(desc, DeviceRasterState{desc}).first->second;
}

// Works out the factors, equations and mask the state asks for, adjusts them to the target and to
// driver limits, then sends only what differs from the cache.
void GfxDeviceGLES20::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    // Cleared ahead of the early return, so that even a repeated state forgets the tint property
    // which CanDrawOpaqueUnblended checks.
    m_PassOpaqueTint = FastPropertyName();
    if (state == m_State.blendState && alphaRef == m_State.alphaReference)
        return;
    // Null is remembered but changes nothing in GL; it only makes the next real state count as
    // new.
    m_State.blendState = state;
    if (!state)
        return;
    const BlendStateDesc& desc = state->desc;
    const GraphicsCaps& caps = GetGraphicsCaps();
    GLenum factors[4] = {GetBlendFactorGLES(desc.srcBlend), GetBlendFactorGLES(desc.dstBlend),
                         GetBlendFactorGLES(desc.srcBlendAlpha), GetBlendFactorGLES(desc.dstBlendAlpha)};
    GLenum equations[2] = {GetBlendOperationGLES(desc.blendOp), GetBlendOperationGLES(desc.blendOpAlpha)};
    bool blendOff = factors[0] == GL_ONE && factors[1] == GL_ZERO && factors[2] == GL_ONE && factors[3] == GL_ZERO;

    // The mask depends on the target as well as on the state, which is why SetRenderTargets drops
    // the cached blend state when the target changes.
    int mask = desc.colorMask;
    if (!TargetTakesColor())
        mask = 0;
    else if (!m_IsGLES30)
    {
        // Gets the effect of a zero mask by blending: 0 × source + 1 × target leaves the target as
        // it was although all channels are open. blendOff has to be cleared, or these factors
        // would never reach GL.
        if (mask == 0 && caps.gles.emulateZeroColorMaskByBlending)
        {
            mask = 15;
            factors[0] = factors[2] = GL_ZERO;
            factors[1] = factors[3] = GL_ONE;
            equations[0] = equations[1] = GL_FUNC_ADD;
            blendOff = false;
        }
        // On flagged drivers a partial mask with blending on a multisampled target is widened to
        // all channels: 14, colour without alpha, becomes 15 and alpha is written too.
        if (mask != 0 && mask != 15 && !blendOff && caps.gles.buggyPartialColorMask && TargetIsMultisampled())
            mask = 15;
    }
    if (mask != m_State.colorMask)
    {
        // Red is the highest bit and alpha the lowest, the reverse of counting the channels up
        // from bit 0.
        gGL->ColorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);
        m_State.colorMask = mask;
    }

    // Factors and equations are not touched while blending is off. GL keeps them as well, so the
    // cached ones still hold when blending returns.
    if (blendOff)
    {
        // Tested as "not 0" here and "not 1" below, so a cached value that is neither lets the GL
        // call through in both cases.
        if (m_State.blendEnabled != 0)
            gGL->Disable(GL_BLEND);
        m_State.blendEnabled = 0;
    }
    else
    {
        if (!std::equal(factors, factors + 4, m_State.blendFactors,
                        [](GLenum a, int b) { return static_cast<int>(a) == b; }))
        {
            gGL->BlendFuncSeparate(factors[0], factors[1], factors[2], factors[3]);
            std::copy(factors, factors + 4, m_State.blendFactors);
        }
        if (static_cast<int>(equations[0]) != m_State.blendEquations[0] ||
            static_cast<int>(equations[1]) != m_State.blendEquations[1])
        {
            // Where min and max are not available the equation is not sent, and the cache is left
            // alone too, so it goes on describing what GL really has.
            const bool minMax = desc.blendOp == kBlendOpMin || desc.blendOp == kBlendOpMax ||
                                desc.blendOpAlpha == kBlendOpMin || desc.blendOpAlpha == kBlendOpMax;
            if (!minMax || caps.hasBlendMinMax || m_IsGLES30)
            {
                gGL->BlendEquationSeparate(equations[0], equations[1]);
                m_State.blendEquations[0] = static_cast<int>(equations[0]);
                m_State.blendEquations[1] = static_cast<int>(equations[1]);
            }
        }
        if (m_State.blendEnabled != 1)
            gGL->Enable(GL_BLEND);
        m_State.blendEnabled = 1;
    }

    // Function 5 is "greater". On flagged ES 2.0 drivers it is dropped for references up to 0.01,
    // so fragments with almost no alpha are drawn instead of rejected.
    int function = desc.alphaTestFunc;
    if (function == 5 && alphaRef <= 0.01f && caps.gles.buggyAlphaTestGreaterSmall && !m_IsGLES30)
        function = 0;
    // ES has no alpha test of its own. Without the QCOM extension only the two cached values below
    // change.
    if (caps.gles.hasAlphaTestQCOM && GetGLESExtensions().AlphaFunc &&
        (function != m_State.alphaFunction || alphaRef != m_State.alphaReference))
    {
        if (function != 0)
        {
            GetGLESExtensions().AlphaFunc(GetCompareFunctionGLES(function), alphaRef);
            gGL->Enable(GL_ALPHA_TEST_QCOM);
        }
        else
            gGL->Disable(GL_ALPHA_TEST_QCOM);
    }
    m_State.alphaFunction = static_cast<uint8_t>(function);
    m_State.alphaReference = alphaRef;
}

// Unlike the other state setters, this one ignores null instead of storing it, because the next
// call needs a description to compare with.
void GfxDeviceGLES20::SetDepthState(const DeviceDepthState* state)
{
    if (state == m_State.depthState || !state)
        return;
    // Without a previous state, depth counts as off and not written. InvalidateState brings GL
    // into that very condition.
    const DepthStateDesc previous = m_State.depthState ? m_State.depthState->desc : DepthStateDesc{0, 0};
    const DepthStateDesc& desc = state->desc;
    // The effective tests are compared, so going from zTest 0 to zTest 8 without writes sends
    // nothing: both come out as 0.
    const int test = EffectiveDepthTest(desc), previousTest = EffectiveDepthTest(previous);
    if (test != previousTest)
    {
        if (test != 0)
        {
            // The test needs enabling only when it was off; between two active tests the function
            // alone changes.
            if (previousTest == 0)
                gGL->Enable(GL_DEPTH_TEST);
            gGL->DepthFunc(GetCompareFunctionGLES(test));
        }
        else
            gGL->Disable(GL_DEPTH_TEST);
    }
    if (desc.zWrite != previous.zWrite)
        gGL->DepthMask(desc.zWrite ? GL_TRUE : GL_FALSE);
    m_State.depthState = state;
}

// The reference value counts as part of the state, since GL takes it in the same call as the
// compare function: the same state with a new reference is sent again in full.
void GfxDeviceGLES20::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    if (state == m_State.stencilState && stencilRef == m_State.stencilReference)
        return;
    m_State.stencilState = state;
    if (!state)
        return;
    const StencilStateDesc& desc = state->desc;
    if (desc.enabled)
        gGL->Enable(GL_STENCIL_TEST);
    else
        gGL->Disable(GL_STENCIL_TEST);
    if (GetGraphicsCaps().hasTwoSidedStencil)
    {
        gGL->StencilFuncSeparate(GL_FRONT, GetCompareFunctionGLES(desc.frontComp), stencilRef, desc.readMask);
        gGL->StencilOpSeparate(GL_FRONT, GetStencilOperationGLES(desc.frontFail),
                               GetStencilOperationGLES(desc.frontZFail), GetStencilOperationGLES(desc.frontPass));
        gGL->StencilFuncSeparate(GL_BACK, GetCompareFunctionGLES(desc.backComp), stencilRef, desc.readMask);
        gGL->StencilOpSeparate(GL_BACK, GetStencilOperationGLES(desc.backFail), GetStencilOperationGLES(desc.backZFail),
                               GetStencilOperationGLES(desc.backPass));
    }
    else
    {
        // Without two-sided stencil the front settings serve both faces and the back ones are
        // ignored.
        gGL->StencilFunc(GetCompareFunctionGLES(desc.frontComp), stencilRef, desc.readMask);
        gGL->StencilOp(GetStencilOperationGLES(desc.frontFail), GetStencilOperationGLES(desc.frontZFail),
                       GetStencilOperationGLES(desc.frontPass));
    }
    gGL->StencilMask(desc.writeMask);
    m_State.stencilReference = stencilRef;
}

// There is no early return for an equal pointer. Culling and offset are compared by value instead,
// so two different states with the same values cost no GL calls.
void GfxDeviceGLES20::SetRasterState(const DeviceRasterState* state)
{
    m_State.rasterState = state;
    if (!state)
        return;
    const RasterStateDesc& desc = state->desc;
    if (desc.cull != m_State.cullMode)
    {
        switch (desc.cull)
        {
        case 2: gGL->CullFace(GL_BACK); gGL->Enable(GL_CULL_FACE); break;
        case 1: gGL->CullFace(GL_FRONT); gGL->Enable(GL_CULL_FACE); break;
        default: gGL->Disable(GL_CULL_FACE); break;
        }
        m_State.cullMode = desc.cull;
    }
    // GL takes the slope factor first and the constant bias second, and polygonOffset keeps them
    // in that order.
    const float bias = static_cast<float>(desc.depthBias);
    if (desc.slopeDepthBias != m_State.polygonOffset[0] || bias != m_State.polygonOffset[1])
    {
        gGL->PolygonOffset(desc.slopeDepthBias, bias);
        if (desc.slopeDepthBias == 0.0f && bias == 0.0f)
            gGL->Disable(GL_POLYGON_OFFSET_FILL);
        else
            gGL->Enable(GL_POLYGON_OFFSET_FILL);
        m_State.polygonOffset[0] = desc.slopeDepthBias;
        m_State.polygonOffset[1] = bias;
    }
}

// Two flips cancel each other: clockwise is the front while the flags agree, counter-clockwise
// when just one of them is set.
void GfxDeviceGLES20::ApplyFrontFace()
{
    gGL->FrontFace(m_State.userBackface == m_State.normalizationBackface ? GL_CW : GL_CCW);
}

void GfxDeviceGLES20::SetUserBackfaceMode(bool enable)
{
    if (m_State.userBackface == enable)
        return;
    m_State.userBackface = enable;
    ApplyFrontFace();
}

void GfxDeviceGLES20::SetNormalizationBackface(int normalizationMode, bool backface)
{
    // Stored before the early return, because the mode can change while the winding stays the
    // same.
    m_State.normalizationMode = normalizationMode;
    if (m_State.normalizationBackface == backface)
        return;
    m_State.normalizationBackface = backface;
    ApplyFrontFace();
}

// matrixDirty has one bit each for world (1), view (2) and projection (4). GetWorldViewMatrix
// recomputes when either of the first two is set.
void GfxDeviceGLES20::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_State.worldMatrix = matrix;
    m_State.matrixDirty |= 1;
}

// A new view also resets the world matrix to identity, hence both bits in the 3. A world matrix
// has to be set after the view it belongs to, or it is lost.
void GfxDeviceGLES20::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_State.matrixDirty |= 3;
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    values.SetMatrixParam(kShaderMatView, matrix);
    int viewProjection = -1;
    // The product uses the projection stored so far, so the projection meant for this view has to
    // be set first. The looked-up value is reduced with kIndexMask to its plain index.
    if (GetBuiltinMatrixParamIndex("ruvov_MatrixVP", &viewProjection))
        MultiplyMatrices4x4(&values.GetMatrixParam(kShaderMatProjection), &matrix,
                            &values.GetWritableMatrixParam(viewProjection & FastPropertyName::kIndexMask));
    m_State.worldMatrix.SetIdentity();
}

void GfxDeviceGLES20::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_State.projectionMatrix = matrix;
    GetBuiltinParamValues().SetMatrixParam(kShaderMatProjection, matrix);
    m_State.matrixDirty |= 4;
}

// Multiplies only when world or view has changed since the last call. The const_cast lets a const
// getter refresh this cache.
void GfxDeviceGLES20::GetWorldViewMatrix(Matrix4x4f& out) const
{
    auto& state = const_cast<StateCacheGLES20&>(m_State);
    if (state.matrixDirty & 3)
    {
        MultiplyMatrices4x4(&GetBuiltinParamValues().GetMatrixParam(kShaderMatView), &state.worldMatrix,
                            &state.worldViewMatrix);
        // Clears world and view but keeps the projection bit: 7 becomes 4.
        state.matrixDirty &= ~3u;
    }
    out = state.worldViewMatrix;
}

const Matrix4x4f& GfxDeviceGLES20::GetViewMatrix() const
{
    return GetBuiltinParamValues().GetMatrixParam(kShaderMatView);
}

void GfxDeviceGLES20::SetFFLighting(bool on, bool separateSpecular, int colorMaterial)
{
    m_State.lightingOn = on;
    m_State.separateSpecular = separateSpecular;
    m_State.colorMaterial = static_cast<uint8_t>(colorMaterial);
}

// Only diffuse keeps its alpha; the other colours get 1. Shininess comes in as 0 to 1 and is kept
// on GL's scale up to 128: 0.5 becomes 64, and 2 is clamped and becomes 128.
void GfxDeviceGLES20::SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                                  const ColorRGBAf& emissive, float shininess)
{
    m_State.materialDiffuse = diffuse;
    m_State.materialAmbient = {ambient.r, ambient.g, ambient.b, 1.0f};
    m_State.materialSpecular = {specular.r, specular.g, specular.b, 1.0f};
    m_State.materialEmission = {emissive.r, emissive.g, emissive.b, 1.0f};
    m_State.shininess = std::clamp(shininess, 0.0f, 1.0f) * 128.0f;
}

void GfxDeviceGLES20::SetColor(const ColorRGBAf& color)
{
    m_State.color = color;
    ImmediateColor(color.r, color.g, color.b, color.a);
}

void GfxDeviceGLES20::SetViewport(int x, int y, int width, int height)
{
    const int rect[4] = {x, y, width, height};
    // The cache holds the rectangle as the caller gave it, so GetViewport returns just that,
    // whatever the surface code makes of it for the current target.
    std::copy(rect, rect + 4, m_State.viewport);
    ApplyViewport(rect);
}

void GfxDeviceGLES20::GetViewport(int* values) const
{
    std::copy(m_State.viewport, m_State.viewport + 4, values);
}

void GfxDeviceGLES20::SetScissorRect(int x, int y, int width, int height)
{
    if (!m_State.scissorEnabled)
    {
        gGL->Enable(GL_SCISSOR_TEST);
        m_State.scissorEnabled = 1;
    }
    const int rect[4] = {x, y, width, height};
    std::copy(rect, rect + 4, m_State.scissor);
    ApplyScissor(rect);
}

// Only the test is switched off. The rectangle stays cached, so GetScissorRect still returns the
// last one set.
void GfxDeviceGLES20::DisableScissor()
{
    if (!m_State.scissorEnabled)
        return;
    gGL->Disable(GL_SCISSOR_TEST);
    m_State.scissorEnabled = 0;
}

void GfxDeviceGLES20::GetScissorRect(int* values) const
{
    std::copy(m_State.scissor, m_State.scissor + 4, values);
}

TextureCombinersHandle* GfxDeviceGLES20::CreateTextureCombiners(int count, const ZudadoDor::TextureBinding* stages,
                                                                const ZudadoDor::PropertySheet*, bool, bool)
{
    // Three vertex attributes are kept free besides one per stage. With a limit of 8, four stages
    // pass (7 < 8) and five give null, as a negative count does.
    if (count < 0 || count + 3 >= GetGraphicsCaps().gles.maxVertexAttributes)
        return nullptr;
    auto* handle = new (kMemGfxDevice, true, 16, __FILE__, __LINE__) TextureCombinersHandle;
    if (!handle)
        return nullptr;
    handle->stageCount = count;
    // The caller's array is kept by pointer and has to outlive the handle, while the converted
    // stages below belong to the handle.
    handle->bindings = stages;
    handle->stages.reserve(count);
    for (int i = 0; i < count; ++i)
        handle->stages.push_back(TextureBindingToStageGLES(stages[i]));
    return handle;
}

void GfxDeviceGLES20::DeleteTextureCombiners(TextureCombinersHandle*& handle)
{
    // The label has to be the one CreateTextureCombiners allocated with. The handle is passed by
    // reference, so the caller's own pointer ends up null as well.
    DeleteWithLabel(handle, kMemGfxDevice);
    handle = nullptr;
}

// Resolves the bindings against the property sheet first, then joins the path for callers that
// bring prepared textures and colours. Both vectors die on return, so the data is good only for
// the duration of that call.
void GfxDeviceGLES20::SetTextureCombiners(TextureCombinersHandle* handle, const ZudadoDor::PropertySheet* sheet)
{
    if (!handle)
        return;
    std::vector<PreparedTexture> textures;
    std::vector<Vector4f> colors;
    PrepareTextureCombinersGLES(*handle, sheet, GetGraphicsCaps().maxTexUnits, textures, colors);
    SetTextureCombinersPrepared(handle, textures.data(), colors.data());
}

// Bind and parameter calls act on the active unit, so this has to come before them.
void GfxDeviceGLES20::ActivateTextureUnit(int unit)
{
    if (m_State.activeTextureUnit == unit)
        return;
    gGL->ActiveTexture(GL_TEXTURE0 + unit);
    m_State.activeTextureUnit = unit;
}

// Mirrors the unit's needs in one bit per unit (unit 2 is bit value 4), so that
// AnyTexGenUsesPosition and AnyTexGenUsesNormal need not walk the units.
void GfxDeviceGLES20::RefreshTexGenMasks(int unit)
{
    const TextureUnitStateGLES& state = m_State.textureUnits[unit];
    const uint32_t bit = 1u << unit;
    m_State.positionTexGenMask = state.needsPositions ? (m_State.positionTexGenMask | bit) : (m_State.positionTexGenMask & ~bit);
    m_State.normalTexGenMask = state.needsNormals ? (m_State.normalTexGenMask | bit) : (m_State.normalTexGenMask & ~bit);
}

void GfxDeviceGLES20::SetTexture(int, int unit, int, TextureID texture, int dimension, float)
{
    if (unit < 0 || unit >= kMaxTextureUnitsGLES)
        return;
    const GLuint name = static_cast<GLuint>(TextureIDMap::Query(texture));
    // Comes before the repeat check on purpose: SetTextureParams follows up with parameter calls
    // and needs unit 0 active even when the texture was bound already.
    ActivateTextureUnit(unit);
    TextureUnitStateGLES& state = m_State.textureUnits[unit];
    // The cached name counts only for units below the active count; one beyond it is bound even if
    // the names match.
    if (unit < m_State.activeTextureUnitCount && state.boundTexture == static_cast<int>(name))
        return;
    if (dimension == 2 || dimension == 4)
        gGL->BindTexture(GetTextureTargetGLES(dimension), name);
    // The count covers every lower unit too: binding unit 3 first makes it 4.
    m_State.activeTextureUnitCount = std::max(m_State.activeTextureUnitCount, unit + 1);
    state.boundTexture = static_cast<int>(name);
    state.dimension = dimension;
    // -1 marks a unit that has no texgen mode yet; it starts with mode 0.
    if (state.texGen == -1)
        state.SetTexGen(0);
    RefreshTexGenMasks(unit);
}

// GL keeps sampling parameters per texture and sets them on the bound one, so the texture goes
// onto unit 0 for these calls. On ES 2.0 the unit is emptied again at the end.
void GfxDeviceGLES20::SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                                       bool hasMipMaps, int)
{
    // The texture needs a GL name before it can be bound, and none may exist yet.
    EnsureTextureNameGLES(texture);
    SetTexture(kShaderFragment, 0, 0, texture, dimension, std::numeric_limits<float>::infinity());
    const GLenum target = GetTextureTargetGLES(dimension);
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.hasAnisoFilter)
        gGL->TexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                           std::min(static_cast<float>(anisoLevel), caps.maxAnisoLevel));
    const GLint wrapMode = wrap == 1 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    // Wrapping and filtering decide which texels a uv rectangle can reach, so the opacity record
    // has to know both to answer CanDrawOpaqueUnblended.
    m_TextureOpacity.SetSampling(texture, wrap == 1, filter == 0);
    gGL->TexParameteri(target, GL_TEXTURE_WRAP_S, wrapMode);
    gGL->TexParameteri(target, GL_TEXTURE_WRAP_T, wrapMode);
    // Filter 2 blends between mip levels, so without any it drops to 1, plain linear filtering.
    if (filter == 2 && !hasMipMaps)
        filter = 1;
    const GLint magnification = filter == 0 ? GL_NEAREST : GL_LINEAR;
    gGL->TexParameteri(target, GL_TEXTURE_MAG_FILTER, magnification);
    static const GLint kMipFilters[] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};
    // A mip filter on a texture without mip levels would leave it incomplete in GL, so
    // minification then uses the magnification filter.
    gGL->TexParameteri(target, GL_TEXTURE_MIN_FILTER, hasMipMaps ? kMipFilters[std::clamp(filter, 0, 2)] : magnification);
    if (dimension == 3 && m_IsGLES30)
        gGL->TexParameteri(target, GL_TEXTURE_WRAP_R, wrapMode);
    if (!m_IsGLES30)
        SetTexture(kShaderFragment, 0, 0, 0, 2, std::numeric_limits<float>::infinity());
}

void GfxDeviceGLES20::SetTextureTransform(int unit, int dimension, int texGenMode, bool identity, const float matrix[16])
{
    if (unit < 0 || unit >= kMaxTextureUnitsGLES)
        return;
    TextureUnitStateGLES& state = m_State.textureUnits[unit];
    state.SetTexGen(texGenMode);
    if (identity || !matrix)
        state.matrix.SetIdentity();
    else
        std::memcpy(state.matrix.GetPtr(), matrix, 16 * sizeof(float));
    state.identityMatrix = identity;
    const float* m = state.matrix.GetPtr();
    // In this column-major matrix, elements 3, 7, 11 and 15 form the row that yields w. Anything
    // but 0, 0, 0, 1 there lets w differ from 1, and the coordinates need a divide.
    state.projected = dimension == 2 && !identity && (m[3] != 0 || m[7] != 0 || m[11] != 0 || m[15] != 1);
    RefreshTexGenMasks(unit);
}

void GfxDeviceGLES20::DestroySubProgram(ZudadoDor::SubProgram* subProgram)
{
    // The sub-program record is the shader module's; it frees it itself
    // once its type exists here.
    (void)subProgram;
}

// Overwrites the unused slots so that a shader reading all four lights gets black from them.
// DisableLights(2) keeps lights 0 and 1 and blanks 2 and 3; values outside 0 to 4 are clamped.
void GfxDeviceGLES20::DisableLights(int startLight)
{
    m_State.lightCount = std::min(std::max(startLight, 0), kLightsGLES20);
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    for (int light = m_State.lightCount; light < kLightsGLES20; ++light)
    {
        values.SetVectorParam(kShaderVecLightPosition0 + light, {0, 0, 1, 0});
        values.SetVectorParam(kShaderVecLightColor0 + light, {0, 0, 0, 0});
    }
}

// Indices outside the slots are dropped silently. The light count is not raised here;
// DisableLights sets it.
void GfxDeviceGLES20::SetLight(int light, const FixedFunctionLight& data)
{
    if (light < 0 || light >= kLightsGLES20)
        return;
    m_State.lightTypes[light] = data.type;
    SetupVertexLightParams(*this, light, data);
}

void GfxDeviceGLES20::SetAmbient(const ColorRGBAf& ambient)
{
    m_State.ambient = ambient;
    GetBuiltinParamValues().SetVectorParam(BuiltinVectorParamIndex("glstate_lightmodel_ambient"),
                                           {ambient.r, ambient.g, ambient.b, ambient.a});
}

void GfxDeviceGLES20::DisableFog()
{
    if (m_FogParams.mode == 0)
        return;
    m_FogParams.mode = 0;
    m_FogParams.density = 0.0f;
}

VBO* GfxDeviceGLES20::CreateVBO()
{
    auto* vbo = new GLES2VBO(*this);
    RegisterVBO(*vbo);
    return vbo;
}

// Unregistering has to come before the delete, or the device's list would keep a dangling pointer
// for UnloadAllVBOs to follow. Buffers from CreateVBO therefore have to be freed through this
// call.
void GfxDeviceGLES20::DeleteVBO(VBO* vbo)
{
    if (!vbo)
        return;
    UnregisterVBO(*vbo);
    delete vbo;
}

// Created on first use and owned by the device, which is why ResetDynamicResources checks for null
// before resetting it.
DynamicVBO& GfxDeviceGLES20::GetDynamicVBO()
{
    if (!m_DynamicVBO)
        m_DynamicVBO = new DynamicGLES2VBO(*this);
    return *m_DynamicVBO;
}

RenderSurfaceBase* GfxDeviceGLES20::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                             int, int dimension, int format, uint32_t flags)
{
    return CreateRenderColorSurfaceGLES(*this, texture, width, height, samples, dimension, format, flags);
}

RenderSurfaceBase* GfxDeviceGLES20::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples, int,
                                                             int depthFormat, uint32_t flags)
{
    return CreateRenderDepthSurfaceGLES(*this, texture, width, height, samples, depthFormat, flags);
}

void GfxDeviceGLES20::DestroyRenderSurface(RenderSurfaceBase* surface)
{
    if (!surface)
        return;
    DestroyRenderSurfaceGLES(m_Surfaces, *this, surface);
    // Destroying a surface can change GL bindings that the cache still believes in, so everything
    // is set up again.
    InvalidateState();
}

void GfxDeviceGLES20::SetRenderTargets(int count, RenderSurfaceBase** colors, RenderSurfaceBase* depth, int mipLevel,
                                       int face)
{
    // A new target may take colour differently: the colour mask is decided again.
    if (SetRenderTargetsGLES(m_Surfaces, *this, count, colors, depth, mipLevel, face))
        m_State.blendState = nullptr;
}

void GfxDeviceGLES20::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    ResolveColorSurfaceGLES(m_Surfaces, *this, source, destination);
}

void GfxDeviceGLES20::DiscardContents(RenderSurfaceBase*& surface)
{
    DiscardContentsGLES(m_Surfaces, surface);
}

void GfxDeviceGLES20::GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase*, int x, int y, int width,
                                            int height)
{
    GrabIntoRenderTextureGLES(m_Surfaces, *this, color, x, y, width, height);
}

RenderSurfaceBase* GfxDeviceGLES20::GetActiveRenderColorSurface(int)
{
    return GetActiveColorSurfaceGLES(m_Surfaces);
}

RenderSurfaceBase* GfxDeviceGLES20::GetActiveRenderDepthSurface()
{
    return GetActiveDepthSurfaceGLES(m_Surfaces);
}

// The active target's format if it can be rendered to, else 0. The range checks come first because
// the format indexes the caps table.
int GfxDeviceGLES20::GetDefaultRTFormat() const
{
    const int format = GetActiveTargetFormatGLES(m_Surfaces);
    return format >= 0 && format < kRenderTextureFormatCount && GetGraphicsCaps().supportsRenderTextureFormat[format]
               ? format
               : 0;
}

int GfxDeviceGLES20::GetDefaultHDRRTFormat() const
{
    return GetGraphicsCaps().supportsRenderTextureFormat[2] ? 2 : GetDefaultRTFormat();
}

// A plugin makes its own GL calls, so the current target has to be really bound by then.
void GfxDeviceGLES20::BeforePluginEvent()
{
    CommitPendingRenderTargets();
}

// The opacity record looks up the texture's GL name, so it is made after the upload.
void GfxDeviceGLES20::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width,
                                      int height, int format, int mipCount, uint32_t, int skipMipLevels, int,
                                      int colorSpace)
{
    UploadTexture2DGLES2(*this, texture, dimension, data, width, height, format, mipCount, skipMipLevels, colorSpace);
    RecordTextureOpacity(texture, dimension, data, dataSize, width, height, format, mipCount, skipMipLevels);
}
void GfxDeviceGLES20::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int, int mipLevel, int x, int y,
                                             int width, int height, int format, int colorSpace)
{
    UploadTextureSubData2DGLES2(*this, texture, data, mipLevel, x, y, width, height, format, colorSpace);
    // A partial update may put translucent texels where the record says opaque. Without a record
    // the texture is drawn with blending until its next full upload.
    m_TextureOpacity.Forget(texture);
}

void GfxDeviceGLES20::RecordTextureOpacity(TextureID texture, int dimension, const uint8_t* data, int dataSize,
                                           int width, int height, int format, int mipCount, int skipMipLevels)
{
    TexelAlphaLayout layout;
    // With skipped mip levels the data does not start at the level GL received, so it cannot be
    // recorded as it stands. Forgetting, instead of just returning, keeps the record of older
    // contents from surviving the new upload.
    if (dimension != 2 || skipMipLevels != 0 || !GetTexelAlphaLayout(format, layout))
    {
        m_TextureOpacity.Forget(texture);
        return;
    }
    m_TextureOpacity.Record(texture, TextureIDMap::Query(texture), data, dataSize, width, height, layout, mipCount);
}

// Decides whether a draw covering this uv rectangle looks the same with blending off. In any doubt
// the answer is false, which costs only speed, while a wrong true would change the picture.
bool GfxDeviceGLES20::CanDrawOpaqueUnblended(const float (&uvMin)[2], const float (&uvMax)[2])
{
    // Without an active program the parameters are null, so fixed-function draws never qualify.
    const GpuProgramParameters* params = m_State.activeProgram ? m_State.activeProgramParams : nullptr;
    if (m_State.blendEnabled == 0 || m_State.blendState == nullptr || params == nullptr ||
        !LeavesOpaqueSourceUnchanged(m_State.blendState->desc))
        return false;
    // Unit 0's texture comes from the renderer's properties (a sprite's own
    // texture), which also must not make the tint translucent.
    TextureHandle unit0 = 0;
    const float* values = GetMaterialPropertyValues().data();
    for (const MaterialPropertyRecord& record : GetMaterialProperties())
    {
        const float* value = values + record.offset;
        // Dimension 0 marks a plain value rather than a texture; among these only the pass's tint
        // matters.
        if (record.textureDimension == 0)
        {
            // The tint has to be a full four-component colour with alpha exactly 1: with 0.5 even
            // an opaque texture would come out translucent.
            if (record.name == m_PassOpaqueTint.index && !(record.columns == 4 && value[3] == 1.0f))
                return false;
            continue;
        }
        const GpuProgramParameters::TextureParameter* texture =
            params->FindTextureParam(FastPropertyName::FromIndex(record.name), record.textureDimension);
        if (texture == nullptr || texture->index != 0)
            continue;
        TextureID id;
        // The value slot holds the bits of a texture ID, not a number in float form, so the bytes
        // are copied rather than converted.
        std::memcpy(&id, value, sizeof(id));
        unit0 = record.textureDimension == 2 ? TextureIDMap::Query(id) : 0;
    }
    // unit0 is still 0 if none of the properties supplies a 2D texture for that unit, and the draw
    // then keeps its blending.
    return unit0 != 0 && m_TextureOpacity.IsOpaque(unit0, uvMin[0], uvMin[1], uvMax[0], uvMax[1]);
}

// Toggles GL without updating m_State.blendEnabled, so a call with true has to be paired with one
// with false before the next blend state is set. With blending off in the cache both do nothing;
// otherwise the second would switch it on.
void GfxDeviceGLES20::SetBlendSuppressed(bool suppressed)
{
    if (m_State.blendEnabled == 0)
        return;
    if (suppressed)
        gGL->Disable(GL_BLEND);
    else
        gGL->Enable(GL_BLEND);
}
void GfxDeviceGLES20::UploadTextureCube(TextureID texture, const uint8_t* data, int, int faceDataSize, int size,
                                        int format, int mipCount, uint32_t, int colorSpace)
{
    UploadTextureCubeGLES2(*this, texture, data, faceDataSize, size, format, mipCount, colorSpace);
}

bool GfxDeviceGLES20::ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY)
{
    return ReadbackImageGLES2(*this, m_Surfaces, image, x, y, width, height, destX, destY);
}

void GfxDeviceGLES20::UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, int, int, uint32_t)
{
    ErrorString("3D textures are not supported by OpenGLES!");
}

void GfxDeviceGLES20::DeleteTexture(TextureID texture)
{
    // Done before the name check, so the record goes even if the texture never got a GL name.
    m_TextureOpacity.Delete(texture);
    const GLuint name = static_cast<GLuint>(TextureIDMap::Query(texture));
    if (!name)
        return;
    gGL->DeleteTextures(1, &name);
    const int units = std::min(GetGraphicsCaps().maxTexUnits, kMaxTextureUnitsGLES);
    // GL may give the freed name to a new texture. A unit still caching it would take that texture
    // for bound already, and SetTexture would skip the bind.
    for (int unit = 0; unit < units; ++unit)
        if (m_State.textureUnits[unit].boundTexture == static_cast<int>(name))
            m_State.textureUnits[unit].Reset();
    TextureIDMap::Remove(texture);
}

TextureHandle GfxDeviceGLES20::GetNativeTexturePointer(TextureID texture)
{
    return TextureIDMap::Query(texture);
}

void GfxDeviceGLES20::BeginFrame()
{
    m_InsideFrame = true;
    BeginFrameSurfacesGLES(m_Surfaces, true);
}

void GfxDeviceGLES20::EndFrame()
{
    // Depth is not needed once the frame is drawn, and discarding it spares tile-based GPUs from
    // writing it out to memory.
    DiscardBackBufferDepthGLES(m_Surfaces);
    m_InsideFrame = false;
}

void GfxDeviceGLES20::PresentFrame()
{
    PresentMainDisplay();
}

// A lost context takes its GL objects with it, so their names are dropped first.
// ResetDynamicResources ends with InvalidateState itself; the call below serves the case where the
// context survived.
bool GfxDeviceGLES20::HandleInvalidState()
{
    bool lost = false;
    CheckGLESContextLost(lost);
    if (lost)
        ResetDynamicResources();
    InvalidateState();
    return true;
}

void GfxDeviceGLES20::FinishRendering()
{
    gGL->Finish();
}

// A GL context can be current on only one thread at a time, so the former owner has to call
// ReleaseThreadOwnership first.
void GfxDeviceGLES20::AcquireThreadOwnership()
{
    MakeMainDisplayContextCurrent();
}

void GfxDeviceGLES20::ReleaseThreadOwnership()
{
    ClearCurrentContext();
}

bool GfxDeviceGLES20::CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba)
{
    // The buffer needs four bytes per pixel: 100 × 50 pixels take 20000 bytes. GL delivers the
    // bottom row first.
    gGL->ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return true;
}

// The targets are bound first, so that the preparation works on the framebuffer the draw will hit.
// The depth and stencil deferral is settled last, right before the draw, and m_CanDraw keeps the
// result of the preparation.
void GfxDeviceGLES20::BeforeDrawCall(bool)
{
    CommitPendingRenderTargets();
    m_CanDraw = BeforeDrawCallGLES(*this, m_State, m_FixedFunctionCaches, m_GLSLVersion);
    BeforeDrawDepthStencilGLES(m_DepthStencilDeferral);
}

// Texgen concerns only fixed-function drawing, so this query and the three below answer false
// while a program is active.
bool GfxDeviceGLES20::UnitTexGenUsesPosition(int unit) const
{
    return !m_State.activeProgram && unit >= 0 && unit < m_State.activeTextureUnitCount &&
           m_State.textureUnits[unit].needsPositions;
}

bool GfxDeviceGLES20::UnitTexGenUsesNormal(int unit) const
{
    return !m_State.activeProgram && unit >= 0 && unit < m_State.activeTextureUnitCount &&
           m_State.textureUnits[unit].needsNormals;
}

bool GfxDeviceGLES20::AnyTexGenUsesPosition() const
{
    return !m_State.activeProgram && m_State.positionTexGenMask != 0;
}

bool GfxDeviceGLES20::AnyTexGenUsesNormal() const
{
    return !m_State.activeProgram && m_State.normalTexGenMask != 0;
}

// Lets go of everything that refers to GL objects of a context that is gone. InvalidateState has
// to come last: it commits the render targets, which must not find the old framebuffer names.
void GfxDeviceGLES20::ResetDynamicResources()
{
    UnloadAllVBOs();
    if (m_DynamicVBO)
        m_DynamicVBO->ResetDeviceBuffers();
    ClearFixedFunctionCachesGLES(m_FixedFunctionCaches);
    m_Immediate.ForgetIndexBuffer();
    ForgetFramebuffersGLES(m_Surfaces);
    m_State.renderFramebuffer = m_State.resolveFramebuffer = 0;
    InvalidateState();
}

void GfxDeviceGLES20::SetTextureCombinersPrepared(TextureCombinersHandle* handle, const PreparedTexture* textures,
                                                  const Vector4f* constantColors)
{
    if (!handle)
        return;
    SetTextureCombinersPreparedGLES(*this, m_State, handle->stageCount, handle->stages.data(), textures, constantColors);
}

void GfxDeviceGLES20::SetShadersPrepared(const ChannelAssigns*, GpuProgram* const programs[kShaderTypeCount],
                                         const GpuProgramParameters* const params[kShaderTypeCount],
                                         const uint8_t* const values[kShaderTypeCount])
{
    GpuProgram* program = programs[kShaderVertex];
    // Only the vertex slot is looked at; its program and parameters stand for the whole draw. A
    // program of another kind is treated like none.
    if (program && program->GetProgramKind() == GlslGpuProgramGLES::kProgramKind && params[kShaderVertex])
    {
        m_State.activeProgram = program;
        m_State.activeProgramParams = params[kShaderVertex];
        const int size = params[kShaderVertex]->GetValuesSize();
        // The values are copied because the draw comes later, and the caller's buffer need not
        // last that long. The program and its parameters are kept by pointer and have to stay
        // alive until they are replaced.
        m_State.activeProgramValues.resize(size);
        if (size > 0 && values[kShaderVertex])
            std::memcpy(m_State.activeProgramValues.data(), values[kShaderVertex], size);
        return;
    }
    // Null selects fixed-function drawing, and texgen counts again.
    m_State.activeProgram = nullptr;
    m_State.activeProgramParams = nullptr;
    m_State.activeProgramValues.resize(0);
}

int GfxDeviceGLES20::PrepareFogVariant(GpuProgram* program, GpuProgramParameters& params, ChannelAssigns& channels,
                                       int fogMode)
{
    // Only GLSL programs have fog variants; the others draw without fog.
    if (!program || program->GetProgramKind() != GlslGpuProgramGLES::kProgramKind)
        return 0;
    // The kind check above is what makes this cast valid. A negative mode, such as the -1 that
    // InvalidateState stores, counts as no fog.
    return GetFogVariantGLES(static_cast<GlslGpuProgramGLES&>(*program), fogMode < 0 ? 0 : fogMode, params, channels);
}

void GfxDeviceGLES20::AdoptDisplayBackBuffer(uint32_t framebuffer, uint32_t color, uint32_t depth, int width,
                                             int height)
{
    // Frees the records of an earlier back buffer, so this can be called again with new buffers.
    FreeColorSurfaceRecordGLES(m_DisplayColor);
    FreeDepthSurfaceRecordGLES(m_DisplayDepth);
    m_DisplayColor = WrapColorSurfaceGLES(nullptr, 0, color, width, height, true, 1, true);
    m_DisplayDepth = WrapDepthSurfaceGLES(nullptr, 0, depth, width, height, true, 1, true);
    // Registered before the surfaces become the active back buffer, so that the pair already has
    // the display's own framebuffer by then.
    RegisterFramebufferGLES(m_Surfaces, m_DisplayColor, m_DisplayDepth, framebuffer);
    SetActiveBackBufferGLES(m_Surfaces, m_DisplayColor, m_DisplayDepth);
    SetBackBufferDepthFormat(2);
}

RenderSurfaceBase* GfxDeviceGLES20::WrapDisplaySurface(bool color, uint32_t texture, uint32_t renderbuffer, int width,
                                                       int height, bool highPrecision, int samples)
{
    return color ? WrapColorSurfaceGLES(nullptr, texture, renderbuffer, width, height, highPrecision, samples, false)
                 : WrapDepthSurfaceGLES(nullptr, texture, renderbuffer, width, height, highPrecision, samples, false);
}

void GfxDeviceGLES20::FreeDisplaySurface(RenderSurfaceBase* surface)
{
    if (!surface)
        return;
    // The display's GL objects stay: only the record and its framebuffers go.
    if (surface->textureID)
        TextureIDMap::Remove(surface->textureID);
    // With the texture and renderbuffer handles zeroed, the destroy call at the end finds none of
    // the display's objects to delete.
    surface->textureID = 0;
    if (surface->isColor)
        static_cast<RenderColorSurfaceGLES*>(surface)->renderbuffer = 0;
    else
        static_cast<RenderDepthSurfaceGLES*>(surface)->renderbuffer = 0;
    DestroyRenderSurfaceGLES(m_Surfaces, *this, surface);
}

GfxDevice* CreateGfxDeviceGLES20()
{
    // The order matters: the display brings the context that GL queries need, the caps are filled
    // in next, and the device constructor already makes GL calls.
    if (!InitMainDisplayForGLES())
    {
        ErrorString(GetMainDisplayError());
        return nullptr;
    }
    InitDeviceCapsGLES20(GetGraphicsCaps());
    auto* device = new (kMemGfxDevice, true, 16, __FILE__, __LINE__) GfxDeviceGLES20();
    const MainDisplayBackBuffer& display = GetMainDisplayBackBuffer();
    // Framebuffer 0 is GL's default one and needs no wrapping; only a display that draws through a
    // framebuffer object of its own is adopted.
    if (display.framebuffer != 0)
        device->AdoptDisplayBackBuffer(display.framebuffer, display.colorBuffer, display.depthStencilBuffer,
                                       display.width, display.height);
    return device;
}
