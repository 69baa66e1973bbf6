#pragma once
// Reaches the script array behind an array field (the field itself) or a
// list field (the list's item array, with the list's own item count) and
// stores a new array and count back.
#include "Runtime/MonoSerialize/FieldCommand.h"
#include "Runtime/Scripting/ScriptingTypes.h"

#include <cstdint>

struct ScriptArrayValue
{
    ScriptingArrayRef array;
    std::int32_t count = -1;  // -1: the field holds no array
};

// What an element callback works on: the instance's context and the value.
struct ArrayElementContext
{
    FieldTransferContext& context;
    ScriptArrayValue& value;
};

class ScriptArrayFieldAccessor
{
public:
    // Without data in the context the accessor only answers the element class.
    ScriptArrayFieldAccessor(ScriptingFieldPtr field, const FieldTransferContext& context);

    // The element class of an array or list field; null when it has none.
    static ScriptingClassPtr ElementClassOf(ScriptingFieldPtr field);

    ScriptingClassPtr GetElementClass() const { return m_ElementClass; }
    ScriptArrayValue GetArray() const;
    void SetArray(const ScriptArrayValue& value);

private:
    void* HolderSlot() const;

    ScriptingFieldPtr m_HolderField = nullptr;
    void* m_HolderData = nullptr;
    bool m_HolderIsObject = true;
    bool m_IsArray = true;
    ScriptingClassPtr m_ElementClass = nullptr;
    // List fields: the field, the instance that holds it and the list object.
    ScriptingFieldPtr m_ListField = nullptr;
    FieldTransferContext m_Owner;
    ScriptingObjectRef m_List;
};
