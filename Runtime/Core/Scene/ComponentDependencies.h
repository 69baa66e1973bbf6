#pragma once
// Which component classes may not share a game object. Built on first query
// from the declared pairs, expanded over every class derived from each side.
#include <vector>

// Sorted class IDs that conflict with the class; empty for most classes.
const std::vector<int>& GetConflictingComponentClasses(int classID);
// Forgets the built table (class registry shutdown and tests).
void ClearComponentDependencyTables();
