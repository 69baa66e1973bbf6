#pragma once
// Which classes a component class requires, and which may appear more than
// once on a game object. Built on first query from the declarations,
// expanded over every class derived from the declaring class. The conflict
// table lives with the scene graph (ComponentDependencies.h).
#include <vector>

#include "Runtime/Core/Scene/ComponentDependencies.h"

namespace Ruvov
{
class GameObject;
}

// Sorted class IDs the class requires; empty for classes without any.
const std::vector<int>& GetRequiredComponentClasses(int classID);
// Exact class IDs only: a class derived from a listed one is not covered.
bool AllowsMultipleInclusion(int classID);
// No duplicate (unless allowed) and no conflict with what the game object holds.
bool CanAddComponent(Ruvov::GameObject& gameObject, int classID);
// Forgets the built tables (tests and shutdown).
void ClearComponentRequirementTables();
