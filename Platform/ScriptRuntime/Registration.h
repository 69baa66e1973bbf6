#pragma once
// Declarative registration of script classes. A script class declares
//     static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Mine>& b);
// and defines it in its own .cpp, naming its fields and methods in
// declaration order:
//     b.Name("Game", "Mine").Base<DivivUvozev::MonoBehaviour>()
//      .Field("speed", &Mine::speed)
//      .Method<&Mine::Update>("Update");
// An image's start-up call registers its classes: RegisterClass<Mine>(image).
#include <cstddef>
#include <type_traits>
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Invoker.h"

namespace ScriptRuntime
{
// System.ValueType and System.Enum, the bases of value classes.
Class* ValueTypeClass();
Class* EnumClass();

template <class T>
constexpr int PrimitiveTypeCode()
{
    if constexpr (std::is_same_v<T, bool>) return kTypeBoolean;
    else if constexpr (std::is_same_v<T, char16_t>) return kTypeChar;
    else if constexpr (std::is_same_v<T, int8_t>) return kTypeSByte;
    else if constexpr (std::is_same_v<T, uint8_t>) return kTypeByte;
    else if constexpr (std::is_same_v<T, int16_t>) return kTypeInt16;
    else if constexpr (std::is_same_v<T, uint16_t>) return kTypeUInt16;
    else if constexpr (std::is_same_v<T, int32_t>) return kTypeInt32;
    else if constexpr (std::is_same_v<T, uint32_t>) return kTypeUInt32;
    else if constexpr (std::is_same_v<T, int64_t>) return kTypeInt64;
    else if constexpr (std::is_same_v<T, uint64_t>) return kTypeUInt64;
    else if constexpr (std::is_same_v<T, float>) return kTypeSingle;
    else if constexpr (std::is_same_v<T, double>) return kTypeDouble;
    else if constexpr (std::is_same_v<T, void*>) return kTypeIntPtr;
    else return 0;
}

// Byte offset of a data member from the start of a T.
template <class T, class M, class C>
std::ptrdiff_t MemberOffset(M C::*member)
{
    alignas(T) static unsigned char storage[sizeof(T)];
    const T* probe = reinterpret_cast<const T*>(storage);
    return reinterpret_cast<const unsigned char*>(&(probe->*member)) - storage;
}

template <class T>
System::Object* CreateInstance()
{
    T* object = new T();
    Adopt(*object, ClassOf<T>());
    return object;
}

template <class T>
System::Object* CreateBox()
{
    auto* box = new Boxed<T>();
    Adopt(*box, ClassOf<T>());
    return box;
}

template <class T>
class ClassBuilder
{
public:
    explicit ClassBuilder(Image& image) : ClassBuilder(image, *ClassOf<T>()) {}
    // Fills a given class (lazily made classes of generic instances).
    ClassBuilder(Image& image, Class& klass) : m_Image(image), m_Class(klass) { SetDefaults(); }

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
        m_AttributeTarget = &m.attributes;
        return *this;
    }
    // The script constructor: a parameterless instance method that may raise.
    template <auto F>
    ClassBuilder& Constructor() { return Method<F>(".ctor"); }

private:
    ScriptRuntime::Field& AddField(const char* name, const Type* type, uint32_t flags)
    {
        ScriptRuntime::Field& f = m_Class.fields.emplace_back();
        f.name = name;
        f.parent = &m_Class;
        f.type = type;
        f.flags = flags;
        m_AttributeTarget = &f.attributes;
        return f;
    }

    void SetType(int code)
    {
        m_Class.type = {code, false, &m_Class};
        m_Class.byRefType = {code, true, &m_Class};
    }

    void SetDefaults()
    {
        if constexpr (std::is_base_of_v<System::Object, T>)
        {
            SetType(kTypeClass);
            m_Class.instanceSize = sizeof(T);
            m_Class.elementSize = sizeof(void*);
            if constexpr (!std::is_same_v<T, System::Object>)
                m_Class.parent = ClassOf<System::Object>();
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                m_Class.create = &CreateInstance<T>;
        }
        else
        {
            m_Class.valueType = true;
            m_Class.instanceSize = static_cast<uint32_t>(kObjectHeaderSize + sizeof(T));
            m_Class.elementSize = sizeof(T);
            m_Class.create = &CreateBox<T>;
            if constexpr (!std::is_trivially_default_constructible_v<T>)
                m_Class.valueOps.construct = [](void* p) { new (p) T(); };
            if constexpr (!std::is_trivially_destructible_v<T>)
                m_Class.valueOps.destroy = [](void* p) { static_cast<T*>(p)->~T(); };
            if constexpr (std::is_enum_v<T>)
            {
                SetType(kTypeValueType);
                m_Class.isEnum = true;
                m_Class.enumBase = TypeOf<std::underlying_type_t<T>>();
                m_Class.parent = EnumClass();
            }
            else
            {
                SetType(PrimitiveTypeCode<T>() ? PrimitiveTypeCode<T>() : kTypeValueType);
                m_Class.parent = ValueTypeClass();
            }
        }
    }

    Image& m_Image;
    Class& m_Class;
    std::vector<Class*>* m_AttributeTarget = &m_Class.attributes;
};

template <class T>
Class& RegisterClass(Image& image)
{
    ClassBuilder<T> builder(image);
    T::DescribeScriptClass(builder);
    return *ClassOf<T>();
}
} // namespace ScriptRuntime
