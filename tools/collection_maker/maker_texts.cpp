/*
 * Looks up the collection maker's captions and messages by MakerText and interface language,
 * returning them as QString; the row for a text is found by the enumerator's value, so the table's
 * order and the enum's order must match.
 */
#include "tools/collection_maker/maker_texts.h"

#include <array>

namespace vlm::maker {

namespace {

// One message in each language; the non-English texts are UTF-8 byte strings.
struct Texts {
    const char* english;
    const char* arabic;
    const char* farsi;
};

// Rows stand in MakerText order, from Caption to CannotRestart; a new enumerator needs its row at
// the same place and the count raised. A %1 in a text is filled by the caller's arg().
const std::array<Texts, 7> kTexts = {{
    {"Velmora 2", "فلمورا 2", "ولمورا 2"},
    {"Making your personal collection (books: %1)", "جارٍ إنشاء مجموعتك الشخصية (عدد الكتب: %1)",
     "در حال ساختن مجموعه‌ی شخصی شما (شمار کتاب‌ها: %1)"},
    {"The personal collection could not be made; the library stays as it was.\n%1",
     "تعذّر إنشاء المجموعة الشخصية، وبقيت المكتبة على حالها.\n%1",
     "مجموعه‌ی شخصی ساخته نشد و کتابخانه همان‌گونه که بود ماند.\n%1"},
    {"The personal collection was made, but the status file %1 could not be written, so it will not be installed.",
     "أُنشئت المجموعة الشخصية، لكن تعذّرت الكتابة في ملف الحالة %1، فلن تُثبَّت.",
     "مجموعه‌ی شخصی ساخته شد، اما در پرونده‌ی وضعیت %1 نوشته نشد، پس نصب نخواهد شد."},
    {"This program makes the personal collection when the Add Book command of Velmora 2 starts it.",
     "يُنشئ هذا البرنامج المجموعة الشخصية حين يشغّله أمر إضافة كتاب في فلمورا 2.",
     "این برنامه مجموعه‌ی شخصی را هنگامی می‌سازد که فرمان افزودن کتاب در ولمورا 2 آن را اجرا کند."},
    {"Velmora 2 did not close, so the personal collection was not made.",
     "لم يُغلق فلمورا 2، فلم تُنشأ المجموعة الشخصية.", "ولمورا 2 بسته نشد، پس مجموعه‌ی شخصی ساخته نشد."},
    {"Velmora 2 could not be started again: %1", "تعذّر تشغيل فلمورا 2 من جديد: %1",
     "ولمورا 2 دوباره اجرا نشد: %1"},
}};

}  // namespace

QString makerText(MakerText text, const std::string& language) {
    const Texts& t = kTexts[static_cast<std::size_t>(text)];
    // Any language other than "arabic" or "farsi", including an empty one, gets the English text.
    const char* chosen = language == "arabic" ? t.arabic : language == "farsi" ? t.farsi : t.english;
    return QString::fromUtf8(chosen);
}

// Only Arabic and Farsi are right to left; any other language is laid out left to right.
bool rightToLeft(const std::string& language) { return language == "arabic" || language == "farsi"; }

}  // namespace vlm::maker
