#include "Game/Data/SyncDataObject.h"

void SyncDataObject::DescribeScriptClass(ScriptRuntime::ClassBuilder<SyncDataObject>& b)
{
    b.Name("", "SyncDataObject")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("Error", &SyncDataObject::Error)
        .Field("UserState", &SyncDataObject::UserState)
        .Field("Levels", &SyncDataObject::Levels)
        .Field("ExtraLevels", &SyncDataObject::ExtraLevels);
}
