#pragma once
// DivivUvozev.ISerializationCallbackReceiver: the script-field serializer
// calls OnBeforeSerialize before it writes an implementing object's fields
// and OnAfterDeserialize after it has read them.
#include "Platform/ScriptRuntime/Object.h"

namespace DivivUvozev
{
class ISerializationCallbackReceiver : public System::Object
{
public:
    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;
};
} // namespace DivivUvozev
