// libFuzzer entry: arbitrary bytes as a database table and as the
// requests (./build.sh fuzz). A decoded table must encode to as many bits.
#include "Platform/NetworkKit/BitStream.h"
#include "Platform/NetworkKit/DataTable.h"
#include "Platform/NetworkKit/DatabaseRequests.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    BitStream stream(data, size);
    DataTable table;
    if (DeserializeTable(stream, table))
    {
        const std::uint32_t used = stream.GetReadOffset();
        BitStream again;
        SerializeTable(table, again);
        if (again.GetNumberOfBitsUsed() != used)
            std::abort();
    }
    BitStream requests(data, size);
    TableQuery query;
    RowUpdate update;
    RowRemoval removal;
    TableQuery::Read(requests, query);
    requests.ResetReadPointer();
    RowUpdate::Read(requests, update);
    requests.ResetReadPointer();
    RowRemoval::Read(requests, removal);
    return 0;
}
