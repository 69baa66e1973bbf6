#include "Platform/ScriptRuntime/ShadowStack.h"
#include <algorithm>

namespace ScriptRuntime
{
constinit thread_local ShadowStack t_ShadowStack{};

std::vector<const Method*> CaptureShadowStack()
{
    const ShadowStack& s = t_ShadowStack;
    int recorded = std::min(s.depth, ShadowStack::kCapacity);
    std::vector<const Method*> frames(s.frames, s.frames + recorded);
    std::reverse(frames.begin(), frames.end());
    return frames;
}
} // namespace ScriptRuntime
