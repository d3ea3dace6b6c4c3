#pragma once
// The settings file (data-file entry 100): the option values, the main window's
// placement, the open book windows and remembered states of pages, in one
// fixed order of little-endian fields with no header. After the last field
// come the layout records of dialogs, sheets and pages (layout_records.h).
#include "app/core/window_placement.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One book window open at exit (57 bytes).
struct WindowRecord {
    static constexpr std::size_t kSize = 57;
    std::int32_t book = 0;  // 1-based over library and personal books
    std::uint8_t reserved = 0;
    std::int32_t firstPos = 0;
    std::int32_t caretPos = 0;
    vlm::WindowPlacement placement;
    bool operator==(const WindowRecord&) const = default;
};

namespace vlm {

// A counted byte array whose count -1 means "none saved" (kept only in memory).
struct SelectionBytes {
    std::int32_t count = -1;
    std::vector<std::uint8_t> bytes;
    bool operator==(const SelectionBytes&) const = default;
};

// Fields 1 to 93, named after their owners.
struct SettingsValues {
    std::int32_t checkDataFiles = 0;                       // 1
    std::int32_t recordFilterChoice = 1;                   // 2
    std::int32_t conditionFirstListWords = 2;              // 3
    std::int32_t conditionFirstListSingle = 0;             // 4
    std::int32_t conditionSecondList = 0;                  // 5
    std::int32_t conditionNumber = 5;                      // 6
    std::int32_t emptySearchListFromTools = 1;             // 7
    std::int32_t emptySimilarityList = 1;                  // 8
    std::int32_t saveSearchesAutomatically = 0;            // 9
    std::int32_t backupSubjectTree = 1;                    // 10
    std::int32_t backupComments = 1;                       // 11
    std::int32_t ConfirmStop = 1;                          // 12
    std::int32_t showAllMessages = 1;                      // 13
    std::int32_t askCardTitle = 0;                         // 14
    std::int32_t g_nExportType = 0;                        // 15
    std::array<std::int32_t, 5> resultExportSwitches{1, 1, 1, 1, 1};  // 16-20
    std::array<std::int32_t, 2> resultExportSizes{200, 200};           // 21, 22
    std::array<std::int32_t, 5> listExportSwitches{1, 1, 0, 1, 1};     // 23-27
    std::array<std::int32_t, 5> printBlockSwitches{1, 1, 0, 1, 1};     // 28-32
    std::int32_t ScrollDelay = 20;                         // 33
    std::int32_t attachmentsOption = 1;                    // 34
    std::int32_t syncPictureWithText = 1;                  // 35
    std::int32_t descriptiveSaveName = 1;                  // 36
    std::int32_t fileOption = 1;                           // 37
    std::int32_t pictureMode = 0;                          // 38
    std::int32_t firstPictureMode0 = 0;                    // 39
    std::int32_t firstPictureMode1 = 1;                    // 40
    std::int32_t firstFileOption = 1;                      // 41
    std::int32_t pictureRowMode = 1;                       // 42
    std::int32_t pictureSize = 1;                          // 43
    std::int32_t g_nMaxOpenBooks = 6;                      // 44
    std::int32_t g_nBackgroundPicture = 1;                 // 45
    std::uint8_t TypingLanguage = 1;                       // 46
    std::int32_t subjectSheetShown = 0;                    // 47
    std::int32_t bookListGroupMode = 0;                    // 48
    WindowPlacement g_wpMainWindow;                        // 49
    std::int32_t favouritesRow = 0;                        // 50
    std::int32_t commentsRow = 0;                          // 51
    std::int32_t allContentsRow = 0;                       // 52
    SelectionBytes groupSelection;                         // 53
    SelectionBytes tagSelection;                           // 54
    std::int32_t booksListRow = 0;                         // 55
    std::int32_t helpIndexRow = 0;                         // 56
    std::int32_t reserved57 = 0;                           // 57
    std::int32_t helpFoundRow = 0;                         // 58
    std::int32_t commentsColumn = 2;                       // 59
    std::int32_t allContentsColumn = 3;                    // 60
    std::int32_t booksListColumn = 13;                     // 61
    std::int32_t rangeBooksColumn = 5;                     // 62
    std::int32_t selectedCardsColumn = 0;                  // 63
    std::int32_t beliefsCardsColumn = 0;                   // 64
    std::vector<WindowRecord> g_pSavedWindows;             // 65
    std::int32_t showSearchHits = 1;                       // 66
    std::int32_t showCardMarks = 1;                        // 67
    std::int32_t showCommentMarks = 1;                     // 68
    std::int32_t g_nActiveBook = -1;                       // 69
    std::int32_t subjectCardScope = 1;                     // 70
    std::int32_t beliefsScope = 1;                         // 71
    std::int32_t rulingsScope = 1;                         // 72
    std::int32_t subjectCardsWithChildren = 1;             // 73
    std::int32_t beliefsWithChildren = 0;                  // 74
    std::int32_t rulingsWithChildren = 0;                  // 75
    std::int32_t contentsSync = 1;                         // 76
    std::int32_t showContents = 1;                         // 77
    std::int32_t commentsCurrentBook = 0;                  // 78
    std::int32_t toolsCurrentBook = 0;                     // 79
    std::array<std::int32_t, 2> appendicesCurrentBook{0, 0};  // 80, 81
    std::int32_t searchResultsSplitter = -1;               // 82
    std::int32_t subjectBackupSplitter = -1;               // 83
    std::int32_t resultBackupSplitter = -1;                // 84
    std::int32_t commentBackupSplitter = -1;               // 85
    std::int32_t appendicesSplitter = -1;                  // 86
    float jpegQuality = 100.0f;                            // 87
    std::int32_t archiveShare = 20;                        // 88
    std::uint64_t archiveQuota = 0;                        // 89
    std::int32_t jpegCodec = 0;                            // 90
    std::int32_t rawCodec = 0;                             // 91
    std::int32_t lastPictureSaveType = 0;                  // 92
    std::int32_t helpZoom = 100;                           // 93

    bool operator==(const SettingsValues&) const = default;
};

// The attachment-picture defaults (fields 34-43 and 87).
void SetDefaultOptions1(SettingsValues& s);
// The general defaults (fields 2-11, 13-32, 44 and 45).
void SetDefaultOptions2(SettingsValues& s);

// Fields 1 to 93 in file order.
std::string serialiseSettings(const SettingsValues& s);

enum class SettingsParse {
    Complete,   // every field was read
    Truncated,  // the file ended at a field; the later fields keep their values
    Damaged,    // a count points past the end of the file; nothing was taken
};

struct SettingsReadResult {
    SettingsParse state = SettingsParse::Complete;
    std::size_t end = 0;  // offset after the last field read: the layout records start here
};

// Reads fields 1 to 93 from the file's bytes into s. A damaged file leaves s
// unchanged. A main window saved minimised is read as normal.
SettingsReadResult parseSettings(const std::string& bytes, SettingsValues& s);

}  // namespace vlm
