#include "Game/Classroom/ClassroomSdkStarter.h"

#include "Game/Services/ZOLTWrapper.h"

void ClassroomSdkStarter::Awake()
{
    // Once set up, the wrapper's own Start finds the manager ready and repeats nothing.
    ZOLTWrapper::Instance()->Init();
}

void ClassroomSdkStarter::DescribeScriptClass(ScriptRuntime::ClassBuilder<ClassroomSdkStarter>& b)
{
    b.Name("", "ClassroomSdkStarter").Base<DivivUvozev::MonoBehaviour>().Method<&ClassroomSdkStarter::Awake>("Awake");
}
