#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/SceneLoad/TagManager.h"
#include "Runtime/Core/SceneLoad/Tests/SceneLoadTestClasses.h"

int main(int argc, char** argv)
{
    ObjectTestStartup startup;
    startup.classes = {
        MakeClassImplementation<TagManager>(),
        MakeClassImplementation<RecordingObject<kTestGameObject>>(),
        MakeClassImplementation<RecordingObject<kTestTransform>>(),
        MakeClassImplementation<RecordingObject<kTestTextAsset>>(),
        MakeClassImplementation<RecordingObject<kTestAnimator>>(),
        MakeClassImplementation<RecordingObject<kTestRenderSettings>>(),
        MakeClassImplementation<RecordingObject<kTestMonoBehaviour>>(),
        MakeClassImplementation<RecordingObject<kTestCanvas>>(),
    };
    return RunObjectTests(argc, argv, startup);
}
