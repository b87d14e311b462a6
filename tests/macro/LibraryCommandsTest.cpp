#include "MacroFixture.h"
#include "macro/MacroKeyOrFolderNameDlg.h"
#include "macro/MacroKeyRenameDlg.h"
#include "settings/MacroLibraryFile.h"
#include "skin/EditShowList.h"
#include "skin/KeyFunctionResult.h"
#include "skin/PopupKind.h"

#include <QFile>

namespace {

class LibraryCommandsTest : public MacroFixture
{
protected:
    const MacroItem* At(MacroItemLocation location) { return g_MacroLibrary.ItemAt(location); }
    std::u16string NameAt(MacroItemLocation location)
    {
        const MacroItem* item = At(location);
        return item != nullptr ? item->name : u"?";
    }
    void Select(MacroItemLocation location)
    {
        g_SelectedMacroLocation = location;
        m_dlg->Tree()->m_selectedRow = g_MacroLibrary.RowFromItem(location);
        m_dlg->LoadSelectedMacro();
    }
    QString FilePath(const std::string& name) const { return QString::fromStdString(DataPath(name).string()); }
};

} // namespace

TEST_F(LibraryCommandsTest, NewMacroGoesIntoASelectedFolderWhichOpens)
{
    g_MacroLibrary.AddFolderAtRoot(u"folder");
    AddMacro(u"top");
    OpenManager();
    ClickTreeRow(0);
    AnswerPrompt<CMacroKeyOrFolderNameDlg>(QStringLiteral("inner"));
    Click(CMacroManagerDlg::kNewMacroButton);
    EXPECT_EQ(NameAt(MacroItemLocation::AtStage1(0, 0)), u"inner");
    EXPECT_EQ(At(MacroItemLocation::AtStage0(0))->isOpen, 1);
    EXPECT_EQ(g_SelectedMacroLocation, MacroItemLocation::AtStage1(0, 0));
    EXPECT_EQ(m_dlg->Tree()->m_selectedRow, 1);
    EXPECT_EQ(m_dlg->CurrentMacro(), At(MacroItemLocation::AtStage1(0, 0))->macro.get());

    // With a macro selected the new one goes to the top level.
    AnswerPrompt<CMacroKeyOrFolderNameDlg>(QStringLiteral("second"));
    m_dlg->NewMacro();
    EXPECT_EQ(NameAt(MacroItemLocation::AtStage0(2)), u"second");
    EXPECT_TRUE(messages.empty());
}

TEST_F(LibraryCommandsTest, NamePromptsRefuseEmptyAndTakenNamesAndDropLineBreaks)
{
    AddMacro(u"taken");
    OpenManager();
    struct Case
    {
        QString typed;
        std::vector<int> messages;
    };
    for (const Case& c : {Case{QString(), {242}}, Case{QStringLiteral("taken"), {241}}}) {
        messages.clear();
        AnswerPrompt<CMacroKeyOrFolderNameDlg>(c.typed);
        m_dlg->NewFolder();
        EXPECT_EQ(messages, c.messages) << c.typed.toStdString();
    }
    EXPECT_EQ(g_MacroLibrary.CountVisibleItems(), 1);

    AnswerPrompt<CMacroKeyOrFolderNameDlg>(QStringLiteral("two\nlines\r"));
    m_dlg->NewFolder();
    EXPECT_EQ(NameAt(MacroItemLocation::AtStage0(1)), u"twolines");
    EXPECT_EQ(At(MacroItemLocation::AtStage0(1))->isFolder, 1);

    AnswerPrompt<CMacroKeyOrFolderNameDlg>(QStringLiteral("cancelled"), false);
    m_dlg->NewMacro();
    EXPECT_EQ(g_MacroLibrary.CountVisibleItems(), 2);
}

TEST_F(LibraryCommandsTest, RenameNeedsANewNameThatIsFreeAtItsLevel)
{
    AddMacro(u"alpha");
    AddMacro(u"beta");
    OpenManager();
    Select(MacroItemLocation::AtStage0(0));
    struct Case
    {
        QString typed;
        std::vector<int> messages;
        std::u16string name;
    };
    for (const Case& c : {Case{QStringLiteral("alpha"), {}, u"alpha"}, Case{QString(), {242}, u"alpha"},
                          Case{QStringLiteral("beta"), {241}, u"alpha"}, Case{QStringLiteral("Alpha"), {}, u"Alpha"}}) {
        messages.clear();
        AnswerPrompt<CMacroKeyRenameDlg>(c.typed);
        m_dlg->RenameItem();
        EXPECT_EQ(messages, c.messages) << c.typed.toStdString();
        EXPECT_EQ(NameAt(MacroItemLocation::AtStage0(0)), c.name) << c.typed.toStdString();
    }
    EXPECT_EQ(At(MacroItemLocation::AtStage0(0))->macro->name, u"alpha") << "the record keeps its own name";
}

TEST_F(LibraryCommandsTest, DeleteRefusesWhatTheCurrentProfileUses)
{
    const MacroItemLocation folder = g_MacroLibrary.AddFolderAtRoot(u"folder");
    const MacroItemLocation inner = g_MacroLibrary.AddMacroInFolder(u"inner", 0);
    KeyMapEntry& button = CurrentProfileRecord().keys[3];
    button.KeyFunctionCode = {KEYFN_MACRO, 0, 1};
    button.MacroKeyIndex = At(inner)->macro->keyIndex;
    OpenManager();

    m_dlg->DeleteItem();
    EXPECT_EQ(messages, std::vector<int>{233}) << "nothing selected";

    Select(folder);
    messages.clear();
    messageAnswer = IDCANCEL;
    m_dlg->DeleteItem();
    EXPECT_EQ(messages, std::vector<int>{232});
    messages.clear();
    messageAnswer = IDOK;
    m_dlg->DeleteItem();
    EXPECT_EQ(messages, (std::vector<int>{232, 257}));
    EXPECT_EQ(NameAt(folder), u"folder");

    // Bound in another profile only: it goes.
    button.KeyFunctionCode = {0x10, 1, 0};
    messages.clear();
    Click(CMacroManagerDlg::kDeleteItemButton);
    EXPECT_EQ(messages, std::vector<int>{232});
    EXPECT_EQ(g_MacroLibrary.CountVisibleItems(), 0);
    EXPECT_EQ(g_SelectedMacroLocation.stage, -1);
    EXPECT_EQ(m_dlg->CurrentMacro(), nullptr);
}

TEST_F(LibraryCommandsTest, ExportedMacroComesBackAsANewMacroWithItsSteps)
{
    const MacroItemLocation source = AddMacro(u"clicks", {Key('A'), Delay(30), Key('A', true)});
    At(source)->macro->loopType = MacroLoopMode4;
    At(source)->macro->loopNum = 9;
    OpenManager();
    Select(source);
    nextPath = FilePath("one.mkf");
    m_dlg->ExportMacro();
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_TRUE(fileRequests[0].save);
    EXPECT_EQ(fileRequests[0].initialName, QStringLiteral("clicks.mkf"));
    EXPECT_EQ(fileRequests[0].filter, QStringLiteral("mkf file(*.mkf)"));
    ASSERT_TRUE(std::filesystem::exists(DataPath("one.mkf")));

    // Into a folder; the name is free there.
    g_MacroLibrary.AddFolderAtRoot(u"folder");
    Select(MacroItemLocation::AtStage0(1));
    m_dlg->ImportMacro();
    const MacroItem* copy = At(MacroItemLocation::AtStage1(1, 0));
    ASSERT_TRUE(copy != nullptr && copy->macro != nullptr);
    EXPECT_EQ(copy->name, u"clicks");
    EXPECT_EQ(StepsOf(*copy->macro), StepsOf(*At(source)->macro));
    EXPECT_EQ(copy->macro->loopType, MacroLoopMode4);
    EXPECT_EQ(copy->macro->loopNum, 9);
    EXPECT_EQ(copy->macro->commandActionNum, 2);
    EXPECT_NE(copy->macro->keyIndex, At(source)->macro->keyIndex) << "a new unique number";
    EXPECT_EQ(At(MacroItemLocation::AtStage0(1))->isOpen, 1);
    EXPECT_EQ(g_SelectedMacroLocation, MacroItemLocation::AtStage1(1, 0));
    EXPECT_EQ(g_ImportMacroLibrary, nullptr) << "the scratch library lives only while an import runs";

    // At the top level the name is taken.
    Select(source);
    messages.clear();
    m_dlg->ImportMacro();
    EXPECT_EQ(messages, std::vector<int>{241});
}

TEST_F(LibraryCommandsTest, AMacroImportIntoAFullLevelOverwritesNothing)
{
    for (int i = 0; i < MacroLibrary::kSlots; ++i) {
        AddMacro(u"m" + ToDecimal(i), {Key('B')});
    }
    OpenManager();
    // A file holding one macro "new" with three steps.
    {
        auto other = std::make_unique<MacroLibrary>();
        const MacroItemLocation at = other->AddMacroAtRoot(u"new");
        for (MacroAction step : {Key('N'), Delay(1), Key('N', true)}) {
            other->ItemAt(at)->macro->InsertAction(99, step);
        }
        other->ItemAt(at)->macro->commandActionNum = 2;
        ASSERT_TRUE(WriteMacroLibraryFile(DataPath("new.mkf").u16string(), *other, at));
    }
    Select(MacroItemLocation::AtStage0(5));
    nextPath = FilePath("new.mkf");
    m_dlg->ImportMacro();
    EXPECT_EQ(StepsOf(*At(MacroItemLocation::AtStage0(5))->macro), std::vector<MacroAction>{Key('B')});
    EXPECT_EQ(At(MacroItemLocation::AtStage0(5))->name, u"m5");
    EXPECT_EQ(messages, std::vector<int>{kMacroLevelFullText});

    messages.clear();
    m_dlg->ImportBundle();
    EXPECT_EQ(messages, std::vector<int>{kMacroLevelFullText}) << "a bundle says so too";
    EXPECT_EQ(g_MacroLibrary.CountVisibleItems(), MacroLibrary::kSlots);
}

TEST_F(LibraryCommandsTest, ANewItemWithNoPlaceSaysWhy)
{
    const MacroItemLocation outer = g_MacroLibrary.AddFolderAtRoot(u"outer");
    const MacroItemLocation inner = g_MacroLibrary.AddFolderInFolder(u"inner", 0);
    for (int i = 1; i < MacroLibrary::kSlots; ++i) {
        AddMacro(u"m" + ToDecimal(i));
    }
    OpenManager();
    struct Case
    {
        const char* name;
        MacroItemLocation selected;
        bool folder;
        int text;
    };
    for (const Case& c : {Case{"macroAtAFullTopLevel", MacroItemLocation::AtStage0(3), false, kMacroLevelFullText},
                          Case{"folderAtAFullTopLevel", MacroItemLocation::None(), true, kMacroLevelFullText},
                          Case{"folderInASecondLevelFolder", inner, true, kMacroFolderTooDeepText}}) {
        Select(c.selected);
        messages.clear();
        AnswerPrompt<CMacroKeyOrFolderNameDlg>(QStringLiteral("new"));
        c.folder ? m_dlg->NewFolder() : m_dlg->NewMacro();
        EXPECT_EQ(messages, std::vector<int>{c.text}) << c.name;
        EXPECT_EQ(g_SelectedMacroLocation, c.selected) << c.name;
    }
    EXPECT_EQ(g_MacroLibrary.CountVisibleItems(), MacroLibrary::kSlots);
    EXPECT_EQ(NameAt(MacroItemLocation::AtStage2(outer.stage0Index, 0, 0)), u"");
}

struct DamagedImport
{
    const char* name;
    bool bundle;
    std::function<void(std::u16string& file)> damage; // applied to a good file of two macros
    friend void PrintTo(const DamagedImport& c, std::ostream* os) { *os << c.name; }
};

class DamagedImportTest : public LibraryCommandsTest, public ::testing::WithParamInterface<DamagedImport>
{};

TEST_P(DamagedImportTest, ImportsNothingAndSaysSo)
{
    const DamagedImport& c = GetParam();
    {
        auto library = std::make_unique<MacroLibrary>();
        MacroLibrary& other = *library;
        const MacroItemLocation first = other.AddMacroAtRoot(u"first");
        other.ItemAt(first)->macro->InsertAction(0, Key('F'));
        other.ItemAt(first)->macro->commandActionNum = 1;
        const MacroItemLocation second = other.AddMacroAtRoot(u"second");
        for (MacroAction step : {Key('S'), Delay(1), Key('S', true)}) {
            other.ItemAt(second)->macro->InsertAction(99, step);
        }
        other.ItemAt(second)->macro->commandActionNum = 2;
        const auto path = DataPath("import.file").u16string();
        ASSERT_TRUE(WriteMacroLibraryFile(path, other, c.bundle ? MacroItemLocation::None() : second));
        QFile f(QString::fromStdU16String(path));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll().mid(2); // after the byte-order mark
        std::u16string text(reinterpret_cast<const char16_t*>(bytes.constData()), size_t(bytes.size() / 2));
        f.close();
        c.damage(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("\xFF\xFE", 2);
        f.write(reinterpret_cast<const char*>(text.data()), qint64(text.size() * 2));
    }
    AddMacro(u"mine", {Key('M')});
    OpenManager();
    Select(MacroItemLocation::AtStage0(0));
    nextPath = FilePath("import.file");
    c.bundle ? m_dlg->ImportBundle() : m_dlg->ImportMacro();
    EXPECT_EQ(messages, std::vector<int>{kMacroFileUnreadableText});
    EXPECT_EQ(g_MacroLibrary.CountVisibleItems(), 1) << "nothing imported";
    EXPECT_EQ(NameAt(MacroItemLocation::AtStage0(1)), u"");
    EXPECT_EQ(g_SelectedMacroLocation, MacroItemLocation::AtStage0(0));
    EXPECT_EQ(g_ImportMacroLibrary, nullptr) << "the scratch library is gone";
}

namespace {

void Replace(std::u16string& text, std::u16string_view from, std::u16string_view to)
{
    const size_t at = text.rfind(from);
    ASSERT_NE(at, std::u16string::npos);
    text.replace(at, from.size(), to);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(
    All, DamagedImportTest,
    ::testing::Values(
        DamagedImport{"macroCut", false, [](std::u16string& t) { t.resize(t.size() - 500); }},
        DamagedImport{"macroClaims300Steps", false,
                      [](std::u16string& t) { Replace(t, u"MacroActionNum=3", u"MacroActionNum=300"); }},
        DamagedImport{"macroCountsDisagree", false,
                      [](std::u16string& t) { Replace(t, u"MacroCommandActionNum=2", u"MacroCommandActionNum=3"); }},
        DamagedImport{
            "macroFileSelectsNothing", false,
            [](std::u16string& t) { Replace(t, u"Locaton:stage=0;stage0Index=1", u"Locaton:stage=0;stage0Index=7"); }},
        DamagedImport{"notAMacroFile", false, [](std::u16string& t) { t = u"hello\n"; }},
        DamagedImport{"bundleCutAfterItsFirstMacro", true, [](std::u16string& t) { t.resize(t.size() - 500); }},
        DamagedImport{"bundleClaims300Steps", true,
                      [](std::u16string& t) { Replace(t, u"MacroActionNum=3", u"MacroActionNum=300"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LibraryCommandsTest, AMissingImportFileSaysItCouldNotBeRead)
{
    AddMacro(u"mine");
    OpenManager();
    for (bool bundle : {false, true}) {
        messages.clear();
        nextPath = FilePath("gone.mkf");
        bundle ? m_dlg->ImportBundle() : m_dlg->ImportMacro();
        EXPECT_EQ(messages, std::vector<int>{kMacroFileUnreadableText});
        EXPECT_EQ(g_MacroLibrary.CountVisibleItems(), 1);
    }
}

TEST_F(LibraryCommandsTest, ABundleOfEverythingComesBackAtTheTopLevel)
{
    g_MacroLibrary.AddFolderAtRoot(u"games");
    g_MacroLibrary.AddFolderInFolder(u"shooters", 0);
    g_MacroLibrary.AddMacroInSubfolder(u"burst", 0, 0);
    g_MacroLibrary.AddMacroInFolder(u"jump", 0);
    AddMacro(u"mail", {Key('M')});
    OpenManager();
    nextPath = FilePath("AllMacroKey.mbf");
    m_dlg->ExportBundle();
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_EQ(fileRequests[0].initialName, QStringLiteral("AllMacroKey.mbf"));

    // Every name is there already: one warning, nothing added.
    m_dlg->ImportBundle();
    EXPECT_EQ(messages, std::vector<int>{241});
    EXPECT_EQ(NameAt(MacroItemLocation::AtStage0(2)), u"");

    g_MacroLibrary.DeleteAll();
    g_SelectedMacroLocation = MacroItemLocation::None();
    m_dlg->LoadSelectedMacro();
    m_dlg->ImportBundle();
    EXPECT_EQ(NameAt(MacroItemLocation::AtStage0(0)), u"games");
    EXPECT_EQ(NameAt(MacroItemLocation::AtStage1(0, 0)), u"shooters");
    EXPECT_EQ(NameAt(MacroItemLocation::AtStage2(0, 0, 0)), u"burst");
    EXPECT_EQ(NameAt(MacroItemLocation::AtStage1(0, 1)), u"jump");
    EXPECT_EQ(NameAt(MacroItemLocation::AtStage0(1)), u"mail");
    EXPECT_EQ(StepsOf(*At(MacroItemLocation::AtStage0(1))->macro), std::vector<MacroAction>{Key('M')});
    EXPECT_EQ(g_SelectedMacroLocation, MacroItemLocation::AtStage0(1)) << "the last item of the run";
}

TEST_F(LibraryCommandsTest, ABundleIntoATopLevelFolderBringsFoldersWithTheirMacrosOnly)
{
    g_MacroLibrary.AddFolderAtRoot(u"games");
    g_MacroLibrary.AddFolderInFolder(u"shooters", 0);
    g_MacroLibrary.AddMacroInSubfolder(u"burst", 0, 0);
    g_MacroLibrary.AddMacroInFolder(u"jump", 0);
    AddMacro(u"mail");
    OpenManager();
    nextPath = FilePath("all.mbf");
    m_dlg->ExportBundle();

    const MacroItemLocation target = g_MacroLibrary.AddFolderAtRoot(u"target");
    Select(target);
    m_dlg->ImportBundle();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(NameAt(MacroItemLocation::AtStage1(2, 0)), u"games");
    EXPECT_EQ(NameAt(MacroItemLocation::AtStage2(2, 0, 0)), u"jump") << "the folder's macros; its sub-folder left out";
    EXPECT_EQ(NameAt(MacroItemLocation::AtStage2(2, 0, 1)), u"");
    EXPECT_EQ(NameAt(MacroItemLocation::AtStage1(2, 1)), u"mail");
    EXPECT_EQ(At(target)->isOpen, 1);
    EXPECT_EQ(g_SelectedMacroLocation, MacroItemLocation::AtStage1(2, 1));
}

TEST_F(LibraryCommandsTest, CancelledFileDialogsChangeNothing)
{
    AddMacro(u"m");
    OpenManager();
    Select(MacroItemLocation::AtStage0(0));
    nextPath.clear();
    for (uint8_t command :
         {uint8_t(TreeExportMacro), uint8_t(TreeImportMacro), uint8_t(TreeImportBundle), uint8_t(TreeExportBundle)}) {
        m_dlg->RunTreeMenuCommand(command);
    }
    EXPECT_EQ(fileRequests.size(), 4u);
    EXPECT_EQ(g_MacroLibrary.CountVisibleItems(), 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(DataPath("")), {}), 1) << "only config/";
}

TEST_F(LibraryCommandsTest, ATreeCommandChosenInTheListRunsAfterTheNextPaint)
{
    AddMacro(u"m");
    OpenManager();
    KeyFunctionResult choice{QString(), TreeDelete, 0, 0};
    Select(MacroItemLocation::AtStage0(0));
    Send(WM_TREE_MENU_SELECTED, CMacroManagerDlg::kTree, LPARAM(&choice));
    EXPECT_TRUE(m_dlg->IsTreeCommandPending());
    EXPECT_TRUE(messages.empty());
    m_dlg->RenderFrame();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.empty(); }, 2000));
    EXPECT_EQ(messages, std::vector<int>{232});
    EXPECT_EQ(g_MacroLibrary.CountVisibleItems(), 0);

    Send(WM_TREE_MENU_SELECTED, 0, LPARAM(&choice));
    KeyFunctionResult beyond{QString(), 8, 0, 0};
    Send(WM_TREE_MENU_SELECTED, CMacroManagerDlg::kTree, LPARAM(&beyond));
    EXPECT_FALSE(m_dlg->IsTreeCommandPending());
}

TEST_F(LibraryCommandsTest, ExitSavesTheLibraryAndAFailedSaveKeepsTheManagerOpen)
{
    AddMacro(u"kept");
    OpenManager();
    // A folder where the file should be: the save cannot replace it.
    std::filesystem::create_directories(LibraryFile());
    Click(IDC_SKIN_CLOSE);
    EXPECT_EQ(messages, std::vector<int>{kMacroSaveFailedText});
    EXPECT_TRUE(m_dlg->IsWindowVisible()) << "closing now would lose the edits";

    // An export that cannot be written says so too.
    messages.clear();
    nextPath = FilePath("no-such-folder/out.mbf");
    m_dlg->ExportBundle();
    EXPECT_EQ(messages, std::vector<int>{kMacroSaveFailedText});

    std::filesystem::remove_all(LibraryFile());
    messages.clear();
    Click(IDC_SKIN_CLOSE);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(m_dlg->IsWindowVisible());
    g_MacroLibrary.DeleteAll();
    ASSERT_TRUE(LoadMacroLibrary());
    EXPECT_EQ(NameAt(MacroItemLocation::AtStage0(0)), u"kept");
}

TEST_F(LibraryCommandsTest, OpeningClosesEveryFolderAndClearsTheSelection)
{
    g_MacroLibrary.AddFolderAtRoot(u"folder");
    g_MacroLibrary.AddMacroInFolder(u"inner", 0);
    g_MacroLibrary.stage0[0].isOpen = 1;
    g_SelectedMacroLocation = MacroItemLocation::AtStage1(0, 0);
    OpenManager();
    EXPECT_EQ(g_MacroLibrary.stage0[0].isOpen, 0);
    EXPECT_EQ(g_SelectedMacroLocation.stage, -1);
    EXPECT_EQ(m_dlg->CurrentMacro(), nullptr);
    EXPECT_FALSE(m_dlg->IsLoopCountEditShown());

    // A double click opens the folder; selecting the folder empties the steps pane.
    const CRect tree = m_dlg->Tree()->GetRect();
    QTest::mouseDClick(m_dlg->widget()->windowHandle(), Qt::LeftButton, {}, QPoint(tree.left + 60, tree.top + 10));
    EXPECT_EQ(g_MacroLibrary.stage0[0].isOpen, 1);
    ClickTreeRow(1);
    EXPECT_NE(m_dlg->CurrentMacro(), nullptr);
    ClickTreeRow(0);
    EXPECT_EQ(m_dlg->CurrentMacro(), nullptr);
    EXPECT_FALSE(m_dlg->IsLoopCountEditShown());
}

TEST_F(LibraryCommandsTest, EnterAndEscapeNeverCloseTheManager)
{
    OpenManager();
    QTest::keyClick(m_dlg->widget(), Qt::Key_Return);
    QTest::keyClick(m_dlg->widget(), Qt::Key_Escape);
    EXPECT_TRUE(m_dlg->IsWindowVisible());
    EXPECT_TRUE(messages.empty());
}

TEST_F(LibraryCommandsTest, ARightClickSelectsTheRowAndOpensTheTreeList)
{
    g_MacroLibrary.AddFolderAtRoot(u"folder");
    AddMacro(u"m");
    OpenManager();
    ClickTreeRow(1, Qt::RightButton);
    EXPECT_EQ(g_SelectedMacroLocation, MacroItemLocation::AtStage0(1));
    EXPECT_NE(m_dlg->CurrentMacro(), nullptr);
    ASSERT_NE(m_dlg->TreePopup(), nullptr);
    const HWND popup = m_dlg->TreePopup()->GetSafeHwnd();
    EXPECT_TRUE(m_dlg->TreePopup()->IsWindowVisible()) << "the list is open";
    Send(WM_TREE_MENU_CLOSED, CMacroManagerDlg::kTree, PK_MACRO_TREE);
    EXPECT_EQ(m_dlg->TreePopup(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !IsWindow(popup); }, 2000));
}
