/*
 * Checks the built class registry against the engine class table and pins down how it treats
 * unknown, abstract, placeholder and late classes. The tests share one registry that was built at
 * start-up, so they mostly read it or make registrations that must be refused. The last test is
 * different: it adds a callback record and runs the initialize callbacks again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/Tests/TestClasses.h"

namespace
{
// Derivation as the table itself says it, walking base IDs.
bool TableDerives(int derived, int base)
{
    // The class itself is tested first, so each class with a row derives from itself. For 224 and
    // base 4 the first row is 224, its base row is 4, and the answer is true. The walk ends when a
    // base ID has no row.
    for (const ClassTableRow* row = FindEngineClassRow(derived); row != nullptr; row = FindEngineClassRow(row->baseClassID))
        if (row->classID == base)
            return true;
    return false;
}
} // namespace

TEST(ClassRegistry, EveryTableRowIsRegisteredWithItsNameBaseAndAbstractFlag)
{
    for (const ClassTableRow& row : GetEngineClassTable())
    {
        const Object::RTTI* rtti = Object::ClassIDToRTTI(row.classID);
        ASSERT_NE(rtti, nullptr) << row.name;
        EXPECT_EQ(rtti->className, row.name);
        EXPECT_EQ(rtti->isAbstract, row.isAbstract) << row.name;
        // A negative base ID in the table is compared as 0, because GetSuperClassID answers 0 for
        // a class without a base.
        EXPECT_EQ(Object::GetSuperClassID(row.classID), std::max(row.baseClassID, 0)) << row.name;
        EXPECT_EQ(Object::StringToClassID(row.name), row.classID);
    }
}

TEST(ClassRegistry, DerivationMatrixMatchesTheTableForEveryPair)
{
    // An independent check of the matrix: each answer is compared with a plain walk up the table,
    // and the first wrong pair ends the test.
    for (const ClassTableRow& derived : GetEngineClassTable())
        for (const ClassTableRow& base : GetEngineClassTable())
            ASSERT_EQ(IsDerivedFromClassID(derived.classID, base.classID), TableDerives(derived.classID, base.classID))
                << derived.name << " from " << base.name;
}

TEST(ClassRegistry, ScriptBehaviourDerivesFromItsChainOnly)
{
    std::vector<int> bases;
    for (int base = 0; base < kMaxClassID; ++base)
        if (IsDerivedFromClassID(114, base))
            bases.push_back(base);
    // The loop runs upwards, so the IDs come in ascending order. The list includes 114 itself.
    EXPECT_EQ(bases, (std::vector<int>{0, 2, 8, 18, 114}));
}

TEST(ClassRegistry, DerivationGuardsIDsOutsideTheMatrixAndUnregisteredOnes)
{
    // These lie on both sides of the valid range 0-235; 236 is the first ID above it.
    for (int id : {-1, -2, 236, 237, 4095, 1 << 20})
    {
        EXPECT_FALSE(IsDerivedFromClassID(id, 0)) << id;
        EXPECT_FALSE(IsDerivedFromClassID(0, id)) << id;
    }
    EXPECT_FALSE(IsDerivedFromClassID(7, 7)); // no class 7
    EXPECT_FALSE(IsDerivedFromClassID(7, 0));
}

TEST(ClassRegistry, FindAllDerivedComponentsSkipsAbstractOnesOnRequest)
{
    std::vector<int> concrete;
    Object::FindAllDerivedClasses(2, concrete, true);
    EXPECT_TRUE(std::is_sorted(concrete.begin(), concrete.end()));
    // Class 8 does appear in the unfiltered list further down, so its absence here is due to the
    // abstract filter.
    EXPECT_EQ(std::count(concrete.begin(), concrete.end(), 8), 0);
    EXPECT_EQ(std::count(concrete.begin(), concrete.end(), 25), 0);
    // The queried class 2 belongs to its own result. A count of exactly 1 also rules out
    // duplicates.
    for (int id : {2, 4, 20, 114, 224, 235})
        EXPECT_EQ(std::count(concrete.begin(), concrete.end(), id), 1) << id;
    for (int id : concrete)
        EXPECT_FALSE(Object::ClassIDToRTTI(id)->isAbstract);

    std::vector<int> all;
    Object::FindAllDerivedClasses(2, all, false);
    EXPECT_EQ(std::count(all.begin(), all.end(), 8), 1);
    EXPECT_GT(all.size(), concrete.size());
}

TEST(ClassRegistry, LookupsOfUnknownClasses)
{
    EXPECT_EQ(Object::StringToClassID("Transform"), 4);
    EXPECT_EQ(Object::StringToClassID(std::string("RectTransform")), 224);
    EXPECT_EQ(Object::StringToClassID("NoSuchClass"), -1);
    EXPECT_EQ(Object::StringToClassID(static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(Object::GetSuperClassID(224), 4);
    EXPECT_EQ(Object::GetSuperClassID(0), 0);
    // The root and an unknown class both answer 0, so GetSuperClassID cannot tell them apart; the
    // null RTTI below can.
    EXPECT_EQ(Object::GetSuperClassID(7), 0);
    EXPECT_EQ(Object::ClassIDToRTTI(7), nullptr);
    EXPECT_EQ(Object::ClassIDToString(7), "");
    EXPECT_EQ(Object::ClassIDToString(-5), "");
    EXPECT_EQ(Object::ClassIDToRTTI(0)->base, nullptr);
    EXPECT_EQ(Object::ClassIDToRTTI(0)->produce, nullptr);
}

TEST(ClassRegistry, RealClassesReplacePlaceholdersWhichCannotBeProduced)
{
    EXPECT_NE(Object::ClassIDToRTTI(TestRenderSettings::kClassID)->produce, nullptr);
    EXPECT_EQ(Object::ClassIDToRTTI(TestRenderSettings::kClassID)->size, int(sizeof(TestRenderSettings)));
    // A placeholder still has an RTTI entry, so a non-null entry alone does not mean the class can
    // be made.
    EXPECT_EQ(Object::ClassIDToRTTI(20)->produce, nullptr); // Camera: its module is not linked
    Object* settings = Object::Produce(TestRenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetClassID(), 104);
    EXPECT_TRUE(settings->IsDerivedFrom(LevelGameManager::kClassID));
}

TEST(ClassRegistry, SecondAndLateImplementationsAreRefused)
{
    LogCapture log;
    // Start-up already registered an implementation for class 78, so this one is a duplicate.
    EXPECT_FALSE(RegisterClassImplementation(MakeClassImplementation<TestTagManager>()));
    EXPECT_EQ(log.CountContaining("ClassID: 78 has two implementations"), 1u);
    // Class 7 has no earlier implementation to clash with, so this refusal comes from the registry
    // being built already.
    EXPECT_FALSE(RegisterClassImplementation(ClassImplementation{7, &EditorExtension::RegisterClass}));
    EXPECT_EQ(log.CountContaining("ClassID: 7 cannot be registered after the class registry was built"), 1u);
    EXPECT_FALSE(RegisterClassImplementation(ClassImplementation{300, &EditorExtension::RegisterClass}));
    EXPECT_EQ(Object::ClassIDToRTTI(7), nullptr);

    Object::RegisterClass(236, 0, "TooHigh", 8, nullptr, false);
    EXPECT_EQ(log.CountContaining("Class TooHigh has the class ID 236; class IDs lie in 0-235"), 1u);
    EXPECT_EQ(Object::ClassIDToRTTI(236), nullptr);
    Object::RegisterClass(7, 0, "Late", 8, nullptr, false); // after the matrix: refused
    EXPECT_EQ(Object::ClassIDToRTTI(7), nullptr);
    // Had this been accepted, the name of class 4 would change, which the next check would show.
    Object::RegisterClass(4, 0, "NotTransform", 8, nullptr, false); // re-registration: ignored silently
    EXPECT_EQ(Object::ClassIDToString(4), "Transform");
}

TEST(ClassRegistry, StartUpRanTheClassCallbacksOnce)
{
    // Only a lower bound, since the callback test below runs CallInitializeClass again and may
    // come first. Nothing here repeats the post-initialize pass, so its count is exact.
    EXPECT_GE(TestClassCallbackLog::initializeCalls, 1);
    EXPECT_EQ(TestClassCallbackLog::postInitializeCalls, 1);
}

namespace
{
// The callbacks are lambdas without captures, which can only change variables with static storage
// such as these.
int gFirstCalls = 0;
int gSecondCalls = 0;
} // namespace

TEST(ClassRegistry, SecondCallbackRecordForOneClassLogsOnceAndWins)
{
    LogCapture log;
    RegisterInitializeClassCallbacks(10, nullptr, [] { ++gFirstCalls; }, nullptr, nullptr);
    EXPECT_EQ(log.Count(), 0u);
    RegisterInitializeClassCallbacks(10, nullptr, [] { ++gSecondCalls; }, nullptr, nullptr);
    EXPECT_EQ(log.CountContaining("ClassID: 10 is already registered. ClassID's have to be unique"), 1u);
    // Runs the pass again with both records made. Only the second counter moves, so the later
    // record replaced the first instead of joining it.
    Object::CallInitializeClass();
    EXPECT_EQ(gFirstCalls, 0);
    EXPECT_EQ(gSecondCalls, 1);
}
