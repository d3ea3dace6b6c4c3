/*
 * Reads two named columns of one table in an opened coded table file into parallel vectors indexed
 * by record number, for the tag checker's value check. The table is looked up by name and made the
 * engine's current table. Its records are then walked, and each value is stored in its record's
 * slot. Failures come back as Result codes.
 */
#include "import/core/value_check_tables.h"

#include "app/core/cod_engin.h"
#include "import/core/table_records.h"

namespace vlm::import {

ValueCheckTables::Result CodedValueCheckTables::Load(const std::string& table, const std::string& compare,
                                                     const std::string& text, std::vector<std::string>& compareValues,
                                                     std::vector<std::string>& textValues) {
    const int t = m_engine.FindTable(table);
    if (t < 0) return NoSuchTable;
    const std::uint32_t n = m_engine.m_aTables[static_cast<std::size_t>(t)].m_nRecordCount;
    if (n == 0) return EmptyTable;
    // The walk below is given only the engine, not t, so the table to walk is chosen here.
    m_engine.m_nCurrentTable = t;
    std::vector<std::string> values(n), texts(n);
    const bool ok = WalkTableRecords(
        m_engine,
        [&](std::uint32_t r, const std::string& column, const TableValue& value) {
            std::string shown = value.text;
            // When the text is empty and the number is nonzero, the number is shown as its digits,
            // e.g. 42 becomes "42". A number 0 stays empty.
            if (shown.empty() && value.longValue != 0)  // a number column
                shown = std::to_string(value.longValue);
            if (column == compare) values[r] = shown;
            if (column == text) texts[r] = shown;
        },
        {}, m_asker);
    if (!ok) return Unreadable;
    // The caller's vectors are replaced only on success; every failure return leaves them as they
    // were passed in.
    compareValues = std::move(values);
    textValues = std::move(texts);
    return Loaded;
}

}  // namespace vlm::import
