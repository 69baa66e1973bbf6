/*
 * Postpones whole clears of depth and stencil on one managed framebuffer by detaching its
 * renderbuffers and remembering the clear values. ManageDepthStencilGLES selects the framebuffer,
 * DeferDepthStencilClearGLES runs before each clear and strips the bits it has taken over, and
 * BeforeDrawDepthStencilGLES runs before each draw. Attaching again goes through Attach, which
 * replays the pending clears. The state lives in the caller's struct, apart from the process-wide
 * switch, and GL itself is asked for bindings and masks, so the calls must come when the GL state
 * is that of the coming clear or draw.
 */
#include "Runtime/GfxDevice/GLES/DepthStencilDeferralGLES.h"

#include "Platform/GLES/GLESDispatch.h"

namespace
{
bool gDeferralEnabled = true;

constexpr uint32_t kDepthStencilBits = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

uint32_t BoundFramebuffer()
{
    GLint name = 0;
    gGL->GetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
    return uint32_t(name);
}

// The renderbuffer at `attachment`: 0 when none, -1 when something else
// (a texture) is attached.
int64_t AttachedRenderbuffer(GLenum attachment)
{
    GLint type = GL_NONE, name = 0;
    gGL->GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type == GL_NONE)
        return 0;
    if (type != GL_RENDERBUFFER)
        return -1;
    gGL->GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    return name;
}

// On a 1280 x 720 target a scissor box of 0, 0, 1280, 720 covers it, while 0, 90, 1280, 540 does
// not, because its lower edge lies above 0.
bool ClearCoversTarget(const DepthStencilDeferralGLES& d)
{
    if (!gGL->IsEnabled(GL_SCISSOR_TEST))
        return true;
    GLint box[4] = {};
    gGL->GetIntegerv(GL_SCISSOR_BOX, box);
    return box[0] <= 0 && box[1] <= 0 && box[0] + box[2] >= d.width && box[1] + box[3] >= d.height;
}

bool Detach(DepthStencilDeferralGLES& d)
{
    const int64_t depth = AttachedRenderbuffer(GL_DEPTH_ATTACHMENT);
    const int64_t stencil = AttachedRenderbuffer(GL_STENCIL_ATTACHMENT);
    // Textures (-1) are ruled out first, so a sum of 0 can only mean that neither attachment
    // exists. On false nothing has been changed.
    if (depth < 0 || stencil < 0 || depth + stencil == 0)
        return false;
    gGL->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    gGL->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    // A packed depth-stencil buffer gives the same name twice; both are kept so that each
    // attachment point is refilled as it was.
    d.depthRenderbuffer = uint32_t(depth);
    d.stencilRenderbuffer = uint32_t(stencil);
    d.detached = true;
    d.drawnSinceDetach = false;
    d.clearDepth = d.clearStencil = false;
    return true;
}

// The pending clears, with the masks and scissor a whole clear needs and
// the caller's state put back afterwards.
void ClearPending(const DepthStencilDeferralGLES& d)
{
    // A pending clear of a buffer that was never attached is dropped here.
    GLbitfield bits = 0;
    if (d.clearDepth && d.depthRenderbuffer)
        bits |= GL_DEPTH_BUFFER_BIT;
    if (d.clearStencil && d.stencilRenderbuffer)
        bits |= GL_STENCIL_BUFFER_BIT;
    if (bits == 0)
        return;
    const GLboolean scissor = gGL->IsEnabled(GL_SCISSOR_TEST);
    GLboolean depthMask = GL_TRUE;
    GLint stencilFront = 0, stencilBack = 0, stencilClear = 0;
    GLfloat depthClear = 1.0f;
    gGL->GetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    gGL->GetIntegerv(GL_STENCIL_WRITEMASK, &stencilFront);
    gGL->GetIntegerv(GL_STENCIL_BACK_WRITEMASK, &stencilBack);
    gGL->GetIntegerv(GL_STENCIL_CLEAR_VALUE, &stencilClear);
    gGL->GetFloatv(GL_DEPTH_CLEAR_VALUE, &depthClear);
    // Scissor and write masks also limit glClear, so they are opened up; the current ones may
    // belong to the coming draw and not to the clear that was postponed.
    gGL->Disable(GL_SCISSOR_TEST);
    gGL->DepthMask(GL_TRUE);
    gGL->StencilMask(0xFF);
    gGL->ClearDepthf(d.depth);
    gGL->ClearStencil(d.stencil);
    gGL->Clear(bits);
    gGL->ClearDepthf(depthClear);
    gGL->ClearStencil(stencilClear);
    gGL->StencilMaskSeparate(GL_FRONT, GLuint(stencilFront));
    gGL->StencilMaskSeparate(GL_BACK, GLuint(stencilBack));
    gGL->DepthMask(depthMask);
    if (scissor)
        gGL->Enable(GL_SCISSOR_TEST);
}

// While detached nothing writes the buffer, and it will hold the pending
// clear's values everywhere: a clear of part of it to those same values
// changes nothing (a letterboxed camera right after the frame's clear).
bool ClearsToThePendingValues(const DepthStencilDeferralGLES& d, bool writesDepth, float depth, bool writesStencil,
                              int stencil)
{
    if (!d.detached || (!writesDepth && !writesStencil))
        return false;
    const bool depthSame = !writesDepth || (d.clearDepth && d.depth == depth);
    // Stencil values are compared in their low eight bits, so 0x100 matches a pending 0.
    const bool stencilSame = !writesStencil || (d.clearStencil && (d.stencil & 0xFF) == (stencil & 0xFF));
    return depthSame && stencilSame;
}

// The managed framebuffer must be bound. Attachment comes before the clear, which would otherwise
// miss the buffers.
void Attach(DepthStencilDeferralGLES& d)
{
    gGL->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, d.depthRenderbuffer);
    gGL->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, d.stencilRenderbuffer);
    ClearPending(d);
    d.detached = false;
    d.clearDepth = d.clearStencil = false;
}
} // namespace

void SetDepthStencilDeferralEnabledGLES(bool enabled)
{
    gDeferralEnabled = enabled;
}

void ManageDepthStencilGLES(DepthStencilDeferralGLES& d, uint32_t framebuffer, int width, int height)
{
    if (d.detached && d.framebuffer != 0)
    {
        // Attach works on the bound framebuffer, so the old managed one is bound for it and the
        // caller's binding is put back.
        const uint32_t bound = BoundFramebuffer();
        gGL->BindFramebuffer(GL_FRAMEBUFFER, d.framebuffer);
        Attach(d);
        gGL->BindFramebuffer(GL_FRAMEBUFFER, bound);
    }
    // The reset also drops the count of eager clears, so a newly managed framebuffer starts by
    // trying to detach.
    d = DepthStencilDeferralGLES();
    d.framebuffer = framebuffer;
    d.width = width;
    d.height = height;
}

void DeferDepthStencilClearGLES(DepthStencilDeferralGLES& d, uint32_t& bits, float depth, int stencil)
{
    if (d.framebuffer == 0 || (bits & kDepthStencilBits) == 0 || BoundFramebuffer() != d.framebuffer)
        return;
    GLboolean depthMask = GL_TRUE;
    GLint stencilFront = 0, stencilBack = 0;
    gGL->GetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    gGL->GetIntegerv(GL_STENCIL_WRITEMASK, &stencilFront);
    gGL->GetIntegerv(GL_STENCIL_BACK_WRITEMASK, &stencilBack);
    // A clear whose masks write nothing of a buffer leaves it as it is.
    const bool writesDepth = (bits & GL_DEPTH_BUFFER_BIT) && depthMask;
    const bool writesStencil = (bits & GL_STENCIL_BUFFER_BIT) && ((stencilFront | stencilBack) & 0xFF) != 0;
    const bool wholeStencil = (stencilFront & 0xFF) == 0xFF && (stencilBack & 0xFF) == 0xFF;
    // The replay writes all eight stencil bits, so a clear through a partial stencil mask cannot
    // be postponed without touching bits it should keep.
    const bool deferrable = gDeferralEnabled && ClearCoversTarget(d) && (!writesStencil || wholeStencil);
    if (!deferrable && ClearsToThePendingValues(d, writesDepth, depth, writesStencil, stencil))
    {
        // Dropping the bits is enough: the replay will write these values over the whole buffer
        // anyway.
        bits &= ~kDepthStencilBits;
        return;
    }
    if (!deferrable)
    {
        // Set only when no draw came between detaching and this clear; the next 60 whole clears
        // then keep their bits.
        if (d.detached && !d.drawnSinceDetach)
            d.eagerClears = kEagerDepthStencilClearsGLES;
        // The earlier clear must land before this partial one, whose bits stay set for the
        // caller's glClear.
        RestoreDepthStencilGLES(d);
        return;
    }
    if (!d.detached && d.eagerClears > 0)
    {
        --d.eagerClears;
        return;
    }
    if (!d.detached && !Detach(d))
        return;
    // Clears merge while detached: depth to 1 followed by stencil to 0 leaves both pending, and a
    // later value for the same buffer replaces the earlier one.
    if (writesDepth)
    {
        d.clearDepth = true;
        d.depth = depth;
    }
    if (writesStencil)
    {
        d.clearStencil = true;
        d.stencil = stencil;
    }
    bits &= ~kDepthStencilBits;
}

void BeforeDrawDepthStencilGLES(DepthStencilDeferralGLES& d)
{
    if (!d.detached)
        return;
    // Recorded even when the draw tests nothing, since the detachment has then paid off and a
    // later partial clear should not start the eager run.
    d.drawnSinceDetach = true;
    if (gGL->IsEnabled(GL_DEPTH_TEST) || gGL->IsEnabled(GL_STENCIL_TEST))
        RestoreDepthStencilGLES(d);
}

void RestoreDepthStencilGLES(DepthStencilDeferralGLES& d)
{
    // With another framebuffer bound nothing happens, and the buffers stay detached with their
    // clears pending.
    if (d.detached && BoundFramebuffer() == d.framebuffer)
        Attach(d);
}
