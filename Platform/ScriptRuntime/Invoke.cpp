/*
 * Runs script methods through their generated invokers and turns native failures into script
 * exceptions. Invoke, InvokeNative and InvokeConverting differ in the body they hand to Guarded,
 * which clears the slot, sets up the frame and does the catching. InvokeConverting first lets
 * Convert build the argument-pointer array in a ConvertedArguments that lives until the invoker
 * returns. RunDefaultConstructor goes through Invoke once per constructor, while GetVirtualMethod
 * picks a method and leaves the call to its caller.
 */
#include "Platform/ScriptRuntime/Invoke.h"
#include <cstring>
#include <vector>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ShadowStack.h"

namespace ScriptRuntime
{
namespace
{
// With no slot the exception is dropped, and the caller sees just the null result.
void Store(Ref<System::Exception>* slot, Ref<System::Exception> exception)
{
    if (slot)
        *slot = std::move(exception);
}

// Inlined into each entry point: one call less on every invocation.
template <class Body>
[[gnu::always_inline]] inline Ref<System::Object> Guarded(const Method* method, Ref<System::Exception>* exception, Body&& body)
{
    // The slot is usually empty already: no store then.
    if (exception && exception->Get())
        exception->Reset();
    // Built outside the try, so the frame is still in place while the handlers below create their
    // exceptions.
    ScriptFrame frame(method);
    try
    {
        return body();
    }
    catch (const ScriptException& e)
    {
        Store(exception, e.GetException());
    }
    catch (const std::bad_alloc&)
    {
        // This handler has to precede the std::exception one, which would also match bad_alloc.
        Store(exception, OutOfMemoryExceptionInstance());
    }
    catch (const std::exception& e)
    {
        Store(exception, NewException<System::Exception>(e.what()));
    }
    catch (...)
    {
        Store(exception, NewException<System::Exception>("An unknown native exception was thrown."));
    }
    return nullptr;
}

// Compares name, parameter classes and by-ref flags; the return type plays no part. M(int) and
// M(ref int) differ in byRef alone and count as different methods.
bool SameSignature(const Method& a, const Method& b)
{
    if (a.name != b.name || a.params.size() != b.params.size())
        return false;
    for (std::size_t i = 0; i < a.params.size(); ++i)
        if (a.params[i]->klass != b.params[i]->klass || a.params[i]->byRef != b.params[i]->byRef)
            return false;
    return true;
}

// Widening conversions between primitive numbers, as reflection allows them.
bool ConvertNumber(int from, int to, const void* source, void* destination)
{
    auto read = [&](auto* p) { std::memcpy(p, source, sizeof(*p)); };
    double real = 0;
    int64_t whole = 0;
    bool isReal = from == kTypeSingle || from == kTypeDouble;
    switch (from)
    {
    case kTypeSByte: { int8_t v; read(&v); whole = v; break; }
    case kTypeByte: { uint8_t v; read(&v); whole = v; break; }
    case kTypeInt16: { int16_t v; read(&v); whole = v; break; }
    case kTypeUInt16: case kTypeChar: { uint16_t v; read(&v); whole = v; break; }
    case kTypeInt32: { int32_t v; read(&v); whole = v; break; }
    case kTypeUInt32: { uint32_t v; read(&v); whole = v; break; }
    case kTypeInt64: { int64_t v; read(&v); whole = v; break; }
    case kTypeSingle: { float v; read(&v); real = v; break; }
    case kTypeDouble: { double v; read(&v); real = v; break; }
    default: return false;
    }
    // Orders the types by width, with real types above whole ones. Int32 (3) to Int64 (4) passes,
    // Int64 to Int32 fails, and Int32 to UInt32 fails because the ranks are equal.
    auto rank = [](int code) {
        switch (code)
        {
        case kTypeSByte: case kTypeByte: return 1;
        case kTypeInt16: case kTypeUInt16: case kTypeChar: return 2;
        case kTypeInt32: case kTypeUInt32: return 3;
        case kTypeInt64: return 4;
        case kTypeSingle: return 5;
        case kTypeDouble: return 6;
        default: return 0;
        }
    };
    if (rank(to) <= rank(from) || (isReal && to != kTypeDouble))
        return false;
    switch (to)
    {
    case kTypeInt16: { int16_t v = static_cast<int16_t>(whole); std::memcpy(destination, &v, sizeof v); return true; }
    case kTypeInt32: { int32_t v = static_cast<int32_t>(whole); std::memcpy(destination, &v, sizeof v); return true; }
    case kTypeInt64: { std::memcpy(destination, &whole, sizeof whole); return true; }
    case kTypeSingle: { float v = static_cast<float>(whole); std::memcpy(destination, &v, sizeof v); return true; }
    case kTypeDouble: { double v = isReal ? real : static_cast<double>(whole); std::memcpy(destination, &v, sizeof v); return true; }
    default: return false;
    }
}

[[noreturn]] void RaiseCannotConvert(const Class* from, const Class* to)
{
    Raise<System::ArgumentException>("Object of type '" + from->FullName() + "' cannot be converted to type '" +
                                     to->FullName() + "'.");
}

// Storage for converted values; one 8-byte-aligned block per parameter.
struct ConvertedArguments
{
    // Entries are objects themselves or addresses inside slots, storage or the caller's boxes, so
    // all of these must outlive the call.
    std::vector<void*> pointers;
    std::vector<Ref<System::Object>> slots;  // by-ref reference parameters
    std::vector<unsigned char> storage;
    std::vector<std::size_t> offsets;
};

// Gives the address the invoker reads the value from: inside the box when its bytes already fit,
// otherwise scratch. The scratch block must arrive zeroed, because a null argument returns it
// unwritten.
void* ConvertValue(const Type* param, System::Object* arg, unsigned char* scratch)
{
    Class* want = param->klass;
    if (!arg)
        return scratch;  // zero bytes: the value's default
    Class* have = arg->GetClass();
    if (have == want)
        return UnboxAddress(arg);
    // An enum and its underlying type have the same bytes, so either box serves for the other
    // without a copy.
    if (have->isEnum && have->enumBase->klass == want)
        return UnboxAddress(arg);
    if (want->isEnum && want->enumBase->klass == have)
        return UnboxAddress(arg);
    if (IsPrimitiveTypeCode(have->type.code) && IsPrimitiveTypeCode(want->type.code) &&
        ConvertNumber(have->type.code, want->type.code, UnboxAddress(arg), scratch))
        return scratch;
    RaiseCannotConvert(have, want);
}

void Convert(const Method& method, System::Object* const* args, int count, ConvertedArguments& out)
{
    if (count != method.ParamCount())
        Raise<System::ArgumentException>("Parameter count mismatch.");
    std::size_t total = 0;
    for (const Type* p : method.params)
    {
        out.offsets.push_back(total);
        // Rounds the size up to a multiple of 8 and adds 8, so a 4-byte value takes 16 bytes and a
        // 12-byte one 24, and offsets stay multiples of 8.
        total += (p->klass->elementSize + 7) / 8 * 8 + 8;
    }
    // Both buffers get their final size before an address into them is taken; growing them in the
    // loop would leave earlier pointers dangling.
    out.storage.assign(total, 0);
    out.slots.resize(count);
    for (int i = 0; i < count; ++i)
    {
        const Type* p = method.params[i];
        // A null args array stands for all-null arguments; the count must match even so.
        System::Object* arg = args ? args[i] : nullptr;
        if (!p->klass->valueType)
        {
            if (arg && !arg->GetClass()->IsSubclassOf(p->klass) && p->klass->type.code != kTypeObject)
                RaiseCannotConvert(arg->GetClass(), p->klass);
            out.slots[i] = arg;
            // A by-ref parameter needs the address of a reference, so it points at the slot;
            // otherwise the object itself is passed.
            out.pointers.push_back(p->byRef ? static_cast<void*>(&out.slots[i]) : arg);
        }
        else
            out.pointers.push_back(ConvertValue(p, arg, out.storage.data() + out.offsets[i]));
    }
}
} // namespace

Ref<System::Object> Invoke(const Method* method, void* target, void** args, Ref<System::Exception>* exception)
{
    return Guarded(method, exception, [&]() -> Ref<System::Object> {
        // The target first: it is in a register, the method's flag is not.
        if (!target && !method->isStatic)
            ThrowNullReference();
        // A void method has no result to box. Null then means success as well as failure, and the
        // exception slot tells the two apart.
        if (VoidInvoker call = method->voidInvoker)
        {
            call(target, args);
            return nullptr;
        }
        return method->invoker(target, args);
    });
}

void InvokeNative(const Method* method, Ref<System::Exception>* exception, void (*body)(void* context), void* context)
{
    Guarded(method, exception, [&] {
        body(context);
        return Ref<System::Object>();
    });
}

Ref<System::Object> InvokeConverting(const Method* method, void* target, System::Object* const* args, int count,
                                     Ref<System::Exception>* exception)
{
    return Guarded(method, exception, [&] {
        if (!method->isStatic && !target)
            ThrowNullReference();
        ConvertedArguments converted;
        Convert(*method, args, count, converted);
        return method->invoker(target, converted.pointers.data());
    });
}

// Each constructor gets its own boundary and frame, and the first failure ends the chain: if the
// second of three raises, the third never runs. A null object just clears the slot.
void RunDefaultConstructor(System::Object* object, Ref<System::Exception>* exception)
{
    if (exception)
        exception->Reset();
    if (!object)
        return;
    for (const Method* ctor : object->GetClass()->ConstructorChain())
    {
        // A local slot shows a failure even when the caller passed none.
        Ref<System::Exception> raised;
        Invoke(ctor, object, nullptr, &raised);
        if (raised.Get())
        {
            Store(exception, std::move(raised));
            return;
        }
    }
}

// Walks from the object's class towards the root and returns the first match. Reaching the
// method's own class, or running out of parents, gives back the method itself. The result can
// point into a class's methods vector, so it is valid only while that vector is unchanged.
const Method* GetVirtualMethod(System::Object* object, const Method* method)
{
    if (!object || !method)
        return method;
    for (Class* c = object->GetClass(); c; c = c->parent)
    {
        if (c == method->parent)
            return method;
        for (const Method& m : c->methods)
            if (!m.isStatic && SameSignature(m, *method))
                return &m;
    }
    return method;
}
} // namespace ScriptRuntime
