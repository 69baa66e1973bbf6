#pragma once
// The process-wide lists of active game objects: tagged (tag != 0) and
// untagged. Each game object sits in at most one of them through its node.

namespace Ruvov
{
class GameObject;
}

// A node of a circular doubly linked list; unlinked while prev is null.
struct GameObjectListNode
{
    GameObjectListNode* prev = nullptr;
    GameObjectListNode* next = nullptr;
    Ruvov::GameObject* owner = nullptr;

    bool IsLinked() const { return prev != nullptr; }
    void Unlink();
};

// A list head; the head itself is the sentinel of the circle.
class GameObjectList
{
public:
    GameObjectList() { m_Head.prev = m_Head.next = &m_Head; }
    GameObjectList(const GameObjectList&) = delete;
    GameObjectList& operator=(const GameObjectList&) = delete;

    // Unlinks the node from wherever it is, then appends it at the end.
    void PushBack(GameObjectListNode& node);
    void UnlinkAll();
    bool Empty() const { return m_Head.next == &m_Head; }
    int Count() const;

    GameObjectListNode* Begin() { return m_Head.next; }
    GameObjectListNode* End() { return &m_Head; }

private:
    GameObjectListNode m_Head;
};

struct ActiveGameObjectLists
{
    GameObjectList tagged;
    GameObjectList untagged;
};

// The record created by the game object class's initialize callback; null
// before it and after cleanup.
ActiveGameObjectLists* GetActiveGameObjectListsPtr();
// The record, made when there is none; null only without memory for it.
ActiveGameObjectLists* GetActiveGameObjectLists();
void CreateActiveGameObjectLists();
void DestroyActiveGameObjectLists();
