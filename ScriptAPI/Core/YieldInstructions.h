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
class AssetBundle;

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

// The members of the two bundle requests are defined with the bundle class.
class AssetBundleCreateRequest : public AsyncOperation
{
public:
    Ref<AssetBundle> assetBundle();
    void DisableCompatibilityChecks();
};

class AssetBundleRequest : public AsyncOperation
{
public:
    // Loads (m_Path, m_Type) from m_AssetBundle at each read; no bundle raises.
    Ref<DivivUvozev::Object> asset();
    // An AssetBundle; held by its base class, which this module knows.
    Ref<DivivUvozev::Object> m_AssetBundle;
    Ref<System::String> m_Path;
    Ref<System::Type> m_Type;
};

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
