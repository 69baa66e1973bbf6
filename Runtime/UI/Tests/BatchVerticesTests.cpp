// Runs packed into meshes, batched vertices in canvas space with their
// colours, and whole-quad indices per run.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/Core/Math/ColorPacking.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/UI/BatchVertices.h"
#include "Runtime/UI/ChannelTables.h"

using UI::BatchElement;
using UI::DrawRun;
using UI::UIVertex;

namespace
{
// Texture coordinates are a tenth of the position, so the corner (10, 10) carries uv0 (1, 1) and
// can be told from its neighbours after writing. Members not set here, such as uv1, keep
// UIVertex's defaults.
UIVertex SimpleVertex(float x, float y, ColorRGBA32 color = {255, 255, 255, 255})
{
    UIVertex v;
    v.position = Vector3f(x, y, 0);
    v.normal = Vector3f(0, 0, -1);
    v.color = color;
    v.uv0 = {x / 10, y / 10};
    v.tangent = {1, 0, 0, -1};
    return v;
}

// Sets the two fields that packing and indexing need. A test that writes vertices must also set
// first and elementCount, and vertexCount must be the sum over those elements. RunOf(0, false)
// stands for the placeholder of a nested canvas.
DrawRun RunOf(int vertexCount, bool batchable = true)
{
    DrawRun run;
    run.vertexCount = vertexCount;
    run.batchable = batchable;
    return run;
}

// The vertex as the writer writes it in a run of its element alone.
UIVertex WrittenAlone(const BatchElement& element, const UIVertex& vertex, const ColorRGBAf& canvas, bool linear)
{
    // Works on a copy, so the caller's element keeps its own vertex pointer and count. Because the
    // call sees a single vertex, nothing worked out for an earlier vertex or element can enter the
    // result, which makes it the reference for the tests of shared work.
    BatchElement alone = element;
    alone.vertices = &vertex;
    alone.vertexCount = 1;
    DrawRun run = RunOf(1);
    run.first = &alone;
    run.elementCount = 1;
    UIVertex written;
    MinMaxAABB bounds, runBounds[1];
    UI::WriteBatchVertices(&run, 1, canvas, linear, &written, bounds, runBounds);
    return written;
}

// One row of the packing table: the vertex count of each run going in, and the meshes expected
// out.
struct PackCase
{
    const char* name;
    std::vector<int> runVertexCounts;
    std::vector<std::pair<int, int>> meshes; // first run, run count
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name when a
// test fails, instead of the raw bytes of the struct.
void PrintTo(const PackCase& c, std::ostream* os) { *os << c.name; }

class PackRunsCases : public ::testing::TestWithParam<PackCase>
{
};

// The limit is 65535 vertices a mesh, and a run is not divided. 40000 + 30000 is 70000, so the
// second run opens a new mesh. A run of 70000 does not fit even an empty mesh: the current mesh is
// closed as it stands, which gives the range {0, 0} when nothing is in it yet, and the run gets a
// mesh alone. In the last row the 100 vertices after it start a third mesh.
const PackCase kPackCases[] = {
    {"NoRunsNoMeshes", {}, {}},
    {"SmallRunsShareOneMesh", {10, 20, 30}, {{0, 3}}},
    {"JustUnderTheLimitFits", {65535}, {{0, 1}}},
    {"TwoRunsOverTheLimitSplit", {40000, 30000}, {{0, 1}, {1, 1}}},
    {"ALargeRunLeavesTheFirstMeshEmpty", {70000}, {{0, 0}, {0, 1}}},
    {"ALargeRunInTheMiddleHasItsOwnMesh", {30000, 70000, 100}, {{0, 1}, {1, 1}, {2, 1}}},
};

// The returned name becomes the test's suffix, so names must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, PackRunsCases, ::testing::ValuesIn(kPackCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

TEST_P(PackRunsCases, MeshesTakeRunsUnderTheVertexLimit)
{
    std::vector<DrawRun> runs;
    for (int count : GetParam().runVertexCounts)
        runs.push_back(RunOf(count));
    std::vector<std::pair<int, int>> meshes;
    // Ranges are turned into pairs so that the whole result compares, and prints on failure, as
    // one vector.
    for (const UI::MeshRunRange& range : UI::PackRunsIntoMeshes(runs.data(), int(runs.size())))
        meshes.push_back({range.firstRun, range.runCount});
    EXPECT_EQ(GetParam().meshes, meshes);
}

TEST(BatchVerticesTest, CanvasAlphaIsRoundedToEightBits)
{
    // 0.5 * 255 is 127.5, which rounds up to 128, so the alpha is 128/255 (about 0.502) and not
    // 0.5. The comparison is exact, and the colour channels stay at one.
    EXPECT_EQ(128.0f / 255.0f, UI::CanvasColorForAlpha(0.5f).a);
    EXPECT_EQ(1.0f, UI::CanvasColorForAlpha(1.0f).a);
    EXPECT_EQ(0.0f, UI::CanvasColorForAlpha(0.0f).a);
    EXPECT_EQ(1.0f, UI::CanvasColorForAlpha(0.5f).r);
}

TEST(BatchVerticesTest, VerticesMoveIntoCanvasSpaceWithTheirColours)
{
    std::vector<UIVertex> quad{SimpleVertex(0, 0, {255, 128, 0, 255}), SimpleVertex(0, 10), SimpleVertex(10, 10),
                               SimpleVertex(10, 0)};
    BatchElement element;
    // With scale 2 and translation (10, 20), the corner (10, 10) lands at 2 * 10 + 10 = 30 and 2 *
    // 10 + 20 = 40.
    element.matrix.SetTRS(Vector3f(10, 20, 0), Quaternionf(0, 0, 0, 1), Vector3f(2, 2, 2));
    element.vertices = quad.data();
    element.vertexCount = 4;
    element.color = {1, 0.5f, 1, 1};
    element.groupAlpha = 0.5f;
    // The second run has no elements. It adds nothing to the returned count of 4 but still has a
    // slot in runBounds.
    DrawRun runs[2] = {RunOf(4), RunOf(0, false)};
    runs[0].first = &element;
    runs[0].elementCount = 1;

    std::vector<UIVertex> out(4);
    MinMaxAABB bounds, runBounds[2];
    EXPECT_EQ(4, UI::WriteBatchVertices(runs, 2, UI::CanvasColorForAlpha(1), false, out.data(), bounds, runBounds));
    EXPECT_EQ(Vector3f(10, 20, 0), out[0].position);
    EXPECT_EQ(Vector3f(30, 40, 0), out[2].position);
    EXPECT_EQ(Vector3f(0, 0, -1), out[0].normal); // the scale is taken out
    EXPECT_EQ((Vector4f{1, 0, 0, -1}), out[0].tangent);
    EXPECT_EQ((Vector2f{1, 1}), out[2].uv0);
    // Green is 128 * 0.5 = 64 from the element's tint. Alpha is 255 * 0.5 = 127.5 from the group
    // alpha, rounded to 128. The white vertex below gets 128 in green the same way.
    EXPECT_EQ((ColorRGBA32{255, 64, 0, 128}), out[0].color);
    EXPECT_EQ((ColorRGBA32{255, 128, 255, 128}), out[1].color);
    EXPECT_EQ(Vector3f(10, 20, 0), bounds.m_Min);
    EXPECT_EQ(Vector3f(30, 40, 0), bounds.m_Max);
    EXPECT_EQ(Vector3f(30, 40, 0), runBounds[0].m_Max);
    EXPECT_GT(runBounds[1].m_Min.x, runBounds[1].m_Max.x); // the placeholder's run has none

    // In linear space a mid grey decodes to about half.
    quad[0].color = {188, 188, 188, 255};
    // Tint and group alpha go back to one so that the decoding to linear is the one thing that
    // changes the grey. Alpha is not decoded and stays 255.
    element.color = {1, 1, 1, 1};
    element.groupAlpha = 1;
    UI::WriteBatchVertices(runs, 1, UI::CanvasColorForAlpha(1), true, out.data(), bounds, runBounds);
    EXPECT_NEAR(128, out[0].color.r, 1);
    EXPECT_NEAR(128, out[0].color.b, 1);
    EXPECT_EQ(255, out[0].color.a);
}

TEST(BatchVerticesTest, AnElementWithACountButNoVerticesKeepsItsPlace)
{
    std::vector<UIVertex> quad{SimpleVertex(0, 0), SimpleVertex(0, 1), SimpleVertex(1, 1), SimpleVertex(1, 0)};
    BatchElement elements[2];
    elements[0].vertexCount = 4; // no vertices given
    elements[1].vertices = quad.data();
    elements[1].vertexCount = 4;
    // The run counts all eight vertices, including the four that have no source, so the second
    // element must start at output 4.
    DrawRun run = RunOf(8);
    run.first = elements;
    run.elementCount = 2;
    // Every slot starts at (9, 9), so a slot the writer skipped would show. Output 3 must read
    // zero, and output 5 is the second element's vertex 1.
    std::vector<UIVertex> out(8, SimpleVertex(9, 9));
    MinMaxAABB bounds, runBounds[1];
    EXPECT_EQ(8, UI::WriteBatchVertices(&run, 1, UI::CanvasColorForAlpha(1), false, out.data(), bounds, runBounds));
    EXPECT_EQ(Vector3f(0, 0, 0), out[3].position);
    EXPECT_EQ(Vector3f(0, 1, 0), out[5].position);
}

// Elements and vertices that repeat or change one input at a time (the
// rotation, the tint, the group alpha; a vertex's colour, normal, tangent)
// give, in gamma and in linear space, exactly what each vertex gives
// written alone.
TEST(BatchVerticesTest, VerticesSharingInputsGiveWhatEachGivesAlone)
{
    const ColorRGBA32 a{255, 128, 0, 255}, b{10, 200, 90, 40};
    const Vector3f n1(0, 0, -1), n2(0.6f, 0, 0.8f);
    const Vector4f t1{1, 0, 0, -1}, t2{0, 1, 0, 1};
    std::vector<UIVertex> vertices;
    // Neighbouring rows share some inputs and change others: the second changes just the tangent,
    // the third the colour and normal, and the fourth returns to the first row's values. A result
    // kept from one vertex too long would show at one of these steps.
    const struct
    {
        ColorRGBA32 color;
        Vector3f normal;
        Vector4f tangent;
    } inputs[] = {{a, n1, t1}, {a, n1, t2}, {b, n2, t2}, {a, n1, t1}};
    for (int e = 0; e < 4; ++e)
        for (const auto& in : inputs)
        {
            // The running index as y gives all sixteen vertices different positions, so a vertex
            // written to the wrong slot cannot pass unnoticed.
            UIVertex v = SimpleVertex(float(e), float(vertices.size()), in.color);
            v.normal = in.normal;
            v.tangent = in.tangent;
            vertices.push_back(v);
        }
    BatchElement elements[4];
    // Half the angle goes into the quaternion: sin and cos of 45 degrees are both 0.7071, which
    // makes a turn of 90 degrees about z.
    const Quaternionf quarterTurn(0, 0, 0.70710678f, 0.70710678f);
    elements[0].matrix.SetTRS(Vector3f(1, 2, 0), quarterTurn, Vector3f(2, 2, 2));
    elements[1].matrix.SetTRS(Vector3f(5, 6, 0), quarterTurn, Vector3f(2, 2, 2)); // the rotation again
    // Elements 1 and 2 have the same matrix but lie in different runs, so the repeat crosses a run
    // boundary, while their tint and group alpha differ.
    elements[2].matrix = elements[1].matrix;
    elements[3].matrix.SetTRS(Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1), Vector3f(1, 3, 1));
    elements[0].color = elements[1].color = {1, 0.5f, 1, 1};
    elements[2].color = elements[3].color = {0.25f, 1, 0.75f, 0.5f};
    elements[1].groupAlpha = 0.5f;
    // Pointers are taken after the vector is filled, because push_back may move its storage and
    // leave earlier pointers dangling.
    for (int e = 0; e < 4; ++e)
    {
        elements[e].vertices = &vertices[size_t(e) * 4];
        elements[e].vertexCount = 4;
    }
    for (bool linear : {false, true})
    {
        SCOPED_TRACE(linear ? "linear" : "gamma");
        DrawRun runs[2] = {RunOf(8), RunOf(8)};
        runs[0].first = elements;
        runs[1].first = elements + 2;
        runs[0].elementCount = runs[1].elementCount = 2;
        std::vector<UIVertex> out(16);
        MinMaxAABB bounds, runBounds[2];
        const ColorRGBAf canvas = UI::CanvasColorForAlpha(0.8f);
        ASSERT_EQ(16, UI::WriteBatchVertices(runs, 2, canvas, linear, out.data(), bounds, runBounds));
        for (int i = 0; i < 16; ++i)
        {
            // Runs and elements are written in order, so output i comes from vertex i, and its
            // element is i / 4.
            const UIVertex expected = WrittenAlone(elements[i / 4], vertices[size_t(i)], canvas, linear);
            SCOPED_TRACE(i);
            EXPECT_EQ(expected.position, out[size_t(i)].position);
            EXPECT_EQ(expected.normal, out[size_t(i)].normal);
            EXPECT_EQ(expected.tangent, out[size_t(i)].tangent);
            EXPECT_EQ(expected.color, out[size_t(i)].color);
        }
    }
}

// Normals and tangents rotated once are reused while the rotation and the
// input bits repeat: inputs equal in value but not in bits (signed zeros,
// NaNs of other payloads) and rotations that differ only in a zero's sign
// are rotated as themselves, each vertex getting the bits it gets alone.
// Neighbouring elements that differ only in their translation share the
// rest of their work; one differing in anything else besides (the group
// alpha, one colour channel, a zero's sign in the rotation) gets its own.
// Every vertex must have the bits it has written alone.
TEST(BatchVerticesTest, ElementsDifferingOnlyInTranslationGiveWhatEachGivesAlone)
{
    BatchElement base;
    base.matrix.SetTRS(Vector3f(1, 2, 0), Quaternionf(0, 0, 0.38268343f, 0.92387953f), Vector3f(2, 1.5f, 1));
    base.color = {0.9f, 0.8f, 1, 1};
    base.groupAlpha = 0.75f;
    // Matrices are stored by column, so entry 12 is the x of the translation. The element is taken
    // by value, and base stays as it is.
    const auto moved = [&](BatchElement e, float x) {
        e.matrix.GetPtr()[12] = x;
        return e;
    };
    // Elements 0 and 1 can share their work. Element 2 differs in group alpha, element 3 returns
    // to the base values, and element 4 differs by 0.01 in green. State kept from the wrong
    // neighbour would show in the element after a change.
    std::vector<BatchElement> elements = {base, moved(base, 7), moved(base, 9)};
    elements[2].groupAlpha = 0.5f;
    elements.push_back(moved(base, 11));
    elements.push_back(moved(base, 13));
    elements.back().color.g = 0.81f;
    BatchElement signed0 = moved(base, 15);
    // The identity clears the rotation and the translation, so the first two signed0 elements
    // differ in nothing but the sign of the zero in entry 4, the second column's x. The last one
    // moves the negative-zero matrix to x = 17 and so differs from its neighbour in translation
    // alone.
    signed0.matrix.SetIdentity();
    signed0.matrix.GetPtr()[4] = 0.0f;
    elements.push_back(signed0);
    signed0.matrix.GetPtr()[4] = -0.0f;
    elements.push_back(signed0);
    elements.push_back(moved(signed0, 17));

    std::vector<UIVertex> vertices;
    for (size_t e = 0; e < elements.size(); ++e)
        for (int c = 0; c < 4; ++c)
        {
            // Corners come in the order (0, 0), (10, 0), (0, 10), (10, 10). No indices are made
            // here, so the winding does not matter.
            UIVertex v = SimpleVertex(float(c % 2) * 10, float(c / 2) * 10, {200, 180, 160, 255});
            v.normal = Vector3f(0.6f, 0, 0.8f);
            v.tangent = {0, 1, 0, -1};
            vertices.push_back(v);
        }
    for (size_t e = 0; e < elements.size(); ++e)
    {
        elements[e].vertices = &vertices[e * 4];
        elements[e].vertexCount = 4;
    }
    for (bool linear : {false, true})
    {
        SCOPED_TRACE(linear ? "linear" : "gamma");
        DrawRun run = RunOf(int(vertices.size()));
        run.first = elements.data();
        run.elementCount = int(elements.size());
        const ColorRGBAf canvas = UI::CanvasColorForAlpha(0.8f);
        std::vector<UIVertex> out(vertices.size());
        MinMaxAABB bounds, runBounds[1];
        ASSERT_EQ(int(vertices.size()), UI::WriteBatchVertices(&run, 1, canvas, linear, out.data(), bounds, runBounds));
        for (size_t i = 0; i < vertices.size(); ++i)
        {
            SCOPED_TRACE(i);
            const UIVertex alone = WrittenAlone(elements[i / 4], vertices[i], canvas, linear);
            // Bytes are compared because == treats 0.0f and -0.0f as equal and would hide a result
            // taken from the element with the other zero.
            EXPECT_EQ(std::memcmp(&alone, &out[i], sizeof alone), 0);
        }
    }
}

TEST(BatchVerticesTest, RotatedNormalsAndTangentsFollowTheirInputBits)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Setting the lowest mantissa bit leaves the exponent all ones, so the value is still a NaN
    // but its payload differs.
    const float otherNan = std::bit_cast<float>(std::bit_cast<uint32_t>(nan) | 1u);
    // The rows come in groups: two equal ones, then a normal whose x is a negative zero, then two
    // tangents that differ in the sign of y, two NaNs of different payload, and two equal rows
    // again. Equal rows may reuse a result; the others must be rotated afresh.
    const struct
    {
        Vector3f normal;
        Vector4f tangent;
    } inputs[] = {
        {{0, 0, -1}, {1, 0, 0, -1}},   {{0, 0, -1}, {1, 0, 0, -1}},  {{-0.0f, 0, -1}, {1, 0, 0, -1}},
        {{0, 0, -1}, {1, -0.0f, 0, 1}}, {{0, 0, -1}, {1, 0, 0, 1}},   {{nan, 0, 1}, {1, 0, 0, -1}},
        {{otherNan, 0, 1}, {1, 0, 0, -1}}, {{0.6f, 0, 0.8f}, {0, 1, 0, 1}}, {{0.6f, 0, 0.8f}, {0, 1, 0, 1}},
    };
    Matrix4x4f turned;
    turned.SetTRS(Vector3f(1, 2, 0), Quaternionf(0, 0, 0.70710678f, 0.70710678f), Vector3f(2, 2, 2));
    Matrix4x4f plain, signedZero;
    plain.SetTranslate(Vector3f(3, 4, 0));
    signedZero = plain;
    // Entry 1 lies in the first column, so it takes part in the rotation. The matrix still
    // compares equal to plain by value.
    signedZero[1] = -0.0f;
    // The order is what is tested: a repeat, a change in a zero's sign alone, a new rotation with
    // its repeat, and a return to the first one after others were used.
    const Matrix4x4f matrices[] = {plain, plain, signedZero, turned, turned, plain};
    constexpr int kElements = 6;
    const int perElement = int(std::size(inputs));
    std::vector<UIVertex> vertices;
    for (int e = 0; e < kElements; ++e)
        for (const auto& in : inputs)
        {
            UIVertex v = SimpleVertex(float(e), float(vertices.size()));
            v.normal = in.normal;
            v.tangent = in.tangent;
            vertices.push_back(v);
        }
    BatchElement elements[kElements];
    for (int e = 0; e < kElements; ++e)
    {
        elements[e].matrix = matrices[e];
        elements[e].vertices = &vertices[size_t(e * perElement)];
        elements[e].vertexCount = perElement;
    }
    DrawRun run = RunOf(int(vertices.size()));
    run.first = elements;
    run.elementCount = kElements;
    const ColorRGBAf canvas = UI::CanvasColorForAlpha(1);
    std::vector<UIVertex> out(vertices.size());
    MinMaxAABB bounds, runBounds[1];
    ASSERT_EQ(int(vertices.size()), UI::WriteBatchVertices(&run, 1, canvas, false, out.data(), bounds, runBounds));
    // EXPECT_EQ would fail on two identical NaNs and pass on zeros of opposite sign, so the bits
    // are compared.
    auto sameBits = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        SCOPED_TRACE(i);
        const UIVertex expected = WrittenAlone(elements[i / size_t(perElement)], vertices[i], canvas, false);
        EXPECT_TRUE(sameBits(expected.normal, out[i].normal));
        EXPECT_TRUE(sameBits(expected.tangent, out[i].tangent));
    }
}

// The vertex writer works four lanes at a time; each of its results has the
// bits of the plain scalar formulas: the point through the matrix, normal
// and tangent through the upper-left 3x3 over its first column's length (by
// one when that is too short), the colour channel by channel, and the box
// grown by Encapsulate. Matrices with rotation, uneven scale, a collapsed
// first column, negative zeros and NaN run through one after another.
TEST(BatchVerticesTest, VerticesHaveTheBitsOfTheScalarFormulas)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Matrix4x4f> matrices(5);
    matrices[0].SetTRS(Vector3f(3.3f, -7.1f, 0.25f), Quaternionf(0.1f, 0.2f, 0.3f, 0.927362f), Vector3f(1.7f, 0.3f, 2.9f));
    // At 1e7 neighbouring floats are 1 apart, so the sum for y loses most of the vertex's
    // fraction, and adding the terms in another order can change the bits.
    matrices[1].SetTRS(Vector3f(-0.0f, 1e7f, 3), Quaternionf(0, 0, 0.38268343f, 0.92387953f), Vector3f(1, 1, 1));
    matrices[2].SetTRS(Vector3f(5, 5, 5), Quaternionf(0, 0, 0, 1), Vector3f(1e-8f, 2, 3)); // first column too short
    matrices[3] = matrices[0];
    // Entry 13 is the translation's y. It makes that coordinate of the positions NaN and leaves
    // the normals and tangents alone, and it tests how the boxes treat NaN.
    matrices[3][13] = nan;
    // The negative x scale mirrors the element. The first column's length is still positive, so
    // the mirroring stays in the normals. The scales 4 and 0.5 of the other columns are not
    // divided out either.
    matrices[4].SetTRS(Vector3f(0.1f, 0.2f, 0.3f), Quaternionf(0.5f, 0.5f, 0.5f, 0.5f), Vector3f(-1, 4, 0.5f));
    const ColorRGBA32 colors[] = {{255, 128, 0, 255}, {1, 2, 3, 4}, {200, 100, 50, 25}};
    std::vector<UIVertex> vertices;
    // Colours repeat every three vertices, z every five and the signs every two, while each
    // element has four, so the combinations shift from one matrix to the next.
    for (int i = 0; i < 4 * int(matrices.size()); ++i)
    {
        UIVertex v = SimpleVertex(float(i) * 1.37f - 9, -0.0f + float(i % 3) * 0.77f, colors[i % 3]);
        v.position.z = float(i % 5) * 0.11f;
        v.normal = Vector3f(0.36f, -0.48f, 0.8f * float(i % 2 ? 1 : -1));
        v.tangent = {0.6f, 0.8f, -0.0f, float(i % 2 ? 1 : -1)};
        vertices.push_back(v);
    }
    std::vector<BatchElement> elements(matrices.size());
    for (size_t e = 0; e < elements.size(); ++e)
    {
        elements[e].matrix = matrices[e];
        elements[e].color = {0.9f, 0.31f, 1, 0.77f};
        elements[e].groupAlpha = 0.6f;
        elements[e].vertices = &vertices[e * 4];
        elements[e].vertexCount = 4;
    }
    DrawRun run = RunOf(int(vertices.size()));
    run.first = elements.data();
    run.elementCount = int(elements.size());
    const ColorRGBAf canvas = UI::CanvasColorForAlpha(0.8f);
    std::vector<UIVertex> out(vertices.size());
    MinMaxAABB bounds, runBounds[1];
    ASSERT_EQ(int(vertices.size()), UI::WriteBatchVertices(&run, 1, canvas, false, out.data(), bounds, runBounds));

    auto sameBits = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // The factors are multiplied together first, then applied to the channel divided by 255. For
    // an alpha of 255 that is 0.8 * 0.77 * 0.6 = 0.3696, or 94.2 of 255, which packs to 94.
    auto channel = [](uint8_t in, float factor) { return PackColorChannel(float(in) / 255.0f * factor); };
    // A new box is empty, with its minimum above its maximum, so the first point it takes sets
    // both corners.
    MinMaxAABB expectedBox;
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        SCOPED_TRACE(i);
        const BatchElement& e = elements[i / 4];
        const Matrix4x4f& m = e.matrix;
        const UIVertex& in = vertices[i];
        const float length = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
        // For the matrix with x scale 1e-8 the length is below 1e-6, so s is one and the columns
        // are used unscaled instead of being blown up a hundred million times.
        const float s = length > 1e-6f ? 1.0f / length : 1.0f;
        // The scale goes into each matrix entry before the coordinate does. (m * s) * x and m * (s
        // * x) can round differently, so the grouping must match the writer's for the bits to
        // agree.
        auto rotate = [&](float x, float y, float z) {
            return Vector3f((m[0] * s) * x + (m[4] * s) * y + (m[8] * s) * z,
                            (m[1] * s) * x + (m[5] * s) * y + (m[9] * s) * z,
                            (m[2] * s) * x + (m[6] * s) * y + (m[10] * s) * z);
        };
        const Vector3f position = m.MultiplyPoint3(in.position);
        const Vector3f t = rotate(in.tangent.x, in.tangent.y, in.tangent.z);
        const ColorRGBA32 color{channel(in.color.r, canvas.r * e.color.r), channel(in.color.g, canvas.g * e.color.g),
                                channel(in.color.b, canvas.b * e.color.b),
                                channel(in.color.a, canvas.a * e.color.a * e.groupAlpha)};
        expectedBox.Encapsulate(position);
        EXPECT_TRUE(sameBits(position, out[i].position));
        EXPECT_TRUE(sameBits(rotate(in.normal.x, in.normal.y, in.normal.z), out[i].normal));
        // The tangent's w holds a sign, not a direction, and passes through without rotation.
        EXPECT_TRUE(sameBits((Vector4f{t.x, t.y, t.z, in.tangent.w}), out[i].tangent));
        EXPECT_EQ(color, out[i].color);
        EXPECT_TRUE(sameBits(in.uv0, out[i].uv0));
        EXPECT_TRUE(sameBits(in.uv1, out[i].uv1));
    }
    EXPECT_TRUE(sameBits(expectedBox, runBounds[0]));
    // The mesh's box grows by the run's corners, as Encapsulate grows it.
    MinMaxAABB expectedBounds;
    // An empty run box has its corners the wrong way round. Encapsulating them would stretch the
    // mesh's box over everything, so such a run must be left out.
    if (expectedBox.m_Min.x <= expectedBox.m_Max.x)
    {
        expectedBounds.Encapsulate(expectedBox.m_Min);
        expectedBounds.Encapsulate(expectedBox.m_Max);
    }
    EXPECT_TRUE(sameBits(expectedBounds, bounds));
}

TEST(BatchVerticesTest, EachRunIndexesOnlyItsOwnWholeQuads)
{
    // Runs of 6 and 10 vertices: one and two whole quads, each from its own
    // first vertex; nothing is written past the 18 reserved indices.
    DrawRun uneven[3] = {RunOf(6), RunOf(0, false), RunOf(10)};
    // 6 / 4 gives one whole quad and 10 / 4 gives two, so three quads of six indices make 18. The
    // vertices left over are in the mesh but are not drawn.
    ASSERT_EQ(18, UI::CountBatchIndices(uneven, 3));
    // Six more slots than needed, filled with 0xFFFF, show any write past the end. The third run
    // starts at vertex 6, not 4, because the first run's two spare vertices still take up room.
    std::vector<uint16_t> indices(24, 0xFFFF);
    int counts[3];
    EXPECT_EQ(18, UI::WriteBatchIndices(uneven, 3, indices.data(), counts));
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 2, 3, 0, 6, 7, 8, 8, 9, 6, 10, 11, 12, 12, 13, 10, 0xFFFF, 0xFFFF, 0xFFFF,
                                     0xFFFF, 0xFFFF, 0xFFFF}),
              indices);
    EXPECT_EQ(6, counts[0]);
    EXPECT_EQ(0, counts[1]);
    EXPECT_EQ(12, counts[2]);

    // Whole-quad runs give the plain quad pattern over the whole mesh.
    DrawRun whole[2] = {RunOf(8), RunOf(4)};
    std::vector<uint16_t> wholeIndices(18);
    UI::WriteBatchIndices(whole, 2, wholeIndices.data(), counts);
    for (int q = 0; q < 3; ++q)
        EXPECT_EQ((std::vector<uint16_t>{uint16_t(4 * q), uint16_t(4 * q + 1), uint16_t(4 * q + 2), uint16_t(4 * q + 2),
                                         uint16_t(4 * q + 3), uint16_t(4 * q)}),
                  std::vector<uint16_t>(wholeIndices.begin() + 6 * q, wholeIndices.begin() + 6 * q + 6));
}

// The mesh's one pass gives the vertices and indices of the two passes, and
// each run's record: its indices' range, the vertices they span and its box
// as centre and extents. Runs: two rotated quads, a placeholder, six vertices
// (one whole quad), a count without vertices, and one without any.
TEST(BatchVerticesTest, TheMeshPassWritesWhatTheSeparatePassesWriteAndEachRunsRecord)
{
    std::vector<UIVertex> vertices;
    for (int i = 0; i < 14; ++i)
        vertices.push_back(SimpleVertex(float(i % 4) * 3 - 2, float(i / 4) * 1.5f + 0.25f, {200, 40, 90, 250}));
    BatchElement elements[5];
    elements[0].matrix.SetTRS(Vector3f(1, 2, 0), Quaternionf(0, 0, 0.70710678f, 0.70710678f), Vector3f(2, 2, 2));
    elements[1].matrix.SetTRS(Vector3f(-4, 0, 1), Quaternionf(0, 0, 0, 1), Vector3f(1, 3, 1));
    elements[2].matrix = elements[1].matrix;
    elements[1].color = {0.5f, 1, 0.25f, 0.75f};
    const int counts[5] = {4, 4, 6, 4, 0};
    for (int e = 0, first = 0; e < 5; first += counts[e], ++e)
    {
        elements[e].vertices = e == 3 ? nullptr : vertices.data() + first;
        elements[e].vertexCount = counts[e];
    }
    // The counts add up to 18 output vertices, and the whole quads to 2 + 0 + 1 + 1 + 0 = 4, or 24
    // indices. The run without vertex data still gets its indices.
    DrawRun runs[5] = {RunOf(8), RunOf(0, false), RunOf(6), RunOf(4), RunOf(0)};
    runs[0].first = elements;
    runs[0].elementCount = 2;
    runs[2].first = elements + 2;
    runs[3].first = elements + 3;
    runs[4].first = elements + 4;
    runs[2].elementCount = runs[3].elementCount = runs[4].elementCount = 1;
    const ColorRGBAf canvas = UI::CanvasColorForAlpha(0.6f);
    const int indexCount = UI::CountBatchIndices(runs, 5);
    ASSERT_EQ(24, indexCount);

    std::vector<UIVertex> expected(18), written(18);
    const size_t indexRoom = size_t(indexCount);
    std::vector<uint16_t> expectedIndices(indexRoom), indices(indexRoom);
    MinMaxAABB expectedBounds, bounds, runBounds[5];
    int indexCounts[5];
    ASSERT_EQ(18, UI::WriteBatchVertices(runs, 5, canvas, false, expected.data(), expectedBounds, runBounds));
    UI::WriteBatchIndices(runs, 5, expectedIndices.data(), indexCounts);
    std::vector<SubMesh> records(5);
    records[1].firstVertex = 7; // every field is written
    ASSERT_EQ(18, UI::WriteBatchMesh(runs, 5, canvas, false, written.data(), bounds, indices.data(), records.data()));

    EXPECT_EQ(std::memcmp(expected.data(), written.data(), sizeof(UIVertex) * expected.size()), 0);
    EXPECT_EQ(expectedIndices, indices);
    EXPECT_EQ(std::memcmp(&expectedBounds, &bounds, sizeof bounds), 0);
    const struct
    {
        // firstByte counts bytes, two for each index: the first run's 12 indices put the next run
        // at 24. The third run starts at vertex 8 and spans the 4 vertices it indexes, yet takes
        // up 6, so the fourth starts at 14. Runs without indices keep their byte offset but have
        // firstVertex 0.
        uint32_t firstByte, indexCount, firstVertex, vertexCount;
    } want[5] = {{0, 12, 0, 8}, {24, 0, 0, 0}, {24, 6, 8, 4}, {36, 6, 14, 4}, {48, 0, 0, 0}};
    for (int r = 0; r < 5; ++r)
    {
        SCOPED_TRACE(r);
        EXPECT_EQ(want[r].firstByte, records[size_t(r)].firstByte);
        EXPECT_EQ(want[r].indexCount, records[size_t(r)].indexCount);
        EXPECT_EQ(int(kPrimitiveTriangles), records[size_t(r)].topology);
        EXPECT_EQ(want[r].firstVertex, records[size_t(r)].firstVertex);
        EXPECT_EQ(want[r].vertexCount, records[size_t(r)].vertexCount);
        // An empty box is recorded as the default AABB, since converting corners that are the
        // wrong way round would give negative extents.
        const AABB box = runBounds[r].m_Min.x <= runBounds[r].m_Max.x ? ToAABB(runBounds[r]) : AABB();
        EXPECT_EQ(std::memcmp(&box, &records[size_t(r)].localAABB, sizeof box), 0);
    }
    // Makes sure the loop compared at least one real box and not defaults with defaults.
    EXPECT_NE(AABB(), records[0].localAABB);
    EXPECT_EQ(AABB(), records[4].localAABB);
}

// A quad's indices wrap one by one at 16 bits, as the pattern added to its
// first vertex in 16-bit values does, at and past the last first vertex
// whose indices all fit.
TEST(BatchVerticesTest, QuadIndicesAtTheSixteenBitEdgeWrapEachOnItsOwn)
{
    const struct
    {
        // The first run's vertex count, which is also the first vertex of the second run's quad.
        // At 65532 the last corner is 65535 and just fits; at 65533 it is 65536, which wraps to 0
        // while the other corners keep their values.
        int before;
        std::vector<uint16_t> quad;
    } cases[] = {
        {65528, {65528, 65529, 65530, 65530, 65531, 65528}},
        {65532, {65532, 65533, 65534, 65534, 65535, 65532}},
        {65533, {65533, 65534, 65535, 65535, 0, 65533}},
        {65535, {65535, 0, 1, 1, 2, 65535}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.before);
        DrawRun runs[2] = {RunOf(c.before), RunOf(4)};
        std::vector<uint16_t> indices(size_t(UI::CountBatchIndices(runs, 2)));
        int counts[2];
        UI::WriteBatchIndices(runs, 2, indices.data(), counts);
        // The first run writes its own quads ahead, so the last six indices belong to the second
        // run.
        EXPECT_EQ(c.quad, std::vector<uint16_t>(indices.end() - 6, indices.end()));
    }
}

// Covers all 256 values of an 8-bit channel. Since the bits match, looking a channel up gives the
// same colour as computing it.
TEST(ChannelTables, EveryEntryIsTheConversionsAnswerToTheBit)
{
    for (int c = 0; c < 256; ++c)
    {
        const float gamma = float(c) / 255.0f;
        const float linear = GammaToLinearSpace(gamma);
        EXPECT_EQ(std::memcmp(&UI::kChannelTables.gamma[c], &gamma, sizeof gamma), 0) << "gamma " << c;
        EXPECT_EQ(std::memcmp(&UI::kChannelTables.linear[c], &linear, sizeof linear), 0) << "linear " << c;
    }
}
