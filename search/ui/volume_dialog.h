#pragma once
// "Select volume": the volumes of one multi-volume work that the books list
// shows as a single row; the chosen rows come back in ascending order.
#include "controls/ui/dialog_nw.h"
#include "controls/ui/list_owner.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CImageButtonWithStyle;
class CListCtrlEx;
class CustomStatic;

class CVol : public CDialogNw, public vlm::controls::ListOwner {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1191;

    // field(book, n): catalogue field n of a book (1-based).
    using BookField = std::function<std::string(int book, int field)>;
    explicit CVol(BookField field, QWidget* parent = nullptr);

    void OnInitDialog() override;
    // Nothing selected ends the dialog as cancelled.
    void OnOK();
    void accept() override { OnOK(); }
    void reject() override {
        m_awChosen.clear();
        CDialogNw::reject();
    }
    void OnListCommand(QWidget* control, int commandId) override;

    std::uint16_t m_nVolumes = 0;
    std::vector<std::uint16_t> m_awChosen;
    std::uint32_t m_nFirstBook = 0;

    CListCtrlEx* list() const { return m_pList; }
    CustomStatic* label(int id) const { return id == 1741 ? m_pTitle : m_pAuthor; }

private:
    BookField m_field;
    CImageButtonWithStyle* m_pOk;
    CImageButtonWithStyle* m_pCancel;
    CImageButtonWithStyle* m_pHelp;
    CustomStatic* m_pTitle;
    CustomStatic* m_pAuthor;
    CListCtrlEx* m_pList;
};
