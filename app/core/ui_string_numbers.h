#pragma once
// The interface texts' numbers (the UI-string files, entries 71-73), named
// after what each text says or is for. resources/lang/*/ui_strings*.txt hold
// the texts; every language file has the same numbers.

namespace vlm::ui_string {

inline constexpr int kOk = 0;
inline constexpr int kCancel = 1;
inline constexpr int kHelp = 2;
inline constexpr int kDelete = 6;
inline constexpr int kEdit = 7;
inline constexpr int kClose = 11;
inline constexpr int kDefault = 17;
inline constexpr int kCheckData = 21;
inline constexpr int kAddToSearch = 25;
inline constexpr int kStop = 26;
inline constexpr int kSelect = 27;
inline constexpr int kAddToList = 33;
inline constexpr int kStopped = 36;
inline constexpr int kApply = 37;
inline constexpr int kShowTheseToolBars = 51;
inline constexpr int kStatements = 55;  // list column
inline constexpr int kShowToolTips = 63;
inline constexpr int kItalic = 65;
inline constexpr int kBold = 66;
inline constexpr int kTextColour = 67;
inline constexpr int kBackgroundColour = 68;
inline constexpr int kWithin = 87;  // " within ", before a word distance
inline constexpr int kCharacters = 88;  // " characters ", after a word distance
inline constexpr int kConditions = 89;
inline constexpr int kPreparingPrint = 120;  // "Preparing the text to print"
inline constexpr int kVolume = 125;  // the volume column and label
inline constexpr int kPrintPageNumbers = 169;
inline constexpr int kDocumentHeader = 170;
inline constexpr int kDocumentFooter = 171;
inline constexpr int kOpen = 186;
inline constexpr int kChosenWords = 220;
inline constexpr int kAllRecords = 222;
inline constexpr int kSelectedRecords = 223;
inline constexpr int kStatementCount = 256;  // "Statements:", before the count
inline constexpr int kUnderline = 288;
inline constexpr int kFontSmoothing = 289;
inline constexpr int kAddFonts = 294;
inline constexpr int kRemoveFonts = 295;
inline constexpr int kTypingKeysExplanation = 301;
inline constexpr int kBetweenAddresses = 305;
inline constexpr int kOpenFolder = 327;
inline constexpr int kFileWrittenHere = 328;
inline constexpr int kGroupVolumesOfWork = 333;
inline constexpr int kEachVolumeABook = 334;
inline constexpr int kTextStyles = 355;
inline constexpr int kFonts = 356;
inline constexpr int kSearchAndBackups = 357;  // first of the three option-page titles (357-359)
inline constexpr int kListsAndWindows = 358;
inline constexpr int kPicturesAndLanguage = 359;
inline constexpr int kTitle = 360;
inline constexpr int kSample = 367;
inline constexpr int kFontFilesExplanation = 368;
inline constexpr int kChooseFontsToRemove = 369;
inline constexpr int kDocumentStyles = 377;
inline constexpr int kDocumentTexts = 378;
inline constexpr int kWordCount = 391;  // "Words:", before the count
inline constexpr int kReferenceVolume = 410;  // "Volume" in a book reference
inline constexpr int kReferencePage = 413;  // "Page" in a book reference
inline constexpr int kReferenceCommentary = 414;
inline constexpr int kReferenceFootnotes = 415;
inline constexpr int kSend = 418;
inline constexpr int kSorting = 420;
inline constexpr int kTickRangeGroups = 444;  // "Tick the groups whose books the search range takes."
inline constexpr int kTickShownGroups = 445;  // "Tick the groups whose books the book list and the book tree show."
inline constexpr int kWhere = 450;  // " where ", between the search statement's parts
inline constexpr int kChoiceYes = 493;  // a list cell's yes
inline constexpr int kChoiceNo = 494;
inline constexpr int kUseAffixTable = 557;
inline constexpr int kDontShowAgain = 558;
inline constexpr int kBooksList = 693;
inline constexpr int kGroupInUseChooseAnother = 765;
inline constexpr int kBytesOfBytes = 823;  // "%d of %d bytes"
inline constexpr int kIconSize = 894;
inline constexpr int kFreeSpaceUnknown = 1060;
inline constexpr int kOnlyFirstCollectionReplaces = 1061;
inline constexpr int kInternalError = 1200;  // "Internal error in %s, line %s."

}  // namespace vlm::ui_string
