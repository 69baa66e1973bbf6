// The skinned mesh renderer: the skinning list, bone matrices and the
// frame's pass deforming the mesh into the renderer's own buffer (bones per
// vertex, blend shapes, bad influences), drawing with skin on demand,
// bounds from the bones, and the blend-shape weights.
#include "Runtime/Base/CRC32.h"
#include "Runtime/Filters/BlendshapePropertyBinding.h"
#include "Runtime/Filters/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Tests/AnimatorStandIn.h"
#include "Runtime/Filters/Tests/FilterTestSupport.h"
#include "Runtime/Interfaces/IAnimation.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/VBO.h"

#include <algorithm>
#include <cstring>

namespace
{
// A buffer that keeps what it was given, so that the deformed vertices can be read back.
class SkinOutputVBO : public RecordingVBO
{
public:
    using RecordingVBO::RecordingVBO;
    void UploadVertexData(const SourceVertexData& data) override
    {
        RecordingVBO::UploadVertexData(data);
        std::copy(std::begin(data.streams), std::end(data.streams), std::begin(m_Streams));
        vertices.assign(data.data + data.streams[0].offset,
                        data.data + data.streams[0].offset + size_t(data.streams[0].stride) * data.vertexCount);
        ++uploads;
    }
    bool MapVertexStream(MappedVertexStream& out, uint32_t stream) override
    {
        if (stream != 0 || m_StreamModes[0] == 0 || vertices.empty())
            return false;
        out.data = vertices.data();
        out.stride = m_Streams[0].stride;
        out.channelMask = m_Streams[0].channelMask;
        m_StreamMapped[0] = 1;
        return true;
    }
    Vector3f Position(size_t i) const
    {
        Vector3f p;
        std::memcpy(&p, vertices.data() + i * m_Streams[0].stride, sizeof p);
        return p;
    }

    std::vector<uint8_t> vertices;
    int uploads = 0;
};

class SkinningTestDevice : public RecordingGfxDevice
{
public:
    VBO* CreateVBO() override
    {
        log.Record("CreateVBO");
        VBO* vbo = new SkinOutputVBO(log);
        RegisterVBO(*vbo);
        return vbo;
    }
};

class SkinnedMeshRendererTest : public FilterTest
{
protected:
    void SetUp() override
    {
        FilterTest::SetUp();
        SetGfxDevice(&skinDevice);
    }

    // Two quads along x: the vertices at x 0 follow bone 0, those at x 2
    // bone 1, those at x 1 both by half. Bind poses are the identity, so a
    // bone moved by d moves its vertices by d.
    Mesh* NewTwoBoneMesh()
    {
        Mesh* mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        meshes.push_back(mesh);
        const Vector3f positions[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0}};
        mesh->SetVertices(positions, 6);
        const uint32_t triangles[] = {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5};
        EXPECT_TRUE(mesh->SetTriangles(triangles, 12, 0, 0));
        mesh->m_BindPose.resize(2);
        mesh->m_Skin.resize(6);
        for (int v = 0; v < 6; ++v)
        {
            BoneInfluence& influence = mesh->m_Skin[size_t(v)];
            if (v < 2)
                influence = {{1, 0, 0, 0}, {0, 0, 0, 0}};
            else if (v < 4)
                influence = {{0.6f, 0.4f, 0, 0}, {1, 0, 0, 0}};
            else
                influence = {{1, 0, 0, 0}, {1, 0, 0, 0}};
        }
        return mesh;
    }

    // One channel "smile" of one frame moving vertex 5 by (0, 0, 4).
    static void AddBlendShape(Mesh& mesh, const char* name = "smile")
    {
        BlendShapeData& shapes = mesh.m_Shapes;
        BlendShapeVertex moved;
        moved.vertex = Vector3f(0, 0, 4);
        moved.index = 5;
        shapes.vertices.push_back(moved);
        MeshBlendShape shape;
        shape.firstVertex = 0;
        shape.vertexCount = 1;
        shapes.shapes.push_back(shape);
        MeshBlendShapeChannel channel;
        channel.name.Assign(name, kMemGeometry);
        channel.nameHash = ComputeCRC32(name);
        channel.frameIndex = int(shapes.shapes.size()) - 1;
        channel.frameCount = 1;
        shapes.channels.push_back(channel);
        shapes.fullWeights.push_back(100.0f);
    }

    struct Rig
    {
        SkinnedMeshRenderer* renderer;
        Transform* bones[2];
    };
    Rig NewRig(Mesh* mesh)
    {
        Ruvov::GameObject* gameObject = NewGameObject();
        auto* renderer = Add<SkinnedMeshRenderer>(*gameObject);
        renderer->SetMaterialCount(1);
        Rig rig{renderer, {NewGameObject()->GetTransform(), NewGameObject()->GetTransform()}};
        renderer->SetBones({PPtr<Transform>(rig.bones[0]), PPtr<Transform>(rig.bones[1])});
        renderer->SetMesh(mesh);
        renderer->AwakeFromLoad(kDefaultAwakeFromLoad);
        return rig;
    }
    static SkinOutputVBO& Output(SkinnedMeshRenderer& renderer) { return *static_cast<SkinOutputVBO*>(renderer.GetVBO()); }

    static void ExpectNear(const Vector3f& actual, const Vector3f& expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f);
        EXPECT_NEAR(actual.y, expected.y, 1e-5f);
        EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    }

    SkinningTestDevice skinDevice;
};
} // namespace

// Only renderers that a camera sees, that are enabled and whose object is
// active are in the frame's skinning list.
TEST_F(SkinnedMeshRendererTest, TheSkinningListHoldsTheSeenEnabledActiveRenderers)
{
    Rig rig = NewRig(NewTwoBoneMesh());
    SkinnedMeshRenderer& renderer = *rig.renderer;
    EXPECT_FALSE(renderer.IsInSkinningList());
    renderer.RendererBecameVisible();
    EXPECT_TRUE(renderer.IsInSkinningList());
    renderer.SetEnabled(false);
    renderer.UpdateRenderer();
    EXPECT_FALSE(renderer.IsInSkinningList());
    renderer.SetEnabled(true);
    renderer.UpdateRenderer();
    EXPECT_TRUE(renderer.IsInSkinningList());
    renderer.RendererBecameInvisible();
    EXPECT_FALSE(renderer.IsInSkinningList());
    renderer.RendererBecameVisible();
    DestroyObjectHighLevel(renderer.GetGameObjectPtr());
    gameObjects.erase(gameObjects.begin());
    EXPECT_TRUE(GetSkinnedMeshRenderers().IsEmpty()) << "a destroyed renderer leaves the list";
}

// The frame's pass deforms the seen renderer into its own buffer: one bone
// per vertex follows the strongest bone only, two and four blend them.
TEST_F(SkinnedMeshRendererTest, TheFramePassSkinsByTheBonesPerVertex)
{
    struct Case
    {
        int quality;
        Vector3f middle; // vertex 2, weighed 0.6 to bone 1 and 0.4 to bone 0
    };
    const Case cases[] = {{1, {1, 0, 5}}, {2, {1, 0, 3}}, {4, {1, 0, 3}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.quality);
        Rig rig = NewRig(NewTwoBoneMesh());
        rig.renderer->SetQuality(c.quality);
        rig.bones[1]->SetPosition(Vector3f(0, 0, 5));
        rig.renderer->RendererBecameVisible();
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kFramePass);
        ASSERT_NE(rig.renderer->GetVBO(), nullptr);
        const SkinOutputVBO& out = Output(*rig.renderer);
        ExpectNear(out.Position(0), Vector3f(0, 0, 0));
        ExpectNear(out.Position(2), c.middle);
        ExpectNear(out.Position(4), Vector3f(2, 0, 5));
        rig.renderer->RendererBecameInvisible();
    }
}

// The deformed vertices are in the root's space; a null bone counts as the identity.
TEST_F(SkinnedMeshRendererTest, SkinningMatricesAreInTheRootSpaceAndNullBonesAreIdentity)
{
    Rig rig = NewRig(NewTwoBoneMesh());
    rig.renderer->SetQuality(4);
    TransformOf(*rig.renderer).SetPosition(Vector3f(10, 0, 0));
    rig.bones[0]->SetPosition(Vector3f(10, 0, 0));
    rig.renderer->SetBones({PPtr<Transform>(rig.bones[0]), PPtr<Transform>()});
    rig.renderer->RendererBecameVisible();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kFramePass);
    const SkinOutputVBO& out = Output(*rig.renderer);
    ExpectNear(out.Position(0), Vector3f(0, 0, 0));   // bone 0 sits on the root
    ExpectNear(out.Position(4), Vector3f(-8, 0, 0));  // the world origin, seen from the root
}

// An active blend shape is applied before the bones; trailing weights of at
// most 0.0001 are dropped.
TEST_F(SkinnedMeshRendererTest, BlendShapesAreAppliedBeforeTheBones)
{
    Mesh* mesh = NewTwoBoneMesh();
    AddBlendShape(*mesh);
    AddBlendShape(*mesh, "frown");
    Rig rig = NewRig(mesh);
    rig.renderer->SetQuality(4);
    rig.bones[1]->SetPosition(Vector3f(0, 3, 0));
    rig.renderer->SetBlendShapeWeight(0, 50.0f);
    rig.renderer->SetBlendShapeWeight(1, 0.00005f);
    rig.renderer->RendererBecameVisible();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kFramePass);
    // Half of the frame's (0, 0, 4), then bone 1's (0, 3, 0).
    ExpectNear(Output(*rig.renderer).Position(5), Vector3f(2, 4, 2));
    ExpectNear(Output(*rig.renderer).Position(4), Vector3f(2, 3, 0));
}

TEST_F(SkinnedMeshRendererTest, InfluencesBeyondTheBindPosesAreRefused)
{
    Mesh* mesh = NewTwoBoneMesh();
    mesh->m_Skin[4].boneIndex[0] = 2; // only 2 bind poses
    Rig rig = NewRig(mesh);
    rig.renderer->RendererBecameVisible();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kFramePass);
    EXPECT_EQ(rig.renderer->GetVBO(), nullptr) << "nothing skinned";
    const std::vector<std::string> lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("Bone influences do not match bones.") == 0; }),
              1);
}

// Drawing a renderer whose buffer is stale skins it alone first; a mesh
// with neither skin nor blend shapes is an error and draws nothing.
TEST_F(SkinnedMeshRendererTest, DrawingSkinsOnDemandAndNeedsSkinOrBlendShapes)
{
    Rig rig = NewRig(NewTwoBoneMesh());
    rig.bones[1]->SetPosition(Vector3f(0, 0, 1));
    ChannelAssigns channels;
    channels.Bind(0, 1);
    skinDevice.log.Clear();
    rig.renderer->Render(0, channels);
    ASSERT_NE(rig.renderer->GetVBO(), nullptr);
    ExpectNear(Output(*rig.renderer).Position(4), Vector3f(2, 0, 1));
    EXPECT_EQ(skinDevice.log.Count("VBO::DrawSubMesh"), 1u);
    // Fresh: the next draw does not skin or upload again.
    const int uploads = Output(*rig.renderer).uploads;
    rig.renderer->Render(0, channels);
    EXPECT_EQ(Output(*rig.renderer).uploads, uploads);

    Mesh* plain = NewMesh();
    Rig still = NewRig(plain);
    skinDevice.log.Clear();
    still.renderer->Render(0, channels);
    EXPECT_EQ(skinDevice.log.Count("VBO::DrawSubMesh"), 0u);
    const std::vector<std::string> lines = log.Lines();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) {
                               return line.find("SkinnedMeshRenderer requires a mesh with skinning or blendshape "
                                                "information.") == 0;
                           }),
              lines.end());
}

// Bounds: from the bones' boxes every frame when asked, else once in the
// root's space; two or more bones per vertex mark the transform non-uniform.
TEST_F(SkinnedMeshRendererTest, BoundsFollowTheBones)
{
    Rig rig = NewRig(NewTwoBoneMesh());
    rig.renderer->SetQuality(1);
    rig.bones[1]->SetPosition(Vector3f(0, 0, 5));
    AABB world;
    rig.renderer->GetWorldAABB(world);
    // Vertices x 0..2, y 0..1; those of bone 1 pushed to z 5.
    ExpectNear(world.m_Center - world.m_Extent, Vector3f(0, 0, 0));
    ExpectNear(world.m_Center + world.m_Extent, Vector3f(2, 1, 5));
    EXPECT_EQ(rig.renderer->GetTransformInfo().transformType & 2u, 0u);

    // Kept bounds stay where they were; live ones follow.
    rig.bones[1]->SetPosition(Vector3f(0, 0, 7));
    rig.renderer->TransformChanged();
    rig.renderer->GetWorldAABB(world);
    EXPECT_NEAR(world.m_Center.z + world.m_Extent.z, 5.0f, 1e-5f);
    rig.renderer->SetUpdateWhenOffscreen(true);
    rig.renderer->TransformChanged();
    rig.renderer->GetWorldAABB(world);
    EXPECT_NEAR(world.m_Center.z + world.m_Extent.z, 7.0f, 1e-5f);

    rig.renderer->SetQuality(2);
    rig.renderer->TransformChanged();
    EXPECT_EQ(rig.renderer->GetTransformInfo().transformType & 2u, 2u);
}

TEST_F(SkinnedMeshRendererTest, BlendShapeWeightsAreKeptPerChannel)
{
    Mesh* mesh = NewTwoBoneMesh();
    for (const char* name : {"a", "b", "c"})
        AddBlendShape(*mesh, name);
    Rig rig = NewRig(mesh);
    EXPECT_EQ(rig.renderer->GetBlendShapeWeightCount(), 3) << "one per channel after awake";
    rig.renderer->SetBlendShapeWeight(2, 30.0f);
    EXPECT_EQ(rig.renderer->GetBlendShapeWeight(2), 30.0f);
    EXPECT_EQ(rig.renderer->GetBlendShapeWeight(1), 0.0f);
    EXPECT_EQ(rig.renderer->GetBlendShapeWeight(3), 0.0f);
    EXPECT_EQ(rig.renderer->GetBlendShapeWeight(-1), 0.0f);
    rig.renderer->SetBlendShapeWeight(5, 1.0f);
    const std::vector<std::string> lines = log.Lines();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) {
                               return line.find("Array index (5) is out of bounds (size=3)") == 0;
                           }),
              lines.end());
    EXPECT_EQ(rig.renderer->GetBlendShapeWeightCount(), 3);
}

// The stored form after the renderer part, version 2: settings, mesh, bones,
// weights, root, bounds and the dirty flag, each run padded to 4 bytes.
TEST(SkinnedMeshRendererTransfer, FieldsFollowTheRendererPartInOrder)
{
    const Bytes kOwnFields = {
        0x02, 0x00, 0x00, 0x00,                         // m_Quality 2
        0x01, 0x00, 0x00, 0x00,                         // m_UpdateWhenOffscreen, padding
        0x2a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // m_Mesh 42
        0x02, 0x00, 0x00, 0x00,                         // m_Bones: 2
        0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //   7
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, //   none
        0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3f, // m_BlendShapeWeights: 0.5
        0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // m_RootBone 9
        0x00, 0x00, 0x80, 0x3f, 0x00, 0x00, 0x00, 0x40, // m_AABB centre 1 2 3
        0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0x40, //   extent 4 5 6
        0x00, 0x00, 0xa0, 0x40, 0x00, 0x00, 0xc0, 0x40, //
        0x00, 0x00, 0x00, 0x00,                         // m_DirtyAABB false, padding
    };
    auto produce = [](int classID) {
        Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        object->Reset();
        return object;
    };
    Object* plain = produce(MeshRenderer::kClassID);
    const Bytes rendererPart = WriteObject(*plain);
    Bytes stored = rendererPart;
    stored.insert(stored.end(), kOwnFields.begin(), kOwnFields.end());

    auto* read = static_cast<SkinnedMeshRenderer*>(produce(SkinnedMeshRenderer::kClassID));
    const ReadResult result = ReadObject(*read, stored);
    EXPECT_FALSE(result.outOfBounds);
    EXPECT_EQ(result.end, stored.size());
    EXPECT_EQ(WriteObject(*read), stored);
    ASSERT_EQ(read->GetBones().size(), 2u);
    EXPECT_EQ(read->GetBones()[0].GetInstanceID(), 7);
    EXPECT_EQ(read->GetLocalBounds().m_Extent, Vector3f(4, 5, 6));
    DestroySingleObject(plain);
    DestroySingleObject(read);
}

// "blendShape." and a channel name bind by the name's CRC-32 to the
// channel's index; a weight's property path names the channel again.
TEST_F(SkinnedMeshRendererTest, BlendShapeWeightsAnimateByChannelName)
{
    Mesh* mesh = NewTwoBoneMesh();
    for (const char* name : {"a", "smile", "c"})
        AddBlendShape(*mesh, name);
    Rig rig = NewRig(mesh);
    IAnimationBinding* binding = GetAnimationBindingRegistry().Find(kBlendshapeBindingType);
    ASSERT_NE(binding, nullptr) << "registered with the class";

    GenericBinding generic;
    EXPECT_FALSE(binding->ResolveAttribute("blendShape.smile", true, &generic)) << "no object references";
    EXPECT_FALSE(binding->ResolveAttribute("smile", false, &generic));
    ASSERT_TRUE(binding->ResolveAttribute("blendShape.smile", false, &generic));
    EXPECT_EQ(generic.attribute, ComputeCRC32("smile"));
    BoundCurve bound;
    bound.targetObject = rig.renderer;
    EXPECT_EQ(binding->BindTarget(rig.renderer, generic, bound), 100002);
    EXPECT_EQ(bound.attribute, 1u);
    binding->WriteFloat(bound, 40.0f);
    EXPECT_EQ(rig.renderer->GetBlendShapeWeight(1), 40.0f);
    EXPECT_EQ(binding->ReadFloat(bound), 40.0f);

    GenericBinding missing;
    binding->ResolveAttribute("blendShape.frown", false, &missing);
    EXPECT_EQ(binding->BindTarget(rig.renderer, missing, bound), -1);

    std::string text;
    binding->PropertyPathToAttribute(text, rig.renderer, "m_BlendShapeWeights.Array.data[2]");
    EXPECT_EQ(text, "blendShape.c");
    binding->PropertyPathToAttribute(text, rig.renderer, "m_BlendShapeWeights.Array.data[3]");
    EXPECT_EQ(text, "");
    binding->AttributeToPropertyPath(text, rig.renderer, generic);
    EXPECT_EQ(text, "m_BlendShapeWeights.Array.data[1]");
}

namespace
{
// Offers a ready pose (a stand-in pointer the renderer only passes on) and a
// job function that puts node n at (0, 0, n * 5); counts what it is asked.
class PosedAnimation : public IAnimation
{
public:
    const dozivar::SkeletonPose* GetGlobalSkeletonPose(Ruvov::Component&) override
    {
        return poseReady ? reinterpret_cast<const dozivar::SkeletonPose*>(this) : nullptr;
    }
    bool CalculateSkinMatrices(Ruvov::Component&, const std::uint16_t* boneIndices, Matrix4x4f* output,
                               std::int32_t count) override
    {
        ++directCalls;
        for (std::int32_t i = 0; i < count; ++i)
            output[i].SetTranslate(Vector3f(0, 0, 5.0f * float(boneIndices[i])));
        return true;
    }
    SkinMatricesJobFunction GetSkinMatricesJobFunction() override { return &Job; }
    bool PathHashesToIndices(Ruvov::Component&, const std::uint32_t* pathHashes, std::int32_t count,
                             std::int16_t* output) override
    {
        for (std::int32_t i = 0; i < count; ++i)
            output[i] = std::int16_t(pathHashes[i]);
        return true;
    }

    static void* Job(void* data)
    {
        auto& job = *static_cast<SkinMatricesJobData*>(data);
        ++jobs;
        for (std::int32_t i = 0; i < job.boneCount; ++i)
        {
            Matrix4x4f node;
            node.SetTranslate(Vector3f(0, 0, 5.0f * float(job.boneIndices[i])));
            Matrix4x4f skin;
            MultiplyMatrices4x4(&node, &job.bindPoses[i], &skin);
            MultiplyMatrices4x4(&job.base, &skin, &job.output[i]);
        }
        return nullptr;
    }

    bool poseReady = true;
    int directCalls = 0;
    static inline int jobs = 0;
};
} // namespace

// A renderer without bones under an animator with a ready pose has its
// matrices made by the animation module's job during the frame's pass;
// without a pose (and when skinned on demand) they are asked for at once.
TEST_F(SkinnedMeshRendererTest, BonesFromAnAnimatorsPoseAreMadeByItsJob)
{
    PosedAnimation animation;
    SetIAnimation(&animation);
    PosedAnimation::jobs = 0;
    for (bool ready : {true, false})
    {
        SCOPED_TRACE(ready);
        animation.poseReady = ready;
        Ruvov::GameObject* top = NewGameObject();
        Add<AnimatorStandIn>(*top);
        Ruvov::GameObject* body = NewGameObject();
        body->GetTransform()->SetParent(top->GetTransform());
        auto* renderer = Add<SkinnedMeshRenderer>(*body);
        renderer->SetMaterialCount(1);
        renderer->SetQuality(4);
        Mesh* mesh = NewTwoBoneMesh();
        const std::uint32_t hashes[] = {0, 1}; // nodes 0 and 1
        mesh->m_BoneNameHashes.assign(hashes, hashes + 2);
        renderer->SetMesh(mesh);
        renderer->AwakeFromLoad(kDefaultAwakeFromLoad);
        renderer->RendererBecameVisible();
        const int directBefore = animation.directCalls;
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kFramePass);
        ASSERT_NE(renderer->GetVBO(), nullptr);
        ExpectNear(Output(*renderer).Position(0), Vector3f(0, 0, 0));
        ExpectNear(Output(*renderer).Position(2), Vector3f(1, 0, 3));
        ExpectNear(Output(*renderer).Position(4), Vector3f(2, 0, 5));
        EXPECT_EQ(PosedAnimation::jobs, 1) << "one job, in the first round only";
        EXPECT_EQ(animation.directCalls - directBefore, ready ? 0 : 1);
        renderer->RendererBecameInvisible();
    }
    SetIAnimation(nullptr);
}
