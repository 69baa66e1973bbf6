/*
 * Describes InputManager together with its class start-up and clean-up functions, and passes that
 * description to the class table.
 */
#include "Runtime/Input/InputClasses.h"

#include "Runtime/Input/InputManager.h"

std::vector<ClassImplementation> GetInputClassImplementations()
{
    return {MakeClassImplementation<InputManager>(&InputManager::InitializeClass, nullptr, &InputManager::CleanupClass)};
}

void RegisterInputClasses()
{
    for (const ClassImplementation& implementation : GetInputClassImplementations())
        RegisterClassImplementation(implementation);
}
