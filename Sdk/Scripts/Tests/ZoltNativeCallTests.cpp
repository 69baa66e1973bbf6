// Native entries resolved by exact name: texts both ways, the answer freed,
// and an entry that is missing or typed otherwise logging one line naming
// it and answering the C default.
#include <cstdlib>
#include <cstring>

#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Sdk/Scripts/ZoltNativeCall.h"

namespace
{
using Brenvik::Plugins::ZOLT::NativeText;
using Brenvik::Plugins::ZOLT::TakeNativeText;
using Brenvik::Plugins::ZOLT::ZoltNativeCall;

// "<a>|<b>" as a malloc'd copy; "(null)" stands for a null argument.
char* JoinTexts(const char* a, const char* b)
{
    const std::string text = std::string(a ? a : "(null)") + "|" + (b ? b : "(null)");
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

int32_t AnswerSeven() { return 7; }
int32_t AnswerEight() { return 8; }

void RegisterTestEntries()
{
    using Join = char* (*)(const char*, const char*);
    using Seven = int32_t (*)();
    ScriptRuntime::RegisterInternalCall("sdkTestJoin", reinterpret_cast<ScriptRuntime::AnyFunction>(&JoinTexts),
                                        &typeid(Join));
    ScriptRuntime::RegisterInternalCall("sdkTestSeven", reinterpret_cast<ScriptRuntime::AnyFunction>(&AnswerSeven),
                                        &typeid(Seven));
}

class ZoltNativeCallTest : public SdkPlayerTest
{
protected:
    void SetUp() override
    {
        SdkPlayerTest::SetUp();
        RegisterTestEntries();
    }
};

TEST_F(ZoltNativeCallTest, TextsCrossAsUtf8AndTheAnswerComesBackAsScriptText)
{
    static ZoltNativeCall<char*(const char*, const char*)> join{"sdkTestJoin"};
    Ref<System::String> answer =
        TakeNativeText(join(NativeText(System::String::New(u"h\u00e9llo")).get(), NativeText(nullptr).get()));
    ASSERT_NE(answer.Get(), nullptr);
    EXPECT_EQ(answer->ToUTF8(), "h\xc3\xa9llo|(null)");
    EXPECT_EQ(TakeNativeText(nullptr).Get(), nullptr);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ZoltNativeCallTest, AnUnresolvedEntryLogsOneLineNamingItAndAnswersTheDefault)
{
    // A missing name, and a registered name called with another signature.
    static ZoltNativeCall<int32_t(const char*)> missing{"sdkTestNeverRegistered"};
    static ZoltNativeCall<int64_t()> mistyped{"sdkTestSeven"};
    static ZoltNativeCall<char*()> missingText{"sdkTestNoText"};
    EXPECT_EQ(missing("x"), 0);
    EXPECT_EQ(missing("x"), 0);
    EXPECT_EQ(mistyped(), 0);
    EXPECT_EQ(missingText(), nullptr);
    const std::vector<std::string> lines = Messages();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("sdkTestNeverRegistered"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("sdkTestSeven"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("sdkTestNoText"), std::string::npos) << lines[2];
}

TEST_F(ZoltNativeCallTest, AResolvedEntryIsCalledEveryTime)
{
    static ZoltNativeCall<int32_t()> seven{"sdkTestSeven"};
    EXPECT_EQ(seven(), 7);
    EXPECT_EQ(seven(), 7);
    EXPECT_TRUE(Messages().empty());
}

// An entry registered after a call found it missing (the shell adds its
// plug-ins' entries at its start), or registered again, is what later calls reach.
TEST_F(ZoltNativeCallTest, AnEntryRegisteredOrReplacedAfterTheFirstCallIsReachedByLaterCalls)
{
    using Answer = int32_t (*)();
    static ZoltNativeCall<int32_t()> late{"sdkTestRegisteredLate"};
    EXPECT_EQ(late(), 0);
    ScriptRuntime::RegisterInternalCall("sdkTestRegisteredLate",
                                        reinterpret_cast<ScriptRuntime::AnyFunction>(&AnswerSeven), &typeid(Answer));
    EXPECT_EQ(late(), 7);
    ScriptRuntime::RegisterInternalCall("sdkTestRegisteredLate",
                                        reinterpret_cast<ScriptRuntime::AnyFunction>(&AnswerEight), &typeid(Answer));
    EXPECT_EQ(late(), 8);
    EXPECT_EQ(Messages().size(), 1u) << "one line for the first, missing, resolve";
}
} // namespace
