#pragma once
// ClassroomBoot: the boot scenes' start-up for a bundle that opens on a
// classroom. A full bundle starts the SDK and loads the saved data in its
// boot scenes; a bundle whose first scene is a level has none, and its scene
// builder reads the level data through the SDK in its own Awake. Put first in
// the scene, so that it wakes before the builder; after the boot scenes it
// finds both started and does nothing.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class ClassroomBoot : public DivivUvozev::MonoBehaviour
{
public:
    void Awake();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ClassroomBoot>& b);
};
