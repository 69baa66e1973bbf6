/*
 * Counts the owners of an operation and delivers its one completion callback. InvokeCoroutine and
 * CleanCoroutine both detach the callback before calling out, so the user data of one attachment
 * is released once, whichever runs first.
 */
#include "Runtime/AssetBundles/AsyncOperation.h"

#include "Runtime/Core/Objects/Object.h"

void AsyncOperation::Retain()
{
    m_ReferenceCount.fetch_add(1, std::memory_order_acq_rel);
}

void AsyncOperation::Release()
{
    // fetch_sub returns the count before the subtraction, so 1 means this call gave up the last
    // reference.
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void AsyncOperation::SetCoroutineCallback(CompletionCallback completion, Object* behaviour, void* userData, CleanupCallback cleanup)
{
    m_CompletionCallback = completion;
    // Kept as an ID because the behaviour may be destroyed while the operation runs; the lookup at
    // completion then finds nothing.
    m_Behaviour = behaviour != nullptr ? behaviour->GetInstanceID() : 0;
    m_UserData = userData;
    m_CleanupCallback = cleanup;
}

void AsyncOperation::ClearCallback()
{
    // The other fields stay stale but unread: both callers test this pointer first.
    m_CompletionCallback = nullptr;
}

void AsyncOperation::InvokeCoroutine()
{
    if (m_CompletionCallback == nullptr)
        return;
    // The completion may run script code that yields this operation again:
    // work on copies and clear before calling out.
    const CompletionCallback completion = m_CompletionCallback;
    const CleanupCallback cleanup = m_CleanupCallback;
    void* const userData = m_UserData;
    const int behaviourID = m_Behaviour;
    ClearCallback();
    if (Object* behaviour = Object::IDToPointer(behaviourID))
        completion(behaviour, userData);
    if (cleanup != nullptr)
        cleanup(userData);
}

void AsyncOperation::CleanCoroutine()
{
    if (m_CompletionCallback == nullptr)
        return;
    const CleanupCallback cleanup = m_CleanupCallback;
    void* const userData = m_UserData;
    ClearCallback();
    if (cleanup != nullptr)
        cleanup(userData);
}
