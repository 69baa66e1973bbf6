/*
 * Answers questions about script classes by reading the runtime's class records directly. Lookups
 * by name go through an image, and the wider searches try several images in turn. Fields and
 * methods are handed out as pointers to the class's own entries, not as copies, so they depend on
 * the class staying in place. The list functions at the end build on that: they recognise the core
 * library's generic list, find its fields by position and remember the last answer per thread.
 */
#include "Runtime/Scripting/ScriptingClasses.h"
#include <cstring>
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/TypeObject.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Scripting/ScriptingRuntime.h"

using ScriptRuntime::Class;

ScriptingClassPtr ScriptingClassFromName(ScriptingImagePtr image, const char* nameSpace, const char* name)
{
    return image ? image->FindClass(nameSpace, name) : nullptr;
}

ScriptingClassPtr FindScriptingClass(const char*, const char* nameSpace, const char* name)
{
    // The first hit wins, so a class present under the same name in the core library and in an
    // assembly resolves to the core library's.
    if (ScriptingClassPtr c = ScriptingClassFromName(GetScriptingCoreLibraryImage(), nameSpace, name))
        return c;
    std::vector<ScriptingImagePtr> images;
    GetScriptingAssemblyImages(images);
    for (ScriptingImagePtr image : images)
        if (ScriptingClassPtr c = ScriptingClassFromName(image, nameSpace, name))
            return c;
    return nullptr;
}

ScriptingClassPtr GetBuiltinScriptingClass(const char* name, bool optional)
{
    std::vector<ScriptingImagePtr> images;
    GetScriptingAssemblyImages(images);
    // With no assembly loaded the class counts as missing, and is logged on the same terms as a
    // name not found.
    ScriptingClassPtr c = images.empty() ? nullptr : ScriptingClassFromName(images[0], "DivivUvozev", name);
    if (!c && !optional)
        ErrorString(Format("Mono Class %s couldn't be found! This might lead to random crashes later on!", name));
    return c;
}

ScriptingClassPtr ScriptingClassFromSystemType(ScriptingSystemTypeObjectPtr typeObject)
{
    return typeObject ? typeObject->Described() : nullptr;
}

ScriptingSystemTypeObjectPtr ScriptingClassGetSystemTypeObject(ScriptingClassPtr klass)
{
    return System::TypeObjectOf(klass);
}

ScriptingTypePtr ScriptingClassGetType(ScriptingClassPtr klass) { return &klass->type; }
// The text belongs to the class record; callers neither free it nor keep it beyond the class.
const char* ScriptingClassGetName(ScriptingClassPtr klass) { return klass->name.c_str(); }
const char* ScriptingClassGetNamespace(ScriptingClassPtr klass) { return klass->nameSpace.c_str(); }
ScriptingClassPtr ScriptingClassGetParent(ScriptingClassPtr klass) { return klass->parent; }
ScriptingImagePtr ScriptingClassGetImage(ScriptingClassPtr klass) { return klass->image; }
// A class without an image gives an empty string, so the result can be used as text without a null
// test.
const char* ScriptingClassGetImageName(ScriptingClassPtr klass) { return klass->image ? klass->image->name.c_str() : ""; }
ScriptingImagePtr GetScriptingCoreLibraryImage() { return &ScriptRuntime::CoreImage(); }
uint32_t ScriptingClassGetFlags(ScriptingClassPtr klass) { return klass->flags; }
bool ScriptingClassIsValueType(ScriptingClassPtr klass) { return klass->valueType; }
bool ScriptingClassIsEnum(ScriptingClassPtr klass) { return klass->isEnum; }
bool ScriptingClassIsAbstract(ScriptingClassPtr klass) { return (klass->flags & ScriptRuntime::kClassAbstract) != 0; }
bool ScriptingClassIsGeneric(ScriptingClassPtr klass) { return klass->genericDefinition; }

bool ScriptingClassIsInterface(ScriptingClassPtr klass)
{
    return klass->IsInterface() || klass->type.code == ScriptRuntime::kTypeGenericParameter ||
           klass->type.code == ScriptRuntime::kTypeGenericMethodParameter;
}

bool ScriptingClassIsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr parent)
{
    return klass->IsSubclassOf(parent);
}

bool ScriptingClassHasAttribute(ScriptingClassPtr klass, ScriptingClassPtr attributeClass)
{
    return klass->HasAttribute(attributeClass);
}

ScriptingTypePtr ScriptingClassEnumBaseType(ScriptingClassPtr klass) { return klass->isEnum ? klass->enumBase : nullptr; }
unsigned ScriptingClassGetInstanceSize(ScriptingClassPtr klass) { return klass->instanceSize; }
int ScriptingClassArrayElementSize(ScriptingClassPtr klass) { return static_cast<int>(klass->elementSize); }

void ScriptingClassGetFields(ScriptingClassPtr klass, std::vector<ScriptingFieldPtr>& fields)
{
    for (const ScriptRuntime::Field& f : klass->fields)
        fields.push_back(&f);
}

ScriptingFieldPtr ScriptingClassGetField(ScriptingClassPtr klass, const char* name) { return klass->FindField(name); }

void ScriptingClassGetMethods(ScriptingClassPtr klass, std::vector<ScriptingMethod>& methods)
{
    for (const ScriptRuntime::Method& m : klass->methods)
        methods.push_back({&m, 0});
}

// Tells whether a method fails the search. Generic methods that are not inflated are passed over
// whatever the flags. Static-only and instance-only together reject every method, since each flag
// rules out what the other admits.
static bool Skipped(const ScriptRuntime::Method& m, const char* name, int argumentCount, uint32_t flags)
{
    if (m.name != name || (argumentCount != -1 && argumentCount != m.ParamCount()))
        return true;
    if (m.isGeneric && !m.isInflated)
        return true;
    if ((flags & kMethodSearchStaticOnly) && !m.isStatic)
        return true;
    if ((flags & kMethodSearchInstanceOnly) && m.isStatic)
        return true;
    // Matters mostly with an argument count of -1, which otherwise lets any number of parameters
    // through.
    return (flags & kMethodSearchParameterless) && m.ParamCount() > 0;
}

void ScriptingClassFindMethod(ScriptingMethod& out, ScriptingClassPtr klass, const char* name, int argumentCount,
                              uint32_t flags)
{
    // Walking from the class towards its bases makes a derived method win over a base method of
    // the same name. Within one class declaration order decides: with Foo(int) declared before
    // Foo(), a count of -1 finds Foo(int) and a count of 0 finds Foo(). The this-class-only flag
    // ends the walk after the first step.
    for (Class* c = klass; c; c = (flags & kMethodSearchThisClassOnly) ? nullptr : c->parent)
        for (const ScriptRuntime::Method& m : c->methods)
            if (!Skipped(m, name, argumentCount, flags))
            {
                out.method = &m;
                return;
            }
    // A failed search overwrites the whole result, flags included, whereas a hit sets only the
    // method.
    out = kEmptyScriptingMethod;
}

bool IsScriptingGenericList(ScriptingClassPtr klass)
{
    // The image is compared too, so a class that an assembly happens to name List`1 is not taken
    // for the core library's list.
    return klass->image == GetScriptingCoreLibraryImage() && std::string_view(klass->name) == "List`1";
}

ScriptingFieldPtr GetScriptingListItemsField(ScriptingClassPtr klass)
{
    // At least two fields are required because the item array is taken from index 1.
    if (!IsScriptingGenericList(klass) || klass->fields.size() < 2)
        return nullptr;
    return &klass->fields[1];
}

// The list's fields follow its literal capacity in declaration order:
// _items, _size, _version.
static ScriptingListFields FindScriptingListFields(ScriptingClassPtr klass)
{
    ScriptingFieldPtr items = GetScriptingListItemsField(klass);
    // The count is tested before fields 2 and 3 are read. Checking their names means that a
    // changed field order gives an all-null answer instead of pointers to the wrong fields.
    if (!items || klass->fields.size() < 4 || std::string_view(klass->fields[2].name) != "_size" ||
        std::string_view(klass->fields[3].name) != "_version")
        return {};
    return {items, &klass->fields[2], &klass->fields[3]};
}

// Component queries fill the same list class call after call, so the last
// answer per thread stands while the class and the runtime state are the
// same: a runtime stopped and started again may make another class, with
// other fields, at the old class's address.
ScriptingListFields GetScriptingListFields(ScriptingClassPtr klass)
{
    // Each thread has its own copy of these three, so reading and replacing them needs no lock.
    thread_local ScriptingClassPtr lastClass = nullptr;
    thread_local uint64_t lastGeneration = 0;
    thread_local ScriptingListFields lastFields;
    const uint64_t generation = ScriptRuntime::StateGeneration();
    if (klass != lastClass || generation != lastGeneration)
    {
        // All three are replaced together, so the answer always belongs to the remembered class
        // and generation. An all-null answer is remembered as well. Only one class is held: calls
        // for lists A, A, B, A search on the first, third and fourth.
        lastFields = FindScriptingListFields(klass);
        lastClass = klass;
        lastGeneration = generation;
    }
    return lastFields;
}
