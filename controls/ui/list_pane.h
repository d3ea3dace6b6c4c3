#pragma once
// A holder that gives a report list (or tree) and its painted header the
// whole of its own rectangle, so dialogs and pages can place lists with
// layouts: the header above, the list below, columns fitted on resize.
#include <QWidget>

class CListCtrlEx;
namespace vlm::controls {
class ListOwner;
}

namespace vlm::controls {

class ListPane : public QWidget {
    Q_OBJECT
public:
    explicit ListPane(QWidget* parent = nullptr) : QWidget(parent) {}
    // Takes the list as a child; call before the list's SetupList.
    void setList(CListCtrlEx* list);
    // A new pane in parent holding list (made without a parent), whose
    // notifications go to owner and whose keys and mouse (the list's and its
    // viewport's) filter sees first. A null owner leaves the list's own; a
    // null filter installs none.
    static ListPane* holding(QWidget* parent, CListCtrlEx* list, vlm::controls::ListOwner* owner, QObject* filter);
    CListCtrlEx* list() const { return m_pList; }
    // Sets up the header (SetupList) over the current rectangle.
    void setupHeader(int headerId);
    bool m_bKeepSelectionVisible = false;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CListCtrlEx* m_pList = nullptr;
    bool m_bHeaderReady = false;
};

}  // namespace vlm::controls
