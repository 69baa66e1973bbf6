/*
 * Default for sources without whole-file memory: reports an error and answers null.
 */
#include "Runtime/Core/Serialize/CacheReaderBase.h"

#include "Runtime/Base/Log.h"

void* CacheReaderBase::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheReaderBase which does not support it");
    return nullptr;
}
