/*
 * Pins the class with ID 109 as a TextAsset subclass that adds nothing to the serialized form.
 * Objects come from the object factory by class ID, and equality is judged on the bytes they
 * write.
 */
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/SerializedFile/MemorySerialization.h"
#include "Runtime/Shaders/CGProgram.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemTextAsset, kCreateObjectDefault));
}

std::vector<uint8_t> Serialize(Object& object)
{
    DynamicArray<uint8_t> data;
    WriteObjectToVector(object, data);
    return std::vector<uint8_t>(data.begin(), data.end());
}
} // namespace

TEST(CGProgram, IsATextAssetUnderClass109)
{
    const Object::RTTI* rtti = Object::ClassIDToRTTI(109);
    ASSERT_NE(rtti, nullptr);
    EXPECT_EQ(rtti->className, "CGProgram");
    EXPECT_EQ(Object::GetSuperClassID(109), TextAsset::kClassID);
    CGProgram* program = Produce<CGProgram>();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->GetClassID(), 109);
    EXPECT_TRUE(program->GetScriptClassName().empty());
}

TEST(CGProgram, SerializesExactlyAsATextAsset)
{
    CGProgram* program = Produce<CGProgram>();
    TextAsset* text = Produce<TextAsset>();
    ASSERT_NE(program, nullptr);
    ASSERT_NE(text, nullptr);
    // The cast gives the braced list one element type, which the loop needs to deduce it. Both
    // objects get the same three values, so a difference in the bytes could come only from the
    // class.
    for (TextAsset* asset : {static_cast<TextAsset*>(program), text})
    {
        asset->SetName("prog");
        asset->SetScript(EngineString("GLSLPROGRAM"));
        asset->SetPathName("Assets/prog.cg");
    }
    EXPECT_EQ(Serialize(*program), Serialize(*text));
}
