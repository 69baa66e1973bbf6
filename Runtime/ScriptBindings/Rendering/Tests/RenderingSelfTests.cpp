// Every script-side slot of this area resolves to a registered native of
// the same signature.
#include "Runtime/ScriptBindings/Rendering/Tests/RenderingTestSupport.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace RenderingTests
{
using RenderingSelfTest = RenderingTest;

TEST_F(RenderingSelfTest, EverySlotResolves)
{
    const std::vector<std::string> failures = DivivUvozev::CheckRenderingInternalCalls();
    std::string all;
    for (const std::string& failure : failures)
        all += failure + "\n";
    EXPECT_EQ(all, "");
    // And the whole program's self-test includes them.
    EXPECT_EQ(CheckAllInternalCalls().size(), failures.size());
}
} // namespace RenderingTests
