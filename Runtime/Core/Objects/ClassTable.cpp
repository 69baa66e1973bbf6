/*
 * Joins the fixed table of engine classes with the real implementations that modules declare.
 * RegisterAllClasses records one entry per class, real where declared and placeholder otherwise;
 * later, InitializeAllClasses calls back here to create the placeholder records and to compare
 * real classes with their rows. Declarations must therefore come before RegisterAllClasses, and
 * they stay in one shared map until ClearClassImplementations.
 */
#include "Runtime/Core/Objects/ClassTable.h"

#include <algorithm>
#include <array>
#include <map>

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/ClassTableInternal.h"
#include "Runtime/Core/Objects/EditorExtension.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/NamedObject.h"

namespace
{

// A function-local static is built on first call, so a declaration made during another source's
// static initialization still finds a working map.
std::map<int, ClassImplementation>& Implementations()
{
    static std::map<int, ClassImplementation> implementations;
    return implementations;
}
} // namespace

std::span<const ClassTableRow> GetEngineClassTable() { return kEngineClassRows; }

const ClassTableRow* FindEngineClassRow(int classID)
{
    // A binary search, which needs the rows in ascending class ID order; an unsorted row could be
    // missed. The ID is compared again because lower_bound returns the first row not below it.
    auto it = std::lower_bound(std::begin(kEngineClassRows), std::end(kEngineClassRows), classID,
                               [](const ClassTableRow& row, int id) { return row.classID < id; });
    return it != std::end(kEngineClassRows) && it->classID == classID ? &*it : nullptr;
}

bool RegisterClassImplementation(const ClassImplementation& implementation)
{
    int id = implementation.classID;
    // registerClass is required because RegisterPlaceholderClass calls it without a null test.
    if (id < 0 || id >= kMaxClassID || implementation.registerClass == nullptr)
    {
        ErrorString(Format("ClassID: %d is not a valid class implementation", id));
        return false;
    }
    if (Implementations().count(id))
    {
        ErrorString(Format("ClassID: %d has two implementations; the second is ignored", id));
        return false;
    }
    if (ClassRegistryIsSealed())
    {
        ErrorString(Format("ClassID: %d cannot be registered after the class registry was built", id));
        return false;
    }
    Implementations().emplace(id, implementation);
    return true;
}

void ClearClassImplementations() { Implementations().clear(); }

// This module's classes are added only where no implementation was declared, so a declared one
// takes precedence. Object gets no placeholder entry; it is registered when a class first needs it
// as its base.
void RegisterAllClasses()
{
    // This module's own classes.
    for (const ClassImplementation& own :
         {MakeClassImplementation<LevelGameManager>(), MakeClassImplementation<GlobalGameManager>(),
          MakeClassImplementation<GameManager>(), MakeClassImplementation<EditorExtension>(),
          MakeClassImplementation<NamedObject>()})
        if (!Implementations().count(own.classID))
            Implementations().emplace(own.classID, own);

    const std::map<int, ClassImplementation>& implementations = Implementations();
    for (const ClassTableRow& row : kEngineClassRows)
        if (row.classID != Object::kClassID && !implementations.count(row.classID))
            RecordPlaceholderClassCallbacks(row.classID);
    for (const auto& [id, impl] : implementations)
        RegisterInitializeClassCallbacks(id, impl.registerClass, impl.initialize, impl.postInitialize, impl.cleanup);
}

void RegisterPlaceholderClass(int classID)
{
    // A base may already have been registered on behalf of a derived class, and this also ends the
    // recursion early.
    if (Object::ClassIDToRTTI(classID) != nullptr)
        return;
    if (classID == Object::kClassID)
    {
        Object::RegisterOwnClass();
        return;
    }
    const ClassTableRow* row = FindEngineClassRow(classID);
    if (row == nullptr)
        return;
    // The base goes first, whatever the ID order, so that its record exists when the new one links
    // to it. A real base uses its own registration; otherwise the recursion climbs the table rows
    // until it reaches Object or a registered class.
    auto impl = Implementations().find(row->baseClassID);
    if (impl != Implementations().end())
        impl->second.registerClass();
    else
        RegisterPlaceholderClass(row->baseClassID);
    // No produce function: a class whose module is not built cannot be made.
    Object::RegisterClass(row->classID, row->baseClassID, row->name, int(sizeof(Object)), nullptr, row->isAbstract);
}

void CheckRealClassesAgainstTable()
{
    for (const auto& [id, impl] : Implementations())
    {
        const ClassTableRow* row = FindEngineClassRow(id);
        const Object::RTTI* rtti = Object::ClassIDToRTTI(id);
        if (row == nullptr || rtti == nullptr)
            continue;
        // A row's base of -1 is raised to 0 because GetSuperClassID reports 0 for a class without
        // a base. A mismatch is only logged, and the real class's record stays in use.
        if (Object::ClassIDToString(id) != row->name || Object::GetSuperClassID(id) != std::max(row->baseClassID, 0) ||
            rtti->isAbstract != row->isAbstract)
            ErrorString(Format("Class %s (ClassID %d) does not match the engine's class table (%s, base %d)",
                               Object::ClassIDToString(id).c_str(), id, row->name, row->baseClassID));
    }
}
