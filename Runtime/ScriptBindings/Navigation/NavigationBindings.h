#pragma once
// The natives of the navigation script classes: each query runs on the query
// of the NavMesh the level's navigation settings name.
void RegisterNavigationBindings();
// The agent, obstacle and off-mesh link natives (part of the above).
void RegisterNavMeshComponentBindings();
// Adds the natives to the player's internal-call areas; before the scripting
// runtime starts.
void InstallNavigationBindings();
