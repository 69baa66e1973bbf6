/*
 * Lets array fields and list fields be read and replaced in the same way, as an item array with a
 * count. The constructor finds the holder of the item array: the field's own owner for an array,
 * the list object for a list. GetArray and SetArray both reach the array through HolderSlot and
 * differ by kind only in the list's count word. A list created for a null field stays private
 * until SetArray stores it.
 */
#include "Runtime/MonoSerialize/ScriptArrayFieldAccessor.h"

#include "Platform/ScriptRuntime/Object.h"
#include "Platform/ScriptRuntime/Type.h"
#include "Runtime/MonoSerialize/ScriptObjectSlots.h"
#include "Runtime/Scripting/ScriptingArrays.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingMembers.h"
#include "Runtime/Scripting/ScriptingObjects.h"

#include <algorithm>

namespace
{
bool IsArrayField(ScriptingFieldPtr field)
{
    return ScriptingTypeGetTypeCode(ScriptingFieldGetType(field)) == ScriptRuntime::kTypeSZArray;
}

ScriptingClassPtr FieldTypeClass(ScriptingFieldPtr field) { return ScriptingFieldGetType(field)->klass; }

// May return null for a list class without an items field, which the callers check.
ScriptingFieldPtr HolderFieldOf(ScriptingFieldPtr field)
{
    return IsArrayField(field) ? field : GetScriptingListItemsField(FieldTypeClass(field));
}

// The item count is the word right after the item-array reference.
std::int32_t* ListCountWord(void* itemsSlot)
{
    return reinterpret_cast<std::int32_t*>(static_cast<char*>(itemsSlot) + sizeof(ScriptingObjectPtr));
}
} // namespace

ScriptingClassPtr ScriptArrayFieldAccessor::ElementClassOf(ScriptingFieldPtr field)
{
    ScriptingFieldPtr holder = HolderFieldOf(field);
    if (!holder || ScriptingTypeGetTypeCode(ScriptingFieldGetType(holder)) != ScriptRuntime::kTypeSZArray)
        return nullptr;
    return ScriptingTypeGetClassOrElementClass(ScriptingFieldGetType(holder));
}

ScriptArrayFieldAccessor::ScriptArrayFieldAccessor(ScriptingFieldPtr field, const FieldTransferContext& context)
    : m_HolderField(HolderFieldOf(field)), m_IsArray(IsArrayField(field)), m_ElementClass(ElementClassOf(field))
{
    if (m_IsArray)
    {
        // The owner may itself be a struct, so its isObject setting is taken over with the data.
        m_HolderData = context.data;
        m_HolderIsObject = context.isObject;
        return;
    }
    m_ListField = field;
    m_Owner = context;
    void* listSlot = FieldAddress(context, ScriptingFieldGetOffset(field));
    // The holder data is left unset here, so HolderSlot returns null, GetArray gives an empty
    // value and SetArray does nothing.
    if (!listSlot || !m_HolderField)
        return;
    m_List = LoadObjectSlot(listSlot);
    if (!m_List)
    {
        // Stored into the field only by SetArray.
        m_List = ScriptingObjectNew(FieldTypeClass(field));
        ScriptingObjectRunDefaultConstructor(m_List.Get());
    }
    m_HolderData = m_List.Get();
}

void* ScriptArrayFieldAccessor::HolderSlot() const
{
    if (!m_HolderData || !m_HolderField)
        return nullptr;
    FieldTransferContext holder;
    holder.isObject = m_HolderIsObject;
    holder.data = m_HolderData;
    return FieldAddress(holder, ScriptingFieldGetOffset(m_HolderField));
}

ScriptArrayValue ScriptArrayFieldAccessor::GetArray() const
{
    ScriptArrayValue value;
    void* slot = HolderSlot();
    if (!slot)
        return value;
    ScriptingArrayPtr array = ScriptingObjectToArray(LoadObjectSlot(slot));
    if (!array)
        return value;
    value.array = array;
    // The length is capped to fit a signed count. A list's item array can be longer than its
    // contents: with 8 slots, a count word of 5 gives 5, while 12 gives 8 and -1 gives 0.
    std::int32_t length = std::int32_t(std::min<unsigned>(GetScriptingArrayLength(array), 0x7FFFFFFF));
    // An item count outside the item array is taken as the nearest count it can hold.
    value.count = m_IsArray ? length : std::clamp(*ListCountWord(slot), 0, length);
    return value;
}

void ScriptArrayFieldAccessor::SetArray(const ScriptArrayValue& value)
{
    void* slot = HolderSlot();
    if (!slot)
        return;
    // For a list this replaces the item array inside the list object, so its count word has to be
    // updated along with it.
    StoreObjectSlot(slot, value.array.Get());
    if (m_IsArray)
        return;
    *ListCountWord(slot) = value.count;
    // For an existing list this stores the same reference again; for one made by the constructor
    // it is the moment the owner receives it.
    if (void* listSlot = FieldAddress(m_Owner, ScriptingFieldGetOffset(m_ListField)))
        StoreObjectSlot(listSlot, m_List.Get());
}
