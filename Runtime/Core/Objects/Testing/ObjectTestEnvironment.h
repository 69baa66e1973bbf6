#pragma once
// Test support for every module that makes engine objects: runs the engine's
// class start-up once per test process and destroys, after each test, the
// objects that test left behind. A module's Tests/main.cpp does:
//
//   int main(int argc, char** argv)
//   {
//       ObjectTestStartup startup;
//       startup.classes = {MakeClassImplementation<Ruvov::GameObject>(...)};
//       return RunObjectTests(argc, argv, startup);
//   }
//
// and its CMakeLists passes NO_TEST_MAIN.
#include <gtest/gtest.h>

#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"

class ObjectTestEnvironment : public ::testing::Environment
{
public:
    explicit ObjectTestEnvironment(ObjectTestStartup startup) : m_Startup(std::move(startup)) {}
    void SetUp() override { StartObjectTestEnvironment(m_Startup); }
    void TearDown() override { StopObjectTestEnvironment(); }

private:
    ObjectTestStartup m_Startup;
};

class ObjectCleanupListener : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override { m_Before = SnapshotLoadedObjects(); }
    void OnTestEnd(const ::testing::TestInfo&) override { DestroyObjectsNotIn(m_Before); }

private:
    std::vector<int> m_Before;
};

inline int RunObjectTests(int argc, char** argv, ObjectTestStartup startup = {})
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ObjectTestEnvironment(std::move(startup)));
    ::testing::UnitTest::GetInstance()->listeners().Append(new ObjectCleanupListener);
    return RUN_ALL_TESTS();
}
