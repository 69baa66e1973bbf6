#pragma once
// The classes a fuzzed file may name, registered once per process, and a
// log that prints nothing.
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Base/Log.h"
#include "Runtime/SerializedFile/Tests/TestClasses.h"

#include <cstdarg>

inline int DiscardConsoleOutput(int, const char*, va_list) { return 0; }

inline void StartSerializedFileFuzzEnvironment()
{
    SetConsoleOutputHook(&DiscardConsoleOutput);
    ObjectTestStartup startup;
    startup.classes = {MakeClassImplementation<TextAsset>(), MakeClassImplementation<TestMesh>(),
                       MakeClassImplementation<TestScriptBehaviour>(), MakeClassImplementation<TestAudioClip>()};
    StartObjectTestEnvironment(startup);
}
