#pragma once
// A scene's surface material: frictions, bounce, anisotropy and how two
// touching materials combine. Index 0 is the scene's default material.
#include <cstdint>

#include "Platform/PhysicsKit/PhysicsKitTypes.h"

namespace PhysicsKit
{
enum CombineMode
{
    kCombineAverage = 0,
    kCombineMin = 1,
    kCombineMultiply = 2,
    kCombineMax = 3
};

enum MaterialFlag : uint32_t
{
    kMaterialAnisotropic = 1,
    kMaterialDisableFriction = 16, // stored; wheel shapes carry it
    kMaterialDisableStrongFriction = 32
};

struct MaterialDesc
{
    float dynamicFriction = 0.0f;
    float staticFriction = 0.0f;
    float restitution = 0.0f;
    float dynamicFrictionV = 0.0f;
    float staticFrictionV = 0.0f;
    Vec3 dirOfAnisotropy{1, 0, 0};
    uint32_t flags = 0;
    int frictionCombineMode = kCombineAverage;
    int restitutionCombineMode = kCombineAverage;

    // Frictions not negative, restitution in 0..1, combine modes known, and
    // an anisotropic direction of unit length.
    bool IsValid() const;
};

float CombineMaterialValues(float a, float b, int mode);

class Material
{
public:
    Material(uint16_t index, const MaterialDesc& desc) : m_Index(index), m_Desc(desc) {}
    uint16_t GetMaterialIndex() const { return m_Index; }
    // Refused (false, unchanged) when the description is not valid.
    bool LoadFromDesc(const MaterialDesc& desc);
    const MaterialDesc& SaveToDesc() const { return m_Desc; }
    void SetDirOfAnisotropy(const Vec3& direction) { m_Desc.dirOfAnisotropy = direction; }
    uint32_t GetFlags() const { return m_Desc.flags; }
    void SetFlags(uint32_t flags) { m_Desc.flags = flags; }

private:
    uint16_t m_Index;
    MaterialDesc m_Desc;
};
} // namespace PhysicsKit
