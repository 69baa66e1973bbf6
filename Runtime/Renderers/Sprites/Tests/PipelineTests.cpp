/*
 * Checks that a pipeline component writes nothing beyond the reference to its game object, by
 * comparing bytes, reading them into a second object and looking at the type tree.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Renderers/Sprites/Pipeline.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"

TEST(PipelineTest, ItsStoredFormIsItsGameObjectAlone)
{
    Ruvov::GameObject* gameObject = MakeGameObject("pipeline");
    auto* pipeline =
        static_cast<Pipeline*>(Object::Produce(Pipeline::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    pipeline->Reset();
    gameObject->AttachComponent(*pipeline);
    EXPECT_EQ(Pipeline::kClassID, pipeline->GetClassID());

    const Bytes bytes = WriteObject(*pipeline);
    // The instance ID fills the first four bytes and the other four stay zero.
    Bytes expected(8, 0);
    const int id = gameObject->GetInstanceID();
    std::memcpy(expected.data(), &id, 4);
    EXPECT_EQ(expected, bytes);

    // Not attached to a game object, so the reference it writes back can only come from the bytes
    // read.
    auto* read = static_cast<Pipeline*>(Object::Produce(Pipeline::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    const ReadResult result = ReadObject(*read, bytes);
    EXPECT_EQ(8u, result.end);
    EXPECT_EQ(bytes, WriteObject(*read));

    TypeTree tree;
    GenerateTypeTree(*read, tree);
    EXPECT_STREQ("Pipeline", tree.m_Type.c_str());
    ASSERT_EQ(1u, tree.m_Children.size());
    EXPECT_STREQ("m_GameObject", tree.m_Children.front().m_Name.c_str());
}
