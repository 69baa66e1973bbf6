#include "Runtime/Core/Scene/ComponentDependencies.h"

#include <algorithm>
#include <map>

#include "Runtime/Core/Objects/Object.h"

namespace
{
std::map<int, std::vector<int>> gConflicts;
bool gBuilt = false;

void InsertSorted(std::vector<int>& set, int classID)
{
    auto it = std::lower_bound(set.begin(), set.end(), classID);
    if (it == set.end() || *it != classID)
        set.insert(it, classID);
}

void AddConflictingClass(const char* className, const char* conflictingName)
{
    int classID = Object::StringToClassID(className);
    int conflictingID = Object::StringToClassID(conflictingName);
    if (classID == -1 || conflictingID == -1)
        return;
    std::vector<int> derived;
    Object::FindAllDerivedClasses(classID, derived, false);
    for (int d : derived)
        InsertSorted(gConflicts[d], conflictingID);
}

void AddConflictPair(const char* a, const char* b)
{
    AddConflictingClass(a, b);
    AddConflictingClass(b, a);
}

void BuildConflicts()
{
    gBuilt = true;
    gConflicts.clear();
    AddConflictPair("MeshFilter", "SpriteRenderer");
    AddConflictPair("MeshRenderer", "SpriteRenderer");
    for (const char* physics3D : {"Rigidbody", "Collider", "Joint", "ConstantForce"})
        for (const char* physics2D : {"Rigidbody2D", "Collider2D", "Joint2D"})
            AddConflictPair(physics3D, physics2D);
}
} // namespace

const std::vector<int>& GetConflictingComponentClasses(int classID)
{
    static const std::vector<int> kNone;
    if (!gBuilt)
        BuildConflicts();
    auto it = gConflicts.find(classID);
    return it != gConflicts.end() ? it->second : kNone;
}

void ClearComponentDependencyTables()
{
    gConflicts.clear();
    gBuilt = false;
}
