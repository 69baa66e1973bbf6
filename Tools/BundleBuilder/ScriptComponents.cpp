/*
 * Brings up the player's script runtime for the builder and looks up script classes by full name
 * in its assemblies.
 */
#include "Tools/BundleBuilder/ScriptComponents.h"

#include "Game/GameImage.h"

#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Scripting/ScriptingClasses.h"

void InstallBuilderScriptingHooks() { InstallPlayerScriptingHooks(&RegisterGameImages); }

void StartBuilderScripting()
{
    // A function-local static is initialized once, so later calls do nothing. The hooks go in
    // before the runtime starts, because the start-up uses them.
    static const bool started = [] {
        InstallBuilderScriptingHooks();
        StartPlayerScripting();
        return true;
    }();
    (void)started;
}

ScriptingClassPtr FindComponentScriptClass(const std::string& fullName, const std::vector<std::string>& assemblies)
{
    // The namespace ends at the last dot before any '/': "Game.Ui/Row" gives "Game" and "Ui/Row".
    const std::size_t dot = fullName.rfind('.', fullName.find('/'));
    const std::string nameSpace = dot == std::string::npos ? std::string() : fullName.substr(0, dot);
    const std::string name = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    for (const std::string& assembly : assemblies)
        if (ScriptRuntime::Image* image = ScriptRuntime::OpenAssembly(assembly))
            if (ScriptingClassPtr klass = ScriptingClassFromName(image, nameSpace.c_str(), name.c_str()))
                return klass;
    return nullptr;
}
