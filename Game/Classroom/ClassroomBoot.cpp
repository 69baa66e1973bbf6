#include "Game/Classroom/ClassroomBoot.h"

#include "Game/Data/PersistenceManager.h"
#include "Game/Services/ZOLTWrapper.h"

void ClassroomBoot::Awake()
{
    // Once set up, the wrapper's own Start finds the manager ready and repeats nothing.
    ZOLTWrapper::Instance()->Init();
    // The level's end saves its result into the loaded records.
    PersistenceManager::Instance()->Init();
}

void ClassroomBoot::DescribeScriptClass(ScriptRuntime::ClassBuilder<ClassroomBoot>& b)
{
    b.Name("", "ClassroomBoot").Base<DivivUvozev::MonoBehaviour>().Method<&ClassroomBoot::Awake>("Awake");
}
