#pragma once
// Intrusive circular doubly linked list of rigidbodies. A node knows its
// owner; the list head is a node without one. Unlinking is O(1) and safe on
// a node that is in no list.
class Rigidbody2D;

struct RigidbodyListNode
{
    RigidbodyListNode* prev = this;
    RigidbodyListNode* next = this;
    Rigidbody2D* owner = nullptr;

    RigidbodyListNode() = default;
    explicit RigidbodyListNode(Rigidbody2D* rigidbody) : owner(rigidbody) {}
    RigidbodyListNode(const RigidbodyListNode&) = delete;
    RigidbodyListNode& operator=(const RigidbodyListNode&) = delete;
    ~RigidbodyListNode() { Unlink(); }

    bool IsLinked() const { return next != this; }
    void Unlink()
    {
        prev->next = next;
        next->prev = prev;
        prev = next = this;
    }
    // Appends this node at the end of the list headed by `head`.
    void InsertBefore(RigidbodyListNode& head)
    {
        Unlink();
        prev = head.prev;
        next = &head;
        head.prev->next = this;
        head.prev = this;
    }
};

struct RigidbodyList
{
    RigidbodyListNode head;
    bool IsEmpty() const { return !head.IsLinked(); }
    void PushBack(RigidbodyListNode& node) { node.InsertBefore(head); }
    void Clear()
    {
        while (head.IsLinked())
            head.next->Unlink();
    }
    // Calls f(rigidbody) in list order; f may not unlink other nodes.
    template<class F> void ForEach(F&& f)
    {
        for (RigidbodyListNode* node = head.next; node != &head;)
        {
            RigidbodyListNode* following = node->next;
            f(*node->owner);
            node = following;
        }
    }
};
