// The wizard's loaders of the control-character, tag and text-language
// tables from the coded table file.
#include "app/core/cod_engin.h"
#include "app/core/interface_texts.h"
#include "app/core/message_asker.h"
#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "import/core/karbar_data.h"
#include "import/core/table_records.h"
#include "platform/checked_format.h"

#include <functional>
#include <vector>

namespace {

// Size of the row buffer that WalkTableRecords lends the engine when the caller has set none; the
// engine's pointer to it is cleared again before the walk returns.
constexpr std::size_t kRowBufferSize = 66001;

// Makes the named table the engine's current table, so that a following WalkTableRecords reads it.
// When the engine does not find it, a message naming the table is shown (only if an asker is set),
// false is returned and the current table stays as it was.
bool FindNamedTable(const CKarbarData& karbar, CCodEngin& engine, const std::string& name) {
    const int t = engine.FindTable(name);
    if (t < 0) {
        if (karbar.m_services.asker)
            karbar.Ask(vlm::message::kGivenText,
                       vlm::formatChecked(karbar.UiText(vlm::ui_string::kTableNotInTableFile), {name}));
        return false;
    }
    engine.m_nCurrentTable = t;
    return true;
}

}  // namespace

// Reads every field of every record of the engine's current table in table order. Each value goes
// to take with its record index and column name, and endOfRecord runs after a record's last field.
// The first field that fails to read ends the walk: that record gets no endOfRecord, the
// damaged-file message is shown when asker is set, and false is returned, though earlier records
// have already gone to take.
bool vlm::import::WalkTableRecords(
    CCodEngin& engine,
    const std::function<void(std::uint32_t record, const std::string& column, const vlm::import::TableValue& value)>& take,
    const std::function<void(std::uint32_t record)>& endOfRecord, vlm::MessageAsker* asker) {
    std::vector<char> ownBuffer;
    // A row buffer the caller already set is used and left in place; only one lent here is taken
    // back afterwards, so the engine keeps no pointer into the vector freed on return.
    const bool borrowed = engine.m_pRowBuffer != nullptr;
    if (!borrowed) {
        ownBuffer.assign(kRowBufferSize, '\0');
        engine.m_pRowBuffer = ownBuffer.data();
        engine.m_nRowBufferSize = ownBuffer.size();
    }
    const int t = engine.m_nCurrentTable;
    const TableStructs& table = engine.m_aTables[static_cast<std::size_t>(t)];
    bool ok = engine.SeekToRecords(t);
    for (std::uint32_t r = 0; ok && r < table.m_nRecordCount; ++r) {
        for (std::uint16_t f = 0; ok && f < table.m_nFieldCount; ++f) {
            engine.m_nCurrentField = f;
            // Only a return of 1 counts as a read field; anything else stops both loops.
            ok = engine.ReadFieldValue() == 1;
            if (!ok) break;
            vlm::import::TableValue value;
            value.present = engine.m_bPresent != 0;
            value.boolValue = engine.m_nBoolean;
            value.byteValue = engine.m_bPresent;  // a Byte field's value takes the place of its present byte
            value.longValue = engine.m_nLong;
            value.text = engine.m_strValue;
            take(r, table.m_aFieldNames[f], value);
        }
        if (ok && endOfRecord) endOfRecord(r);
    }
    if (!borrowed) {
        engine.m_pRowBuffer = nullptr;
        engine.m_nRowBufferSize = 0;
    }
    // The file as the disk names it, on a line of its own.
    if (!ok && asker) asker->MessBoxNaming(vlm::message::kLibraryFileDamaged, engine.m_file.GetFilePath());
    return ok;
}

void CKarbarData::ReadChControl(CCodEngin& engine) {
    if (!FindNamedTable(*this, engine, "ChControl")) return;
    // The record count sizes the buffers, so each record index the walk hands over has its slot.
    const std::uint32_t n = engine.m_aTables[static_cast<std::size_t>(engine.m_nCurrentTable)].m_nRecordCount;
    // Loaded apart first: a damaged table leaves the rules as they were.
    std::string codes(n, '\0');
    std::vector<std::string> texts(n);
    const bool ok = vlm::import::WalkTableRecords(
        engine,
        [&](std::uint32_t r, const std::string& column, const vlm::import::TableValue& value) {
            // A record with no AsciiCode column keeps code 0 in its slot.
            vlm::import::ApplyControlColumn(column, value, codes[r], texts[r]);
        },
        {}, m_services.asker);
    // On failure the partly filled buffers are dropped and the rules loaded before stay in force.
    if (!ok) return;
    m_strControlCodes = std::move(codes);
    m_saControlTexts = std::move(texts);
}

void CKarbarData::ReadTags(CCodEngin& engine) {
    if (!FindNamedTable(*this, engine, "TAGS")) return;
    const std::uint32_t n = engine.m_aTables[static_cast<std::size_t>(engine.m_nCurrentTable)].m_nRecordCount;
    std::vector<tags_mdb> tags(n);
    // Holds the inner-tags text of the record being read until endOfRecord decides by the record's
    // flag whether it counts; clearing it after each record keeps one record's text from reaching
    // the next.
    std::string pendingInnerTags;
    const bool ok = vlm::import::WalkTableRecords(
        engine,
        [&](std::uint32_t r, const std::string& column, const vlm::import::TableValue& value) {
            vlm::import::ApplyTagColumn(tags[r], column, value, pendingInnerTags);
        },
        [&](std::uint32_t r) {
            vlm::import::FinishTagRecord(tags[r], pendingInnerTags);
            pendingInnerTags.clear();
        },
        m_services.asker);
    if (!ok) return;
    m_nTagCount = static_cast<int>(n);
    m_aTagDefs = std::move(tags);
    // One empty per-text entry per definition, so the definitions and the checker's per-text
    // records stay the same length.
    m_aTagsInText.assign(n, tags_txt{});
}

// Returns 1 and stores the record count as the text-language count when the table exists;
// otherwise it returns 0 and leaves the count unchanged.
int CKarbarData::FindTextLanguages(CCodEngin& engine) {
    if (!FindNamedTable(*this, engine, "Text_Languages")) return 0;
    m_nTextLanguageCount =
        static_cast<int>(engine.m_aTables[static_cast<std::size_t>(engine.m_nCurrentTable)].m_nRecordCount);
    return 1;
}
