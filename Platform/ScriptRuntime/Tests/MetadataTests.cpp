/*
 * Checks the metadata that describes script classes: fields with offsets and type codes, enums,
 * attributes, class relations, images, generic and array classes, and type objects. ClassOf leads
 * from a C++ type to its Class, and most tests compare Class pointers directly, which works
 * because a class is described once and shared. One test makes that first description happen on
 * several threads at once, and the last registers interfaces in an image of its own.
 */
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <vector>
#include "Platform/ScriptRuntime/Disposable.h"
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/Tests/TestClasses.h"
#include "Platform/ScriptRuntime/Threads.h"
#include "Platform/ScriptRuntime/TypeObject.h"

using namespace ScriptRuntime;
using Fixture::Fields;

namespace
{
class MetadataTest : public ::testing::Test
{
protected:
    void SetUp() override { Fixture::TestImage(); }
};

const Field& FieldNamed(Class* c, const char* name)
{
    const Field* f = c->FindField(name);
    EXPECT_NE(f, nullptr) << name;
    return *f;
}
} // namespace

TEST_F(MetadataTest, FieldsKeepDeclarationOrderAndRealOffsets)
{
    Class* c = ClassOf<Fields>();
    std::vector<std::string> names;
    // The list is compared in order, so moving a field within the registration counts as a change
    // even if its name and offset stay right.
    for (const Field& f : c->fields)
        names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"flag", "count", "ratio", "precise", "label", "node", "point", "mood",
                                               "wide", "numbers", "list", "anything", "cached", "secret"}));
    Ref<Fields> object = MakeRef<Fields>();
    auto* base = reinterpret_cast<unsigned char*>(object.Get());
    // Offsets count bytes from the start of the object, header included, so adding one to the
    // object's address must land on the C++ member.
    EXPECT_EQ(base + FieldNamed(c, "count").offset, reinterpret_cast<unsigned char*>(&object->count));
    EXPECT_EQ(base + FieldNamed(c, "label").offset, reinterpret_cast<unsigned char*>(&object->label));
    EXPECT_GE(FieldNamed(c, "flag").offset, static_cast<int32_t>(kObjectHeaderSize));
    // Value-type field offsets count the header as well.
    EXPECT_EQ(FieldNamed(ClassOf<Fixture::Point>(), "y").offset, static_cast<int32_t>(kObjectHeaderSize + 4));
}

TEST_F(MetadataTest, TypeCodesOfFieldTypes)
{
    struct Case
    {
        const char* field;
        int code;
    };
    // An enum field reports the value-type code and not that of its underlying integer, which is
    // found through enumBase. String and Object have codes of their own, apart from other classes.
    const Case cases[] = {
        {"flag", kTypeBoolean}, {"count", kTypeInt32}, {"ratio", kTypeSingle}, {"precise", kTypeDouble},
        {"label", kTypeString}, {"node", kTypeClass}, {"point", kTypeValueType}, {"mood", kTypeValueType},
        {"numbers", kTypeSZArray}, {"list", kTypeGenericInstance}, {"anything", kTypeObject},
        {"cached", kTypeIntPtr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldNamed(ClassOf<Fields>(), c.field).type->code, c.code) << c.field;
}

TEST_F(MetadataTest, EnumsKnowTheirBaseType)
{
    Class* mood = ClassOf<Fixture::Mood>();
    EXPECT_TRUE(mood->isEnum);
    EXPECT_TRUE(mood->valueType);
    EXPECT_EQ(mood->enumBase->code, kTypeInt32);
    EXPECT_EQ(ClassOf<Fixture::Wide>()->enumBase->code, kTypeInt64);
    EXPECT_EQ(mood->parent->name, "Enum");
    // enumBase is null for an ordinary value type, so test isEnum or the pointer before reading
    // through it.
    EXPECT_EQ(ClassOf<Fixture::Point>()->enumBase, nullptr);
}

TEST_F(MetadataTest, AttributesAndFlags)
{
    Class* c = ClassOf<Fields>();
    EXPECT_TRUE(FieldNamed(c, "label").HasAttribute(ClassOf<Fixture::SerializeMarker>()));
    // The label carries a SerializeMarker; asking for its base class Attribute finds it too, so
    // the query accepts subclasses of the given class.
    EXPECT_TRUE(FieldNamed(c, "label").HasAttribute(ClassOf<System::Attribute>()));
    EXPECT_FALSE(FieldNamed(c, "node").HasAttribute(ClassOf<Fixture::SerializeMarker>()));
    // The access level shares the flags word with other bits, so it is masked out before
    // comparing. The next check compares the whole word and so also rules out further flags on
    // "secret".
    EXPECT_EQ(FieldNamed(c, "count").flags & kFieldAccessMask, kFieldPublic);
    EXPECT_EQ(FieldNamed(c, "secret").flags, kFieldPrivate | kFieldNotSerialized);
    EXPECT_TRUE(c->flags & kClassSerializable);
    EXPECT_TRUE(ClassOf<System::Collections::IEnumerator>()->IsInterface());
    EXPECT_TRUE(ClassOf<System::IDisposable>()->IsInterface());
}

TEST_F(MetadataTest, ClassRelations)
{
    Class* derived = ClassOf<Fixture::Derived>();
    EXPECT_TRUE(derived->IsSubclassOf(ClassOf<Fixture::Base>()));
    // A class counts as a subclass of itself, so code that needs a strict relation must compare
    // the pointers as well.
    EXPECT_TRUE(derived->IsSubclassOf(derived));
    EXPECT_TRUE(derived->IsSubclassOf(ClassOf<System::Object>()));
    EXPECT_FALSE(ClassOf<Fixture::Base>()->IsSubclassOf(derived));
    // Interfaces count as well, so the relation is wider than the parent chain.
    EXPECT_TRUE(ClassOf<CoroutineEnumerator>()->IsSubclassOf(ClassOf<System::Collections::IEnumerator>()));
    EXPECT_TRUE(ClassOf<System::ArrayOf<int>>()->IsSubclassOf(ClassOf<System::Array>()));
    EXPECT_EQ(ClassOf<System::Object>()->parent, nullptr);
}

TEST_F(MetadataTest, ImagesFindClassesExactly)
{
    Image& core = CoreImage();
    EXPECT_EQ(core.FindClass("System", "Int32"), ClassOf<int32_t>());
    EXPECT_EQ(core.FindClass("System", "IDisposable"), ClassOf<System::IDisposable>());
    EXPECT_EQ(core.FindClass("System.Security", "SecurityException"), ClassOf<System::Security::SecurityException>());
    // Names are case-sensitive, and an unknown name gives null instead of raising.
    EXPECT_EQ(core.FindClass("System", "int32"), nullptr);
    EXPECT_EQ(OpenAssembly("Tests"), &Fixture::TestImage());
    // The ".dll" ending is accepted for an image registered as "Tests", but ".exe" is not
    // stripped.
    EXPECT_EQ(OpenAssembly("Tests.dll"), &Fixture::TestImage());
    EXPECT_EQ(OpenAssembly("Tests.exe"), nullptr);
    ASSERT_NE(OpenAssembly(kEngineLibraryName), nullptr);
    // The position in the list is part of the contract: the core image comes first and the engine
    // library second.
    EXPECT_EQ(Images()[0], &core);
    EXPECT_EQ(Images()[1]->name, kEngineLibraryName);
}

TEST_F(MetadataTest, GenericListInstancesShareTheDefinitionName)
{
    Class* list = ClassOf<System::Collections::Generic::List<float>>();
    // The short name is that of the generic definition and the same for each element type;
    // FullName adds the arguments and tells the instances apart.
    EXPECT_EQ(list->name, "List`1");
    EXPECT_EQ(list->image, &CoreImage());
    // Guards the index below, which would otherwise read past the end of the field list.
    ASSERT_GE(list->fields.size(), 2u);
    EXPECT_EQ(list->fields[1].name, "_items");
    EXPECT_EQ(list->fields[1].type->klass, ClassOf<System::ArrayOf<float>>());
    EXPECT_EQ(list->FullName(), "System.Collections.Generic.List`1<System.Single>");
    EXPECT_EQ(ClassOf<System::ArrayOf<Ref<Fixture::Node>>>()->FullName(), "Fixture.Node[]");
    EXPECT_EQ(ClassOf<int>()->ArrayClass(2)->FullName(), "System.Int32[,]");
    // A repeated request gives the same Class, so array classes can be compared by pointer like
    // the others.
    EXPECT_EQ(ClassOf<int>()->ArrayClass(2), ClassOf<int>()->ArrayClass(2));
}

TEST_F(MetadataTest, TypeObjectsAreOnePerClass)
{
    System::Type* t = System::TypeObjectOf(ClassOf<Fields>());
    EXPECT_EQ(t, System::TypeObjectOf(ClassOf<Fields>()));
    EXPECT_EQ(t->Described(), ClassOf<Fields>());
    EXPECT_EQ(t->GetClass(), ClassOf<System::Type>());
    EXPECT_EQ(System::TypeObjectOf(nullptr), nullptr);
}

namespace
{
// Used by the threaded test alone, so neither its type object nor its list class exists before the
// threads ask for them.
class Raced : public System::Object {};
} // namespace

// Several threads ask at once for a class's first type object and for a list
// class nobody made yet: each is made, and described, once.
TEST_F(MetadataTest, FirstRequestsFromManyThreadsMakeOneTypeObjectAndOneListClass)
{
    using RacedList = System::Collections::Generic::List<Ref<Raced>>;
    constexpr int kThreads = 8;
    // Sized before the threads start: each thread writes its own element and the storage does not
    // move, so no lock is needed.
    std::vector<System::Type*> types(kThreads);
    std::vector<Class*> lists(kThreads);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    // The index is captured by value because the loop variable moves on while the threads run.
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            RuntimeThread* attached = AttachThread(GetDomain());
            // Holds the threads back until all eight have arrived, so that the first requests
            // overlap. Without this, the first thread could finish before the last one starts.
            ready.fetch_add(1);
            while (ready.load() < kThreads)
                std::this_thread::yield();
            types[i] = System::TypeObjectOf(ClassOf<Raced>());
            lists[i] = ClassOf<RacedList>();
            // Attached and detached on the same thread, with the runtime calls in between.
            DetachThread(attached);
        });
    // Joining also makes the threads' writes visible here, so the results can be read without
    // further synchronisation.
    for (std::thread& thread : threads)
        thread.join();

    for (int i = 1; i < kThreads; ++i)
    {
        EXPECT_EQ(types[i], types[0]);
        EXPECT_EQ(lists[i], lists[0]);
    }
    ASSERT_NE(types[0], nullptr);
    EXPECT_EQ(types[0]->Described(), ClassOf<Raced>());
    // If two threads had each added the fields to the one shared class, the pointers would still
    // agree but "_items" would be counted twice.
    int items = 0;
    for (const Field& field : lists[0]->fields)
        items += field.name == "_items";
    EXPECT_EQ(items, 1) << "the list class is described once";
}

namespace
{
// A script interface beside the object chain, one extending it, and an
// object implementing the second.
class IMetadataShape
{
public:
    virtual ~IMetadataShape() = default;
    virtual int Corners() = 0;
};
class IMetadataPolygon : public IMetadataShape
{
};
class MetadataSquare : public System::Object, public IMetadataPolygon
{
public:
    int Corners() override { return 4; }
};
} // namespace

TEST_F(MetadataTest, AbstractClassesBesideTheObjectChainRegisterAsInterfaces)
{
    Image& image = CreateImage("MetadataInterfaces");
    ClassBuilder<IMetadataShape>(image).Name("Shapes", "IMetadataShape").Interface();
    // Names the direct interface alone. MetadataSquare likewise lists just IMetadataPolygon, so
    // its relation to IMetadataShape has to be found by following the chain.
    ClassBuilder<IMetadataPolygon>(image).Name("Shapes", "IMetadataPolygon").Interface().Implements<IMetadataShape>();
    ClassBuilder<MetadataSquare>(image).Name("Shapes", "MetadataSquare").Implements<IMetadataPolygon>();

    Class* shape = ClassOf<IMetadataShape>();
    EXPECT_TRUE(shape->IsInterface());
    EXPECT_TRUE(shape->flags & kClassAbstract);
    // An interface stands outside the object chain and has no parent, not even Object.
    EXPECT_EQ(shape->parent, nullptr);
    EXPECT_EQ(shape->type.code, kTypeClass) << "held by reference, not as a value";
    EXPECT_FALSE(shape->valueType);
    // No instance can be made of an abstract C++ class, so there is no factory; callers must check
    // create before using it.
    EXPECT_EQ(shape->create, nullptr);
    EXPECT_EQ(image.FindClass("Shapes", "IMetadataShape"), shape);
    EXPECT_TRUE(ClassOf<MetadataSquare>()->IsSubclassOf(shape)) << "through the extending interface";
    EXPECT_FALSE(ClassOf<Fixture::Base>()->IsSubclassOf(shape));
}
