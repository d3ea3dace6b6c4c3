#pragma once
// The search-result export dialog: per book with hits a title line and the
// addresses of its hits, merged or one by one, with the book text around
// each hit or addresses only, optionally the list of the books used. The
// caller hands it the target path and the books; OK writes the file with
// progress over books and hits and Esc to stop (a stopped export keeps what
// was written and the dialog stays open).
#include "controls/ui/dialog_nw.h"
#include "search/core/result_export.h"

#include <QElapsedTimer>

#include <array>
#include <functional>
#include <string>
#include <vector>

class CCustomCheck;
class CCustomRadio;
class CustomStatic;
class CShare;
namespace vlm {
class LibraryText;
class ProgramSettings;
}  // namespace vlm
class QProgressBar;
class QSpinBox;

class CSrToTxt : public CDialogNw {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 1185;
    enum ControlId {
        IdMerge = 1849, IdBookList = 1011, IdNoLineBreaks = 1012, IdPageNumbers = 1013, IdAddressOnly = 1852,
        IdAddressAndText = 1853, IdBefore = 1820, IdAfter = 1839, IdFileName = 5002, IdBooksBar = 1855,
        IdHitsBar = 1856, IdBooksText = 1741, IdHitsText = 1742,
    };
    static constexpr int kMaxContext = 400;

    // The book text of a range widened to whole words, as the program reads it.
    using RangeText = std::function<bool(std::string& out, int book, int part, int start, int end, bool noLineBreaks,
                                         bool pageNumbers)>;
    // Makes the range reader of one export (it may keep a book open between hits).
    using RangeTextSource = std::function<RangeText()>;
    static void setRangeText(RangeTextSource source);  // installed by the program

    CSrToTxt(CShare& share, vlm::ProgramSettings& program, const vlm::LibraryText& texts, QWidget* parent = nullptr);
    void OnInitDialog() override;
    void accept() override;

    void OnAddressOnly();
    void OnAddressAndText();
    void EnableControls();
    // The two context lengths from their fields; above 400 is refused with a message.
    bool CheckValues();

    std::string m_strPath;
    std::vector<vlm::search::ResultExportBook> m_books;
    vlm::search::ResultExportChoices m_choices;

    QSpinBox* m_pBefore = nullptr;
    QSpinBox* m_pAfter = nullptr;
    CCustomRadio* m_pAddressOnly = nullptr;
    CCustomRadio* m_pAddressAndText = nullptr;
    std::array<CCustomCheck*, 4> m_checks{};

private:
    bool WriteExport();
    bool ShowProgress(int book, int books, int hit, int hits);
    std::array<bool*, 4> Switches();

    static constexpr int kProgressEveryMs = 100;
    CShare& m_share;
    vlm::ProgramSettings& m_program;
    const vlm::LibraryText& m_texts;
    QElapsedTimer m_progressClock;
    CustomStatic* m_pFileName = nullptr;
    QProgressBar* m_pBooksBar = nullptr;
    QProgressBar* m_pHitsBar = nullptr;
    CustomStatic* m_pBooksText = nullptr;
    CustomStatic* m_pHitsText = nullptr;
};
