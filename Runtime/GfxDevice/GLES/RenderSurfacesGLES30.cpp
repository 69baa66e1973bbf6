/*
 * Makes the OpenGL ES 3.0 render surfaces (textures, cube maps, renderbuffers and dummies without
 * a GL object) and the framebuffers that join them. A set of attachments is the cache key:
 * GetFramebufferGLES30 looks it up in the manager and on a miss has the surfaces attach themselves
 * to a new framebuffer, which BindFramebufferGLES30 later binds with its draw buffers and pending
 * invalidations. Keys compare surfaces by address, so a surface has to leave the cache through
 * ForgetSurfaceGLES30 before its memory is reused. The display hooks wrap or register GL objects
 * made elsewhere and record one colour and depth pair as the back buffer.
 */
#include "Runtime/GfxDevice/GLES/RenderSurfacesGLES30.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES/TextureNamesGLES.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

namespace
{
// Passed as the mip bias by BindOnUnit0, whose binds serve to define storage and not to sample.
constexpr float kNoMipBias = std::numeric_limits<float>::infinity();

// Works because the six face enums are consecutive, in the order +X, -X, +Y, -Y, +Z, -Z: face 3
// gives the -Y target. The clamp turns -1 into +X, so a set that names no face still attaches a
// valid one.
GLenum CubeFaceTarget(int face)
{
    return GL_TEXTURE_CUBE_MAP_POSITIVE_X + std::clamp(face, 0, 5);
}

// Decides whether AttachAsDepth also fills the stencil attachment point; the formats with depth
// alone answer false.
bool HasStencil(uint32_t internalFormat)
{
    return internalFormat == GL_DEPTH24_STENCIL8 || internalFormat == GL_DEPTH32F_STENCIL8;
}

// Texture attachments at depth, and stencil too for packed formats.
template <typename AttachAt>
void AttachAsDepth(uint32_t internalFormat, AttachAt attach)
{
    attach(GL_DEPTH_ATTACHMENT);
    if (HasStencil(internalFormat))
        attach(GL_STENCIL_ATTACHMENT);
}

// Looked up at each use instead of being stored in the surface, so an attach sees the name the ID
// maps to at that moment. Callers treat 0 as no texture.
GLuint TextureName(TextureID texture)
{
    return static_cast<GLuint>(TextureIDMap::Query(texture));
}

// Allocates level 0 only, with undefined contents because no pixels are passed. It acts on the
// texture bound to the active unit, so BindOnUnit0 has to come first, and the format has to be one
// that GetGLES3FormatAndType knows, since an unknown one yields 0 for both values.
void DefineTexture(GLenum target, uint32_t internalFormat, int width, int height)
{
    uint32_t format = 0, type = 0;
    GetGLES3FormatAndType(internalFormat, format, type);
    gGL->TexImage2D(target, 0, static_cast<GLint>(internalFormat), width, height, 0, format, type, nullptr);
}

// Through the device when there is one, so that its unit records forget
// the name.
void DeleteSurfaceTexture(TextureID texture)
{
    if (GfxDevice* device = GetRealGfxDevice())
    {
        device->DeleteTexture(texture);
        return;
    }
    // Without a device the name is deleted directly, and the mapping goes with it so that the ID
    // cannot resolve to a deleted name.
    const GLuint name = TextureName(texture);
    if (name == 0)
        return;
    gGL->DeleteTextures(1, &name);
    TextureIDMap::Remove(texture);
}

// Leaves the texture bound for the TexImage2D calls that follow. With a device the bind goes
// through SetTexture, which keeps the device's own record of unit 0 in step with GL; dimension 4
// is a cube map and other values are two-dimensional.
void BindOnUnit0(TextureID texture, int dimension)
{
    if (GfxDevice* device = GetRealGfxDevice())
    {
        device->SetTexture(kShaderFragment, 0, 0, texture, dimension, kNoMipBias);
        return;
    }
    gGL->ActiveTexture(GL_TEXTURE0);
    gGL->BindTexture(dimension == 4 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, TextureName(texture));
}

const char* FramebufferStatusName(GLenum status)
{
    switch (status)
    {
    case GL_FRAMEBUFFER_COMPLETE: return "COMPLETE";
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: return "INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: return "INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS: return "INCOMPLETE_DIMENSIONS";
    case GL_FRAMEBUFFER_UNSUPPORTED: return "UNSUPPORTED";
    default: return "unknown error";
    }
}

// Makes the record for a set. An existing value of -1 asks for a new framebuffer, while any other
// value is taken as a ready GL name; 0 is therefore a valid name, the default framebuffer, and the
// 64-bit type leaves room for -1 beside every 32-bit name.
FramebufferGLES30* BuildFramebuffer(const FramebufferAttachmentsGLES30& set, int64_t existing)
{
    auto* record = new FramebufferGLES30;
    record->attachments = set;
    if (existing != -1)
    {
        record->framebuffer = static_cast<uint32_t>(existing);
        return record;
    }
    // The caller's binding is saved here and put back at the end, so a cache miss in the middle of
    // rendering does not change the current target.
    GLint previous = 0;
    gGL->GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    gGL->GenFramebuffers(1, &record->framebuffer);
    gGL->BindFramebuffer(GL_FRAMEBUFFER, record->framebuffer);
    // Dummies stand for the default framebuffer's buffers and have nothing to attach.
    for (int i = 0; i < set.colorCount && i < 4; ++i)
        if (set.colors[i] && set.colors[i]->kind != kSurfaceDummyGLES30)
            set.colors[i]->AttachColor(i, set.cubeFace);
    if (set.depth)
        set.depth->AttachDepth(set.cubeFace);
    // An incomplete framebuffer is logged but its record is still returned and cached, so the
    // error appears once per set and not on every lookup.
    const GLenum status = gGL->CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        // The longest status name gives 29 + 29 = 58 characters, well within the buffer.
        char message[96];
        std::snprintf(message, sizeof(message), "Framebuffer is not complete: %s", FramebufferStatusName(status));
        ErrorString(message);
    }
    gGL->BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return record;
}

// A name of 0 is the default framebuffer or one cleared by ForgetAllFramebuffersGLES30, so no GL
// call is made for it.
void DestroyFramebufferRecord(FramebufferGLES30* record)
{
    if (record->framebuffer != 0)
        gGL->DeleteFramebuffers(1, &record->framebuffer);
    delete record;
}

// Null when the real device is not an OpenGL ES 3.0 one.
GfxDeviceGLES30* DeviceGLES30()
{
    GfxDevice* device = GetRealGfxDevice();
    if (!device || device->GetRenderer() != kGfxRendererOpenGLES30)
        return nullptr;
    return static_cast<GfxDeviceGLES30*>(device);
}

// Builds the key for a display pair. RegisterFramebufferGLES30 and SetBackBufferSurfacesGLES30
// both use it, which is what lets the second find the framebuffer stored by the first. Both
// surfaces must really be RenderSurfaceGLES30 objects, because the casts are unchecked.
FramebufferAttachmentsGLES30 BackBufferSet(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    FramebufferAttachmentsGLES30 set;
    set.colorCount = 1;
    set.colors[0] = static_cast<RenderSurfaceGLES30*>(color);
    set.depth = static_cast<RenderSurfaceGLES30*>(depth);
    return set;
}
} // namespace

// With withoutStorage set, the ID already maps to a texture that has its own storage, as when
// WrapSurfaceGLES30 wraps a display texture; defining it again would replace its contents.
// Otherwise a name is ensured first, then bound, then given storage, and each step needs the one
// before.
RenderTexture2DGLES30::RenderTexture2DGLES30(TextureID texture, uint32_t format, int w, int h, bool withoutStorage)
{
    kind = kSurfaceTexture2DGLES30;
    internalFormat = format;
    textureID = texture;
    width = w;
    height = h;
    samples = 1;
    if (withoutStorage)
        return;
    EnsureTextureNameGLES(texture);
    BindOnUnit0(texture, 2);
    DefineTexture(GL_TEXTURE_2D, format, w, h);
}

RenderTexture2DGLES30::~RenderTexture2DGLES30()
{
    DeleteSurfaceTexture(textureID);
}

// The face argument has no meaning for a two-dimensional texture and is ignored.
void RenderTexture2DGLES30::AttachColor(int index, int)
{
    gGL->FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + index, GL_TEXTURE_2D, TextureName(textureID), 0);
}

void RenderTexture2DGLES30::AttachDepth(int)
{
    const GLuint name = TextureName(textureID);
    AttachAsDepth(internalFormat,
                  [&](GLenum at) { gGL->FramebufferTexture2D(GL_FRAMEBUFFER, at, GL_TEXTURE_2D, name, 0); });
}

// Defines all six faces with one format and size, since a cube map is complete only when its faces
// agree. ES requires them to be square, so w and h should be equal.
RenderTextureCubeGLES30::RenderTextureCubeGLES30(TextureID texture, uint32_t format, int w, int h)
{
    kind = kSurfaceTextureCubeGLES30;
    internalFormat = format;
    textureID = texture;
    width = w;
    height = h;
    samples = 1;
    EnsureTextureNameGLES(texture);
    BindOnUnit0(texture, 4);
    for (int face = 0; face < 6; ++face)
        DefineTexture(CubeFaceTarget(face), format, w, h);
}

RenderTextureCubeGLES30::~RenderTextureCubeGLES30()
{
    DeleteSurfaceTexture(textureID);
}

void RenderTextureCubeGLES30::AttachColor(int index, int face)
{
    gGL->FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + index, CubeFaceTarget(face),
                              TextureName(textureID), 0);
}

void RenderTextureCubeGLES30::AttachDepth(int face)
{
    const GLuint name = TextureName(textureID);
    AttachAsDepth(internalFormat,
                  [&](GLenum at) { gGL->FramebufferTexture2D(GL_FRAMEBUFFER, at, CubeFaceTarget(face), name, 0); });
}

// A non-zero existing name is adopted as it is, without allocating storage; format, size and
// samples are then only recorded and must describe the real buffer. From then on the destructor
// deletes an adopted name just like a generated one.
RenderBufferGLES30::RenderBufferGLES30(uint32_t format, int w, int h, int sampleCount, uint32_t existing)
{
    kind = kSurfaceRenderbufferGLES30;
    internalFormat = format;
    width = w;
    height = h;
    samples = std::max(sampleCount, 1);
    if (existing != 0)
    {
        renderbuffer = existing;
        return;
    }
    gGL->GenRenderbuffers(1, &renderbuffer);
    gGL->BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // Counts of 0 and 1 both take plain storage and are recorded as 1 sample; a count of 4
    // allocates 4 samples, though GL may round it up.
    if (sampleCount >= 2)
        gGL->RenderbufferStorageMultisample(GL_RENDERBUFFER, sampleCount, format, w, h);
    else
        gGL->RenderbufferStorage(GL_RENDERBUFFER, format, w, h);
}

RenderBufferGLES30::~RenderBufferGLES30()
{
    // The name is 0 after ForgetAllFramebuffersGLES30 has cleared it for a lost context, and then
    // GL is not called.
    if (renderbuffer != 0)
        gGL->DeleteRenderbuffers(1, &renderbuffer);
}

void RenderBufferGLES30::AttachColor(int index, int)
{
    gGL->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + index, GL_RENDERBUFFER, renderbuffer);
}

void RenderBufferGLES30::AttachDepth(int)
{
    AttachAsDepth(internalFormat,
                  [&](GLenum at) { gGL->FramebufferRenderbuffer(GL_FRAMEBUFFER, at, GL_RENDERBUFFER, renderbuffer); });
}

// A renderbuffer holds a single image, so a cube is made of six separate ones, owned here and
// deleted together. Attaching picks the buffer of the requested face.
RenderBufferCubeGLES30::RenderBufferCubeGLES30(uint32_t format, int w, int h, int sampleCount)
{
    kind = kSurfaceRenderbufferCubeGLES30;
    internalFormat = format;
    width = w;
    height = h;
    samples = std::max(sampleCount, 1);
    for (RenderBufferGLES30*& face : faces)
        face = new RenderBufferGLES30(format, w, h, sampleCount, 0);
}

RenderBufferCubeGLES30::~RenderBufferCubeGLES30()
{
    for (RenderBufferGLES30* face : faces)
        delete face;
}

void RenderBufferCubeGLES30::AttachColor(int index, int face)
{
    // A face outside 0 to 5 is clamped, as CubeFaceTarget does for textures, so -1 selects the
    // first buffer.
    faces[std::clamp(face, 0, 5)]->AttachColor(index, face);
}

void RenderBufferCubeGLES30::AttachDepth(int face)
{
    faces[std::clamp(face, 0, 5)]->AttachDepth(face);
}

// Carries only size and flags. The back-buffer dummies start at 0 by 0 and receive their size in
// SetBackBufferSurfacesGLES30.
DummyRenderSurfaceGLES30::DummyRenderSurfaceGLES30(int w, int h, bool color)
{
    kind = kSurfaceDummyGLES30;
    width = w;
    height = h;
    samples = 1;
    isColor = color;
}

// Strict ordering for the framebuffer map: colour count, depth address and face first, then the
// colour addresses in slot order. Two sets are equal only when all of these match, so the same
// texture drawn through faces 0 and 1 gets two framebuffers.
bool FramebufferAttachmentsLessGLES30::operator()(const FramebufferAttachmentsGLES30& a,
                                                  const FramebufferAttachmentsGLES30& b) const
{
    auto head = [](const FramebufferAttachmentsGLES30& s) {
        // Addresses are compared as integers because the built-in < on pointers to unrelated
        // objects has no specified result.
        return std::make_tuple(s.colorCount, reinterpret_cast<uintptr_t>(s.depth), s.cubeFace);
    };
    if (head(a) != head(b))
        return head(a) < head(b);
    // Both counts are equal by now, so a's count serves for both. Slots at or beyond it do not
    // take part, and leftover pointers there cannot split the cache.
    for (int i = 0; i < std::clamp(a.colorCount, 0, 4); ++i)
        if (a.colors[i] != b.colors[i])
            return reinterpret_cast<uintptr_t>(a.colors[i]) < reinterpret_cast<uintptr_t>(b.colors[i]);
    return false;
}

FramebufferManagerGLES30::~FramebufferManagerGLES30()
{
    DestroyAllFramebuffersGLES30(*this);
}

// The manager owns the returned record, which stays valid until one of its surfaces is forgotten
// or the whole cache is destroyed. The existing name counts only on a miss: when the set is
// already cached, the earlier record is returned unchanged.
FramebufferGLES30* GetFramebufferGLES30(FramebufferManagerGLES30& manager, const FramebufferAttachmentsGLES30& set,
                                        int64_t existing)
{
    auto found = manager.framebuffers.find(set);
    if (found != manager.framebuffers.end())
        return found->second;
    FramebufferGLES30* record = BuildFramebuffer(set, existing);
    manager.framebuffers.emplace(record->attachments, record);
    return record;
}

RenderBufferGLES30* GetScratchRenderbufferGLES30(FramebufferManagerGLES30& manager, uint32_t internalFormat,
                                                 int width, int height)
{
    // The lookup inserts a null entry for a new key, and the reference lets the new buffer be
    // stored in place. Equal format and size always give the same buffer, so its contents are
    // shared by everyone who asks for it.
    RenderBufferGLES30*& buffer = manager.scratch[{internalFormat, width, height}];
    if (!buffer)
        buffer = new RenderBufferGLES30(internalFormat, width, height, 1, 0);
    return buffer;
}

// A format of 0 leaves that side out. The scratch buffers keep their addresses between calls, so
// repeating a request builds the same key and hits the framebuffer cache.
FramebufferGLES30* GetScratchFramebufferGLES30(FramebufferManagerGLES30& manager, uint32_t colorFormat,
                                               uint32_t depthFormat, int width, int height)
{
    FramebufferAttachmentsGLES30 set;
    if (colorFormat != 0)
    {
        set.colorCount = 1;
        set.colors[0] = GetScratchRenderbufferGLES30(manager, colorFormat, width, height);
    }
    if (depthFormat != 0)
        set.depth = GetScratchRenderbufferGLES30(manager, depthFormat, width, height);
    return GetFramebufferGLES30(manager, set);
}

// Compares addresses only and does not read the surface. Null answers false, so empty slots in a
// set never count as a match.
bool AttachmentsHoldSurfaceGLES30(const FramebufferAttachmentsGLES30& set, const RenderSurfaceBase* surface)
{
    if (!surface)
        return false;
    if (set.depth && static_cast<const RenderSurfaceBase*>(set.depth) == surface)
        return true;
    for (int i = 0; i < std::clamp(set.colorCount, 0, 4); ++i)
        if (set.colors[i] && static_cast<const RenderSurfaceBase*>(set.colors[i]) == surface)
            return true;
    return false;
}

// Drops every framebuffer that uses the surface, such as all six entries of a cube map drawn face
// by face. An entry left behind could match a later surface allocated at the same address and bind
// a framebuffer with the old attachments.
void ForgetSurfaceGLES30(FramebufferManagerGLES30& manager, const RenderSurfaceBase* surface)
{
    for (auto it = manager.framebuffers.begin(); it != manager.framebuffers.end();)
    {
        if (!AttachmentsHoldSurfaceGLES30(it->first, surface))
        {
            ++it;
            continue;
        }
        DestroyFramebufferRecord(it->second);
        // Erasing returns the next entry, so the iterator moves forward only on the branch that
        // keeps its entry.
        it = manager.framebuffers.erase(it);
    }
}

// Null for an index outside the set's colour count as well as for an empty slot.
RenderSurfaceGLES30* GetColorAttachmentGLES30(const FramebufferGLES30& framebuffer, int index)
{
    return index >= 0 && index < framebuffer.attachments.colorCount && index < 4 ? framebuffer.attachments.colors[index]
                                                                                  : nullptr;
}

RenderSurfaceGLES30* GetDepthAttachmentGLES30(const FramebufferGLES30& framebuffer)
{
    return framebuffer.attachments.depth;
}

// Frees the framebuffers and the scratch buffers, which belong to the manager. Other surfaces
// named in the sets belong to their creators and are left alone.
void DestroyAllFramebuffersGLES30(FramebufferManagerGLES30& manager)
{
    for (auto& entry : manager.framebuffers)
        DestroyFramebufferRecord(entry.second);
    manager.framebuffers.clear();
    for (auto& entry : manager.scratch)
        delete entry.second;
    manager.scratch.clear();
}

// For a lost context, whose names are already gone. Setting them to 0 first makes the shared
// cleanup free the records without GL calls; deleting the old numbers could hit new objects that
// were given the same names.
void ForgetAllFramebuffersGLES30(FramebufferManagerGLES30& manager)
{
    for (auto& entry : manager.framebuffers)
        entry.second->framebuffer = 0;
    for (auto& entry : manager.scratch)
        entry.second->renderbuffer = 0;
    DestroyAllFramebuffersGLES30(manager);
}

// Binds the framebuffer, selects its draw buffers and carries out the discards recorded on its
// surfaces. A set with depth alone ends with a draw count of 0, which turns colour output off.
void BindFramebufferGLES30(const FramebufferGLES30& framebuffer)
{
    const FramebufferAttachmentsGLES30& set = framebuffer.attachments;
    const bool defaultFramebuffer = framebuffer.framebuffer == 0;
    GLenum drawBuffers[4];
    // Room for the worst case: four colours plus depth and stencil.
    GLenum invalidate[6];
    int drawCount = 0, invalidateCount = 0;
    for (int k = 0; k < std::clamp(set.colorCount, 0, 4); ++k)
    {
        RenderSurfaceGLES30* color = set.colors[k];
        if (!color)
            continue;
        drawBuffers[drawCount++] = GL_COLOR_ATTACHMENT0 + k;
        if (color->invalidatePending & 1)
        {
            // GL wants different tokens for the default framebuffer, GL_COLOR in place of
            // GL_COLOR_ATTACHMENT0. Bit 0 is cleared along with it, so each requested discard is
            // carried out once and later binds keep what was drawn.
            invalidate[invalidateCount++] = defaultFramebuffer ? GL_COLOR : GL_COLOR_ATTACHMENT0 + k;
            color->invalidatePending &= ~1u;
        }
    }
    RenderSurfaceGLES30* depth = set.depth;
    if (depth && (depth->invalidatePending & 1) && depth->kind != kSurfaceDummyGLES30)
    {
        // Depth and stencil are discarded together, as one surface stands for both.
        invalidate[invalidateCount++] = defaultFramebuffer ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
        invalidate[invalidateCount++] = defaultFramebuffer ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
        depth->invalidatePending &= ~1u;
    }
    gGL->BindFramebuffer(GL_FRAMEBUFFER, framebuffer.framebuffer);
    gGL->DrawBuffers(drawCount, drawBuffers);
    // Has to follow the bind, because it acts on the framebuffer bound at that time.
    if (invalidateCount > 0)
        gGL->InvalidateFramebuffer(GL_FRAMEBUFFER, invalidateCount, invalidate);
}

// Uses name 0 until SetBackBufferSurfacesGLES30 has recorded a pair. A recorded framebuffer may
// have a name of its own, and then its colour is an attachment and not GL_BACK.
void BindBackBufferFramebufferGLES30(const BackBufferGLES30& m)
{
    static const GLenum kColor0[] = {GL_COLOR_ATTACHMENT0};
    // The default framebuffer (name 0) takes GL_BACK as its one draw buffer.
    static const GLenum kBack[] = {GL_BACK};
    const GLuint name = m.hasBackBuffer ? m.backBuffer.framebuffer : 0;
    gGL->BindFramebuffer(GL_FRAMEBUFFER, name);
    gGL->DrawBuffers(1, name != 0 ? kColor0 : kBack);
}

// The table is indexed by render-texture format: 0 gives GL_RGBA8 and 4 gives GL_RGB565. The 0
// entries at 1 and 3 mean there is no colour format for them, while an index outside the table
// falls back to GL_RGBA8.
uint32_t RTFormatToGLES3(int format)
{
    static const uint32_t kFormats[] = {
        GL_RGBA8,   0,       GL_RGBA16F, 0,         GL_RGB565,          GL_RGBA4,   GL_RGB5_A1,
        GL_RGBA8,   GL_RGB10_A2, GL_R11F_G11F_B10F, GL_RGBA8, GL_RGBA32F, GL_RG32F, GL_RG16F,
        GL_R32F,    GL_R16F, GL_R8,      GL_RGBA32I, GL_RG32I,          GL_R32I,
    };
    return format >= 0 && format < static_cast<int>(std::size(kFormats)) ? kFormats[format] : GL_RGBA8;
}

// Formats 1 and 2 both give the packed 24-bit depth with stencil, so AttachAsDepth fills both
// attachment points for either. Values outside 0 to 2 give 0.
uint32_t DepthFormatToGLES3(int depthFormat)
{
    switch (depthFormat)
    {
    case 0: return GL_STENCIL_INDEX8;
    case 1:
    case 2: return GL_DEPTH24_STENCIL8;
    default: return 0;
    }
}

// Depth without stencil, and here 1 and 2 do differ in precision. Any other value, 0 included,
// gives 0.
uint32_t ShadowDepthFormatToGLES3(int depthFormat)
{
    switch (depthFormat)
    {
    case 1: return GL_DEPTH_COMPONENT16;
    case 2: return GL_DEPTH_COMPONENT24;
    default: return 0;
    }
}

void GetGLES3FormatAndType(uint32_t internalFormat, uint32_t& format, uint32_t& type)
{
    struct Entry
    {
        uint32_t internal, format, type;
    };
    static const Entry kEntries[] = {
        {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE},
        {GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE},
        {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
        {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE},
        {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
        {GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
        {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
        {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV},
        {GL_RGB10_A2UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT_2_10_10_10_REV},
        {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV},
        {GL_RGB9_E5, GL_RGB, GL_UNSIGNED_INT_5_9_9_9_REV},
        {GL_R8, GL_RED, GL_UNSIGNED_BYTE},
        {GL_RG8, GL_RG, GL_UNSIGNED_BYTE},
        {GL_R8_SNORM, GL_RED, GL_BYTE},
        {GL_RG8_SNORM, GL_RG, GL_BYTE},
        {GL_RGB8_SNORM, GL_RGB, GL_BYTE},
        {GL_RGBA8_SNORM, GL_RGBA, GL_BYTE},
        {GL_R16F, GL_RED, GL_HALF_FLOAT},
        {GL_RG16F, GL_RG, GL_HALF_FLOAT},
        {GL_RGB16F, GL_RGB, GL_HALF_FLOAT},
        {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT},
        {GL_R32F, GL_RED, GL_FLOAT},
        {GL_RG32F, GL_RG, GL_FLOAT},
        {GL_RGB32F, GL_RGB, GL_FLOAT},
        {GL_RGBA32F, GL_RGBA, GL_FLOAT},
        {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT},
        {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT},
        {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT},
        {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8},
        {GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV},
    };
    // Integer formats: one row per channel layout, six sizes each.
    static const uint32_t kIntegerTypes[] = {GL_BYTE, GL_UNSIGNED_BYTE, GL_SHORT, GL_UNSIGNED_SHORT, GL_INT,
                                             GL_UNSIGNED_INT};
    // The column picks the type and the row picks the layout: GL_RG16UI sits in row 1, column 3,
    // and so gives GL_RG_INTEGER with GL_UNSIGNED_SHORT. The columns must stay in the order of
    // kIntegerTypes.
    static const uint32_t kIntegerFormats[4][6] = {
        {GL_R8I, GL_R8UI, GL_R16I, GL_R16UI, GL_R32I, GL_R32UI},
        {GL_RG8I, GL_RG8UI, GL_RG16I, GL_RG16UI, GL_RG32I, GL_RG32UI},
        {GL_RGB8I, GL_RGB8UI, GL_RGB16I, GL_RGB16UI, GL_RGB32I, GL_RGB32UI},
        {GL_RGBA8I, GL_RGBA8UI, GL_RGBA16I, GL_RGBA16UI, GL_RGBA32I, GL_RGBA32UI},
    };
    static const uint32_t kIntegerLayouts[] = {GL_RED_INTEGER, GL_RG_INTEGER, GL_RGB_INTEGER, GL_RGBA_INTEGER};
    format = type = 0;
    for (const Entry& entry : kEntries)
        if (entry.internal == internalFormat)
        {
            format = entry.format;
            type = entry.type;
            return;
        }
    for (int layout = 0; layout < 4; ++layout)
        for (int size = 0; size < 6; ++size)
            if (kIntegerFormats[layout][size] == internalFormat)
            {
                format = kIntegerLayouts[layout];
                type = kIntegerTypes[size];
                return;
            }
}

// The bit counts are those of the framebuffer bound at the time, so the back buffer has to be
// bound before the call. Only exact matches are named: 8, 8, 8, 0 gives GL_RGB8, while 10, 10, 10,
// 2 gives 0.
uint32_t GetBackBufferFormatGLES3()
{
    GLint bits[4] = {};
    gGL->GetIntegerv(GL_RED_BITS, &bits[0]);
    gGL->GetIntegerv(GL_GREEN_BITS, &bits[1]);
    gGL->GetIntegerv(GL_BLUE_BITS, &bits[2]);
    gGL->GetIntegerv(GL_ALPHA_BITS, &bits[3]);
    auto is = [&](int r, int g, int b, int a) { return bits[0] == r && bits[1] == g && bits[2] == b && bits[3] == a; };
    return is(4, 4, 4, 4)   ? GL_RGBA4
           : is(5, 5, 5, 1) ? GL_RGB5_A1
           : is(5, 6, 5, 0) ? GL_RGB565
           : is(8, 8, 8, 0) ? GL_RGB8
           : is(8, 8, 8, 8) ? GL_RGBA8
                            : 0;
}

// The dummy is owned by m. A second call deletes the first dummy, so pointers from earlier calls
// must not be kept.
RenderSurfaceBase* CreateBackBufferColorDummyGLES30(BackBufferGLES30& m)
{
    delete m.backBufferColor;
    m.backBufferColor = new DummyRenderSurfaceGLES30(0, 0, true);
    m.backBufferColor->isBackBuffer = 1;
    return m.backBufferColor;
}

RenderSurfaceBase* CreateBackBufferDepthDummyGLES30(BackBufferGLES30& m)
{
    delete m.backBufferDepth;
    m.backBufferDepth = new DummyRenderSurfaceGLES30(0, 0, false);
    m.backBufferDepth->isBackBuffer = 1;
    return m.backBufferDepth;
}

// Deletes only the two dummies; the recorded back-buffer framebuffer is a copy whose cached
// original belongs to the manager. Resetting m makes a second call harmless, since it then deletes
// null pointers.
void ShutdownRenderSurfacesGLES30(BackBufferGLES30& m)
{
    delete m.backBufferColor;
    delete m.backBufferDepth;
    m = BackBufferGLES30();
}

namespace
{
// A display surface over the shell's texture, else its renderbuffer, under the
// texture ID it already has.
RenderSurfaceGLES30* WrapSurfaceGLES30(RenderSurfaceBase* surface, uint32_t texture, uint32_t renderbuffer,
                                       uint32_t format, int width, int height, int samples, bool backBuffer)
{
    GfxDevice* device = GetRealGfxDevice();
    // A given surface lends its ID, so whatever refers to that ID reaches the new texture. Without
    // one the device makes a fresh ID, and without a device the ID is 0.
    const TextureID id = surface ? surface->textureID : device ? device->CreateTextureID() : 0;
    if (texture != 0)
        TextureIDMap::Set(id, texture);
    // A texture takes precedence over a renderbuffer. When both names are 0, the renderbuffer
    // constructor allocates a new buffer of the given size and samples.
    RenderSurfaceGLES30* wrapped = texture != 0
                                       ? static_cast<RenderSurfaceGLES30*>(
                                             new RenderTexture2DGLES30(id, format, width, height, true))
                                       : new RenderBufferGLES30(format, width, height, samples, renderbuffer);
    // The texture constructor has stored the ID already, while the renderbuffer one does not take
    // it.
    if (texture == 0)
        wrapped->textureID = id;
    wrapped->isBackBuffer = backBuffer;
    return wrapped;
}
} // namespace

RenderSurfaceBase* WrapColorSurfaceGLES30(RenderSurfaceBase* surface, uint32_t texture, uint32_t renderbuffer, int width,
                                          int height, bool is32Bit, int samples, bool backBuffer)
{
    // Render-texture format 0 stands for 32-bit GL_RGBA8 and 4 for 16-bit GL_RGB565.
    RenderSurfaceGLES30* wrapped = WrapSurfaceGLES30(surface, texture, renderbuffer, RTFormatToGLES3(is32Bit ? 0 : 4),
                                                     width, height, samples, backBuffer);
    wrapped->isColor = 1;
    return wrapped;
}

RenderSurfaceBase* WrapDepthSurfaceGLES30(RenderSurfaceBase* surface, uint32_t texture, uint32_t renderbuffer, int width,
                                          int height, bool is24Bit, int samples, bool backBuffer)
{
    // Both depth sizes end up as GL_DEPTH24_STENCIL8, because DepthFormatToGLES3 maps 1 and 2
    // alike.
    return WrapSurfaceGLES30(surface, texture, renderbuffer, DepthFormatToGLES3(is24Bit ? 2 : 1), width, height, samples,
                             backBuffer);
}

// Leaves the framebuffer cache untouched: sets that hold the surface stay there until
// ForgetSurfaceGLES30 drops them.
void FreeColorSurfaceGLES30(RenderSurfaceBase* surface)
{
    delete static_cast<RenderSurfaceGLES30*>(surface);
}

void FreeDepthSurfaceGLES30(RenderSurfaceBase* surface)
{
    delete static_cast<RenderSurfaceGLES30*>(surface);
}

// Does nothing when the real device is absent or uses another renderer, as do the other hooks that
// take no device.
void RegisterFramebufferGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer)
{
    if (GfxDeviceGLES30* device = DeviceGLES30())
        RegisterFramebufferGLES30(*device, color, depth, framebuffer);
}

void RegisterFramebufferGLES30(GfxDeviceGLES30& device, RenderSurfaceBase* color, RenderSurfaceBase* depth,
                               uint32_t framebuffer)
{
    // Stores the display's own framebuffer under the pair, so it has to run before anything looks
    // that pair up; a pair already cached keeps its first framebuffer. Name 0 is accepted as the
    // default framebuffer.
    GetFramebufferGLES30(device.GetFramebufferManager(), BackBufferSet(color, depth), framebuffer);
}

void SetBackBufferSurfacesGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (GfxDeviceGLES30* device = DeviceGLES30())
        SetBackBufferSurfacesGLES30(*device, color, depth);
}

// Needs both surfaces; with either one null the previous back buffer stays. The pair's registered
// framebuffer is used if there is one, otherwise a new one is built from the two surfaces.
void SetBackBufferSurfacesGLES30(GfxDeviceGLES30& device, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (!color || !depth)
        return;
    BackBufferGLES30& m = device.GetBackBuffer();
    FramebufferGLES30* record = GetFramebufferGLES30(device.GetFramebufferManager(), BackBufferSet(color, depth));
    // This is a copy, while the device receives the cached record itself. A later change to the
    // record is not seen here until this function runs again.
    m.backBuffer = *record;
    m.hasBackBuffer = true;
    device.SetBackBufferFramebuffer(record);
    // Callers may hold the dummies as the back-buffer surfaces, so these take over the size of the
    // real pair.
    if (m.backBufferColor)
    {
        m.backBufferColor->width = color->width;
        m.backBufferColor->height = color->height;
    }
    if (m.backBufferDepth)
    {
        m.backBufferDepth->width = depth->width;
        m.backBufferDepth->height = depth->height;
    }
}

void SetActiveBackBufferGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (GfxDeviceGLES30* device = DeviceGLES30())
        SetActiveBackBufferGLES30(*device, color, depth);
}

void SetActiveBackBufferGLES30(GfxDeviceGLES30& device, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    SetBackBufferSurfacesGLES30(device, color, depth);
    // Runs even when a null surface made the call above return early; the back buffer recorded
    // before, or framebuffer 0, is then bound.
    BindBackBufferFramebufferGLES30(device.GetBackBuffer());
}

// Null until a pair has been recorded. The pointer leads into m, so its contents change with the
// next recorded pair and it lasts no longer than m.
const FramebufferGLES30* GetBackBufferFramebufferGLES30(const BackBufferGLES30& m)
{
    return m.hasBackBuffer ? &m.backBuffer : nullptr;
}
