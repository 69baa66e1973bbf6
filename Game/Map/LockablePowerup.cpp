/*
 * Registers the two sprites, the image and the Lock and Unlock methods under their script names,
 * so scene data and script calls can reach them.
 */
#include "Game/Map/LockablePowerup.h"

void LockablePowerup::DescribeScriptClass(ScriptRuntime::ClassBuilder<LockablePowerup>& b)
{
    using L = LockablePowerup;
    b.Name("", "LockablePowerup")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("LockedSprite", &L::LockedSprite, ScriptRuntime::kFieldPublic)
        .Field("UnlockedSprite", &L::UnlockedSprite, ScriptRuntime::kFieldPublic)
        .Field("image", &L::image, ScriptRuntime::kFieldPublic)
        .Method<&L::Lock>("Lock")
        .Method<&L::Unlock>("Unlock");
}
