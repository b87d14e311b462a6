/*
 * Checks the macro tree in memory: a root list, a list for each root slot and a list for each slot
 * below that, with 60 slots apiece. The tests cover adding, deleting, name checks, the mapping
 * between visible rows and locations, and how little memory unused lists take. Nearly all start
 * from the one tree that SetUp builds, so the numbers they expect follow from its order of adds. A
 * location names a slot by stage and indices, and the calls must ignore one outside the tree. The
 * last test runs the free functions that work on the program's own library.
 */
#include "settings/MacroLibrary.h"

#include "settings/TextParse.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Loc = MacroItemLocation;

// One tree for every case, on the heap (the library is about 10 MB). Rows as the tree shows them:
//  0 F0 (open)          stage0[0]
//  1   m00              stage1[0][0]
//  2   F01 (open)       stage1[0][1]
//  3     m010           stage2[0][1][0]
//  4     m011           stage2[0][1][1]
//  5   F02 (closed)     stage1[0][2]      hides m020
//  6 F1 (closed)        stage0[1]         hides m10, F10 (open) and m100
//  7 m2                 stage0[2]
//  8 F3 (open)          stage0[3]
//  9   F30 (open)       stage1[3][0]
// 10     m300           stage2[3][0][0]
class MacroLibraryTest : public ::testing::Test
{
protected:
    // The order of the calls fixes both slots and key indices. F01 lands in stage1[0][1] because
    // m00 took slot 0, which is why its macros are added with (0, 1). The macros get indices 1 to
    // 8 in the order written here, so an add put in between shifts the numbers that other tests
    // expect.
    void SetUp() override
    {
        MacroLibrary& lib = *m_library;
        Folder(lib.AddFolderAtRoot(u"F0"), true);
        Macro(u"m00", lib.AddMacroInFolder(u"m00", 0));
        Folder(lib.AddFolderInFolder(u"F01", 0), true);
        Macro(u"m010", lib.AddMacroInSubfolder(u"m010", 0, 1));
        Macro(u"m011", lib.AddMacroInSubfolder(u"m011", 0, 1));
        Folder(lib.AddFolderInFolder(u"F02", 0), false);
        Macro(u"m020", lib.AddMacroInSubfolder(u"m020", 0, 2));
        Folder(lib.AddFolderAtRoot(u"F1"), false);
        Macro(u"m10", lib.AddMacroInFolder(u"m10", 1));
        Folder(lib.AddFolderInFolder(u"F10", 1), true);
        Macro(u"m100", lib.AddMacroInSubfolder(u"m100", 1, 1));
        Macro(u"m2", lib.AddMacroAtRoot(u"m2"));
        Folder(lib.AddFolderAtRoot(u"F3"), true);
        Folder(lib.AddFolderInFolder(u"F30", 3), true);
        Macro(u"m300", lib.AddMacroInSubfolder(u"m300", 3, 0));
    }

    void Folder(const Loc& location, bool open)
    {
        // A refused add returns stage -1, and ItemAt gives null for that, so this check guards the
        // next line.
        ASSERT_NE(location.stage, -1);
        m_library->ItemAt(location)->isOpen = open ? 1 : 0;
    }

    void Macro(const std::u16string& name, const Loc& location)
    {
        ASSERT_NE(location.stage, -1);
        // Notes the key index at the time of the add, so a test can still ask for it after the
        // macro was moved or deleted.
        m_keys.push_back({name, m_library->ItemAt(location)->macro->keyIndex});
    }

    int32_t KeyOf(const std::u16string& name) const
    {
        for (const auto& [n, key] : m_keys) {
            if (n == name) {
                return key;
            }
        }
        // Real indices start at 1, so -1 matches no macro of the tree.
        return -1;
    }

    // Tells a location outside the tree, "<invalid>", from a free slot, which has an empty name.
    std::u16string NameAt(const Loc& location) const
    {
        const MacroItem* item = m_library->ItemAt(location);
        return item != nullptr ? item->name : u"<invalid>";
    }

    // Counts all slots on all three levels, those below free parents included. Tests compare it
    // before and after a call to see that nothing was added or lost anywhere.
    int UsedSlots() const
    {
        int used = 0;
        const MacroLibrary& lib = *m_library;
        for (int i = 0; i < MacroLibrary::kSlots; ++i) {
            used += lib.stage0[i].IsUsed();
            for (int j = 0; j < MacroLibrary::kSlots; ++j) {
                used += lib.stage1[i][j].IsUsed();
                for (int k = 0; k < MacroLibrary::kSlots; ++k) {
                    used += lib.stage2[i][j][k].IsUsed();
                }
            }
        }
        return used;
    }

    std::unique_ptr<MacroLibrary> m_library = std::make_unique<MacroLibrary>();
    std::vector<std::pair<std::u16string, int32_t>> m_keys;
};

// The position in this list is the row number. A folder comes directly before its children, and
// those of closed folders are left out.
const std::vector<std::pair<Loc, std::u16string>> kShownRows = {
    {Loc::AtStage0(0), u"F0"},         {Loc::AtStage1(0, 0), u"m00"},     {Loc::AtStage1(0, 1), u"F01"},
    {Loc::AtStage2(0, 1, 0), u"m010"}, {Loc::AtStage2(0, 1, 1), u"m011"}, {Loc::AtStage1(0, 2), u"F02"},
    {Loc::AtStage0(1), u"F1"},         {Loc::AtStage0(2), u"m2"},         {Loc::AtStage0(3), u"F3"},
    {Loc::AtStage1(3, 0), u"F30"},     {Loc::AtStage2(3, 0, 0), u"m300"},
};

} // namespace

TEST_F(MacroLibraryTest, NewLibraryIsEmptyWithIndexOne)
{
    const auto empty = std::make_unique<MacroLibrary>();
    EXPECT_EQ(empty->nextMacroKeyIndex, 1);
    EXPECT_EQ(empty->CountVisibleItems(), 0);
    EXPECT_EQ(empty->ItemFromRow(0), Loc::None());
    EXPECT_FALSE(empty->stage2[59][59][59].IsUsed());
}

TEST_F(MacroLibraryTest, TakesMemoryOnlyForTheListsInUse)
{
    // Every slot reserved up front would be about 10 MB.
    EXPECT_LT(sizeof(MacroLibrary), 64u * 1024u);
    auto library = std::make_unique<MacroLibrary>();
    // Counts the lists that exist, out of one for the root, 60 below it and 3600 at the lowest
    // level.
    const auto madeLists = [&] {
        int made = library->stage0.IsMade() ? 1 : 0;
        for (int i = 0; i < MacroLibrary::kSlots; ++i) {
            made += library->stage1[i].IsMade() ? 1 : 0;
            for (int j = 0; j < MacroLibrary::kSlots; ++j) {
                made += library->stage2[i][j].IsMade() ? 1 : 0;
            }
        }
        return made;
    };
    EXPECT_EQ(madeLists(), 0);
    // Only the list that holds the slot is made; storing a macro does not create the lists above
    // it.
    library->SetMacroItem(Loc::AtStage2(7, 8, 9), u"deep", std::make_unique<MacroKey>(u"deep"));
    EXPECT_EQ(madeLists(), 1);
    // Looking through the tree makes nothing.
    const MacroLibrary& reading = *library;
    EXPECT_EQ(reading.CountVisibleItems(), 0); // its parents are no open folders
    EXPECT_FALSE(reading.NameExistsInSubfolder(u"x", 59, 59));
    EXPECT_EQ(reading.ItemAt(Loc::AtStage2(7, 8, 9))->name, u"deep");
    // A slot in a list that was never made still reads as a free slot, not as null.
    EXPECT_FALSE(reading.ItemAt(Loc::AtStage2(59, 59, 59))->IsUsed());
    library->CollapseAllFolders();
    // Nothing is stored at this location, and deleting there must not create the list just to
    // empty it.
    library->DeleteItem(Loc::AtStage2(1, 2, 3));
    EXPECT_EQ(madeLists(), 1);
    library->DeleteAll();
    EXPECT_EQ(madeLists(), 0);
}

// Eight macros take the indices 1 to 8 and leave 9 as the next one. The seven folders take none.
TEST_F(MacroLibraryTest, AddsNumberMacrosInOrder)
{
    EXPECT_EQ(KeyOf(u"m00"), 1);
    EXPECT_EQ(KeyOf(u"m300"), 8);
    EXPECT_EQ(m_library->nextMacroKeyIndex, 9);
    const MacroItem* item = m_library->ItemAt(Loc::AtStage2(0, 1, 1));
    ASSERT_NE(item->macro, nullptr);
    EXPECT_EQ(item->macro->name, u"m011");
    EXPECT_EQ(item->isFolder, 0);
    EXPECT_EQ(m_library->ItemAt(Loc::AtStage1(0, 1))->macro, nullptr);
}

TEST_F(MacroLibraryTest, VisibleRowsFollowOpenAndClosedFolders)
{
    EXPECT_EQ(m_library->CountVisibleItems(), static_cast<int32_t>(kShownRows.size()));
    for (size_t row = 0; row < kShownRows.size(); ++row) {
        const auto& [location, name] = kShownRows[row];
        SCOPED_TRACE(row);
        EXPECT_EQ(m_library->ItemFromRow(static_cast<int32_t>(row)), location);
        EXPECT_EQ(NameAt(location), name);
        // Together with ItemFromRow above this shows that the two mappings undo each other for
        // each visible row.
        EXPECT_EQ(m_library->RowFromItem(location), static_cast<int32_t>(row));
    }
    // There are 11 rows, 0 to 10, so 11 is the first past the end.
    EXPECT_EQ(m_library->ItemFromRow(11), Loc::None());
    EXPECT_EQ(m_library->ItemFromRow(-1), Loc::None());

    // These slots are in use but lie below a closed folder. F10 is open itself, yet m100 stays
    // hidden because F1 above it is closed: all folders on the way down must be open.
    const Loc hidden[] = {Loc::AtStage2(0, 2, 0), Loc::AtStage1(1, 0), Loc::AtStage1(1, 1), Loc::AtStage2(1, 1, 0)};
    for (const Loc& location : hidden) {
        EXPECT_TRUE(m_library->ItemAt(location)->IsUsed());
        EXPECT_EQ(m_library->RowFromItem(location), -1);
    }
    EXPECT_EQ(m_library->RowFromItem(Loc::AtStage0(4)), -1); // free slot
    EXPECT_EQ(m_library->RowFromItem(Loc::None()), -1);      // no selection
    EXPECT_EQ(m_library->RowFromItem(Loc{0, 60, 0, 0}), -1); // outside the tree
    // At stage 0 only the first index counts, so this is m2 in row 7. At stage 1 the first two
    // count, which makes the next one F01 in row 2.
    EXPECT_EQ(m_library->RowFromItem(Loc{0, 2, 7, 7}), 7);   // unused indices are ignored
    EXPECT_EQ(m_library->RowFromItem(Loc{1, 0, 1, 33}), 2);

    m_library->CollapseAllFolders();
    // Only the root items F0, F1, m2 and F3 are left.
    EXPECT_EQ(m_library->CountVisibleItems(), 4);
    EXPECT_EQ(m_library->ItemFromRow(3), Loc::AtStage0(3));
    // F10 was open inside the closed F1 and must be closed as well, or it would show its content
    // as soon as F1 is opened.
    EXPECT_EQ(m_library->ItemAt(Loc::AtStage1(1, 1))->isOpen, 0);
}

TEST_F(MacroLibraryTest, GapsFromAFileHideNothing)
{
    // Root slots 4 to 9 stay free. Counting has to go on past them, which gives the 11 rows of the
    // tree plus one.
    m_library->SetMacroItem(Loc::AtStage0(10), u"after gap", std::make_unique<MacroKey>(u"after gap"));
    EXPECT_EQ(m_library->CountVisibleItems(), 12);
    EXPECT_EQ(m_library->RowFromItem(Loc::AtStage0(10)), 11);
    // An add takes the first free slot, not the one behind the last used.
    EXPECT_EQ(m_library->AddMacroAtRoot(u"fills gap"), Loc::AtStage0(4));
}

TEST_F(MacroLibraryTest, ContainsMacroKeyLooksThroughSubfolders)
{
    struct Case
    {
        Loc location;
        const char16_t* macro;
        bool expected;
    };
    // A folder is searched with its sub-folders whether they are open or closed, while a macro's
    // location matches only its own key. Free slots and locations outside the tree contain
    // nothing.
    const Case cases[] = {
        {Loc::AtStage0(0), u"m00", true},     {Loc::AtStage0(0), u"m011", true}, // through sub-folder F01
        {Loc::AtStage0(0), u"m020", true},    {Loc::AtStage0(0), u"m10", false}, // closed sub-folder too
        {Loc::AtStage1(0, 1), u"m010", true}, {Loc::AtStage1(0, 1), u"m020", false},
        {Loc::AtStage0(1), u"m100", true},    {Loc::AtStage0(2), u"m2", true},
        {Loc::AtStage0(2), u"m00", false},    {Loc::AtStage2(0, 1, 1), u"m011", true},
        {Loc::AtStage0(4), u"m00", false},    {Loc::None(), u"m00", false},
        {Loc{1, 0, 60, 0}, u"m00", false},    {Loc{-7, 0, 0, 0}, u"m00", false},
    };
    for (size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(n);
        EXPECT_EQ(m_library->LibraryContainsMacroKey(KeyOf(c.macro), c.location), c.expected);
    }
}

// Fills a root list and a lowest-level list to the last slot and checks that the 61st add is
// refused.
TEST_F(MacroLibraryTest, FullListAddsNothing)
{
    auto lib = std::make_unique<MacroLibrary>();
    for (int n = 0; n < MacroLibrary::kSlots; ++n) {
        EXPECT_EQ(lib->AddMacroAtRoot(u"m" + std::u16string(1, static_cast<char16_t>(u'A' + n))), Loc::AtStage0(n));
    }
    EXPECT_EQ(lib->AddMacroAtRoot(u"one too many"), Loc::None());
    EXPECT_EQ(lib->AddFolderAtRoot(u"folder too"), Loc::None());
    // The 60 macros took 1 to 60, and the refused adds used up no index.
    EXPECT_EQ(lib->nextMacroKeyIndex, 61);

    Loc selection = Loc::AtStage0(5);
    // The result 0 only says that the name is not taken. That nothing was added shows in the
    // selection, which stays where it was.
    EXPECT_EQ(lib->AddMacroAtSelection(u"still full", selection), 0);
    EXPECT_EQ(selection, Loc::AtStage0(5));

    // No folder exists at these indices. The add checks that they are in range, not that the
    // parents are in use.
    for (int n = 0; n < MacroLibrary::kSlots; ++n) {
        EXPECT_EQ(m_library->AddMacroInSubfolder(u"x" + ToDecimal(n), 59, 59), Loc::AtStage2(59, 59, n));
    }
    EXPECT_EQ(m_library->AddMacroInSubfolder(u"x60", 59, 59), Loc::None());
    EXPECT_TRUE(m_library->stage2[59][59][59].IsUsed());
}

TEST_F(MacroLibraryTest, AddsRefuseBadParentsAndEmptyNames)
{
    // Remembered to show that a refused add does not use up a key index.
    const int32_t next = m_library->nextMacroKeyIndex;
    EXPECT_EQ(m_library->AddMacroInFolder(u"a", 60), Loc::None());
    EXPECT_EQ(m_library->AddMacroInFolder(u"a", -1), Loc::None());
    EXPECT_EQ(m_library->AddMacroInSubfolder(u"a", 0, 60), Loc::None());
    EXPECT_EQ(m_library->AddFolderInFolder(u"a", 60), Loc::None());
    EXPECT_EQ(m_library->AddMacroAtRoot(u""), Loc::None()); // an empty name would be a free slot
    EXPECT_EQ(m_library->nextMacroKeyIndex, next);
}

// Once the key indices run out, a macro add fails as on a full list: handing one out twice
// would make a button play another macro. Folders need no index.
TEST_F(MacroLibraryTest, NoKeyIndexLeftRefusesMacros)
{
    // INT32_MAX - 1 is the last index that can be given out. The add moves the counter to
    // INT32_MAX, which means that none is left, and the refused adds must not move it past that.
    m_library->nextMacroKeyIndex = INT32_MAX - 1;
    const Loc last = m_library->AddMacroAtRoot(u"last");
    ASSERT_NE(last, Loc::None());
    EXPECT_EQ(m_library->ItemAt(last)->macro->keyIndex, INT32_MAX - 1);
    const int before = UsedSlots();
    EXPECT_EQ(m_library->AddMacroAtRoot(u"one more"), Loc::None());
    EXPECT_EQ(m_library->AddMacroInFolder(u"one more", 0), Loc::None());
    EXPECT_EQ(m_library->AddMacroInSubfolder(u"one more", 0, 1), Loc::None());
    Loc selection = Loc::AtStage0(0);
    EXPECT_EQ(m_library->AddMacroAtSelection(u"one more", selection), 0);
    EXPECT_EQ(selection, Loc::AtStage0(0));
    EXPECT_EQ(UsedSlots(), before);
    EXPECT_EQ(m_library->nextMacroKeyIndex, INT32_MAX);
    EXPECT_NE(m_library->AddFolderAtRoot(u"folder"), Loc::None());
}

// The lists are tied to their parent by position, so when a root item moves up one slot, its lists
// on both lower levels have to move with it. F1 goes from 1 to 0, and so m100 goes from (1, 1, 0)
// to (0, 1, 0).
TEST_F(MacroLibraryTest, DeletingTopFolderTakesItsTreeAndMovesTheNextUp)
{
    const int before = UsedSlots();
    m_library->DeleteItem(Loc::AtStage0(0)); // F0 with 6 items below it
    // F0 itself and m00, F01, m010, m011, F02 and m020 make seven.
    EXPECT_EQ(UsedSlots(), before - 7);
    EXPECT_EQ(NameAt(Loc::AtStage0(0)), u"F1");
    EXPECT_EQ(NameAt(Loc::AtStage1(0, 0)), u"m10");
    EXPECT_EQ(NameAt(Loc::AtStage1(0, 1)), u"F10");
    EXPECT_EQ(NameAt(Loc::AtStage2(0, 1, 0)), u"m100");
    // The macro keeps its key index while it moves; only its location changes.
    EXPECT_EQ(m_library->ItemAt(Loc::AtStage2(0, 1, 0))->macro->keyIndex, KeyOf(u"m100"));
    EXPECT_EQ(NameAt(Loc::AtStage0(1)), u"m2");
    EXPECT_EQ(NameAt(Loc::AtStage0(2)), u"F3");
    EXPECT_EQ(NameAt(Loc::AtStage2(2, 0, 0)), u"m300");
    // The places that the last item left must be empty, or F3 and its content would be there
    // twice.
    EXPECT_FALSE(m_library->stage2[3][0][0].IsUsed());
    EXPECT_FALSE(m_library->stage1[3][0].IsUsed());
    EXPECT_FALSE(m_library->stage0[3].IsUsed());
    for (const char16_t* gone : {u"m00", u"m010", u"m011", u"m020"}) {
        // Three root items are left, so these are all the places where a deleted macro could still
        // be found.
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(m_library->LibraryContainsMacroKey(KeyOf(gone), Loc::AtStage0(i)));
        }
    }
}

TEST_F(MacroLibraryTest, DeletingAtLowerStagesMovesSiblingsWithTheirChildren)
{
    m_library->DeleteItem(Loc::AtStage1(0, 1)); // F01 and its two macros
    EXPECT_EQ(NameAt(Loc::AtStage1(0, 0)), u"m00");
    // F02 moves from slot 2 to slot 1 and brings m020 along.
    EXPECT_EQ(NameAt(Loc::AtStage1(0, 1)), u"F02");
    EXPECT_EQ(NameAt(Loc::AtStage2(0, 1, 0)), u"m020");
    // This slot held m011. The list of F02 has one macro and must replace the list of F01 as a
    // whole, not just overwrite its first slot.
    EXPECT_FALSE(m_library->stage2[0][1][1].IsUsed());
    EXPECT_FALSE(m_library->stage1[0][2].IsUsed());
    EXPECT_FALSE(m_library->stage2[0][2][0].IsUsed());

    m_library->DeleteItem(Loc::AtStage2(3, 0, 0));
    EXPECT_FALSE(m_library->stage2[3][0][0].IsUsed());
    // The slots before this one are free now. Deleting the free slot 0 still moves the later ones
    // up, so the macro goes from 59 to 58.
    m_library->SetMacroItem(Loc::AtStage2(3, 0, 59), u"last", std::make_unique<MacroKey>(u"last"));
    m_library->DeleteItem(Loc::AtStage2(3, 0, 0));
    EXPECT_EQ(NameAt(Loc::AtStage2(3, 0, 58)), u"last");
    EXPECT_FALSE(m_library->stage2[3][0][59].IsUsed());

    const int before = UsedSlots();
    // Locations outside the tree must be ignored, not cut to the nearest valid slot.
    m_library->DeleteItem(Loc{2, 0, 0, 60});
    m_library->DeleteItem(Loc{5, 0, 0, 0});
    m_library->DeleteItem(Loc::None());
    EXPECT_EQ(UsedSlots(), before);
}

TEST_F(MacroLibraryTest, AddsAtTheSelection)
{
    Loc selection = Loc::AtStage2(0, 1, 1); // a macro: the new one goes to the top level
    EXPECT_EQ(m_library->AddMacroAtSelection(u"new", selection), 0);
    // F0, F1, m2 and F3 take root slots 0 to 3, so the new macro gets 4. The selection moves to
    // the added item.
    EXPECT_EQ(selection, Loc::AtStage0(4));

    selection = Loc::AtStage0(0); // a top-level folder: inside it
    EXPECT_EQ(m_library->AddMacroAtSelection(u"in F0", selection), 0);
    EXPECT_EQ(selection, Loc::AtStage1(0, 3));

    selection = Loc::AtStage1(0, 1); // a sub-folder: inside it
    EXPECT_EQ(m_library->AddMacroAtSelection(u"in F01", selection), 0);
    EXPECT_EQ(selection, Loc::AtStage2(0, 1, 2));

    selection = Loc::AtStage1(0, 1); // a name already in the target list
    EXPECT_EQ(m_library->AddMacroAtSelection(u"m010", selection), 1);
    EXPECT_EQ(selection, Loc::AtStage1(0, 1));
    // The refused add above left the selection on F01. The name m00 is taken in F0 but free in
    // F01, so this one goes in.
    EXPECT_EQ(m_library->AddMacroAtSelection(u"m00", selection), 0); // only that list counts

    selection = Loc{0, 77, 0, 0}; // outside the tree: as no selection
    EXPECT_EQ(m_library->AddMacroAtSelection(u"m2", selection), 1);
    EXPECT_EQ(m_library->AddMacroAtSelection(u"top", selection), 0);
    // Slot 4 already went to the macro added at the start of this test.
    EXPECT_EQ(selection, Loc::AtStage0(5));
}

TEST_F(MacroLibraryTest, AddsFoldersAtTheSelection)
{
    const int before = UsedSlots();
    Loc selection = Loc::AtStage1(0, 1); // folders nest two levels only
    EXPECT_EQ(m_library->AddFolderAtSelection(u"deeper", selection), 0);
    EXPECT_EQ(selection, Loc::AtStage1(0, 1));
    // F01 does hold an m010, and still the result is 0 and not 1, because a selected sub-folder
    // ends the call first. A caller cannot tell from the 0 that nothing was added.
    EXPECT_EQ(m_library->AddFolderAtSelection(u"m010", selection), 0); // not even a name check
    EXPECT_EQ(UsedSlots(), before);

    selection = Loc::AtStage0(0);
    // F0 already has an F01. The refusal leaves the selection on F0, so the next call adds there
    // too.
    EXPECT_EQ(m_library->AddFolderAtSelection(u"F01", selection), 1);
    EXPECT_EQ(m_library->AddFolderAtSelection(u"sub", selection), 0);
    EXPECT_EQ(selection, Loc::AtStage1(0, 3));
    EXPECT_EQ(m_library->ItemAt(selection)->isFolder, 1);

    selection = Loc::AtStage1(0, 0); // a macro: at the top level
    EXPECT_EQ(m_library->AddFolderAtSelection(u"top", selection), 0);
    EXPECT_EQ(selection, Loc::AtStage0(4));
}

TEST_F(MacroLibraryTest, NameTestsUseTheRightList)
{
    EXPECT_TRUE(m_library->NameExistsAtRoot(u"m2"));
    // Names are compared with upper and lower case kept apart and as a whole, so neither "M2" nor
    // "m" matches m2.
    EXPECT_FALSE(m_library->NameExistsAtRoot(u"M2"));
    EXPECT_FALSE(m_library->NameExistsAtRoot(u"m"));
    EXPECT_TRUE(m_library->NameExistsInFolder(u"F02", 0));
    EXPECT_FALSE(m_library->NameExistsInFolder(u"F02", 60));
    EXPECT_TRUE(m_library->NameExistsInSubfolder(u"m300", 3, 0));
    EXPECT_FALSE(m_library->NameExistsInSubfolder(u"m300", -1, 0));

    // NameExistsAtLevel looks in the list that the location itself is in, among its siblings; no
    // selection stands for the root list.
    EXPECT_TRUE(m_library->NameExistsAtLevel(u"F3", Loc::None()));
    EXPECT_TRUE(m_library->NameExistsAtLevel(u"F3", Loc::AtStage0(0)));
    EXPECT_TRUE(m_library->NameExistsAtLevel(u"F02", Loc::AtStage1(0, 0)));
    EXPECT_TRUE(m_library->NameExistsAtLevel(u"m011", Loc::AtStage2(0, 1, 0)));
    // m011 is inside F01, while this asks about the siblings of F01 in F0.
    EXPECT_FALSE(m_library->NameExistsAtLevel(u"m011", Loc::AtStage1(0, 1)));

    // NameExistsAtTarget looks in the list an add would go to: the inside of a selected folder, or
    // the root list when a macro is selected. The same location can therefore give a different
    // answer than above.
    EXPECT_TRUE(m_library->NameExistsAtTarget(u"m011", Loc::AtStage1(0, 1)));
    EXPECT_TRUE(m_library->NameExistsAtTarget(u"m00", Loc::AtStage0(0)));
    EXPECT_TRUE(m_library->NameExistsAtTarget(u"F3", Loc::AtStage1(0, 0)));
    EXPECT_FALSE(m_library->NameExistsAtTarget(u"m00", Loc::AtStage1(0, 0)));
}

TEST_F(MacroLibraryTest, DeleteAllClearsGapsAndKeepsTheIndex)
{
    // One item behind a gap and one without parent folders: deleting that stops at the first free
    // slot or follows only used folders would miss them.
    m_library->SetFolderItem(Loc::AtStage0(30), u"after gap", 1);
    m_library->SetMacroItem(Loc::AtStage2(40, 0, 5), u"orphan", std::make_unique<MacroKey>(u"orphan"));
    const int32_t next = m_library->nextMacroKeyIndex;
    m_library->DeleteAll();
    EXPECT_EQ(UsedSlots(), 0);
    // The counter goes on and does not restart at 1, so a macro added later does not take over the
    // index of a deleted one.
    EXPECT_EQ(m_library->nextMacroKeyIndex, next);
    const Loc added = m_library->AddMacroAtRoot(u"new");
    EXPECT_EQ(m_library->ItemAt(added)->macro->keyIndex, next);
}

TEST_F(MacroLibraryTest, SlotsOutsideTheTreeAreNeverReached)
{
    // One location for each way to be outside: an index of 60 or -1 on the different stages, and a
    // stage that does not exist.
    const Loc outside[] = {{0, 60, 0, 0}, {0, -1, 0, 0}, {1, 0, 60, 0}, {2, 0, 0, 60},
                           {2, 0, 0, -1}, {3, 0, 0, 0},  {-1, 0, 0, 0}};
    const int before = UsedSlots();
    for (const Loc& location : outside) {
        EXPECT_EQ(m_library->ItemAt(location), nullptr);
        // Both setters have to do nothing here, which the unchanged number of used slots confirms.
        m_library->SetMacroItem(location, u"x", std::make_unique<MacroKey>(u"x"));
        m_library->SetFolderItem(location, u"x", 1);
    }
    EXPECT_EQ(UsedSlots(), before);
    EXPECT_NE(m_library->ItemAt(Loc{0, 59, 99, -4}), nullptr); // unused indices do not matter
}

TEST(MacroLibraryGlobalsTest, GlobalOperationsActOnTheProgramLibrary)
{
    // The global library outlives a single test, so it is emptied first. Its key counter is not
    // reset by that, which is why the index is read from the macro below and not expected to be 1.
    g_MacroLibrary.DeleteAll();
    const Loc folder = AddFolderAtRoot(u"G");
    ASSERT_EQ(folder, Loc::AtStage0(0));
    const Loc macro = AddMacroInFolder(u"g", 0);
    EXPECT_TRUE(MacroNameExistsInFolder(u"g", 0));
    EXPECT_TRUE(LibraryContainsMacroKey(g_MacroLibrary.ItemAt(macro)->macro->keyIndex, folder));
    // A new folder starts closed, so the macro in it has no row until the folder is opened.
    EXPECT_EQ(RowFromItem(macro), -1); // G is closed
    g_MacroLibrary.ItemAt(folder)->isOpen = 1;
    EXPECT_EQ(RowFromItem(macro), 1);
    CollapseAllFolders();
    EXPECT_EQ(RowFromItem(macro), -1);
    EXPECT_EQ(g_ImportMacroLibrary, nullptr); // made only while an import runs
    // Leaves no items behind for other tests that use the global library.
    g_MacroLibrary.DeleteAll();
}
