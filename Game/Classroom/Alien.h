#pragma once
// Alien: the alien, beside its Mate. Each copy chunk the hero completes
// from it sends it away in smoke to a random free table, where it shows up
// again with smoke a moment later.
#include <vector>

#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class Mate;
class Table;

class Alien : public DivivUvozev::MonoBehaviour
{
public:
    std::vector<Ref<Table>> _tables;
    Ref<Mate> _mate;

    void Start();
    // Moves an alien classmate ("alien" or "xmasalien") to a free table; an
    // alien with no free table stays where it is.
    void TeleportMate(Ref<Mate> mate);
    // A table without a classmate, drawn at random; none when all are taken.
    Ref<Table> GetRandomFreeTable();
    Ref<System::Collections::IEnumerator> ShowUpMate();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Alien>& b);

private:
    void Show(bool shown);
};
