#pragma once
// Terrain assets from content: a TerrainData object with a "terrain" entry
// takes its heights from a 16-bit grayscale PNG (column x, row z; 65535 is
// the full height), its world size, and its layers and alphamaps (Texture2D
// objects made from pictures). Patch errors and extents come from the
// engine's own heightmap. Faults throw ContentError naming file, object and
// field.
//
//   "terrain": {"heights": "hills.png", "size": [512, 60, 512],
//               "layers": [{"texture": {"ref": "grass"}, "tileSize": [15, 15], "tileOffset": [0, 0]}],
//               "alphamaps": [{"ref": "hillsSplat"}], "baseMapResolution": 256}
#include "Tools/BundleBuilder/ContentReader.h"
#include "Tools/BundleBuilder/FieldValues.h"

#include <nlohmann/json.hpp>

class TerrainData;

void ImportTerrain(TerrainData& terrain, const std::filesystem::path& contentFolder, const ContentObject& object,
                   const FieldContext& context);
