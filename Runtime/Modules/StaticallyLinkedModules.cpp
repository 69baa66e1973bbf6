#include "Runtime/Modules/ModuleRegistration.h"

#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/AnimationClasses.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Interfaces/GlobalCallbacks.h"
#include "Runtime/Navigation/NavigationClasses.h"
#include "Runtime/PhysicsModule/Cloth.h"
#include "Runtime/PhysicsModule/PhysicsModule.h"
#include "Runtime/Terrain/TerrainClasses.h"

// Most modules register their classes through the program's class list and
// their internal calls with the engine's own, so their entries are empty; a
// module that needs either fills its pair here. The audio and physics
// modules also publish their IAudio and IPhysics interfaces; the terrain
// module's classes join the class table from its entry.
namespace
{
void NoModuleStep() {}

// The six navigation classes, in their registration order.
void RegisterNavigationModule(ModuleTable& table) { table.Register({&RegisterNavigationClasses, &NoModuleStep}); }
// The binding cache drops its script tables when the engine resets
// animation bindings.
void RegisterAnimationModuleHooks(ModuleTable& table)
{
    table.Register({&RegisterAnimationClassCallbacks, &NoModuleStep});
    CallbackArray& reset = GetGlobalCallbacks().animationBindingReset;
    reset.Unregister(&ClearAnimationBindingScriptTables);
    reset.Register(&ClearAnimationBindingScriptTables);
}
void RegisterPhysicsModule(ModuleTable& table)
{
    table.Register({&NoModuleStep, &NoModuleStep});
    InstallPhysicsModule();
    CallbackArray& loaded = GetGlobalCallbacks().afterLevelLoad;
    loaded.Unregister(&ReseedClothRandom);
    loaded.Register(&ReseedClothRandom);
}
void RegisterTerrainModule(ModuleTable& table) { table.Register({&RegisterTerrainClasses, &NoModuleStep}); }
void RegisterPhysics2DModule(ModuleTable& table) { table.Register({&NoModuleStep, &NoModuleStep}); }
void RegisterAudioModule(ModuleTable& table)
{
    // Filled again at each start: the engine's cleanup empties its hooks.
    table.Register({&InstallAudioModule, &NoModuleStep});
}
void RegisterUIModule(ModuleTable& table) { table.Register({&NoModuleStep, &NoModuleStep}); }
} // namespace

void RegisterStaticallyLinkedModules(ModuleTable& table)
{
    RegisterNavigationModule(table);
    RegisterAnimationModuleHooks(table);
    RegisterPhysicsModule(table);
    RegisterTerrainModule(table);
    RegisterPhysics2DModule(table);
    RegisterAudioModule(table);
    RegisterUIModule(table);
}
