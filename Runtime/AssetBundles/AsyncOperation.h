#pragma once
// Base of work that finishes later (background level loads, unloading of
// unused assets). Shared by the engine code running it, the script wrapper
// and a waiting coroutine, hence the atomic reference count. A coroutine that
// yields the operation attaches one completion callback, which the code that
// completes the operation invokes once on the main thread.
#include <atomic>

class Object;

class AsyncOperation
{
public:
    // Resumes the coroutine of the waiting behaviour.
    using CompletionCallback = void (*)(Object* behaviour, void* userData);
    // Releases the user data (the waiting coroutine).
    using CleanupCallback = void (*)(void* userData);

    AsyncOperation() = default;
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    virtual bool IsDone() = 0;
    virtual float GetProgress() = 0;
    virtual int GetPriority() { return 0; }
    virtual void SetPriority(int) {}
    virtual bool GetAllowSceneActivation() { return true; }
    virtual void SetAllowSceneActivation(bool) {}

    void Retain();
    // Destroys the operation when the count reaches 0.
    void Release();
    int GetReferenceCount() const { return m_ReferenceCount.load(); }

    // Main thread only. All null detaches a waiting coroutine.
    void SetCoroutineCallback(CompletionCallback completion, Object* behaviour, void* userData, CleanupCallback cleanup);
    // Set while a coroutine waits: a second yield is refused by the caller.
    bool HasCoroutineCallback() const { return m_CompletionCallback != nullptr; }
    // Resumes the waiting coroutine if its behaviour still exists, then
    // releases the user data; does nothing without a callback.
    void InvokeCoroutine();
    // Releases the user data without resuming (abandoned operation).
    void CleanCoroutine();

private:
    void ClearCallback();

    std::atomic<int> m_ReferenceCount{1};
    CompletionCallback m_CompletionCallback = nullptr;
    CleanupCallback m_CleanupCallback = nullptr;
    void* m_UserData = nullptr;
    int m_Behaviour = 0;
};
