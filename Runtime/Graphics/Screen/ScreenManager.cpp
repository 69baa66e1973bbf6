/*
 * Keeps screen state and defers resolution changes: requests are stored in the m_Requested fields,
 * where -1 means nothing pending, and ApplyPendingResolution later hands them to the virtual
 * SetResolutionImmediate and clears them. The base class mostly records values, and a subclass
 * supplies the real effect through overrides. One global instance is replaced by InitScreenManager
 * and removed by ReleaseScreenManager, which also install and remove the main screen's resolution
 * handler.
 */
#include "Runtime/Graphics/Screen/ScreenManager.h"

#include "Platform/Application/DisplaySurfaces.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Graphics/Screen/LowerResBlitTexture.h"

namespace
{
// Stays null until a function is set, so it is checked before the call.
AttemptRotationFunction gAttemptRotation = nullptr;
ScreenManager* gScreenManager = nullptr;


// Dereferences the global unchecked, so it may run only while a manager exists; the full-screen
// state in force is carried over.
void RequestMainScreenResolution(int width, int height)
{
    gScreenManager->RequestResolution(width, height, gScreenManager->IsFullScreen(), 0);
}
} // namespace

ScreenManager::~ScreenManager() = default;

void ScreenManager::RequestResolution(int width, int height, bool fullScreen, int refreshRate)
{
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_RequestedFullScreen = fullScreen ? 1 : 0;
    m_RequestedRefreshRate = refreshRate;
}

// A pending size takes the first branch together with its full-screen state and refresh rate. A
// full-screen change stored alone takes the second and passes the current size.
bool ScreenManager::ApplyPendingResolution()
{
    bool applied = false;
    if (m_RequestedWidth != -1 && m_RequestedHeight != -1)
    {
        SetResolutionImmediate(m_RequestedWidth, m_RequestedHeight, m_RequestedFullScreen == 1, m_RequestedRefreshRate);
        // Clearing all four values also keeps the second branch from applying the same full-screen
        // request again.
        m_RequestedWidth = m_RequestedHeight = m_RequestedFullScreen = m_RequestedRefreshRate = -1;
        applied = true;
    }
    if (m_RequestedFullScreen != -1)
    {
        // The screen may already be in the requested state; the request is then just cleared, yet
        // still counts as applied.
        if ((m_RequestedFullScreen == 1) != IsFullScreen())
            SetResolutionImmediate(GetWidth(), GetHeight(), m_RequestedFullScreen == 1, 0);
        m_RequestedFullScreen = -1;
        applied = true;
    }
    return applied;
}

bool ScreenManager::SetResolutionImmediate(int, int, bool, int) { return false; }

void ScreenManager::SetCursorInWindow(bool inWindow)
{
    m_CursorInWindow = inWindow;
    // Both calls are virtual, so a subclass can let its cursor visibility depend on the flag
    // stored just above.
    SetShowCursor(GetShowCursor());
}

void ScreenManager::SetScreenSize(float width, float height)
{
    // Adding 0.5 before the fraction is cut rounds to nearest: 639.4 gives 639 and 639.5 gives
    // 640.
    m_Width = int(unsigned(width + 0.5f));
    m_Height = int(unsigned(height + 0.5f));
}

void ScreenManager::SetAllowedOrientation(uint32_t orientationBit, bool allowed)
{
    if (allowed)
        m_AllowedOrientations |= orientationBit;
    else
        m_AllowedOrientations &= ~orientationBit;
    // Runs after the mask is updated, so the function sees the new set of orientations.
    if (gAttemptRotation != nullptr)
        gAttemptRotation();
}

void ScreenManager::SetAllowCursorLock(bool allow)
{
    m_AllowCursorLock = allow;
    if (!allow)
        SetLockCursor(false);
}

void ScreenManager::RequestFullScreen(bool fullScreen)
{
    if (fullScreen != IsFullScreen())
        m_RequestedFullScreen = fullScreen ? 1 : 0;
}

void ScreenManager::RequestCurrentOrPendingResolution()
{
    // Each value falls back on its own. With only full screen pending on a 640 by 1136 screen, the
    // request becomes 640 by 1136 in full screen.
    const int width = m_RequestedWidth != -1 ? m_RequestedWidth : GetWidth();
    const int height = m_RequestedHeight != -1 ? m_RequestedHeight : GetHeight();
    const bool fullScreen = m_RequestedFullScreen != -1 ? m_RequestedFullScreen == 1 : IsFullScreen();
    const int refreshRate = m_RequestedRefreshRate != -1 ? m_RequestedRefreshRate : GetCurrentResolution().refreshRate;
    RequestResolution(width, height, fullScreen, refreshRate);
}

void ScreenManager::RequestOrientationFromPlayerSettings(int defaultOrientation)
{
    static constexpr int kOrientations[] = {kPortrait, kPortraitUpsideDown, kLandscapeRight, kLandscapeLeft};
    if (defaultOrientation >= 0 && defaultOrientation < 4)
        RequestOrientation(kOrientations[defaultOrientation]);
}

LowerResBlitTexture* ScreenManager::GetLowerResBlitTexture()
{
    if (m_BlitTexture != nullptr)
        return m_BlitTexture;
    Object* object = ProduceObject<LowerResBlitTexture>(kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    // The steps from here to the hide flags finish the object before the pointer is kept. A failed
    // creation leaves the pointer null, so the next call tries again.
    object->AllocateAndAssignInstanceID();
    object->Reset();
    object->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    object->SetHideFlags(kHideAndDontSave);
    m_BlitTexture = static_cast<LowerResBlitTexture*>(object);
    return m_BlitTexture;
}

void SetAttemptRotationToDeviceOrientation(AttemptRotationFunction function) { gAttemptRotation = function; }

void InitScreenManager(ScreenManagerFactory factory)
{
    // Drops an earlier manager first, so repeated calls do not leak one; with none present this
    // does no harm.
    ReleaseScreenManager();
    gScreenManager = factory != nullptr ? factory() : new ScreenManager;
    SetMainScreenResolutionHandler(&RequestMainScreenResolution);
}

ScreenManager& GetScreenManager() { return *gScreenManager; }
ScreenManager* GetScreenManagerPtr() { return gScreenManager; }

void ReleaseScreenManager()
{
    // The handler goes before the manager it dereferences is deleted.
    SetMainScreenResolutionHandler(nullptr);
    delete gScreenManager;
    gScreenManager = nullptr;
}
