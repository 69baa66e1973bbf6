/*
 * Turns the stored assembly, namespace and class name of a script into a live class and holds a
 * counted reference to its method cache. The names arrive through Transfer or Init, and Rebuild
 * then looks the class up and replaces the cache. Class and script type are read from that cache
 * alone, so they are unset until a rebuild has run. RegisterScript puts scripts into the manager's
 * set, which the find functions walk from start to end.
 */
#include "Runtime/Mono/MonoScript.h"
#include <functional>
#include "Runtime/Base/PathNameUtility.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Scripting/ScriptingClasses.h"

namespace
{
constexpr TransferMetaFlags kNotEditableMetaFlag = 0x10;

// Returns the first match and drops dead entries met on the way; those after the match stay until
// a later search. The predicate must not change the set, because an iterator into it is live.
MonoScript* FindScript(const std::function<bool(MonoScript&)>& matches)
{
    MonoManager* manager = GetMonoManagerIfExists();
    if (!manager)
        return nullptr;
    auto& scripts = manager->GetScripts().scripts;
    for (auto it = scripts.begin(); it != scripts.end();)
    {
        MonoScript* script = *it;
        if (!script)
        {
            // Erasing yields the next iterator, so the loop continues without its own increment,
            // which would skip an entry.
            it = scripts.erase(it);
            continue;
        }
        if (matches(*script))
            return script;
        ++it;
    }
    return nullptr;
}
} // namespace

MonoScript::~MonoScript()
{
    if (m_ScriptCache)
        MonoScriptCache::Release(m_ScriptCache);
}

void MonoScript::RegisterClass() { RegisterObjectClass<MonoScript>("MonoScript", false); }

void MonoScript::AwakeFromLoad(AwakeFromLoadMode mode)
{
    TextAsset::AwakeFromLoad(mode);
    // A threaded load has its rebuild in AwakeFromLoadThreaded, so doing it here too would repeat
    // the lookup and cache build.
    if (!(mode & kDidLoadThreaded))
        Rebuild();
}

// The text fields of the text asset are not part of a script's data.
template<class TransferFunction> void MonoScript::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.SetVersion(4);
    // The fields below are numbers, strings and a flag with no object references, so a remapping
    // pass has nothing to do there.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder", kNotEditableMetaFlag);
    transfer.Transfer(m_PropertiesHash, "m_PropertiesHash", kNotEditableMetaFlag);
    transfer.Transfer(m_ClassName, "m_ClassName", kNotEditableMetaFlag);
    transfer.Transfer(m_Namespace, "m_Namespace", kNotEditableMetaFlag);
    transfer.Transfer(m_AssemblyName, "m_AssemblyName", kNotEditableMetaFlag);
    transfer.Transfer(m_IsEditorScript, "m_IsEditorScript", kHideInEditorMetaFlag);
    // This copy is not stored, so it is derived again after reading; otherwise GetScriptClassName
    // would return an outdated name.
    if constexpr (TransferFunction::IsReading())
        m_ClassNameText = EngineString(m_ClassName.begin(), m_ClassName.end());
}

void MonoScript::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void MonoScript::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void MonoScript::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void MonoScript::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void MonoScript::Init(const EngineString& scriptText, const std::string& className, const std::string& nameSpace,
                      const std::string& assemblyName, bool isEditorScript)
{
    SetScript(scriptText);
    m_ClassName = className;
    m_ClassNameText = EngineString(className.begin(), className.end());
    m_Namespace = nameSpace;
    m_AssemblyName = assemblyName;
    m_PropertiesHash = 0;
    m_IsEditorScript = isEditorScript;
    // Registration makes the script findable by name at once, but the cache is not built here. A
    // search by class misses it until Rebuild has run.
    RegisterScript(*this);
}

void MonoScript::InitFromClass(ScriptingClassPtr klass)
{
    std::string image = ScriptingClassGetImageName(klass);
    // Image names already carry ".dll"; the extension is appended to the bare name.
    std::string_view bare(image);
    // Both "Game.dll" and "Game" end as "Game.dll". The view points into image, which must outlive
    // it.
    if (bare.ends_with(".dll"))
        bare.remove_suffix(4);
    Init(EngineString(), ScriptingClassGetName(klass), ScriptingClassGetNamespace(klass),
         AppendPathNameExtension(bare, "dll"), false);
}

void MonoScript::Rebuild()
{
    // A failed lookup is passed on as a null class, so the script still receives a cache.
    RebuildCache(FindScriptingClass(m_AssemblyName.c_str(), m_Namespace.c_str(), m_ClassName.c_str()));
}

void MonoScript::RebuildCache(ScriptingClassPtr klass)
{
    if (m_ScriptCache)
        MonoScriptCache::Release(m_ScriptCache);
    m_ScriptCache = MonoScriptCache::Build(klass, this);
    // Each script holds one reference, given back on the next rebuild or in the destructor.
    MonoScriptCache::Retain(m_ScriptCache);
}

ScriptingClassPtr MonoScript::GetClass() const { return m_ScriptCache ? m_ScriptCache->klass : nullptr; }
int MonoScript::GetScriptType() const { return m_ScriptCache ? m_ScriptCache->scriptType : kScriptTypeNotInitialized; }

std::string MonoScript::GetScriptFullClassName() const
{
    // Namespace "Game" and class "Player" give "Game.Player".
    return m_Namespace.empty() ? m_ClassName : m_Namespace + "." + m_ClassName;
}

MonoScript* CreateMonoScriptForClass(ScriptingClassPtr klass)
{
    auto* script = static_cast<MonoScript*>(Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (!script)
        return nullptr;
    script->Reset();
    // The names must be set before the awake call, which looks the class up by them. The klass
    // argument itself is not kept; it supplies only the names.
    script->InitFromClass(klass);
    script->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return script;
}

MonoScript* CastToMonoScript(Object* object)
{
    return object && object->IsDerivedFrom(MonoScript::kClassID) ? static_cast<MonoScript*>(object) : nullptr;
}

MonoScript* FindScriptByClassName(const std::string& className)
{
    // Only the bare name is compared, so "A.Player" and "B.Player" both match "Player" and
    // whichever comes first in the set is returned.
    return FindScript([&](MonoScript& s) { return s.GetClassName() == className; });
}

MonoScript* FindScriptByFullName(const std::string& className, const std::string& nameSpace,
                                 const std::string& assemblyName)
{
    return FindScript([&](MonoScript& s) {
        return s.GetClassName() == className && s.GetNameSpace() == nameSpace && s.GetAssemblyName() == assemblyName;
    });
}

MonoScript* FindScriptByClass(ScriptingClassPtr klass)
{
    // Scripts without a resolved class report null from GetClass, so searching for null would
    // match one of them.
    if (!klass)
        return nullptr;
    return FindScript([&](MonoScript& s) { return s.GetClass() == klass; });
}

void RegisterScript(MonoScript& script)
{
    // Without a manager this does nothing, and the script stays out of reach of the searches. The
    // set stores a PPtr, which is why FindScript has to cope with entries that no longer resolve.
    if (MonoManager* manager = GetMonoManagerIfExists())
        manager->GetScripts().scripts.insert(PPtr<MonoScript>(&script));
}
