#pragma once
// Two-way links between an engine object and the objects that use it. A
// UserList (an object with users, or one side of a list-to-list link) keeps
// one entry per link; a UserListNode (a user of exactly one list) knows its
// list and its entry's position there. Each side stores where the other
// side's entry is, so unlinking is a swap with the last entry.
//
// Neither side is copyable; destroying one unlinks it. Main thread only.
#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstddef>

class Object;
struct MessageIdentifier;
class UserList;

class UserListBase
{
public:
    explicit UserListBase(Object* target) : m_Target(target) {}
    UserListBase(const UserListBase&) = delete;
    UserListBase& operator=(const UserListBase&) = delete;

    Object* GetTarget() const { return m_Target; }

protected:
    ~UserListBase() = default;

private:
    Object* m_Target;
};

class UserListNode : public UserListBase
{
public:
    explicit UserListNode(Object* target) : UserListBase(target) {}
    ~UserListNode() { Clear(); }

    // Leaves its list, if any.
    void Clear();
    bool IsConnected() const { return m_List != nullptr; }
    UserList* GetList() const { return m_List; }
    int GetIndex() const { return m_Index; }

private:
    friend class UserList;
    UserList* m_List = nullptr;
    int m_Index = -1;
};

class UserList : public UserListBase
{
public:
    explicit UserList(Object* target, MemoryLabel label = kMemDynamicArray) : UserListBase(target), m_Entries(label) {}
    ~UserList() { Clear(); }

    // Moves the node here from whatever list it was in.
    void AddUser(UserListNode& node);
    // Links two lists both ways; a list is never linked to itself.
    void AddUser(UserList& other);
    // Unlinks every participant on its side, then frees the entries.
    void Clear();
    void Reserve(std::size_t count) { m_Entries.reserve(count); }
    std::size_t GetSize() const { return m_Entries.size(); }
    // The object at the other end of entry i.
    Object* GetUserTarget(std::size_t i) const
    {
        RUVOV_ASSERT(i < m_Entries.size());
        return m_Entries[i].other->GetTarget();
    }

    // Sends the message, without data, to every participant's object, last
    // entry first. Receivers may unlink entries while it runs.
    void SendMessage(const MessageIdentifier& message);

private:
    friend class UserListNode;
    // index: position of the reverse entry in the other list, -1 for a node.
    struct Entry
    {
        UserListBase* other;
        int index;
    };

    void RemoveEntry(int position);

    DynamicArray<Entry> m_Entries;
};
