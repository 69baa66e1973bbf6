/*
 * Keeps both ends of each link in step: an entry stores where its reverse entry is, and that
 * number is repaired whenever a removal fills its gap with the last entry. RemoveEntry drops the
 * entry from one list only, so its callers reset or discard the other end themselves.
 */
#include "Runtime/Utilities/UserList.h"

#include "Runtime/Core/Objects/MessageData.h"
#include "Runtime/Core/Scene/GameObject.h"

#include <algorithm>

void UserListNode::Clear()
{
    if (m_List != nullptr)
        m_List->RemoveEntry(m_Index);
    m_List = nullptr;
    m_Index = -1;
}

void UserList::AddUser(UserListNode& node)
{
    // Cleared first, so a node already in this list is not entered twice; if push_back then fails,
    // the node stays unlinked.
    node.Clear();
    if (!m_Entries.push_back(Entry{&node, -1}))
        return;
    node.m_List = this;
    node.m_Index = int(m_Entries.size()) - 1;
}

void UserList::AddUser(UserList& other)
{
    if (&other == this)
        return;
    // Room is made on both sides before either is written, so a failed allocation cannot leave a
    // one-sided link.
    if (!m_Entries.reserve(m_Entries.size() + 1) || !other.m_Entries.reserve(other.m_Entries.size() + 1))
        return;
    int here = int(m_Entries.size());
    int there = int(other.m_Entries.size());
    m_Entries.push_back(Entry{&other, there});
    other.m_Entries.push_back(Entry{this, here});
}

void UserList::RemoveEntry(int position)
{
    int last = int(m_Entries.size()) - 1;
    if (position != last)
    {
        Entry moved = m_Entries[std::size_t(last)];
        m_Entries[std::size_t(position)] = moved;
        // The index decides the cast: -1 marks a node, anything else a list whose reverse entry
        // must learn the new position.
        if (moved.index == -1)
            static_cast<UserListNode*>(moved.other)->m_Index = position;
        else
            static_cast<UserList*>(moved.other)->m_Entries[std::size_t(moved.index)].index = position;
    }
    m_Entries.pop_back();
}

void UserList::Clear()
{
    // Removing a reverse entry may renumber other entries of this list that
    // point at the same list; the loop reads each entry only when it gets there.
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
    {
        Entry entry = m_Entries[i];
        if (entry.index == -1)
        {
            auto* node = static_cast<UserListNode*>(entry.other);
            node->m_List = nullptr;
            node->m_Index = -1;
        }
        else
            static_cast<UserList*>(entry.other)->RemoveEntry(entry.index);
    }
    m_Entries.clear_dealloc();
}

void UserList::SendMessage(const MessageIdentifier& message)
{
    // Capping i at the present last entry keeps it in range however many entries a receiver
    // unlinks.
    for (int i = int(m_Entries.size()) - 1; i >= 0; i = std::min(i - 1, int(m_Entries.size()) - 1))
    {
        MessageData data;
        if (Object* target = m_Entries[std::size_t(i)].other->GetTarget())
            Ruvov::SendMessageDirect(*target, message, data);
    }
}
