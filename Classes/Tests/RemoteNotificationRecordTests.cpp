/*
 * Checks how payload text becomes a record and what the store does with it. The first two tests
 * call the parser directly, with JSON objects that must give a record and with texts that must
 * give none. The third sends payloads through RuvovSendRemoteNotification and reads the store and
 * the log. The last feeds inputs, built in or read from a folder, to the fuzz body and passes if
 * it returns.
 */
#include "Classes/RemoteNotificationRecord.h"

#include "Classes/Fuzz/RemoteNotificationFuzzBody.h"
#include "Classes/NotificationStores.h"
#include "Classes/ShellServices.h"
#include "Runtime/Base/Testing/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

TEST(RemoteNotificationRecordTest, PayloadsGiveTheirFieldsAndWrongKindsKeepTheDefaults)
{
    struct Case
    {
        const char* payload;
        RemoteNotificationRecord record;
    };
    // A field of the wrong kind falls back to its default without spoiling the others. Badges are
    // cut to whole numbers, so 2.9 gives 2, while 4294967296 is 2^32, too large for 32 bits, and
    // gives 0. Keys beside "aps" come back as compact JSON text, or nullopt if there are none.
    const Case cases[] = {
        {R"({"aps": {"alert": "Your turn"}})", {"Your turn", true, 0, "", std::nullopt}},
        {R"({"aps": {"alert": {"body": "Class starts", "show-view": false}, "badge": 3}, "lesson": 7})",
         {"Class starts", false, 3, "", R"({"lesson":7})"}},
        {R"({"aps": {"sound": "bell.caf", "badge": 2.9}})", {"", true, 2, "bell.caf", std::nullopt}},
        {R"({})", {}},
        {R"({"aps": "not a dictionary", "x": [1, 2]})", {"", true, 0, "", R"({"x":[1,2]})"}},
        {R"({"aps": {"alert": 5, "badge": "3", "sound": true}})", {}},
        {R"({"aps": {"alert": {"body": 1, "show-view": "no"}}})", {}},
        {R"({"aps": {"badge": 4294967296}})", {}},
        {R"({"aps": {"badge": -2}})", {"", true, -2, "", std::nullopt}},
    };
    for (const Case& c : cases)
    {
        const std::optional<RemoteNotificationRecord> record = ParseRemoteNotificationPayload(c.payload);
        ASSERT_TRUE(record) << c.payload;
        EXPECT_EQ(*record, c.record) << c.payload;
    }
}

TEST(RemoteNotificationRecordTest, TextsThatAreNotJSONObjectsGiveNoRecord)
{
    // The sixth text is well formed but for the byte 0xff, which is never valid in UTF-8.
    for (const char* text : {"", "[]", "\"aps\"", "42", "{\"aps\": ", "{\"a\": \"\xff\"}", "null"})
        EXPECT_FALSE(ParseRemoteNotificationPayload(text)) << text;
}

TEST(RemoteNotificationRecordTest, TheStoreKeepsRecordsAndWarnsOnceForABadPayload)
{
    StopShellServices();
    LogCapture log;
    RuvovSendRemoteNotification(R"({"aps": {"alert": "one"}})");
    RuvovSendRemoteNotification("not json");
    // Stops the test here on a wrong count, as the next line indexes the first record.
    ASSERT_EQ(GetReceivedRemoteNotifications().size(), 1u);
    EXPECT_EQ(GetReceivedRemoteNotifications()[0].alertBody, "one");
    EXPECT_EQ(log.CountContaining("remote notification payload is not a JSON object"), 1u);
    StopShellServices();
}

TEST(RemoteNotificationFuzzReplay, SavedAndHandMadeInputsRunCleanly)
{
    const std::filesystem::path folder = FUZZ_CRASHES_DIR;
    std::vector<std::string> inputs = {"", "{", R"({"aps":{"alert":{"body":"x"}},"k":{"aps":1}})", "{\"\\u0000\":0}"};
    if (std::filesystem::is_directory(folder))
        for (const auto& item : std::filesystem::directory_iterator(folder))
            if (item.is_regular_file() && item.path().filename().string()[0] != '.')
            {
                std::ifstream in(item.path(), std::ios::binary);
                inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
    for (const std::string& input : inputs)
        FuzzRemoteNotificationPayload(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}
