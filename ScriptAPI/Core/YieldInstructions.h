#pragma once
// What coroutines yield to the engine. Coroutine and AsyncOperation hold
// their native record in m_Ptr, written only by the engine; their
// destructors (the finalizers) hand it back, on whatever thread they run.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Core/WWW.h"

namespace System { class Type; }

namespace DivivUvozev
{
class Object;

class YieldInstruction : public System::Object {};

class WaitForSeconds : public YieldInstruction
{
public:
    static Ref<WaitForSeconds> New(float seconds);
    float m_Seconds = 0;
};

class WaitForFixedUpdate : public YieldInstruction {};
class WaitForEndOfFrame : public YieldInstruction {};

// Made only by the engine, for a coroutine still running after its first step.
class Coroutine : public YieldInstruction
{
public:
    ~Coroutine() override;
    void ReleaseCoroutine();
    void* m_Ptr = nullptr;
};

class AsyncOperation : public YieldInstruction
{
public:
    ~AsyncOperation() override;
    // Drops the script's reference on the operation; a null m_Ptr raises.
    void InternalDestroy();
    void* m_Ptr = nullptr;
};

class AssetBundleCreateRequest : public AsyncOperation {};
class AssetBundleRequest : public AsyncOperation {};

class ResourceRequest : public AsyncOperation
{
public:
    // Loads (m_Path, m_Type) again at each read.
    Ref<DivivUvozev::Object> asset();
    Ref<System::String> m_Path;
    Ref<System::Type> m_Type;
};

void RegisterYieldInstructionClasses(ScriptRuntime::Image& image);
} // namespace DivivUvozev
