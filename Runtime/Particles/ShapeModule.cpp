/*
 * Picks a birth offset and a start direction for each new particle and estimates the box such
 * particles can reach. Start draws a point from the chosen shape, or hands over to StartMesh,
 * which samples the mesh copy; both pass the result to PlaceParticle, which applies scale and
 * emitter matrix and writes the particle. AwakeFromLoad has to run after the mesh setting changes,
 * because sampling uses only the resolved mesh and its copy. All draws come from the one m_Random,
 * so adding, dropping or reordering a draw changes every later particle for the same seed.
 */
#include "Runtime/Particles/ShapeModule.h"

#include "Runtime/Core/Math/ColorPacking.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Meshes/TriangleStrips.h"
#include "Runtime/Particles/NextAutomaticSeed.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr float kShapePi = 3.1415927f;
constexpr float kShapeTwoPi = 2.0f * kShapePi;

// v / |v|, or zero when |v| is not above 0.00001.
Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.00001f ? v / length : Vector3f(0, 0, 0);
}

struct DiscPoint
{
    float x, y;
};

// A point of the unit disc from two draws: angle, then radius.
DiscPoint RandomDiscPoint(Rand& random)
{
    const float phi = kShapeTwoPi * (1.0f - random.GetFloat());
    // The square root spreads points evenly over the area. Half the radius encloses a quarter of
    // the disc, and a value of 0.25 maps to exactly 0.5; without the root, points would crowd the
    // centre.
    const float rho = std::sqrt(1.0f - random.GetFloat());
    return {rho * std::cos(phi), rho * std::sin(phi)};
}

// A point of the unit circle from one draw.
DiscPoint RandomRimPoint(Rand& random)
{
    const float phi = kShapeTwoPi * (1.0f - random.GetFloat());
    const float c = std::cos(phi), s = std::sin(phi);
    // Sine and cosine are rounded, so the pair is rescaled to length 1.
    const float length = std::sqrt(c * c + s * s);
    return length > 0.00001f ? DiscPoint{c / length, s / length} : DiscPoint{0, 0};
}

// A direction on the unit sphere from two draws: height, then angle.
Vector3f RandomSpherePoint(Rand& random)
{
    // Equal slices of height cover equal areas of a sphere, so a uniform z gives uniform
    // directions. A uniform polar angle would crowd the poles.
    const float z = 1.0f - 2.0f * random.GetFloat();
    const float phi = kShapeTwoPi * (1.0f - random.GetFloat());
    // The max keeps rounding from handing the root a negative number.
    const float rho = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {rho * std::cos(phi), rho * std::sin(phi), z};
}

Vector3f ScaleComponents(const Vector3f& a, const Vector3f& b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

float MinOf4(float a, float b, float c, float d)
{
    return std::min(std::min(a, b), std::min(c, d));
}

float MaxOf4(float a, float b, float c, float d)
{
    return std::max(std::max(a, b), std::max(c, d));
}

// Clamps a stored float into [low, high]; NaN takes low.
float ClampShapeSetting(float value, float low, float high)
{
    return value > low ? std::min(value, high) : low;
}
} // namespace

ShapeModule::ShapeModule(Object* owner) : ParticleSystemModule(true), m_MeshUser(owner) {}

ShapeModule::~ShapeModule()
{
    // Takes the node out of the mesh's user list, so the list doesn't keep an entry for a
    // destroyed module.
    m_MeshUser.Clear();
}

void ShapeModule::CheckConsistency()
{
    type = std::clamp(type, int(kSphereVolume), int(kConeVolumeSurface));
    placementMode = std::clamp(placementMode, int(kVertex), int(kTriangle));
    angle = ClampShapeSetting(angle, 0.0f, 90.0f);
    // Written so that NaN fails the test and becomes 0.01 too; the upper bound follows below.
    radius = radius >= 0.01f ? radius : 0.01f;
    // Sizes are kept finite, so no bound or offset becomes infinite.
    length = ClampShapeSetting(length, 0.0f, 1e30f);
    boxX = ClampShapeSetting(boxX, 0.0f, 1e30f);
    boxY = ClampShapeSetting(boxY, 0.0f, 1e30f);
    boxZ = ClampShapeSetting(boxZ, 0.0f, 1e30f);
    radius = std::min(radius, 1e30f);
}

void ShapeModule::AwakeFromLoad(const ParticleSystemMainSettings& settings)
{
    // Leaves the previous mesh's user list before joining the new one, as the node serves one mesh
    // at a time.
    m_MeshUser.Clear();
    m_CachedMesh = m_Mesh;
    if (m_CachedMesh != nullptr)
        m_CachedMesh->GetObjectUsers().AddUser(m_MeshUser);
    BuildMeshCache();
    ResetSeed(settings);
}

void ShapeModule::ResetSeed(const ParticleSystemMainSettings& settings)
{
    // A seed of 0 in the settings asks for an automatic one; any other value makes the sequence
    // repeatable.
    m_Random.SetSeed(settings.randomSeed != 0 ? settings.randomSeed : NextAutomaticSeed());
}

void ShapeModule::EmptyMeshCache()
{
    m_Vertices.clear_dealloc();
    m_Triangles.clear_dealloc();
    m_TotalArea = 0.0f;
}

void ShapeModule::BuildMeshCache()
{
    EmptyMeshCache();
    if (m_CachedMesh == nullptr)
        return;
    // FillMeshCache may fail after it has sized or partly filled the arrays, so failure empties
    // them again. The mesh pointer then stays null until the next AwakeFromLoad, and rebuilding
    // before that does nothing.
    if (!FillMeshCache(*m_CachedMesh))
    {
        // Neither triangles nor a strip, or data that does not fit: not usable.
        m_CachedMesh = nullptr;
        EmptyMeshCache();
    }
}

// Copies submesh 0 only, the same one whose box GetProceduralBounds uses. Topology 0 is read as a
// triangle list and 1 as a strip. A submesh with no triangles still succeeds; StartMesh turns it
// away later.
bool ShapeModule::FillMeshCache(const Mesh& mesh)
{
    if (mesh.GetSubMeshCount() < 1)
        return false;
    const SubMesh& subMesh = mesh.GetSubMesh(0);
    const VertexData& vertexData = mesh.GetVertexData();
    const std::uint32_t vertexCount = mesh.GetVertexCount();
    const std::uint16_t* indices = mesh.GetSubMeshBuffer(0);
    if (subMesh.topology != 0 && subMesh.topology != 1)
        return false;
    // A mesh without positions has nothing to sample.
    if (!vertexData.HasChannel(0) || vertexCount == 0 || (indices == nullptr && subMesh.indexCount > 0))
        return false;

    // Lives outside the strip branch because indices points into it for the rest of the function.
    std::vector<std::uint16_t> converted;
    // Integer division drops an incomplete last triangle: 8 indices give 2 triangles.
    std::uint32_t triangleCount = subMesh.indexCount / 3;
    if (subMesh.topology == 1)
    {
        triangleCount = std::uint32_t(CountTrianglesInStrip(indices, subMesh.indexCount));
        converted.assign(size_t(triangleCount) * 3, 0);
        if (triangleCount > 0)
            Destripify(indices, subMesh.indexCount, converted.data());
        indices = converted.data();
    }
    // Every index is checked before the loops below use it to read positions, and sampling later
    // relies on this when it looks up m_Vertices unchecked.
    for (std::uint32_t i = 0; i < triangleCount * 3; ++i)
        if (indices[i] >= vertexCount)
            return false;

    const StrideIterator<Vector3f> positions = vertexData.MakeStrideIterator<Vector3f>(0);
    if (!m_Triangles.resize(triangleCount) || !m_Vertices.resize(vertexCount))
        return false;
    m_TotalArea = 0.0f;
    for (std::uint32_t t = 0; t < triangleCount; ++t)
    {
        MeshSampleTriangle& triangle = m_Triangles[t];
        std::copy_n(indices + 3 * t, 3, triangle.indices);
        triangle.area = TriangleArea3D(positions[indices[3 * t]], positions[indices[3 * t + 1]], positions[indices[3 * t + 2]]);
        m_TotalArea += triangle.area;
    }
    // Largest first lets the linear search in SampleMeshSurface stop early. With areas 6, 3 and 1,
    // about 60% of the draws end at the first triangle.
    std::sort(m_Triangles.begin(), m_Triangles.end(),
              [](const MeshSampleTriangle& a, const MeshSampleTriangle& b) { return a.area > b.area; });

    const StrideIterator<Vector3f> normals = vertexData.MakeStrideIterator<Vector3f>(1);
    const StrideIterator<ColorRGBA32> colors = vertexData.MakeStrideIterator<ColorRGBA32>(2);
    for (std::uint32_t v = 0; v < vertexCount; ++v)
    {
        m_Vertices[v].position = positions[v];
        m_Vertices[v].normal = normals.pointer != nullptr ? normals[v] : Vector3f(0, 0, 0);
        // White leaves the particle's own colour unchanged in StartMesh, so a mesh without colours
        // has no effect on it.
        m_Vertices[v].color = colors.pointer != nullptr ? colors[v] : ColorRGBA32{255, 255, 255, 255};
    }
    return true;
}

// Expects position to hold the base point and velocity the start speed: the offset is added to the
// first, while only the length of the second survives. A direction of zero length therefore gives
// a zero velocity.
void ShapeModule::PlaceParticle(const Matrix4x4f& emitter, const Vector3f& emitterScale, ParticleBuffer& particles,
                                size_t i, Vector3f offset, Vector3f direction, bool randomize)
{
    if (randomize)
        direction = RandomSpherePoint(m_Random);
    // Callers may pass directions of any length, such as cone vectors or blended normals; without
    // this step their length would change the speed.
    direction = NormalizedOrZero(direction);
    offset = ScaleComponents(offset, emitterScale);
    // Subtracting the emitter's position removes the translation, which leaves only the turned
    // offset.
    const Vector3f rotatedOffset = emitter.MultiplyPoint3(offset) - emitter.GetPosition();
    particles.position[i] += rotatedOffset;
    const Vector3f rotatedDirection = emitter.MultiplyVector3(direction);
    particles.velocity[i] = rotatedDirection * Magnitude(particles.velocity[i]);
    if (!particles.HasRotationAxis())
        return;
    // The axis is perpendicular to z and the direction. Direction (0.6, 0, 0.8) gives (0, 0.6, 0),
    // normalized to (0, 1, 0). Within a sine of 0.1 of the z axis the cross product is too short
    // to trust, so the offset takes the direction's place, and then a fixed y axis. This also
    // keeps the division below away from zero.
    Vector3f axis = Cross(Vector3f(0, 0, 1), direction);
    if (double(SqrMagnitude(axis)) <= 0.01)
    {
        axis = Cross(Vector3f(0, 0, 1), rotatedOffset);
        if (double(SqrMagnitude(axis)) <= 0.01)
            axis = Vector3f(0, 1, 0);
    }
    particles.rotationAxis[i] = axis / Magnitude(axis);
}

void ShapeModule::Start(const ParticleSystemState& state, ParticleBuffer& particles, const Matrix4x4f& emitter,
                        size_t first)
{
    if (type == kMesh)
        return StartMesh(state, particles, emitter, first);
    const float a = angle / 360.0f * 2.0f * kShapePi;
    const float sinA = std::sin(a), cosA = std::cos(a);
    const Vector3f& scale = state.emitterScale;
    for (size_t i = first; i < particles.GetCount(); ++i)
    {
        // Shapes that set no direction, such as the box, start along +z.
        Vector3f offset(0, 0, 0), direction(0, 0, 1);
        bool randomize = randomDirection;
        switch (type)
        {
        case kSphereVolume:
        case kSphereSurface:
        case kHemisphereVolume:
        case kHemisphereSurface:
        {
            const Vector3f unit = RandomSpherePoint(m_Random);
            const bool volume = type == kSphereVolume || type == kHemisphereVolume;
            // The cube root fills the volume evenly. A ball of half the radius holds an eighth of
            // the volume, and a draw of 0.125 maps to 0.5 * radius.
            const float s = volume ? radius * std::pow(m_Random.GetFloat(), 0.33333334f) : radius;
            offset = unit * s;
            // Folding the lower half up keeps the distribution even. It has to come before
            // direction is copied from offset, so that particles still head outward.
            if (type == kHemisphereVolume || type == kHemisphereSurface)
                offset.z = std::fabs(offset.z);
            direction = offset;
            break;
        }
        case kConeBase:
        {
            const DiscPoint p = RandomDiscPoint(m_Random);
            // Without random directions the tilt follows the position: the centre goes straight
            // along z and the rim leans by the full angle. Otherwise a second disc point picks any
            // tilt inside the cone.
            const DiscPoint q = randomDirection ? RandomDiscPoint(m_Random) : p;
            offset = Vector3f(p.x, p.y, 0) * radius;
            direction = Vector3f(sinA * q.x, sinA * q.y, cosA);
            // The random choice was already made within the cone, so PlaceParticle must not
            // replace it with one from the whole sphere.
            randomize = false;
            break;
        }
        case kBox:
        {
            const float h[3] = {0.5f * boxX, 0.5f * boxY, 0.5f * boxZ};
            float o[3];
            for (int axis = 0; axis < 3; ++axis)
            {
                const float u = m_Random.GetFloat();
                // Equals h * (1 - 2u), so it runs from h to -h. A box side of 4 with u = 0.25
                // gives 1.5 - 0.5 = 1.
                o[axis] = h[axis] * (1.0f - u) - h[axis] * u;
            }
            offset = Vector3f(o[0], o[1], o[2]);
            break;
        }
        case kConeBaseRim:
        {
            const DiscPoint c = RandomRimPoint(m_Random);
            const DiscPoint q = randomDirection ? RandomDiscPoint(m_Random) : c;
            offset = Vector3f(c.x, c.y, 0) * radius;
            direction = Vector3f(sinA * q.x, sinA * q.y, cosA);
            randomize = false;
            break;
        }
        case kConeVolume:
        case kConeVolumeSurface:
        {
            const DiscPoint p = type == kConeVolume ? RandomDiscPoint(m_Random) : RandomRimPoint(m_Random);
            direction = Vector3f(sinA * p.x, sinA * p.y, cosA);
            // Starts on the base and moves along the cone direction by up to length; normalizing
            // makes that a true distance for inner points as well. With angle 30, radius 1, length
            // 2, rim point (1, 0) and a draw of 0.5 the offset is (1.5, 0, 0.866). A random
            // direction changes only the velocity, not this position.
            offset = Vector3f(p.x, p.y, 0) * radius + NormalizedOrZero(direction) * (length * m_Random.GetFloat());
            break;
        }
        default:
            break;
        }
        PlaceParticle(emitter, scale, particles, i, offset, direction, randomize);
    }
}

void ShapeModule::StartMesh(const ParticleSystemState& state, ParticleBuffer& particles, const Matrix4x4f& emitter,
                            size_t first)
{
    // ForgetMesh clears only the pointer, so the pointer has to be tested even while the arrays
    // are filled. Returning here leaves the new particles as they were.
    if (m_CachedMesh == nullptr || m_Vertices.empty() || m_Triangles.empty())
        return;
    if (placementMode != kVertex && placementMode != kEdge && placementMode != kTriangle)
        return;
    for (size_t i = first; i < particles.GetCount(); ++i)
    {
        Vector3f offset, normal;
        ColorRGBA32 sampled;
        if (placementMode == kVertex)
        {
            // Each vertex record is equally likely whatever the size of its triangles. The
            // emptiness test above keeps the modulo from dividing by zero.
            const MeshSampleVertex& vertex = m_Vertices[m_Random.Get() % std::uint32_t(m_Vertices.size())];
            offset = vertex.position;
            normal = vertex.normal;
            sampled = vertex.color;
        }
        else
        {
            SampleMeshSurface(offset, normal, sampled, placementMode == kEdge);
        }
        PlaceParticle(emitter, state.emitterScale, particles, i, offset, normal, randomDirection);
        ColorRGBA32& color = particles.color[i];
        // Multiplies two 8-bit channels without a division. Adding 1 makes 255 neutral, as 256 * c
        // >> 8 is c; 127 with 200 gives 128 * 200 >> 8 = 100, and 0 gives 0.
        color.r = std::uint8_t(((sampled.r + 1u) * color.r) >> 8);
        color.g = std::uint8_t(((sampled.g + 1u) * color.g) >> 8);
        color.b = std::uint8_t(((sampled.b + 1u) * color.b) >> 8);
        color.a = std::uint8_t(((sampled.a + 1u) * color.a) >> 8);
    }
}

void ShapeModule::SampleMeshSurface(Vector3f& offset, Vector3f& normal, ColorRGBA32& color, bool edgeOnly)
{
    const float target = m_TotalArea * (1.0f - m_Random.GetFloat());
    // Stays in use if the sum never reaches target. That can happen through rounding, because
    // m_TotalArea was added up before the sort, in another order.
    const MeshSampleTriangle* chosen = &m_Triangles[0];
    float sum = 0.0f;
    for (const MeshSampleTriangle& triangle : m_Triangles)
    {
        // Walks the running sum, so a triangle is chosen in proportion to its area. With areas 6,
        // 3 and 1, a target of 7 passes the first and stops at the second, where the sum is 9.
        sum += triangle.area;
        if (sum >= target)
        {
            chosen = &triangle;
            break;
        }
    }
    const float u2 = m_Random.GetFloat();
    const float u3 = m_Random.GetFloat();
    float a = u3, b = u2;
    // Two free draws cover a square, twice the triangle. Points in the far half are mirrored back,
    // which keeps the spread even: a = 0.6 and b = 0.9 become 0.4 and 0.1, with weights 0.1, 0.4
    // and 0.5.
    if (a + b > 1.0f)
    {
        a = 1.0f - u3;
        b = 1.0f - u2;
    }
    float w[3] = {b, a, 1.0f - a - b};
    if (edgeOnly)
    {
        // A random bit chooses whether weight 1 or weight 0 drops to zero; its share is split
        // evenly over the other two, so the point lands on an edge and the sum stays 1. Weights
        // 0.1, 0.4 and 0.5 become 0.3, 0 and 0.7 in the first case.
        if ((m_Random.Get() & 1u) != 0)
        {
            w[0] = b + a / 2.0f;
            w[1] = 0.0f;
            w[2] = 1.0f - b - a / 2.0f;
        }
        else
        {
            w[0] = 0.0f;
            w[1] = a + b / 2.0f;
            w[2] = 1.0f - a - b / 2.0f;
        }
    }
    offset = normal = Vector3f(0, 0, 0);
    float channels[4] = {0, 0, 0, 0};
    for (int k = 0; k < 3; ++k)
    {
        const MeshSampleVertex& vertex = m_Vertices[chosen->indices[k]];
        offset += vertex.position * w[k];
        // The blended normal can be shorter than 1; PlaceParticle normalizes it.
        normal += vertex.normal * w[k];
        channels[0] += w[k] * (float(vertex.color.r) / 255.0f);
        channels[1] += w[k] * (float(vertex.color.g) / 255.0f);
        channels[2] += w[k] * (float(vertex.color.b) / 255.0f);
        channels[3] += w[k] * (float(vertex.color.a) / 255.0f);
    }
    color = PackColor(channels[0], channels[1], channels[2], channels[3]);
}

// Bounds the birth positions first, then widens them by the range of directions times the
// distances. The emitter's scale is included but its matrix isn't, so the caller gets a box in the
// emitter's own axes.
void ShapeModule::GetProceduralBounds(Vector3f& outMin, Vector3f& outMax, const Vector3f& emitterScale,
                                      float nearDistance, float farDistance) const
{
    const float a = angle / 360.0f * 2.0f * kShapePi;
    const float sinA = std::sin(a), cosA = std::cos(a);
    const float r = radius;
    Vector3f shapeMin(0, 0, 0), shapeMax(0, 0, 0);
    switch (type)
    {
    case kSphereVolume:
    case kSphereSurface:
        shapeMin = Vector3f(-r, -r, -r);
        shapeMax = Vector3f(r, r, r);
        break;
    case kHemisphereVolume:
    case kHemisphereSurface:
        shapeMin = Vector3f(-r, -r, 0);
        shapeMax = Vector3f(r, r, r);
        break;
    case kConeBase:
    case kConeBaseRim:
        shapeMin = Vector3f(-r, -r, 0);
        shapeMax = Vector3f(r, r, 0);
        break;
    case kBox:
        shapeMax = Vector3f(0.5f * boxX, 0.5f * boxY, 0.5f * boxZ);
        shapeMin = -shapeMax;
        break;
    case kMesh:
        // Without a usable mesh the shape shrinks to the origin.
        if (m_CachedMesh != nullptr && m_CachedMesh->GetSubMeshCount() > 0)
        {
            const AABB& box = m_CachedMesh->GetSubMesh(0).localAABB;
            shapeMin = box.m_Center - box.m_Extent;
            shapeMax = box.m_Center + box.m_Extent;
        }
        break;
    default: // the cone volumes
    {
        // The far end is wider than the base by length * sinA. Radius 1, length 5 and angle 30
        // reach 1 + 2.5 = 3.5 sideways and 4.33 along z.
        const float reach = r + length * sinA;
        shapeMin = Vector3f(-reach, -reach, 0);
        shapeMax = Vector3f(reach, reach, length * cosA);
        break;
    }
    }
    shapeMin = ScaleComponents(shapeMin, emitterScale);
    shapeMax = ScaleComponents(shapeMax, emitterScale);

    const bool cone = type == kConeBase || type == kConeBaseRim || type == kConeVolume || type == kConeVolumeSurface;
    // Matches Start, where these two shapes draw even random directions inside the cone; the cone
    // volumes take any direction then.
    const bool keepsConeDirections = type == kConeBase || type == kConeBaseRim;
    // The widest range a unit direction can have, kept for spheres, meshes and free random
    // directions.
    Vector3f dMin(-1, -1, -1), dMax(1, 1, 1);
    if (!randomDirection || keepsConeDirections)
    {
        if (type == kHemisphereVolume || type == kHemisphereSurface)
            dMin = Vector3f(-1, -1, 0);
        else if (cone)
        {
            dMin = Vector3f(-sinA, -sinA, 0);
            dMax = Vector3f(sinA, sinA, 1);
        }
        else if (type == kBox)
        {
            dMin = Vector3f(0, 0, 0);
            dMax = Vector3f(0, 0, 1);
        }
    }
    if (randomDirection && !keepsConeDirections)
    {
        // These directions cover both signs, so only the size of a distance matters. A far
        // distance of -3 would otherwise pull the faces inward.
        nearDistance = std::fabs(nearDistance);
        farDistance = std::fabs(farDistance);
    }
    for (int axis = 0; axis < 3; ++axis)
    {
        const float e = nearDistance, f = farDistance;
        // Takes in the birth box, that box moved by the far distance, and the near distance
        // measured from the origin. For a box shape from -1 to 1 on z, near 2 and far 5, z runs
        // from min(0, 2, -1, -1) = -1 to max(0, 2, 1, 6) = 6.
        outMin[axis] = MinOf4(e * dMin[axis], e * dMax[axis], shapeMin[axis], shapeMin[axis] + f * dMin[axis]);
        outMax[axis] = MaxOf4(e * dMin[axis], e * dMax[axis], shapeMax[axis], shapeMax[axis] + f * dMax[axis]);
    }
}
