/*
 * Connects cameras to their image-filter chains through a table of engine hooks, so the camera's
 * render can ask for, prepare and run a chain without knowing its type. The chain lives in the
 * camera's filter data; most hooks only look it up and do nothing when there is none, while adding
 * a filter or preparing a forced render creates it. In a frame, preparation comes first, then the
 * run, which may first grab the back buffer into the chain's source.
 */
#include "Runtime/Effects/CameraImageFilters.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Effects/Blit.h"
#include "Runtime/Effects/ImageFilters.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Mono/MonoBehaviour.h"

#include <memory>

namespace
{
// The cast relies on GetCameraImageFilters storing an ImageFilters there; null until then.
ImageFilters* ExistingFilters(Camera& camera) { return static_cast<ImageFilters*>(camera.GetImageFilterData().get()); }

void RenderScriptImageFilter(Ruvov::Component& owner, RenderTexture* source, RenderTexture* destination)
{
    static_cast<MonoBehaviour&>(owner).CallOnRenderImage(source, destination);
}

bool CameraHasFilters(Camera& camera)
{
    const ImageFilters* filters = ExistingFilters(camera);
    return filters != nullptr && filters->HasFilters();
}

// Without forcing, a camera that has no filters leaves here without a chain being made for it.
void PrepareCameraFilters(Camera& camera, bool forceIntoTexture, bool hdr, int antiAliasing)
{
    if (forceIntoTexture || CameraHasFilters(camera))
        GetCameraImageFilters(camera).Prepare(forceIntoTexture, hdr, antiAliasing);
}

RenderTexture* CameraFilterTexture(Camera& camera, bool finalTarget)
{
    const ImageFilters* filters = ExistingFilters(camera);
    if (filters == nullptr)
        return nullptr;
    return finalTarget ? filters->GetLastTarget() : filters->GetFirstTexture();
}

void GrabCameraPixels(Camera& camera, RenderTexture* into)
{
    if (into == nullptr)
        return;
    const RectInt rect = RectfToRectInt(camera.GetCameraRect(false));
    into->GrabPixels(rect.x, rect.y, rect.width, rect.height);
    into->CorrectVerticalTexelSize(false);
}

// A forced camera goes on to DoRender even with an empty chain. A texture is returned only for an
// after-opaque run that did not grab; null otherwise.
RenderTexture* RunCameraFilters(Camera& camera, bool afterOpaque)
{
    ImageFilters* filters = ExistingFilters(camera);
    const bool force = camera.NeedsImageFilterSource();
    if (filters == nullptr || (!filters->HasFilters() && !force))
        return nullptr;
    if (afterOpaque && filters->GetAfterOpaqueFilters().empty())
        return nullptr;
    // A camera drawing straight into the (multisampled) back buffer leaves
    // nothing the filters can read: its pixels are grabbed into their source.
    const bool grab = filters->HasFilters() && camera.DrawsStraightToBackBuffer(force);
    // The grab has to precede DoRender, which reads the grabbed texture as its source.
    if (grab)
        GrabCameraPixels(camera, afterOpaque ? filters->GetFirstTexture() : filters->GetTargetTexture(force, true));
    filters->DoRender(camera.GetTargetTexture(), force, afterOpaque, grab, camera.IsUsingHDR());
    return afterOpaque && !grab ? filters->GetTargetTexture(force, false) : nullptr;
}

ImageFilter ScriptFilter(MonoBehaviour& behaviour, bool transformsToLDR, bool afterOpaque)
{
    return ImageFilter{&behaviour, &RenderScriptImageFilter, transformsToLDR, afterOpaque};
}

void AddScriptFilter(Camera& camera, MonoBehaviour& behaviour, bool transformsToLDR, bool afterOpaque)
{
    GetCameraImageFilters(camera).AddImageFilter(ScriptFilter(behaviour, transformsToLDR, afterOpaque));
}

void RemoveScriptFilter(Camera& camera, MonoBehaviour& behaviour)
{
    // Removal is not told which flags the filter was added with, so both are passed as false.
    if (ImageFilters* filters = ExistingFilters(camera))
        filters->RemoveImageFilter(ScriptFilter(behaviour, false, false));
}
} // namespace

ImageFilters& GetCameraImageFilters(Camera& camera)
{
    if (ImageFilters* filters = ExistingFilters(camera))
        return *filters;
    auto made = std::make_shared<ImageFilters>();
    // The reference stays valid after the move, since only the pointer's ownership passes to the
    // camera.
    ImageFilters& filters = *made;
    camera.SetImageFilterData(std::move(made));
    return filters;
}

void InstallImageFilters()
{
    // The shared state exists before any hook can be called; the uninstall clears the hooks first
    // for the same reason.
    InitializeImageFilters();
    CameraImageFilterHooks hooks;
    hooks.hasFilters = &CameraHasFilters;
    hooks.prepare = &PrepareCameraFilters;
    hooks.texture = &CameraFilterTexture;
    hooks.run = &RunCameraFilters;
    hooks.copy = &BlitCopy;
    hooks.add = &AddScriptFilter;
    hooks.remove = &RemoveScriptFilter;
    GetEngineHooks().cameraImageFilters = hooks;
}

void UninstallImageFilters()
{
    GetEngineHooks().cameraImageFilters = CameraImageFilterHooks();
    CleanupImageFilters();
}
