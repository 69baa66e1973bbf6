#pragma once
// Where a coroutine finds the engine side of what it yields: the operation
// behind a script AsyncOperation and the download behind a script WWW.
// EngineHooks' coroutineYieldSources when filled; the default reads a pointer
// stored in the object's first field, when the class has one.
#include "Runtime/Scripting/ScriptingTypes.h"

class AsyncOperation;

// The engine download a coroutine can wait on.
class CoroutineDownload
{
public:
    virtual ~CoroutineDownload() = default;
    // True once the download (or its disk-cache stream) has finished.
    virtual bool IsDone() = 0;
    virtual void Retain() = 0;
    virtual void Release() = 0;
};

// Keeps no data: the hook entry holds a const object, never deleted through this type.
class CoroutineYieldSources
{
public:
    virtual AsyncOperation* GetAsyncOperation(ScriptingObjectPtr operation) const;
    virtual CoroutineDownload* GetDownload(ScriptingObjectPtr www) const;

protected:
    ~CoroutineYieldSources() = default;
};

const CoroutineYieldSources& GetCoroutineYieldSources();
