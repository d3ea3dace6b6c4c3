#pragma once
// The main frame's commands (the command table, frame/core/command_table.cpp,
// one line per command), named after what each does. The menu-string files
// give each number its texts; menus, tool bars, keys and the windows that
// send a command to the frame all use these names.
#include <cstdint>

namespace vlm::command {

// Study
inline constexpr std::uint32_t kBookSheet = 20101;  // "&Open Book..."
inline constexpr std::uint32_t kStudyReservedFirst = 20103, kStudyReservedLast = 20104;  // never enabled
inline constexpr std::uint32_t kJumpToPage = 20105;
inline constexpr std::uint32_t kBookIdentity = 20106;
inline constexpr std::uint32_t kToggleContents = 20108;
inline constexpr std::uint32_t kToggleCommentary = 20109;
inline constexpr std::uint32_t kToggleFootnotes = 20110;
inline constexpr std::uint32_t kExit = 20111;
// Search
inline constexpr std::uint32_t kSearch = 20201;
inline constexpr std::uint32_t kRangeSheet = 20202;
inline constexpr std::uint32_t kShowSearchResults = 20203;
inline constexpr std::uint32_t kResultBackups = 20204;  // "Sa&ved Results..."
inline constexpr std::uint32_t kStopSearch = 20205;
inline constexpr std::uint32_t kShowSearchHits = 20206;  // "&Hide Search Hits", a switch
inline constexpr std::uint32_t kNextHit = 20207;
inline constexpr std::uint32_t kPreviousHit = 20208;
inline constexpr std::uint32_t kNextHitBook = 20209;
inline constexpr std::uint32_t kPreviousHitBook = 20210;
// Card
inline constexpr std::uint32_t kSubjectSheet = 20301;
inline constexpr std::uint32_t kSubjectBackups = 20302;
inline constexpr std::uint32_t kNextCard = 20303;
inline constexpr std::uint32_t kPreviousCard = 20304;
inline constexpr std::uint32_t kSaveAsCard = 20305;
inline constexpr std::uint32_t kPrintBlock = 20306;  // "&Print Selection..."
inline constexpr std::uint32_t kDropSelection = 20307;
// Scientism Tools
inline constexpr std::uint32_t kTafsir = 20401;
inline constexpr std::uint32_t kWords = 20402;
inline constexpr std::uint32_t kNames = 20403;
inline constexpr std::uint32_t kPlaces = 20404;
inline constexpr std::uint32_t kToolSubjects = 20405;
inline constexpr std::uint32_t kVerses = 20406;
inline constexpr std::uint32_t kSayings = 20421;
inline constexpr std::uint32_t kTerms = 20422;
inline constexpr std::uint32_t kBooksCited = 20423;
inline constexpr std::uint32_t kAllContents = 20407;
inline constexpr std::uint32_t kFavorites = 20409;
inline constexpr std::uint32_t kAddFavorite = 20410;
inline constexpr std::uint32_t kComments = 20412;
inline constexpr std::uint32_t kAddComment = 20413;
inline constexpr std::uint32_t kCommentBackups = 20414;
inline constexpr std::uint32_t kNextToolItem = 20419;
inline constexpr std::uint32_t kPreviousToolItem = 20420;
inline constexpr std::uint32_t kAhkamSheet = 20416;  // "R&ulings"
inline constexpr std::uint32_t kNextAnswer = 20417;
inline constexpr std::uint32_t kPreviousAnswer = 20418;
inline constexpr std::uint32_t kAqaedSheet = 20425;  // "Be&liefs"
inline constexpr std::uint32_t kNextBeliefCard = 20426;
inline constexpr std::uint32_t kPreviousBeliefCard = 20427;
// Window
inline constexpr std::uint32_t kNextWindow = 20501;
inline constexpr std::uint32_t kCloseWindow = 20502;
inline constexpr std::uint32_t kCloseOthers = 20503;
inline constexpr std::uint32_t kCloseAll = 20504;
inline constexpr std::uint32_t kCascade = 57650;
inline constexpr std::uint32_t kTile = 57651;
inline constexpr std::uint32_t kArrange = 57652;  // "Arrange &Icons"
// The Window menu's entries of the open book windows, one slot per window.
inline constexpr std::uint32_t kFirstWindowSlot = 30000, kLastWindowSlot = 30032;
// Options
inline constexpr std::uint32_t kOptions = 20601;
inline constexpr std::uint32_t kPrintSetup = 20602;
inline constexpr std::uint32_t kToolBarOptions = 20603;
inline constexpr std::uint32_t kSwitchInputLanguage = 1629;  // "&Keyboard Language"
inline constexpr std::uint32_t kInterfaceLanguage = 20605;
// Help
inline constexpr std::uint32_t kHelpWindow = 20701;  // "&Help Contents"
inline constexpr std::uint32_t kHelpOnHelp = 20702;  // "Using &Context Help"
inline constexpr std::uint32_t kAbout = 20703;
inline constexpr std::uint32_t kFrameworkHelp = 57670;  // F1; also the dialogs' Help buttons
// The dialogs' Help button has the framework's help command as its control id.
inline constexpr int kHelpButton = static_cast<int>(kFrameworkHelp);
// My Library
inline constexpr std::uint32_t kAddBook = 20801;
inline constexpr std::uint32_t kRemoveCollection = 20802;
inline constexpr std::uint32_t kCheckTextFiles = 20803;
inline constexpr std::uint32_t kBackupCollection = 20804;
// Pictures
inline constexpr std::uint32_t kRotateLeft = 20901;
inline constexpr std::uint32_t kRotateRight = 20902;
inline constexpr std::uint32_t kMirror = 20903;
inline constexpr std::uint32_t kFlip = 20904;
inline constexpr std::uint32_t kNegative = 20905;
inline constexpr std::uint32_t kGreyScale = 20906;
inline constexpr std::uint32_t kBrighter = 20907;
inline constexpr std::uint32_t kDarker = 20908;
inline constexpr std::uint32_t kMoreContrast = 20909;
inline constexpr std::uint32_t kLessContrast = 20910;
inline constexpr std::uint32_t kSoften = 20911;
inline constexpr std::uint32_t kSharpen = 20912;
inline constexpr std::uint32_t kErode = 20913;
inline constexpr std::uint32_t kDilate = 20914;
inline constexpr std::uint32_t kZoomIn = 20915;
inline constexpr std::uint32_t kActualSize = 20916;
inline constexpr std::uint32_t kZoomOut = 20917;
inline constexpr std::uint32_t kUndo = 20918;
inline constexpr std::uint32_t kRedo = 20919;
inline constexpr std::uint32_t kFitWidth = 20920;
inline constexpr std::uint32_t kFitHeight = 20921;
inline constexpr std::uint32_t kStretch = 20922;
inline constexpr std::uint32_t kSavePicture = 20923;
inline constexpr std::uint32_t kPrintPicture = 20924;
inline constexpr std::uint32_t kPrintPreview = 20925;
inline constexpr std::uint32_t kFirstAttachmentButton = 20926;
inline constexpr std::uint32_t kNextAttachmentButton = 20927;
inline constexpr std::uint32_t kPreviousAttachmentButton = 20928;
inline constexpr std::uint32_t kLastAttachmentButton = 20929;
inline constexpr std::uint32_t kRotateMenu = 20930;  // "R&otate and Flip"
inline constexpr std::uint32_t kFilterMenu = 20931;  // "Fi&lters"
// The book views' context menus (1608-1621 are entries of the list menu too).
inline constexpr std::uint32_t kCopy = 1608;
inline constexpr std::uint32_t kContextHelp = 1616;
inline constexpr std::uint32_t kSearchSelection = 1617, kReportError = 1618;
inline constexpr std::uint32_t kAppendices = 1620;
inline constexpr std::uint32_t kExportPersonalBook = 1621;
inline constexpr std::uint32_t kFirstAttachment = 1622;
inline constexpr std::uint32_t kNextAttachment = 1623;
inline constexpr std::uint32_t kPreviousAttachment = 1624;
inline constexpr std::uint32_t kLastAttachment = 1625;
inline constexpr std::uint32_t kCopyWithReference = 1626;

}  // namespace vlm::command
