#pragma once
// Where resizable dialogs and sheets take their remembered placement and
// splitter pages their splitter positions, and where they leave them when the
// program closes. The records are handed out in the order the windows are
// constructed; once the saved records run short every later window gets none,
// so it captures its real placement instead of taking another window's.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vlm::controls {

// The 44-byte placement record: length, flags, show command, minimised and
// maximised positions and the normal rectangle, all 32-bit little-endian.
struct PlacementRecord {
    static constexpr std::size_t kSize = 44;
    static constexpr std::uint32_t kShowNormal = 1, kShowMinimized = 2, kShowMaximized = 3;

    std::uint32_t length = kSize;
    std::uint32_t flags = 0;
    std::uint32_t showCmd = kShowNormal;
    std::int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;

    bool operator==(const PlacementRecord&) const = default;

    // nullopt unless bytes holds kSize bytes at offset.
    static std::optional<PlacementRecord> parse(const std::string& bytes, std::size_t offset);
    void append(std::string& out) const;
};


class LayoutRecordStore;

// A window that keeps its layout (a placement, splitter positions) for the
// next start. Those made while the saved records are handed out (the main
// window's creation) are enrolled in that order, and the close writes their
// records in the same order, so that the next start hands each window its
// own whatever order the windows are destroyed in. A window destroyed
// before the close leaves its records in its place.
class LayoutKeeper {
public:
    LayoutKeeper(const LayoutKeeper&) = delete;
    LayoutKeeper& operator=(const LayoutKeeper&) = delete;

    // Its records as they stand now.
    virtual std::string LayoutRecordsNow() = 0;

protected:
    LayoutKeeper() = default;
    ~LayoutKeeper();
    // At the end of the window's constructor, once it took its saved records:
    // enrolled when the store keeps the windows made now.
    void EnrolForLayout(LayoutRecordStore& store);
    // In the window's destructor, while its records can still be read.
    void LeaveLayoutOnDestruction();

private:
    friend class LayoutRecordStore;
    LayoutRecordStore* m_pStore = nullptr;
};


class LayoutRecordStore {
public:
    LayoutRecordStore() = default;
    LayoutRecordStore(const LayoutRecordStore&) = delete;
    LayoutRecordStore& operator=(const LayoutRecordStore&) = delete;
    virtual ~LayoutRecordStore();

    // The settings were read at start-up: windows take their saved records.
    virtual bool settingsLoaded() const = 0;
    virtual std::optional<PlacementRecord> takePlacement() = 0;
    virtual std::optional<std::int32_t> takeSplitter() = 0;
    // Windows made now keep their layout for the next start.
    virtual bool keepsNewWindows() const = 0;

    // The close: when the settings file takes them, the records of every
    // enrolled window, in the order the windows were made, once.
    void leaveRecords();

protected:
    virtual bool acceptsRecords() const = 0;
    virtual void appendRecords(const std::string& records) = 0;

private:
    friend class LayoutKeeper;
    struct Slot {
        LayoutKeeper* keeper;  // null once the window is gone
        std::string records;   // what it left last
    };
    std::vector<Slot> m_slots;
};


// Records kept in memory: the saved tail given to load(), the records left by
// destroyed windows in collected().
class MemoryLayoutRecords : public LayoutRecordStore {
public:
    // Saved records, as the bytes after the settings fields; a first start has none.
    void load(std::string savedTail);
    void setAcceptsRecords(bool accepts) { accepts_ = accepts; }
    // Windows made from now on read no records and keep none.
    void stopKeepingNewWindows() { keeping_ = false; }
    const std::string& collected() const { return collected_; }

    bool settingsLoaded() const override { return loaded_; }
    std::optional<PlacementRecord> takePlacement() override;
    std::optional<std::int32_t> takeSplitter() override;
    bool keepsNewWindows() const override { return keeping_; }

protected:
    bool acceptsRecords() const override { return accepts_; }
    void appendRecords(const std::string& records) override { collected_ += records; }

private:
    bool take(std::size_t n);

    std::string saved_;
    std::size_t next_ = 0;
    bool loaded_ = false;
    bool exhausted_ = true;
    bool accepts_ = true;
    bool keeping_ = true;
    std::string collected_;
};

}  // namespace vlm::controls

// The store the windows use, the settings file's as the wiring registered it;
// without one the program ends, naming what is missing.
vlm::controls::LayoutRecordStore& layoutRecords();
// True once the start-up installed the settings file's store (the start checks it).
bool layoutRecordsRegistered();
void setLayoutRecords(vlm::controls::LayoutRecordStore* store);  // nullptr unregisters
