#pragma once
// Small meshes authored as points and triangles: a Mesh object with a "mesh"
// entry gets one sub-mesh of those triangles, normals computed from them
// unless given, and its bounds. Faults throw ContentError naming file, object
// and field.
//
//   "mesh": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 2, 0]],
//            "triangles": [0, 1, 2],
//            "normals": [[0, 0, -1], [0, 0, -1], [0, 0, -1]],   (optional)
//            "uv": [[0, 0], [1, 0], [0, 1]]}                      (optional)
#include "Tools/BundleBuilder/FieldValues.h"

#include <nlohmann/json.hpp>

class Mesh;

void ImportMesh(Mesh& mesh, const nlohmann::json& entry, const FieldContext& context);
