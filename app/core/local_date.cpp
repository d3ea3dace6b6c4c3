/*
 * Formats a moment as text for the interface language. Arabic and Farsi join a day name and a
 * month name from their own tables with the numeric day, year and time, English uses Qt's United
 * States English locale, and any other language gets nullopt so the caller chooses its own text.
 */
#include "app/core/local_date.h"

#include "app/core/ccrc.h"

#include <QLocale>

namespace vlm {
namespace {

// Day names from Sunday, month names from January; every letter has a code in
// code page 1256.
const char16_t* const kArabicDays[7] = {u"الأحد", u"الاثنين", u"الثلاثاء", u"الأربعاء", u"الخميس", u"الجمعة", u"السبت"};
const char16_t* const kArabicMonths[12] = {u"يناير", u"فبراير", u"مارس", u"ابريل", u"مايو", u"يونيو",
                                            u"يوليو", u"اغسطس", u"سبتمبر", u"اكتوبر", u"نوفمبر", u"ديسمبر"};
const char16_t* const kFarsiDays[7] = {u"يكشنبه", u"دوشنبه", u"سه شنبه", u"چهارشنبه", u"پنجشنبه", u"جمعه", u"شنبه"};
const char16_t* const kFarsiMonths[12] = {u"ژانويه", u"فوريه", u"مارس", u"آوريل", u"مى", u"ژوئن",
                                           u"جولاى", u"آگوست", u"سپتامبر", u"اكتبر", u"نوامبر", u"دسامبر"};

QString namedDate(const char16_t* const* days, const char16_t* const* months, const QDateTime& t) {
    const QDate d = t.date();
    // QDate::dayOfWeek gives 1 for Monday through 7 for Sunday, so % 7 turns Sunday into 0, the
    // first name of the table, and Saturday stays 6. The month 1-12 less one indexes the month
    // table.
    return QString::fromUtf16(days[d.dayOfWeek() % 7]) + ' ' + QString::number(d.day()) + ' ' +
           QString::fromUtf16(months[d.month() - 1]) + ' ' + t.toString(QStringLiteral("yyyy - HH:mm:ss"));
}

}  // namespace

std::optional<QString> localDateText(std::uint8_t language, const QDateTime& time) {
    switch (language) {
    case kLangArabic: return namedDate(kArabicDays, kArabicMonths, time);
    case kLangFarsi: return namedDate(kFarsiDays, kFarsiMonths, time);
    case kLangEnglish:
        return QLocale(QLocale::English, QLocale::UnitedStates)
            .toString(time, QStringLiteral("dddd, MMMM d, yyyy HH:mm:ss"));
    default: return std::nullopt;
    }
}

// Every field is zero-padded, so the text is always 19 characters, for example "2024/03/05
// 09:07:01".
QString shortDateText(const QDateTime& time) { return time.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")); }

}  // namespace vlm
