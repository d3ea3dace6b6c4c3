/*
 * Reads and writes the 44-byte placement records and lets windows enrol with a store, so their
 * layouts are saved in enrolment order. A store and its keepers point at each other, and each
 * side's destructor clears the other's link so neither reaches a destroyed object.
 * MemoryLayoutRecords hands out saved records from a cursor and, once one request fails, refuses
 * every later one.
 */
#include "controls/core/layout_record_store.h"

#include "platform/le_bytes.h"
#include "platform/missing_registration.h"

namespace {

vlm::controls::LayoutRecordStore* g_store = nullptr;

}  // namespace

namespace vlm::controls {

std::optional<PlacementRecord> PlacementRecord::parse(const std::string& bytes, std::size_t offset) {
    // The offset is tested first so that size - offset cannot wrap below zero.
    if (offset > bytes.size() || bytes.size() - offset < kSize) return std::nullopt;
    PlacementRecord p;
    vlm::LeReader fields(bytes, offset);
    const auto i32 = [&fields] { return static_cast<std::int32_t>(fields.u32()); };
    p.length = fields.u32();
    p.flags = fields.u32();
    p.showCmd = fields.u32();
    p.minX = i32(); p.minY = i32(); p.maxX = i32(); p.maxY = i32();
    p.left = i32(); p.top = i32(); p.right = i32(); p.bottom = i32();
    return p;
}

void PlacementRecord::append(std::string& out) const {
    // The fields are written in the order parse reads them; the signed fields go out as their
    // two's-complement bits.
    for (std::uint32_t v : {length, flags, showCmd}) vlm::appendU32(out, v);
    for (std::int32_t v : {minX, minY, maxX, maxY, left, top, right, bottom})
        vlm::appendU32(out, static_cast<std::uint32_t>(v));
}

LayoutKeeper::~LayoutKeeper() {
    // A window that did not leave its records keeps the last ones in its place.
    if (!m_pStore) return;
    for (auto& slot : m_pStore->m_slots)
        if (slot.keeper == this) slot.keeper = nullptr;
}

void LayoutKeeper::EnrolForLayout(LayoutRecordStore& store) {
    if (!store.keepsNewWindows()) return;
    m_pStore = &store;
    // What it took (or its defaults) stands until it leaves newer records.
    store.m_slots.push_back({this, LayoutRecordsNow()});
}

void LayoutKeeper::LeaveLayoutOnDestruction() {
    if (!m_pStore) return;
    for (auto& slot : m_pStore->m_slots) {
        if (slot.keeper != this) continue;
        slot.records = LayoutRecordsNow();
        slot.keeper = nullptr;
    }
    m_pStore = nullptr;
}

LayoutRecordStore::~LayoutRecordStore() {
    for (const auto& slot : m_slots)
        if (slot.keeper) slot.keeper->m_pStore = nullptr;
}

void LayoutRecordStore::leaveRecords() {
    if (!acceptsRecords()) return;
    std::string records;
    for (auto& slot : m_slots) {
        if (slot.keeper) {
            // An enrolled window that is still open gives its current records and is detached, so
            // its destructor later leaves nothing.
            slot.records = slot.keeper->LayoutRecordsNow();
            slot.keeper->m_pStore = nullptr;
        }
        records += slot.records;
    }
    // Clearing the slots makes a second call append nothing.
    m_slots.clear();
    appendRecords(records);
}

void MemoryLayoutRecords::load(std::string savedTail) {
    saved_ = std::move(savedTail);
    next_ = 0;
    loaded_ = true;
    exhausted_ = false;
}

bool MemoryLayoutRecords::take(std::size_t n) {
    // take does not advance the cursor, and next_ moves only after a success, so it never passes
    // the end. Example: with 40 bytes left, a 44-byte request fails, and every later request fails
    // too.
    if (!loaded_ || exhausted_ || saved_.size() - next_ < n) {
        exhausted_ = true;
        return false;
    }
    return true;
}

std::optional<PlacementRecord> MemoryLayoutRecords::takePlacement() {
    if (!take(PlacementRecord::kSize)) return std::nullopt;
    auto p = PlacementRecord::parse(saved_, next_);
    next_ += PlacementRecord::kSize;
    // A record that is not a placement means the tail no longer matches the
    // windows: stop handing out records rather than misplace the rest.
    if (p && p->length != PlacementRecord::kSize) {
        exhausted_ = true;
        return std::nullopt;
    }
    return p;
}

std::optional<std::int32_t> MemoryLayoutRecords::takeSplitter() {
    if (!take(4)) return std::nullopt;
    const auto v = static_cast<std::int32_t>(vlm::LeReader(saved_, next_).u32());
    next_ += 4;
    return v;
}


}  // namespace vlm::controls

vlm::controls::LayoutRecordStore& layoutRecords() {
    if (!g_store) vlm::missingRegistration("the layout records of the settings file");
    return *g_store;
}

// The store is not owned; the caller keeps it alive while it is registered.
void setLayoutRecords(vlm::controls::LayoutRecordStore* store) { g_store = store; }

bool layoutRecordsRegistered() { return g_store != nullptr; }
