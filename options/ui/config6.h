#pragma once
// The disk-use page of the Options sheet: the share of the free space the
// stored word results may use, and the stored word results themselves,
// deleted row by row (at once and for good).
#include "controls/ui/proppnew.h"

#include <cstdint>
#include <functional>
#include <string>

class CImageButtonWithStyle;
class CustomStatic;
class CShare;
namespace vlm { struct SettingsValues; }
class QTreeWidget;

namespace vlm::search {
class SearchArchive;
}
namespace vlm::options {
class NumberEdit;
}

class CConfig6 : public CProppnew {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1286;
    // archive: the frame's search archive; none when the word data is not open.
    CConfig6(CShare& share, vlm::SettingsValues& settings, vlm::search::SearchArchive* archive);
    void OnInitDialog() override;
    void ShowQuota();
    void OnPercentChange(int percent);
    void OnDefault();
    // Deletes the stored result of row.
    void OnDeleteRow(int row);
    // Free bytes of the word-result folder (replaceable for tests).
    std::function<std::uint64_t(const std::string& folder)> freeSpace;

    QTreeWidget* list() const { return m_pList; }
    vlm::options::NumberEdit* percentEdit() const { return m_pPercent; }
    CustomStatic* quotaCaption() const { return m_pQuota; }
    int m_nRecords = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();
    CShare& m_share;
    vlm::SettingsValues& m_settings;
    vlm::search::SearchArchive* m_pArchive;
    std::string m_strDrive;
    CustomStatic* m_pQuota;
    vlm::options::NumberEdit* m_pPercent;
    QTreeWidget* m_pList;
    CImageButtonWithStyle* m_pDefault;
};
