/*
 * Lists PreloadData as the loading module's one class for the program's registration.
 */
#include "Runtime/Loading/LoadingClasses.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Loading/PreloadData.h"

std::vector<ClassImplementation> GetLoadingClassImplementations()
{
    return {MakeClassImplementation<PreloadData>()};
}
