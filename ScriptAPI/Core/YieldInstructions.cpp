#include "ScriptAPI/Core/YieldInstructions.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/TypeObject.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/Math/InternalCall.h"
#include "ScriptAPI/Core/Object.h"
#include "ScriptAPI/Core/Resources.h"

namespace DivivUvozev
{
namespace
{
InternalCall<void(Coroutine*)> s_ReleaseCoroutine{"DivivUvozev.Coroutine::ReleaseCoroutine()"};
InternalCall<void(AsyncOperation*)> s_InternalDestroy{"DivivUvozev.AsyncOperation::InternalDestroy()"};

InternalCallSlot* const kYieldInstructionsSlots[] = {&s_ReleaseCoroutine, &s_InternalDestroy};

// A finalizer never lets what it raises escape.
template <class F>
void Finalize(F&& release) noexcept
{
    try
    {
        release();
    }
    catch (...)
    {
    }
}
} // namespace

InternalCallList YieldInstructionInternalCalls() { return kYieldInstructionsSlots; }

Ref<WaitForSeconds> WaitForSeconds::New(float seconds)
{
    Ref<WaitForSeconds> wait = MakeRef<WaitForSeconds>();
    wait->m_Seconds = seconds;
    return wait;
}

Coroutine::~Coroutine()
{
    Finalize([this] { ReleaseCoroutine(); });
}

void Coroutine::ReleaseCoroutine() { s_ReleaseCoroutine(this); }

AsyncOperation::~AsyncOperation()
{
    Finalize([this] { InternalDestroy(); });
}

void AsyncOperation::InternalDestroy() { s_InternalDestroy(this); }

Ref<DivivUvozev::Object> ResourceRequest::asset() { return Resources::Load(m_Path, m_Type); }

void RegisterYieldInstructionClasses(ScriptRuntime::Image& image)
{
    using ScriptRuntime::ClassBuilder;
    constexpr const char* ns = "DivivUvozev";
    ClassBuilder<YieldInstruction>(image).Name(ns, "YieldInstruction");
    ClassBuilder<WaitForSeconds>(image).Name(ns, "WaitForSeconds").Base<YieldInstruction>().Field("m_Seconds", &WaitForSeconds::m_Seconds);
    ClassBuilder<WaitForFixedUpdate>(image).Name(ns, "WaitForFixedUpdate").Base<YieldInstruction>();
    ClassBuilder<WaitForEndOfFrame>(image).Name(ns, "WaitForEndOfFrame").Base<YieldInstruction>();
    ClassBuilder<Coroutine>(image).Name(ns, "Coroutine").Base<YieldInstruction>()
        .Field("m_Ptr", &Coroutine::m_Ptr, ScriptRuntime::kFieldPrivate)
        .Method<&Coroutine::ReleaseCoroutine>("ReleaseCoroutine");
    ClassBuilder<AsyncOperation>(image).Name(ns, "AsyncOperation").Base<YieldInstruction>()
        .Field("m_Ptr", &AsyncOperation::m_Ptr, ScriptRuntime::kFieldPrivate)
        .Method<&AsyncOperation::InternalDestroy>("InternalDestroy");
    ClassBuilder<AssetBundleCreateRequest>(image).Name(ns, "AssetBundleCreateRequest").Base<AsyncOperation>();
    ClassBuilder<AssetBundleRequest>(image).Name(ns, "AssetBundleRequest").Base<AsyncOperation>()
        .Field("m_AssetBundle", &AssetBundleRequest::m_AssetBundle, ScriptRuntime::kFieldPrivate)
        .Field("m_Path", &AssetBundleRequest::m_Path, ScriptRuntime::kFieldPrivate)
        .Field("m_Type", &AssetBundleRequest::m_Type, ScriptRuntime::kFieldPrivate);
    ClassBuilder<ResourceRequest>(image).Name(ns, "ResourceRequest").Base<AsyncOperation>()
        .Field("m_Path", &ResourceRequest::m_Path, ScriptRuntime::kFieldPrivate)
        .Field("m_Type", &ResourceRequest::m_Type, ScriptRuntime::kFieldPrivate)
        .Method<&ResourceRequest::asset>("get_asset");
}
} // namespace DivivUvozev
