/*
 * Links objects into doubly linked lists without allocating: the object supplies the node, and the
 * list keeps only head and tail pointers. PushBack and Unlink keep both ends and the neighbours'
 * links in step, and a null m_List means the node is in no list. Destroying a list unlinks its
 * nodes but leaves them and their owners alive.
 */
#pragma once
// The manager's intrusive lists: nodes live in their owners, a node is in
// at most one list, inserting first unlinks it, insertion is at the tail.

template<class T> class AudioList;

template<class T> class AudioListNode
{
public:
    explicit AudioListNode(T* owner) : m_Owner(owner) {}
    AudioListNode(const AudioListNode&) = delete;
    AudioListNode& operator=(const AudioListNode&) = delete;
    ~AudioListNode() { Unlink(); }

    T* GetOwner() const { return m_Owner; }
    AudioListNode* GetNext() const { return m_Next; }
    bool IsInList() const { return m_List != nullptr; }
    const AudioList<T>* GetList() const { return m_List; }
    void Unlink();

private:
    friend class AudioList<T>;
    T* m_Owner;
    AudioListNode* m_Prev = nullptr;
    AudioListNode* m_Next = nullptr;
    AudioList<T>* m_List = nullptr;
};

template<class T> class AudioList
{
public:
    AudioList() = default;
    AudioList(const AudioList&) = delete;
    AudioList& operator=(const AudioList&) = delete;
    ~AudioList() { Clear(); }

    void PushBack(AudioListNode<T>& node)
    {
        // This must come before m_Tail is read: if the node is already the tail, m_Prev would
        // otherwise point to the node itself.
        node.Unlink();
        node.m_List = this;
        node.m_Prev = m_Tail;
        (m_Tail != nullptr ? m_Tail->m_Next : m_Head) = &node;
        m_Tail = &node;
    }
    AudioListNode<T>* GetHead() const { return m_Head; }
    bool IsEmpty() const { return m_Head == nullptr; }
    int Count() const
    {
        int count = 0;
        for (AudioListNode<T>* node = m_Head; node != nullptr; node = node->m_Next)
            ++count;
        return count;
    }
    void Clear()
    {
        while (m_Head != nullptr)
            m_Head->Unlink();
    }

private:
    friend class AudioListNode<T>;
    AudioListNode<T>* m_Head = nullptr;
    AudioListNode<T>* m_Tail = nullptr;
};

// With A and B linked, unlinking A finds no previous node, so m_Head becomes B and B's m_Prev
// becomes null. A node in no list is left unchanged, so repeated calls do nothing.
template<class T> void AudioListNode<T>::Unlink()
{
    if (m_List == nullptr)
        return;
    (m_Prev != nullptr ? m_Prev->m_Next : m_List->m_Head) = m_Next;
    (m_Next != nullptr ? m_Next->m_Prev : m_List->m_Tail) = m_Prev;
    m_Prev = m_Next = nullptr;
    m_List = nullptr;
}
