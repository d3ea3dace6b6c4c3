// The words of the running program's dialogs in its three interface
// languages: the captions of the search dialogs and the check settings, the
// caption of a question without a number, Close on the buttons that close,
// the font removal's OK, the record editor's file labels; Qt's own dialogs
// speak the interface language; the help shapes its headings whole and
// has a passage for the wizard's and the Options sheet's pages.
#include "app/core/command_numbers.h"
#include "app/core/message_numbers.h"
#include "app/core/ui_string_numbers.h"
#include "app/ui/vlm1_app.h"
#include "controls/core/help_context.h"
#include "controls/ui/add_to_tre.h"
#include "controls/ui/control_ids.h"
#include "controls/ui/custom_static.h"
#include "controls/ui/image_button_with_style.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/new_edit.h"
#include "controls/ui/sel_edit.h"
#include "import/core/karbar_data.h"
#include "import/ui/book_list_context.h"
#include "import/ui/karbar_d3_2.h"
#include "import/ui/karbar_d4_2.h"
#include "navigation/ui/book_list_page.h"
#include "navigation/ui/book_sheet.h"
#include "options/ui/del_font.h"
#include "options/ui/explorer1.h"
#include "options/ui/help_tip.h"
#include "options/ui/hlp_cont.h"
#include "search/ui/condit.h"
#include "search/ui/extract.h"
#include "search/ui/file_list.h"
#include "search/ui/search_dialog.h"
#include "search/ui/srch_win.h"
#include "search/ui/word_picker.h"
#include "tests/e2e/wired_program.h"
#include "tests/support/screenshot.h"
#include "search/ui/search_session.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QAbstractItemDelegate>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>
#include <QFileSystemModel>
#include <QFontInfo>
#include <QPushButton>
#include <QRawFont>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vlm::command;

namespace {

using vlm::test::WiredProgram;

struct InterfaceTexts {
    const char* language;
    // Captions.
    const char* conditions;
    const char* similarWords;
    const char* recordFilter;
    const char* wordPicker;
    const char* checkSettings;
    const char* nameToSave;  // backup labels and saved ranges
    const char* program;     // a question of the caller's own text
    // Buttons and labels.
    const char* close;
    const char* removeFonts;
    const char* textFile;
    const char* filePath;
    const char* prefixForms;  // the conditions dialog's third kind
};

const InterfaceTexts kTexts[] = {
    {"english", "Conditions", "Similar words", "Records to write", "Dictionary", "Check Settings", "Save under a name",
     "Velmora 2", "&Close", "&Delete", "Text file", "File path", "with prefix forms"},
    {"arabic", "الشروط", "الكلمات المشابهة", "السجلات المكتوبة", "المعجم", "إعدادات الفحص", "الحفظ باسم", "فلمورا 2",
     "&إغلاق", "&حذف", "ملف النص", "مسار الملف", "مع صيغ السوابق"},
    {"farsi", "شرط‌ها", "واژه‌های مشابه", "رکوردهای نوشتنی", "فرهنگ واژه‌ها", "تنظیمات بررسی", "ذخیره با نام", "ولمورا 2",
     "&بستن", "&حذف", "پرونده متن", "مسیر پرونده", "با صورت‌های پیشوندی"},
};

QWidget* controlWithId(QWidget* window, int id) {
    for (QWidget* w : window->findChildren<QWidget*>())
        if (vlm::controls::controlIdOf(w) == id) return w;
    return nullptr;
}

QString buttonText(Cvlm1App& app, QWidget* window, int id) {
    auto* button = qobject_cast<CImageButtonWithStyle*>(controlWithId(window, id));
    return button ? app.CodeToUnicode(button->caption()) : QStringLiteral("<no button %1>").arg(id);
}

// The caption of the next modal dialog of type Dialog, which is then closed;
// open starts what shows it.
template <class Dialog>
QString modalTitle(const std::function<void()>& open, std::function<void(Dialog&)> look = {}) {
    QString title = QStringLiteral("<not shown>");
    vlm::test::whenModal<Dialog>([&](Dialog& d) {
        title = d.windowTitle();
        if (look) look(d);
        d.reject();
    });
    open();
    return title;
}

class DialogTexts : public testing::TestWithParam<InterfaceTexts> {};

TEST_P(DialogTexts, CaptionsButtonsAndLabelsSayWhatTheyAre) {
    const InterfaceTexts& t = GetParam();
    WiredProgram p(t.language);
    ASSERT_TRUE(p.started());
    Cvlm1App& app = p.app();
    // As the program's 8-bit code holds them (the Farsi yeh is the Arabic one there).
    const auto u = [&app](const char* s) { return app.CodeToUnicode(app.UnicodeToCode(QString::fromUtf8(s))); };

    // The search dialog's own dialogs, opened from its buttons on a typed word.
    CSearch* search = p.frame()->search()->Dialog();
    ASSERT_TRUE(search);
    search->ensureInitialised();
    search->edit()->SetWideText(QString::fromUtf8("كتاب"));
    QString thirdKind;
    EXPECT_EQ(modalTitle<CCondit>([&] { search->OnCondition(); },
                                  [&](CCondit& d) {
                                      thirdKind = static_cast<QComboBox*>(d.control(CCondit::IdKind))->itemText(2);
                                  }),
              u(t.conditions));
    EXPECT_EQ(thirdKind, u(t.prefixForms)) << "the choice is named for the prefix forms it makes";
    EXPECT_EQ(modalTitle<CExtract>([&] { search->OnRelated(); }), u(t.similarWords));
    EXPECT_EQ(modalTitle<CWord>([&] { search->OnDictionary(); }), u(t.wordPicker));

    // The record filter of a list export.
    auto* books = static_cast<vlm::nav::BookSheetDock*>(p.frame()->BookDock());
    ASSERT_TRUE(books);
    std::int32_t records = 0;
    CFileList filter(books->listPage()->list(), records, p.frame());
    filter.show();
    EXPECT_EQ(filter.windowTitle(), u(t.recordFilter));
    filter.hide();

    // The check settings of the personal-book wizard, and its record editor's file labels.
    CKarbarData karbar;
    CKarbarD4_2 check(karbar, p.frame());
    check.show();
    EXPECT_EQ(check.windowTitle(), u(t.checkSettings));
    check.hide();
    vlm::import::BookListContext context;
    CKarbarD3_2 editor(karbar, context, p.frame());
    editor.ensureInitialised();
    const auto label = [&](int id) {
        auto* s = qobject_cast<CustomStatic*>(controlWithId(&editor, id));
        return s ? app.CodeToUnicode(s->caption()) : QString();
    };
    EXPECT_TRUE(label(1821).contains(u(t.textFile))) << label(1821).toStdString();
    EXPECT_TRUE(label(1792).contains(u(t.filePath))) << label(1792).toStdString();

    // The name asked for a backup label or a saved range.
    CAddToTre name(p.frame());
    name.m_nCaptionNumber = 20;
    name.m_nPrompt = 300;
    name.show();
    EXPECT_EQ(name.windowTitle(), u(t.nameToSave));
    name.hide();

    // A question of the caller's own text carries the program's name.
    app.MessBox(vlm::message::kGivenText, app.UnicodeToCode(QStringLiteral("?")));
    ASSERT_FALSE(p.asker.asked().empty());
    EXPECT_EQ(app.CodeToUnicode(p.asker.asked().back().caption), u(t.program));

    // Close closes; the font removal's OK removes.
    QString closeText;
    vlm::test::whenModal<CSelEdit>([&](CSelEdit& shown) {
        closeText = buttonText(app, &shown, CSelEdit::IdClose);
        shown.reject();
    });
    vlm::controls::listDialogs().ShowExportedFile(p.folder.file("exported.txt"));
    EXPECT_EQ(closeText, u(t.close));
    CSrchWin* results = p.frame()->search()->Results();
    ASSERT_TRUE(results);
    results->ensureInitialised();
    EXPECT_EQ(buttonText(app, results, 2), u(t.close));
    CDelFont fonts(app, p.frame());
    fonts.ensureInitialised();
    EXPECT_EQ(buttonText(app, &fonts, 1), u(t.removeFonts));
    const std::string page = app.UiString(vlm::ui_string::kPage);
    ASSERT_FALSE(page.empty());
    EXPECT_NE(page.back(), ' ') << "the page label's prefix ends at its word";
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogTexts, testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.language); });

bool holdsArabicLetters(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF) return true;
    return false;
}

// Qt's own dialogs follow the interface language and its direction; in a
// right-to-left one a path, a size and a date keep their left-to-right order,
// the type column's words are translated too, and each button is wide
// enough for its text.
TEST(QtDialogs, AFileDialogSpeaksTheInterfaceLanguage) {
    for (const char* language : {"arabic", "farsi", "english"}) {
        SCOPED_TRACE(language);
        WiredProgram p(language);
        ASSERT_TRUE(p.started());
        const bool rightToLeft = std::string(language) != "english";
        QFileDialog dialog(p.frame(), QString(), p.folder.path().c_str());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.resize(760, 460);
        dialog.show();
        auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_TRUE(tree);
        // The folder's rows come from a file-system thread.
        for (int i = 0; i < 200 && tree->model()->rowCount(tree->rootIndex()) == 0; ++i) QTest::qWait(10);
        QApplication::processEvents();
        auto* box = dialog.findChild<QDialogButtonBox*>();
        ASSERT_TRUE(box);
        ASSERT_FALSE(box->buttons().isEmpty());
        for (QAbstractButton* b : box->buttons()) {
            EXPECT_EQ(holdsArabicLetters(b->text()), rightToLeft) << b->text().toStdString();
            QString text = b->text();
            text.remove(QLatin1Char('&'));
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(text) + b->fontMetrics().height())
                << "room around " << text.toStdString();
        }
        EXPECT_EQ(dialog.layoutDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        // A folder's type in the detail view ("Folder").
        QString folderType;
        const QModelIndex root = tree->rootIndex();
        for (int r = 0; r < tree->model()->rowCount(root) && folderType.isEmpty(); ++r) {
            const QModelIndex name = tree->model()->index(r, 0, root);
            if (tree->model()->hasChildren(name) || tree->model()->data(name, QFileSystemModel::FilePathRole).toString().endsWith("user"))
                folderType = tree->model()->index(r, 2, root).data().toString();
        }
        ASSERT_FALSE(folderType.isEmpty());
        EXPECT_EQ(holdsArabicLetters(folderType), rightToLeft) << folderType.toStdString();
        if (rightToLeft) {
            auto* lookIn = dialog.findChild<QComboBox*>(QStringLiteral("lookInCombo"));
            ASSERT_TRUE(lookIn);
            EXPECT_EQ(lookIn->layoutDirection(), Qt::LeftToRight) << "the path reads from its leading slash";
            // The date drawn left to right, whole.
            QStyleOptionViewItem option;
            option.initFrom(tree);
            const QModelIndex date = tree->model()->index(0, 3, root);
            EXPECT_GE(tree->columnWidth(3), tree->itemDelegateForIndex(date)->sizeHint(option, date).width());
            dialog.grab().save(vlm::test::screenshotPath(QStringLiteral("file_dialog_%1.png").arg(language)));
        }
        dialog.hide();
    }
}

// The heading of a help topic is one word shape: its first letter joins the
// letters after it, so it is not the letter's isolated glyph.
TEST(HelpTexts, HeadingsAreShapedWholeAndTheBodyReadsAtBrowserSize) {
    WiredProgram p("arabic");
    ASSERT_TRUE(p.started());
    p.frame()->OnCommand(kHelpWindow);
    auto* window = p.frame()->findChild<CHlpCont*>();
    ASSERT_TRUE(window && window->Ready());
    ASSERT_TRUE(window->SelectTopicById("0000000001"));
    QApplication::processEvents();
    QTextDocument* document = window->Browser()->document();
    const QString heading = QString::fromUtf8("مرحباً");
    QTextBlock block = document->begin();
    while (block.isValid() && !block.text().startsWith(heading)) block = block.next();
    ASSERT_TRUE(block.isValid()) << document->toPlainText().toStdString();
    EXPECT_GE(block.begin().fragment().length(), heading.size()) << "the first letter has no format of its own";
    document->documentLayout();  // laid out
    ASSERT_TRUE(block.layout() && block.layout()->lineCount() > 0);
    const QList<QGlyphRun> runs = block.layout()->glyphRuns(0, 1);
    ASSERT_FALSE(runs.isEmpty());
    const QList<quint32> isolated = runs.front().rawFont().glyphIndexesForString(heading.left(1));
    ASSERT_FALSE(isolated.isEmpty());
    EXPECT_NE(runs.front().glyphIndexes().front(), isolated.front()) << "the first letter is shaped joined";

    window->OnBnClickedNormal();
    EXPECT_GE(QFontInfo(document->defaultFont()).pixelSize(), 15) << "the body text at 100 percent";

    // The wizard's book list and the Options sheet's first page have their help.
    for (const int page : {1229, 1281}) {
        QString shown;
        vlm::test::whenModal<CHelpTip>([&](CHelpTip& tip) {
            shown = tip.Browser()->toPlainText().trimmed();
            if (page == 1281) {
                tip.grab().save(vlm::test::screenshotPath(QStringLiteral("help_tip_options_arabic.png")));
            }
            tip.reject();
        });
        g_nHelpWindowId = page;
        g_nHelpControlId = 0;
        p.frame()->OnCommand(kContextHelp);
        EXPECT_FALSE(shown.isEmpty()) << page;
    }
}

}  // namespace
