/*
 * Gives BoneWeight its hash and two equality tests, which compare the indices as integers and hand
 * the weights to Vector4.
 */
#include "Platform/ScriptRuntime/Boxed.h"
#include "ScriptAPI/Core/ValueTypes.h"
#include "ScriptAPI/Math/ValueHash.h"

namespace DivivUvozev
{
namespace
{
Vector4 Weights(const BoneWeight& w) { return {w.m_Weight0, w.m_Weight1, w.m_Weight2, w.m_Weight3}; }

bool SameIndices(const BoneWeight& a, const BoneWeight& b)
{
    return a.m_BoneIndex0 == b.m_BoneIndex0 && a.m_BoneIndex1 == b.m_BoneIndex1 && a.m_BoneIndex2 == b.m_BoneIndex2 &&
           a.m_BoneIndex3 == b.m_BoneIndex3;
}
} // namespace

int32_t BoneWeight::GetHashCode() const
{
    // Differing shifts make a value count differently in each slot, so slot order matters to the
    // hash as it does to equality.
    return m_BoneIndex0 ^ HashShl(m_BoneIndex1, 2) ^ HashShr(m_BoneIndex2, 2) ^ HashShr(m_BoneIndex3, 1) ^
           HashShl(FloatHash(m_Weight0), 5) ^ HashShl(FloatHash(m_Weight1), 4) ^ HashShr(FloatHash(m_Weight2), 4) ^
           HashShr(FloatHash(m_Weight3), 3);
}

bool BoneWeight::Equals(Ref<System::Object> other) const
{
    // A null result, which stands for an argument that isn't a BoneWeight, ends in false.
    const BoneWeight* o = ScriptRuntime::Unbox<BoneWeight>(other.Get());
    if (!o || !SameIndices(*this, *o))
        return false;
    // Boxed to reach Vector4's object Equals; operator== uses Vector4's own == instead.
    Ref<System::Object> boxed = ScriptRuntime::Box(Weights(*o));
    return Weights(*this).Equals(boxed.Get());
}

bool operator==(const BoneWeight& a, const BoneWeight& b) { return SameIndices(a, b) && Weights(a) == Weights(b); }
} // namespace DivivUvozev
