#pragma once
// The MDB book-list import over the wizard state: unknown group numbers become
// new groups, each record is completed and checked as a book row, the good
// ones are appended and the failed ones described in the error log beside the
// database. The windows supply the questions' answers through the asker and
// the few things only they can do through the hooks.
#include "import/core/book_list_table.h"

#include <functional>
#include <string>

class CKarbarData;

namespace vlm::import {

struct BookListImportHooks {
    int groupCount = 0;   // library plus personal-collection groups
    int uiLanguage = 0;   // 0 Arabic, 1 Farsi, 2 English
    // The groups dialog, run after groups were added for unknown numbers.
    std::function<void()> nameNewGroups;
    // Status pane 1: the progress text (empty at the end).
    std::function<void(const std::string& text)> status;
    // True when the user asked to stop (Esc confirmed); polled once a record.
    std::function<bool()> stopRequested;
    // Opens the error log for the user after message 107 was answered Yes.
    std::function<void(const std::string& logPath)> showLog;
    // The passes are over: the questions that follow are asked with the normal cursor.
    std::function<void()> passesEnded;
    // The rows kept (after message 905's Cancel) go into the list before
    // message 107 asks about the log, so the user sees them.
    std::function<void(int added)> fillList;
};

struct BookListImportResult {
    int added = 0;
    int failed = 0;
};

// Reads the database at path (its folder ends up in m_strMdbFolder) and
// imports its records. Messages 16, 98 and 99 end it early; the summary
// questions come at the end (905, the list filled, then 107). The rows
// appended stay only when kept.
BookListImportResult ImportMdbBookList(CKarbarData& karbar, const std::string& path, const BookListImportHooks& hooks);

// The import of a table already read (the part after the database is open).
BookListImportResult ImportBookListRecords(CKarbarData& karbar, const BookListTable& table,
                                           const BookListImportHooks& hooks);

// Default group names of a number no known group has, per language
// (Arabic, Farsi, English) in the program's code.
std::string UnknownGroupName(int language, std::uint32_t number);

}  // namespace vlm::import
