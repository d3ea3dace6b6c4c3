#pragma once
// The data-file table's entry numbers, named after what each entry holds.
//
// FileTable entry n is the library's file n (0-83) or the user's file n
// (84-115); AddFileTable uses the same numbers for the personal collection's
// counterparts. docs/library-format.md and docs/user-files.md describe the
// files themselves. Code names an entry only through this table.

namespace vlm::entry {

// Library files (read-only), and their personal counterparts.
inline constexpr int kSignatureTable = 0;  // the quick signatures; the personal one marks an installed collection
inline constexpr int kRulingsTreeArabic = 1;
inline constexpr int kRulingsTreeEnglish = 2;
inline constexpr int kRulingsTreeFarsi = 3;
inline constexpr int kBookOffsets = 4;  // coded-block offsets of every book's three parts
inline constexpr int kAnswerLocations = 5;
inline constexpr int kBeliefsTreeArabic = 6;
inline constexpr int kBeliefsTreeEnglish = 7;
inline constexpr int kBeliefsTreeFarsi = 8;
inline constexpr int kIgnoredCharacters = 9;
inline constexpr int kBookText = 10;  // the coded book texts
inline constexpr int kWordList = 11;
inline constexpr int kBooksInf = 12;  // book information, page and contents tables
inline constexpr int kPostingCounts = 13;
inline constexpr int kDictionary = 14;
inline constexpr int kPersonalBookIndex = 15;  // personal collection only: pieces of each imported book
inline constexpr int kPersonalBookRaw = 16;    // personal collection only: the pieces' bytes
inline constexpr int kToolBooks = 17;          // reference-tool records sorted by book
inline constexpr int kTools = 18;              // reference-tool records sorted by key
inline constexpr int kDerivativeIndex = 19;
inline constexpr int kWordIndex = 20;
inline constexpr int kGroupNamesArabic = 24;
inline constexpr int kGroupNamesEnglish = 25;
inline constexpr int kGroupNamesFarsi = 26;
inline constexpr int kHelpTreeArabic = 27;   // 27-29: help topic trees, Arabic, English, Farsi
inline constexpr int kHelpHtmlArabic = 30;   // 30-32: the help texts in HTML
inline constexpr int kHelpPlainArabic = 33;  // 33-35: the help texts in plain text
inline constexpr int kContextHelpIndex = 36;
inline constexpr int kSubstitutions = 37;
inline constexpr int kFormsTable = 38;
inline constexpr int kToolWords = 39;  // starts with the two values the import check compares
inline constexpr int kAppendices = 41;
inline constexpr int kDerivativeList = 42;
inline constexpr int kAffixTable = 43;
inline constexpr int kDictionaryHeader = 44;
inline constexpr int kTags = 45;
inline constexpr int kRulingsQuestionsArabic = 46;
inline constexpr int kRulingsQuestionsEnglish = 47;
inline constexpr int kRulingsQuestionsFarsi = 48;
inline constexpr int kRootTable = 49;
inline constexpr int kFirstProgramFont = 50;  // 50-53
inline constexpr int kTableDump = 54;
inline constexpr int kSplashPicture = 55;
inline constexpr int kFirstBackgroundPicture = 56;  // background n (from 1) is entry 55 + n
inline constexpr int kFullCheckTable = 60;
inline constexpr int kCaptionsArabic = 62;
inline constexpr int kCaptionsEnglish = 63;
inline constexpr int kCaptionsFarsi = 64;
inline constexpr int kMenuStringsArabic = 65;
inline constexpr int kMessagesArabic = 68;
inline constexpr int kUiStringsArabic = 71;
inline constexpr int kCodeTable = 78;
inline constexpr int kFirstAppendixData = 79;  // the appendices' data files, 79-80

// The user's files (read-write).
inline constexpr int kRulingsTreeState = 84;
inline constexpr int kBeliefsTreeState = 85;
inline constexpr int kBeliefsRangeTreeState = 86;
inline constexpr int kHelpTreeState = 87;
inline constexpr int kHelpFoundTopics = 89;
inline constexpr int kSubjectTree = 90;
inline constexpr int kSubjectTreeState = 91;
inline constexpr int kSearchRange = 92;
inline constexpr int kFavorites = 93;
inline constexpr int kComments = 94;
inline constexpr int kStatementList = 95;
inline constexpr int kResults = 96;
inline constexpr int kHitPositions = 97;
inline constexpr int kWriteState = 98;
inline constexpr int kBarSettings = 99;  // tool-bar and search settings, then the message show bytes
inline constexpr int kSettings = 100;
inline constexpr int kPrintSettings = 101;
inline constexpr int kTextStyles = 102;
inline constexpr int kDialogStyles = 103;  // with the export switches and texts
inline constexpr int kPrintExport = 104;   // the text of an export made for printing
inline constexpr int kExtractedAttachment = 105;
inline constexpr int kStatus = 106;
inline constexpr int kBookTreeState = 107;
inline constexpr int kSearchCombinedBase = 108;  // name the search's combined temporaries are made from
inline constexpr int kSearchOperandBase = 109;   // name the search's per-word operand files are made from
inline constexpr int kResultBackupIndex = 111;
inline constexpr int kCommentBackupIndex = 112;
inline constexpr int kSubjectBackupIndex = 113;
inline constexpr int kSearchArchiveIndex = 114;
inline constexpr int kRangeBackupIndex = 115;

}  // namespace vlm::entry
