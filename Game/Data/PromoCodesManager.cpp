/*
 * Gives the caller a task of its own and settles it when the cloud call's task ends. Both public
 * calls share one helper, which differs only in the function name it is given. A Forward object,
 * made for each call, links the two tasks and passes on a result, an error or a cancellation.
 */
#include "Game/Data/PromoCodesManager.h"

#include "Platform/ScriptRuntime/Image.h"

namespace BrenvikSocialServices
{
// Completes the caller's task from the cloud call's.
class PromoCodesManager::Forward final : public System::Object
{
public:
    Ref<System::Threading::Tasks::TaskCompletionSource<Ref<System::String>>> source =
        MakeRef<System::Threading::Tasks::TaskCompletionSource<Ref<System::String>>>();

    void OnCallDone(Ref<System::Threading::Tasks::Task<>> task)
    {
        // The continuation receives the base task type. The cast relies on Forward being attached
        // in CallCodeFunction alone, to the task that CallFunctionAsync returns.
        auto* call = static_cast<TextTask*>(task.Get());
        // Failure and cancellation are ruled out first, so Result is read only from a call that
        // succeeded.
        if (call->IsFaulted())
            source->TrySetException(call->Exception());
        else if (call->IsCanceled())
            source->TrySetCanceled();
        else
            source->TrySetResult(call->Result());
    }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Forward>& b)
    {
        b.Name("BrenvikSocialServices", "PromoCodesManager/Forward").Method<&Forward::OnCallDone>("OnCallDone");
    }
};

Ref<PromoCodesManager::TextTask> PromoCodesManager::CallCodeFunction(const char* function, Ref<System::String> code)
{
    Ref<Forward> forward = MakeRef<Forward>();
    auto parameters = MakeRef<Parse::ParseCloud::Parameters>();
    parameters->Add(System::String::New("code"), Ref<System::Object>(code.Get()));
    Parse::ParseCloud::CallFunctionAsync(System::String::New(function), parameters)
        ->ContinueWith(System::Threading::Tasks::Task<>::Continuation::New<&Forward::OnCallDone>(forward));
    return forward->source->Task();
}

Ref<PromoCodesManager::TextTask> PromoCodesManager::VerifyCode(Ref<System::String> code)
{
    return CallCodeFunction("verifyCode", std::move(code));
}

Ref<PromoCodesManager::TextTask> PromoCodesManager::RedeemCode(Ref<System::String> code)
{
    return CallCodeFunction("redeemCode", std::move(code));
}

void PromoCodesManager::DescribeScriptClass(ScriptRuntime::ClassBuilder<PromoCodesManager>& b)
{
    b.Name("BrenvikSocialServices", "PromoCodesManager");
}

// Forward is private and defined only in this source file, so its registration has to be made from
// here.
void PromoCodesManager::RegisterHelperClasses(ScriptRuntime::Image& image) { ScriptRuntime::RegisterClass<Forward>(image); }
} // namespace BrenvikSocialServices
