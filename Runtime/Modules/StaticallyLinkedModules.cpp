#include "Runtime/Modules/ModuleRegistration.h"

#include "Runtime/Audio/AudioModule.h"

// The modules register their classes through the program's class list and
// their internal calls with the engine's own, so every entry is empty for
// now; a module that needs either fills its pair here. The audio module
// also publishes its IAudio interface.
namespace
{
void NoModuleStep() {}

void RegisterNavigationModule(ModuleTable& table) { table.Register({&NoModuleStep, &NoModuleStep}); }
void RegisterAnimationModule(ModuleTable& table) { table.Register({&NoModuleStep, &NoModuleStep}); }
void RegisterPhysicsModule(ModuleTable& table) { table.Register({&NoModuleStep, &NoModuleStep}); }
void RegisterTerrainModule(ModuleTable& table) { table.Register({&NoModuleStep, &NoModuleStep}); }
void RegisterPhysics2DModule(ModuleTable& table) { table.Register({&NoModuleStep, &NoModuleStep}); }
void RegisterAudioModule(ModuleTable& table)
{
    table.Register({&NoModuleStep, &NoModuleStep});
    InstallAudioModule();
}
void RegisterUIModule(ModuleTable& table) { table.Register({&NoModuleStep, &NoModuleStep}); }
} // namespace

void RegisterStaticallyLinkedModules(ModuleTable& table)
{
    RegisterNavigationModule(table);
    RegisterAnimationModule(table);
    RegisterPhysicsModule(table);
    RegisterTerrainModule(table);
    RegisterPhysics2DModule(table);
    RegisterAudioModule(table);
    RegisterUIModule(table);
}
