#pragma once
// SyncDataObject: one synchronisation with the game server: the failure
// text (empty or absent on success), the player record and the regular and
// extra levels. Body and answer of the synchronisation call and answer of
// the game-service authentications.
#include "Game/Data/Level.h"
#include "Game/Data/User.h"
#include "Platform/ScriptRuntime/Array.h"

class SyncDataObject : public System::Object
{
public:
    Ref<System::String> Error;
    Ref<User> UserState;
    System::ArrayOf<Ref<Level>> Levels;
    System::ArrayOf<Ref<Level>> ExtraLevels;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SyncDataObject>& b);
};
