#pragma once
// The per-thread stack of script frames: every invocation boundary pushes the
// method it runs, so a stack trace can be taken at any point. Frames beyond
// the capacity are counted but not recorded.
#include <algorithm>
#include <span>
#include <vector>

namespace ScriptRuntime
{
struct Method;

struct ShadowStack
{
    static constexpr int kCapacity = 256;
    const Method* frames[kCapacity];
    int depth;
};

// Zero-initialised, no dynamic set-up: reached without a call.
extern constinit thread_local ShadowStack t_ShadowStack;
inline ShadowStack& CurrentShadowStack() { return t_ShadowStack; }

// A method's frame on the calling thread's shadow stack. Leaving restores
// the depth it found instead of reading it back, so frames entered one
// after another do not wait on each other's update of the depth.
class ScriptFrame
{
public:
    explicit ScriptFrame(const Method* method) : m_Stack(CurrentShadowStack()), m_Depth(m_Stack.depth)
    {
        if (m_Depth < ShadowStack::kCapacity)
            m_Stack.frames[m_Depth] = method;
        m_Stack.depth = m_Depth + 1;
    }
    ~ScriptFrame() { m_Stack.depth = m_Depth; }
    ScriptFrame(const ScriptFrame&) = delete;
    ScriptFrame& operator=(const ScriptFrame&) = delete;

private:
    ShadowStack& m_Stack;
    int m_Depth;
};

// The recorded frames of the calling thread, innermost first.
std::vector<const Method*> CaptureShadowStack();
// The same frames in place, outermost first, without a copy; valid while the
// stack does not change.
inline std::span<const Method* const> RecordedShadowFrames()
{
    const ShadowStack& s = t_ShadowStack;
    return {s.frames, static_cast<std::size_t>(std::min(s.depth, ShadowStack::kCapacity))};
}
} // namespace ScriptRuntime
