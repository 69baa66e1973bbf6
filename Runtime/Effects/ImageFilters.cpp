/*
 * Passes a camera's image through its filters by alternating textures: what one filter wrote is
 * the next one's source, and the texture just read becomes the next destination. Prepare has to
 * run before the camera renders, because DoRender starts from the working pair it took from the
 * pool. An after-opaque pass leaves its result where the normal pass will look for it, and the
 * normal pass then gives the pair back. While a chain runs, the shared blit state names its source
 * and final destination, and the previous state returns afterwards.
 */
#include "Runtime/Effects/ImageFilters.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Effects/Blit.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"

#include <exception>
#include <string>

int GetComponentIndexInGameObject(const Ruvov::Component& component)
{
    Ruvov::GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->FindComponentIndex(&component) : -1;
}

bool CanUseImageFilters() { return GetGraphicsCaps().npotRenderTextures != kNPOTNone && RenderTexture::IsEnabled(); }

namespace
{
// Saves the running chain's state and puts it back at the end of a chain.
class SavedBlitState
{
public:
    // GetBlitState hands out a reference to shared state, so the destructor writes this copy back
    // on every way out of DoRender, even when a filter throws something RunFilter does not catch.
    SavedBlitState() : m_Saved(GetBlitState()) {}
    ~SavedBlitState() { GetBlitState() = m_Saved; }
    SavedBlitState(const SavedBlitState&) = delete;
    SavedBlitState& operator=(const SavedBlitState&) = delete;

private:
    BlitState m_Saved;
};

// The filter is about to write the destination, so its old contents need not be kept. Colour and
// depth are judged separately, because the depth surface may be the one the current source still
// uses.
void ForgetOrDiscardDestination(RenderTexture* destination)
{
    GfxDevice& device = *GetGfxDevice();
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    GetBlitSurfaces(destination, color, depth);
    if (color != nullptr && !color->isBackBuffer)
        device.DiscardContents(color);
    const RenderTexture* source = GetBlitState().currentSource;
    const bool sharedDepth = source != nullptr && depth == source->GetDepthSurface();
    // The depth of the chain's source and the back buffer's keep their
    // contents (forgetting them is a no-op on our devices).
    if (depth != nullptr && !sharedDepth && !depth->isBackBuffer)
        device.DiscardContents(depth);
}
// A filter that fails is reported and the chain goes on, so that every
// temporary still goes back to the pool.
void RunFilter(const ImageFilter& filter, RenderTexture* source, RenderTexture* destination)
{
    try
    {
        filter.renderFunction(*filter.component, source, destination);
    }
    catch (const std::exception& failure)
    {
        ErrorString(std::string("An image filter failed: ") + failure.what(), filter.component->GetInstanceID());
    }
}
} // namespace

RenderTexture* GetImageFilterTexture(bool depth, bool hdr, bool linear, int antiAliasing, bool halfWidth, bool halfHeight)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return nullptr;
    const int colorFormat = hdr ? device->GetDefaultHDRRTFormat() : device->GetDefaultRTFormat();
    // Only an LDR texture in linear colour space is asked for as sRGB; an HDR one stays linear in
    // either colour space.
    const int readWrite = linear && !hdr ? kRTReadWriteSRGB : kRTReadWriteLinear;
    RenderTexture* texture = GetRenderBufferManager().GetTempBuffer(halfWidth ? -2 : -1, halfHeight ? -2 : -1,
                                                                    depth ? 2 : 0, colorFormat, 0, readWrite, antiAliasing);
    if (texture != nullptr)
        texture->CorrectVerticalTexelSize(true);
    return texture;
}

ImageFilters::~ImageFilters()
{
    ReleaseTexture(m_FirstTexture);
    ReleaseTexture(m_SecondTexture);
}

// Searches backwards for the last filter whose component index is not greater, and inserts behind
// it, so equal indices keep the order they were added in. With indices 1, 3, 3, a new 3 goes last,
// a new 2 goes after the 1, and a new 0 finds no such filter and goes to the front.
void ImageFilters::AddImageFilter(const ImageFilter& filter)
{
    RUVOV_ASSERT(filter.component != nullptr && filter.renderFunction != nullptr);
    std::vector<ImageFilter>& list = filter.afterOpaque ? m_AfterOpaque : m_Normal;
    const int index = GetComponentIndexInGameObject(*filter.component);
    auto position = list.begin();
    for (auto it = list.end(); it != list.begin();)
    {
        --it;
        if (GetComponentIndexInGameObject(*it->component) <= index)
        {
            position = it + 1;
            break;
        }
    }
    list.insert(position, filter);
}

// Equality ignores the afterOpaque flag, so both lists are searched, and duplicates of the filter
// go too.
void ImageFilters::RemoveImageFilter(const ImageFilter& filter)
{
    std::erase(m_AfterOpaque, filter);
    std::erase(m_Normal, filter);
}

void ImageFilters::Prepare(bool forceIntoTexture, bool hdr, int antiAliasing)
{
    if (!HasFilters() && !forceIntoTexture)
        return;
    if (!CanUseImageFilters())
    {
        if (TakeImageFilterErrorReport())
            ErrorString("can't use image filters (npot-RT are not supported or RT are disabled completely)");
        return;
    }
    // The second texture receives the after-opaque result, so one LDR-producing filter in that
    // list is enough to make it LDR.
    bool secondHdr = hdr;
    for (const ImageFilter& filter : m_AfterOpaque)
        secondHdr = secondHdr && !filter.transformsToLDR;
    const bool linear = IsActiveColorSpaceLinear();
    // A camera prepared twice in one render keeps one pair of textures.
    ReleaseTexture(m_FirstTexture);
    ReleaseTexture(m_SecondTexture);
    m_FirstTexture = GetImageFilterTexture(true, hdr, linear, antiAliasing);
    m_SecondTexture = GetImageFilterTexture(false, secondHdr, linear, antiAliasing);
}

// Mirrors the choice of final destination in DoRender's after-opaque pass: the second texture is
// the source exactly when that pass had filters and wrote there. Change both conditions together,
// or the normal filters read the wrong image.
RenderTexture* ImageFilters::NormalPassSource(bool forceIntoTexture, bool grab) const
{
    const bool first = m_AfterOpaque.empty() || (m_Normal.empty() && !forceIntoTexture) || (grab && !forceIntoTexture);
    return first ? m_FirstTexture : m_SecondTexture;
}

RenderTexture* ImageFilters::GetTargetTexture(bool forceIntoTexture, bool grab) const
{
    return NormalPassSource(forceIntoTexture, grab);
}

RenderTexture* ImageFilters::SwitchToLDR(RenderTexture* texture, bool linear)
{
    if (texture == nullptr)
        return nullptr;
    // Taken before the old texture is released, so the pool cannot hand the same one straight
    // back.
    RenderTexture* fresh = GetImageFilterTexture(false, false, linear, 1);
    GetRenderBufferManager().ReleaseTempBuffer(texture);
    if (texture == m_FirstTexture)
        m_FirstTexture = fresh;
    else if (texture == m_SecondTexture)
        m_SecondTexture = fresh;
    return fresh;
}

// The argument may be a working slot itself, so the pool gets the pointer first and the slots are
// compared before the reference is cleared.
void ImageFilters::ReleaseTexture(RenderTexture*& texture)
{
    if (texture == nullptr)
        return;
    GetRenderBufferManager().ReleaseTempBuffer(texture);
    if (texture == m_FirstTexture)
        m_FirstTexture = nullptr;
    if (texture == m_SecondTexture)
        m_SecondTexture = nullptr;
    texture = nullptr;
}

void ImageFilters::ReturnUnlessWorking(RenderTexture* texture)
{
    if (texture != nullptr && texture != m_FirstTexture && texture != m_SecondTexture)
        GetRenderBufferManager().ReleaseTempBuffer(texture);
}

// With three normal filters and no after-opaque ones, the first reads the first texture and writes
// a temporary, the second reads that temporary and writes back into the first texture, and the
// third reads the first texture and writes the final destination. One temporary is therefore
// enough however long an LDR chain is, unless filters are marked transformsToLDR.
void ImageFilters::DoRender(RenderTexture* finalTarget, bool forceIntoTexture, bool afterOpaque, bool grab, bool hdr)
{
    if (!CanUseImageFilters())
        return;
    const bool linear = IsActiveColorSpaceLinear();
    m_LastTarget = RenderTexture::GetActive();

    RenderTexture* source = nullptr;
    RenderTexture* finalDestination = finalTarget;
    if (afterOpaque)
    {
        source = m_FirstTexture;
        if ((!m_Normal.empty() && !grab) || forceIntoTexture)
            finalDestination = m_SecondTexture;
    }
    else
        source = NormalPassSource(forceIntoTexture, grab);

    SavedBlitState saved;
    GetBlitState() = BlitState{false, source, finalDestination};

    // The list is copied: a filter's render function may enable or disable filters.
    const std::vector<ImageFilter> list = afterOpaque ? m_AfterOpaque : m_Normal;
    RenderTexture* temp = nullptr;
    bool stillHdr = hdr;
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const ImageFilter& filter = list[i];
        RenderTexture* destination = finalDestination;
        if (i + 1 < list.size())
        {
            // From this filter on the chain is LDR, so a spare HDR texture is swapped before it is
            // written. With no spare yet, SwitchToLDR returns null and the next step takes an LDR
            // texture.
            if (filter.transformsToLDR && stillHdr)
            {
                temp = SwitchToLDR(temp, linear);
                stillHdr = false;
            }
            if (temp == nullptr)
                temp = GetImageFilterTexture(false, stillHdr, linear, 1);
            destination = temp;
        }
        GetBlitState().insideImageFilter = true;
        ForgetOrDiscardDestination(destination);
        RunFilter(filter, source, destination);
        GetBlitState().insideImageFilter = false;

        if (i + 1 == list.size())
        {
            // Every temporary of the chain goes back; the working pair stays.
            ReturnUnlessWorking(source);
            // Both pointers can name one texture, which must not go back to the pool twice.
            if (temp != source)
                ReturnUnlessWorking(temp);
            break;
        }
        RenderTexture* nextTemp = source;
        // The source just read is still HDR when the chain has switched, so it must not become the
        // next destination. If the first of three filters switches, the first working texture goes
        // back here, its slot is cleared, and the second filter takes a new LDR temporary.
        if (filter.transformsToLDR && hdr && source != nullptr && !stillHdr)
        {
            ReleaseTexture(source);
            nextTemp = nullptr;
        }
        source = destination;
        temp = nextTemp;
        if (temp != nullptr)
            temp->CorrectVerticalTexelSize(true);
    }

    // The camera was made to render into a texture but no filter carries the image on, so it is
    // copied to the target here.
    if (!afterOpaque && forceIntoTexture && list.empty())
    {
        BlitCopy(source, finalTarget);
        m_LastTarget = finalTarget;
    }
    else if (!list.empty())
        m_LastTarget = finalDestination;

    if (!afterOpaque)
    {
        // Remembered before the release clears the slot, so that m_LastTarget does not keep
        // pointing to a texture the pool has back.
        RenderTexture* second = m_SecondTexture;
        ReleaseTexture(m_FirstTexture);
        ReleaseTexture(m_SecondTexture);
        if (second != nullptr && second == m_LastTarget)
            m_LastTarget = nullptr;
    }
    GetGfxDevice()->SetSRGBWrite(false);
}
