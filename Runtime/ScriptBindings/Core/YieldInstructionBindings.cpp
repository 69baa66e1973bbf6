// Natives of DivivUvozev.Coroutine and DivivUvozev.AsyncOperation: their
// finalizers hand back the native record.
#include "Runtime/AssetBundles/AsyncOperation.h"
#include "Runtime/MonoCalls/ScriptCoroutineObject.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace
{
namespace S = DivivUvozev;

void ReleaseCoroutine(S::Coroutine* self)
{
    if (!self)
        return;
    auto* record = static_cast<::Coroutine*>(std::exchange(self->m_Ptr, nullptr));
    ReleaseCoroutineFromScript(record);
}

void InternalDestroy(S::AsyncOperation* self)
{
    if (!self || !self->m_Ptr)
        RaiseNullReferenceException("GetRef");
    static_cast<::AsyncOperation*>(std::exchange(self->m_Ptr, nullptr))->Release();
}
} // namespace

void RegisterYieldInstructionBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Coroutine::ReleaseCoroutine", &ReleaseCoroutine},
        {"DivivUvozev.AsyncOperation::InternalDestroy", &InternalDestroy},
    };
    RegisterInternalCalls(calls);
}
