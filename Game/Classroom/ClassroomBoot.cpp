#include "Game/Classroom/ClassroomBoot.h"

#include "Game/Data/PersistenceManager.h"
#include "Game/Services/ZOLTWrapper.h"

void ClassroomBoot::Awake()
{
    // After the boot scenes both are up already; starting them again would
    // renew the wrapper's interstitial gap and re-announce the loaded levels.
    if (Ref<ZOLTWrapper> wrapper = ZOLTWrapper::Instance(); wrapper.Get() && !wrapper->isZoltSetupDone)
        wrapper->Init();
    if (Ref<PersistenceManager> saved = PersistenceManager::Instance(); saved.Get() && !saved->Initialized())
        saved->Init();
}

void ClassroomBoot::DescribeScriptClass(ScriptRuntime::ClassBuilder<ClassroomBoot>& b)
{
    b.Name("", "ClassroomBoot").Base<DivivUvozev::MonoBehaviour>().Method<&ClassroomBoot::Awake>("Awake");
}
