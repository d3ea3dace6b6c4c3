#pragma once
namespace vlm::frame {

// What the main frame asks of the appendices, which the navigation builds
// into it: the dialog (command::kAppendices), the stepping through the active
// book's entries (kFirstAttachment to kLastAttachment and the Pictures bar's
// kFirstAttachmentButton to kLastAttachmentButton), the export of a personal
// book (kExportPersonalBook), and whether a book has appendix entries.
class AppendicesLink {
public:
    virtual ~AppendicesLink() = default;
    virtual void ShowAppendices() = 0;
    enum Step { kFirst, kNext, kPrevious, kLast };
    virtual void StepAppendix(Step step) = 0;
    virtual void ExportPersonalBook() = 0;
    // book: 1-based, program-wide.
    virtual bool BookHasAppendices(int book) const = 0;
};

}  // namespace vlm::frame
