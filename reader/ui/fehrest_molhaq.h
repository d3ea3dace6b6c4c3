#pragma once
// The attachments pane of a book window: the attachments that cover the main
// text's caret, one row each. Focusing a row opens it: a picture goes to the
// picture view (or is extracted and offered), another file is extracted and
// offered. Above all, it opens or closes the picture row where a place has
// attachments or none, when the picture-row mode asks for that.
#include "app/core/appendix_index.h"
#include "controls/ui/list_owner.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class CDemoView;
class CListCtrlEx;
class CShare;
namespace vlm {
class LibraryData;
struct SettingsValues;
}
class QLabel;

namespace vlm::reader {
class AttachmentSource;
}

class CFehrestMolhaq : public QWidget, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1227;
    static constexpr int kListId = 1844;

    CFehrestMolhaq(const CShare& share, const vlm::LibraryData& library, const vlm::SettingsValues& settings, int book,
                   vlm::reader::AttachmentSource* source, CDemoView* picture, QWidget* parent);
    ~CFehrestMolhaq() override;

    // Refills the list for a main-text position; 1 when it was refilled.
    int FillList(int position);
    // Opens entry index of the list; 0 when it cannot.
    int OpenAttachment(int index);
    const std::vector<vlm::MolhaqArray>& Entries() const { return m_entries; }
    CListCtrlEx& List() { return *m_pList; }
    // The row selected in the list (-1 none), as the reader sees it.
    int SelectedRow() const;
    // Selects and focuses row, scrolls it into view and opens it, as a click
    // on it does.
    void SelectRow(int row);
    // The range of the entry the list last opened or selected; false without one.
    bool SelectedRange(int& first, int& end) const;
    // A message in the pane (a picture that cannot be shown, a range outside its file).
    QString Notice() const;

    // The picture row of the window: its height now, a new height (0 hides),
    // and the stored height it comes back to.
    struct PictureRow {
        std::function<int()> height;
        std::function<void(int)> setHeight;
        std::function<int&()> stored;
        std::function<void(int position)> goTo;
    } m_row;
    // The main text has shown a page (before that an open does nothing).
    std::function<bool()> m_textShown;
    // The offered file goes to the desktop's handler (tests replace it);
    // false when the desktop has none for its type.
    std::function<bool(const std::string& path)> m_offer;
    // A file the desktop has no program for: the editor-selection window
    // offers it (its folder, another name) beside the pane's notice.
    std::function<void(const std::string& path)> m_offerChoice;
    // Tab and Shift+Tab in the list.
    std::function<void(bool forwards)> m_tab;

    void OnListCommand(QWidget* control, int commandId) override;
    void OnRowFocused(int row);
    // Shown under the list until the next refill or open; empty hides it.
    void ShowNotice(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool Active() const;
    bool Extract(const vlm::MolhaqArray& entry, std::string& bytes);

    const CShare& m_share;
    const vlm::LibraryData& m_library;
    const vlm::SettingsValues& m_settings;
    int m_nBook;
    vlm::reader::AttachmentSource* m_pSource;
    CDemoView* m_pPicture;
    CListCtrlEx* m_pList = nullptr;
    QLabel* m_pNotice = nullptr;
    std::vector<vlm::MolhaqArray> m_entries;
    int m_nOpened = -1;
    int m_nRow = -1;  // the focused row as the pane last set or reported it
};
