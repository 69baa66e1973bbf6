/*
 * Turns a terrain's detail layers, which hold object counts per cell, into one mesh per patch and
 * render mode. Prototypes are first flattened into vertex, uv, colour and triangle arrays, their
 * textures are packed into a shared atlas and their uvs are moved into it; the atlas may also be
 * packed ahead on another thread and adopted later. CreatePatchMesh then counts a patch's
 * geometry, sizes a mesh for it and fills it in place. Counting and filling share the same
 * dithering, and the random generator is reseeded per cell, so a patch comes out the same when it
 * is rebuilt from the same data. Prototypes have to be up to date before patch meshes are made.
 */
#include "Runtime/Terrain/DetailDatabase.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <optional>

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/PerlinNoise.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/CreateTextureFromCode.h"
#include "Runtime/Graphics/Sprites/PackTexturesToAtlas.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Terrain/DetailGrassBlock.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/HeightmapNormalCache.h"
#include "Runtime/Terrain/TerrainData.h"

namespace
{
constexpr uint8_t kDetailDither[8][8] = {
    {1, 49, 13, 61, 4, 52, 16, 64},   {33, 17, 45, 29, 36, 20, 48, 32}, {9, 57, 5, 53, 12, 60, 8, 56},
    {41, 25, 37, 21, 44, 28, 40, 24}, {3, 51, 15, 63, 2, 50, 14, 62},   {35, 19, 47, 31, 34, 18, 46, 30},
    {11, 59, 7, 55, 10, 58, 6, 54},   {43, 27, 39, 23, 42, 26, 38, 22},
};
constexpr int kDetailHideFlags = 13;
constexpr uint32_t kDetailChannels = 0x1F;          // position, normal, colour, uv0, uv1
constexpr uint32_t kBillboardDetailChannels = 0x3F; // and the corner offsets in the tangents
constexpr int kDetailMaxPrototypeVertices = 65536;  // 16-bit indices
constexpr int kDetailAtlasSize = 2048;
constexpr int kDetailAtlasClamp = 1;

const ColorRGBA32 kWhiteDetail{255, 255, 255, 255};
const ColorRGBA32 kDetailQuadBase{160, 160, 160, 0};

// A patch mesh's vertex channels, written in place.
struct PatchVertexStreams
{
    StrideIterator<Vector3f> positions, normals;
    StrideIterator<ColorRGBA32> colors;
    StrideIterator<Vector2f> uv0, uv1;
    StrideIterator<Vector4f> tangents; // billboards only

    // The iterators point into the mesh's vertex memory, so they have to be made after the mesh is
    // sized and not used once it is resized. Outside billboard mode the tangents stay empty and
    // must not be written.
    static PatchVertexStreams Of(const VertexData& data, bool billboard)
    {
        PatchVertexStreams streams{data.MakeStrideIterator<Vector3f>(0), data.MakeStrideIterator<Vector3f>(1),
                                   data.MakeStrideIterator<ColorRGBA32>(2), data.MakeStrideIterator<Vector2f>(3),
                                   data.MakeStrideIterator<Vector2f>(4), {}};
        if (billboard)
            streams.tangents = data.MakeStrideIterator<Vector4f>(5);
        return streams;
    }
};

// Fills a mesh prototype's geometry; false when it cannot be drawn.
bool BuildMeshPrototype(DetailPrototype& prototype, Ruvov::GameObject& gameObject, Texture2D*& texture)
{
    auto* renderer = gameObject.QueryComponent<Renderer>();
    // A prototype gets a single atlas rectangle, so a renderer with several materials cannot be
    // represented and is refused.
    if (renderer == nullptr || renderer->GetMaterialCount() != 1)
        return false;
    Ruvov::Material* material = renderer->GetMaterial(0);
    auto* filter = gameObject.QueryComponent<MeshFilter>();
    Mesh* mesh = filter != nullptr ? static_cast<Mesh*>(filter->GetSharedMesh()) : nullptr;
    if (material == nullptr || mesh == nullptr)
        return false;
    const uint32_t count = mesh->GetVertexCount();
    const VertexData& data = mesh->GetVertexData();
    // Channel 3 is uv0, without which the vertices could not be mapped into the atlas. The vertex
    // limit keeps the highest index at 65535, so the indices can be narrowed to 16 bits further
    // down.
    if (count == 0 || count > uint32_t(kDetailMaxPrototypeVertices) || !data.HasChannel(3))
        return false;
    prototype.vertices.resize(count);
    mesh->GetVertices(prototype.vertices.data());
    // Missing colours become white, which Tint turns into the plain instance colour, and missing
    // normals point straight up.
    prototype.colors.assign(count, kWhiteDetail);
    if (data.HasChannel(2))
        mesh->GetColors32(prototype.colors.data());
    prototype.normals.assign(count, Vector3f(0.0f, 1.0f, 0.0f));
    if (data.HasChannel(1))
    {
        StrideIterator<Vector3f> normals = data.MakeStrideIterator<Vector3f>(1);
        for (uint32_t i = 0; i < count; ++i)
            prototype.normals[i] = normals[i];
    }
    prototype.uvs.resize(count);
    mesh->GetUv(0, prototype.uvs.data());
    std::vector<uint32_t> triangles;
    mesh->GetTriangles(triangles);
    if (triangles.empty())
        return false;
    prototype.triangles.assign(triangles.begin(), triangles.end());
    Texture* main = material->GetTexture(FastPropertyName("_MainTex"));
    // A missing main texture, or one that is not a Texture2D, does not fail the prototype: it
    // keeps its geometry and hands a null entry to the atlas packing.
    texture = main != nullptr && main->Is<Texture2D>() ? static_cast<Texture2D*>(main) : nullptr;
    return true;
}

// A unit quad, one wide around x = 0 and one high from the ground, which the instance's width and
// height scale later. The corner order of bottom left, top left, top right, bottom right has to
// match the corners array in FillPatchMesh's billboard branch. The darker base colour with zero
// alpha is blended up to white at the top.
void BuildTexturePrototype(DetailPrototype& prototype)
{
    prototype.vertices = {Vector3f(-0.5f, 0, 0), Vector3f(-0.5f, 1, 0), Vector3f(0.5f, 1, 0), Vector3f(0.5f, 0, 0)};
    prototype.uvs = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
    prototype.colors = {kDetailQuadBase, kWhiteDetail, kWhiteDetail, kDetailQuadBase};
    prototype.triangles = {0, 1, 2, 2, 3, 0};
}

// Clamps to 0..1 and truncates, so 0.5 becomes 127. The clamp is needed because NoiseColor can
// extrapolate past both of its colours.
uint8_t DetailChannel(float value)
{
    if (value < 0.0f)
        return 0;
    return value > 1.0f ? 255 : uint8_t(value * 255.0f);
}

// The healthy colour at weight k, the dry one at 1 - k, k unclamped.
ColorRGBA32 NoiseColor(const DetailPrototype& prototype, float k)
{
    const ColorRGBAf& a = prototype.healthyColor;
    const ColorRGBAf& b = prototype.dryColor;
    // With k = 1.1, healthy 0.2 and dry 0.8 give 0.22 - 0.08 = 0.14, which is outside the two
    // colours but still a valid channel; results below 0 or above 1 are cut off by DetailChannel.
    return {DetailChannel(a.r * k + b.r * (1.0f - k)), DetailChannel(a.g * k + b.g * (1.0f - k)),
            DetailChannel(a.b * k + b.b * (1.0f - k)), DetailChannel(a.a * k + b.a * (1.0f - k))};
}

ColorRGBA32 Tint(const ColorRGBA32& instance, const ColorRGBA32& prototype)
{
    // Adding 1 makes 255 a true identity: 256 * b >> 8 is b, while 0 gives 0 for b up to 255. In
    // between, 127 and 160 give 128 * 160 >> 8 = 80. A prototype alpha of 0 therefore stays 0
    // whatever the instance colour is.
    auto mix = [](uint8_t a, uint8_t b) { return uint8_t(((uint32_t(a) + 1u) * uint32_t(b)) >> 8); };
    return {mix(instance.r, prototype.r), mix(instance.g, prototype.g), mix(instance.b, prototype.b),
            mix(instance.a, prototype.a)};
}

// Linear when any source is stored linear.
void SetDetailAtlasColorSpace(Texture2D& atlas, const std::vector<Texture2D*>& sources)
{
    const bool linear = std::any_of(sources.begin(), sources.end(),
                                    [](const Texture2D* texture) { return texture != nullptr && texture->GetStoredColorSpace() != 0; });
    atlas.SetStoredColorSpaceNoApply(linear ? 1 : 0);
}

// The layer's prototype when it draws in `renderMode`, else null.
const DetailPrototype* LayerPrototype(const std::vector<DetailPrototype>& prototypes, uint8_t layer, int renderMode)
{
    if (size_t(layer) >= prototypes.size())
        return nullptr;
    const DetailPrototype& prototype = prototypes[layer];
    // Empty vertices mark a prototype that could not be built. Returning null for it means that
    // callers who get a pointer have at least one vertex per instance and can divide by that
    // number.
    return prototype.renderMode == renderMode && !prototype.vertices.empty() ? &prototype : nullptr;
}
} // namespace

DetailPrototype::TriangleFacts DetailPrototype::WorkOutTriangleFacts() const
{
    TriangleFacts facts;
    facts.count = triangles.size();
    facts.vertexCount = vertices.size();
    // In vertex order when the triangles name every vertex, each first named
    // in vertex order: then bounding an instance's vertices in index order
    // meets the same points in the same first order as bounding them in
    // vertex order, and the two boxes come out bit for bit alike.
    size_t next = 0;
    bool ordered = true;
    for (uint16_t index : triangles)
    {
        // next is the lowest vertex not named so far. Triangles 0 1 2 2 3 0 over four vertices
        // pass, as repeats of earlier vertices are allowed; 0 2 1 fails, because 2 is named while
        // 1 is still due.
        if (index == next)
            ++next;
        else if (index > next)
            ordered = false;
    }
    facts.ownVertices = std::all_of(triangles.begin(), triangles.end(),
                                    [&](uint16_t index) { return index < vertices.size(); });
    // Reaching vertices.size() shows that no vertex was left out; an unused vertex would belong to
    // the vertex box but not to the index box. With no triangles this holds only for a prototype
    // without vertices.
    facts.inVertexOrder = facts.ownVertices && ordered && next == vertices.size();
    if (!triangles.empty())
    {
        const auto [low, high] = std::minmax_element(triangles.begin(), triangles.end());
        facts.lowest = *low;
        facts.highest = *high;
    }
    return facts;
}

// The state words follow from one another by a multiply and add that wraps at 32 bits. The added 1
// keeps a zero seed usable: x = 0 gives y = 1, so the state is not all zero, a state from which
// Draw would return nothing but zeros.
void DetailDatabase::Random::Seed(uint32_t seed)
{
    x = seed;
    y = x * 1812433253u + 1u;
    z = y * 1812433253u + 1u;
    w = z * 1812433253u + 1u;
}

// A four-word xorshift step. t has to be taken from the old x before the words move down by one
// place.
uint32_t DetailDatabase::Random::Draw()
{
    const uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}

// Keeps the low 23 bits and scales them by the float just above 1 / 8388608. Both ends can occur:
// a draw of 0 gives 0, and 8388607 rounds to 1.0, so an instance may sit exactly on the far edge
// of its cell.
float DetailDatabase::Random::DrawUnit() { return float(Draw() & 0x7FFFFFu) * std::bit_cast<float>(0x34000001u); }

int DetailDatabase::DitherThreshold(int sampleColumn, int sampleRow) { return kDetailDither[sampleColumn & 7][sampleRow & 7]; }

int DetailDatabase::DitheredCount(int count, float density, int sampleColumn, int sampleRow)
{
    return int(float(count) * density + (float(DitherThreshold(sampleColumn, sampleRow)) - 0.5f) * 0.015625f);
}

void DetailDatabase::UpdatePrototypesIfDirty()
{
    if (m_PrototypesDirty)
        UpdatePrototypes();
}

// The database owns both the atlas in use and one still waiting to be adopted. Adoption clears
// m_PreloadedAtlas, so the same texture is not destroyed twice.
DetailDatabase::~DetailDatabase()
{
    DestroySingleObject(m_PreloadedAtlas);
    DestroySingleObject(GetAtlasTexture());
}

void DetailDatabase::UpdatePrototypes()
{
    std::vector<Texture2D*> textures;
    // The geometry is rebuilt on each update because RemapPrototypeUvs overwrites the uvs in
    // place. Remapping them a second time would be wrong: in a rectangle starting at 0.5 with
    // width 0.5, u = 0.5 becomes 0.75, and another pass would make it 0.875.
    BuildPrototypeGeometry(textures);
    if (m_PreloadedAtlas != nullptr && m_PreloadedAtlasRects.size() != m_DetailPrototypes.size())
    {
        DestroySingleObject(m_PreloadedAtlas); // the prototypes changed since the load
        m_PreloadedAtlas = nullptr;
        m_PreloadedAtlasRects.clear();
    }
    if (m_PreloadedAtlas != nullptr)
    {
        AdoptPreloadedAtlas();
        m_PrototypesDirty = false;
        return;
    }
    Texture2D* atlas = GetAtlasTexture();
    // Made once as a small placeholder; later updates that pack here reuse the same texture
    // object.
    if (atlas == nullptr)
    {
        atlas = CreateTexture2DFromCode(kInstantiateOrCreateFromCodeAwakeFromLoad);
        atlas->SetHideFlags(kDetailHideFlags);
        atlas->InitTexture(2, 2, kTexFormatARGB32, kTextureInitMipMaps, 1);
        atlas->SetWrapMode(kDetailAtlasClamp);
        m_Atlas = atlas;
    }
    SetDetailAtlasColorSpace(*atlas, textures);
    std::vector<Rectf> rects(textures.size());
    // Sources keep the prototypes' order, with null for those without a texture, so that rectangle
    // i belongs to prototype i. With no prototypes the packing is skipped and there is nothing to
    // remap.
    if (!textures.empty())
        PackTexturesToAtlas(*atlas, kDetailAtlasSize, int(textures.size()), textures.data(), rects.data(), 0, true,
                            false);
    RemapPrototypeUvs(rects);
    m_PrototypesDirty = false;
}

// Finishes on the main thread what PackPreloadedAtlas began: the packed texture replaces the
// current atlas, gets its instance ID before m_Atlas refers to it, and is awakened last, once its
// flags and wrap mode are set.
void DetailDatabase::AdoptPreloadedAtlas()
{
    DestroySingleObject(GetAtlasTexture());
    Texture2D* atlas = m_PreloadedAtlas;
    m_PreloadedAtlas = nullptr;
    atlas->AllocateAndAssignInstanceID();
    atlas->SetHideFlags(kDetailHideFlags);
    atlas->SetWrapMode(kDetailAtlasClamp);
    m_Atlas = atlas;
    const std::vector<Rectf> rects = std::move(m_PreloadedAtlasRects);
    m_PreloadedAtlasRects.clear();
    RemapPrototypeUvs(rects);
    atlas->AwakeFromLoad(kDefaultAwakeFromLoad);
}

// Needs at least one rectangle per prototype, as rects is indexed without a check.
// UpdatePrototypes ensures this by sizing the list from the prototypes, or by dropping a preloaded
// atlas of another length. Uvs outside 0..1 leave the rectangle: with x = 0.5 and width 0.25, u =
// 1.5 lands at 0.875, past the end at 0.75.
void DetailDatabase::RemapPrototypeUvs(const std::vector<Rectf>& rects)
{
    for (size_t i = 0; i < m_DetailPrototypes.size(); ++i)
    {
        const Rectf& rect = rects[i];
        for (Vector2f& uv : m_DetailPrototypes[i].uvs)
            uv = Vector2f(rect.x + uv.x * rect.width, rect.y + uv.y * rect.height);
    }
}

void DetailDatabase::PackPreloadedAtlas()
{
    // Rectangle i goes to prototype i: a list of another length (stored
    // data is outside input) is left to the main thread's packing.
    if (m_PreloadTextureAtlasData.empty() || m_PreloadTextureAtlasData.size() != m_DetailPrototypes.size())
        return;
    std::vector<Texture2D*> sources;
    sources.reserve(m_PreloadTextureAtlasData.size());
    for (const PPtr<Texture2D>& reference : m_PreloadTextureAtlasData)
    {
        Object* object = Object::IDToPointerThreadSafe(reference.GetInstanceID());
        // One unresolved or wrongly typed source gives up the whole preload. Nothing has been
        // stored by then, so UpdatePrototypes packs the textures itself unless an earlier preload
        // is still waiting.
        if (object == nullptr || !object->IsDerivedFrom(Texture2D::kClassID))
            return;
        sources.push_back(static_cast<Texture2D*>(object));
    }
    const Object::RTTI* rtti = Object::ClassIDToRTTI(Texture2D::kClassID);
    if (rtti == nullptr || rtti->produce == nullptr)
        return;
    auto* atlas = static_cast<Texture2D*>(rtti->produce(kMemBaseObject, kCreateObjectFromNonMainThread));
    if (atlas == nullptr)
        return;
    atlas->Reset();
    atlas->AwakeFromLoadThreaded();
    SetDetailAtlasColorSpace(*atlas, sources);
    std::vector<Rectf> rects(sources.size());
    PackTexturesToAtlas(*atlas, kDetailAtlasSize, int(sources.size()), sources.data(), rects.data(), 0, false, false);
    // Atlas and rectangles are replaced together, since UpdatePrototypes judges the atlas by the
    // length of the rectangle list.
    DestroySingleObject(m_PreloadedAtlas);
    m_PreloadedAtlas = atlas;
    m_PreloadedAtlasRects = std::move(rects);
}

void DetailDatabase::BuildPrototypeGeometry(std::vector<Texture2D*>& textures)
{
    // One slot per prototype from the start, so a prototype without a texture leaves a null and
    // does not shift the others.
    textures.assign(m_DetailPrototypes.size(), nullptr);
    for (size_t i = 0; i < m_DetailPrototypes.size(); ++i)
    {
        DetailPrototype& prototype = m_DetailPrototypes[i];
        bool built = false;
        if (prototype.usePrototypeMesh != 0)
        {
            Ruvov::GameObject* gameObject = prototype.prototype;
            built = gameObject != nullptr && BuildMeshPrototype(prototype, *gameObject, textures[i]);
        }
        else if (Texture2D* texture = prototype.prototypeTexture)
        {
            BuildTexturePrototype(prototype);
            textures[i] = texture;
            built = true;
        }
        // BuildMeshPrototype can fail after it has filled some arrays, so they are emptied here.
        // The prototype itself stays in the list, because patches refer to prototypes by position.
        if (!built)
        {
            prototype.vertices.clear();
            prototype.uvs.clear();
            prototype.colors.clear();
            prototype.triangles.clear();
            textures[i] = nullptr;
        }
        prototype.NoteTriangles();
    }
}

// Checks stored patch data against the prototypes and drops what does not fit. A wrong overall
// layout removes all patches, while a single bad patch loses just its own layers. The version goes
// up on every call, even when nothing is changed.
void DetailDatabase::CheckPatches(const std::string& assetName)
{
    ++m_PatchesVersion;
    const bool badSamples = m_PatchSamples < 1 || m_PatchSamples > kMaxPatchSamples;
    const bool badCount = m_PatchCount < 0 || m_Patches.size() != size_t(m_PatchCount) * size_t(m_PatchCount);
    if (badSamples || badCount)
    {
        // An empty patch list beside a nonzero patch count is reset to zero without an error, as
        // no details are lost by it.
        if (!m_Patches.empty() || badSamples)
            ErrorString("Terrain data " + assetName + " has a broken detail layout (" +
                        (badSamples ? "patch samples out of range" : "patch list does not match the patch count") +
                        "); it has no details");
        m_Patches.clear();
        m_PatchCount = 0;
        return;
    }
    const size_t cells = size_t(m_PatchSamples) * size_t(m_PatchSamples);
    int broken = 0;
    for (DetailPatch& patch : m_Patches)
    {
        const bool indicesFit = std::all_of(patch.layerIndices.begin(), patch.layerIndices.end(),
                                            [&](uint8_t layer) { return size_t(layer) < m_DetailPrototypes.size(); });
        // Counts are stored layer after layer, one per cell: with 16 samples per side, a patch
        // with two layers holds 2 * 256 = 512 of them.
        const bool countsFit = patch.numberOfObjects.empty() || patch.numberOfObjects.size() == patch.layerIndices.size() * cells;
        if (indicesFit && countsFit)
            continue;
        patch.layerIndices.clear();
        patch.numberOfObjects.clear();
        ++broken;
    }
    if (broken > 0)
        ErrorString("Terrain data " + assetName + " has " + std::to_string(broken) +
                    " broken detail patches; they have no details");
}

// Works out how much room FillPatchMesh needs, without placing anything. It has to use the same
// dithering and the same layer selection as the filling, otherwise the mesh would be sized for
// other instances than those written.
void DetailDatabase::CountPatchGeometry(const DetailPatch& patch, int renderMode, float density, int& vertexCount,
                                        int& indexCount) const
{
    vertexCount = indexCount = 0;
    const int samples = m_PatchSamples;
    for (size_t l = 0; l < patch.layerIndices.size(); ++l)
    {
        const DetailPrototype* prototype = LayerPrototype(m_DetailPrototypes, patch.layerIndices[l], renderMode);
        if (prototype == nullptr)
            continue;
        const int n = int(prototype->vertices.size()), t = int(prototype->triangles.size());
        int sum = 0;
        for (int sz = 0; sz < samples; ++sz)
            for (int sx = 0; sx < samples; ++sx)
            {
                // Layer, then row, then column: with 8 samples per side, layer 1, sz 2, sx 3 is
                // entry (1 * 8 + 2) * 8 + 3 = 83.
                const int count = patch.numberOfObjects[(l * size_t(samples) + size_t(sz)) * size_t(samples) + size_t(sx)];
                if (count > 0)
                    sum += DitheredCount(count, density, sx, sz);
            }
        // Whole instances only: with room for 10 more vertices and 4 per instance, 2 are taken.
        // Earlier layers use up the room first, so in a crowded patch the later ones are cut.
        const int objects = std::min(sum, (kMaxPatchVertices - vertexCount) / n);
        indexCount += objects * t;
        vertexCount += objects * n;
    }
}

// Returns null when the patch has nothing to draw in this mode, before a mesh object is made. x
// and z must lie within the patch grid; they are not checked here.
Mesh* DetailDatabase::CreatePatchMesh(int x, int z, const Vector3f& terrainSize, int renderMode, float density)
{
    int vertexCount = 0, indexCount = 0;
    CountPatchGeometry(m_Patches[size_t(x + z * m_PatchCount)], renderMode, density, vertexCount, indexCount);
    if (vertexCount == 0 || indexCount == 0)
        return nullptr;
    Mesh* mesh = CreateMeshFromCode();
    mesh->SetHideFlags(kDetailHideFlags);
    FillPatchMesh(*mesh, x, z, terrainSize, renderMode, density, vertexCount, indexCount);
    return mesh;
}

// The capacities have to come from CountPatchGeometry for the same patch, mode and density. They
// bound the writes into the mesh's own memory, and the sizes are cut down at the end if fewer
// instances were placed.
void DetailDatabase::FillPatchMesh(Mesh& mesh, int x, int z, const Vector3f& terrainSize, int renderMode,
                                   float density, int vertexCapacity, int indexCapacity)
{
    const DetailPatch& patch = m_Patches[size_t(x + z * m_PatchCount)];
    const Heightmap& heightmap = m_Owner.GetHeightmap();
    const bool billboard = renderMode == kDetailBillboard;
    const int patches = m_PatchCount, samples = m_PatchSamples;
    // The vertices go straight into the mesh, sized for as many as were
    // counted; a capped patch may end with fewer.
    const uint32_t channels = billboard ? kBillboardDetailChannels : kDetailChannels;
    mesh.Clear(true);
    mesh.ResizeVertices(uint32_t(vertexCapacity), channels, mesh.GetStreamsLayout(), mesh.GetChannelsLayout());
    const PatchVertexStreams out = PatchVertexStreams::Of(mesh.GetVertexData(), billboard);
    // The indices go straight into the mesh's first sub-mesh, cut to the
    // final count at the end.
    if (mesh.GetSubMeshCount() == 0)
        mesh.SetSubMeshCount(1, false);
    uint16_t* const indices = mesh.ResizeIndexRun(0, uint32_t(indexCapacity), kPrimitiveTriangles);
    int vertices = 0, indexCount = 0;
    int lowestIndex = vertexCapacity, highestIndex = -1;
    float tallest = 0.0f, widest = 0.0f;
    // Worked out as the mesh would: the vertices in order, and the vertices
    // the indices name in index order.
    MinMaxAABB vertexBox, indexBox;
    GrassBlockOutput blockOutput = GrassBlockOutput::Of(mesh.GetVertexData(), indices);
    blockOutput.vertexBox = &vertexBox;
    bool indexBoxKnown = true;
    bool boxesAlike = true; // the index box is the vertex box so far
    // A cell's side as a fraction of the whole terrain: 4 patches of 8 samples give 1/32, or 10
    // units on a terrain 320 units wide.
    const float cellSize = 1.0f / float(patches * samples);
    HeightmapNormalCache groundNormals(heightmap, float(x) / float(patches), float(z) / float(patches),
                                       float(x + 1) / float(patches), float(z + 1) / float(patches));

    for (size_t l = 0; l < patch.layerIndices.size(); ++l)
    {
        const DetailPrototype* prototype = LayerPrototype(m_DetailPrototypes, patch.layerIndices[l], renderMode);
        if (prototype == nullptr)
            continue;
        const int n = int(prototype->vertices.size()), t = int(prototype->triangles.size());
        const int layerFirst = vertices;
        // The kept facts, unless the geometry was edited since they were
        // worked out: they decide whether indices skip the bounds check.
        const DetailPrototype::TriangleFacts facts =
            prototype->triangleFacts.count == size_t(t) && prototype->triangleFacts.vertexCount == size_t(n)
                ? prototype->triangleFacts
                : prototype->WorkOutTriangleFacts();
        const bool ownTriangles = facts.ownVertices, inOrder = facts.inVertexOrder;
        indexBoxKnown = indexBoxKnown && ownTriangles;
        // While the layers so far are in vertex order, one box serves for both. The first layer
        // that is not takes a copy of the vertex box, and from then on the index box is kept
        // separately: by vertex for layers in order, by index for the others.
        if (boxesAlike && !inOrder)
        {
            indexBox = vertexBox;
            boxesAlike = false;
        }
        const bool boundByVertex = !boxesAlike && inOrder, boundByIndex = ownTriangles && !inOrder;
        // Grass goes in blocks of four instances (eight at a time while they
        // fit) where the mesh's layout allows.
        std::optional<GrassBlockPrototype> block;
        // Layers that must be bounded index by index go through the single-instance loop, since
        // the block writer is given an index box just for layers in vertex order.
        if (renderMode == kDetailGrass && !boundByIndex && blockOutput.vertices != nullptr)
            block.emplace(*prototype);
        GrassBlockOutput blockOut = blockOutput;
        blockOut.indexBox = boundByVertex ? &indexBox : nullptr;
        for (int sz = 0; sz < samples; ++sz)
            for (int sx = 0; sx < samples; ++sx)
            {
                const int cell = (int(l) * samples + sz) * samples + sx;
                const int stored = patch.numberOfObjects[size_t(cell)];
                if (stored == 0)
                    continue;
                const int objects = std::min(stored, (kMaxPatchVertices - vertices) / n);
                const int count = DitheredCount(objects, density, sx, sz);
                // Each cell of each layer starts its own sequence, so its placements do not depend
                // on how many draws other cells made. With 4 patches per side, x = 1, z = 2 and
                // cell 5, the seed is (4 * 1 + 2) * 1013 + 5 = 6083.
                m_Random.Seed((uint32_t(patches) * uint32_t(x) + uint32_t(z)) * 1013u + uint32_t(cell));
                int k = 0;
                if (block)
                {
                    const GrassBlockCell corner{float(x) / float(patches) + float(sx) * cellSize,
                                                float(z) / float(patches) + float(sz) * cellSize, cellSize, terrainSize};
                    // Eight at a time while they fit, then four, then the last
                    // one to three in a part-written block (the generator is
                    // reseeded for the next cell, so its extra draws go unused).
                    for (int blocks = 2; blocks >= 1; --blocks)
                    {
                        // A count of 15 with enough room goes out as one run of eight, one of four
                        // and a rest of three.
                        const int size = 4 * blocks;
                        for (; k + size <= count && vertices + size * n <= vertexCapacity &&
                               indexCount + size * t <= indexCapacity;
                             k += size, vertices += size * n, indexCount += size * t)
                            WriteGrassBlocks(*block, corner, blocks, size, m_Random, heightmap, groundNormals, blockOut,
                                             uint32_t(vertices), uint32_t(indexCount));
                    }
                    // Limited by the count and by the vertices and indices still free; the test on
                    // t avoids a division by zero for a prototype without triangles.
                    const int rest = std::min({count - k, (vertexCapacity - vertices) / n,
                                               t != 0 ? (indexCapacity - indexCount) / t : count - k});
                    if (rest > 0)
                    {
                        WriteGrassBlocks(*block, corner, 1, rest, m_Random, heightmap, groundNormals, blockOut,
                                         uint32_t(vertices), uint32_t(indexCount));
                        k += rest;
                        vertices += rest * n;
                        indexCount += rest * t;
                    }
                }
                // Places one instance at a time for layers that do not use blocks. After the block
                // path it has nothing left to do: either k has reached count or another instance
                // would not fit.
                for (; k < count && vertices + n <= vertexCapacity && indexCount + t <= indexCapacity; ++k)
                {
                    // The order of the draws is part of the result: x offset, z offset, then the
                    // angle for details that are not billboards. Swapping or adding a draw moves
                    // or turns the details of existing terrains.
                    const float r1 = m_Random.DrawUnit(), r2 = m_Random.DrawUnit();
                    const float u = (float(x) / float(patches) + float(sx) * cellSize) + r1 * cellSize;
                    const float v = (float(z) / float(patches) + float(sz) * cellSize) + r2 * cellSize;
                    const Vector3f position(u * terrainSize.x, heightmap.GetInterpolatedHeight(u, v), v * terrainSize.z);
                    // Maps noise of -0.69 to 0 and 0.793 to 1 without clamping, so sizes can pass
                    // slightly beyond the prototype's minimum and maximum. It is sampled by
                    // position, so details close together look alike.
                    const float noise =
                        (PerlinNoise2D(position.x * prototype->noiseSpread, position.z * prototype->noiseSpread) + 0.69f) /
                        1.483f;
                    const ColorRGBA32 color = NoiseColor(*prototype, noise);
                    const uint32_t first = uint32_t(vertices);
                    for (int j = 0; j < n; ++j)
                    {
                        out.uv1[first + uint32_t(j)] = Vector2f(u, v);
                        out.uv0[first + uint32_t(j)] = prototype->uvs[size_t(j)];
                        out.colors[first + uint32_t(j)] = Tint(color, prototype->colors[size_t(j)]);
                    }
                    if (billboard)
                    {
                        const float height = prototype->minHeight + (prototype->maxHeight - prototype->minHeight) * noise;
                        // Half the width, as the corners lie on both sides of the base point:
                        // widths from 1 to 2 at noise 0.5 give 0.5 + 0.25 = 0.75, a billboard 1.5
                        // wide.
                        const float half =
                            prototype->minWidth * 0.5f + (prototype->maxWidth - prototype->minWidth) * 0.5f * noise;
                        tallest = std::max(tallest, height);
                        widest = std::max(widest, half);
                        const Vector3f normal = groundNormals.GetInterpolatedNormal(u, v);
                        const Vector2f corners[4] = {{-half, 0.0f}, {-half, height}, {half, height}, {half, 0.0f}};
                        for (int j = 0; j < n; ++j)
                        {
                            // All vertices of a billboard share its base point; the corner offsets
                            // travel in the tangents. Vertices past the fourth get a zero offset.
                            out.positions[first + uint32_t(j)] = position;
                            out.normals[first + uint32_t(j)] = normal;
                            out.tangents[first + uint32_t(j)] =
                                j < 4 ? Vector4f{corners[j].x, corners[j].y, 0.0f, 0.0f} : Vector4f{0.0f, 0.0f, 0.0f, 0.0f};
                            vertexBox.Encapsulate(position);
                            if (boundByVertex)
                                indexBox.Encapsulate(position);
                        }
                    }
                    else
                    {
                        const float angle = m_Random.DrawUnit() * std::bit_cast<float>(0x40C90FDAu);
                        // A turn about the y axis alone, so details stay upright on slopes.
                        const Quaternionf rotation(0.0f, std::sin(angle / 2.0f), 0.0f, std::cos(angle / 2.0f));
                        const float width = prototype->minWidth * (1.0f - noise) + prototype->maxWidth * noise;
                        const float height = prototype->minHeight * (1.0f - noise) + prototype->maxHeight * noise;
                        Matrix4x4f placement;
                        placement.SetTRS(position, rotation, Vector3f(width, height, width));
                        const Vector3f ground = groundNormals.GetInterpolatedNormal(u, v);
                        for (int j = 0; j < n; ++j)
                        {
                            const Vector3f point = placement.MultiplyPoint3(prototype->vertices[size_t(j)]);
                            out.positions[first + uint32_t(j)] = point;
                            // Grass takes the ground's normal, so it is lit like the terrain below
                            // it. Other meshes turn their own normals with the instance and fall
                            // back to the ground's where the prototype has none.
                            out.normals[first + uint32_t(j)] =
                                renderMode == kDetailGrass || size_t(j) >= prototype->normals.size()
                                    ? ground
                                    : RotateVectorByQuat(rotation, prototype->normals[size_t(j)]);
                            vertexBox.Encapsulate(point);
                            if (boundByVertex)
                                indexBox.Encapsulate(point);
                        }
                    }
                    for (int j = 0; j < t; ++j)
                    {
                        // Shifts the prototype's indices to this instance's vertices: a quad
                        // written at vertex 8 turns 0 1 2 2 3 0 into 8 9 10 10 11 8. vertices may
                        // therefore advance only after this loop.
                        indices[size_t(indexCount + j)] = uint16_t(prototype->triangles[size_t(j)] + vertices);
                        if (boundByIndex)
                            indexBox.Encapsulate(out.positions[first + prototype->triangles[size_t(j)]]);
                    }
                    vertices += n;
                    indexCount += t;
                }
            }
        // The first instance names the layer's lowest index, the last its highest.
        if (vertices != layerFirst && t != 0)
        {
            // Three quads from vertex 40 on leave vertices at 52, so the lowest index is 40 + 0
            // and the highest 52 - 4 + 3 = 51.
            lowestIndex = std::min(lowestIndex, layerFirst + int(facts.lowest));
            highestIndex = std::max(highestIndex, vertices - n + int(facts.highest));
        }
    }

    if (boxesAlike)
        indexBox = vertexBox;
    // The streams in out are not used past this point, because resizing can move the vertex
    // memory.
    if (vertices != vertexCapacity)
        mesh.ResizeVertices(uint32_t(vertices), channels, mesh.GetStreamsLayout(), mesh.GetChannelsLayout());
    if (indexBoxKnown)
    {
        // Every index then names a vertex written.
        mesh.SetIndexRunInRange(0, uint32_t(indexCount), uint32_t(lowestIndex), uint32_t(highestIndex - lowestIndex + 1));
        mesh.SetSubMeshBounds(0, indexCount != 0 ? ToAABB(indexBox) : AABB());
    }
    else
    {
        // Indices past an instance's own vertices go through the mesh's check.
        const std::vector<uint16_t> written(indices, indices + indexCount);
        mesh.ResizeIndexRun(0, 0, kPrimitiveTriangles); // left empty when the check fails
        mesh.SetIndices(written.data(), uint32_t(indexCount), 0, kPrimitiveTriangles, kMeshIndices16Bit);
    }
    // The vertices were written straight into memory, so the mesh has to be told that its channels
    // changed.
    mesh.SetChannelsDirty(mesh.GetAvailableChannels(), true);
    mesh.SetBounds(vertices != 0 ? ToAABB(vertexBox) : AABB());
    if (billboard)
    {
        // The vertex box holds only the instances' base points.
        const AABB base = mesh.GetBounds();
        // Base points from y = 9 to 11 with a tallest billboard of 2 give a centre of 11 and an
        // extent of 2, which covers 9 to 13. Sideways the box grows by the larger of height and
        // half width, so it still holds a billboard that leans over.
        const float margin = std::max(widest, tallest);
        mesh.SetBounds(AABB{Vector3f(base.m_Center.x, base.m_Center.y + tallest * 0.5f, base.m_Center.z),
                            Vector3f(base.m_Extent.x + margin, base.m_Extent.y + tallest * 0.5f,
                                     base.m_Extent.z + margin)});
    }
}
