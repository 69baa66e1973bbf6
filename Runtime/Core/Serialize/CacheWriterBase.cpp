/*
 * Default for sinks without whole-file memory: reports an error and answers null.
 */
#include "Runtime/Core/Serialize/CacheWriterBase.h"

#include "Runtime/Base/Log.h"

void* CacheWriterBase::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheWriterBase which does not support it");
    return nullptr;
}
