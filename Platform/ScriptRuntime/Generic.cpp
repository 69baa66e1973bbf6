#include "Platform/ScriptRuntime/Generic.h"
#include "Platform/ScriptRuntime/Image.h"

#include <map>
#include <mutex>
#include "Platform/ScriptRuntime/RuntimeState.h"

namespace ScriptRuntime
{
namespace
{
GenericInstanceTable& GenericInstances() { return State().genericInstances; }
} // namespace

Class* FindGenericInstance(const Class& definition, const Class* argument)
{
    GenericInstanceTable& table = GenericInstances();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto found = table.byArgument.find({&definition, argument});
    return found == table.byArgument.end() ? nullptr : found->second;
}

Image& DetachedImage() { return State().images.detached; }

void DescribeGenericDefinition(Class& definition, Image& image, const char* nameSpace, const char* name,
                               Class* parent, uint32_t flags)
{
    definition.nameSpace = nameSpace;
    definition.name = name;
    definition.parent = parent;
    definition.flags |= flags;
    definition.genericDefinition = true;
    definition.type = {kTypeClass, false, &definition};
    definition.byRefType = {kTypeClass, true, &definition};
    if (!definition.registered)
    {
        definition.registered = true;
        image.Add(definition);
    }
}

void DescribeGenericInstance(Class& instance, const Class& definition, Class* parent,
                             std::initializer_list<Class*> arguments)
{
    instance.name = definition.name;
    instance.nameSpace = definition.nameSpace;
    instance.image = definition.image;
    instance.parent = parent;
    instance.flags |= definition.flags;
    instance.type.code = instance.byRefType.code = kTypeGenericInstance;
    if (arguments.size() == 1)
    {
        instance.elementClass = *arguments.begin();
        GenericInstanceTable& table = GenericInstances();
        std::lock_guard<std::mutex> lock(table.mutex);
        table.byArgument[{&definition, instance.elementClass}] = &instance;
    }
    else
        instance.genericArguments.assign(arguments.begin(), arguments.end());
    instance.registered = true;
}
} // namespace ScriptRuntime
