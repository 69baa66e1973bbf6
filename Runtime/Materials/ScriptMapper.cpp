/*
 * Finds shaders by name through the global script mapper and serializes its map.
 * FindShaderInScriptMapper fetches the manager anew on each call and passes the name to
 * FindShader; a missing manager gives null, just as an unknown name does.
 */
#include "Runtime/Materials/ScriptMapper.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Materials/Shader.h"

void ScriptMapper::RegisterClass() { RegisterObjectClass<ScriptMapper>("ScriptMapper", false); }

Shader* ScriptMapper::FindShader(const char* name) const
{
    // The given name goes first, so a shader that still bears an old name wins over its renamed
    // successor. If "Alpha/Diffuse" is not mapped, "Transparent/Diffuse" is tried next.
    if (Shader* shader = m_Shaders.Find(EngineString(name)))
        return shader;
    const char* newName = Shader::FindLegacyShaderName(name);
    return newName ? m_Shaders.Find(EngineString(newName)) : nullptr;
}

template<class TransferFunction> void ScriptMapper::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Shaders, "m_Shaders");
}

void ScriptMapper::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void ScriptMapper::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void ScriptMapper::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }

void ScriptMapper::VirtualTransfer(TypeTreeTransfer& transfer)
{
    transfer.BeginTransfer("Base", "ScriptMapper", this, kNoTransferMetaFlags);
    Transfer(transfer);
    transfer.EndTransfer();
}

ScriptMapper* GetScriptMapper()
{
    Object* manager = GetManagerPtrFromContext(ManagerContext::kScriptMapper);
    // The manager table yields a plain Object, so the class ID is checked before the static cast.
    return manager && manager->GetClassIDVirtual() == ScriptMapper::kClassID ? static_cast<ScriptMapper*>(manager)
                                                                              : nullptr;
}

Shader* FindShaderInScriptMapper(const char* name)
{
    ScriptMapper* mapper = GetScriptMapper();
    return mapper ? mapper->FindShader(name) : nullptr;
}
