#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/CursorState.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/SettingsServices.h"
#include "Runtime/Settings/Tests/SettingsTestClasses.h"
#include "Runtime/Settings/Tests/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <bit>

namespace
{
// The fields a test varies; the rest are the defaults.
struct PlayerFields
{
    std::int32_t targetIOSGraphics = -1;
    std::int32_t targetResolution = 0;
    std::int32_t cursor = 0;
    float hotspotX = 0, hotspotY = 0;
    std::int32_t webWidth = 960;
    std::int32_t renderingPath = 1;
    std::int32_t colorSpace = 0;
    bool autorotate[4] = {true, true, true, true};
    bool ratios[5] = {true, true, true, true, true}; // stored order: 4:3, 5:4, 16:10, 16:9, Others
    const char* company = "";
    const char* bundle = "com.Company.ProductName";
};

void Bools(Bytes& b, std::initializer_list<bool> values)
{
    for (bool value : values)
        Bool(b, value);
}

// The stored form, field by field in stored order.
Bytes PlayerSettingsBytes(const PlayerFields& f)
{
    Bytes b;
    Bool(b, false); // 1 AndroidProfiler
    Pad4(b);
    for (std::int32_t value : {4, 2, 1, f.targetIOSGraphics, f.targetResolution, 60}) // 2-7
        Le32(b, std::uint32_t(value));
    Pad4(b);
    StoredText(b, f.company); // 8
    StoredText(b, "");        // 9
    Le32(b, std::uint32_t(f.cursor)); // 10 defaultCursor
    Le32(b, 0);
    Le32(b, std::bit_cast<std::uint32_t>(f.hotspotX)); // 11
    Le32(b, std::bit_cast<std::uint32_t>(f.hotspotY));
    for (std::int32_t value : {1024, 768, f.webWidth, 600, f.renderingPath, 1, f.colorSpace}) // 12-18
        Le32(b, std::uint32_t(value));
    Bools(b, {true, false, true, false}); // 19-22
    Pad4(b);
    for (std::int32_t value : {-1, -1, 1}) // 23-25
        Le32(b, std::uint32_t(value));
    Bools(b, {f.autorotate[0], f.autorotate[1], f.autorotate[2], f.autorotate[3], true, true, true}); // 26-32
    Pad4(b);
    Bools(b, {true, true, false, false, false, false, true, true, false, // 33-41
              false, false, false, false, false, false, false, false, false}); // 42-50
    Pad4(b);
    Le32(b, 2); // 51
    Le32(b, 1); // 52
    Bool(b, false); // 53
    Pad4(b);
    Le32(b, 0); // 54
    Bools(b, {false, false}); // 55-56
    Pad4(b);
    Le32(b, 0); // 57
    for (bool ratio : f.ratios) // 58
        Bool(b, ratio);
    Pad4(b);
    StoredText(b, f.bundle); // 59
    Bools(b, {false, false}); // 60-61
    Pad4(b);
    return b;
}

class PlayerSettingsTest : public testing::Test
{
protected:
    void SetUp() override { CleanupCursorState(); }
    void TearDown() override
    {
        GetSettingsServices() = SettingsServices();
        SetManagerPtrInContext(ManagerContext::kPlayerSettings, nullptr);
        CleanupCursorState();
    }

    PlayerSettings* Read(const PlayerFields& fields)
    {
        PlayerSettings* settings = NewManager<PlayerSettings>();
        const Bytes bytes = PlayerSettingsBytes(fields);
        ReadResult result = ReadObject(*settings, bytes);
        EXPECT_EQ(result.end, bytes.size());
        EXPECT_FALSE(result.outOfBounds);
        return settings;
    }
};

bool AlwaysTrue() { return true; }
} // namespace

TEST_F(PlayerSettingsTest, DefaultsWriteTheStoredForm)
{
    PlayerSettings* settings = NewManager<PlayerSettings>();
    const Bytes expected = PlayerSettingsBytes({});
    EXPECT_EQ(expected.size(), 188u);
    EXPECT_EQ(WriteObject(*settings), expected);
    EXPECT_TRUE(settings->m_SupportedAspectRatios.ratios[AspectRatios::kOthers]);
}

TEST_F(PlayerSettingsTest, ReadPutsEachStoredValueInItsField)
{
    PlayerFields fields;
    fields.cursor = 1234;
    fields.hotspotX = 1.5f;
    fields.hotspotY = -2.0f;
    fields.webWidth = 480; // stored under the old name "defaultWebScreenWidth" it is the same slot
    fields.autorotate[1] = false;
    fields.autorotate[3] = false;
    fields.ratios[0] = false; // 4:3
    fields.ratios[4] = false; // Others
    fields.company = "Maker";
    fields.bundle = "org.example.game";
    PlayerSettings* settings = Read(fields);
    EXPECT_EQ(settings->defaultCursor.GetInstanceID(), 1234);
    EXPECT_EQ(settings->cursorHotspot, (Vector2f{1.5f, -2.0f}));
    EXPECT_EQ(settings->defaultScreenWidthWeb, 480);
    EXPECT_EQ(settings->companyName, "Maker");
    EXPECT_EQ(settings->iPhoneBundleIdentifier, "org.example.game");
    EXPECT_FALSE(settings->m_SupportedAspectRatios.ratios[AspectRatios::k4by3]);
    EXPECT_FALSE(settings->m_SupportedAspectRatios.ratios[AspectRatios::kOthers]);
    EXPECT_TRUE(settings->m_SupportedAspectRatios.ratios[AspectRatios::k16by9]);
    EXPECT_EQ(WriteObject(*settings), PlayerSettingsBytes(fields));

    for (std::uint32_t orientation = 0; orientation < 4; ++orientation)
        EXPECT_EQ(settings->GetAutorotationAllowed(orientation), fields.autorotate[orientation]) << orientation;
}

TEST_F(PlayerSettingsTest, OldNamesOfTheWebScreenSizeAreRegistered)
{
    const FieldRenameSet* width = FindOldFieldNames("PlayerSettings", "defaultScreenWidthWeb");
    const FieldRenameSet* height = FindOldFieldNames("PlayerSettings", "defaultScreenHeightWeb");
    ASSERT_NE(width, nullptr);
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(width->count("defaultWebScreenWidth"), 1u);
    EXPECT_EQ(height->count("defaultWebScreenHeight"), 1u);
}

TEST_F(PlayerSettingsTest, OldValuesConvertAfterEveryVisit)
{
    struct Case
    {
        std::int32_t iosGraphics, resolution;
        std::int32_t convertedGraphics, convertedResolution;
    };
    for (Case c : {Case{9000, 1, 4, 6}, {9000, 2, 4, 0}, {3, 3, 3, 3}, {-1, 0, -1, 0}, {8999, 6, 8999, 6}})
    {
        PlayerFields stored;
        stored.targetIOSGraphics = c.iosGraphics;
        stored.targetResolution = c.resolution;
        PlayerSettings* settings = Read(stored);
        EXPECT_EQ(settings->targetIOSGraphics, c.convertedGraphics) << c.iosGraphics;
        EXPECT_EQ(settings->targetResolution, c.convertedResolution) << c.resolution;

        // A write stores the value as it was and leaves the converted one.
        settings->targetIOSGraphics = c.iosGraphics;
        settings->targetResolution = c.resolution;
        EXPECT_EQ(WriteObject(*settings), PlayerSettingsBytes(stored));
        EXPECT_EQ(settings->targetIOSGraphics, c.convertedGraphics);
        EXPECT_EQ(settings->targetResolution, c.convertedResolution);

        // So do the remap and type-tree visitors.
        settings->targetIOSGraphics = c.iosGraphics;
        settings->targetResolution = c.resolution;
        RemapObject(*settings, 0);
        EXPECT_EQ(settings->targetIOSGraphics, c.convertedGraphics);
        settings->targetResolution = c.resolution;
        ObjectTypeTree(*settings);
        EXPECT_EQ(settings->targetResolution, c.convertedResolution);
    }
}

TEST_F(PlayerSettingsTest, RemapVisitsOnlyTheCursor)
{
    PlayerSettings* settings = NewManager<PlayerSettings>();
    settings->defaultCursor.SetInstanceID(40);
    EXPECT_EQ(RemapObject(*settings, 2), 1);
    EXPECT_EQ(settings->defaultCursor.GetInstanceID(), 42);
}

TEST_F(PlayerSettingsTest, ConsistencyCheckClampsPathAndColorSpace)
{
    struct Case
    {
        int path, colorSpace, expectedPath, expectedColorSpace;
    };
    for (Case c : {Case{7, 5, 2, 1}, {-1, -3, 0, 0}, {1, 1, 1, 1}, {2, 0, 2, 0}})
    {
        PlayerSettings* settings = NewManager<PlayerSettings>();
        settings->m_RenderingPath = c.path;
        settings->m_ActiveColorSpace = c.colorSpace;
        settings->CheckConsistency();
        EXPECT_EQ(settings->m_RenderingPath, c.expectedPath) << c.path;
        EXPECT_EQ(settings->m_ActiveColorSpace, c.expectedColorSpace) << c.colorSpace;
    }
}

TEST_F(PlayerSettingsTest, OrientationOutOfRangeIsAnError)
{
    PlayerSettings* settings = NewManager<PlayerSettings>();
    for (std::uint32_t orientation : {4u, 5u, 0xFFFFFFFFu})
    {
        LogCapture log;
        EXPECT_FALSE(settings->GetAutorotationAllowed(orientation));
        EXPECT_EQ(log.CountContaining("orientation out of range"), 1u) << orientation;
    }
}

TEST_F(PlayerSettingsTest, DesiredColorSpaceNeedsALinearDevice)
{
    PlayerSettings* settings = NewManager<PlayerSettings>();
    settings->m_ActiveColorSpace = 1;
    settings->m_MobileRenderingPath = 2;
    EXPECT_EQ(settings->GetDesiredColorSpace(), 0);
    GetSettingsServices().deviceSupportsLinearColorSpace = [] { return false; };
    EXPECT_EQ(settings->GetDesiredColorSpace(), 0);
    GetSettingsServices().deviceSupportsLinearColorSpace = &AlwaysTrue;
    EXPECT_EQ(settings->GetDesiredColorSpace(), 1);
    EXPECT_EQ(settings->GetMobileRenderingPath(), 2);
}

TEST_F(PlayerSettingsTest, DefaultCursorOnlyForLoadsWithADevice)
{
    TestTexture2D* texture = NewManager<TestTexture2D>();
    TestMesh* mesh = NewManager<TestMesh>();
    struct Case
    {
        const char* what;
        int cursor;
        AwakeFromLoadMode mode;
        bool device;
        int expected; // cursor texture afterwards
    };
    const Case cases[] = {
        {"loaded from disk", texture->GetInstanceID(), kDidLoadFromDisk, true, texture->GetInstanceID()},
        {"loaded threaded", texture->GetInstanceID(), kDidLoadThreaded, true, texture->GetInstanceID()},
        {"no device yet", texture->GetInstanceID(), kDidLoadFromDisk, false, 0},
        {"other awake mode", texture->GetInstanceID(), AwakeFromLoadMode(3), true, 0},
        {"default awake", texture->GetInstanceID(), kDefaultAwakeFromLoad, true, 0},
        {"null cursor", 0, kDidLoadFromDisk, true, 0},
        {"not a texture", mesh->GetInstanceID(), kDidLoadFromDisk, true, 0},
        {"nothing loads", 987654, kDidLoadFromDisk, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CleanupCursorState();
        GetSettingsServices().isGfxDeviceCreated = c.device ? &AlwaysTrue : nullptr;
        PlayerSettings* settings = NewManager<PlayerSettings>();
        settings->defaultCursor.SetInstanceID(c.cursor);
        settings->cursorHotspot = {3, 4};
        settings->AwakeFromLoad(c.mode);
        EXPECT_EQ(GetCursorState().defaultCursor.textureInstanceID, c.expected);
        if (c.expected != 0)
        {
            EXPECT_EQ(GetCursorState().defaultCursor.hotspotY, 4.0f);
        }
    }
}

TEST_F(PlayerSettingsTest, PostInitializeAppliesTheCursorOfTheLoadedSettings)
{
    PlayerSettings::InitDefaultCursor(); // no settings yet: nothing happens
    EXPECT_EQ(GetCursorState().defaultCursor.textureInstanceID, 0);
    TestTexture2D* texture = NewManager<TestTexture2D>();
    PlayerSettings* settings = NewManager<PlayerSettings>();
    settings->defaultCursor.SetInstanceID(texture->GetInstanceID());
    SetManagerPtrInContext(ManagerContext::kPlayerSettings, settings);
    EXPECT_EQ(TryGetPlayerSettings(), settings);
    PlayerSettings::InitDefaultCursor();
    EXPECT_EQ(GetCursorState().defaultCursor.textureInstanceID, texture->GetInstanceID());
}

TEST_F(PlayerSettingsTest, AnotherObjectInTheSettingsSlotIsNoPlayerSettings)
{
    TestTexture2D* standIn = NewManager<TestTexture2D>();
    SetManagerPtrInContext(ManagerContext::kPlayerSettings, standIn);
    EXPECT_EQ(TryGetPlayerSettings(), nullptr);
    PlayerSettings::InitDefaultCursor(); // reads no settings from the stand-in
    EXPECT_EQ(GetCursorState().defaultCursor.textureInstanceID, 0);
}

TEST_F(PlayerSettingsTest, TruncatedDataFailsTheRead)
{
    LogCapture log;
    const Bytes complete = PlayerSettingsBytes({});
    // The last two bytes are the closing padding, which a read only skips.
    for (std::size_t length = 0; length < complete.size() - 2; ++length)
    {
        PlayerSettings* settings = NewManager<PlayerSettings>();
        EXPECT_TRUE(ReadObject(*settings, Bytes(complete.begin(), complete.begin() + length)).outOfBounds) << length;
    }
}

TEST_F(PlayerSettingsTest, TypeTree)
{
    PlayerSettings* settings = NewManager<PlayerSettings>();
    // Alignment after fields 1, 7, 22, 32, 50, 53, 56, inside the aspect ratios and at the end.
    const char* expected = R"(PlayerSettings Base -1 meta 0x8000 v 3
  bool AndroidProfiler 1 meta 0x4000
  int defaultScreenOrientation 4
  int targetDevice 4
  int targetGlesGraphics 4
  int targetIOSGraphics 4
  int targetResolution 4
  int accelerometerFrequency 4 meta 0x4000
  string companyName -1 meta 0x8000
    Array Array -1 meta 0x4001
      int size 4 meta 0x1
      char data 1 meta 0x1
  string productName -1 meta 0x8000
    Array Array -1 meta 0x4001
      int size 4 meta 0x1
      char data 1 meta 0x1
  PPtr<Texture2D> defaultCursor 8
    int m_FileID 4 meta 0x1
    int m_PathID 4 meta 0x1
  Vector2f cursorHotspot 8 meta 0x200000
    float x 4 meta 0x200000
    float y 4 meta 0x200000
  int defaultScreenWidth 4
  int defaultScreenHeight 4
  int defaultScreenWidthWeb 4
  int defaultScreenHeightWeb 4
  int m_RenderingPath 4
  int m_MobileRenderingPath 4
  int m_ActiveColorSpace 4
  bool m_MTRendering 1
  bool m_MobileMTRendering 1
  bool m_UseDX11 1
  bool m_Stereoscopic3D 1 meta 0x4000
  int iosShowActivityIndicatorOnLoading 4
  int androidShowActivityIndicatorOnLoading 4
  int displayResolutionDialog 4
  bool allowedAutorotateToPortrait 1
  bool allowedAutorotateToPortraitUpsideDown 1
  bool allowedAutorotateToLandscapeRight 1
  bool allowedAutorotateToLandscapeLeft 1
  bool useOSAutorotation 1
  bool use32BitDisplayBuffer 1
  bool use24BitDepthBuffer 1 meta 0x4000
  bool defaultIsFullScreen 1
  bool defaultIsNativeResolution 1
  bool runInBackground 1
  bool captureSingleScreen 1
  bool Override IPod Music 1
  bool Prepare IOS For Recording 1
  bool enableHWStatistics 1
  bool usePlayerLog 1
  bool stripPhysics 1
  bool forceSingleInstance 1
  bool resizableWindow 1
  bool gpuSkinning 1
  bool xboxPIXTextureCapture 1
  bool xboxEnableAvatar 1
  bool xboxEnableKinect 1
  bool xboxEnableKinectAutoTracking 1
  bool xboxEnableFitness 1
  bool visibleInBackground 1 meta 0x4000
  int macFullscreenMode 4
  int d3d9FullscreenMode 4
  bool d3d11ForceExclusiveMode 1 meta 0x4000
  unsigned int xboxSpeechDB 4
  bool xboxEnableHeadOrientation 1
  bool xboxEnableGuest 1 meta 0x4000
  int videoMemoryForVertexBuffers 4
  AspectRatios m_SupportedAspectRatios 5 meta 0x8000
    bool 4:3 1
    bool 5:4 1
    bool 16:10 1
    bool 16:9 1
    bool Others 1 meta 0x4000
  string iPhoneBundleIdentifier -1 meta 0x8000
    Array Array -1 meta 0x4001
      int size 4 meta 0x1
      char data 1 meta 0x1
  bool metroEnableIndependentInputSource 1
  bool metroEnableLowLatencyPresentationAPI 1 meta 0x4000
)";
    EXPECT_EQ(ObjectTypeTree(*settings), expected);
}
