#pragma once
// The global manager (slot 0) carrying the product options chosen at build
// time: identity, screen and orientation, autorotation, rendering and
// display buffers, the audio session, the default cursor and options of
// other platforms that are only carried along. Stored values are converted
// (old API and resolution numbers) and range-checked; nothing else writes it.
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PPtr.h"

#include <cstdint>
#include <string>

// One switch per aspect ratio, indexed as below; stored 4:3, 5:4, 16:10,
// 16:9, Others.
struct AspectRatios
{
    enum { kOthers, k4by3, k5by4, k16by10, k16by9, kCount };
    bool ratios[kCount] = {true, true, true, true, true};

    static const char* GetTypeString() { return "AspectRatios"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(ratios[k4by3], "4:3");
        transfer.Transfer(ratios[k5by4], "5:4");
        transfer.Transfer(ratios[k16by10], "16:10");
        transfer.Transfer(ratios[k16by9], "16:9");
        transfer.Transfer(ratios[kOthers], "Others");
        transfer.Align();
    }
};

class PlayerSettings : public GlobalGameManager
{
public:
    using Super = GlobalGameManager;
    static constexpr int kClassID = 129;

    PlayerSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass();
    // Class callbacks: the old field names; the cursor once the device exists.
    static void InitializeClass();
    static void InitDefaultCursor();
    static void CleanupClass() {}

    // Applies the default cursor for awake modes 1 and 2 while a device exists.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;

    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // Orientation 0 portrait, 1 upside down, 2 landscape right, 3 landscape
    // left; any other logs "orientation out of range" and answers false.
    bool GetAutorotationAllowed(std::uint32_t orientation) const;
    // m_ActiveColorSpace when the device renders in linear space, else 0.
    int GetDesiredColorSpace() const;
    int GetMobileRenderingPath() const { return m_MobileRenderingPath; }

    bool AndroidProfiler = false;
    int defaultScreenOrientation = 4;
    int targetDevice = 2;
    int targetGlesGraphics = 1;
    int targetIOSGraphics = -1;
    int targetResolution = 0;
    int accelerometerFrequency = 60;
    std::string companyName;
    std::string productName;
    PPtr<Object> defaultCursor; // a Texture2D
    Vector2f cursorHotspot;
    int defaultScreenWidth = 1024;
    int defaultScreenHeight = 768;
    int defaultScreenWidthWeb = 960;
    int defaultScreenHeightWeb = 600;
    int m_RenderingPath = 1;
    int m_MobileRenderingPath = 1;
    int m_ActiveColorSpace = 0;
    bool m_MTRendering = true;
    bool m_MobileMTRendering = false;
    bool m_UseDX11 = true;
    bool m_Stereoscopic3D = false;
    int iosShowActivityIndicatorOnLoading = -1;
    int androidShowActivityIndicatorOnLoading = -1;
    int displayResolutionDialog = 1;
    bool allowedAutorotateToPortrait = true;
    bool allowedAutorotateToPortraitUpsideDown = true;
    bool allowedAutorotateToLandscapeRight = true;
    bool allowedAutorotateToLandscapeLeft = true;
    bool useOSAutorotation = true;
    bool use32BitDisplayBuffer = true;
    bool use24BitDepthBuffer = true;
    bool defaultIsFullScreen = true;
    bool defaultIsNativeResolution = true;
    bool runInBackground = false;
    bool captureSingleScreen = false;
    bool overrideIPodMusic = false;
    bool prepareIOSForRecording = false;
    bool enableHWStatistics = true;
    bool usePlayerLog = true;
    bool stripPhysics = false;
    bool forceSingleInstance = false;
    bool resizableWindow = false;
    bool gpuSkinning = false;
    bool xboxPIXTextureCapture = false;
    bool xboxEnableAvatar = false;
    bool xboxEnableKinect = false;
    bool xboxEnableKinectAutoTracking = false;
    bool xboxEnableFitness = false;
    bool visibleInBackground = false;
    int macFullscreenMode = 2;
    int d3d9FullscreenMode = 1;
    bool d3d11ForceExclusiveMode = false;
    std::uint32_t xboxSpeechDB = 0;
    bool xboxEnableHeadOrientation = false;
    bool xboxEnableGuest = false;
    int videoMemoryForVertexBuffers = 0;
    AspectRatios m_SupportedAspectRatios;
    std::string iPhoneBundleIdentifier = "com.Company.ProductName";
    bool metroEnableIndependentInputSource = false;
    bool metroEnableLowLatencyPresentationAPI = false;

private:
    void ApplyDefaultCursor() const;
};

PlayerSettings& GetPlayerSettings();
PlayerSettings* TryGetPlayerSettings();
