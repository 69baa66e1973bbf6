#pragma once
// Wind blowing everywhere along the zone's forward axis (directional) or
// from its position within a radius (spherical), with a strength that pulses
// over time. An enabled zone on an active game object is listed in the wind
// manager, in the order the zones joined.
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Utilities/OwnerList.h"

#include <cstdint>

class WindZone : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 182;
    enum Mode
    {
        kDirectional = 0,
        kSpherical = 1,
    };

    WindZone(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~WindZone() override;
    static void RegisterClass();
    // The wind manager lives from the class's start-up to its clean-up.
    static void InitializeClass();
    static void CleanupClass();
    static const char* GetTypeString() { return "WindZone"; }
    int GetClassIDVirtual() const override { return kClassID; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    // The wind at a world box (centre and extents) at time t in seconds:
    // direction times main strength, and the turbulence, all pulsed.
    Vector4f ComputeWindForce(const AABB& bounds, float t);

    std::int32_t GetMode() const { return m_Mode; }
    void SetMode(std::int32_t mode) { m_Mode = mode; }
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    float GetWindMain() const { return m_WindMain; }
    void SetWindMain(float value) { m_WindMain = value; }
    float GetWindTurbulence() const { return m_WindTurbulence; }
    void SetWindTurbulence(float value) { m_WindTurbulence = value; }
    float GetWindPulseMagnitude() const { return m_WindPulseMagnitude; }
    void SetWindPulseMagnitude(float value) { m_WindPulseMagnitude = value; }
    float GetWindPulseFrequency() const { return m_WindPulseFrequency; }
    void SetWindPulseFrequency(float value) { m_WindPulseFrequency = value; }

    OwnerListNode<WindZone>& GetManagerLink() { return m_ManagerLink; }

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    std::int32_t m_Mode = kDirectional;
    float m_Radius = 20.0f;
    float m_WindMain = 1.0f;
    float m_WindTurbulence = 1.0f;
    float m_WindPulseMagnitude = 0.5f;
    float m_WindPulseFrequency = 0.01f;
    OwnerListNode<WindZone> m_ManagerLink{this};
};
