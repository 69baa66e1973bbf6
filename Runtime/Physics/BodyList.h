#pragma once
// Intrusive circular doubly linked list of physics records (rigidbodies by
// depth, interpolation records). A node knows its owner; the head has none.
// Unlinking is O(1) and safe on a node in no list.
template<class T> struct BodyListNode
{
    BodyListNode* prev = this;
    BodyListNode* next = this;
    T* owner = nullptr;

    BodyListNode() = default;
    explicit BodyListNode(T* record) : owner(record) {}
    BodyListNode(const BodyListNode&) = delete;
    BodyListNode& operator=(const BodyListNode&) = delete;
    ~BodyListNode() { Unlink(); }

    bool IsLinked() const { return next != this; }
    void Unlink()
    {
        prev->next = next;
        next->prev = prev;
        prev = next = this;
    }
    void InsertBefore(BodyListNode& head)
    {
        Unlink();
        prev = head.prev;
        next = &head;
        head.prev->next = this;
        head.prev = this;
    }
};

template<class T> struct BodyList
{
    BodyListNode<T> head;
    bool IsEmpty() const { return !head.IsLinked(); }
    void PushBack(BodyListNode<T>& node) { node.InsertBefore(head); }
    void Clear()
    {
        while (head.IsLinked())
            head.next->Unlink();
    }
    // Calls f(record) in list order; f may unlink the record it is given.
    template<class F> void ForEach(F&& f)
    {
        for (BodyListNode<T>* node = head.next; node != &head;)
        {
            BodyListNode<T>* following = node->next;
            f(*node->owner);
            node = following;
        }
    }
};
