/*
 * Describes the shared test classes to the script runtime and registers them in one image. Each
 * DescribeScriptClass gives the builder a script name and the members to expose, and
 * RegisterTestImage runs the registrations in turn. TestImage is the way in: its first call
 * initializes the runtime, creates the image and fills it, and later calls return the same image.
 * Tests that need these classes, or a running runtime, call it before anything else. A few bodies
 * too long for the header, such as the coroutine Steps, are here too.
 */
#include "Platform/ScriptRuntime/Tests/TestClasses.h"
#include "Platform/ScriptRuntime/Runtime.h"

namespace Fixture
{
using namespace ScriptRuntime;

void Point::DescribeScriptClass(ClassBuilder<Point>& b)
{
    b.Name("Fixture", "Point").Field("x", &Point::x).Field("y", &Point::y).Method<&Point::LengthSquared>("LengthSquared");
}

void Holder::DescribeScriptClass(ClassBuilder<Holder>& b)
{
    b.Name("Fixture", "Holder").Field("tag", &Holder::tag).Field("held", &Holder::held);
}

void SerializeMarker::DescribeScriptClass(ClassBuilder<SerializeMarker>& b)
{
    b.Name("Fixture", "SerializeMarker").Base<System::Attribute>();
}

void Node::DescribeScriptClass(ClassBuilder<Node>& b)
{
    // The member hidden is not listed, so it is a reference that the registered fields do not
    // show.
    b.Name("Fixture", "Node")
        .Field("value", &Node::value)
        .Field("next", &Node::next)
        .Field("inlineValue", &Node::inlineValue)
        .Field("children", &Node::children)
        .StaticField("s_Root", &Node::s_Root);
}

void Base::DescribeScriptClass(ClassBuilder<Base>& b)
{
    // The casts choose between the two C++ overloads, since &Base::Overload alone is ambiguous.
    // Both get the same script name and differ in their argument count, one and none.
    b.Name("Fixture", "Base")
        .Method<&Base::Speak>("Speak")
        .Method<static_cast<int (Base::*)(int)>(&Base::Overload)>("Overload")
        .Method<static_cast<int (Base::*)()>(&Base::Overload)>("Overload")
        .Method<&Base::StaticOnly>("StaticOnly")
        .Constructor<&Base::Hook>();
}

void Derived::DescribeScriptClass(ClassBuilder<Derived>& b)
{
    // Derived declares a single Overload, which hides the two in Base, so its address needs no
    // cast.
    b.Name("Fixture", "Derived")
        .Base<Base>()
        .Method<&Derived::Speak>("Speak")
        .Method<&Derived::Overload>("Overload")
        .Constructor<&Derived::Hook>();
}

// A coroutine: the body advances as the enumerator is stepped, and count is a by-value parameter,
// so it lives on in the coroutine's frame. Steps(2) yields null, 0, 1 and "done", then ends.
Ref<System::Collections::IEnumerator> Calls::Steps(int count)
{
    co_yield nullptr;
    for (int i = 0; i < count; ++i)
        co_yield i;
    co_yield System::String::New("done");
    // Placed after the last yield, so the error comes only when the enumerator is stepped past
    // "done". Steps(-1) skips the loop, yields null and "done", and then raises.
    if (count < 0)
        Raise<System::InvalidOperationException>("negative");
}

void Calls::DescribeScriptClass(ClassBuilder<Calls>& b)
{
    b.Name("Fixture", "Calls")
        .Method<&Calls::Nothing>("Nothing")
        .Method<&Calls::Sum>("Sum")
        .Method<&Calls::Echo>("Echo")
        .Method<&Calls::Out>("Out")
        .Method<&Calls::Widen>("Widen")
        .Method<&Calls::Throws>("Throws")
        .Method<&Calls::ThrowsStd>("ThrowsStd")
        .Method<&Calls::ThrowsBadAlloc>("ThrowsBadAlloc")
        .Method<&Calls::ThrowsInt>("ThrowsInt")
        .Method<&Calls::Flag>("Flag")
        .Attribute<SerializeMarker>()
        .Method<&Calls::Feel>("Feel")
        .Method<&Calls::Steps>("Steps");
}

// Reads argument, which the C++ constructor has to have stored first. A null argument passes, and
// the comparison is for the exact class, so an object of a class derived from Derived would pass
// too.
void MadeFrom::Check()
{
    if (argument.Get() && argument->GetClass() == ClassOf<Derived>())
        Raise<System::InvalidOperationException>("not from a Derived");
}

void MadeFrom::DescribeScriptClass(ClassBuilder<MadeFrom>& b)
{
    b.Name("Fixture", "MadeFrom").ConstructorOf<Base>().Constructor<&MadeFrom::Check>();
}

void FailingCtor::DescribeScriptClass(ClassBuilder<FailingCtor>& b)
{
    b.Name("Fixture", "FailingCtor").Constructor<&FailingCtor::Construct>();
}

void Fields::DescribeScriptClass(ClassBuilder<Fields>& b)
{
    // Covers one field of many kinds: primitives, string, object, inline struct, enums of both
    // widths, array, list and raw pointer. Of these, secret alone carries the not-serialized flag.
    b.Name("Fixture", "Fields")
        .Flags(kClassSerializable)
        .Field("flag", &Fields::flag)
        .Field("count", &Fields::count)
        .Field("ratio", &Fields::ratio)
        .Field("precise", &Fields::precise)
        .Field("label", &Fields::label)
        .Attribute<SerializeMarker>()
        .Field("node", &Fields::node)
        .Field("point", &Fields::point)
        .Field("mood", &Fields::mood)
        .Field("wide", &Fields::wide)
        .Field("numbers", &Fields::numbers)
        .Field("list", &Fields::list)
        .Field("anything", &Fields::anything)
        .Field("cached", &Fields::cached)
        .Field("secret", &Fields::secret, kFieldPrivate | kFieldNotSerialized);
}

void Record::DescribeScriptClass(ClassBuilder<Record>& b)
{
    b.Name("Fixture", "Record")
        .Flags(kClassSerializable)
        .Field("name", &Record::name, kFieldPrivate)
        .Field("score", &Record::score);
}

void Entry::DescribeScriptClass(ClassBuilder<Entry>& b)
{
    // Describes just the two fields Entry adds; name and score belong to Record's description.
    // Since next is a Ref<Record>, it can point to another Entry, so records can form chains.
    b.Name("Fixture", "Entry")
        .Base<Record>()
        .Flags(kClassSerializable)
        .Field("when", &Entry::when)
        .Field("next", &Entry::next);
}

void Handled::DescribeScriptClass(ClassBuilder<Handled>& b)
{
    b.Name("Fixture", "Handled").Field("handler", &Handled::handler).Method<&Handled::Take>("Take");
}

void Group::DescribeScriptClass(ClassBuilder<Group>& b)
{
    // Lists the containers by member pointer, without script names, so they are not fields a
    // script can look up. A new container of references in Group has to be added here for the
    // walker to visit it.
    b.Name("Fixture", "Group").NativeMembers<&Group::list, &Group::byKey, &Group::pair, &Group::maybe>();
}

void SubGroup::DescribeScriptClass(ClassBuilder<SubGroup>& b)
{
    b.Name("Fixture", "SubGroup").Base<Group>().NativeMembers<&SubGroup::more>();
}

void Probe::DescribeScriptClass(ClassBuilder<Probe>& b)
{
    b.Name("Fixture", "Probe").Method<&Probe::Look>("Look");
}

// Bases stand before the classes derived from them, as with Group and SubGroup, Base and Derived,
// Record and Entry, and SerializeMarker stands before Calls and Fields, which use it as an
// attribute. A new class should keep to that order.
static void RegisterTestImage(Image& image)
{
    RegisterClass<Probe>(image);
    RegisterClass<Handled>(image);
    RegisterClass<Group>(image);
    RegisterClass<SubGroup>(image);
    RegisterClass<Point>(image);
    RegisterClass<Holder>(image);
    // Enums cannot have a DescribeScriptClass member, so the builder is used directly to name
    // them.
    ClassBuilder<Mood>(image).Name("Fixture", "Mood");
    ClassBuilder<Wide>(image).Name("Fixture", "Wide");
    RegisterClass<SerializeMarker>(image);
    RegisterClass<Node>(image);
    RegisterClass<Base>(image);
    RegisterClass<Derived>(image);
    RegisterClass<Calls>(image);
    RegisterClass<FailingCtor>(image);
    RegisterClass<MadeFrom>(image);
    RegisterClass<Fields>(image);
    RegisterClass<Record>(image);
    RegisterClass<Entry>(image);
}

Image& TestImage()
{
    // A function-local static is initialized once even when threads race for it, so the classes
    // cannot be registered twice. Initialize has to come before CreateImage.
    static Image* image = [] {
        Initialize("tests");
        Image& img = CreateImage("Tests.dll");
        RegisterTestImage(img);
        return &img;
    }();
    return *image;
}
} // namespace Fixture
