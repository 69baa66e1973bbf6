/*
 * Connects the screenshot code to the cameras, textures, GUI and canvases by filling its table of
 * functions. For an enlarged capture, BeginSuperSize records and changes the render settings,
 * SetTileOffset and RenderFrame then run once per tile, and EndSuperSize puts the settings back.
 * The three share gSaved, so they must run in that order and one capture at a time.
 */
#include "Runtime/Player/ScreenshotServicesInstall.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/GLTextureSettings.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Player/Screenshot.h"
#include "Runtime/UI/CanvasManager.h"

#include <vector>

namespace
{
struct SavedCamera
{
    int instanceID;
    Rectf viewport;
};
struct SavedTexture
{
    int instanceID;
    float mipBias;
};

// What a super-sized capture changed, to put back when it ends.
struct SuperSizeState
{
    std::vector<SavedCamera> cameras;
    std::vector<SavedTexture> textures;
    int minAniso = 1;
    int maxAniso = 1;
};
SuperSizeState gSaved;

// The saved state holds instance IDs instead of pointers because frames are rendered between
// saving and restoring, and an object may be destroyed meanwhile. An ID that no longer resolves,
// or resolves to another class, gives null and is skipped.
template<class T> T* StillThere(int instanceID)
{
    Object* object = Object::IDToPointer(instanceID);
    return object != nullptr && object->IsDerivedFrom(T::kClassID) ? static_cast<T*>(object) : nullptr;
}

// False without a render manager, which makes the capture fail before RenderFrame or SaveCameras
// can ask for one.
bool WindowRect(float& x, float& y, float& width, float& height)
{
    RenderManager* renderManager = GetRenderManagerPtr();
    if (renderManager == nullptr)
        return false;
    const Rectf& rect = renderManager->GetWindowRect();
    x = rect.x, y = rect.y, width = rect.width, height = rect.height;
    return true;
}

void RenderFrame()
{
    // Cameras draw first, then the GUI, then the overlay canvases, so each later layer lands on
    // top of the earlier ones.
    GetRenderManager().RenderCameras();
    if (GUIManager* gui = GetGUIManagerIfExists())
        gui->Repaint();
    if (UI::CanvasManager* canvases = UI::GetCanvasManager())
        canvases->RenderOverlays();
}

void SaveCameras()
{
    for (int instanceID : GetRenderManager().GetOnscreenCameras())
        if (Camera* camera = StillThere<Camera>(instanceID))
            gSaved.cameras.push_back({instanceID, camera->GetNormalizedViewportRect()});
}

// Sharper mip levels for the smaller pixels of the enlarged image.
void BiasTextures(int s)
{
    const float offset = SuperSizeMipBiasOffset(s);
    std::vector<Object*> textures;
    Object::FindObjectsOfType(Texture::kClassID, &textures, false);
    for (Object* object : textures)
    {
        auto* texture = static_cast<Texture*>(object);
        // The bias is recorded before it is changed. Restoring the stored number brings back the
        // exact value, which subtracting the offset again might not do in floating point.
        gSaved.textures.push_back({texture->GetInstanceID(), texture->GetMipBias()});
        if (texture->HasMipMap())
            texture->GetSettings().m_MipBias += offset;
        texture->ApplySettings();
    }
}

void BeginSuperSize(int s)
{
    // Starts from an empty record, so nothing from an earlier capture is restored at the end of
    // this one.
    gSaved = SuperSizeState();
    SaveCameras();
    BiasTextures(s);
    // The current limits must be read before the next line overwrites them.
    GLTextureSettings::GetGlobalAnisoLimits(gSaved.minAniso, gSaved.maxAniso);
    GLTextureSettings::SetGlobalAnisoLimits(16, 16);
}

void SetTileOffset(int b, int d, int s)
{
    for (const SavedCamera& saved : gSaved.cameras)
    {
        Camera* camera = StillThere<Camera>(saved.instanceID);
        if (camera == nullptr)
            continue;
        // Drops the matrix set for the previous tile. Without this the shifts would add up: tile
        // (0, 1) would start from the projection already moved for tile (0, 0).
        camera->ResetProjectionMatrix();
        const Rectf pixels = camera->GetCameraRect(true);
        Matrix4x4f projection = camera->GetProjectionMatrix();
        OffsetProjectionForTile(projection.GetPtr(), camera->GetOrthographic(), b, d, s, pixels.width, pixels.height);
        // Stays in force for the render that follows, until the next tile or EndSuperSize resets
        // it.
        camera->SetProjectionMatrix(projection);
    }
}

void EndSuperSize()
{
    GLTextureSettings::SetGlobalAnisoLimits(gSaved.minAniso, gSaved.maxAniso);
    for (const SavedTexture& saved : gSaved.textures)
        if (Texture* texture = StillThere<Texture>(saved.instanceID))
        {
            texture->GetSettings().m_MipBias = saved.mipBias;
            texture->ApplySettings();
        }
    for (const SavedCamera& saved : gSaved.cameras)
        if (Camera* camera = StillThere<Camera>(saved.instanceID))
        {
            camera->SetNormalizedViewportRect(saved.viewport);
            camera->ResetProjectionMatrix();
        }
    // Releases the lists, so no IDs are kept between captures.
    gSaved = SuperSizeState();
}
} // namespace

void InstallScreenshotServices()
{
    ScreenshotServices& services = GetScreenshotServices();
    services.getWindowRect = &WindowRect;
    services.renderFrame = &RenderFrame;
    services.beginSuperSize = &BeginSuperSize;
    services.setTileOffset = &SetTileOffset;
    services.endSuperSize = &EndSuperSize;
}

// Puts null entries back in the table. A capture requested afterwards finds no window rectangle,
// reports its failure and is dropped.
void UninstallScreenshotServices() { GetScreenshotServices() = ScreenshotServices(); }
