#include "Runtime/Substance/SubstanceClasses.h"

#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceArchive.h"

// The archive class starts and stops the substance system; the material
// class ends every texture reload with its own.
std::vector<ClassImplementation> GetSubstanceClassImplementations()
{
    return {MakeClassImplementation<SubstanceArchive>(nullptr, &SubstanceArchive::PostInitializeClass,
                                                      &SubstanceArchive::CleanupClass),
            MakeClassImplementation<ProceduralMaterial>(&ProceduralMaterial::InitializeClass, nullptr,
                                                        &ProceduralMaterial::CleanupClass),
            MakeClassImplementation<ProceduralTexture>()};
}

void RegisterSubstanceClasses()
{
    for (const ClassImplementation& implementation : GetSubstanceClassImplementations())
        RegisterClassImplementation(implementation);
}
