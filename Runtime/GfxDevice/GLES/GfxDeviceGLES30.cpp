/*
 * Drives rendering through OpenGL ES 3.0 on top of the ES 2.0 device, adding framebuffer objects,
 * pooled data buffers, uniform buffers and transform feedback skinning. Render targets are sets of
 * attachments: SetRenderTargets turns a set into a framebuffer from the manager, binds it and
 * records it in m_CurrentFramebuffer. That field is shared by the target queries, discards,
 * screenshots and grabs, and both null and m_BackBufferFramebuffer stand for the back buffer.
 * Resolves, readbacks and grabs bind other framebuffers for a while without changing the field,
 * then use it to bind the current target again. The back buffer is either framebuffer 0 or a
 * framebuffer object adopted from the display, whose GL objects the device must not delete.
 * Teardown and context resets depend on order, because surfaces, framebuffers and vertex buffers
 * refer to one another.
 */
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GLES/TransformFeedbackSkinningGLES.h"
#include "Runtime/GfxDevice/GLES/GLEnumsGLES.h"
#include "Runtime/GfxDevice/GLES/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/DrawCallPreparationGLES.h"
#include "Runtime/GfxDevice/GLES/DynamicGLES3VBO.h"
#include "Runtime/GfxDevice/GLES/GLES3VBO.h"
#include "Runtime/GfxDevice/GLES/TextureNamesGLES.h"
#include "Runtime/GfxDevice/GLES/TextureUploadGLES.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureIDMap.h"
#include "Runtime/Image/ImageReference.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
// Infinity compares equal to itself, unlike NaN, so SetTexture can test for it with a plain
// comparison and leave the unit's stored bias alone.
constexpr float kNoMipBias = std::numeric_limits<float>::infinity();

// The cast is unchecked, so the surface must come from this device's own creation or wrapping
// functions. A null pointer stays null, which callers rely on for empty attachment slots.
RenderSurfaceGLES30* AsGLES30(RenderSurfaceBase* surface)
{
    return static_cast<RenderSurfaceGLES30*>(surface);
}

// TargetTakesColor uses this to turn down a target whose colour slot holds a depth or stencil
// surface.
bool IsDepthInternalFormat(uint32_t format)
{
    return format == GL_DEPTH_COMPONENT16 || format == GL_DEPTH_COMPONENT24 || format == GL_DEPTH_COMPONENT32F ||
           format == GL_DEPTH24_STENCIL8 || format == GL_DEPTH32F_STENCIL8 || format == GL_STENCIL_INDEX8;
}

// CaptureScreenshot asks this before reading an offscreen target as GL_RGBA with unsigned bytes.
// Float and integer formats are not in the list, so such targets are refused instead of raising a
// GL error.
bool ReadableAsRGBA8(uint32_t format)
{
    static const uint32_t kFormats[] = {GL_RGB8, GL_RGBA4, GL_RGB5_A1, GL_RGBA8, GL_RGB10_A2,
                                        GL_R8,   GL_RG8,   GL_SRGB8,   GL_SRGB8_ALPHA8, GL_RGB565};
    return std::find(std::begin(kFormats), std::end(kFormats), format) != std::end(kFormats);
}

// Slots may be empty: with a count of 2 and colours {null, A} the result is 1. Callers add the
// result to GL_COLOR_ATTACHMENT0, so -1, meaning no colour at all, has to be tested first.
int FirstColorIndex(const FramebufferGLES30& framebuffer)
{
    for (int i = 0; i < std::clamp(framebuffer.attachments.colorCount, 0, 4); ++i)
        if (framebuffer.attachments.colors[i])
            return i;
    return -1;
}

// The default framebuffer reads GL_BACK; the display's framebuffer object
// its first colour attachment.
GLenum BackBufferReadBuffer(const BackBufferGLES30& record)
{
    const FramebufferGLES30* backBuffer = GetBackBufferFramebufferGLES30(record);
    return backBuffer && backBuffer->framebuffer != 0 ? GL_COLOR_ATTACHMENT0 : GL_BACK;
}

// Copies from the bound read framebuffer to the bound draw framebuffer, so callers have to bind
// both and choose the read buffer beforehand. When the source is multisampled, the blit itself
// does the resolve.
void BlitColor(int sx0, int sy0, int sx1, int sy1, int dx0, int dy0, int dx1, int dy1)
{
    gGL->BlitFramebuffer(sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Reads the rectangle of the bound read framebuffer; a multisampled source
// is first resolved into a scratch framebuffer covering (0,0)-(x+w,y+h).
void ReadPixelsResolved(FramebufferManagerGLES30& manager, bool multisampled, uint32_t format, GLenum readBuffer, int x,
                        int y, int width, int height, uint8_t* rgba)
{
    // The read buffer belongs to the framebuffer bound for reading, and both ReadPixels and the
    // blit below take their colour from it.
    gGL->ReadBuffer(readBuffer);
    if (!multisampled)
    {
        gGL->ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return;
    }
    // ES 3.0 demands identical source and destination rectangles when resolving samples, so the
    // wanted region cannot be moved to the origin. With x = 10 and width = 100 the scratch is 110
    // wide and the pixels are then read at x = 10.
    FramebufferGLES30* scratch = GetScratchFramebufferGLES30(manager, format, 0, x + width, y + height);
    static const GLenum kColor0[] = {GL_COLOR_ATTACHMENT0};
    gGL->BindFramebuffer(GL_DRAW_FRAMEBUFFER, scratch->framebuffer);
    gGL->DrawBuffers(1, kColor0);
    BlitColor(0, 0, x + width, y + height, 0, 0, x + width, y + height);
    // The scratch framebuffer is now bound for both reading and drawing and stays so on return;
    // the caller has to bind its own target again.
    gGL->BindFramebuffer(GL_READ_FRAMEBUFFER, scratch->framebuffer);
    gGL->ReadBuffer(GL_COLOR_ATTACHMENT0);
    gGL->ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}
} // namespace

GfxDeviceGLES30::GfxDeviceGLES30()
    : GfxDeviceGLES20(GLES30Variant{}), m_Immediate30(m_State.enabledVertexAttributes, m_DataBuffers),
      m_Skinning(std::make_unique<TransformFeedbackSkinningGLES>(m_DataBuffers))
{
    LogPrintf("Creating OpenGL ES 3.0 graphics device\n");
    m_Renderer = kGfxRendererOpenGLES30;
    InvalidateState();
    m_State.blendState = nullptr;
    m_State.stencilState = nullptr;
    m_State.rasterState = nullptr;
    // SetRenderTargets recognises the back buffer by comparing surface pointers, so a pair of
    // dummy surfaces has to exist even when no display framebuffer is ever adopted.
    SetBackBufferColorSurface(CreateBackBufferColorDummyGLES30(m_BackBuffer));
    SetBackBufferDepthSurface(CreateBackBufferDepthDummyGLES30(m_BackBuffer));
    m_Constructed = true;
}

// Whatever holds buffers from m_DataBuffers gives them up before DestroyAll runs at the end, and
// the display's object names are cleared before the framebuffer manager goes.
GfxDeviceGLES30::~GfxDeviceGLES30()
{
    m_Skinning.reset(); // its programs go while the context is current
    ClearUniformBuffersGLES(m_State.uniformBuffers);
    m_Immediate30.ReleaseBuffers(); // deleted with the pool below
    delete m_DynamicVBO;
    m_DynamicVBO = nullptr;
    ReleaseDisplaySurfaces();
    m_Framebuffers.reset();
    ShutdownRenderSurfacesGLES30(m_BackBuffer);
    // Meshes may outlive the device: their buffers come back to the pool
    // now, to be deleted while this device's context is current.
    ListElement& vbos = GetLiveVBOList();
    // The downcast is unchecked, so every entry of the live list must be a GLES3VBO. The VBO
    // objects themselves survive, since their meshes still own them; just their buffers are handed
    // back.
    for (ListElement* link = vbos.next; link != &vbos; link = link->next)
        static_cast<GLES3VBO*>(static_cast<VBO*>(link))->ReleaseBuffers();
    m_DataBuffers.DestroyAll();
}

// Lets go of the adopted back buffer without deleting the display's objects; with nothing adopted
// it does no harm. m_CurrentFramebuffer is not reset here, so a caller that goes on drawing must
// set it, as AdoptDisplayBackBuffer does.
void GfxDeviceGLES30::ReleaseDisplaySurfaces()
{
    // The display owns the GL objects behind its surfaces, as it made them.
    ManageDepthStencilGLES(m_DepthStencilDeferral, 0, 0, 0);
    for (RenderSurfaceBase* surface : {m_DisplayColor, m_DisplayDepth})
        if (surface && AsGLES30(surface)->kind == kSurfaceRenderbufferGLES30)
            static_cast<RenderBufferGLES30*>(surface)->renderbuffer = 0;
    // The framebuffer name is cleared for the same reason as the renderbuffer names, and before
    // the manager is told to forget the surfaces it is made of.
    if (m_Framebuffers && m_BackBufferFramebuffer)
        m_BackBufferFramebuffer->framebuffer = 0;
    if (m_Framebuffers)
    {
        // The manager must drop its framebuffers for these surfaces before they are freed, or its
        // cache would keep pointers to dead records.
        ForgetSurfaceGLES30(*m_Framebuffers, m_DisplayColor);
        ForgetSurfaceGLES30(*m_Framebuffers, m_DisplayDepth);
    }
    FreeColorSurfaceGLES30(m_DisplayColor);
    FreeDepthSurfaceGLES30(m_DisplayDepth);
    m_DisplayColor = m_DisplayDepth = nullptr;
    m_BackBufferFramebuffer = nullptr;
}

// The previous display surfaces go first, since the fields that hold them are overwritten here.
// The new pair is then wrapped, registered under the display's framebuffer name and made the
// active back buffer.
void GfxDeviceGLES30::AdoptDisplayBackBuffer(uint32_t framebuffer, uint32_t color, uint32_t depth, int width,
                                             int height)
{
    ReleaseDisplaySurfaces();
    // Without a depth buffer the framebuffer is passed as 0, the same value ReleaseDisplaySurfaces
    // passes when the display is let go.
    ManageDepthStencilGLES(m_DepthStencilDeferral, depth != 0 ? framebuffer : 0, width, height);
    m_DisplayColor = WrapColorSurfaceGLES30(nullptr, 0, color, width, height, true, 1, true);
    m_DisplayDepth = WrapDepthSurfaceGLES30(nullptr, 0, depth, width, height, true, 1, true);
    RegisterFramebufferGLES30(*this, m_DisplayColor, m_DisplayDepth, framebuffer);
    SetActiveBackBufferGLES30(*this, m_DisplayColor, m_DisplayDepth);
    // ReleaseDisplaySurfaces cleared m_BackBufferFramebuffer, so this must come after the
    // registration above; taken earlier it would record null.
    m_CurrentFramebuffer = m_BackBufferFramebuffer;
    SetBackBufferDepthFormat(2);
}

// Can be called repeatedly with the same arguments: true comes back when the back buffer was
// adopted anew, false when the present one already matches.
bool GfxDeviceGLES30::UseDisplayBackBuffer(uint32_t framebuffer, uint32_t color, uint32_t depth, int width, int height)
{
    if (HasAdoptedDisplayBackBuffer(framebuffer, width, height))
        return false;
    AdoptDisplayBackBuffer(framebuffer, color, depth, width, height);
    return true;
}

RenderSurfaceBase* GfxDeviceGLES30::WrapDisplaySurface(bool color, uint32_t texture, uint32_t renderbuffer, int width,
                                                       int height, bool highPrecision, int samples)
{
    return color ? WrapColorSurfaceGLES30(nullptr, texture, renderbuffer, width, height, highPrecision, samples, false)
                 : WrapDepthSurfaceGLES30(nullptr, texture, renderbuffer, width, height, highPrecision, samples, false);
}

// Clearing the renderbuffer name, or removing the texture's entry from the ID map, has to come
// before the destroy call, so that the display's object is no longer reachable through the record.
void GfxDeviceGLES30::FreeDisplaySurface(RenderSurfaceBase* surface)
{
    if (!surface)
        return;
    // The display's GL objects stay: only the record and its framebuffers go.
    if (AsGLES30(surface)->kind == kSurfaceRenderbufferGLES30)
        static_cast<RenderBufferGLES30*>(surface)->renderbuffer = 0;
    else if (surface->textureID)
        TextureIDMap::Remove(surface->textureID);
    DestroyRenderSurface(surface);
}

// Also false after ResetDynamicResources, which clears m_BackBufferFramebuffer; the next
// UseDisplayBackBuffer then adopts the display again even if name and size are unchanged.
bool GfxDeviceGLES30::HasAdoptedDisplayBackBuffer(uint32_t framebuffer, int width, int height) const
{
    return m_BackBufferFramebuffer && m_DisplayColor && m_BackBufferFramebuffer->framebuffer == framebuffer &&
           m_DisplayColor->width == width && m_DisplayColor->height == height;
}

// Creates the manager on first use. Code that merely has something to forget tests m_Framebuffers
// instead, so that cleanup does not create an empty manager.
FramebufferManagerGLES30& GfxDeviceGLES30::GetFramebufferManager()
{
    if (!m_Framebuffers)
        m_Framebuffers = std::make_unique<FramebufferManagerGLES30>();
    return *m_Framebuffers;
}

// Clearing m_CurrentFramebuffer makes the next SetRenderTargets bind for certain, because its
// early returns need a known current framebuffer. No framebuffer is bound here.
void GfxDeviceGLES30::InvalidateState()
{
    GfxDeviceGLES20::InvalidateState();
    m_Immediate30.Reset();
    m_CurrentFramebuffer = nullptr;
}

bool GfxDeviceGLES30::BackBufferIsCurrent() const
{
    return !m_CurrentFramebuffer || m_CurrentFramebuffer == m_BackBufferFramebuffer;
}

// A dummy surface has no storage and a depth format cannot take colour, so either one in the first
// filled slot gives false. The back buffer always counts as taking colour.
bool GfxDeviceGLES30::TargetTakesColor() const
{
    if (BackBufferIsCurrent())
        return true;
    const int index = FirstColorIndex(*m_CurrentFramebuffer);
    if (index < 0)
        return false;
    const RenderSurfaceGLES30* color = m_CurrentFramebuffer->attachments.colors[index];
    return color->kind != kSurfaceDummyGLES30 && !IsDepthInternalFormat(color->internalFormat);
}

// With a recorded framebuffer the answer comes from its first colour surface; when none is
// recorded, GL has to be asked.
bool GfxDeviceGLES30::TargetIsMultisampled() const
{
    if (!m_CurrentFramebuffer)
        return BackBufferIsMultisampled();
    const int index = FirstColorIndex(*m_CurrentFramebuffer);
    return index >= 0 && m_CurrentFramebuffer->attachments.colors[index]->samples > 1;
}

// Both queries describe the framebuffer bound for drawing at the moment of the call, so the answer
// is about the back buffer just while that is bound.
bool GfxDeviceGLES30::BackBufferIsMultisampled() const
{
    GLint sampleBuffers = 0, samples = 0;
    gGL->GetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    gGL->GetIntegerv(GL_SAMPLES, &samples);
    return sampleBuffers > 0 || samples > 1;
}

// The rectangle is x, y, width, height, the same order in which BeginFrame reads m_State.viewport.
void GfxDeviceGLES30::ApplyViewport(const int rect[4])
{
    gGL->Viewport(rect[0], rect[1], rect[2], rect[3]);
}

void GfxDeviceGLES30::ApplyScissor(const int rect[4])
{
    gGL->Scissor(rect[0], rect[1], rect[2], rect[3]);
}

void GfxDeviceGLES30::SetTexture(int, int unit, int, TextureID texture, int dimension, float mipBias)
{
    if (unit < 0 || unit >= kMaxTextureUnitsGLES || dimension == 1)
        return;
    // An ID without a GL name leaves the unit as it was: the earlier texture stays bound and the
    // recorded state does not change.
    const GLuint name = static_cast<GLuint>(TextureIDMap::Query(texture));
    if (name == 0)
        return;
    TextureUnitStateGLES& state = m_State.textureUnits[unit];
    // Skips a redundant bind. The recorded name counts just for units below
    // activeTextureUnitCount; entries above it are not taken as bound.
    if (unit < m_State.activeTextureUnitCount && state.boundTexture == static_cast<int>(name))
        return;
    ActivateTextureUnit(unit);
    if (dimension == 2 || dimension == 3 || dimension == 4)
        gGL->BindTexture(GetTextureTargetGLES(dimension), name);
    // The count is one past the highest unit used: with a count of 2, binding unit 5 raises it to
    // 6, while binding unit 0 leaves it at 2.
    m_State.activeTextureUnitCount = std::max(m_State.activeTextureUnitCount, unit + 1);
    state.boundTexture = static_cast<int>(name);
    state.dimension = dimension;
    // A texGen of -1 marks a unit with no mode chosen yet. It gets mode 0 before the masks are
    // refreshed, and a mode set earlier is kept.
    if (state.texGen == -1)
        state.SetTexGen(0);
    RefreshTexGenMasks(unit);
    if (mipBias != kNoMipBias)
        state.mipBias = mipBias;
}

void GfxDeviceGLES30::EnsureConstantBuffer(FastPropertyName name, int byteSize)
{
    CreateUniformBufferGLES(m_State.uniformBuffers, name.index, byteSize);
}

// Registration puts the VBO where the destructor can find it, so its buffers can be taken back
// even if a mesh keeps it longer than the device lives.
VBO* GfxDeviceGLES30::CreateVBO()
{
    auto* vbo = new GLES3VBO(*this, m_DataBuffers);
    RegisterVBO(*vbo);
    return vbo;
}

// Made on first request and owned by the device, which deletes it in the destructor before the
// buffer pool is emptied.
DynamicVBO& GfxDeviceGLES30::GetDynamicVBO()
{
    if (!m_DynamicVBO)
        m_DynamicVBO = new DynamicGLES3VBO(*this, m_DataBuffers);
    return *m_DynamicVBO;
}

// Chooses the surface type from texture, sample count and dimension. Dimension 2 gives a 2D
// surface and 4 a cube; for others the result is null unless kNoStorage asked for a dummy, so
// callers must check.
RenderSurfaceBase* GfxDeviceGLES30::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                             int, int dimension, int format, uint32_t flags)
{
    if (flags & RenderSurfaceBase::kNoStorage)
        return new DummyRenderSurfaceGLES30(width, height, true);
    // The sRGB flag wins over the requested format, which is then ignored.
    const uint32_t internalFormat = (flags & RenderSurfaceBase::kSRGB) ? GL_SRGB8_ALPHA8 : RTFormatToGLES3(format);
    RenderSurfaceGLES30* surface = nullptr;
    // The inner max keeps the upper bound at 1 or more, since std::clamp is undefined when its
    // bounds are reversed. With a limit of 4, a request for 8 samples gives 4 and a request for 0
    // gives 1.
    const int clamped = std::clamp(samples, 1, std::max(GetGraphicsCaps().gles.maxSamples, 1));
    // The test uses the requested count, not the clamped one: a request for 4 samples gets a
    // renderbuffer even on a device limited to 1.
    if (texture != 0 && samples < 2)
    {
        if (dimension == 2)
            surface = new RenderTexture2DGLES30(texture, internalFormat, width, height, false);
        else if (dimension == 4)
            surface = new RenderTextureCubeGLES30(texture, internalFormat, width, height);
    }
    else if (dimension == 2)
        surface = new RenderBufferGLES30(internalFormat, width, height, clamped, 0);
    else if (dimension == 4)
        surface = new RenderBufferCubeGLES30(internalFormat, width, height, clamped);
    if (!surface)
        return nullptr;
    surface->isColor = 1;
    surface->flags = flags;
    // A multisampled surface draws into a renderbuffer, yet it still carries the ID of the texture
    // it was requested for.
    if (texture != 0 && surface->textureID == 0)
        surface->textureID = texture;
    return surface;
}

// A depth format of 0 gives a dummy surface. Unlike the colour version this never returns null,
// because each dimension other than 4 is treated as 2D.
RenderSurfaceBase* GfxDeviceGLES30::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                             int dimension, int depthFormat, uint32_t flags)
{
    if (depthFormat == 0 || (flags & RenderSurfaceBase::kNoStorage))
        return new DummyRenderSurfaceGLES30(width, height, false);
    const bool shadow = (flags & RenderSurfaceBase::kShadowCompare) != 0;
    const uint32_t internalFormat = shadow ? ShadowDepthFormatToGLES3(depthFormat) : DepthFormatToGLES3(depthFormat);
    const int clamped = std::clamp(samples, 1, std::max(GetGraphicsCaps().gles.maxSamples, 1));
    RenderSurfaceGLES30* surface = nullptr;
    if (texture == 0 || samples >= 2)
        surface = dimension == 4 ? static_cast<RenderSurfaceGLES30*>(
                                       new RenderBufferCubeGLES30(internalFormat, width, height, clamped))
                                 : new RenderBufferGLES30(internalFormat, width, height, clamped, 0);
    else
    {
        const GLenum target = dimension == 4 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
        surface = dimension == 4 ? static_cast<RenderSurfaceGLES30*>(
                                       new RenderTextureCubeGLES30(texture, internalFormat, width, height))
                                 : new RenderTexture2DGLES30(texture, internalFormat, width, height, false);
        if (shadow)
        {
            // Sampling then returns the result of a comparison instead of the depth: with
            // GL_LEQUAL a reference of 0.4 passes against a stored 0.5, and 0.6 fails.
            // Renderbuffers cannot be sampled, so this concerns textures alone.
            gGL->TexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            gGL->TexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
    }
    surface->flags = flags;
    return surface;
}

// Back buffer surfaces are ignored, as they are released by their own path. For others the order
// is fixed: stop drawing to the surface, drop the framebuffers that hold it, then delete the
// record.
void GfxDeviceGLES30::DestroyRenderSurface(RenderSurfaceBase* surface)
{
    if (!surface)
        return;
    if (surface == m_BackBufferColor || surface == m_BackBufferDepth)
        return;
    if (m_CurrentFramebuffer && AttachmentsHoldSurfaceGLES30(m_CurrentFramebuffer->attachments, surface))
        BindBackBuffer();
    if (m_Framebuffers)
        ForgetSurfaceGLES30(*m_Framebuffers, surface);
    delete AsGLES30(surface);
}

// Without an adopted framebuffer m_CurrentFramebuffer becomes null here, which BackBufferIsCurrent
// also reads as the back buffer.
void GfxDeviceGLES30::BindBackBuffer()
{
    if (m_BackBufferFramebuffer)
        BindFramebufferGLES30(*m_BackBufferFramebuffer);
    else
        BindBackBufferFramebufferGLES30(m_BackBuffer);
    m_CurrentFramebuffer = m_BackBufferFramebuffer;
}

// Repairs the GL bindings after a readback or grab has bound other framebuffers. GL_FRAMEBUFFER
// sets the read and draw bindings together, and m_CurrentFramebuffer does not change.
void GfxDeviceGLES30::BindCurrentAgain()
{
    const FramebufferGLES30* backBuffer = GetBackBufferFramebufferGLES30(m_BackBuffer);
    const GLuint name = m_CurrentFramebuffer ? m_CurrentFramebuffer->framebuffer
                        : backBuffer         ? backBuffer->framebuffer
                                             : 0;
    gGL->BindFramebuffer(GL_FRAMEBUFFER, name);
}

void GfxDeviceGLES30::SetRenderTargets(int count, RenderSurfaceBase** colors, RenderSurfaceBase* depth, int, int face)
{
    RenderSurfaceBase* first = count > 0 && colors ? colors[0] : nullptr;
    // Both surfaces must be the back buffer's own. Its colour paired with another depth surface is
    // handled as an ordinary attachment set.
    const bool backBuffer = first == m_BackBufferColor && depth == m_BackBufferDepth;
    FramebufferGLES30* target = nullptr;
    if (backBuffer)
    {
        // A null current framebuffer does not count as bound already, since after InvalidateState
        // the real GL binding is unknown.
        if (m_CurrentFramebuffer && m_CurrentFramebuffer == m_BackBufferFramebuffer)
            return;
        BindBackBuffer();
    }
    else
    {
        FramebufferAttachmentsGLES30 set;
        set.colorCount = std::clamp(count, 0, 4);
        for (int i = 0; i < set.colorCount; ++i)
            set.colors[i] = AsGLES30(colors[i]);
        set.depth = AsGLES30(depth);
        set.cubeFace = face;
        target = GetFramebufferGLES30(GetFramebufferManager(), set);
        // Finding the same framebuffer again ends the call early, so neither the blend state reset
        // nor the change counter below is reached.
        if (target == m_CurrentFramebuffer)
            return;
        BindFramebufferGLES30(*target);
        m_CurrentFramebuffer = target;
    }
    // A new target may take colour differently: the colour mask is decided again.
    m_State.blendState = nullptr;
    ++GetFrameStats().counters.renderTargetChanges;
}

// Gives each surface a framebuffer of its own and blits one to the other. The destination's size
// is used for both rectangles, as a multisampled source needs equal ones; afterwards the current
// target is bound again.
void GfxDeviceGLES30::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    if (!source || !destination)
        return;
    FramebufferManagerGLES30& manager = GetFramebufferManager();
    FramebufferAttachmentsGLES30 from, to;
    from.colorCount = to.colorCount = 1;
    from.colors[0] = AsGLES30(source);
    to.colors[0] = AsGLES30(destination);
    FramebufferGLES30* read = GetFramebufferGLES30(manager, from);
    FramebufferGLES30* draw = GetFramebufferGLES30(manager, to);
    gGL->BindFramebuffer(GL_READ_FRAMEBUFFER, read->framebuffer);
    gGL->BindFramebuffer(GL_DRAW_FRAMEBUFFER, draw->framebuffer);
    BlitColor(0, 0, destination->width, destination->height, 0, 0, destination->width, destination->height);
    gGL->BindFramebuffer(GL_FRAMEBUFFER, m_CurrentFramebuffer ? m_CurrentFramebuffer->framebuffer : 0);
}

// Copies depth from the current target into the given surface, and does nothing without one. The
// colour surface is merely attached to the destination framebuffer; the blit mask carries depth
// alone.
void GfxDeviceGLES30::ResolveDepthIntoTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (!depth)
        return;
    FramebufferAttachmentsGLES30 set;
    set.colorCount = color ? 1 : 0;
    set.colors[0] = AsGLES30(color);
    set.depth = AsGLES30(depth);
    FramebufferGLES30* target = GetFramebufferGLES30(GetFramebufferManager(), set);
    const GLuint current = m_CurrentFramebuffer ? m_CurrentFramebuffer->framebuffer : 0;
    RestoreDepthStencilGLES(m_DepthStencilDeferral); // the blit reads it
    // The read buffer is part of a framebuffer's own state, so the target has to be bound for
    // reading while it is set to GL_NONE. The read binding then moves to the current target, the
    // real source of the blit.
    gGL->BindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    gGL->ReadBuffer(GL_NONE);
    gGL->BindFramebuffer(GL_READ_FRAMEBUFFER, current);
    gGL->BindFramebuffer(GL_DRAW_FRAMEBUFFER, target->framebuffer);
    // GL accepts no filter but GL_NEAREST for a depth blit.
    gGL->BlitFramebuffer(0, 0, depth->width, depth->height, 0, 0, depth->width, depth->height, GL_DEPTH_BUFFER_BIT,
                         GL_NEAREST);
    gGL->BindFramebuffer(GL_FRAMEBUFFER, current);
}

// A surface attached to the current framebuffer is invalidated at once; one that is not gets a
// pending mark in its record. The array has room for the worst case of four colour slots and one
// depth slot.
void GfxDeviceGLES30::DiscardContents(RenderSurfaceBase*& surface)
{
    if (!surface)
        return;
    GLenum attachments[5];
    int count = 0;
    if (m_CurrentFramebuffer)
    {
        const FramebufferAttachmentsGLES30& set = m_CurrentFramebuffer->attachments;
        for (int i = 0; i < std::clamp(set.colorCount, 0, 4); ++i)
            if (set.colors[i] == AsGLES30(surface))
                attachments[count++] = GL_COLOR_ATTACHMENT0 + i;
        if (set.depth == AsGLES30(surface))
            attachments[count++] = GL_DEPTH_STENCIL_ATTACHMENT;
    }
    if (count > 0)
        gGL->InvalidateFramebuffer(GL_FRAMEBUFFER, count, attachments);
    else
        AsGLES30(surface)->invalidatePending |= 1;
}

// With an adopted display framebuffer just slot 0 exists, and it returns the pointer that
// SetRenderTargets recognises as the back buffer. When no framebuffer is recorded the result is
// null, even though the back buffer is then the target.
RenderSurfaceBase* GfxDeviceGLES30::GetActiveRenderColorSurface(int index)
{
    if (!m_CurrentFramebuffer)
        return nullptr;
    if (m_CurrentFramebuffer == m_BackBufferFramebuffer)
        return index == 0 ? m_BackBufferColor : nullptr;
    return GetColorAttachmentGLES30(*m_CurrentFramebuffer, index);
}

RenderSurfaceBase* GfxDeviceGLES30::GetActiveRenderDepthSurface()
{
    if (!m_CurrentFramebuffer)
        return nullptr;
    if (m_CurrentFramebuffer == m_BackBufferFramebuffer)
        return m_BackBufferDepth;
    return GetDepthAttachmentGLES30(*m_CurrentFramebuffer);
}

void GfxDeviceGLES30::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width,
                                      int height, int format, int mipCount, uint32_t, int skipMipLevels, int,
                                      int colorSpace)
{
    UploadTexture2DGLES3(*this, texture, dimension, data, width, height, format, mipCount, skipMipLevels, colorSpace);
    // Opacity is worked out from the complete image, which is at hand here along with its size.
    RecordTextureOpacity(texture, dimension, data, dataSize, width, height, format, mipCount, skipMipLevels);
}

void GfxDeviceGLES30::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int, int mipLevel, int x, int y,
                                             int width, int height, int format, int)
{
    UploadTextureSubData2DGLES3(*this, texture, data, mipLevel, x, y, width, height, format);
    // A partial update says nothing about the texels outside its rectangle, so an opacity recorded
    // earlier can no longer be relied on.
    m_TextureOpacity.Forget(texture);
}

void GfxDeviceGLES30::UploadTextureCube(TextureID texture, const uint8_t* data, int, int faceDataSize, int size,
                                        int format, int mipCount, uint32_t, int colorSpace)
{
    UploadTextureCubeGLES3(*this, texture, data, faceDataSize, size, format, mipCount, colorSpace);
}

void GfxDeviceGLES30::UploadTexture3D(TextureID texture, const uint8_t* data, int, int width, int height, int depth,
                                      int format, int mipCount, uint32_t)
{
    UploadTexture3DGLES3(*this, texture, data, width, height, depth, format, mipCount);
}

void GfxDeviceGLES30::DeleteTexture(TextureID texture)
{
    GfxDeviceGLES20::DeleteTexture(texture);
    if (GetGraphicsCaps().gles.flushBeforeTransformFeedback)
    {
        GLuint unused = 0;
        gGL->GenTextures(1, &unused);
    }
}

// Null means the device cannot skin this way; the skinning methods below accept that null. The
// object is allocated under kMemGfxDevice and must be freed through DeleteGPUSkinningInfo, which
// uses the same label.
GPUSkinningInfo* GfxDeviceGLES30::CreateGPUSkinningInfo()
{
    if (!GetGraphicsCaps().gles.hasTransformFeedbackSkinning)
        return nullptr;
    return new (kMemGfxDevice, true, 16, __FILE__, __LINE__) TransformFeedbackSkinningInfo(*this, *m_Skinning);
}

void GfxDeviceGLES30::DeleteGPUSkinningInfo(GPUSkinningInfo* info) { DeleteWithLabel(info, kMemGfxDevice); }

// The last call of a frame may come with no info of its own; skinning queued by earlier calls
// still has to run then.
void GfxDeviceGLES30::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame)
{
    if (info)
        info->Skin(lastThisFrame);
    else if (lastThisFrame)
        m_Skinning->RunPending();
}

void GfxDeviceGLES30::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertexData, const void* boneWeights,
                                           bool force)
{
    if (info)
        info->UploadSourceData(vertexData, boneWeights, force);
}

void GfxDeviceGLES30::UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses)
{
    if (info)
        info->UploadBonePoses(boneCount, poses);
}

void GfxDeviceGLES30::BeginFrame()
{
    m_InsideFrame = true;
    // The rest of the method clears the back buffer at the start of the frame, on devices whose
    // caps ask for it.
    if (!GetGraphicsCaps().gles.clearOnBind)
        return;
    if (!(m_CurrentFramebuffer && m_CurrentFramebuffer == m_BackBufferFramebuffer))
        BindBackBuffer();
    // An enabled scissor test would limit the clear to the scissor rectangle, so it is turned off
    // here and on again afterwards.
    const bool scissor = m_State.scissorEnabled != 0;
    if (scissor)
        gGL->Disable(GL_SCISSOR_TEST);
    gGL->Viewport(0, 0, 4096, 4096);
    gGL->ClearColor(0, 0, 0, 1);
    gGL->ClearStencil(0);
    gGL->ClearDepthf(1.0f);
    uint32_t bits = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    // The deferral is given the mask and the clear values before Clear uses the mask. The 1.0 and
    // 0 must agree with the ClearDepthf and ClearStencil values set above.
    DeferDepthStencilClearGLES(m_DepthStencilDeferral, bits, 1.0f, 0);
    gGL->Clear(bits);
    // The viewport set for the clear would otherwise stay in force while m_State still holds the
    // earlier one.
    gGL->Viewport(m_State.viewport[0], m_State.viewport[1], m_State.viewport[2], m_State.viewport[3]);
    if (scissor)
        gGL->Enable(GL_SCISSOR_TEST);
}

void GfxDeviceGLES30::EndFrame()
{
    // An offscreen target that is still bound at the end of the frame keeps its depth.
    if (BackBufferIsCurrent())
    {
        const GLenum depth[] = {GL_DEPTH_ATTACHMENT};
        gGL->InvalidateFramebuffer(GL_FRAMEBUFFER, 1, depth);
    }
    m_DataBuffers.NewFrame();
    m_InsideFrame = false;
}

// Used when GL names have lost their meaning, as after a lost context: records are forgotten, not
// deleted, because the same numbers may belong to new objects. The pool must forget first, so that
// the recreated VBOs do not get stale buffers from it.
void GfxDeviceGLES30::ResetDynamicResources()
{
    m_DataBuffers.ForgetAll();
    m_Immediate30.ForgetBuffers();
    RecreateAllVBOs();
    ClearFixedFunctionCachesGLES(m_FixedFunctionCaches);
    m_Immediate.ForgetIndexBuffer();
    if (m_Framebuffers)
        ForgetAllFramebuffersGLES30(*m_Framebuffers);
    // This pointed to one of the framebuffers just forgotten. InvalidateState below clears
    // m_CurrentFramebuffer, which may have done the same.
    m_BackBufferFramebuffer = nullptr;
    InvalidateState();
}

// Fills rgba with width * height * 4 bytes, which the caller must provide; GL delivers the bottom
// row first. False is returned when an offscreen target has no colour surface or an unreadable
// format.
bool GfxDeviceGLES30::CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba)
{
    FramebufferManagerGLES30& manager = GetFramebufferManager();
    if (m_CurrentFramebuffer && m_CurrentFramebuffer != m_BackBufferFramebuffer)
    {
        const int index = FirstColorIndex(*m_CurrentFramebuffer);
        const RenderSurfaceGLES30* color = index >= 0 ? m_CurrentFramebuffer->attachments.colors[index] : nullptr;
        if (!color || !ReadableAsRGBA8(color->internalFormat))
        {
            ErrorString("Active FBO is not compatible with screenshots");
            return false;
        }
        ReadPixelsResolved(manager, color->samples > 1, color->internalFormat, GL_COLOR_ATTACHMENT0 + index, x, y,
                           width, height, rgba);
        // A multisampled read leaves the scratch framebuffer bound; after a direct read this bind
        // changes nothing.
        BindCurrentAgain();
        return true;
    }
    const bool multisampled = BackBufferIsMultisampled();
    // The format is needed for the scratch framebuffer alone. Without multisampling
    // ReadPixelsResolved returns before using it, so 0 will do.
    const uint32_t format = multisampled ? GetBackBufferFormatGLES3() : 0;
    ReadPixelsResolved(manager, multisampled, format, BackBufferReadBuffer(m_BackBuffer), x, y,
                       width, height, rgba);
    if (multisampled)
    {
        BindCurrentAgain();
        gGL->ReadBuffer(BackBufferReadBuffer(m_BackBuffer));
    }
    return true;
}

bool GfxDeviceGLES30::ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY)
{
    // Pixels can go straight into the image when its rows are packed like the read: a 256 pixel
    // wide read needs rows of exactly 1024 bytes. This path writes height rows from destY on, so
    // the image must have that many left.
    if (image.GetFormat() == kTexFormatRGBA32 && destX == 0 && image.GetRowBytes() == width * 4)
        return CaptureScreenshot(x, y, width, height, image.GetRowPtr(destY));
    // The cast comes first so that the product is formed in size_t: 32768 by 32768 pixels take 4
    // GiB, which would overflow an int.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    if (!CaptureScreenshot(x, y, width, height, pixels.data()))
        return false;
    // The source image is built over the vector's memory, so pixels has to stay alive until the
    // blit is done.
    const ImageReference source(width, height, width * 4, kTexFormatRGBA32, pixels.data());
    image.BlitImageAt(destX, destY, source);
    return true;
}

// Copies a rectangle of the current target to the origin of a single-sampled surface. It takes one
// of three routes: a direct texture copy, a single blit, or two blits through a scratch
// framebuffer.
void GfxDeviceGLES30::GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase*, int x, int y, int width,
                                            int height)
{
    if (!color)
        return;
    if (color->samples >= 2)
    {
        ErrorString("GrabIntoRenderTexture(): Grabbing to MSAA RenderSurfaces is not supported");
        return;
    }
    const bool fromBackBuffer = BackBufferIsCurrent();
    // The index stays -1 for the back buffer, which keeps source null; each later use of source is
    // therefore guarded by fromBackBuffer.
    const int index = fromBackBuffer ? -1 : FirstColorIndex(*m_CurrentFramebuffer);
    const RenderSurfaceGLES30* source = index >= 0 ? m_CurrentFramebuffer->attachments.colors[index] : nullptr;
    if (!fromBackBuffer && !source)
        return;
    const bool multisampled = fromBackBuffer ? BackBufferIsMultisampled() : source->samples > 1;
    RenderSurfaceGLES30* destination = AsGLES30(color);
    // A single-sampled back buffer can be copied into a 2D texture without a framebuffer for the
    // destination. CopyTexSubImage2D writes to the texture bound on the active unit, hence the
    // SetTexture call before it.
    if (fromBackBuffer && !multisampled && destination->kind == kSurfaceTexture2DGLES30)
    {
        SetTexture(kShaderFragment, 0, 0, destination->textureID, 2, kNoMipBias);
        gGL->CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
        return;
    }
    FramebufferManagerGLES30& manager = GetFramebufferManager();
    FramebufferAttachmentsGLES30 set;
    set.colorCount = 1;
    set.colors[0] = destination;
    FramebufferGLES30* target = GetFramebufferGLES30(manager, set);

    const uint32_t sourceFormat = fromBackBuffer ? GetBackBufferFormatGLES3() : source->internalFormat;
    // The back buffer is copied just as far as the rectangle reaches: with x = 100, y = 50, width
    // = 200 and height = 100 the scratch is 300 by 150, and the region (100,50)-(300,150) then
    // lands at (0,0)-(200,100).
    const int sourceWidth = fromBackBuffer ? x + width : source->width;
    const int sourceHeight = fromBackBuffer ? y + height : source->height;
    gGL->ReadBuffer(fromBackBuffer ? BackBufferReadBuffer(m_BackBuffer)
                                   : GL_COLOR_ATTACHMENT0 + index);
    if (sourceFormat != destination->internalFormat || x != 0 || y != 0)
    {
        // Formats or offsets a multisampled blit cannot take: copy the
        // source whole first.
        FramebufferGLES30* scratch = GetScratchFramebufferGLES30(manager, sourceFormat, 0, sourceWidth, sourceHeight);
        gGL->BindFramebuffer(GL_DRAW_FRAMEBUFFER, scratch->framebuffer);
        BlitColor(0, 0, sourceWidth, sourceHeight, 0, 0, sourceWidth, sourceHeight);
        gGL->BindFramebuffer(GL_READ_FRAMEBUFFER, scratch->framebuffer);
        gGL->ReadBuffer(GL_COLOR_ATTACHMENT0);
    }
    gGL->BindFramebuffer(GL_DRAW_FRAMEBUFFER, target->framebuffer);
    // The read side is the scratch if one was needed, else the source itself. In that second case
    // x and y are 0, so both rectangles are equal, as a multisampled source requires.
    BlitColor(x, y, x + width, y + height, 0, 0, width, height);
    BindCurrentAgain();
    gGL->ReadBuffer(GL_COLOR_ATTACHMENT0);
}

// Returns null after reporting the display's error if the display cannot be set up. The caps are
// filled before the device exists, because its methods consult them.
GfxDevice* CreateGfxDeviceGLES30()
{
    if (!InitMainDisplayForGLES())
    {
        ErrorString(GetMainDisplayError());
        return nullptr;
    }
    InitDeviceCapsGLES30(GetGraphicsCaps());
    auto* device = new (kMemGfxDevice, true, 16, __FILE__, __LINE__) GfxDeviceGLES30();
    const MainDisplayBackBuffer& display = GetMainDisplayBackBuffer();
    // A framebuffer of 0 means the display has no framebuffer object of its own; the device then
    // keeps the dummy surfaces from its constructor and nothing is adopted.
    if (display.framebuffer != 0)
        device->AdoptDisplayBackBuffer(display.framebuffer, display.colorBuffer, display.depthStencilBuffer,
                                       display.width, display.height);
    return device;
}
