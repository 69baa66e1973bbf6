#pragma once
// What taking the root motion out of the bone's values reads of the avatar
// and the bindings, kept for the binding indices it was read from: whether
// the bone sits right under the root-motion chain's root, and then whether
// it hangs under the motion (the bone is not the avatar's root node) and
// its {position, rotation, scale} value indices (-1 unbound). The binding
// indices are filled when the bindings are made and not changed after.
#include <cstdint>

namespace dozivar
{
struct RootMotionBoneRecord
{
    const std::int32_t* m_Source = nullptr; // the binding indices read; null: nothing read yet
    bool m_ChildOfRoot = false;
    bool m_UnderMotion = false;
    std::int32_t m_Values[3] = {-1, -1, -1};
};
} // namespace dozivar
