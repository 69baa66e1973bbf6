/*
 * Provides a class template whose objects log their ID, class and mode when woken, and registers
 * each under the name and base class found in the engine's class table, so that class lookups see
 * the real hierarchy.
 */
#pragma once
// Stand-ins registered under the table rows of classes this test binary
// does not link; each records its wake-ups.
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/Object.h"

#include <vector>

struct AwakeRecord
{
    int instanceID;
    int classID;
    AwakeFromLoadMode mode;
    bool operator==(const AwakeRecord&) const = default;
};

// Being inline, it gives every source file of the test binary the same log.
inline std::vector<AwakeRecord>& AwakeLog()
{
    static std::vector<AwakeRecord> log;
    return log;
}

template<int ClassID>
class RecordingObject : public Object
{
public:
    static constexpr int kClassID = ClassID;
    RecordingObject(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void AwakeFromLoad(AwakeFromLoadMode mode) override { AwakeLog().push_back({GetInstanceID(), kClassID, mode}); }

    static void RegisterClass()
    {
        // ClassID must have a row in the class table, because the row is read straight away.
        const ClassTableRow* row = FindEngineClassRow(kClassID);
        Object::RegisterClass(kClassID, row->baseClassID, row->name, int(sizeof(RecordingObject)),
                              &ProduceObject<RecordingObject>, false);
    }
};

enum : int
{
    kTestGameObject = 1,
    kTestTransform = 4,
    kTestTextAsset = 49,
    kTestAnimator = 95,
    kTestRenderSettings = 104,
    kTestMonoBehaviour = 114,
    kTestCanvas = 223,
};
