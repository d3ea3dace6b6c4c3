/*
 * Copies the values the Options sheet can change, from the settings and the shared object, into a
 * snapshot, and later writes them back. Only values that differ are written. The result tells
 * whether the background picture and the font smoothing were changed back, and font smoothing is
 * applied again only in that case. The export switches are kept, but not the export texts.
 */
#include "frame/core/options_snapshot.h"

#include "app/core/settings_file.h"
#include "app/core/share.h"

namespace vlm::frame {

namespace {

// The nine attachment fields in one fixed order, shared by take and restore, so o.attachments[i]
// always pairs with the same field.
std::array<std::int32_t*, 9> attachmentFields(SettingsValues& s) {
    return {&s.attachmentsOption, &s.syncPictureWithText, &s.descriptiveSaveName, &s.fileOption, &s.pictureMode,
            &s.firstPictureMode0, &s.firstPictureMode1, &s.firstFileOption, &s.pictureRowMode};
}

template <typename T>
bool restore(T& live, T saved) {
    // Writes only a differing value and tells whether it wrote.
    if (live == saved) return false;
    live = saved;
    return true;
}

}  // namespace

OptionsSnapshot takeOptionsSnapshot(const SettingsValues& s, const CShare& share) {
    OptionsSnapshot o;
    o.backgroundPicture = s.g_nBackgroundPicture;
    o.pictureSize = s.pictureSize;
    o.scrollDelay = share.ScrollDelay;
    o.maxOpenBooks = s.g_nMaxOpenBooks;
    o.autoSaveSearch = s.saveSearchesAutomatically;
    o.autoBackupSubjects = s.backupSubjectTree;
    o.autoBackupComments = s.backupComments;
    o.confirmStop = share.ConfirmStop;
    o.showAllMessages = share.ShowAllMessages;
    // The const_cast only reuses the pointer list; the values are only read here.
    const auto fields = attachmentFields(const_cast<SettingsValues&>(s));
    for (std::size_t i = 0; i < fields.size(); ++i) o.attachments[i] = *fields[i];
    // The float quality is truncated toward zero, so 87.6 is kept as 87.
    o.jpegQuality = static_cast<std::int32_t>(s.jpegQuality);
    o.archiveShare = s.archiveShare;
    o.archiveQuota = s.archiveQuota;
    o.askCardTitle = s.askCardTitle;
    o.clearListOnTools = s.emptySearchListFromTools;
    o.clearExtractList = s.emptySimilarityList;
    o.fontSmoothing = share.TextStyles.fontSmoothing;
    o.exportHeaderOn = share.DialogStyles.exportHeaderOn;
    o.exportSeparatorOn = share.DialogStyles.exportSplitterOn;
    o.exportFooterOn = share.DialogStyles.exportFooterOn;
    return o;
}

OptionsRestored restoreOptionsSnapshot(const OptionsSnapshot& o, SettingsValues& s, CShare& share) {
    OptionsRestored r;
    // Only the background picture sets background; the picture size is restored without being
    // reported.
    r.background = restore(s.g_nBackgroundPicture, o.backgroundPicture);
    restore(s.pictureSize, o.pictureSize);
    restore(share.ScrollDelay, static_cast<int>(o.scrollDelay));
    restore(s.g_nMaxOpenBooks, o.maxOpenBooks);
    restore(s.saveSearchesAutomatically, o.autoSaveSearch);
    restore(s.backupSubjectTree, o.autoBackupSubjects);
    restore(s.backupComments, o.autoBackupComments);
    restore(share.ConfirmStop, static_cast<int>(o.confirmStop));
    restore(share.ShowAllMessages, static_cast<int>(o.showAllMessages));
    const auto fields = attachmentFields(s);
    for (std::size_t i = 0; i < fields.size(); ++i) restore(*fields[i], o.attachments[i]);
    // The quality is compared as a number and comes back as the whole number kept.
    if (s.jpegQuality != static_cast<float>(o.jpegQuality)) s.jpegQuality = static_cast<float>(o.jpegQuality);
    restore(s.archiveShare, o.archiveShare);
    restore(s.archiveQuota, o.archiveQuota);
    restore(s.askCardTitle, o.askCardTitle);
    restore(s.emptySearchListFromTools, o.clearListOnTools);
    restore(s.emptySimilarityList, o.clearExtractList);
    r.fontSmoothing = restore(share.TextStyles.fontSmoothing, o.fontSmoothing);
    restore(share.DialogStyles.exportHeaderOn, o.exportHeaderOn);
    restore(share.DialogStyles.exportSplitterOn, o.exportSeparatorOn);
    restore(share.DialogStyles.exportFooterOn, o.exportFooterOn);
    // Applied once, after all fields are back, and only when the smoothing value was changed.
    if (r.fontSmoothing) share.ApplyFontSmoothing();
    return r;
}

}  // namespace vlm::frame
