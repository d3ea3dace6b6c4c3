#pragma once
// Where resizable dialogs and sheets take their remembered placement and
// splitter pages their splitter positions, and where they leave them when they
// are destroyed. The records are handed out in the order the windows are
// constructed; once the saved records run short every later window gets none,
// so it captures its real placement instead of taking another window's.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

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


class LayoutRecordStore {
public:
    virtual ~LayoutRecordStore() = default;

    // The settings were read at start-up: windows take their saved records.
    virtual bool settingsLoaded() const = 0;
    virtual std::optional<PlacementRecord> takePlacement() = 0;
    virtual std::optional<std::int32_t> takeSplitter() = 0;

    // The settings file is open: destroyed windows leave their records.
    virtual bool acceptsRecords() const = 0;
    virtual void appendPlacement(const PlacementRecord& record) = 0;
    virtual void appendSplitter(std::int32_t position) = 0;
};


// Records kept in memory: the saved tail given to load(), the records left by
// destroyed windows in collected().
class MemoryLayoutRecords : public LayoutRecordStore {
public:
    // Saved records, as the bytes after the settings fields; a first start has none.
    void load(std::string savedTail);
    void setAcceptsRecords(bool accepts) { accepts_ = accepts; }
    const std::string& collected() const { return collected_; }

    bool settingsLoaded() const override { return loaded_; }
    std::optional<PlacementRecord> takePlacement() override;
    std::optional<std::int32_t> takeSplitter() override;
    bool acceptsRecords() const override { return accepts_; }
    void appendPlacement(const PlacementRecord& record) override { record.append(collected_); }
    void appendSplitter(std::int32_t position) override;

private:
    bool take(std::size_t n);

    std::string saved_;
    std::size_t next_ = 0;
    bool loaded_ = false;
    bool exhausted_ = true;
    bool accepts_ = true;
    std::string collected_;
};

}  // namespace vlm::controls

// The store the windows use, the settings file's as the wiring registered it;
// without one the program ends, naming what is missing.
vlm::controls::LayoutRecordStore& layoutRecords();
// True once the start-up installed the settings file's store (the start checks it).
bool layoutRecordsRegistered();
void setLayoutRecords(vlm::controls::LayoutRecordStore* store);  // nullptr unregisters
