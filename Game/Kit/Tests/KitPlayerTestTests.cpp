// The kit's player fixtures when their bundle cannot be built: the test
// fails with the builder's own message and the process goes on, also for a
// fixture whose SetUp goes on into the engine after the kit's.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Platform/Application/Testing/TempFolder.h"

namespace
{
// A services bundle whose first scene the builder cannot read. Run only by
// the test below, in a process of its own.
class KitPlayerTestUnbuilt : public ServicesPlayerTest
{
protected:
    std::string FirstScene() const override { return R"({"objects": [ not a scene)"; }
};

TEST_F(KitPlayerTestUnbuilt, DISABLED_Boots) {}

TEST(KitPlayerTestStop, ABundleThatCannotBeBuiltFailsTheTestWithTheBuildersMessage)
{
    char program[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", program, sizeof program - 1), 0);
    const TempFolder folder;
    const std::string out = folder / "out.txt";
    // The child runs the fixture alone, whatever shard or filter this run has.
    const std::string command = "env -u GTEST_FILTER -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX -u GTEST_OUTPUT '" +
                                std::string(program) +
                                "' --gtest_also_run_disabled_tests --gtest_filter=KitPlayerTestUnbuilt.* > '" + out +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    const std::string console = text.str();
    ASSERT_TRUE(WIFEXITED(status)) << "the fixture crashed\n" << console;
    EXPECT_EQ(WEXITSTATUS(status), 1) << console;
    EXPECT_NE(console.find("[  FAILED  ] KitPlayerTestUnbuilt.DISABLED_Boots"), std::string::npos) << console;
    EXPECT_NE(console.find("the test bundle could not be written"), std::string::npos) << console;
    EXPECT_NE(console.find("bundle_builder: Scenes/Kit.json: malformed JSON"), std::string::npos) << "the builder's message\n" << console;
}
} // namespace
