/*
 * Builds navigation mesh data from JSON tiles of vertices, convex polygons and off-mesh links.
 * ImportNavMesh reads the grid's origin and tile size first, since ReadTile derives each tile's
 * bounds from them and the polygon and link readers check positions against those bounds. The
 * small Nav readers check one value each and report faults under the path of the field. The tile
 * builder runs only after all tiles have been read, so a fault in the JSON leaves the NavMesh as
 * it was.
 */
#include "Tools/BundleBuilder/NavMeshImport.h"

#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/Core/NavMeshTileBuilder.h"
#include "Runtime/Navigation/NavMesh.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>

using nlohmann::json;

namespace
{
float NavNumber(const json& value, const std::string& field, const FieldContext& context)
{
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        context.Fail(field, "expected a number");
    return value.get<float>();
}

// An absent key gives the fallback, but a key that is present must hold a valid number; JSON null
// is a fault, not a way to ask for the default.
float NavNumberIn(const json& object, const char* key, float fallback, const std::string& field,
                  const FieldContext& context)
{
    return object.contains(key) ? NavNumber(object[key], field + "." + key, context) : fallback;
}

void NavPoint(const json& value, float* out, const std::string& field, const FieldContext& context)
{
    if (!value.is_array() || value.size() != 3)
        context.Fail(field, "expected [x, y, z]");
    for (int k = 0; k < 3; ++k)
        out[k] = NavNumber(value[size_t(k)], field, context);
}

// Both limits are inclusive. The test is made on the wide type, before narrowing to int could
// change the number.
int NavInteger(const json& value, int low, int high, const std::string& field, const FieldContext& context)
{
    if (!value.is_number_integer() || value.get<long long>() < low || value.get<long long>() > high)
        context.Fail(field, "expected an integer from " + std::to_string(low) + " to " + std::to_string(high));
    return value.get<int>();
}

// Returns a copy, so callers keep the result in a local. The fault names the parent field, since
// the member itself does not exist.
json NavMember(const json& object, const char* key, const std::string& field, const FieldContext& context)
{
    if (!object.is_object() || !object.contains(key))
        context.Fail(field, std::string("missing \"") + key + "\"");
    return object[key];
}

// A tile's rectangle on the ground plane. Only x and z are compared, so height does not decide
// whether a point belongs to the tile.
struct NavTileBounds
{
    float min[3];
    float max[3];
    bool contains(const float* p) const
    {
        // Lets corners on a shared edge pass despite float rounding: a tile from 10 to 20 still
        // accepts 20.00005.
        constexpr float kSlack = 1e-4f;
        return p[0] >= min[0] - kSlack && p[0] <= max[0] + kSlack && p[2] >= min[2] - kSlack &&
               p[2] <= max[2] + kSlack;
    }
};

// Corners wound so that every turn is a left turn; false when they do not
// make one convex polygon either way round.
bool WindConvex(NavBuildPolygon& poly, const std::vector<float>& verts)
{
    const int n = poly.vertCount;
    int positive = 0, negative = 0;
    // Takes the sign of the area at each run of three neighbouring corners, wrapping round at the
    // end. Three corners on a line give 0 and count for neither side, so extra points along an
    // edge are accepted.
    for (int i = 0; i < n; ++i)
    {
        const float area = dtTriArea2D(&verts[poly.verts[i] * 3u], &verts[poly.verts[(i + 1) % n] * 3u],
                                       &verts[poly.verts[(i + 2) % n] * 3u]);
        positive += area > 0.0f;
        negative += area < 0.0f;
    }
    // Turns both ways mean a dent: signs of +, +, +, - are refused.
    if (positive > 0 && negative > 0)
        return false;
    if (positive == 0 && negative == 0)
        return false; // no area at all
    // All turns go the other way, so reversing the corner order flips every sign; corners 4, 5, 6
    // become 6, 5, 4.
    if (negative > 0)
        for (int i = 0, j = n - 1; i < j; ++i, --j)
            std::swap(poly.verts[i], poly.verts[j]);
    return true;
}

// Needs the tile's complete vertex list, because corners are indices into it. Without an "area"
// entry the polygon keeps the default of NavBuildPolygon.
NavBuildPolygon ReadPolygon(const json& value, const std::vector<float>& verts, const NavTileBounds& bounds,
                            const std::string& field, const FieldContext& context)
{
    const json corners = NavMember(value, "corners", field, context);
    // The upper limit must be checked before the loop below writes corners into the polygon's own
    // array.
    if (!corners.is_array() || corners.size() < 3 || corners.size() > size_t(kDtMaxPolyVerts))
        context.Fail(field + ".corners", "a polygon has 3 to " + std::to_string(kDtMaxPolyVerts) + " corners");
    NavBuildPolygon poly;
    poly.vertCount = uint8_t(corners.size());
    const int vertexCount = int(verts.size() / 3);
    for (size_t i = 0; i < corners.size(); ++i)
    {
        const std::string at = field + ".corners[" + std::to_string(i) + "]";
        // The cast cannot lose anything: ReadTile allows at most 65535 vertices, so the largest
        // index is 65534.
        poly.verts[i] = uint16_t(NavInteger(corners[i], 0, vertexCount - 1, at, context));
        if (!bounds.contains(&verts[poly.verts[i] * 3u]))
            context.Fail(at, "the corner lies outside its tile");
    }
    if (!WindConvex(poly, verts))
        context.Fail(field, "the polygon is not convex");
    if (value.contains("area"))
        poly.area = uint8_t(NavInteger(value["area"], 0, 31, field + ".area", context));
    return poly;
}

// The start must lie in the tile that lists the link, while the end may lie anywhere. Radius,
// direction and area keep the defaults of NavBuildOffMeshLink when absent.
NavBuildOffMeshLink ReadLink(const json& value, const NavTileBounds& bounds, const std::string& field,
                             const FieldContext& context)
{
    NavBuildOffMeshLink link;
    NavPoint(NavMember(value, "start", field, context), link.start, field + ".start", context);
    NavPoint(NavMember(value, "end", field, context), link.end, field + ".end", context);
    if (!bounds.contains(link.start))
        context.Fail(field + ".start", "a link starts inside its tile");
    link.radius = NavNumberIn(value, "radius", link.radius, field, context);
    if (link.radius <= 0.0f)
        context.Fail(field + ".radius", "expected a radius above 0");
    if (value.contains("bidirectional"))
    {
        if (!value["bidirectional"].is_boolean())
            context.Fail(field + ".bidirectional", "expected true or false");
        link.bidirectional = value["bidirectional"].get<bool>();
    }
    if (value.contains("area"))
        link.area = uint8_t(NavInteger(value["area"], 0, 31, field + ".area", context));
    // An end within the tile, slack included, is marked as inside; otherwise the side records in
    // which direction from the tile the end lies.
    link.side = bounds.contains(link.end) ? kDtInsideTile : outsideDirection(link.end, bounds.min, bounds.max);
    return link;
}

// Starts from a copy of the walkable settings, whose vertex, polygon and link lists are still
// empty, and appends to it.
NavBuildTile ReadTile(const json& value, const dtNavMeshSetup& setup, const NavBuildTile& walkable,
                      const std::string& field, const FieldContext& context)
{
    NavBuildTile tile = walkable;
    tile.x = NavInteger(NavMember(value, "x", field, context), 0, 0x7FFF, field + ".x", context);
    tile.y = NavInteger(NavMember(value, "y", field, context), 0, 0x7FFF, field + ".y", context);
    NavTileBounds bounds{};
    // The tile's y counts cells along the z axis. With origin 0 and size 10, the cell x 2, y 1
    // covers x from 20 to 30 and z from 10 to 20.
    bounds.min[0] = setup.origin[0] + float(tile.x) * setup.tileWidth;
    bounds.min[2] = setup.origin[2] + float(tile.y) * setup.tileHeight;
    bounds.max[0] = bounds.min[0] + setup.tileWidth;
    bounds.max[2] = bounds.min[2] + setup.tileHeight;

    const json vertices = NavMember(value, "vertices", field, context);
    if (!vertices.is_array() || vertices.empty() || vertices.size() > 0xFFFF)
        context.Fail(field + ".vertices", "expected a list of [x, y, z] points");
    // Vertices come before polygons, which look them up. A vertex is held against the bounds only
    // when a polygon uses it as a corner.
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        float p[3];
        NavPoint(vertices[i], p, field + ".vertices[" + std::to_string(i) + "]", context);
        tile.verts.insert(tile.verts.end(), p, p + 3);
    }
    const json polygons = NavMember(value, "polygons", field, context);
    if (!polygons.is_array() || polygons.empty())
        context.Fail(field + ".polygons", "expected a list of polygons");
    for (size_t i = 0; i < polygons.size(); ++i)
        tile.polys.push_back(
            ReadPolygon(polygons[i], tile.verts, bounds, field + ".polygons[" + std::to_string(i) + "]", context));
    // Links are optional, and an absent entry counts as an empty list.
    const json links = value.value("links", json::array());
    if (!links.is_array())
        context.Fail(field + ".links", "expected a list of links");
    for (size_t i = 0; i < links.size(); ++i)
        tile.offMeshLinks.push_back(ReadLink(links[i], bounds, field + ".links[" + std::to_string(i) + "]", context));
    return tile;
}
} // namespace

void ImportNavMesh(NavMesh& navMesh, const json& entry, const FieldContext& context)
{
    if (!entry.is_object())
        context.Fail("navMesh", "expected a JSON object");
    // Zeroed, so the origin is 0, 0, 0 unless given.
    dtNavMeshSetup setup{};
    if (entry.contains("origin"))
        NavPoint(entry["origin"], setup.origin, "navMesh.origin", context);
    setup.tileWidth = setup.tileHeight = NavNumberIn(entry, "tileSize", 10.0f, "navMesh", context);
    if (setup.tileWidth <= 0.0f)
        context.Fail("navMesh.tileSize", "expected a size above 0");

    // Template for each tile: it carries the walkable sizes shared by the whole mesh, with the
    // builder's defaults where the entry is silent.
    NavBuildTile walkable;
    walkable.walkableHeight = NavNumberIn(entry, "walkableHeight", walkable.walkableHeight, "navMesh", context);
    walkable.walkableRadius = NavNumberIn(entry, "walkableRadius", walkable.walkableRadius, "navMesh", context);
    walkable.walkableClimb = NavNumberIn(entry, "walkableClimb", walkable.walkableClimb, "navMesh", context);

    const json tiles = NavMember(entry, "tiles", "navMesh", context);
    if (!tiles.is_array() || tiles.empty())
        context.Fail("navMesh.tiles", "expected a list of tiles");
    std::vector<NavBuildTile> built;
    std::set<std::pair<int, int>> cells;
    size_t maxPolys = 1;
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        const std::string field = "navMesh.tiles[" + std::to_string(i) + "]";
        built.push_back(ReadTile(tiles[i], setup, walkable, field, context));
        // A cell can hold one tile; insert reports false when an earlier tile already took the
        // same x and y.
        if (!cells.insert({built.back().x, built.back().y}).second)
            context.Fail(field, "two tiles share one cell");
        // Links count along with polygons: a tile with 100 polygons and 5 links needs 105.
        maxPolys = std::max(maxPolys, built.back().polys.size() + built.back().offMeshLinks.size());
    }
    // The limits can be set this late because ReadTile uses only the origin and the tile size of
    // the setup, but the builder below needs them.
    setup.maxTiles = int32_t(built.size());
    // References leave room for the polygons carving makes of a tile and
    // for the run-time off-mesh links numbered after a tile's polygons.
    setup.maxPolys = int32_t(std::max<size_t>(maxPolys, 4096));
    navMesh.m_MeshData = NavMeshTileBuilder(setup).buildTileSet(built);
}
