#pragma once
// Stand-ins for asset classes whose modules are not in this program: plain
// named objects under the class table's IDs and names.
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/NamedObject.h"

#include <vector>

// Registered with its table row's base; the named-object base comes first
// (the texture base, a placeholder, precedes class 28 in ID order).
template<int ID> class StandInAsset : public NamedObject
{
public:
    static constexpr int kClassID = ID;
    using Super = NamedObject;
    StandInAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static void RegisterClass()
    {
        NamedObject::RegisterClass();
        const ClassTableRow* row = FindEngineClassRow(kClassID);
        Object::RegisterClass(kClassID, row->baseClassID, row->name, int(sizeof(StandInAsset)),
                              &ProduceObject<StandInAsset>, false);
    }
};

using TestMaterial = StandInAsset<21>;
using TestTexture2D = StandInAsset<28>;
using TestMesh = StandInAsset<43>;
using TestFont = StandInAsset<128>;

inline std::vector<ClassImplementation> GetSettingsTestClassImplementations()
{
    return {MakeClassImplementation<TestMaterial>(), MakeClassImplementation<TestTexture2D>(),
            MakeClassImplementation<TestMesh>(), MakeClassImplementation<TestFont>()};
}
