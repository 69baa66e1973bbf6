/*
 * Answers which classes conflict with a component class, from a table built on the first query.
 * Each declared pair is entered in both directions. The key side is expanded over derived classes,
 * while the stored IDs stay those of the declared classes, so a user of the list has to test with
 * a derivation check.
 */
#include "Runtime/Core/Scene/ComponentDependencies.h"

#include <algorithm>
#include <map>

#include "Runtime/Core/Objects/Object.h"

namespace
{
struct Tables
{
    bool built = false;
    std::map<int, std::vector<int>> conflicts;
    std::vector<int> none; // stays empty: the answer for a class without conflicts
};
Tables gTables;

void InsertSorted(std::vector<int>& set, int classID)
{
    // Keeps the list sorted and free of duplicates: with 3, 5, 8 stored, adding 5 changes nothing
    // and adding 4 puts it before 5.
    auto it = std::lower_bound(set.begin(), set.end(), classID);
    if (it == set.end() || *it != classID)
        set.insert(it, classID);
}

void AddConflictingClass(const char* className, const char* conflictingName)
{
    int classID = Object::StringToClassID(className);
    int conflictingID = Object::StringToClassID(conflictingName);
    // A name without a registered class drops the pair in both directions.
    if (classID == -1 || conflictingID == -1)
        return;
    std::vector<int> derived;
    Object::FindAllDerivedClasses(classID, derived, false);
    for (int d : derived)
        InsertSorted(gTables.conflicts[d], conflictingID);
}

void AddConflictPair(const char* a, const char* b)
{
    AddConflictingClass(a, b);
    AddConflictingClass(b, a);
}

void BuildConflicts()
{
    gTables.built = true;
    gTables.conflicts.clear();
    AddConflictPair("MeshFilter", "SpriteRenderer");
    AddConflictPair("MeshRenderer", "SpriteRenderer");
    for (const char* physics3D : {"Rigidbody", "Collider", "Joint", "ConstantForce"})
        for (const char* physics2D : {"Rigidbody2D", "Collider2D", "Joint2D"})
            AddConflictPair(physics3D, physics2D);
}
} // namespace

const std::vector<int>& GetConflictingComponentClasses(int classID)
{
    if (!gTables.built)
        BuildConflicts();
    auto it = gTables.conflicts.find(classID);
    return it != gTables.conflicts.end() ? it->second : gTables.none;
}

void ClearComponentDependencyTables()
{
    // References to conflict lists returned earlier must not be used after this.
    gTables = Tables{};
}
