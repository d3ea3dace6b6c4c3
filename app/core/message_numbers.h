#pragma once
// The numbered messages (the message files, entries 68-70, with their records
// in resources/lang/message_records*.tsv), named after what each says.
// resources/lang/*/messages*.txt hold the texts; every language file has the
// same numbers.

namespace vlm::message {

inline constexpr int kGivenText = 0;  // no numbered message: the caller's own text
inline constexpr int kInsertDisc = 4;  // "...opened from the disc. Insert the disc and choose Retry."
inline constexpr int kLibraryFileDamaged = 5;
inline constexpr int kPhraseNotFoundInTree = 8;
inline constexpr int kNoHitFound = 9;
inline constexpr int kSearchStopped = 10;
inline constexpr int kRestartForLanguage = 13;
inline constexpr int kErrorOccurred = 14;  // "An error occurred.", before the details
inline constexpr int kFileNotCreated = 15;
inline constexpr int kRequiredFileNotOpened = 16;
inline constexpr int kBackupNameExists = 17;
inline constexpr int kEnterName = 19;
inline constexpr int kStatementHasConditionMarks = 21;
inline constexpr int kNoBookInRange = 22;
inline constexpr int kRestartForChange = 25;
inline constexpr int kSearchResultDamaged = 26;
inline constexpr int kDeleteSearchResult = 29;
inline constexpr int kSelectSubjectFirst = 36;
inline constexpr int kStopOperation = 37;
inline constexpr int kChosenSubjectsExported = 39;
inline constexpr int kResultReplacedByBackup = 40;
inline constexpr int kMoveItemsHere = 41;
inline constexpr int kDeleteSelectedRows = 42;
inline constexpr int kFontFileNotCopied = 43;
inline constexpr int kFontFileNotRemoved = 44;
inline constexpr int kSubjectsReplacedByBackup = 45;
inline constexpr int kCommentsReplacedByBackup = 46;
inline constexpr int kDeleteConditionStatements = 47;
inline constexpr int kBookWindowLimit = 48;
inline constexpr int kRestoreDefaults = 49;
inline constexpr int kDeleteSelectedBackups = 50;
inline constexpr int kRangeReplacedBySaved = 57;
inline constexpr int kStopSimilarWords = 59;
inline constexpr int kRemoveCollection = 64;  // the collection and what refers to it are removed, then a restart
inline constexpr int kFreeSpaceNotRead = 69;
inline constexpr int kDescribeErrorFirst = 77;
inline constexpr int kFileNotOpened = 79;
inline constexpr int kRequiredFieldEmpty = 80;
inline constexpr int kFileUsedByAnotherBook = 81;
inline constexpr int kConfirmWriteCollection = 82;
inline constexpr int kSelectRowsToDelete = 83;
inline constexpr int kSameBookInList = 84;
inline constexpr int kFieldTooLong = 85;
inline constexpr int kBookNumberDigitsOnly = 86;
inline constexpr int kCollectionFileDamaged = 87;
inline constexpr int kGroupNameExists = 88;
inline constexpr int kPageNumbersMustBeNonZero = 90;
inline constexpr int kArchiveSubjectFileEmpty = 91;
inline constexpr int kCollectionInstalledContinue = 93;
inline constexpr int kPageBeyondBook = 95;
inline constexpr int kLeaveWizard = 97;
inline constexpr int kOtherDataVersion = 100;
inline constexpr int kListEndReached = 101;
inline constexpr int kListStartReached = 102;
inline constexpr int kGoBack = 104;
inline constexpr int kNoRecordAdded = 106;
inline constexpr int kSomeRecordsNotAdded = 107;
inline constexpr int kFilePositionNotSet = 108;
inline constexpr int kFileNotReadOrWritten = 109;
inline constexpr int kCollectionInstalledAtRestart = 112;
inline constexpr int kStopCheckingTextFiles = 124;
inline constexpr int kCheckDataNextStart = 125;
inline constexpr int kNoRoomForTextOnPage = 130;
inline constexpr int kFileExistsReplace = 161;
inline constexpr int kStatusFileNotWritten = 162;
inline constexpr int kCollectionsOwnFolder = 163;
inline constexpr int kFileNameOutsideCodeTable = 164;
inline constexpr int kCollectionMissingResultKept = 165;
// Named files (the search range, the last result) made from other library
// data are not used; one message a start names them all.
inline constexpr int kUserFilesOfOtherData = 175;
inline constexpr int kSearchResultDamagedKept = 176;  // not shown, its files kept
// The statement list alone cannot be read: its statements are not listed,
// the result it belongs to is shown; kept until the next search.
inline constexpr int kStatementListDamagedKept = 181;
// A user file (comments, favourites, settings) that cannot be read: named,
// kept as it is; the program goes on without it.
inline constexpr int kUserFileDamagedKept = 177;
// A change to a refused user file: replace it with a new one? (Yes / No, No first)
inline constexpr int kReplaceRefusedUserFile = 178;
// After an add road: the cards, comments and favourites on books the road
// removed or changed were removed; their number follows.
inline constexpr int kReferencesOfGoneBooksRemoved = 166;
// The journal of an interrupted removal of the personal books is damaged:
// finish the removal (and the installation after it) now, or wait.
inline constexpr int kRemovalJournalDamaged = 179;
// The folder a pending installation was to come from is missing or lacks a
// file the collection needs: nothing was installed or changed; the folder
// follows.
inline constexpr int kInstallSourceMissing = 180;
// Finishing that removal was asked for, but its damaged journal cannot tell
// which files are done: nothing was changed; how the wait can end.
inline constexpr int kRemovalCannotFinish = 182;
// A picture could not be saved in the file the user chose; the file follows.
inline constexpr int kPictureNotSaved = 183;

}  // namespace vlm::message
