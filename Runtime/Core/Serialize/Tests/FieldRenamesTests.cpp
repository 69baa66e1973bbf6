#include "Runtime/Core/Serialize/FieldRenames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FieldRenames, RepeatedRenameIsKeptOnceAndKeysCompareByContent)
{
    RegisterFieldRename("Projector", "m_IsOrthoGraphic", "m_Orthographic");
    RegisterFieldRename("Projector", "m_IsOrthoGraphic", "m_Orthographic");
    std::string className = "Projector";   // another copy of the same text
    std::string oldName = "m_IsOrthoGraphic";
    RegisterFieldRename(className.c_str(), oldName.c_str(), "m_Orthographic");
    RegisterFieldRename("Projector", "m_OrthoGraphic", "m_Orthographic");

    const FieldRenameSet* names = FindOldFieldNames("Projector", "m_Orthographic");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(std::vector<std::string>(names->begin(), names->end()),
              (std::vector<std::string>{"m_IsOrthoGraphic", "m_OrthoGraphic"}));
    EXPECT_EQ(FindOldFieldNames("Camera", "m_Orthographic"), nullptr);
    EXPECT_EQ(FindOldFieldNames("Projector", "m_OrthographicSize"), nullptr);
}
