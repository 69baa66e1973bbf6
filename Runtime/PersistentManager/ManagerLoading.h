#pragma once
// Filling the manager context: the global managers from the main data file
// at start-up, the level managers after each level load. Main thread only.
#include <string>

class AwakeFromLoadQueue;
class Object;

// The five managers needed before the rendering API is chosen. `error` is
// empty on success.
void PreloadGlobalManagers(std::string& error, const std::string& dataFile);
// Every global manager, from the file or created from code, then validated;
// on success the reserved instance IDs are skipped.
void PlayerLoadGlobalManagers(std::string& error, const std::string& dataFile);
// Rebuilds every slot from the managers in memory.
void ValidateGlobalManagers(std::string& error);
// After a level's objects are read and registered: wakes the level's
// managers first and fills every slot, creating absent managers from code.
void LoadManagers(AwakeFromLoadQueue& queue);
// Destroys the managers of the outgoing level, each through EngineHooks'
// destroyLevelManager or else plainly; their slots empty themselves.
void DestroyLevelGameManagers();

// Produces a manager of the class with default values, named after it; null
// when the class cannot be produced.
Object* CreateManagerFromCode(int classID);
