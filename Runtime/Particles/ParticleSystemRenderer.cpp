/*
 * Draws a particle system, together with child systems that have no renderer of their own, as
 * quads or as copies of up to four meshes. Render and RenderBatch sync the particle jobs, count
 * the particles and go through RenderParticles, which gathers and sorts them and fills their
 * colours and sizes before a vertex is written. Quads go into a dynamic vertex chunk, acquired per
 * draw or shared by a batch group; mesh mode continues in DrawMeshes, which reads the cache that
 * RebuildMeshCache made. The counting and gathering walks must visit the same systems, since
 * memory and chunks are sized from the count. Bounds come from outside through SetLocalAABB.
 */
#include "Runtime/Particles/ParticleSystemRenderer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/RadixSort.h"
#include "Runtime/Meshes/TriangleStrips.h"
#include "Runtime/Particles/ParticleQuadGeometry.h"
#include "Runtime/Particles/ParticleRenderArrays.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/SeededRandom01.h"
#include "Runtime/Renderers/RendererPartTransfer.h"
#include "Runtime/Renderers/RendererTypes.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace
{
// The vertex layout requested for quad chunks. It has to match ParticleQuadVertex, because the
// acquired memory is cast to that type and filled directly.
constexpr std::uint32_t kQuadChannels = kVertexMask | kNormalMask | kColorMask | kTexCoord0Mask | kTangentMask;

// Per-draw memory freed when the draw ends, however it ends.
class TempBlock
{
public:
    // A size of zero allocates nothing and leaves a null pointer, so a null Get() means failure
    // only where the caller asked for more than zero bytes. RenderParticles relies on this: it
    // tests the combined block only when it needs one.
    explicit TempBlock(std::size_t bytes)
        : m_Data(bytes > 0 ? MallocInternal(bytes, 16, kMemTempAlloc, 0, __FILE__, __LINE__) : nullptr)
    {
    }
    ~TempBlock()
    {
        if (m_Data != nullptr)
            FreeInternal(m_Data, kMemTempAlloc);
    }
    // Copying is ruled out because two blocks holding the same pointer would both free it.
    TempBlock(const TempBlock&) = delete;
    TempBlock& operator=(const TempBlock&) = delete;
    void* Get() const { return m_Data; }

private:
    void* m_Data;
};

// Looks the system up again on each call, so the renderer holds no pointer to it that could go
// stale. The result is null without a game object or without a system on it.
ParticleSystem* SystemOf(const Ruvov::Component& component)
{
    Ruvov::GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->QueryComponent<ParticleSystem>() : nullptr;
}

// The system, then each child's system in child order, recursively. A child
// without a system ends its branch; one with its own renderer is drawn by
// that renderer, with its subtree.
template<class Visit> void VisitDrawnSystems(ParticleSystem& system, Visit&& visit)
{
    visit(system);
    Ruvov::GameObject* gameObject = system.GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return;
    // The depth-first order is what places each system's particles in the combined buffer. For a
    // root with children A and B, where A has a child A1, the order is root, A, A1, B.
    for (int c = 0; c < transform->GetChildCount(); ++c)
    {
        Transform* child = transform->GetChild(c);
        Ruvov::GameObject* childObject = child != nullptr ? child->GetGameObjectPtr() : nullptr;
        ParticleSystem* childSystem = childObject != nullptr ? childObject->QueryComponent<ParticleSystem>() : nullptr;
        if (childSystem == nullptr || childObject->QueryComponent<ParticleSystemRenderer>() != nullptr)
            continue;
        VisitDrawnSystems(*childSystem, visit);
    }
}
} // namespace

// Gives the total that RenderParticles uses to size its arrays. It uses the same walk as the
// gathering there, so both see the same systems as long as no particle or child is added in
// between.
std::size_t CountDrawnParticles(ParticleSystem& root)
{
    std::size_t count = 0;
    VisitDrawnSystems(root, [&](ParticleSystem& system) { count += system.GetParticleCount(); });
    return count;
}

// Merges the boxes of the drawn systems into one, given as centre and half size. The root is
// visited before the others, so low and high are set on the first call and not read before that.
// Boxes spanning -1 to 1 and 2 to 4 on one axis give low -1 and high 4, so centre 1.5 and extent
// 2.5.
AABB CombineDrawnBounds(ParticleSystem& root)
{
    Transform* rootTransform = root.GetGameObjectPtr() != nullptr ? root.GetGameObjectPtr()->GetTransform() : nullptr;
    bool first = true;
    Vector3f low, high;
    VisitDrawnSystems(root, [&](ParticleSystem& system) {
        const ParticleSystemState& state = system.GetState();
        AABB box((state.boundsMin + state.boundsMax) * 0.5f, (state.boundsMax - state.boundsMin) * 0.5f);
        // World-space particles are brought into the renderer's space.
        if (!system.GetSettings().moveWithTransform && rootTransform != nullptr)
        {
            // The input is a copy because box is also the output, so the source corners stay
            // unchanged during the conversion.
            const AABB world = box;
            InverseTransformAABB(world, rootTransform->GetPosition(), rootTransform->GetRotation(), box);
        }
        const Vector3f boxLow = box.m_Center - box.m_Extent;
        const Vector3f boxHigh = box.m_Center + box.m_Extent;
        for (int k = 0; k < 3; ++k)
        {
            low[k] = first ? boxLow[k] : std::min(low[k], boxLow[k]);
            high[k] = first ? boxHigh[k] : std::max(high[k], boxHigh[k]);
        }
        first = false;
    });
    return AABB((low + high) * 0.5f, (high - low) * 0.5f);
}

// Each mesh slot gets its own list node pointing back to this renderer, since a renderer can be
// registered with several meshes at once. It starts invisible; UpdateRenderer shows it once a
// system is found on the same game object.
ParticleSystemRenderer::ParticleSystemRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Renderer(kRendererParticleSystem, label, mode), m_MeshUsers{UserListNode(this), UserListNode(this),
                                                                  UserListNode(this), UserListNode(this)}
{
    m_Visible = false;
}

ParticleSystemRenderer::~ParticleSystemRenderer()
{
    // The nodes are unlinked from the meshes' user lists here, so that no mesh keeps a link to a
    // renderer that is gone.
    for (UserListNode& user : m_MeshUsers)
        user.Clear();
}

void ParticleSystemRenderer::RegisterClass() { RegisterObjectClass<ParticleSystemRenderer>("ParticleSystemRenderer", false); }

// Routes the mesh deletion message to OnMeshDeleted. The cast of the receiver holds because the
// handler is registered for this class's own ID.
void ParticleSystemRenderer::InitializeClass()
{
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnDidModifyMeshDelete,
        [](Object* receiver, int, MessageData& data) {
            static_cast<ParticleSystemRenderer*>(receiver)->OnMeshDeleted(data.GetPointer<Mesh>());
        },
        Mesh::kClassID);
}

void ParticleSystemRenderer::Reset()
{
    Super::Reset();
    m_RenderMode = 0;
    m_MaxParticleSize = 0.5f;
    m_CameraVelocityScale = 0.0f;
    m_VelocityScale = 0.0f;
    m_LengthScale = 2.0f;
    m_SortingFudge = 0.0f;
    m_NormalDirection = 1.0f;
    m_SortMode = 0;
    for (PPtr<Mesh>& mesh : m_Meshes)
        mesh = PPtr<Mesh>();
    m_LocalBounds = AABB{};
}

void ParticleSystemRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    // Negative and NaN sizes both fail the comparison and become 0. There is no upper limit, so a
    // value above 1 is kept.
    m_MaxParticleSize = m_MaxParticleSize > 0.0f ? m_MaxParticleSize : 0.0f;
    // NaN takes the lower end.
    m_NormalDirection = m_NormalDirection > 0.0f ? std::min(m_NormalDirection, 1.0f) : 0.0f;
}

// The cache is rebuilt after the base class has loaded, since drawing reads m_CachedMeshes and not
// the m_Meshes references that were transferred.
void ParticleSystemRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    RebuildMeshCache();
}

// Resolves the assigned meshes and keeps a triangle list for each, so drawing need not resolve
// references or unpack strips. Usable meshes are packed to the front: with meshes in slots 0 and 2
// only, they are cached at 0 and 1. DrawMeshes depends on this, as it stops at the first slot it
// cannot use.
void ParticleSystemRenderer::RebuildMeshCache()
{
    int next = 0;
    // All slots are emptied and all nodes unlinked before any is filled, because a mesh may move
    // to another cache position and its old registration must not remain.
    for (int slot = 0; slot < kMeshSlots; ++slot)
    {
        m_CachedMeshes[slot] = nullptr;
        m_MeshUsers[slot].Clear();
    }
    for (int slot = 0; slot < kMeshSlots; ++slot)
    {
        Mesh* mesh = m_Meshes[slot];
        // Only meshes with exactly one submesh are taken; the others are passed over without using
        // up a cache position.
        if (mesh == nullptr || mesh->GetSubMeshCount() != 1)
            continue;
        const SubMesh& subMesh = mesh->GetSubMesh(0);
        const std::uint16_t* indices = mesh->GetSubMeshBuffer(0);
        DynamicArray<std::uint16_t>& triangles = m_CachedTriangles[next];
        // The old list is released first, so if there are no indices, the topology is another one
        // or the resize fails, the slot has an empty list, not the triangles of an earlier mesh.
        triangles.clear_dealloc();
        if (indices != nullptr && subMesh.topology == 0)
            triangles.assign(indices, indices + subMesh.indexCount);
        else if (indices != nullptr && subMesh.topology == 1)
        {
            // A strip shares indices between neighbouring triangles, while the list needs three
            // for each. A strip that yields 10 triangles therefore needs room for 30 indices.
            const int count = CountTrianglesInStrip(indices, subMesh.indexCount);
            if (count > 0 && triangles.resize(std::size_t(count) * 3))
                Destripify(indices, subMesh.indexCount, triangles.data());
        }
        m_CachedMeshes[next] = mesh;
        // Registering as a user goes with the deletion handler: it lets OnMeshDeleted drop the raw
        // pointer before it dangles.
        mesh->GetObjectUsers().AddUser(m_MeshUsers[next]);
        ++next;
    }
}

// The same mesh may be assigned to several slots, so the loop goes on after a match and clears
// each one. The null test keeps empty slots from matching a null argument.
void ParticleSystemRenderer::OnMeshDeleted(const Mesh* mesh)
{
    for (int slot = 0; slot < kMeshSlots; ++slot)
        if (m_CachedMeshes[slot] != nullptr && m_CachedMeshes[slot] == mesh)
        {
            m_CachedMeshes[slot] = nullptr;
            m_MeshUsers[slot].Clear();
        }
}

// The bounds are only stored here; the pending update makes the renderer pass them on to culling
// later.
void ParticleSystemRenderer::SetLocalAABB(const AABB& box)
{
    m_LocalBounds = box;
    SetPendingUpdate(true);
}

void ParticleSystemRenderer::UpdateLocalAABB() { m_TransformInfo.localAABB = m_LocalBounds; }

// Applies position and rotation but no scale, in line with the scale-free matrix used for drawing.
// Without a game object or transform the local box is returned as it is.
AABB ParticleSystemRenderer::GetWorldAABB()
{
    AABB world = m_LocalBounds;
    if (Ruvov::GameObject* gameObject = GetGameObjectPtr())
        if (Transform* transform = gameObject->GetTransform())
            TransformAABBWithRotation(m_LocalBounds, transform->GetPosition(), transform->GetRotation(), world);
    return world;
}

// The base class runs first and its boxes are then overwritten; in the opposite order its results
// would replace these.
void ParticleSystemRenderer::UpdateTransformInfo()
{
    Super::UpdateTransformInfo();
    // Culling sees the particles where they are drawn: scale plays no part.
    m_TransformInfo.localAABB = m_LocalBounds;
    m_TransformInfo.worldAABB = GetWorldAABB();
}

// With a system present, the renderer is made visible and its changed bounds are announced.
// Without one there is nothing to follow, so the pending update is withdrawn before the base class
// update runs.
void ParticleSystemRenderer::UpdateRenderer()
{
    if (SystemOf(*this) != nullptr)
    {
        SetVisible(true);
        BoundsChanged();
    }
    else
        SetPendingUpdate(false);
    Super::UpdateRenderer();
}

// Visibility changes are passed on to the system on the same game object, after the base class has
// handled them.
void ParticleSystemRenderer::RendererBecameVisible()
{
    Super::RendererBecameVisible();
    if (ParticleSystem* system = SystemOf(*this))
        system->OnRendererBecameVisible();
}

void ParticleSystemRenderer::RendererBecameInvisible()
{
    Super::RendererBecameInvisible();
    if (ParticleSystem* system = SystemOf(*this))
        system->OnRendererBecameInvisible();
}

// The jobs are synced before anything reads the particle counts, because the count sizes the
// memory that the same particles are then copied into.
void ParticleSystemRenderer::Render(int, const ChannelAssigns& channels)
{
    ParticleSystem::SyncJobs();
    ParticleSystem* system = SystemOf(*this);
    if (system == nullptr || GetRenderManager().GetCurrentCamera() == nullptr)
        return;
    const std::size_t total = CountDrawnParticles(*system);
    if (total == 0)
        return;
    RenderParticles(*system, total, channels, nullptr);
}

// Returns the number of particles drawn or written. With batchVertices set, it writes four
// vertices per particle there and leaves committing and drawing to the caller, which must have
// room for total * 4 vertices; otherwise it acquires and draws its own chunks. The total must be
// the current result of CountDrawnParticles.
std::size_t ParticleSystemRenderer::RenderParticles(ParticleSystem& system, std::size_t total, const ChannelAssigns& channels,
                                                    ParticleQuadVertex* batchVertices)
{
    GfxDevice* device = GetGfxDevice();
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (device == nullptr || camera == nullptr || total == 0)
        return 0;
    // Modes outside 0-4 draw nothing; meshes are never written into a batch.
    const bool meshMode = m_RenderMode == kParticleMesh;
    if (m_RenderMode < kParticleBillboard || m_RenderMode > kParticleMesh || (meshMode && batchVertices != nullptr))
        return 0;
    // This comes before any copying, since DrawMeshes turns each mesh about its particle's axis
    // and the gathering step below reads that array from each system.
    if (meshMode)
        VisitDrawnSystems(system, [](ParticleSystem& visited) { visited.EnableRotationAxes(); });
    const Matrix4x4f view = device->GetViewMatrix();

    // Descendants without a renderer of their own are drawn with this one,
    // from one temporary buffer in world space; a lone system draws from
    // its own buffer, in its own space.
    const bool combined = system.GetParticleCount() < total;
    const bool sheetFrames = !combined && system.HasSheetAnimation();
    // One allocation holds the arrays one after another: sizes, then colours, then sheet frames if
    // used. With four-byte colours, 100 particles with frames take 1200 bytes, with colours
    // starting at byte 400 and frames at byte 800.
    TempBlock arrayBlock(total * (sizeof(ColorRGBA32) + sizeof(float) + (sheetFrames ? sizeof(float) : 0)));
    TempBlock combinedBlock(combined ? total * ParticleBuffer::GetMaxBytesPerParticle() : 0);
    if (arrayBlock.Get() == nullptr || (combined && combinedBlock.Get() == nullptr))
        return 0;
    ParticleRenderArrays arrays;
    arrays.size = static_cast<float*>(arrayBlock.Get());
    arrays.color = reinterpret_cast<ColorRGBA32*>(arrays.size + total);
    arrays.sheetFrame = sheetFrames ? reinterpret_cast<float*>(arrays.color + total) : nullptr;
    arrays.count = total;

    ParticleBuffer combinedParticles;
    if (meshMode)
        combinedParticles.EnableRotationAxis();
    // Stays at its default when systems are combined, because those particles are moved to world
    // space one by one during the copy.
    Matrix4x4f particleToWorld;
    ParticleBuffer* source = &system.GetParticles();
    if (combined)
    {
        combinedParticles.AssignExternal(combinedBlock.Get(), total);
        std::size_t at = 0;
        VisitDrawnSystems(system, [&](ParticleSystem& visited) {
            const ParticleBuffer& own = visited.GetParticles();
            // The limit keeps a copy inside the room left in the combined buffer, which was sized
            // from the count made earlier.
            const std::size_t n = std::min(own.GetCount(), total - at);
            if (n == 0)
                return;
            combinedParticles.CopyFrom(own, at, meshMode, false);
            Transform* transform = visited.GetGameObjectPtr()->GetTransform();
            if (visited.GetSettings().moveWithTransform && transform != nullptr)
            {
                const Matrix4x4f toWorld = transform->GetLocalToWorldMatrixNoScale();
                // Positions go through the full matrix, while velocities and axes are directions
                // and must not pick up the translation. Systems already simulating in world space
                // skip this loop.
                for (std::size_t i = at; i < at + n; ++i)
                {
                    combinedParticles.position[i] = toWorld.MultiplyPoint3(combinedParticles.position[i]);
                    combinedParticles.velocity[i] = toWorld.MultiplyVector3(combinedParticles.velocity[i]);
                    combinedParticles.moduleVelocity[i] = toWorld.MultiplyVector3(combinedParticles.moduleVelocity[i]);
                    if (meshMode)
                        combinedParticles.rotationAxis[i] = toWorld.MultiplyVector3(combinedParticles.rotationAxis[i]);
                }
            }
            // Colours and sizes are written to the part of the shared arrays that starts at the
            // same index as the copied particles, so index i means the same particle in both.
            ParticleRenderArrays range{arrays.color + at, arrays.size + at, nullptr, n};
            visited.FillRenderData(range, 0, n);
            at += n;
        });
        source = &combinedParticles;
        // Here the arrays are already filled, so they are passed along and reordered with the
        // particles. Sorting the particles alone would give them each other's colours and sizes.
        if (m_SortMode != kParticleSortNone)
            SortParticles(view, combinedParticles, m_SortMode, &arrays);
    }
    else
    {
        if (system.GetSettings().moveWithTransform)
            if (Transform* transform = system.GetGameObjectPtr()->GetTransform())
                particleToWorld = transform->GetLocalToWorldMatrixNoScale();
        // The system's own buffer is sorted, then the arrays filled to match.
        if (m_SortMode != kParticleSortNone)
        {
            // The particles are still in the system's space, so the sort needs the view and
            // particle matrices joined to get their view depth.
            Matrix4x4f toView;
            MultiplyMatrices3x4(view, particleToWorld, toView);
            SortParticles(toView, system.GetParticles(), m_SortMode, nullptr);
        }
        system.FillRenderData(arrays, 0, total);
    }
    const ParticleBuffer& particles = *source;
    const std::size_t count = total;
    if (meshMode)
        return DrawMeshes(particles, arrays, view, particleToWorld, channels);

    // Prepares the size limit as a share of the view width. Orthographic width is the same at
    // every depth, so a constant is enough. In perspective it grows with distance: with a far
    // plane 2000 wide at 1000 and a share of 0.5, the factor is -1, and times a view-space z of
    // -10 that gives 10, half the 20 units visible there.
    const float width = camera->GetFarPlaneWorldWidth();
    float depthFactor = 0.0f;
    float constant = 0.0f;
    if (camera->GetOrthographic())
        constant = width * m_MaxParticleSize;
    else
        depthFactor = -(width * m_MaxParticleSize) / camera->GetFar();

    ParticleQuadSettings settings;
    settings.renderMode = m_RenderMode;
    settings.cameraVelocityScale = m_CameraVelocityScale;
    settings.velocityScale = m_VelocityScale;
    settings.lengthScale = m_LengthScale;
    settings.normalDirection = m_NormalDirection;
    int tilesX = 1;
    int tilesY = 1;
    system.GetTileCounts(tilesX, tilesY);
    const ParticleQuadParams params = MakeParticleQuadParams(view, particleToWorld, camera->GetVelocity(), settings,
                                                             tilesX, tilesY, depthFactor, constant, sheetFrames);

    if (batchVertices != nullptr)
    {
        GenerateQuads(params, particles, arrays, batchVertices, 0, count);
        return count;
    }
    DynamicVBO& vbo = device->GetDynamicVBO();
    std::size_t drawnCount = 0;
    // Large systems are split into chunks of at most kChunkParticles, in sorted order, so the
    // drawing order also holds from one chunk to the next.
    for (std::size_t first = 0; first < count; first += kChunkParticles)
    {
        const std::size_t chunk = std::min(kChunkParticles, count - first);
        const std::uint32_t vertexCount = std::uint32_t(chunk * 4);
        void* vertices = nullptr;
        void* indices = nullptr;
        // A refused chunk ends this draw: the rest of the particles are not drawn.
        if (!vbo.AcquireChunk(kQuadChannels, vertexCount, 0, kPrimitiveQuads, &vertices, &indices) || vertices == nullptr)
            return drawnCount;
        GenerateQuads(params, particles, arrays, static_cast<ParticleQuadVertex*>(vertices), first, chunk);
        vbo.CommitChunk(vertexCount, 0);
        // The view matrix already went into the quad parameters, so it is replaced for the draw to
        // avoid applying it twice, then put back for the next draw.
        device->SetViewMatrix(Matrix4x4f());
        vbo.DrawCommittedChunk(channels);
        device->SetViewMatrix(view);
        drawnCount += chunk;
    }
    return drawnCount;
}

// Counts only what may share a quad chunk: mesh mode, unknown modes and renderers without a system
// give 0. RenderBatch and RenderBatchGroup both use it, so the group total matches what is written
// later.
std::size_t ParticleSystemRenderer::CountBatchedParticles(const BatchItem& item)
{
    auto* renderer = static_cast<ParticleSystemRenderer*>(item.renderer);
    ParticleSystem* system = SystemOf(*renderer);
    if (system == nullptr || renderer->m_RenderMode < kParticleBillboard || renderer->m_RenderMode > kParticleVertical)
        return 0;
    return CountDrawnParticles(*system);
}

// Packs consecutive items into groups that fit one chunk, without changing their order. If the
// limit were 100, counts of 60, 30, 50 and 150 would give the groups 60+30 and 50, and the 150
// would be drawn alone.
void ParticleSystemRenderer::RenderBatch(const BatchItem* items, int itemCount, const ChannelAssigns& channels)
{
    ParticleSystem::SyncJobs();
    int groupStart = 0;
    std::size_t total = 0;
    for (int i = 0; i < itemCount;)
    {
        const std::size_t count = CountBatchedParticles(items[i]);
        if (total + count <= kChunkParticles)
        {
            total += count;
            ++i;
        }
        else if (total > 0)
        {
            // The group so far is drawn; this item starts the next one.
            RenderBatchGroup(items + groupStart, i - groupStart, total, channels);
            total = 0;
            groupStart = i;
        }
        else
        {
            // Too many for one chunk: it draws itself, in chunks.
            RenderBatchGroup(items + i, 1, count, channels);
            groupStart = ++i;
        }
    }
    if (total > 0)
        RenderBatchGroup(items + groupStart, itemCount - groupStart, total, channels);
}

// Draws one group with a single draw call if its total fits a chunk. A larger total comes from a
// single item; chunk then stays null and RenderParticles acquires and draws for itself. The
// property block of the first item is applied for the whole group.
void ParticleSystemRenderer::RenderBatchGroup(const BatchItem* items, int count, std::size_t totalParticles,
                                              const ChannelAssigns& channels)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr || GetRenderManager().GetCurrentCamera() == nullptr)
        return;
    if (count > 0)
        if (const MaterialPropertyBlock* block = items[0].renderer->GetCustomProperties())
            device->SetMaterialProperties(block->GetProperties().data(), block->GetProperties().size(),
                                          block->GetValues().data(), block->GetValues().size());
    const Matrix4x4f view = device->GetViewMatrix();
    DynamicVBO& vbo = device->GetDynamicVBO();
    ParticleQuadVertex* chunk = nullptr;
    if (totalParticles <= kChunkParticles)
    {
        void* vertices = nullptr;
        void* indices = nullptr;
        const std::uint32_t vertexCount = std::uint32_t(totalParticles * 4);
        if (!vbo.AcquireChunk(kQuadChannels, vertexCount, 0, kPrimitiveQuads, &vertices, &indices) || vertices == nullptr)
            return;
        chunk = static_cast<ParticleQuadVertex*>(vertices);
    }
    std::size_t written = 0;
    for (int k = 0; k < count; ++k)
    {
        const std::size_t particles = CountBatchedParticles(items[k]);
        if (particles == 0)
            continue;
        auto* renderer = static_cast<ParticleSystemRenderer*>(items[k].renderer);
        // Each renderer continues where the last one stopped, at four vertices per particle: after
        // 25 particles the next quad starts at vertex 100.
        written += renderer->RenderParticles(*SystemOf(*renderer), particles, channels,
                                             chunk != nullptr ? chunk + 4 * written : nullptr);
    }
    if (chunk == nullptr)
        return;
    // Only what was written is committed. This can be less than the acquired room, since
    // RenderParticles returns 0 if it gets no temporary memory.
    vbo.CommitChunk(std::uint32_t(written * 4), 0);
    device->SetViewMatrix(Matrix4x4f());
    vbo.DrawCommittedChunk(channels);
    // A quad is two triangles and four vertices, so 10 particles are counted as 20 and 40. A
    // single item saves no draw call and is not counted.
    if (count > 1)
        device->AddBatchingStats(int(written * 2), int(written * 4), count);
    device->SetViewMatrix(view);
}

// Converts with saturation, because casting a float outside the integer's range is undefined in
// C++. NaN is the only value unequal to itself and gets key 0.
std::int32_t ParticleSortKey(float value)
{
    if (!(value == value))
        return 0;
    // 2147483520 is the largest float below 2^31.
    if (value >= 2147483520.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(value);
}

// Reorders the particles, and the render arrays if given, for drawing. An unknown mode, fewer than
// two particles or failed memory leaves the order as it was, and the particles can still be drawn.
void SortParticles(const Matrix4x4f& toView, ParticleBuffer& particles, int sortMode, ParticleRenderArrays* arrays)
{
    if (sortMode < kParticleSortByDepth || sortMode > kParticleSortOldestFirst)
        return;
    const std::size_t count = particles.GetCount();
    if (count < 2)
        return;
    // Keys offset to be unsigned, sorted stably: equal keys keep the
    // particles' order. Behind the keys: room for one gathered array.
    TempBlock block(count * (sizeof(std::uint32_t) + 12));
    if (block.Get() == nullptr)
        return;
    std::uint32_t* keys = static_cast<std::uint32_t*>(block.Get());
    void* scratch = keys + count;

    // Only the third matrix row is needed for view depth. Its translation is left out because it
    // adds the same amount to each particle and cannot change their order.
    const float r0 = toView.Get(2, 0), r1 = toView.Get(2, 1), r2 = toView.Get(2, 2);
    for (std::size_t i = 0; i < count; ++i)
    {
        float value;
        if (sortMode == kParticleSortByDepth)
        {
            const Vector3f& p = particles.position[i];
            // The scale keeps fractions that the integer key would drop. Points at view z -2.5 and
            // -1 get -100000 and -40000, so the farther one sorts first and nearer ones are drawn
            // over it. Beyond about 53687 units the keys saturate and compare equal.
            value = (r0 * p.x + r1 * p.y + r2 * p.z) * 40000.0f;
        }
        else
        {
            // Lifetime counts down from startLifetime, so the difference is the age. The negative
            // factor reverses the ascending order to put the oldest first.
            const float age = particles.startLifetime[i] - particles.lifetime[i];
            value = age * (sortMode == kParticleSortYoungestFirst ? 40000.0f : -40000.0f);
        }
        // Flipping the top bit makes unsigned order match signed order: -1 becomes 0x7fffffff, 0
        // becomes 0x80000000 and 1 becomes 0x80000001.
        keys[i] = std::uint32_t(ParticleSortKey(value)) ^ 0x80000000u;
    }
    RadixSort sort;
    sort.Sort(keys, std::uint32_t(count));
    // Entry k names the old index of the particle that moves to place k. The pointer refers to
    // memory held by sort, which must stay alive until the last gather.
    const std::uint32_t* source = sort.GetRanks().data();

    // Each array is gathered in sorted order through the scratch room: one
    // pass per array instead of scattered swaps across all of them.
    particles.Reorder(source, scratch);
    if (arrays == nullptr)
        return;
    // The values go through scratch because writing in place would overwrite entries that a later
    // k still has to read.
    auto gather = [&](auto* values) {
        using T = std::remove_pointer_t<decltype(values)>;
        T* gathered = static_cast<T*>(scratch);
        for (std::size_t k = 0; k < count; ++k)
            gathered[k] = values[source[k]];
        std::copy(gathered, gathered + count, values);
    };
    if (arrays->color != nullptr)
        gather(arrays->color);
    if (arrays->size != nullptr)
        gather(arrays->size);
    if (arrays->sheetFrame != nullptr)
        gather(arrays->sheetFrame);
}

namespace
{
// One usable mesh of the cache as the mesh writer reads it.
struct ParticleMeshSource
{
    // Both pointers are borrowed, from the mesh and from the renderer's triangle cache, and are
    // used only within one DrawMeshes call.
    const VertexData* vertices = nullptr;
    std::uint32_t vertexCount = 0;
    const std::uint16_t* indices = nullptr;
    std::uint32_t indexCount = 0;
};

constexpr std::uint32_t kMeshSeedOffset = 0xbc524e5fu;
constexpr std::uint32_t kMaxBatchVertices = 65536;
// A soft limit, tested before a particle is added, so the last mesh may take a batch past it. The
// vertex limit is strict, because 16-bit indices cannot reach further.
constexpr std::uint32_t kMaxBatchIndices = 32000;

std::uint8_t ModulateChannel(std::uint8_t particle, std::uint8_t mesh)
{
    // Adding 1 lets a shift replace the division and makes 255 neutral: 200 with 255 gives 200 *
    // 256 >> 8 = 200, with 127 it gives 100, and with 0 it gives 0.
    return std::uint8_t((int(particle) * (int(mesh) + 1)) >> 8);
}
} // namespace

// Writes one transformed copy of a mesh per particle into shared chunks and returns the number of
// particles drawn. The vertices stay in the particles' space, and particleToWorld takes them to
// the world at draw time. The arrays must have the same order as the particles.
std::size_t ParticleSystemRenderer::DrawMeshes(const ParticleBuffer& particles, const ParticleRenderArrays& arrays,
                                               const Matrix4x4f& view, const Matrix4x4f& particleToWorld,
                                               const ChannelAssigns& channels)
{
    GfxDevice* device = GetGfxDevice();
    ParticleMeshSource sources[kMeshSlots];
    int sourceCount = 0;
    for (int slot = 0; slot < kMeshSlots; ++slot)
    {
        Mesh* mesh = m_CachedMeshes[slot];
        // More vertices than 16-bit indices reach cannot be drawn either.
        if (mesh == nullptr || !mesh->GetVertexData().HasChannel(kChannelVertex) || mesh->GetVertexCount() == 0 ||
            mesh->GetVertexCount() > kMaxBatchVertices || m_CachedTriangles[slot].empty())
            break;
        ParticleMeshSource& source = sources[sourceCount++];
        source.vertices = &mesh->GetVertexData();
        source.vertexCount = mesh->GetVertexCount();
        source.indices = m_CachedTriangles[slot].data();
        source.indexCount = std::uint32_t(m_CachedTriangles[slot].size());
    }
    const std::size_t count = particles.GetCount();
    if (sourceCount == 0 || count == 0 || device == nullptr)
        return 0;
    // Cached indices past a mesh's vertices (it changed since the cache was
    // made) would read outside it.
    for (int k = 0; k < sourceCount; ++k)
        for (std::uint32_t i = 0; i < sources[k].indexCount; ++i)
            if (sources[k].indices[i] >= sources[k].vertexCount)
                return 0;

    // Normals and tangents are written only if the shader channels read them, which keeps vertices
    // smaller. Tangents bring normals along even when only tangents are read.
    const std::uint32_t reads = channels.GetSourceMap();
    const bool withNormal = (reads & (kNormalMask | kTangentMask)) != 0;
    const bool withTangent = (reads & kTangentMask) != 0;
    const std::uint32_t mask = kVertexMask | kColorMask | kTexCoord0Mask | (withNormal ? kNormalMask : 0u) |
                               (withTangent ? kTangentMask : 0u);

    TempBlock choiceBlock(count);
    if (choiceBlock.Get() == nullptr)
        return 0;
    std::uint8_t* choice = static_cast<std::uint8_t*>(choiceBlock.Get());
    const float share = 1.0f / float(sourceCount);
    for (std::size_t i = 0; i < count; ++i)
    {
        // The choice depends only on the particle's seed and the number of usable meshes, so a
        // particle keeps its mesh from frame to frame and after sorting.
        const float r = SeededRandom01(particles.randomSeed[i] + kMeshSeedOffset);
        int j = 0;
        // Splits 0 to 1 into equal shares: with three meshes, 0.5 lies between 0.333 and 0.667 and
        // picks mesh 1. A value on a border takes the lower mesh, and the last mesh takes what
        // rounding leaves over.
        while (j < sourceCount - 1 && !(float(j) * share <= r && r <= float(j + 1) * share))
            ++j;
        choice[i] = std::uint8_t(j);
    }

    DynamicVBO& vbo = device->GetDynamicVBO();
    std::size_t drawn = 0;
    for (std::size_t first = 0; first < count;)
    {
        std::uint32_t vertexTotal = 0;
        std::uint32_t indexTotal = 0;
        std::size_t end = first;
        // At least one particle is taken per round, since no source has more vertices than a batch
        // allows. Without that, first would not advance and the outer loop would not end.
        while (end < count && indexTotal < kMaxBatchIndices)
        {
            const ParticleMeshSource& source = sources[choice[end]];
            // 16-bit indices: a batch never holds more than 65536 vertices.
            if (vertexTotal + source.vertexCount > kMaxBatchVertices)
                break;
            vertexTotal += source.vertexCount;
            indexTotal += source.indexCount;
            ++end;
        }
        void* vertexOut = nullptr;
        void* indexOut = nullptr;
        if (!vbo.AcquireChunk(mask, vertexTotal, indexTotal, kPrimitiveTriangles, &vertexOut, &indexOut) ||
            vertexOut == nullptr || indexOut == nullptr)
            return drawn;
        std::uint8_t* out = static_cast<std::uint8_t*>(vertexOut);
        std::uint16_t* indexCursor = static_cast<std::uint16_t*>(indexOut);
        std::uint32_t base = 0;
        for (std::size_t i = first; i < end; ++i)
        {
            const ParticleMeshSource& source = sources[choice[i]];
            Vector3f axis = particles.HasRotationAxis() ? particles.rotationAxis[i] : Vector3f(0, 1, 0);
            const float length = Magnitude(axis);
            // An axis too short to normalize falls back to the Y axis, which avoids dividing by
            // almost zero.
            axis = length > 0.00001f ? axis * (1.0f / length) : Vector3f(0, 1, 0);
            // A quaternion holds the sine and cosine of half the angle, with the angle in radians.
            // A half turn about Y gives (0, 1, 0, 0).
            const float half = particles.rotation[i] * 0.5f;
            const float sine = std::sin(half);
            const Quaternionf q(axis.x * sine, axis.y * sine, axis.z * sine, std::cos(half));
            const float size = arrays.size[i];
            // Two matrices are built because normals and tangents must turn with the particle but
            // keep their length, while positions also take its size.
            Matrix4x4f rotation;
            rotation.SetTRS(particles.position[i], q, Vector3f(1, 1, 1));
            Matrix4x4f scaled;
            scaled.SetTRS(particles.position[i], q, Vector3f(size, size, size));
            const ColorRGBA32 tint = arrays.color[i];

            const VertexData& data = *source.vertices;
            const StrideIterator<Vector3f> positions = data.MakeStrideIterator<Vector3f>(kChannelVertex);
            const bool hasNormals = data.HasChannel(kChannelNormal);
            const bool hasTangents = data.HasChannel(kChannelTangent);
            const bool hasUV = data.HasChannel(kChannelTexCoord0);
            const bool hasColors = data.HasChannel(kChannelColor);
            // Fields are written one after another in the order position, normal, colour, texture
            // coordinate, tangent, with no padding. Both the order and the conditions must agree
            // with mask, or the later fields of each vertex are read from the wrong bytes.
            // Channels the mesh lacks get zeros, or white for colour.
            for (std::uint32_t v = 0; v < source.vertexCount; ++v)
            {
                const Vector3f position = scaled.MultiplyPoint3(positions[v]);
                std::memcpy(out, &position, sizeof(position));
                out += sizeof(position);
                if (withNormal)
                {
                    const Vector3f normal = hasNormals
                                                ? rotation.MultiplyVector3(data.MakeStrideIterator<Vector3f>(kChannelNormal)[v])
                                                : Vector3f(0, 0, 0);
                    std::memcpy(out, &normal, sizeof(normal));
                    out += sizeof(normal);
                }
                const ColorRGBA32 meshColor =
                    hasColors ? data.MakeStrideIterator<ColorRGBA32>(kChannelColor)[v] : ColorRGBA32{255, 255, 255, 255};
                const ColorRGBA32 color{ModulateChannel(tint.r, meshColor.r), ModulateChannel(tint.g, meshColor.g),
                                        ModulateChannel(tint.b, meshColor.b), ModulateChannel(tint.a, meshColor.a)};
                std::memcpy(out, &color, sizeof(color));
                out += sizeof(color);
                const Vector2f uv = hasUV ? data.MakeStrideIterator<Vector2f>(kChannelTexCoord0)[v] : Vector2f(0, 0);
                std::memcpy(out, &uv, sizeof(uv));
                out += sizeof(uv);
                if (withTangent)
                {
                    const Vector4f t = hasTangents ? data.MakeStrideIterator<Vector4f>(kChannelTangent)[v] : Vector4f(0, 0, 0, 0);
                    const Vector3f turned = rotation.MultiplyVector3(Vector3f(t.x, t.y, t.z));
                    // The fourth component is not part of the direction, so it is carried over
                    // without being rotated.
                    const Vector4f tangent(turned.x, turned.y, turned.z, t.w);
                    std::memcpy(out, &tangent, sizeof(tangent));
                    out += sizeof(tangent);
                }
            }
            for (std::uint32_t k = 0; k < source.indexCount; ++k)
                *indexCursor++ = std::uint16_t(source.indices[k] + base);
            base += source.vertexCount;
        }
        vbo.CommitChunk(vertexTotal, indexTotal);
        // Unlike the quads, these vertices still need both matrices, so the view is set as it is
        // and the world matrix takes them out of the particles' space.
        device->SetViewMatrix(view);
        device->SetWorldMatrix(particleToWorld);
        vbo.DrawCommittedChunk(channels);
        drawn += end - first;
        first = end;
    }
    return drawn;
}

// The strings name the stored fields, and the first mesh has no number in its name. The bounds and
// the mesh cache are not stored: SetLocalAABB supplies the former, AwakeFromLoad rebuilds the
// latter.
template<class TransferFunction> void ParticleSystemRenderer::Transfer(TransferFunction& transfer)
{
    TransferRendererPart(*this, transfer);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_LengthScale, "m_LengthScale");
    transfer.Transfer(m_SortingFudge, "m_SortingFudge");
    transfer.Transfer(m_NormalDirection, "m_NormalDirection");
    transfer.Transfer(m_SortMode, "m_SortMode");
    transfer.Transfer(m_Meshes[0], "m_Mesh");
    transfer.Transfer(m_Meshes[1], "m_Mesh1");
    transfer.Transfer(m_Meshes[2], "m_Mesh2");
    transfer.Transfer(m_Meshes[3], "m_Mesh3");
}

// Transfer is a template defined in this source file, so these overrides also instantiate it for
// each kind of transfer.
void ParticleSystemRenderer::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void ParticleSystemRenderer::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void ParticleSystemRenderer::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void ParticleSystemRenderer::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
