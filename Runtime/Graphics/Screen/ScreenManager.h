#pragma once
// The engine's one record of the output screen: size, full-screen state,
// orientation and the orientations the device may rotate to, cursor state,
// and resolution changes asked for but not yet applied (they are applied
// after the frame is presented). The platform shell derives its own.
#include <cstdint>
#include <vector>

class LowerResBlitTexture;
class PlayerSettings;

struct Resolution
{
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    bool operator==(const Resolution&) const = default;
};

enum ScreenOrientation
{
    kScreenOrientationUnknown = 0,
    kPortrait = 1,
    kPortraitUpsideDown = 2,
    kLandscapeLeft = 3,
    kLandscapeRight = 4,
    kAutoRotation = 5,
};

// The allowed-rotation mask bit of an orientation.
constexpr uint32_t OrientationBit(int orientation) { return 1u << (orientation - 1); }

class ScreenManager
{
public:
    ScreenManager() = default;
    virtual ~ScreenManager();
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // Stores the values as pending (-1: not asked for).
    virtual void RequestResolution(int width, int height, bool fullScreen, int refreshRate);
    // Applies what is pending; true when something was applied.
    virtual bool ApplyPendingResolution();
    virtual bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate);
    virtual std::vector<Resolution> GetResolutions() const { return {}; }
    virtual Resolution GetCurrentResolution() const { return {GetWidth(), GetHeight(), 0}; }
    virtual bool GetShowCursor() const { return true; }
    virtual void SetShowCursor(bool) {}
    virtual bool GetLockCursor() const { return false; }
    virtual void SetLockCursor(bool) {}
    // Two query/setter pairs and a query this platform does not use; they
    // keep their places for the shell's subclass.
    virtual bool GetReservedFlagA() const { return true; }
    virtual void SetReservedFlagA(bool) {}
    virtual int GetScreenSleepTimeout() const { return -1; }
    virtual void SetScreenSleepTimeout(int) {}
    virtual bool GetReservedFlagB() const { return true; }
    virtual void SetReservedFlagB(bool) {}
    virtual bool GetCursorInWindow() const { return m_CursorInWindow; }
    // Stores it and re-applies the cursor visibility.
    virtual void SetCursorInWindow(bool inWindow);
    virtual int GetWidth() const { return m_Width; }
    virtual int GetHeight() const { return m_Height; }
    virtual float GetDPI() const { return 0.0f; }
    virtual bool IsFullScreen() const { return m_FullScreen; }
    // True would send screen cameras down a path this program never takes.
    virtual bool GetCameraScreenQuery() const { return false; }
    virtual bool GetReservedQueryC() const { return false; }
    virtual void RequestOrientation(int orientation) { m_RequestedOrientation = orientation; }
    virtual int GetScreenOrientation() const { return m_ScreenOrientation; }
    virtual void SetScreenOrientation(int orientation) { m_ScreenOrientation = orientation; }
    // Rounds to whole pixels.
    virtual void SetScreenSize(float width, float height);
    // Sets or clears the bit, then asks the shell to try rotating again.
    virtual void SetAllowedOrientation(uint32_t orientationBit, bool allowed);

    // False also unlocks the cursor.
    void SetAllowCursorLock(bool allow);
    bool GetAllowCursorLock() const { return m_AllowCursorLock; }
    uint32_t GetAllowedOrientations() const { return m_AllowedOrientations; }
    int GetRequestedOrientation() const { return m_RequestedOrientation; }
    // The full-screen setter of scripts: stores a change as pending only.
    void RequestFullScreen(bool fullScreen);
    // Asks again for the pending values, the current ones where none is pending.
    void RequestCurrentOrPendingResolution();

    // Defined with the player settings, which sit above the screen.
    void SetAllowedOrientationsFromPlayerSettings(const PlayerSettings& settings);
    // Default orientation 0 -> 1, 1 -> 2, 2 -> 4, 3 -> 3; others request nothing.
    void RequestOrientationFromPlayerSettings(int defaultOrientation);

    // Made on first use; lives until the process ends.
    LowerResBlitTexture* GetLowerResBlitTexture();

    int GetRequestedWidth() const { return m_RequestedWidth; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    int GetRequestedFullScreen() const { return m_RequestedFullScreen; }
    int GetRequestedRefreshRate() const { return m_RequestedRefreshRate; }

protected:
    int m_RequestedWidth = -1;
    int m_RequestedHeight = -1;
    int m_RequestedFullScreen = -1; // -1 none, 0 windowed, 1 full screen
    int m_RequestedRefreshRate = -1;
    int m_ReservedWord = 0;
    bool m_ReservedFlag = true;
    bool m_AllowCursorLock = true;
    bool m_CursorInWindow = false;
    bool m_FullScreen = false;
    int m_Width = 0;
    int m_Height = 0;
    uint32_t m_AllowedOrientations = 0;
    int m_ScreenOrientation = kPortrait;
    int m_RequestedOrientation = 0;
    LowerResBlitTexture* m_BlitTexture = nullptr;
    uint32_t m_ReservedWord2 = 0;
};

// The shell's request to rotate to the device orientation again; null: none.
using AttemptRotationFunction = void (*)();
void SetAttemptRotationToDeviceOrientation(AttemptRotationFunction function);

// The process-wide instance. The shell passes its own subclass's maker;
// without one the base manager is made. While one exists, the shell's
// rendering-size request for the main screen becomes its resolution request.
using ScreenManagerFactory = ScreenManager* (*)();
void InitScreenManager(ScreenManagerFactory factory = nullptr);
ScreenManager& GetScreenManager();
ScreenManager* GetScreenManagerPtr();
void ReleaseScreenManager();
