/*
 * Expands particles into four view-space vertices each. MakeParticleQuadParams must run first: it
 * derives the matrices, sheet scales, plane axes and normal weights once per draw. GenerateQuads
 * then picks a writer by render mode; the writer moves the particle's centre into view space,
 * limits its size by depth and works out four corners with their directions. WriteQuad finishes
 * the modes alike, pairing corners with sheet coordinates by index, so a writer's corner order
 * decides how the texture lies on the quad.
 */
#include "Runtime/Particles/ParticleQuadGeometry.h"

#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleRenderArrays.h"

#include <cmath>

namespace
{
constexpr float kQuarterPi = 0.7853981852531433f;

Vector3f NormalizedQuadAxis(const Vector3f& v)
{
    const float length = Magnitude(v);
    // Vectors too short to divide by reliably become zero instead of producing infinities or NaN.
    return length > 0.00001f ? v / length : Vector3f(0, 0, 0);
}

// The two frames' corner coordinates of one particle.
struct QuadCoordinates
{
    float u0, u1, vTop, vBottom;
    float nu0, nu1, nvTop, nvBottom;
    float blend;
};

void SheetTile(const ParticleQuadParams& params, unsigned index, float& u0, float& u1, float& vTop, float& vBottom)
{
    // Tiles run left to right and rows run down from v = 1. On a 4 by 2 sheet, index 5 is column
    // 1, row 1: u 0.25 to 0.5, v 0.5 down to 0. The index is not wrapped, so index 8 gives row 2
    // and v from 0 to -0.5.
    const unsigned column = index % unsigned(params.tilesX);
    const unsigned row = index / unsigned(params.tilesX);
    u0 = float(column) * params.invTilesX;
    u1 = u0 + params.invTilesX;
    vTop = 1.0f - float(row) * params.invTilesY;
    vBottom = 1.0f - params.invTilesY - float(row) * params.invTilesY;
}

inline QuadCoordinates CoordinatesOf(const ParticleQuadParams& params, const ParticleRenderArrays& arrays, size_t i)
{
    // Without sheet frames both frames cover the whole texture and the blend is 0.
    QuadCoordinates q{0, 1, 1, 0, 0, 1, 1, 0, 0};
    if (!params.hasSheetFrames)
        return q;
    // Frames from NaN or out of range read as the first and last the integer holds.
    const float frame = params.tileCount * arrays.sheetFrame[i];
    // NaN fails the comparison and becomes 0. The upper bound is the largest float below 2^32, so
    // the cast to unsigned stays defined and index + 1 cannot overflow.
    const float clamped = frame > 0.0f ? std::fmin(frame, 4294967040.0f) : 0.0f;
    const unsigned index = unsigned(clamped);
    // The fraction blends towards the next tile: 8 tiles and a sheetFrame of 0.3 give frame 2.4,
    // so tile 2, next tile 3 and blend 0.4.
    q.blend = clamped - float(index);
    SheetTile(params, index, q.u0, q.u1, q.vTop, q.vBottom);
    SheetTile(params, index + 1, q.nu0, q.nu1, q.nvTop, q.nvBottom);
    return q;
}

// The corner directions d_k are view-space offsets; the normals turn them into world orientation.
inline void WriteQuad(const ParticleQuadParams& params, const Vector3f corners[4], const Vector3f directions[4],
               ColorRGBA32 color, const QuadCoordinates& q, ParticleQuadVertex* out)
{
    // Corners 0 and 1 take the top edge, 2 and 3 the bottom one; 0 and 3 share the left u.
    const float u[4] = {q.u0, q.u1, q.u1, q.u0};
    const float v[4] = {q.vTop, q.vTop, q.vBottom, q.vBottom};
    const float nu[4] = {q.nu0, q.nu1, q.nu1, q.nu0};
    const float nv[4] = {q.nvTop, q.nvTop, q.nvBottom, q.nvBottom};
    for (int k = 0; k < 4; ++k)
    {
        ParticleQuadVertex& vertex = out[k];
        vertex.position = corners[k];
        vertex.normal = params.faceNormal + params.viewToWorld.MultiplyVector3(directions[k]) * params.cornerWeight;
        vertex.color = color;
        vertex.uv = Vector2f(u[k], v[k]);
        vertex.tangent = Vector4f{nu[k], nv[k], q.blend, 0.0f};
    }
}

float LimitedSize(const ParticleQuadParams& params, float size, float depth)
{
    // Depth is negative in front of the viewer. With constant 0 and depthFactor -0.5, depth -4
    // limits the size to 2, so a size of 3 is drawn as 2.
    const float limit = params.constant + params.depthFactor * depth;
    return limit < size ? limit : size;
}

void WriteBillboard(const ParticleQuadParams& params, const ParticleBuffer& particles, const ParticleRenderArrays& arrays,
                    size_t i, ParticleQuadVertex* out)
{
    const Vector3f p = params.particleToView.MultiplyPoint3(particles.position[i]);
    const float h = LimitedSize(params, arrays.size[i], p.z) * 0.5f;
    const float c = std::cos(particles.rotation[i]), s = std::sin(particles.rotation[i]);
    // At rotation 0 these are (-1,1), (1,1), (1,-1) and (-1,-1), and a positive rotation turns
    // them clockwise in the view's xy plane. Their length is the square root of 2, which
    // cornerWeight makes up for in the normals.
    const Vector3f d[4] = {{s - c, s + c, 0}, {s + c, c - s, 0}, {c - s, -s - c, 0}, {-s - c, s - c, 0}};
    const Vector3f corners[4] = {p + d[0] * h, p + d[1] * h, p + d[2] * h, p + d[3] * h};
    WriteQuad(params, corners, d, arrays.color[i], CoordinatesOf(params, arrays, i), out);
}

void WriteStretched(const ParticleQuadParams& params, const ParticleBuffer& particles, const ParticleRenderArrays& arrays,
                    size_t i, ParticleQuadVertex* out)
{
    const Vector3f p = params.particleToView.MultiplyPoint3(particles.position[i]);
    const float size = arrays.size[i];
    const float h = LimitedSize(params, size, p.z) * 0.5f;
    // Both velocities must be in view space before they are subtracted; cameraVelocity was
    // converted when the params were made.
    const Vector3f v = params.particleToView.MultiplyVector3(particles.velocity[i] + particles.moduleVelocity[i]) -
                       params.cameraVelocity * params.settings.cameraVelocityScale;
    // At negligible speed the tail stays on the head, which leaves a quad without area and avoids
    // dividing by zero below.
    Vector3f q = p;
    Vector3f a(1, 0, 0);
    const float speedSquared = SqrMagnitude(v);
    if (speedSquared > 0.00001f)
    {
        // Dividing by the speed makes the lengthScale part independent of it. Speed 4,
        // velocityScale 0.5, lengthScale 2 and size 1 give k = 1, a tail 4 units behind. The
        // length uses the unlimited size; just the width is limited.
        const float k = params.settings.velocityScale + params.settings.lengthScale * size / std::sqrt(speedSquared);
        q = p - v * k;
        // These are the x and y parts of q cross p, which is perpendicular to both the motion and
        // the line from the eye. They vanish when the particle moves straight along that line, and
        // the width then becomes zero.
        const float cx = q.y * p.z - q.z * p.y;
        const float cy = q.z * p.x - q.x * p.z;
        const float length = std::sqrt(cx * cx + cy * cy);
        a = length > 0.0f ? Vector3f(cx / length, cy / length, 0) : Vector3f(0, 0, 0);
    }
    // Corners 0 and 3 sit at the head and 1 and 2 at the tail, so u runs along the streak.
    const Vector3f corners[4] = {p + a * h, q + a * h, q - a * h, p - a * h};
    const Vector3f d[4] = {a, a, -a, -a};
    WriteQuad(params, corners, d, arrays.color[i], CoordinatesOf(params, arrays, i), out);
}

void WritePlane(const ParticleQuadParams& params, const ParticleBuffer& particles, const ParticleRenderArrays& arrays,
                size_t i, ParticleQuadVertex* out)
{
    const Vector3f p = params.particleToView.MultiplyPoint3(particles.position[i]);
    const float h = LimitedSize(params, arrays.size[i], p.z) * 0.5f;
    // The quarter turn puts the directions on the diagonals at rotation 0. With unit,
    // perpendicular spans the corners lie h from the centre, so the limited size is the quad's
    // diagonal, not its side.
    const float phi = particles.rotation[i] + kQuarterPi;
    const float c = std::cos(phi), s = std::sin(phi);
    const Vector3f& X = params.xSpan;
    const Vector3f& Y = params.ySpan;
    const Vector3f e0 = X * c + Y * s, e1 = Y * c - X * s;
    const Vector3f d[4] = {e0, e1, -e0, -e1};
    const Vector3f corners[4] = {p + d[0] * h, p + d[1] * h, p + d[2] * h, p + d[3] * h};
    WriteQuad(params, corners, d, arrays.color[i], CoordinatesOf(params, arrays, i), out);
}
} // namespace

ParticleQuadParams MakeParticleQuadParams(const Matrix4x4f& view, const Matrix4x4f& particleToWorld,
                                          const Vector3f& cameraVelocityWorld, const ParticleQuadSettings& settings,
                                          int tilesX, int tilesY, float depthFactor, float constant, bool hasSheetFrames)
{
    ParticleQuadParams params;
    params.view = view;
    MultiplyMatrices4x4(&view, &particleToWorld, &params.particleToView);
    InvertAffineMatrix(view, params.viewToWorld);
    params.cameraVelocity = view.MultiplyVector3(cameraVelocityWorld);
    params.settings = settings;
    // Tile counts below 1 become 1, because SheetTile divides by tilesX and the inverses below
    // divide by both.
    params.tilesX = tilesX > 0 ? tilesX : 1;
    params.tilesY = tilesY > 0 ? tilesY : 1;
    params.tileCount = float(params.tilesX * params.tilesY);
    params.invTilesX = 1.0f / float(params.tilesX);
    params.invTilesY = 1.0f / float(params.tilesY);
    params.depthFactor = depthFactor;
    params.constant = constant;
    params.hasSheetFrames = hasSheetFrames;

    const Vector3f column0 = view.MultiplyVector3({1, 0, 0});
    const Vector3f column1 = view.MultiplyVector3({0, 1, 0});
    const Vector3f column2 = view.MultiplyVector3({0, 0, 1});
    if (settings.renderMode == kParticleHorizontal)
    {
        // The spans are world x, negated, and world z as seen in view space, so the quad stays
        // horizontal however the camera turns.
        params.xSpan = -column0;
        params.ySpan = column2;
    }
    else if (settings.renderMode == kParticleVertical)
    {
        const Vector3f& a = column2;
        const float length = std::sqrt(a.x * a.x + a.z * a.z);
        const Vector3f w = length > 0.00001f ? Vector3f(a.z, 0, -a.x) / length : Vector3f(0, 0, 0);
        params.xSpan = view.MultiplyVector3(w);
        params.ySpan = column1;
    }
    // normalDirection maps to an angle of 0 to 90 degrees for 0 to 1: the cosine weights the
    // corner directions and the sine the common facing direction. At 0.5 both weigh about 0.707.
    const float theta = settings.normalDirection * 90.0f * 0.0174532924f;
    // Billboard corner directions are longer by the square root of 2, so they are scaled back to
    // unit length here.
    params.cornerWeight = (settings.renderMode == kParticleBillboard ? 0.70710677f : 1.0f) * std::cos(theta);
    const bool flat = settings.renderMode == kParticleHorizontal || settings.renderMode == kParticleVertical;
    const Vector3f facing =
        flat ? NormalizedQuadAxis(Cross(params.xSpan, params.ySpan)) : params.viewToWorld.MultiplyVector3({0, 0, 1});
    params.faceNormal = facing * std::sin(theta);
    return params;
}

namespace
{
// One loop per writer, so each writer is inlined into its loop.
template <void (*Writer)(const ParticleQuadParams&, const ParticleBuffer&, const ParticleRenderArrays&, size_t,
                         ParticleQuadVertex*)>
void WriteQuadRange(const ParticleQuadParams& params, const ParticleBuffer& particles, const ParticleRenderArrays& arrays,
                    ParticleQuadVertex* out, size_t first, size_t count)
{
    // The offset first applies to the particles, not to out: first = 100 and count = 2 read
    // particles 100 and 101 and write out[0] to out[7].
    for (size_t k = 0; k < count; ++k)
        Writer(params, particles, arrays, first + k, out + 4 * k);
}
} // namespace

void GenerateQuads(const ParticleQuadParams& params, const ParticleBuffer& particles, const ParticleRenderArrays& arrays,
                   ParticleQuadVertex* out, size_t first, size_t count)
{
    // The mode is tested once per range, outside the particle loop. The caller must provide room
    // for 4 * count vertices.
    switch (params.settings.renderMode)
    {
    case kParticleBillboard: return WriteQuadRange<&WriteBillboard>(params, particles, arrays, out, first, count);
    case kParticleStretched: return WriteQuadRange<&WriteStretched>(params, particles, arrays, out, first, count);
    case kParticleHorizontal:
    case kParticleVertical: return WriteQuadRange<&WritePlane>(params, particles, arrays, out, first, count);
    default: return;
    }
}
