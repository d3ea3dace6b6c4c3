// The table-dump reader: any bytes give a directory or a refusal, and the
// records of every table are read or refused within the bytes and the row
// buffer.
#include "app/core/cod_engin.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vlm::StringByteSource source(std::string(reinterpret_cast<const char*>(data), size));
    CCodEngin engine;
    std::vector<char> buffer(256);
    engine.m_pRowBuffer = buffer.data();
    engine.m_nRowBufferSize = buffer.size();
    engine.Attach(source, "fuzz");
    if (!engine.ReadTableDirectory()) return 0;
    for (std::size_t t = 0; t < engine.m_aTables.size() && t < 8; ++t) {
        if (!engine.SeekToRecords(static_cast<int>(t))) continue;
        engine.m_nCurrentTable = static_cast<int>(t);
        const TableStructs& table = engine.m_aTables[t];
        for (std::uint32_t r = 0; r < table.m_nRecordCount && r < 256; ++r)
            for (std::uint16_t f = 0; f < table.m_nFieldCount; ++f) {
                engine.m_nCurrentField = f;
                if (engine.ReadFieldValue() != 1) return 0;
            }
    }
    return 0;
}
