#pragma once
// The splash window shown while the program starts, and the signature checks
// of the library and personal-collection files that run while it shows.
#include "app/core/signature.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <vector>

class CShare;
namespace vlm {
struct ProgramStatus;
}

class CCheckCrc : public QDialog {
    Q_OBJECT
public:
    // share: the files, texts and messages; status: the library's validity and the check totals.
    CCheckCrc(CShare& share, vlm::ProgramStatus& status, QWidget* parent = nullptr);

    // Loads the picture (entry 55) and the texts.
    bool OnInitDialog();
    void DrawProgress(int percent);
    // The text on the bar as it is drawn: the step count, or the file checked.
    const QString& BarText() const { return m_barText; }
    void CloseSplash();

    bool CheckLibraryFiles();
    bool CheckFile(int entry);
    bool CheckUserFiles();
    bool CheckAddedFile(int index);
    bool VerifyLibraryFiles();
    bool VerifyFile(int entry);
    bool VerifyUserFiles();
    bool VerifyAddedFile(int index);

    // The records as read from the tables.
    std::vector<vlm::signature::Signature> m_librarySignatures;
    struct AddedSignature {
        vlm::signature::Signature signature{};
        std::uint16_t fileNumber = 0;
    };
    std::vector<AddedSignature> m_personalSignatures;

    // A close of the splash (its close box, Alt+F4) is the user's close of
    // the program while it starts: it goes here, and the splash stays until
    // the start takes it down. Empty: the splash just goes.
    std::function<void()> m_onClose;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Bar { None, Check, Full, Step };
    // Folds the file with the plan, redrawing the bar after each chunk; false
    // when it could not be opened. stopped is set when Esc stopped a full check.
    bool FoldFile(const std::string& path, const vlm::signature::FoldPlan& plan, std::uint64_t from, bool scrambled,
                  std::uint64_t total, bool full, vlm::signature::Signature& out, bool& stopped);
    static std::vector<AddedSignature> ParseAdded(const std::string& bytes);
    std::uint64_t LibraryTotal();
    std::uint64_t PersonalTotal();
    bool ReadWholeTable(const std::string& path, int ask, std::string& bytes, bool& opened);
    // Reads a full-check table for a verification pass; false when it cannot
    // be opened, or after message 5 when it cannot be read whole.
    bool ReadFullCheckTable(const std::string& tablePath, std::string& table);

    CShare& m_share;
    vlm::ProgramStatus& m_status;
    QImage m_picture;
    QRect m_progressRect;
    std::uint64_t m_bytesCovered = 0;
    QElapsedTimer m_sinceRepaint;  // since the bar was last repainted by a check
    Bar m_bar = Bar::None;
    double m_barFraction = 0;
    QString m_barText;
    QString m_userName, m_orgName, m_programDate;
};
