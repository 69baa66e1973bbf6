/*
 * Gathers the mesh, renderer, LOD and wind classes into one list, each entry carrying the static
 * functions that set the class up and, for some, clean it up.
 */
#include "Runtime/Filters/FilterClasses.h"

#include "Runtime/Filters/LODGroup.h"
#include "Runtime/Filters/LineRenderer.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Filters/SkinnedMeshRenderer.h"
#include "Runtime/Filters/TextMesh.h"
#include "Runtime/Filters/TrailRenderer.h"
#include "Runtime/Filters/WindZone.h"
#include "Runtime/Meshes/Mesh.h"

// The cleanup function is the third argument, so SkinnedMeshRenderer, LODGroup and WindZone pass
// null for the second to reach it. Mesh passes no functions at all. A class added here needs its
// full definition included above, since the template is instantiated with it.
std::vector<ClassImplementation> GetFilterClassImplementations()
{
    return {MakeClassImplementation<Mesh>(), MakeClassImplementation<MeshFilter>(&MeshFilter::InitializeClass),
            MakeClassImplementation<MeshRenderer>(&MeshRenderer::InitializeClass),
            MakeClassImplementation<SkinnedMeshRenderer>(&SkinnedMeshRenderer::InitializeClass, nullptr,
                                                         &SkinnedMeshRenderer::CleanupClass),
            MakeClassImplementation<TextMesh>(&TextMesh::InitializeClass),
            MakeClassImplementation<LineRenderer>(&LineRenderer::InitializeClass),
            MakeClassImplementation<TrailRenderer>(&TrailRenderer::InitializeClass),
            MakeClassImplementation<LODGroup>(&LODGroup::InitializeClass, nullptr, &LODGroup::CleanupClass),
            MakeClassImplementation<WindZone>(&WindZone::InitializeClass, nullptr, &WindZone::CleanupClass)};
}
