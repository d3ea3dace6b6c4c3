// The application object's members over the library data engine.
#include "app/core/book_description.h"
#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"

// A length of zero or less succeeds at once without reading the coded bytes or writing output;
// otherwise the length goes to ExpandCodes as a size_t and its result is returned.
bool Cvlm1App::ExpandText(char* output, int length, const std::uint8_t* coded, std::size_t codedSize, int book) {
    if (length <= 0) return true;
    return ExpandCodes(output, static_cast<std::size_t>(length), coded, codedSize, book);
}

// Adds the reference-volume UI string to the library-data read; the book-tables step calls this
// for library 1 and, with a collection present, for library 0.
bool Cvlm1App::Read_BTbl(int library) {
    return vlm::LibraryData::Read_BTbl(library, UiString(vlm::ui_string::kReferenceVolume));
}

void Cvlm1App::GetBookDescription(std::string& text, int book) const {
    text = vlm::bookDescription(*this, book, [this](int n) -> const std::string& { return UiString(n); },
                                CollectionPresent != 0);
}

void Cvlm1App::GetBookFields(std::string& text, int book) const {
    text = vlm::bookFields(*this, book, [this](int n) -> const std::string& { return UiString(n); });
}

void Cvlm1App::ReadContentItem(std::string& text, int book, std::uint16_t pageValue) {
    vlm::readContentItem(*this, book, pageValue, [this](int n) -> const std::string& { return UiString(n); }, text);
}

// Order matters: the window opens at the book's start, then the position is checked, then part 0
// moves and then any other part. A missing callback or a false return stops quietly. With no
// length callback the length is 0, so every position gets the message; a text of 500 and position
// 500 gives kPageBeyondBook, and the opened window stays.
void Cvlm1App::OpenBookAt(int book, int position, int partPosition, int part, int notify) {
    if (!m_bookWindows.openBookWindow || !m_bookWindows.openBookWindow(RequestAtStart(book))) return;
    const int length = m_bookWindows.mainTextLength ? m_bookWindows.mainTextLength() : 0;
    if (position >= length) {
        MessBox(vlm::message::kPageBeyondBook);
        return;
    }
    if (!m_bookWindows.goToPosition || !m_bookWindows.goToPosition(0, position)) return;
    if (part != 0 && !m_bookWindows.goToPosition(part, partPosition)) return;
    if (notify && m_bookWindows.activeBookChanged) m_bookWindows.activeBookChanged();
}

void Cvlm1App::WireLibrarySteps() {
    // The splash bar counts against the headers' byte totals.
    m_steps.ReadDictionaryHeader = [this] {
        // The offsets are read only after the header succeeds, and the splash total is stored only
        // when both did.
        if (!ReadDictionaryHeader(*this) || !ReadLibraryOffsets(*this)) return false;
        m_nLibraryCheckTotal = m_library.header.signatureByteTotal;
        return true;
    };
    m_steps.ReadPersonalDictionaryHeader = [this] {
        if (!ReadUserDictionaryHeader(*this)) return false;
        m_nPersonalCheckTotal = m_personal.header.signatureByteTotal;
        return true;
    };
    m_steps.ReadLibraryFiles = [this] {
        // The remaining files are opened only when the book files opened.
        return OpenBookFiles(*this, CollectionPresent != 0) && OpenRemainingFiles(*this, CollectionPresent != 0);
    };
    m_steps.ReadBookTables = [this] {
        // The books information is read first; the collection's table (library 0) is read only
        // when CollectionPresent is nonzero.
        return ReadBooksInf(CollectionPresent != 0) && Read_BTbl(1) && (!CollectionPresent || Read_BTbl(0));
    };
}
