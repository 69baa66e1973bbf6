#include "Runtime/Navigation/NavMeshCarving.h"

void CarveTile(dtNavMesh&, const dtMeshTile&, int, const Matrix4x4f*, const Vector3f*, const CarveBounds*) {}
