#pragma once
// The behaviour behind one kit cloth (class 183, abstract): the parameters
// both kinds of cloth share, kept in step with the kit cloth; pausing and
// resuming; cooking and the descriptor; and the mesh buffers the kit writes
// after each step and the renderer reads (ClothMeshBuffers.cpp).
#include <cstdint>

#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Lifecycle/BehaviourListNode.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Objects/PPtr.h"

namespace PhysicsKit
{
class Cloth;
class ClothMesh;
class Scene;
struct ClothDesc;
struct MeshData;
}
class Mesh;
class Rand;

class Cloth : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 183;
    static constexpr float kWakeCounter = 0.4f;

    Cloth(MemoryLabel label, ObjectCreationMode mode);
    ~Cloth() override;
    static const char* GetTypeString() { return "Cloth"; }
    static void RegisterClass();
    // Class start: seeds the shared random generator.
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void SetEnabled(bool enabled) override;
    void FixedUpdate() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // Setters clamp with an error, store, mark the cloth for waking when the
    // value changed, and pass the value on to an existing kit cloth.
    void SetBendingStiffness(float value);
    void SetStretchingStiffness(float value);
    void SetDamping(float value);
    void SetThickness(float value);
    void SetUseGravity(bool value);
    void SetSelfCollision(bool value);
    float GetBendingStiffness() const { return m_BendingStiffness; }
    float GetStretchingStiffness() const { return m_StretchingStiffness; }
    float GetDamping() const { return m_Damping; }
    float GetThickness() const { return m_Thickness; }
    bool GetUseGravity() const { return m_UseGravity; }
    bool GetSelfCollision() const { return m_SelfCollision; }
    void SetExternalAcceleration(const Vector3f& value) { m_ExternalAcceleration = value; }
    void SetRandomAcceleration(const Vector3f& value) { m_RandomAcceleration = value; }
    const Vector3f& GetExternalAcceleration() const { return m_ExternalAcceleration; }
    const Vector3f& GetRandomAcceleration() const { return m_RandomAcceleration; }

    // One pause request more (true) or less (false), from the renderer.
    void SetSuspended(bool suspend);
    int GetSuspendCount() const { return m_SuspendCount; }
    bool GetNeedsWakeUp() const { return m_NeedsWakeUp; }
    PhysicsKit::Cloth* GetKitCloth() const { return m_Cloth; }
    PhysicsKit::Scene* GetClothScene() const { return m_ClothScene; }

    // Buffers (ClothMeshBuffers.cpp).
    bool SetupMeshData(bool transformToWorld, bool externallyDriven, int tearMemoryFactor);
    void FillMeshData(PhysicsKit::MeshData& data);
    virtual void SyncRenderBuffers();

    // What the renderer draws: the simulation arrays, or the render set of
    // a welded cloth.
    const Vector3f* GetPositionSource() const;
    const Vector3f* GetNormalSource() const;
    const uint16_t* GetIndexSource() const;
    size_t GetPositionSourceSize() const;

    virtual void PauseSimulation();
    virtual void ResumeSimulation();
    virtual void Create() = 0;
    virtual void Cleanup();

    // The generator that every cloth draws its random acceleration from.
    static Rand& GetRandom();
    static void ReseedRandom();

    float m_BendingStiffness = 0.0f;
    float m_StretchingStiffness = 1.0f;
    float m_Damping = 0.0f;
    float m_Thickness = 0.2f;
    bool m_UseGravity = true;
    bool m_SelfCollision = false;
    Vector3f m_ExternalAcceleration{0, 0, 0};
    Vector3f m_RandomAcceleration{0, 0, 0};

    PPtr<Mesh> m_Mesh;
    PhysicsKit::Cloth* m_Cloth = nullptr;
    PhysicsKit::Scene* m_ClothScene = nullptr;
    int32_t m_SuspendCount = 0;
    uint8_t m_PutToSleep = 0;
    uint8_t m_NeedsWakeUp = 0;

    uint32_t m_NumVertices = 0;
    uint32_t m_NumVerticesWritten = 0;
    uint32_t m_NumRenderVertices = 0;
    uint32_t m_NumIndices = 0;
    uint32_t m_NumIndicesWritten = 0;
    uint32_t m_NumRenderIndices = 0;
    uint32_t m_NumParentIndicesWritten = 0;
    DynamicArray<Vector3f> m_Vertices;
    DynamicArray<Vector3f> m_Normals;
    DynamicArray<uint16_t> m_Indices;
    DynamicArray<uint16_t> m_ParentIndices;
    DynamicArray<uint16_t> m_VertexRemap;
    DynamicArray<Vector3f> m_RenderVertices;
    DynamicArray<Vector3f> m_RenderNormals;
    DynamicArray<uint16_t> m_RenderIndices;
    DynamicArray<Vector2f> m_UV;
    DynamicArray<Vector2f> m_UV1;
    DynamicArray<ColorRGBA32> m_Colors;
    DynamicArray<Vector4f> m_Tangents;
    bool m_UsesRenderSet = false;
    // The welded and source vertex counts of the last set-up.
    uint32_t m_SetupVertexCount = 0;
    uint32_t m_SetupSourceCount = 0;

protected:
    void AddToManager() override;
    void RemoveFromManager() override;
    PhysicsKit::ClothMesh* CookClothMesh(bool tearable);
    void SetupClothDesc(PhysicsKit::ClothDesc& desc, bool tearable);
    // Releases the cooked mesh of a descriptor the scene refused.
    void ReleaseRefusedMesh(PhysicsKit::ClothDesc& desc);
    // The random and external acceleration of this update.
    Vector3f DrawAcceleration() const;
    // Reads the kit cloth's flag word and writes it back with `flag` set or cleared.
    void SetKitFlag(uint32_t flag, bool on);
    void CleanupCloth();
    uint16_t RenderIndexOf(uint16_t simulationIndex, uint16_t untorn) const;

    BehaviourListNode m_ManagerNode{this};
};

// Restarts the shared random sequence; the module table hooks it to the end
// of every level load, so a reloaded scene draws the same accelerations.
void ReseedClothRandom();
