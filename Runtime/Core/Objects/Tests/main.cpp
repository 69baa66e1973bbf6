/*
 * Starts the test program and records the IDs of two objects made before the first test.
 * GoogleTest sets up environments in the order they were added, so the object environment must
 * precede FirstRuntimeObjects, which already produces objects.
 */
#include "Runtime/Core/Objects/EditorExtension.h"
#include "Runtime/Core/Objects/Testing/ObjectTestEnvironment.h"
#include "Runtime/Core/Objects/Tests/TestClasses.h"

namespace
{
// Makes the process's first two runtime objects right after start-up.
class FirstRuntimeObjects : public ::testing::Environment
{
public:
    void SetUp() override
    {
        for (int& id : FirstRuntimeInstanceIDs())
        {
            Object* object = Object::Produce(EditorExtension::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
            id = object->GetInstanceID();
            DestroySingleObject(object);
        }
    }
};
} // namespace

std::array<int, 2>& FirstRuntimeInstanceIDs()
{
    // Built on first call as {0, 0}, so callers do not depend on initialization order between
    // source files.
    static std::array<int, 2> ids{};
    return ids;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ObjectTestEnvironment(MakeTestStartup()));
    ::testing::AddGlobalTestEnvironment(new FirstRuntimeObjects);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ObjectCleanupListener);
    return RUN_ALL_TESTS();
}
