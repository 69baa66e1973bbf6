#pragma once
// ClassroomSdkStarter: starts the SDK's script side when a classroom is the
// bundle's first scene. The boot scenes start it in a full bundle; a bundle
// that opens on a level has none, and its scene builder reads the level data
// through the SDK in its own Awake. Put first in the scene, so that it wakes
// before the builder.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class ClassroomSdkStarter : public DivivUvozev::MonoBehaviour
{
public:
    void Awake();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ClassroomSdkStarter>& b);
};
