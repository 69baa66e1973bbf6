/*
 * Answers three questions about a script class from its attributes: which class forbids
 * duplicates, which component types it requires, and whether it carries ExecuteInEditMode. Each
 * query gets its class list from Walk and tests the classes one at a time, so inherited attributes
 * are found through the walk. No state is kept between calls.
 */
#include "ScriptAPI/Core/AttributeHelperEngine.h"
#include <vector>
#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/Class.h"
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

namespace DivivUvozev
{
namespace
{
// The class and its bases below MonoBehaviour, nearest first.
std::vector<ScriptRuntime::Class*> Walk(const Ref<System::Type>& type)
{
    // A null type, or one with no described class, gives an empty list, so the queries then answer
    // null, null and false. A class that does not derive from MonoBehaviour is walked to its root.
    std::vector<ScriptRuntime::Class*> classes;
    const ScriptRuntime::Class* monoBehaviour = ScriptRuntime::ClassOf<MonoBehaviour>();
    for (ScriptRuntime::Class* c = type.Get() ? type->Described() : nullptr; c && c != monoBehaviour; c = c->parent)
        classes.push_back(c);
    return classes;
}

std::vector<RequireComponent*> RequireComponentsOf(const ScriptRuntime::Class* klass)
{
    std::vector<RequireComponent*> found;
    for (System::Object* object : ScriptRuntime::ClassAttributeObjects(klass, ScriptRuntime::ClassOf<RequireComponent>()))
        found.push_back(static_cast<RequireComponent*>(object));
    return found;
}

// Copies null entries too, which the three-slot result of GetRequiredComponents relies on.
System::ArrayOf<Ref<System::Type>> ToArray(const std::vector<Ref<System::Type>>& types)
{
    auto array = System::ArrayOf<Ref<System::Type>>::New(types.size());
    for (size_t i = 0; i < types.size(); ++i)
        array[i] = types[i];
    return array;
}
} // namespace

Ref<System::Type> AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(Ref<System::Type> type)
{
    std::vector<ScriptRuntime::Class*> classes = Walk(type);
    const ScriptRuntime::Class* disallow = ScriptRuntime::ClassOf<DisallowMultipleComponent>();
    // Runs backwards because Walk lists the nearest class first: with A : B : MonoBehaviour and
    // both marked, B is returned.
    for (auto c = classes.rbegin(); c != classes.rend(); ++c)
        if ((*c)->HasAttribute(disallow))
            return Ref<System::Type>(System::TypeObjectOf(*c));
    return nullptr;
}

System::ArrayOf<Ref<System::Type>> AttributeHelperEngine::GetRequiredComponents(Ref<System::Type> klass)
{
    const ScriptRuntime::Class* monoBehaviour = ScriptRuntime::ClassOf<MonoBehaviour>();
    bool listed = false;
    std::vector<Ref<System::Type>> list;
    for (ScriptRuntime::Class* c : Walk(klass))
    {
        std::vector<RequireComponent*> attributes = RequireComponentsOf(c);
        for (RequireComponent* attribute : attributes)
        {
            // The common case keeps all three slots, nulls included.
            if (!listed && attributes.size() == 1 && c->parent == monoBehaviour)
                return ToArray({attribute->m_Type0, attribute->m_Type1, attribute->m_Type2});
            // Set even if all slots are null, so the result is then an empty array, not null. It
            // also shuts off the three-slot form: if A : B : MonoBehaviour require Y and X, the
            // result is {Y, X}; if only B requires X, it is {X, null, null}. Duplicates are kept.
            listed = true;
            for (const Ref<System::Type>* type : {&attribute->m_Type0, &attribute->m_Type1, &attribute->m_Type2})
                if (type->Get())
                    list.push_back(*type);
        }
    }
    return listed ? ToArray(list) : System::ArrayOf<Ref<System::Type>>();
}

bool AttributeHelperEngine::CheckIsEditorScript(Ref<System::Type> klass)
{
    const ScriptRuntime::Class* editMode = ScriptRuntime::ClassOf<ExecuteInEditMode>();
    for (const ScriptRuntime::Class* c : Walk(klass))
        if (c->HasAttribute(editMode))
            return true;
    return false;
}

void AttributeHelperEngine::DescribeScriptClass(ScriptRuntime::ClassBuilder<AttributeHelperEngine>& b)
{
    b.Name("DivivUvozev", "AttributeHelperEngine")
        .Method<&AttributeHelperEngine::CheckIsEditorScript>("CheckIsEditorScript")
        .Method<&AttributeHelperEngine::GetRequiredComponents>("GetRequiredComponents")
        .Method<&AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion>("GetParentTypeDisallowingMultipleInclusion");
}
} // namespace DivivUvozev
