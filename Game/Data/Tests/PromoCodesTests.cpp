// Promotion codes in the test player: the two cloud functions with the
// code unchanged, answered by scripted texts or by a loopback server, and
// every failure ending the task without a log line.
#include <memory>
#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Game/Data/PromoCodesManager.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Platform/ScriptRuntime/AggregateException.h"

namespace
{
using BrenvikSocialServices::PromoCodesManager;
using TextTask = PromoCodesManager::TextTask;

// The innermost error's message of a failed task (the call's aggregate inside the caller's).
std::string FailureText(const Ref<TextTask>& task)
{
    // A task without an exception gives null here. The loop is then skipped and the answer is
    // "(none)".
    System::Exception* error = task->Exception().Get();
    // Goes down through the first inner error until it meets one that is not an aggregate. For an
    // aggregate holding an aggregate holding "code already used", that takes two steps. An
    // aggregate with no inner errors ends the walk with null.
    while (auto* aggregate = dynamic_cast<System::AggregateException*>(error))
        error = aggregate->InnerExceptions().empty() ? nullptr : aggregate->InnerExceptions()[0].Get();
    return error && error->Message().Get() ? error->Message()->ToUTF8() : std::string("(none)");
}

class PromoCodesTest : public KitPlayerTest
{
protected:
    // Null stays null instead of becoming empty text, because the two are sent differently:
    // "code":null and "code":"".
    static Ref<System::String> Code(const char* text) { return text ? System::String::New(text) : nullptr; }
    static Ref<TextTask> Done(const Ref<TextTask>& task)
    {
        // EXPECT is used because ASSERT can't appear in a function that returns a value. A failed
        // task also counts as done, so callers check IsFaulted() themselves.
        EXPECT_TRUE(task->Wait(15000));
        return task;
    }
};
} // namespace

TEST_F(PromoCodesTest, EachFunctionGetsTheCodeUnchangedAndAnswersItsText)
{
    // The second value is the error; with nullopt the function succeeds with the first as its
    // text.
    ParseCloudStandIn::ScriptAnswer("verifyCode", {"valid", std::nullopt});
    ParseCloudStandIn::ScriptAnswer("redeemCode", {"100 coins", std::nullopt});
    EXPECT_EQ(Done(PromoCodesManager::VerifyCode(Code("SPRING")))->Result()->ToUTF8(), "valid");
    EXPECT_EQ(Done(PromoCodesManager::RedeemCode(Code("SPRING")))->Result()->ToUTF8(), "100 coins");
    // Only what gets sent matters for these two, so their answers are ignored. An empty or null
    // code is not turned down before the call.
    Done(PromoCodesManager::RedeemCode(Code("")));
    Done(PromoCodesManager::VerifyCode(nullptr));
    const std::vector<ParseCloudStandIn::Call> calls = ParseCloudStandIn::Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].name, "verifyCode");
    EXPECT_EQ(calls[0].parameters, R"({"code":"SPRING"})");
    EXPECT_EQ(calls[1].name, "redeemCode");
    EXPECT_EQ(calls[2].parameters, R"({"code":""})");
    EXPECT_EQ(calls[3].parameters, R"({"code":null})");

    ClearLog();
    ParseCloudStandIn::ScriptAnswer("redeemCode", {"", "code already used"});
    Ref<TextTask> refused = Done(PromoCodesManager::RedeemCode(Code("SECRET-CODE")));
    EXPECT_TRUE(refused->IsFaulted());
    EXPECT_EQ(FailureText(refused), "code already used");
    EXPECT_TRUE(Messages().empty()) << "nothing is logged, the code included";
}

TEST_F(PromoCodesTest, OverLoopbackTheServersResultAnswersAndEveryFailureEndsTheTask)
{
    LoopbackHTTPServer server;
    // The function's name is appended to this address, which gives /functions/verifyCode.
    Parse::ParseCloud::serverAddress = server.URL("/functions/");
    server.Respond({200, "OK", {}, R"({"result":"valid"})"});
    // In the body the double quotes must be escaped, while the apostrophe and the two UTF-8 bytes
    // of é go out as they are.
    Ref<TextTask> answered = Done(PromoCodesManager::VerifyCode(Code("O'Brien, \"\xc3\xa9\"")));
    ASSERT_FALSE(answered->IsFaulted()) << FailureText(answered);
    EXPECT_EQ(answered->Result()->ToUTF8(), "valid");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "POST");
    EXPECT_EQ(server.Requests()[0].target, "/functions/verifyCode");
    EXPECT_EQ(server.Requests()[0].body, "{\"code\":\"O'Brien, \\\"\xc3\xa9\\\"\"}");

    ClearLog();
    // In order: an error status, a body that isn't JSON, a result that is a number and not text,
    // and an error reported under status 200.
    const std::pair<LoopbackHTTPServer::Response, const char*> failures[] = {
        {{500, "Internal Server Error", {}, "{}"}, "The remote server returned an error: (500)."},
        {{200, "OK", {}, "not json"}, "The cloud function's answer holds no text result."},
        {{200, "OK", {}, R"({"result":5})"}, "The cloud function's answer holds no text result."},
        {{200, "OK", {}, R"({"error":"no such code"})"}, "no such code"},
    };
    for (const auto& [response, text] : failures)
    {
        server.Respond(response);
        Ref<TextTask> failed = Done(PromoCodesManager::RedeemCode(Code("X")));
        EXPECT_TRUE(failed->IsFaulted()) << text;
        EXPECT_EQ(FailureText(failed), text);
    }
    {
        // A server that has just closed leaves an address where nothing listens. The address has
        // to be taken before reset() destroys the server.
        auto closed = std::make_unique<LoopbackHTTPServer>();
        Parse::ParseCloud::serverAddress = closed->URL("/");
        closed.reset();
    }
    Ref<TextTask> refused = Done(PromoCodesManager::VerifyCode(Code("X")));
    EXPECT_TRUE(refused->IsFaulted());
    // Only the start of the message is compared, since the rest comes from the failed connection.
    // rfind with position 0 works as a starts-with test.
    EXPECT_EQ(FailureText(refused).rfind("Error: ", 0), 0u) << FailureText(refused);
    EXPECT_TRUE(Messages().empty());
}
