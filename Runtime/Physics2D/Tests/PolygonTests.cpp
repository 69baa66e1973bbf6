// Polygon colliders: paths into convex pieces, the default outline, bad paths.
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Runtime/Physics2D/Fuzz/PolygonDecompositionFuzzBody.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Tests/Physics2DTestSupport.h"

namespace
{
using Path = Polygon2D::Path;

// Shoelace sum, positive for counterclockwise corners and negative for clockwise ones. For (0,0),
// (1,0), (1,1), (0,1) the terms are 0, 1, 1, 0, so twice is 2 and the area 1.
float PieceArea(const std::vector<Vector2f>& piece)
{
    float twice = 0.0f;
    for (size_t i = 0; i < piece.size(); ++i)
    {
        const Vector2f& a = piece[i];
        const Vector2f& b = piece[(i + 1) % piece.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return 0.5f * twice;
}

// Reads the corners back from the library's shapes, so the tests see them after the library has
// built its hull. The cast is unchecked and needs every fixture to hold a polygon.
std::vector<std::vector<Vector2f>> FixturePieces(const Collider2D& collider)
{
    std::vector<std::vector<Vector2f>> pieces;
    for (const b2Fixture* fixture : collider.GetFixtures())
    {
        const auto* shape = static_cast<const b2PolygonShape*>(fixture->GetShape());
        std::vector<Vector2f>& piece = pieces.emplace_back();
        for (int i = 0; i < shape->m_count; ++i)
            piece.emplace_back(shape->m_vertices[i].x, shape->m_vertices[i].y);
    }
    return pieces;
}

float TotalArea(const std::vector<std::vector<Vector2f>>& pieces)
{
    float area = 0.0f;
    for (const std::vector<Vector2f>& piece : pieces)
        area += PieceArea(piece);
    return area;
}

// Corners run clockwise from the lower left, the reverse of the order the library stores, so the
// tests also cover turning a path round.
Path Square(float half, float cx = 0, float cy = 0)
{
    return {{cx - half, cy - half}, {cx - half, cy + half}, {cx + half, cy + half}, {cx + half, cy - half}};
}

// Has the signature of the sprite outline hook and supplies an L: a 2 by 2 square less a 1 by 1
// corner, area 3.
bool PolygonTestOutline(Ruvov::GameObject&, Polygon2D& out)
{
    out.SetPathCount(1);
    out.SetPath(0, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    return true;
}

class PolygonColliderTest : public Physics2DTest
{
protected:
    // Adding the component already gives it a default outline, so the paths are replaced
    // afterwards and ReCreate is needed to build fixtures from them. The path count is set first
    // to make room for each index.
    PolygonCollider2D* Polygon(const std::vector<Path>& paths)
    {
        PolygonCollider2D* collider = Add<PolygonCollider2D>(*MakeObject("Polygon"));
        collider->m_Poly.SetPathCount(int(paths.size()));
        for (size_t i = 0; i < paths.size(); ++i)
            collider->m_Poly.SetPath(int(i), paths[i]);
        collider->ReCreate(false, nullptr);
        return collider;
    }
};
} // namespace

TEST_F(PolygonColliderTest, PathsBecomeConvexPiecesCoveringTheOutline)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        std::vector<Path> paths;
        float area; // 0: no fixture at all
    };
    const Path lShape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // In the bow-tie the edges cross at (1,1), leaving two triangles of area 1 with opposite
    // windings; both must count, as a signed sum would be 0. The holes give 16 - 4 = 12 whichever
    // way they are drawn. A bad later path is merely left out, while a first path that is too
    // short leaves no fixture even with a good square after it.
    const Case cases[] = {
        {"square", {Square(1)}, 4.0f},
        {"L", {lShape}, 3.0f},
        {"square with a hole", {Square(2), Square(1)}, 12.0f},
        {"hole drawn the other way", {Square(2), Path{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}}, 12.0f},
        {"bow-tie", {Path{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}, 2.0f},
        {"near duplicates welded", {Path{{0, 0}, {0.001f, 0}, {0, 1}, {1, 1}, {1, 0}}}, 1.0f},
        {"collinear", {Path{{0, 0}, {1, 0}, {2, 0}}}, 0.0f},
        {"a point far away", {Path{{0, 0}, {2e6f, 0}, {0, 1}}}, 0.0f},
        {"a NaN point", {Path{{0, 0}, {kNaN, 0}, {0, 1}}}, 0.0f},
        {"an infinite point", {Path{{0, 0}, {kInf, 0}, {0, 1}}}, 0.0f},
        {"a far path beside a square", {Square(1), Path{{0, 0}, {2e6f, 0}, {0, 1}}}, 4.0f},
        {"first path too short", {Path{{0, 0}, {1, 1}}, Square(1)}, 0.0f},
        {"no path", {}, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PolygonCollider2D* collider = Polygon(c.paths);
        const std::vector<std::vector<Vector2f>> pieces = FixturePieces(*collider);
        if (c.area == 0.0f)
        {
            EXPECT_TRUE(pieces.empty());
            continue;
        }
        ASSERT_FALSE(pieces.empty());
        for (const std::vector<Vector2f>& piece : pieces)
        {
            // Three corners are the least a polygon can have, and eight is the library's limit per
            // shape.
            EXPECT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(IsValidPolygon2D(piece.data(), int(piece.size())));
        }
        // The sum catches lost area and overlapping pieces, and a piece wound clockwise would
        // subtract from it.
        EXPECT_NEAR(c.area, TotalArea(pieces), 1e-4f);
    }
}

TEST_F(PolygonColliderTest, AHoleContainsNoPointAndASquareIsOnePiece)
{
    PolygonCollider2D* ring = Polygon({Square(2), Square(1)});
    // The origin lies within the inner square, while x = 1.5 falls in the band between the half
    // sizes 1 and 2.
    EXPECT_FALSE(ring->OverlapPoint(Vector2f(0, 0)));
    EXPECT_TRUE(ring->OverlapPoint(Vector2f(1.5f, 0)));

    PolygonCollider2D* square = Polygon({Square(1, 10, 0)});
    const std::vector<std::vector<Vector2f>> pieces = FixturePieces(*square);
    ASSERT_EQ(1u, pieces.size());
    EXPECT_EQ(4u, pieces[0].size());

    PolygonCollider2D* lShape = Polygon({{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}});
    // The corner at (1,1) turns inward, so no single convex piece can cover the L.
    EXPECT_GE(lShape->GetFixtures().size(), 2u);
}

// Points 0.063 apart: the pieces keep edges the library accepts.
TEST_F(PolygonColliderTest, ALongOutlineStaysValidPieceByPiece)
{
    // Ten thousand points on a circle of radius 100, whose area is pi times 10000; the outline
    // falls short of that by only about 0.002.
    Path circle;
    for (int i = 0; i < 10000; ++i)
    {
        const double angle = 2.0 * M_PI * i / 10000.0;
        circle.emplace_back(float(100.0 * std::cos(angle)), float(100.0 * std::sin(angle)));
    }
    Matrix4x4f identity;
    identity.SetIdentity();
    std::vector<std::vector<Vector2f>> pieces;
    PolygonTriangulation2D triangulation;
    // Runs first to leave data in both reused buffers. Its square has area 4, so pieces kept by
    // mistake would push the later total beyond the tolerance of 1.
    ASSERT_TRUE(DecomposePolygon(Polygon2D(), identity, pieces, triangulation)); // the default square
    Polygon2D polygon;
    polygon.SetPath(0, circle);
    ASSERT_TRUE(DecomposePolygon(polygon, identity, pieces, triangulation));
    for (const std::vector<Vector2f>& piece : pieces)
    {
        ASSERT_GE(piece.size(), 3u);
        ASSERT_LE(piece.size(), 8u);
        ASSERT_TRUE(IsValidPolygon2D(piece.data(), int(piece.size())));
    }
    EXPECT_NEAR(float(M_PI * 10000.0), TotalArea(pieces), 1.0f);
}

TEST_F(PolygonColliderTest, TransformPathWeldsNeighboursAndRefusesBadPoints)
{
    std::vector<Vector2f> out;
    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, 2, 1));
    // The first two points are 0.002 apart after scaling and become one, so three of the four are
    // counted and written.
    EXPECT_EQ(3, TransformPath2D({{0, 0}, {0.001f, 0}, {1, 0}, {1, 1}}, scale, out));
    EXPECT_EQ((std::vector<Vector2f>{{0, 0}, {2, 0}, {2, 2}}), out);
    // Emptied here so that the check below sees only what the refused call wrote.
    out.clear();
    // One bad point refuses the whole path: the good first point is not written either.
    EXPECT_EQ(0, TransformPath2D({{0, 0}, {6e5f, 0}}, scale, out)); // 1.2e6 after scaling
    EXPECT_TRUE(out.empty());
}

TEST_F(PolygonColliderTest, AFreshColliderTakesTheSpriteOutlineElseThePentagon)
{
    PolygonCollider2D* plain = Add<PolygonCollider2D>(*MakeObject("Plain"));
    ASSERT_EQ(1, plain->m_Poly.GetPathCount());
    // Five points on the unit circle, 72 degrees apart, clockwise from the top: the second is (sin
    // 72, cos 72).
    const Path pentagon{{0, 1}, {0.9510565f, 0.309017f}, {0.5877853f, -0.809017f}, {-0.5877853f, -0.809017f},
                        {-0.9510565f, 0.309017f}};
    const Path& got = plain->m_Poly.GetPath(0);
    ASSERT_EQ(pentagon.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_NEAR(pentagon[i].x, got[i].x, 1e-6f);
        EXPECT_NEAR(pentagon[i].y, got[i].y, 1e-6f);
    }
    EXPECT_FALSE(plain->GetFixtures().empty());

    GetEngineHooks().spriteOutline = &PolygonTestOutline;
    PolygonCollider2D* outlined = Add<PolygonCollider2D>(*MakeObject("Outlined"));
    // The hook is global, so it is cleared before any assertion can return early and leave it set
    // for later tests.
    GetEngineHooks().spriteOutline = nullptr;
    ASSERT_EQ(1, outlined->m_Poly.GetPathCount());
    EXPECT_EQ(6u, outlined->m_Poly.GetPath(0).size());
    EXPECT_NEAR(3.0f, TotalArea(FixturePieces(*outlined)), 1e-4f);
}

TEST(PolygonDecompositionFuzzTest, RandomPathsGiveOnlyValidPieces)
{
    // A fixed seed repeats the same inputs from run to run, so the input number in a failure is
    // enough to find it again.
    std::mt19937 random(55);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int input = 0; input < 3000; ++input)
    {
        // Lengths go from 1 to 400 and start over, so each length comes up seven or eight times
        // with different bytes.
        std::vector<std::uint8_t> bytes(size_t(1 + input % 400));
        for (std::uint8_t& b : bytes)
            b = std::uint8_t(byte(random));
        ASSERT_TRUE(FuzzPolygonDecomposition(bytes.data(), bytes.size())) << "input " << input;
    }
}

TEST_F(PolygonColliderTest, StoredFormIsAPathCountThenEachPathsPoints)
{
    PolygonCollider2D* polygon = NewObject<PolygonCollider2D>();
    // The fields written ahead of the paths. Each flag is a single byte padded to four, so the
    // path count that follows starts on a word boundary.
    auto colliderFields = [](Bytes& b) {
        Le32(b, 0);
        Le32(b, 0); // game object
        Byte(b, 1);
        Pad4(b); // enabled
        Le32(b, 0);
        Le32(b, 0); // material
        Byte(b, 0);
        Pad4(b); // trigger
    };
    Bytes square;
    colliderFields(square);
    Le32(square, 1);
    Le32(square, 4);
    for (float f : {-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f, 1.0f, -1.0f})
        Float(square, f);
    EXPECT_EQ(square, WriteObject(*polygon)); // before any reset: the square

    polygon->Reset();
    Bytes pentagon = WriteObject(*polygon);
    // Only the point data grows: four points take 8 floats and five take 10, so the pentagon is 8
    // bytes longer.
    ASSERT_EQ(square.size() - 8 * 4 + 10 * 4, pentagon.size());

    Bytes stored;
    colliderFields(stored);
    Le32(stored, 2);
    Le32(stored, 3);
    for (float f : {0.0f, 0.0f, 2.0f, 0.0f, 0.0f, 2.0f})
        Float(stored, f);
    // The second path has a count of zero and no points; reading must keep it as an empty path,
    // not drop it.
    Le32(stored, 0);
    ASSERT_FALSE(ReadObject(*polygon, stored).outOfBounds);
    ASSERT_EQ(2, polygon->m_Poly.GetPathCount());
    EXPECT_EQ((Path{{0, 0}, {2, 0}, {0, 2}}), polygon->m_Poly.GetPath(0));
    EXPECT_TRUE(polygon->m_Poly.GetPath(1).empty());
    DestroySingleObject(polygon);
}

namespace
{
// The library shapes a decomposition's pieces become, as the collider makes them.
std::vector<b2PolygonShape> LibraryShapes(const std::vector<std::vector<Vector2f>>& pieces)
{
    // Set builds its own hull and picks the first corner itself, so two pieces that list the same
    // corners from different starts can still give equal shapes. Each piece must have 3 to 8
    // corners, or it would not fit the array.
    std::vector<b2PolygonShape> shapes(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        b2Vec2 vertices[b2_maxPolygonVertices];
        for (size_t v = 0; v < pieces[i].size(); ++v)
            vertices[v] = b2Vec2(pieces[i][v].x, pieces[i][v].y);
        shapes[i].Set(vertices, int32(pieces[i].size()));
    }
    return shapes;
}

// Stricter than ==: 0.0f and -0.0f differ here, while a NaN equals another with the same bits.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool SameBits(b2Vec2 a, b2Vec2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }

// Shapes are matched by index, so the same pieces in another order count as different.
bool SameShapes(const std::vector<b2PolygonShape>& a, const std::vector<b2PolygonShape>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (a[i].m_count != b[i].m_count || !SameBits(a[i].m_centroid, b[i].m_centroid))
            return false;
        for (int v = 0; v < a[i].m_count; ++v)
            if (!SameBits(a[i].m_vertices[v], b[i].m_vertices[v]) || !SameBits(a[i].m_normals[v], b[i].m_normals[v]))
                return false;
    }
    return true;
}

struct OutlineCase
{
    const char* name;
    Path path;
};
} // namespace

// The direct way for a plain convex outline must give the library exactly
// the shapes the tessellation gives, in every pose; outlines it must not
// take (stars, straight corners, near corners, holes) fall through to it.
TEST_F(PolygonColliderTest, ConvexOutlinesGiveTheTessellatedShapesInEveryPose)
{
    // The first six are plain convex outlines. The others have a reason to fall through; nine
    // corners, for one, are more than a single library shape can hold.
    const OutlineCase outlines[] = {
        {"beam", {{0, 0}, {715, -1400}, {200, -1500}, {-200, -1500}, {-715, -1400}}},
        {"triangle", {{0, 0}, {1, 0}, {0.2f, 0.7f}}},
        {"square ccw", {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}},
        {"octagon", {{1, 0}, {0.7f, 0.7f}, {0, 1}, {-0.7f, 0.7f}, {-1, 0}, {-0.7f, -0.7f}, {0, -1}, {0.7f, -0.7f}}},
        {"thin quad", {{0, 0}, {10, 0.2f}, {10.5f, 0.6f}, {0, 0.4f}}},
        {"hexagon cw", {{0, 0}, {-1, 1.5f}, {0, 3}, {2, 3.2f}, {3.1f, 1.4f}, {2.2f, -0.3f}}},
        {"pentagram", {{0, 1}, {0.59f, -0.81f}, {-0.95f, 0.31f}, {0.95f, 0.31f}, {-0.59f, -0.81f}}},
        {"straight corner", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}},
        {"near corners", {{0, 0}, {1, 0}, {1.04f, 0.01f}, {1, 1}, {0, 1}}},
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
        {"nine corners", {{1, 0}, {0.77f, 0.64f}, {0.17f, 0.98f}, {-0.5f, 0.87f}, {-0.94f, 0.34f},
                          {-0.94f, -0.34f}, {-0.5f, -0.87f}, {0.17f, -0.98f}, {0.77f, -0.64f}}},
    };
    // The scale of -1 mirrors the outline and so reverses its winding; 0.01 brings corners close
    // together, and the distant places leave coordinates fewer bits for fractions.
    const Vector3f scales[] = {{1, 1, 1}, {0.01f, 0.01f, 1}, {37, 2.5f, 1}, {-1, 1, 1}};
    const Vector3f places[] = {{0, 0, 0}, {700, 1500, 0}, {-1e4f, 3e3f, 2}};
    std::vector<std::vector<Vector2f>> direct, tessellated;
    PolygonTriangulation2D triangulation;
    for (const OutlineCase& outline : outlines)
    {
        Polygon2D polygon;
        polygon.SetPath(0, outline.path);
        for (const Vector3f& scale : scales)
            for (const Vector3f& place : places)
                for (int degrees = 0; degrees < 360; degrees += 7)
                {
                    Matrix4x4f matrix;
                    matrix.SetTRS(place, EulerToQuaternion(Vector3f(0, 0, float(degrees) * 0.017453292f)), scale);
                    const bool kept = DecomposePolygon(polygon, matrix, direct, triangulation);
                    // The shapes are compared even when both calls return false, so the two ways
                    // must also agree on what they leave in their output after a refusal.
                    ASSERT_EQ(DecomposePolygonByTessellation(polygon, matrix, tessellated, triangulation), kept)
                        << outline.name << " at " << degrees;
                    ASSERT_TRUE(SameShapes(LibraryShapes(tessellated), LibraryShapes(direct)))
                        << outline.name << " at " << degrees << " scale " << scale.x << " place " << place.x;
                }
    }

    // A second path (a hole here) always takes the tessellation.
    Polygon2D holed;
    // Both paths run counterclockwise, so the inner one is a hole because it lies inside, not
    // because of its direction. The area left is 16 - 4 = 12.
    holed.SetPathCount(2);
    holed.SetPath(0, {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}});
    holed.SetPath(1, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    Matrix4x4f identity;
    identity.SetIdentity();
    ASSERT_TRUE(DecomposePolygon(holed, identity, direct, triangulation));
    EXPECT_GT(direct.size(), 1u);
    EXPECT_NEAR(12.0f, TotalArea(direct), 1e-4f);
}

namespace
{
// FNV-1a over each outline's piece count, then every piece's corner count and coordinate bits.
struct PieceDigest
{
    uint64_t value = 14695981039346656037ull;
    void Add(uint32_t word)
    {
        // Bytes go in lowest first by shifting, so the host's byte order has no effect: 0x01020304
        // enters as 04, 03, 02, 01. The product wraps at 64 bits, as the hash intends.
        for (int i = 0; i < 4; ++i)
            value = (value ^ ((word >> (8 * i)) & 0xFF)) * 1099511628211ull;
    }
    void Add(const std::vector<std::vector<Vector2f>>& pieces)
    {
        // Hashing the counts keeps different splits of the same coordinates apart, such as two
        // triangles and one piece of six corners. An outline without pieces still adds its zero.
        Add(uint32_t(pieces.size()));
        for (const std::vector<Vector2f>& piece : pieces)
        {
            Add(uint32_t(piece.size()));
            for (const Vector2f& p : piece)
            {
                Add(std::bit_cast<uint32_t>(p.x));
                Add(std::bit_cast<uint32_t>(p.y));
            }
        }
    }
};
} // namespace

// Pieces, their order and their corners' order are part of what a rebuild
// gives the library; these outlines on a coarse grid (shared, repeated and
// lined-up corners, crossing paths, holes) must keep giving the same ones.
TEST_F(PolygonColliderTest, TessellatedOutlinesKeepTheirPiecesExactly)
{
    // The expected digest belongs to this exact sequence of draws; adding, removing or reordering
    // one changes the outlines after it.
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> grid(-6, 6), paths(1, 3), points(3, 40);
    PolygonTriangulation2D triangulation;
    std::vector<std::vector<Vector2f>> pieces;
    Matrix4x4f identity;
    identity.SetIdentity();
    PieceDigest digest;
    for (int outline = 0; outline < 300; ++outline)
    {
        Polygon2D polygon;
        polygon.SetPathCount(paths(random));
        for (int path = 0; path < polygon.GetPathCount(); ++path)
        {
            Path corners(size_t(points(random)));
            // Coordinates are multiples of 0.5 from -3 to 3, exact in a float. That leaves 13 by
            // 13 = 169 places, so up to 40 corners often coincide or line up.
            for (Vector2f& corner : corners)
                corner = Vector2f(0.5f * float(grid(random)), 0.5f * float(grid(random)));
            polygon.SetPath(path, corners);
        }
        DecomposePolygonByTessellation(polygon, identity, pieces, triangulation);
        digest.Add(pieces);
    }
    // One changed coordinate bit alters the value, but a mismatch does not tell which of the 300
    // outlines caused it.
    EXPECT_EQ(12187613751397686317ull, digest.value);
}
