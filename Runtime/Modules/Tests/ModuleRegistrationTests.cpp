#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Modules/ModuleRegistration.h"

namespace
{
std::vector<std::string> gModuleSteps;

template<char Id> void ClassStep() { gModuleSteps.push_back(std::string("classes ") + Id); }
template<char Id> void CallStep() { gModuleSteps.push_back(std::string("calls ") + Id); }

void FillThreeModules(ModuleTable& table)
{
    gModuleSteps.push_back("fill");
    table.Register({&ClassStep<'a'>, &CallStep<'a'>});
    table.Register({nullptr, &CallStep<'b'>});
    table.Register({&ClassStep<'c'>, nullptr});
}
} // namespace

TEST(ModuleTableTest, WhicheverStepRunsFirstFillsTheTableOnce)
{
    for (bool classesFirst : {true, false})
    {
        gModuleSteps.clear();
        ModuleTable table(&FillThreeModules);
        if (classesFirst)
        {
            table.InitializeModules();
            table.RegisterModuleInternalCalls();
        }
        else
        {
            table.RegisterModuleInternalCalls();
            table.InitializeModules();
        }
        const std::vector<std::string> classes{"classes a", "classes c"};
        const std::vector<std::string> calls{"calls a", "calls b"};
        std::vector<std::string> expected{"fill"};
        for (const auto& part : classesFirst ? std::vector{classes, calls} : std::vector{calls, classes})
            expected.insert(expected.end(), part.begin(), part.end());
        EXPECT_EQ(gModuleSteps, expected) << classesFirst;
        EXPECT_EQ(table.GetCount(), 3);
    }
}

TEST(ModuleTableTest, AnEighthModuleIsRefusedWithAnError)
{
    ModuleTable table(nullptr);
    for (int i = 0; i < ModuleTable::kCapacity; ++i)
        EXPECT_TRUE(table.Register({&ClassStep<'x'>, nullptr}));
    LogCapture capture;
    EXPECT_FALSE(table.Register({&ClassStep<'y'>, nullptr}));
    EXPECT_EQ(capture.CountContaining("The module table is full"), 1u);
    EXPECT_EQ(table.GetCount(), ModuleTable::kCapacity);
    gModuleSteps.clear();
    table.InitializeModules();
    EXPECT_EQ(gModuleSteps, std::vector<std::string>(7, "classes x"));
}

TEST(ModuleTableTest, TheProgramRegistersItsSevenModulesWithoutError)
{
    LogCapture capture;
    ModuleTable table(&RegisterStaticallyLinkedModules);
    table.RegisterModuleInternalCalls();
    table.InitializeModules();
    EXPECT_EQ(table.GetCount(), 7);
    EXPECT_TRUE(capture.Prints().empty());
}
