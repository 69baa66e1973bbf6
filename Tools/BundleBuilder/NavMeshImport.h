#pragma once
// Navigation meshes authored as convex polygons: a NavMesh object with a
// "navMesh" entry gets its tile set. Faults throw ContentError naming file,
// object and field.
//
//   "navMesh": {"origin": [0, 0, 0], "tileSize": 10,
//               "walkableHeight": 2, "walkableRadius": 0.5, "walkableClimb": 0.5,
//               "tiles": [{"x": 0, "y": 0,
//                          "vertices": [[0, 0, 0], [0, 0, 10], [10, 0, 10], [10, 0, 0]],
//                          "polygons": [{"corners": [0, 1, 2, 3], "area": 0}],
//                          "links": [{"start": [1, 0, 3], "end": [1, 0, 7], "radius": 0.5,
//                                     "bidirectional": true, "area": 2}]}]}
#include "Tools/BundleBuilder/FieldValues.h"

#include <nlohmann/json.hpp>

class NavMesh;

void ImportNavMesh(NavMesh& navMesh, const nlohmann::json& entry, const FieldContext& context);
