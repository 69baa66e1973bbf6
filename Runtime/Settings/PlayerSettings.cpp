/*
 * Stores the player's settings and passes parts of them on to the cursor, the screen and the
 * colour space choice. One Transfer template sets the field order for reading, writing, remapping
 * and type description, and converts two older value codes on the way. After a read,
 * CheckConsistency clamps ranged values and AwakeFromLoad applies the cursor if a graphics device
 * exists. Other code reaches the settings through the manager context, by GetPlayerSettings when
 * they must exist or TryGetPlayerSettings when they may not.
 */
#include "Runtime/Settings/PlayerSettings.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/CursorState.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Settings/SettingsServices.h"

#include <algorithm>

namespace
{
constexpr int kTexture2DClassID = 28;

// Rendering API and resolution numbers of older content.
void ConvertTargetIOSGraphics(int& value)
{
    if (value == 9000)
        value = 4;
}

void ConvertTargetResolution(int& value)
{
    // Codes 2 and 1 become 0 and 6, other values stay. Neither result is an input of the
    // conversion, so a second pass changes nothing.
    if (value == 2)
        value = 0;
    else if (value == 1)
        value = 6;
}

// The member is a PPtr<Object>, yet the stored type is named PPtr<Texture2D>; BeginTransfer sets
// that name by hand.
template<class TransferFunction> void TransferTexturePPtr(TransferFunction& transfer, PPtr<Object>& pointer, const char* name)
{
    std::int32_t instanceID = pointer.GetInstanceID();
    transfer.BeginTransfer(name, "PPtr<Texture2D>", &pointer, kNoTransferMetaFlags);
    transfer.TransferPPtrInstanceID(instanceID);
    transfer.EndTransfer();
    // Takes back the ID that a read or remap put into the local copy; after a write it is the same
    // ID.
    pointer.SetInstanceID(instanceID);
}
} // namespace

void PlayerSettings::RegisterClass() { RegisterObjectClass<PlayerSettings>("PlayerSettings", false); }

void PlayerSettings::InitializeClass()
{
    // The old stored name comes first, then the name Transfer uses now, so older content still
    // finds the two web size fields.
    RegisterFieldRename("PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb");
    RegisterFieldRename("PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb");
}

// Unlike AwakeFromLoad, this does not ask whether a graphics device exists, so call it once one
// does. Without settings in the context it does nothing.
void PlayerSettings::InitDefaultCursor()
{
    if (const PlayerSettings* settings = TryGetPlayerSettings())
        settings->ApplyDefaultCursor();
}

// The calls run in stored order and the Align calls are part of the layout, so moving, adding or
// dropping one changes the form for reader and writer alike. The strings are stored names and may
// differ from the members, as "Override IPod Music" does.
template<class TransferFunction> void PlayerSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(AndroidProfiler, "AndroidProfiler");
    transfer.Align();
    transfer.Transfer(defaultScreenOrientation, "defaultScreenOrientation");
    transfer.Transfer(targetDevice, "targetDevice");
    transfer.Transfer(targetGlesGraphics, "targetGlesGraphics");
    transfer.Transfer(targetIOSGraphics, "targetIOSGraphics");
    // Has to follow the transfer, since a read fills the field just there. It also runs when
    // writing, remapping or describing, where an already converted value stays as it is.
    ConvertTargetIOSGraphics(targetIOSGraphics);
    transfer.Transfer(targetResolution, "targetResolution");
    ConvertTargetResolution(targetResolution);
    transfer.Transfer(accelerometerFrequency, "accelerometerFrequency");
    transfer.Align();
    transfer.Transfer(companyName, "companyName");
    transfer.Transfer(productName, "productName");
    TransferTexturePPtr(transfer, defaultCursor, "defaultCursor");
    transfer.Transfer(cursorHotspot, "cursorHotspot");
    transfer.Transfer(defaultScreenWidth, "defaultScreenWidth");
    transfer.Transfer(defaultScreenHeight, "defaultScreenHeight");
    transfer.Transfer(defaultScreenWidthWeb, "defaultScreenWidthWeb");
    transfer.Transfer(defaultScreenHeightWeb, "defaultScreenHeightWeb");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_MobileRenderingPath, "m_MobileRenderingPath");
    transfer.Transfer(m_ActiveColorSpace, "m_ActiveColorSpace");
    transfer.Transfer(m_MTRendering, "m_MTRendering");
    transfer.Transfer(m_MobileMTRendering, "m_MobileMTRendering");
    transfer.Transfer(m_UseDX11, "m_UseDX11");
    transfer.Transfer(m_Stereoscopic3D, "m_Stereoscopic3D");
    transfer.Align();
    transfer.Transfer(iosShowActivityIndicatorOnLoading, "iosShowActivityIndicatorOnLoading");
    transfer.Transfer(androidShowActivityIndicatorOnLoading, "androidShowActivityIndicatorOnLoading");
    transfer.Transfer(displayResolutionDialog, "displayResolutionDialog");
    transfer.Transfer(allowedAutorotateToPortrait, "allowedAutorotateToPortrait");
    transfer.Transfer(allowedAutorotateToPortraitUpsideDown, "allowedAutorotateToPortraitUpsideDown");
    transfer.Transfer(allowedAutorotateToLandscapeRight, "allowedAutorotateToLandscapeRight");
    transfer.Transfer(allowedAutorotateToLandscapeLeft, "allowedAutorotateToLandscapeLeft");
    transfer.Transfer(useOSAutorotation, "useOSAutorotation");
    transfer.Transfer(use32BitDisplayBuffer, "use32BitDisplayBuffer");
    transfer.Transfer(use24BitDepthBuffer, "use24BitDepthBuffer");
    transfer.Align();
    transfer.Transfer(defaultIsFullScreen, "defaultIsFullScreen");
    transfer.Transfer(defaultIsNativeResolution, "defaultIsNativeResolution");
    transfer.Transfer(runInBackground, "runInBackground");
    transfer.Transfer(captureSingleScreen, "captureSingleScreen");
    transfer.Transfer(overrideIPodMusic, "Override IPod Music");
    transfer.Transfer(prepareIOSForRecording, "Prepare IOS For Recording");
    transfer.Transfer(enableHWStatistics, "enableHWStatistics");
    transfer.Transfer(usePlayerLog, "usePlayerLog");
    transfer.Transfer(stripPhysics, "stripPhysics");
    transfer.Transfer(forceSingleInstance, "forceSingleInstance");
    transfer.Transfer(resizableWindow, "resizableWindow");
    transfer.Transfer(gpuSkinning, "gpuSkinning");
    transfer.Transfer(xboxPIXTextureCapture, "xboxPIXTextureCapture");
    transfer.Transfer(xboxEnableAvatar, "xboxEnableAvatar");
    transfer.Transfer(xboxEnableKinect, "xboxEnableKinect");
    transfer.Transfer(xboxEnableKinectAutoTracking, "xboxEnableKinectAutoTracking");
    transfer.Transfer(xboxEnableFitness, "xboxEnableFitness");
    transfer.Transfer(visibleInBackground, "visibleInBackground");
    transfer.Align();
    transfer.Transfer(macFullscreenMode, "macFullscreenMode");
    transfer.Transfer(d3d9FullscreenMode, "d3d9FullscreenMode");
    transfer.Transfer(d3d11ForceExclusiveMode, "d3d11ForceExclusiveMode");
    transfer.Align();
    transfer.Transfer(xboxSpeechDB, "xboxSpeechDB");
    transfer.Transfer(xboxEnableHeadOrientation, "xboxEnableHeadOrientation");
    transfer.Transfer(xboxEnableGuest, "xboxEnableGuest");
    transfer.Align();
    transfer.Transfer(videoMemoryForVertexBuffers, "videoMemoryForVertexBuffers");
    transfer.Transfer(m_SupportedAspectRatios, "m_SupportedAspectRatios");
    transfer.Transfer(iPhoneBundleIdentifier, "iPhoneBundleIdentifier");
    transfer.Transfer(metroEnableIndependentInputSource, "metroEnableIndependentInputSource");
    transfer.Transfer(metroEnableLowLatencyPresentationAPI, "metroEnableLowLatencyPresentationAPI");
    transfer.Align();
}

void PlayerSettings::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void PlayerSettings::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }

// The remap visitor skips plain values: of the fields it reaches only the cursor.
void PlayerSettings::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }

void PlayerSettings::VirtualTransfer(TypeTreeTransfer& transfer)
{
    transfer.BeginTransfer("Base", "PlayerSettings", this, kNoTransferMetaFlags);
    Transfer(transfer);
    transfer.EndTransfer();
}

void PlayerSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The cursor is applied for the two load modes and needs a device to go to; without one the
    // load skips it, and InitDefaultCursor has to do it later.
    if ((mode == kDidLoadFromDisk || mode == kDidLoadThreaded) && IsGfxDeviceCreatedForSettings())
        ApplyDefaultCursor();
}

void PlayerSettings::ApplyDefaultCursor() const
{
    Object* cursor = defaultCursor;
    // A missing or non-texture object leaves the current default cursor in place.
    if (cursor != nullptr && cursor->IsDerivedFrom(kTexture2DClassID))
        SetDefaultCursor(cursor, cursorHotspot.x, cursorHotspot.y);
}

void PlayerSettings::CheckConsistency()
{
    Super::CheckConsistency();
    // Stored content can hold any int, so a value out of range goes to the nearest end: 5 becomes
    // 2, -3 becomes 0.
    m_RenderingPath = std::clamp(m_RenderingPath, 0, 2);
    // GetDesiredColorSpace hands this field out unchecked and relies on the range 0 to 1 set here.
    m_ActiveColorSpace = std::clamp(m_ActiveColorSpace, 0, 1);
}

// The argument is an index from 0 to 3, not an orientation bit as the screen manager takes. Other
// numbers are reported and count as not allowed.
bool PlayerSettings::GetAutorotationAllowed(std::uint32_t orientation) const
{
    switch (orientation)
    {
    case 0: return allowedAutorotateToPortrait;
    case 1: return allowedAutorotateToPortraitUpsideDown;
    case 2: return allowedAutorotateToLandscapeRight;
    case 3: return allowedAutorotateToLandscapeLeft;
    default:
        ErrorString("orientation out of range");
        return false;
    }
}

// Falls back to 0 when the device lacks linear support, without touching the stored choice: a
// setting of 1 then gives 0 here and stays 1 in the field.
int PlayerSettings::GetDesiredColorSpace() const { return DeviceSupportsLinearColorSpace() ? m_ActiveColorSpace : 0; }

PlayerSettings& GetPlayerSettings()
{
    Object& manager = GetManagerFromContext(ManagerContext::kPlayerSettings);
    // The static_cast below does no check of its own, so the class is asserted first. Use
    // TryGetPlayerSettings where another object may sit in the slot.
    RUVOV_ASSERT(manager.Is<PlayerSettings>());
    return static_cast<PlayerSettings&>(manager);
}

// The slot may hold another object standing in for the settings (the colour
// space reads it as a plain object): that one is no PlayerSettings.
PlayerSettings* TryGetPlayerSettings()
{
    // Gives null for an object of another class, where a static_cast would return a pointer of the
    // wrong type.
    return PPtrDetail::Cast<PlayerSettings>(GetManagerPtrFromContext(ManagerContext::kPlayerSettings));
}

// Defined beside the settings it reads, so the screen needs no settings module.
void ScreenManager::SetAllowedOrientationsFromPlayerSettings(const PlayerSettings& settings)
{
    // Each flag is passed on whether set or not, so an orientation turned off in the settings also
    // reaches the screen manager.
    SetAllowedOrientation(OrientationBit(kPortrait), settings.allowedAutorotateToPortrait);
    SetAllowedOrientation(OrientationBit(kPortraitUpsideDown), settings.allowedAutorotateToPortraitUpsideDown);
    SetAllowedOrientation(OrientationBit(kLandscapeRight), settings.allowedAutorotateToLandscapeRight);
    SetAllowedOrientation(OrientationBit(kLandscapeLeft), settings.allowedAutorotateToLandscapeLeft);
}
