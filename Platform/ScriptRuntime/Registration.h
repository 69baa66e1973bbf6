#pragma once
// Declarative registration of script classes. A script class declares
//     static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Mine>& b);
// and defines it in its own .cpp, naming its fields and methods in
// declaration order:
//     b.Name("Game", "Mine").Base<DivivUvozev::MonoBehaviour>()
//      .Field("speed", &Mine::speed)
//      .Method<&Mine::Update>("Update");
// An image's start-up call registers its classes: RegisterClass<Mine>(image).
#include <type_traits>
#include "Platform/ScriptRuntime/ClassDefaults.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Invoker.h"
#include "Platform/ScriptRuntime/NativeMembers.h"
#include "Platform/ScriptRuntime/New.h"

namespace ScriptRuntime
{
// Keeps an attribute instance with its constructor arguments on its owner (a
// class, field or method), for the life of the process (Attribute.h reads
// them back).
void AddAttributeObject(const void* owner, Class& attributeClass, System::Object* attribute);

// "new T(argument)" as a static invoker: the body of a registered
// one-argument constructor.
template <class T>
Ref<T> ConstructFrom(Ref<System::Object> argument)
{
    return MakeRef<T>(std::move(argument));
}

template <class T>
class ClassBuilder
{
public:
    explicit ClassBuilder(Image& image) : ClassBuilder(image, *ClassOf<T>()) {}
    // Fills a given class (lazily made classes of generic instances).
    ClassBuilder(Image& image, Class& klass) : m_Image(image), m_Class(klass) { DescribeDefaults<T>(klass); }

    ClassBuilder& Name(const char* nameSpace, const char* name)
    {
        m_Class.nameSpace = nameSpace;
        m_Class.name = name;
        m_Class.registered = true;
        m_Image.Add(m_Class);
        return *this;
    }
    template <class B>
    ClassBuilder& Base()
    {
        static_assert(std::is_base_of_v<B, T>, "the script base must be a C++ base");
        m_Class.parent = ClassOf<B>();
        return *this;
    }
    // Interfaces and the root class have no base.
    ClassBuilder& NoBase()
    {
        m_Class.parent = nullptr;
        return *this;
    }
    // A script interface: no base class, abstract. Interfaces it extends
    // are named with Implements<I>().
    ClassBuilder& Interface()
    {
        m_Class.parent = nullptr;
        m_Class.flags |= kClassInterface | kClassAbstract;
        return *this;
    }
    template <class I>
    ClassBuilder& Implements()
    {
        m_Class.interfaces.push_back(ClassOf<I>());
        return *this;
    }
    ClassBuilder& Flags(uint32_t flags)
    {
        m_Class.flags |= flags;
        return *this;
    }
    // References kept in this class's native members that are not fields, for
    // the collector; its bases' walkers visit theirs.
    ClassBuilder& NativeReferences(NativeReferenceWalker walker)
    {
        m_Class.nativeReferences = walker;
        return *this;
    }
    // The walker over these native members (NativeMembers.h): Refs and
    // standard containers of them.
    template <auto... Members>
    ClassBuilder& NativeMembers()
    {
        return NativeReferences(&VisitNativeMembers<T, Members...>);
    }
    ClassBuilder& TypeCode(int code)
    {
        m_Class.type.code = m_Class.byRefType.code = code;
        return *this;
    }
    // A custom attribute on the most recent field or method, else on the class.
    template <class A>
    ClassBuilder& Attribute()
    {
        m_AttributeTarget->push_back(ClassOf<A>());
        return *this;
    }
    // An attribute instance, as made by its constructor, on the most recent
    // field or method, else on the class:
    // b.Attribute(RequireComponent::New(TypeOf<Rigidbody>())).
    template <class A>
    ClassBuilder& Attribute(const Ref<A>& instance)
    {
        m_AttributeTarget->push_back(ClassOf<A>());
        AddAttributeObject(m_AttributeOwner, *ClassOf<A>(), instance.Get());
        return *this;
    }

    template <class M, class C>
    ClassBuilder& Field(const char* name, M C::*member, uint32_t flags = kFieldPublic)
    {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "member of another class");
        ScriptRuntime::Field& f = AddField(name, TypeOf<M>(), flags);
        f.offset = static_cast<int32_t>(MemberOffset<T>(member) + (m_Class.valueType ? kObjectHeaderSize : 0));
        return *this;
    }
    template <class M>
    ClassBuilder& StaticField(const char* name, M* address, uint32_t flags = kFieldPublic)
    {
        AddField(name, TypeOf<M>(), flags | kFieldStatic).staticAddress = address;
        return *this;
    }
    // A constant is a literal field: its value is only ever read through the address.
    template <class M>
    ClassBuilder& StaticField(const char* name, const M* address, uint32_t flags = kFieldPublic)
    {
        AddField(name, TypeOf<M>(), flags | kFieldStatic | kFieldLiteral).staticAddress = const_cast<M*>(address);
        return *this;
    }
    template <auto F>
    ClassBuilder& Method(const char* name)
    {
        using Traits = FunctionTraits<decltype(F)>;
        ScriptRuntime::Method& m = m_Class.methods.emplace_back();
        m.name = name;
        m.parent = &m_Class;
        m.returnType = TypeOf<typename Traits::Return>();
        m.params = Traits::ParamTypes();
        m.isStatic = !Traits::isMember;
        m.invoker = &InvokeFunction<F>;
        if constexpr (std::is_void_v<typename Traits::Return>)
            m.voidInvoker = &InvokeVoidFunction<F>;
        m_AttributeTarget = &m.attributes;
        m_AttributeOwner = &m;
        return *this;
    }
    // The script constructor: a parameterless instance method that may raise.
    template <auto F>
    ClassBuilder& Constructor() { return Method<F>(".ctor"); }
    // A public constructor of one parameter of P's script type (a class or an
    // interface), found by FindConstructor: T(Ref<System::Object>) runs it.
    template <class P>
    ClassBuilder& ConstructorOf()
    {
        Method<&ConstructFrom<T>>(".ctor");
        m_Class.methods.back().params = {&ClassOf<P>()->type};
        return *this;
    }

private:
    ScriptRuntime::Field& AddField(const char* name, const Type* type, uint32_t flags)
    {
        ScriptRuntime::Field& f = m_Class.fields.emplace_back();
        f.name = name;
        f.parent = &m_Class;
        f.type = type;
        f.flags = flags;
        m_AttributeTarget = &f.attributes;
        m_AttributeOwner = &f;
        return f;
    }

    Image& m_Image;
    Class& m_Class;
    std::vector<Class*>* m_AttributeTarget = &m_Class.attributes;
    const void* m_AttributeOwner = &m_Class;
};

template <class T>
Class& RegisterClass(Image& image)
{
    ClassBuilder<T> builder(image);
    T::DescribeScriptClass(builder);
    return *ClassOf<T>();
}
} // namespace ScriptRuntime
