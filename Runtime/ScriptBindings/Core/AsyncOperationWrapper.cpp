#include "Runtime/ScriptBindings/Core/AsyncOperationWrapper.h"
#include "Runtime/AssetBundles/AsyncOperation.h"
#include "Runtime/Scripting/ScriptingObjects.h"

Ref<DivivUvozev::AsyncOperation> WrapAsyncOperation(::AsyncOperation* operation)
{
    if (!operation)
        return nullptr;
    ScriptingObjectRef created = ScriptingObjectNew(ScriptRuntime::ClassOf<DivivUvozev::AsyncOperation>());
    auto* wrapper = dynamic_cast<DivivUvozev::AsyncOperation*>(created.Get());
    if (!wrapper)
    {
        operation->Release();
        return nullptr;
    }
    wrapper->m_Ptr = operation;  // the wrapper now holds the caller's reference
    return Ref<DivivUvozev::AsyncOperation>(wrapper);
}
