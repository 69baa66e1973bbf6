#pragma once
// The image filters of one camera: the after-opaque and the normal list, each
// in the order of the filters' components on the game object, and the two
// working textures of the pool the camera renders into while filters run.
// DoRender runs one list as a chain, each filter reading what the previous
// one wrote; every temporary it takes goes back to the pool, and the normal
// pass gives back both working textures as well.
#include "Runtime/Effects/ImageFilter.h"

#include <vector>

class ImageFilters
{
public:
    ImageFilters() = default;
    ImageFilters(const ImageFilters&) = delete;
    ImageFilters& operator=(const ImageFilters&) = delete;
    ~ImageFilters();

    void AddImageFilter(const ImageFilter& filter);
    void RemoveImageFilter(const ImageFilter& filter);
    bool HasFilters() const { return !m_AfterOpaque.empty() || !m_Normal.empty(); }
    const std::vector<ImageFilter>& GetAfterOpaqueFilters() const { return m_AfterOpaque; }
    const std::vector<ImageFilter>& GetNormalFilters() const { return m_Normal; }

    // Takes the two working textures (before the camera renders).
    void Prepare(bool forceIntoTexture, bool hdr, int antiAliasing);
    RenderTexture* GetFirstTexture() const { return m_FirstTexture; }
    RenderTexture* GetSecondTexture() const { return m_SecondTexture; }
    RenderTexture* GetLastTarget() const { return m_LastTarget; }
    // Where the camera's image ends up for the normal filters.
    RenderTexture* GetTargetTexture(bool forceIntoTexture, bool grab) const;
    // Runs the after-opaque or the normal list; finalTarget null is the back buffer.
    void DoRender(RenderTexture* finalTarget, bool forceIntoTexture, bool afterOpaque, bool grab, bool hdr);

    // A fresh LDR temporary in place of `texture` (which goes back to the pool).
    RenderTexture* SwitchToLDR(RenderTexture* texture, bool linear);
    // Back to the pool; a working slot that held it is cleared, and so is the reference.
    void ReleaseTexture(RenderTexture*& texture);

private:
    RenderTexture* NormalPassSource(bool forceIntoTexture, bool grab) const;
    void ReturnUnlessWorking(RenderTexture* texture);

    std::vector<ImageFilter> m_AfterOpaque;
    std::vector<ImageFilter> m_Normal;
    RenderTexture* m_FirstTexture = nullptr;
    RenderTexture* m_SecondTexture = nullptr;
    RenderTexture* m_LastTarget = nullptr;
};

// A pool texture of the current camera's size for a filter chain; null when
// the pool has none.
RenderTexture* GetImageFilterTexture(bool depth, bool hdr, bool linear, int antiAliasing, bool halfWidth = false,
                                     bool halfHeight = false);
// Whether the device can run filters at all: non-power-of-two render
// textures, and render textures switched on.
bool CanUseImageFilters();
