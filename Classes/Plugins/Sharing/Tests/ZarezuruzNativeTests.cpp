// The sharing plug-in's native object over the recording share and compose
// sheets: the items it builds, the services a mask hides, the bit a service
// reports, pictures found or not, custom activities made by class name, and
// the report it sends.
#include "Classes/Plugins/Sharing/SharingPluginEntryPoints.h"
#include "Classes/Plugins/Sharing/Zarezuruz.h"

#include <gtest/gtest.h>

#include <fstream>
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/ShareSheets.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Image/ImageEncoding.h"
#include "Runtime/Image/TextureFormat.h"

namespace
{
using SharingPlugin::Zarezuruz;
using Strings = std::vector<std::string>;

// Does not override IsEqual, so the equality test that comes with ShareActivity applies and two
// instances count as different. Its type is absent from systemActivities, so a completed share
// through it reports 1.
class CountingActivity final : public ShareActivity
{
public:
    std::string ActivityType() const override { return "com.example.counting"; }
};
// Equal to every other of its class.
class OnceActivity final : public ShareActivity
{
public:
    std::string ActivityType() const override { return "com.example.once"; }
    // The pointer form of dynamic_cast yields null for an activity of another class, where the
    // reference form would throw.
    bool IsEqual(const ShareActivity& other) const override { return dynamic_cast<const OnceActivity*>(&other) != nullptr; }
};

// The plug-in object is shared by the whole process, so a mask, an activity or an open sheet left
// by one test would show up in the next. The fixture clears that state both before and after a
// test.
class ZarezuruzNativeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Leftover sheets are closed before the log capture starts, because finishing a sheet can
        // itself log a "Cancelled" report, which would upset the counts of log lines the tests
        // expect.
        CancelShareSheet();
        FinishComposeSheet(ComposeSheet::Cancelled);
        plugin.customActivities.clear();
        plugin.activityMask = 0;
        m_Log = std::make_unique<LogCapture>();
    }
    void TearDown() override
    {
        CancelShareSheet();
        FinishComposeSheet(ComposeSheet::Cancelled);
        plugin.customActivities.clear();
        // The list of available compose services lives in the device profile, outside the plug-in,
        // so a test that changes it needs this reset.
        SetDeviceProfile(DeviceProfile{});
    }
    // Writes a real PNG, so the plug-in's own reading and decoding are exercised. A 4 x 2 picture
    // takes 4 * 2 * 4 = 32 bytes in rows of 16. A second call in the same test overwrites the
    // first file.
    std::string Picture(int width, int height)
    {
        std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 200);
        const std::string path = m_Folder / "picture.png";
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(WriteImageToPNGFile(ImageReference(width, height, width * 4, kTexFormatRGBA32, pixels.data()), path));
        return path;
    }
    std::string TextFile()
    {
        const std::string path = m_Folder / "notes.txt";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(path) << "not a picture";
        return path;
    }
    Zarezuruz& plugin = Zarezuruz::sharedInstance();
    TempFolder m_Folder;
    std::unique_ptr<LogCapture> m_Log;
};
} // namespace

TEST_F(ZarezuruzNativeTest, AMaskHidesTheSystemActivitiesOfItsBitsAndBitZeroNothing)
{
    // 6 is 2 + 4, bits 1 and 2, hence the entries at index 0 and 1. 32 | 16384 is bits 5 and 14,
    // hence index 4 and 13. Bit 0 belongs to no system activity, and bit 15 lies past the last of
    // the 14 entries. The expected lists follow the table's order.
    const std::pair<int, Strings> cases[] = {
        {6, {kActivityTypePostToFacebook, kActivityTypePostToTwitter}},
        {1, {}},
        {32 | 16384, {kActivityTypeMail, "com.apple.UIKit.activity.AirDrop"}},
        {1 << 15, {}},
    };
    for (const auto& [mask, hidden] : cases)
    {
        plugin.activityMask = mask;
        EXPECT_EQ(plugin.activiesToHide(), hidden) << mask;
    }
    // 0x7ffe has bits 1 to 14 set and bit 0 clear, which is the whole table.
    plugin.activityMask = 0x7ffe;
    EXPECT_EQ(plugin.activiesToHide().size(), 14u);
}

TEST_F(ZarezuruzNativeTest, EachActivityReportsItsBitAndAnyOtherOne)
{
    // The reverse of the mask test: mail is at index 4, so it reports 1 << 5 = 32. A custom type
    // and the empty text are not in the table and both fall back to 1.
    const std::pair<const char*, int> cases[] = {
        {kActivityTypePostToFacebook, 2},
        {kActivityTypePostToTwitter, 4},
        {kActivityTypeMail, 32},
        {kActivityTypeSaveToCameraRoll, 512},
        {"com.apple.UIKit.activity.AddToReadingList", 1024},
        {"com.apple.UIKit.activity.AirDrop", 16384},
        {"com.example.counting", 1},
        {"", 1},
    };
    for (const auto& [type, bit] : cases)
        EXPECT_EQ(plugin.activityTypeToRuvovInt(type), bit) << type;
}

TEST_F(ZarezuruzNativeTest, TheShareSheetGetsTheMessageTheLinkAndThePictureOrTheFile)
{
    const std::string picture = Picture(4, 2);
    _share("Hi, \"you\" \xc3\xa9", "http://example.org", ("file://" + picture).c_str(), 6);
    const ShareSheet* sheet = PresentedShareSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->animated);
    EXPECT_TRUE(sheet->popoverSourceSet);
    ASSERT_EQ(sheet->items.size(), 3u);
    // Fatal on a mismatch, because the next lines go through the source pointer, which is set for
    // an item of this kind.
    ASSERT_EQ(sheet->items[0].kind, ShareItem::Kind::Source);
    EXPECT_EQ(sheet->items[0].source->PlaceholderItem(), "Hi, \"you\" \xc3\xa9");
    EXPECT_EQ(sheet->items[0].source->ItemForActivityType(kActivityTypeMail), "Hi, \"you\" \xc3\xa9");
    EXPECT_EQ(sheet->items[0].source->ItemForActivityType(kActivityTypePostToFacebook), "") << "Facebook gets no message";
    EXPECT_EQ(sheet->items[1].kind, ShareItem::Kind::URL);
    EXPECT_EQ(sheet->items[1].url, "http://example.org");
    EXPECT_EQ(sheet->items[2].kind, ShareItem::Kind::Image);
    // The size comes from decoding the file, which shows that the path was resolved and the PNG
    // read.
    EXPECT_EQ(sheet->items[2].imageWidth, 4);
    EXPECT_EQ(sheet->items[2].imageHeight, 2);
    EXPECT_EQ(sheet->excludedActivityTypes, (Strings{kActivityTypePostToFacebook, kActivityTypePostToTwitter}));
    EXPECT_TRUE(sheet->applicationActivities.empty());

    const std::string text = TextFile();
    const std::pair<std::string, std::string> files[] = {
        {text, "file://" + text},                                 // a path that is not a picture
        {"file://" + text, "file://" + text},                     // a URL text likewise
        {m_Folder / "missing.png", "file://" + (m_Folder / "missing.png")},
        {"a.b", "file://a.b"},                                     // shorter than "file": a path
    };
    for (const auto& [file, url] : files)
    {
        // The mask 1 hides nothing. No sheet is closed between rounds, so the sheet checked must
        // be the one this call presented, in place of the round before.
        _share("", "", file.c_str(), 1);
        ASSERT_NE(PresentedShareSheet(), nullptr);
        // Even an empty message makes a source item, so there are two items and the file is at
        // index 1.
        ASSERT_EQ(PresentedShareSheet()->items.size(), 2u) << file;
        EXPECT_EQ(PresentedShareSheet()->items[1].kind, ShareItem::Kind::URL) << file;
        EXPECT_EQ(PresentedShareSheet()->items[1].url, url);
        EXPECT_TRUE(PresentedShareSheet()->excludedActivityTypes.empty());
    }
}

TEST_F(ZarezuruzNativeTest, CustomActivitiesAreMadeByClassNameAndKeptUnlessEqual)
{
    // The names must be registered before they are added, since activities are looked up by these
    // strings. The factories return a new object at every call, so repeated names are told apart
    // by IsEqual alone.
    RegisterShareActivityClass("CountingActivity", [] { return std::make_shared<CountingActivity>(); });
    RegisterShareActivityClass("OnceActivity", [] { return std::make_shared<OnceActivity>(); });
    _prewarm();
    _addCustomActivity("CountingActivity");
    _addCustomActivity("CountingActivity");
    _addCustomActivity("OnceActivity");
    _addCustomActivity("OnceActivity");
    _addCustomActivity("Nope");
    _addCustomActivity("");
    // The two counters are unequal and both stay, the second OnceActivity equals the first and is
    // dropped, and the unknown and empty names add nothing: 2 + 1 = 3.
    ASSERT_EQ(plugin.customActivities.size(), 3u) << "two distinct counters, one once";
    EXPECT_EQ(m_Log->CountContaining("Zarezuruz initialized"), 1u);
    EXPECT_EQ(m_Log->CountContaining("No class named Nope could be found! Double check for typos!"), 1u);
    // The empty name leaves two spaces in a row in the logged text.
    EXPECT_EQ(m_Log->CountContaining("No class named  could be found!"), 1u);

    _share("m", "", "", 0);
    ASSERT_NE(PresentedShareSheet(), nullptr);
    ASSERT_EQ(PresentedShareSheet()->applicationActivities.size(), 3u);
    // The sheet lists custom activities in the order they were added, so the two counters come
    // first.
    EXPECT_EQ(PresentedShareSheet()->applicationActivities[2]->ActivityType(), "com.example.once");
    CompleteShareSheet("com.example.counting");
    EXPECT_EQ(m_Log->CountContaining("Ruvov message to Zarezuruz: Completed (1)"), 1u);
    EXPECT_EQ(PresentedShareSheet(), nullptr);
}

TEST_F(ZarezuruzNativeTest, ComposeSheetsPostToTheirServiceAndReportDoneOrCancelled)
{
    // A default profile offers neither service. Setting another profile below changes the answers
    // at once, as the plug-in keeps no copy of them.
    EXPECT_FALSE(_isFacebookConnected());
    EXPECT_FALSE(_isTwitterConnected());
    DeviceProfile profile;
    profile.composeServices = {kServiceTypeTwitter};
    SetDeviceProfile(profile);
    EXPECT_FALSE(_isFacebookConnected());
    EXPECT_TRUE(_isTwitterConnected());

    const std::string picture = Picture(3, 3);
    // Here the picture is given as a plain path, without the scheme used in the share test.
    _postToTwitter("tweet", "http://x.org", picture.c_str());
    const ComposeSheet* sheet = PresentedComposeSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->serviceType, kServiceTypeTwitter);
    EXPECT_EQ(sheet->initialText, "tweet");
    // The link is attached before the picture, and the checks by index below rely on that.
    ASSERT_EQ(sheet->attachments.size(), 2u);
    EXPECT_EQ(sheet->attachments[0].url, "http://x.org");
    EXPECT_EQ(sheet->attachments[1].imageWidth, 3);
    FinishComposeSheet(ComposeSheet::Done);
    // Twitter is at index 1 of the table, so its bit is 1 << 2 = 4.
    EXPECT_EQ(m_Log->CountContaining("Ruvov message to Zarezuruz: Completed (4)"), 1u);

    // The temporary string from TextFile lives until the whole call has returned, so the pointer
    // stays valid while the file is read.
    _postToFacebook("post", "", TextFile().c_str());
    ASSERT_NE(PresentedComposeSheet(), nullptr);
    EXPECT_EQ(PresentedComposeSheet()->serviceType, kServiceTypeFacebook);
    EXPECT_TRUE(PresentedComposeSheet()->attachments.empty()) << "no link, and the file is no picture";
    FinishComposeSheet(ComposeSheet::Cancelled);
    // A cancelled sheet reports the empty text, hence the empty parentheses, whatever service it
    // was for.
    EXPECT_EQ(m_Log->CountContaining("Ruvov message to Zarezuruz: Cancelled ()"), 1u);
}

