#pragma once
// PromoCodesManager: checks and redeems promotion codes through the cloud
// functions "verifyCode" and "redeemCode", each sent one parameter "code"
// (the code unchanged, null and empty included). The returned task
// completes with the function's text, or fails with the call's error; the
// continuation runs on the thread that ends the call. Nothing is logged.
#include "Game/Data/ParseCloud.h"

namespace BrenvikSocialServices
{
class PromoCodesManager final : public System::Object
{
public:
    using TextTask = Parse::ParseCloud::TextTask;
    static Ref<TextTask> VerifyCode(Ref<System::String> code);
    static Ref<TextTask> RedeemCode(Ref<System::String> code);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PromoCodesManager>& b);
    static void RegisterHelperClasses(ScriptRuntime::Image& image);

private:
    class Forward;
    static Ref<TextTask> CallCodeFunction(const char* function, Ref<System::String> code);
};
} // namespace BrenvikSocialServices
