/*
 * Exercises the shared registry of renamed fields, which maps a class and its current field name
 * to the set of old names. Registrations from all cases add to the same registry and a lookup
 * gives null where nothing was registered, so the cases use different class names to stay apart.
 */
#include "Runtime/Core/Serialize/FieldRenames.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

TEST(FieldRenames, RepeatedRenameIsKeptOnceAndKeysCompareByContent)
{
    RegisterFieldRename("Projector", "m_IsOrthoGraphic", "m_Orthographic");
    RegisterFieldRename("Projector", "m_IsOrthoGraphic", "m_Orthographic");
    std::string className = "Projector";   // another copy of the same text
    std::string oldName = "m_IsOrthoGraphic";
    // These c_str() pointers differ from the literals' addresses, so this call adds nothing only
    // if keys and names compare by text.
    RegisterFieldRename(className.c_str(), oldName.c_str(), "m_Orthographic");
    RegisterFieldRename("Projector", "m_OrthoGraphic", "m_Orthographic");

    const FieldRenameSet* names = FindOldFieldNames("Projector", "m_Orthographic");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(std::vector<std::string>(names->begin(), names->end()),
              (std::vector<std::string>{"m_IsOrthoGraphic", "m_OrthoGraphic"}));
    EXPECT_EQ(FindOldFieldNames("Camera", "m_Orthographic"), nullptr);
    EXPECT_EQ(FindOldFieldNames("Projector", "m_OrthographicSize"), nullptr);
}

// Script classes' old names are registered from loading threads at once.
TEST(FieldRenames, RegistrationsFromSeveralThreadsAreAllKept)
{
    constexpr int kThreads = 4;
    constexpr int kFields = 500;
    // The registry keeps the names' pointers: they must outlive it.
    static std::vector<std::vector<std::string>> names(kThreads);
    // All names are built before any thread starts: growing a vector later could move the strings
    // and change the pointers already registered.
    for (int t = 0; t < kThreads; ++t)
        for (int f = 0; f < kFields; ++f)
            names[t].push_back("m_Field" + std::to_string(t) + "_" + std::to_string(f));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (const std::string& name : names[t])
                RegisterFieldRename("ThreadedRenames", "m_Old", name.c_str());
        });
    for (std::thread& thread : threads)
        thread.join();
    for (const std::vector<std::string>& ofThread : names)
        for (const std::string& name : ofThread)
        {
            const FieldRenameSet* found = FindOldFieldNames("ThreadedRenames", name.c_str());
            ASSERT_NE(found, nullptr) << name;
            // Each new name was registered once, so it has the one old name m_Old; a lost
            // registration would show as null above.
            EXPECT_EQ(found->size(), 1u);
        }
}
