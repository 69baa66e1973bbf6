// Objects filled from JSON store exactly the bytes of the same object set
// up from code: strings and their padding, grown and shrunk arrays, bools
// in byte fields, nested structures.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/SerializedFile/MemorySerialization.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"
#include "Tools/BundleBuilder/FieldValues.h"
#include "Tools/BundleBuilder/ObjectFiller.h"

#include <gtest/gtest.h>

namespace
{
// Builds an object, changes it through JSON with FillObject, and compares its serialized bytes
// with those of a second object of the same class changed by plain assignments. Both start from
// the same reset state, so a byte that differs comes from the filling and not from a default.
// Because whole objects are compared, fields the JSON leaves out are checked too. The fault tests
// have no second object: they expect a ContentError, either from a value of the wrong kind or from
// stored bytes that end too early.
template<class T> T* MakeFillerObject()
{
    // The cast is unchecked and relies on T::kClassID producing a T. The caller owns the object
    // and ends it with DestroySingleObject.
    auto* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

std::vector<std::uint8_t> StoredBytes(Object& object)
{
    DynamicArray<std::uint8_t> bytes;
    WriteObjectToVector(object, bytes);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

FieldContext FillerContext()
{
    FieldContext context;
    context.where = ContentLocation{"Test.json", "thing", ""};
    // No JSON in these tests holds a reference, so any call here is unexpected and surfaces as a
    // ContentError naming the field.
    context.resolve = [](const std::string& id, const std::string& field) -> ResolvedReference {
        throw ContentError(ContentLocation{"Test.json", "thing", field}, "no object has the id \"" + id + "\"");
    };
    return context;
}
} // namespace

TEST(ObjectFiller, StringsAndTheirPaddingMatchTheObjectSetFromCode)
{
    auto* filled = MakeFillerObject<BuildSettings>();
    // Lengths 1, 5 and 0 cover strings that end off a four-byte boundary and one with no
    // characters at all.
    FillObject(*filled,
               nlohmann::json::parse(R"({"levels": ["a", "bcdef", ""], "hasShadows": false, "m_Version": "2.0.1"})"),
               FillerContext());
    auto* coded = MakeFillerObject<BuildSettings>();
    coded->levels = {"a", "bcdef", ""};
    coded->hasShadows = false;
    coded->m_Version = "2.0.1";
    EXPECT_EQ(StoredBytes(*coded), StoredBytes(*filled));
    EXPECT_EQ(coded->levels, filled->levels);
    DestroySingleObject(filled);
    DestroySingleObject(coded);
}

TEST(ObjectFiller, ShorterArraysKeepTheStoredLeadingElementsAndLongerOnesStartFromZero)
{
    auto* filled = MakeFillerObject<QualitySettings>();
    FillObject(*filled, nlohmann::json::parse(R"({"m_CurrentQuality": 0, "m_QualitySettings": [{"name": "Only"}]})"),
               FillerContext());
    auto* coded = MakeFillerObject<QualitySettings>();
    // resize(1) keeps the first default element and only its name changes, so equal bytes show
    // that the filler left that element's other fields as they were stored.
    coded->m_QualitySettings.resize(1);
    coded->m_QualitySettings[0].name = "Only";
    coded->m_CurrentQuality = 0;
    EXPECT_EQ(StoredBytes(*coded), StoredBytes(*filled));

    // Works on the result of the first fill, growing one element to two. The empty {} leaves
    // element 0 alone, so it is still "Only"; element 1 has nothing stored before it, so shadows,
    // which is not given, reads 0.
    FillObject(*filled, nlohmann::json::parse(R"({"m_QualitySettings": [{}, {"name": "New", "pixelLightCount": 3}]})"),
               FillerContext());
    ASSERT_EQ(2u, filled->m_QualitySettings.size());
    EXPECT_EQ("Only", filled->m_QualitySettings[0].name);
    EXPECT_EQ("New", filled->m_QualitySettings[1].name);
    EXPECT_EQ(3, filled->m_QualitySettings[1].pixelLightCount);
    EXPECT_EQ(0, filled->m_QualitySettings[1].shadows);
    DestroySingleObject(filled);
    DestroySingleObject(coded);
}

TEST(ObjectFiller, ByteFlagsTakeBooleansAndStructuresTakeSomeOfTheirFields)
{
    auto* filled = MakeFillerObject<Camera>();
    // Only width is given, so x, y and height of the rect must keep their stored values. The mask
    // value 6 sets bits 1 and 2.
    FillObject(*filled,
               nlohmann::json::parse(
                   R"({"m_Enabled": false, "m_NormalizedViewPortRect": {"width": 0.5}, "m_CullingMask": {"m_Bits": 6}})"),
               FillerContext());
    auto* coded = MakeFillerObject<Camera>();
    coded->SetEnabled(false);
    coded->m_NormalizedViewPortRect.width = 0.5f;
    coded->m_CullingMask.m_Bits = 6;
    EXPECT_EQ(StoredBytes(*coded), StoredBytes(*filled));
    EXPECT_FALSE(filled->GetEnabled());
    DestroySingleObject(filled);
    DestroySingleObject(coded);
}

TEST(ObjectFiller, AFaultNamesTheFieldPathInsideArrays)
{
    auto* settings = MakeFillerObject<QualitySettings>();
    try
    {
        // 1.5 is no whole number, so the second element faults. Indexes in the reported path count
        // from zero, hence [1].
        FillObject(*settings, nlohmann::json::parse(R"({"m_QualitySettings": [{}, {"pixelLightCount": 1.5}]})"),
                   FillerContext());
        FAIL();
    }
    catch (const ContentError& error)
    {
        // The field is the full path down to the value, while the object name is the one
        // FillerContext put into the context.
        EXPECT_EQ("m_QualitySettings[1].pixelLightCount", error.GetLocation().field);
        EXPECT_EQ("thing", error.GetLocation().object);
    }
    DestroySingleObject(settings);
}

TEST(ObjectFiller, KeptAndDroppedCharacterRunsMatchTheObjectSetFromCode)
{
    auto* filled = MakeFillerObject<BuildSettings>();
    // Level lengths 5, 12 and 1 become a single 4, so whatever is stored behind them moves, and
    // the version must still come out whole.
    filled->levels = {"first", "second level", "x"};
    filled->m_Version = "1.2.3";
    // The version's characters kept, the last two levels' dropped.
    FillObject(*filled, nlohmann::json::parse(R"({"levels": ["only"]})"), FillerContext());
    auto* coded = MakeFillerObject<BuildSettings>();
    coded->levels = {"only"};
    coded->m_Version = "1.2.3";
    EXPECT_EQ(StoredBytes(*coded), StoredBytes(*filled));
    EXPECT_EQ("1.2.3", filled->m_Version);
    DestroySingleObject(filled);
    DestroySingleObject(coded);
}

TEST(ObjectFiller, AStoredFormCutInsideACharacterRunIsAFault)
{
    auto* settings = MakeFillerObject<BuildSettings>();
    settings->levels = {"a level name long enough to cut"};
    TypeTree tree;
    GenerateTypeTree(*settings, tree);
    std::vector<std::uint8_t> stored = StoredBytes(*settings);
    // Keep the count and the name's length and a few of its characters.
    stored.resize(12);
    // Twelve bytes are 4 for the count, 4 for the length and 4 of the name's 31 characters. Even
    // {}, which sets nothing, must throw, so the cut has to be noticed while reading past fields
    // that nobody asked to change.
    for (const char* fields : {"{}", R"({"hasShadows": true})"})
        EXPECT_THROW(ApplyFieldValues(tree, stored, nlohmann::json::parse(fields), FillerContext()), ContentError)
            << fields;
    DestroySingleObject(settings);
}
