/*
 * Builds the list of scripting class implementations, in which only MonoBehaviour supplies its own
 * initialize and cleanup functions and the rest rely on the defaults.
 */
#include "Runtime/Mono/MonoClasses.h"

#include "Runtime/Assets/TextAsset.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"

std::vector<ClassImplementation> GetMonoClassImplementations()
{
    return {
        MakeClassImplementation<MonoBehaviour>(&MonoBehaviour::InitializeClass, nullptr, &MonoBehaviour::CleanupClass),
        MakeClassImplementation<TextAsset>(),
        MakeClassImplementation<MonoScript>(),
        MakeClassImplementation<MonoManager>(),
    };
}
