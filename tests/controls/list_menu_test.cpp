// The context menu of the kit's lists, trees and text controls: flag k offers
// the kit's entry k, each item is labelled with the menu string of the
// command it carries, and choosing a label in the shown menu runs that
// command. The library's menu strings hold the same commands and keys in the
// same order in every language.
#include "app/core/command_numbers.h"
#include "app/core/menu_strings.h"
#include "controls/core/control_services.h"
#include "controls/core/help_context.h"
#include "controls/core/list_menu.h"
#include "controls/ui/color_menu.h"
#include "controls/ui/list_context_menu.h"
#include "controls/ui/list_ctrl_ex.h"
#include "controls/ui/list_owner.h"
#include "controls/ui/simpview.h"
#include "controls/ui/tree_box.h"
#include "platform/asker.h"
#include "tests/controls/kit_fixture.h"
#include "tests/support/test_kit_host.h"
#include "tests/support/stub_frame.h"
#include "tests/support/test_library.h"
#include "tools/builder/menu_strings_writer.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace vlm::controls;

namespace {

const std::array<std::string, 9> kTitles{"1", "2", "3", "4", "5", "6", "7", "8", "9"};

// The menu strings as the program loads them from the library of a language.
std::vector<MenuStringEntry> loadedMenuStrings(const char* language) {
    const std::string bytes = vlm::builder::menuStringFileBytes(vlm::test::resourcesFolder(), language);
    const vlm::MenuStringTable t = vlm::buildMenuStringTable(bytes, kTitles, std::string(language) == "en", true);
    std::vector<MenuStringEntry> entries;
    for (const MenuString& m : t.records)
        entries.push_back({static_cast<int>(m.id), m.text, m.mnemonic, m.shortcut, m.status});
    return entries;
}

const MenuStringEntry* entryOf(const std::vector<MenuStringEntry>& entries, int command) {
    for (const MenuStringEntry& e : entries)
        if (e.commandId == command && !e.text.empty()) return &e;
    return nullptr;
}

std::array<int, kMenuFlagCount> allFlags() {
    std::array<int, kMenuFlagCount> flags{};
    flags.fill(1);
    return flags;
}

std::vector<const ListMenuItem*> commandItems(const std::vector<ListMenuItem>& menu) {
    std::vector<const ListMenuItem*> out;
    for (const ListMenuItem& item : menu) {
        if (item.isSubmenu)
            for (const ListMenuItem& nested : item.submenu) out.push_back(&nested);
        else if (!item.IsSeparator())
            out.push_back(&item);
    }
    return out;
}

}  // namespace

TEST(ListMenuTable, TheLibrarysEntriesAreTheKitsInEveryLanguage) {
    for (const char* language : {"en", "ar", "fa"}) {
        SCOPED_TRACE(language);
        const std::string bytes = vlm::builder::menuStringFileBytes(vlm::test::resourcesFolder(), language);
        const vlm::MenuStringTable t = vlm::buildMenuStringTable(bytes, kTitles, std::string(language) == "en", true);
        ASSERT_GT(t.firstListEntry, 0);
        ASSERT_LE(static_cast<std::size_t>(t.firstListEntry + kMenuFlagCount), t.records.size());
        for (int k = 0; k < kMenuFlagCount; ++k) {
            const ListMenuEntry& kit = listMenuEntries()[static_cast<std::size_t>(k)];
            const MenuString& r = t.records[static_cast<std::size_t>(t.firstListEntry + k)];
            EXPECT_EQ(static_cast<int>(r.id), kit.commandId) << "entry " << k;
            EXPECT_EQ(r.shortcut, kit.key) << "entry " << k;
            if (kit.kind == ListMenuKind::Separator) continue;
            EXPECT_FALSE(r.text.empty()) << "entry " << k;
            EXPECT_EQ(r.text.rfind("Popup", 0) == 0, kit.kind == ListMenuKind::Popup) << "entry " << k;
            EXPECT_EQ(r.text.rfind("Nested", 0) == 0, kit.kind == ListMenuKind::Nested) << "entry " << k;
        }
        // Within a menu no two items share a mnemonic, so a typed letter picks one item.
        const std::vector<MenuStringEntry> entries = loadedMenuStrings(language);
        const auto menu = BuildListMenu(allFlags(), entries);
        std::map<char, int> seen;
        for (const ListMenuItem& item : menu) {
            if (item.IsSeparator()) continue;
            const char m = item.text[item.text.find('&') + 1];
            EXPECT_TRUE(seen.emplace(m, item.commandId).second) << item.commandId << " and " << seen[m];
        }
    }
}

// The keys and the menu read one table: the flag of each key's entry is the
// flag the owners set, and its command the one the menu item carries.
TEST(ListMenuTable, EachFlagCarriesTheCommandOfItsKey) {
    const struct {
        int flag, command;
    } cases[] = {{0, kCmdOpen},   {1, kCmdExpandAll}, {2, kCmdSelectAll}, {3, kCmdFind},      {6, kCmdSaveAs},
                 {7, kCmdPrint},  {9, kCmdCut},       {10, kCmdCopy},     {11, kCmdPaste},    {13, kCmdInsertRow},
                 {14, kCmdDelete}, {15, kCmdEditCell}, {17, kCmdParent},   {18, kCmdImportFile},     {19, kCmdExportFile},
                 {21, kCmdHelp}};
    for (const auto& c : cases) EXPECT_EQ(listMenuCommand(c.flag), c.command) << "flag " << c.flag;
    for (int k : {4, 5, 8, 12, 16, 20}) EXPECT_EQ(listMenuCommand(k), 0) << "flag " << k;
}

// Labels follow the command, not the position in the file: a file that
// numbers its entries 1600 + k (the old fault) still labels each item with
// its own command's text, and an entry without a text is left out.
TEST(ListMenuBuild, LabelsComeFromTheCommandEachFlagRuns) {
    std::vector<MenuStringEntry> shifted = {{20101, "&Book", 'b', "", ""}};
    for (int k = 0; k < kMenuFlagCount; ++k)
        shifted.push_back({1600 + k, "Label" + std::to_string(1600 + k), 0, "", ""});
    shifted[1 + 4].text = "PopupLabel1604";
    std::array<int, kMenuFlagCount> flags{};
    for (int k : {0, 3, 4, 5, 6, 7, 8, 10, 14}) flags[static_cast<std::size_t>(k)] = 1;
    const auto menu = BuildListMenu(flags, shifted);
    std::vector<std::pair<int, std::string>> shown;
    for (const ListMenuItem& item : menu) {
        shown.emplace_back(item.commandId, item.IsSeparator() ? "-" : item.text);
        for (const ListMenuItem& nested : item.submenu) shown.emplace_back(nested.commandId, ">" + nested.text);
    }
    const std::vector<std::pair<int, std::string>> expected = {
        {1600, "Label1600"},     {1603, "Label1603"},  {kMenuSeparatorId, "-"},
        {1604, "PopupLabel1604"}, {1605, ">Label1605"}, {1606, ">Label1606"},
        {kMenuSeparatorId, "-"}, {1608, "Label1608"},  {1611, "Label1611"},
    };
    EXPECT_EQ(shown, expected);

    // Separators never lead, trail or double; a submenu without items is left out.
    flags = {};
    for (int k : {4, 5, 8, 10, 12, 16, 20}) flags[static_cast<std::size_t>(k)] = 1;
    const auto bare = BuildListMenu(flags, shifted);
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0].commandId, 1608);
    // A Nested entry whose submenu is off is an ordinary item.
    flags = {};
    flags[7] = 1;
    const auto alone = BuildListMenu(flags, shifted);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].commandId, 1606);
    EXPECT_FALSE(alone[0].isSubmenu);
}

namespace {

// What the owner and the dialogs hear while a menu item runs.
struct Heard {
    std::vector<std::string> events;
    bool has(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
};

class HearingOwner : public QWidget, public ListOwner {
public:
    explicit HearingOwner(Heard& h) : heard(h) {
        resize(500, 300);
        setProperty("helpId", 1156);
    }
    void OnListCommand(QWidget*, int id) override { heard.events.push_back("owner " + std::to_string(id)); }
    Heard& heard;
};

class HearingDialogs : public ListDialogs {
public:
    explicit HearingDialogs(Heard& h) : heard(h) {}
    std::optional<std::string> ChooseSaveFile(QWidget*, bool&) override {
        heard.events.push_back("save dialog");
        return std::nullopt;
    }
    bool ChooseExportFormat(QWidget*) override {
        heard.events.push_back("format dialog");
        return false;
    }
    std::optional<std::string> EnterName(QWidget*, const std::string& text, bool*, bool*) override {
        heard.events.push_back("name dialog " + text);
        return std::nullopt;
    }
    Heard& heard;
};

// Right-clicks the control, then picks the item labelled label (a submenu's
// item through its submenu) with the keyboard as a user would.
void chooseFromContextMenu(QWidget* target, const QString& label, QPoint at = QPoint(30, 10)) {
    bool found = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        std::function<bool(QMenu*)> pick = [&](QMenu* m) {
            for (QAction* a : m->actions()) {
                if (a->menu()) {
                    m->setActiveAction(a);
                    QTest::keyClick(m, Qt::Key_Return);
                    QApplication::processEvents();
                    if (pick(a->menu())) return true;
                    QTest::keyClick(a->menu(), Qt::Key_Escape);
                    continue;
                }
                QString text = a->text();
                text = text.left(text.indexOf('\t') < 0 ? text.size() : text.indexOf('\t')).remove('&');
                if (text != label) continue;
                m->setActiveAction(a);
                QTest::keyClick(m, Qt::Key_Return);
                return true;
            }
            return false;
        };
        found = pick(menu);
        if (!found)
            for (QWidget* w = QApplication::activePopupWidget(); w; w = QApplication::activePopupWidget()) w->close();
    });
    QTest::mouseClick(target, Qt::RightButton, {}, at);
    EXPECT_TRUE(found) << label.toStdString();
}

QString plainLabel(const MenuStringEntry& e) {
    std::string t = CColorMenu::stripKind(e.text);
    if (const auto tab = t.find('\t'); tab != std::string::npos) t.resize(tab);
    return toWide(t).remove('&');
}

}  // namespace

// Every item of a list with all its flags on, chosen in the shown menu, does
// what its label says: a label that ran another command would show the
// other command's effect (a cut asking to delete, a paste adding rows).
TEST(ListMenuShown, EachLabelRunsTheCommandItNames) {
    vlm::test::KitLibrary lib("english");
    vlm::test::kitHost().menu = loadedMenuStrings("en");
    const auto& menu = vlm::test::kitHost().menu;
    Heard heard;
    HearingDialogs dialogs(heard);
    auto* const previousDialogs = &listDialogs();
    setListDialogs(&dialogs);
    setFindDialogRunner([&](QWidget*) {
        heard.events.push_back("find dialog");
        return false;
    });

    struct Case {
        int command;
        std::function<void(CListCtrlEx&)> check;
    };
    const Case cases[] = {
        {kCmdOpen, [&](CListCtrlEx&) { EXPECT_TRUE(heard.has("owner 1")); }},
        {kCmdSelectAll, [&](CListCtrlEx& l) { EXPECT_EQ(l.Rows().SelectedRows().size(), 3u); }},
        {kCmdFind, [&](CListCtrlEx&) { EXPECT_TRUE(heard.has("find dialog")); }},
        {kCmdSaveAs, [&](CListCtrlEx&) { EXPECT_EQ(heard.events, std::vector<std::string>{"save dialog"}); }},
        {kCmdPrint, [&](CListCtrlEx&) { EXPECT_EQ(heard.events, std::vector<std::string>{"format dialog"}); }},
        {kCmdCut,
         [&](CListCtrlEx& l) {
             EXPECT_EQ(QApplication::clipboard()->text(), QString("b|\r\n"));
             EXPECT_EQ(l.GetItemCount(), 2);
         }},
        {kCmdCopy,
         [&](CListCtrlEx& l) {
             EXPECT_EQ(QApplication::clipboard()->text(), QString("b|\r\n"));
             EXPECT_EQ(l.GetItemCount(), 3);
         }},
        {kCmdPaste, [&](CListCtrlEx& l) { EXPECT_EQ(l.GetItemText(l.GetItemCount() - 1, 0), "pasted"); }},
        {kCmdInsertRow,
         [&](CListCtrlEx& l) {
             EXPECT_EQ(l.GetItemCount(), 4);
             EXPECT_EQ(l.GetItemText(3, 0), "");
         }},
        {kCmdDelete,
         [&](CListCtrlEx& l) {
             EXPECT_EQ(l.GetItemCount(), 2);
             EXPECT_EQ(QApplication::clipboard()->text(), QString("pasted|\r\n")) << "a delete copies nothing";
         }},
        {kCmdEditCell, [&](CListCtrlEx&) { EXPECT_TRUE(heard.has("name dialog b")); }},
        {kCmdParent, [&](CListCtrlEx&) { EXPECT_EQ(heard.events, std::vector<std::string>{"owner 1018"}); }},
        {kCmdImportFile, [&](CListCtrlEx&) { EXPECT_EQ(heard.events, std::vector<std::string>{"owner 1614"}); }},
        {kCmdExportFile, [&](CListCtrlEx&) { EXPECT_EQ(heard.events, std::vector<std::string>{"owner 1615"}); }},
        {kCmdHelp,
         [&](CListCtrlEx&) {
             EXPECT_EQ(g_nHelpWindowId.load(), 1156);
             EXPECT_EQ(g_nHelpControlId.load(), 1200);
             const auto sent = vlm::test::stubFrame().messages();
             EXPECT_NE(std::find(sent.begin(), sent.end(), vlm::command::kContextHelp), sent.end())
                 << "the frame's context help";
         }},
    };
    for (const Case& c : cases) {
        const MenuStringEntry* entry = entryOf(menu, c.command);
        ASSERT_TRUE(entry) << c.command;
        const QString label = plainLabel(*entry);
        SCOPED_TRACE(label.toStdString());
        HearingOwner owner(heard);
        CListCtrlEx list(&owner);
        list.setProperty("controlId", 1200);
        list.m_nOpenCommand = 1;
        list.m_nSecondParentCommand = 1018;
        list.m_aMenuFlags = allFlags();
        list.setGeometry(0, 0, 400, 200);
        list.m_nColumnCount = 1;
        list.InitColumns();
        list.Column(0).caption = "C0";
        list.Column(0).width = 300;
        list.SetupList(1200, 0);
        for (const char* row : {"a", "b", "c"}) list.InsertItem(-1, row);
        list.Rows().SelectOnly(1);
        list.Rows().SetFocus(1);
        owner.show();
        QApplication::clipboard()->setText("pasted|\r\n");
        heard.events.clear();
        vlm::test::stubFrame().clear();
        g_nHelpWindowId = 0;
        g_nHelpControlId = 0;
        vlm::ScriptedAsker yes({vlm::kYes});
        vlm::ScopedAsker scope(yes);
        // On the selected row: the menu acts on the row it is opened on.
        const int selected = std::max(0, list.Rows().FirstSelected());
        chooseFromContextMenu(list.viewport(), label, QPoint(30, selected * list.RowHeight() + list.RowHeight() / 2));
        c.check(list);
    }
    setFindDialogRunner(nullptr);
    setListDialogs(previousDialogs);
    vlm::test::kitHost().reset();
}

// A text control offers only the entries it carries out, whatever its
// owner's flags: no label there runs nothing.
TEST(ListMenuShown, ATextControlOffersOnlyWhatItCarriesOut) {
    vlm::test::KitLibrary lib("english");
    vlm::test::kitHost().menu = loadedMenuStrings("en");
    CSimpview view;
    view.m_aMenuFlags = allFlags();
    const std::vector<ListMenuItem> menu = view.ContextMenuItems();
    std::vector<int> offered;
    for (const ListMenuItem* item : commandItems(menu)) offered.push_back(item->commandId);
    EXPECT_EQ(offered, (std::vector<int>{1602, 1603, 1607, 1608, 1609, 1616}));
    vlm::test::kitHost().reset();
}

// In Arabic the captions keep their '&' for the kit's drawing and a Latin key
// picks the item whose mnemonic is the letter that key types in Arabic.
TEST(ListMenuShown, AMnemonicKeyPicksItsItemInArabic) {
    vlm::test::KitLibrary lib("arabic");
    const std::vector<MenuStringEntry> entries = loadedMenuStrings("ar");
    std::array<int, kMenuFlagCount> flags{};
    for (int k : {2, 3, 10}) flags[static_cast<std::size_t>(k)] = 1;
    const auto items = BuildListMenu(flags, entries);
    CColorMenu menu;
    FillListContextMenu(menu, items);
    // The copy item's mnemonic, typed on the Arabic keyboard.
    const MenuStringEntry* copy = entryOf(entries, kCmdCopy);
    ASSERT_TRUE(copy);
    const QString wide = toWide(copy->text);
    const QChar mnemonic = wide[wide.indexOf('&') + 1];
    QAction* picked = menu.ActionForMnemonic(QString(mnemonic));
    ASSERT_TRUE(picked);
    EXPECT_EQ(CColorMenu::commandOf(picked), kCmdCopy);
    EXPECT_EQ(menu.ActionForMnemonic(QStringLiteral("\u0638")), nullptr) << "no item has that letter";
}
