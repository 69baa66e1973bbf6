#pragma once
// Intrusive circular doubly linked list of records that own their node (the
// physics managers' rigidbodies by depth, interpolation records). A node knows
// its owner; the head has none. Unlinking is O(1) and safe on a node in no list.
template<class T> struct OwnerListNode
{
    OwnerListNode* prev = this;
    OwnerListNode* next = this;
    T* owner = nullptr;

    OwnerListNode() = default;
    explicit OwnerListNode(T* record) : owner(record) {}
    OwnerListNode(const OwnerListNode&) = delete;
    OwnerListNode& operator=(const OwnerListNode&) = delete;
    ~OwnerListNode() { Unlink(); }

    bool IsLinked() const { return next != this; }
    void Unlink()
    {
        prev->next = next;
        next->prev = prev;
        prev = next = this;
    }
    // Appends this node at the end of the list headed by `head`.
    void InsertBefore(OwnerListNode& head)
    {
        Unlink();
        prev = head.prev;
        next = &head;
        head.prev->next = this;
        head.prev = this;
    }
};

template<class T> struct OwnerList
{
    OwnerListNode<T> head;
    bool IsEmpty() const { return !head.IsLinked(); }
    void PushBack(OwnerListNode<T>& node) { node.InsertBefore(head); }
    void Clear()
    {
        while (head.IsLinked())
            head.next->Unlink();
    }
    // Calls f(record) in list order; f may unlink the record it is given.
    template<class F> void ForEach(F&& f)
    {
        for (OwnerListNode<T>* node = head.next; node != &head;)
        {
            OwnerListNode<T>* following = node->next;
            f(*node->owner);
            node = following;
        }
    }
};
