#include "settings/MacroLibrary.h"

#include <algorithm>
#include <climits>

namespace {

using Stage0 = MacroLibrary::Stage0;
using Stage1 = MacroLibrary::Stage1;

constexpr int32_t kSlots = MacroLibrary::kSlots;

bool InRange(int32_t index)
{
    return index >= 0 && index < kSlots;
}

void ClearList(Stage0& list)
{
    list.Clear();
}

void ClearLists(Stage1& lists)
{
    for (Stage0& list : lists) {
        ClearList(list);
    }
}

// Removes element `at` of a fixed array by moving the later ones down; the last one is left for
// the caller to clear. Moving hands over each macro's ownership.
template <typename Array> void CloseGap(Array& array, int32_t at)
{
    std::move(array.begin() + at + 1, array.end(), array.begin() + at);
}

bool ListHasName(const Stage0& list, std::u16string_view name)
{
    return std::any_of(list.begin(), list.end(),
                       [name](const MacroItem& item) { return item.IsUsed() && item.name == name; });
}

bool ListHasKey(const Stage0& list, int32_t keyIndex)
{
    return std::any_of(list.begin(), list.end(), [keyIndex](const MacroItem& item) {
        return item.IsUsed() && item.macro && item.macro->keyIndex == keyIndex;
    });
}

bool IsOpenFolder(const MacroItem& item)
{
    return item.isFolder != 0 && item.isOpen != 0;
}

// Calls `visit` with the location of every shown row, in tree order, until it returns true.
// Free slots are skipped rather than ending a list, so gaps left by a file hide nothing.
template <typename Visit> bool WalkVisible(const MacroLibrary& library, Visit visit)
{
    for (int32_t i = 0; i < kSlots; ++i) {
        const MacroItem& top = library.stage0[i];
        if (!top.IsUsed()) {
            continue;
        }
        if (visit(MacroItemLocation::AtStage0(i))) {
            return true;
        }
        if (!IsOpenFolder(top)) {
            continue;
        }
        for (int32_t j = 0; j < kSlots; ++j) {
            const MacroItem& child = library.stage1[i][j];
            if (!child.IsUsed()) {
                continue;
            }
            if (visit(MacroItemLocation::AtStage1(i, j))) {
                return true;
            }
            if (!IsOpenFolder(child)) {
                continue;
            }
            for (int32_t k = 0; k < kSlots; ++k) {
                if (library.stage2[i][j][k].IsUsed() && visit(MacroItemLocation::AtStage2(i, j, k))) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The location with the indices its stage does not use set to 0.
MacroItemLocation Normalized(const MacroItemLocation& location)
{
    switch (location.stage) {
    case 0:
        return MacroItemLocation::AtStage0(location.stage0Index);
    case 1:
        return MacroItemLocation::AtStage1(location.stage0Index, location.stage1Index);
    case 2:
        return location;
    default:
        return MacroItemLocation::None();
    }
}

// The slot at a valid location, null for any other: through a library being changed, its list
// is made; through a const one, a list not made reads as free.
template <typename Library>
auto SlotAt(Library& library, const MacroItemLocation& location) -> decltype(&library.stage0[0])
{
    if (!location.IsValid()) {
        return nullptr;
    }
    switch (location.stage) {
    case 0:
        return &library.stage0[location.stage0Index];
    case 1:
        return &library.stage1[location.stage0Index][location.stage1Index];
    default:
        return &library.stage2[location.stage0Index][location.stage1Index][location.stage2Index];
    }
}

std::unique_ptr<MacroLibrary> g_macroLibraryStorage = std::make_unique<MacroLibrary>();

} // namespace

MacroLibrary& g_MacroLibrary = *g_macroLibraryStorage;
std::unique_ptr<MacroLibrary> g_ImportMacroLibrary;
MacroItemLocation g_SelectedMacroLocation;
MacroItemLocation g_ImportedSelectLocation;
std::u16string g_MacroNameDlgText;
std::u16string g_MacroRenameDlgText;

bool MacroItemLocation::IsValid() const
{
    switch (stage) {
    case 0:
        return InRange(stage0Index);
    case 1:
        return InRange(stage0Index) && InRange(stage1Index);
    case 2:
        return InRange(stage0Index) && InRange(stage1Index) && InRange(stage2Index);
    default:
        return false;
    }
}

void MacroItem::Clear()
{
    name.clear();
    macro.reset();
    isFolder = 0;
    isOpen = 0;
}

MacroItemList::Slots& MacroItemList::Made()
{
    if (!m_slots) {
        m_slots = std::make_unique<Slots>();
    }
    return *m_slots;
}

const MacroItemList::Slots& MacroItemList::Read() const
{
    static const Slots kFree{};
    return m_slots ? *m_slots : kFree;
}

MacroLibrary::MacroLibrary() = default;
MacroLibrary::~MacroLibrary() = default;

MacroItem* MacroLibrary::ItemAt(const MacroItemLocation& location)
{
    return SlotAt(*this, location);
}

const MacroItem* MacroLibrary::ItemAt(const MacroItemLocation& location) const
{
    return SlotAt(*this, location);
}

void MacroLibrary::SetMacroItem(const MacroItemLocation& location, std::u16string name, std::unique_ptr<MacroKey> macro)
{
    MacroItem* item = ItemAt(location);
    if (item == nullptr) {
        return;
    }
    item->name = std::move(name);
    item->macro = std::move(macro);
    item->isFolder = 0;
    item->isOpen = 0;
}

void MacroLibrary::SetFolderItem(const MacroItemLocation& location, std::u16string name, int32_t isOpen)
{
    MacroItem* item = ItemAt(location);
    if (item == nullptr) {
        return;
    }
    item->name = std::move(name);
    item->macro.reset();
    item->isFolder = 1;
    item->isOpen = isOpen;
}

void MacroLibrary::DeleteItem(const MacroItemLocation& location)
{
    if (!location.IsValid()) {
        return;
    }
    const int32_t i = location.stage0Index;
    const int32_t j = location.stage1Index;
    const int32_t k = location.stage2Index;
    // Everything below the item goes with it, folder or not: children of a macro slot (only a
    // file can make them) are unreachable anyway.
    switch (location.stage) {
    case 2:
        if (stage2[i][j].IsMade()) { // else every slot is free already
            stage2[i][j][k].Clear();
            CloseGap(stage2[i][j], k);
            stage2[i][j][kSlots - 1].Clear();
        }
        break;
    case 1:
        if (stage1[i].IsMade()) {
            stage1[i][j].Clear();
            CloseGap(stage1[i], j);
            stage1[i][kSlots - 1].Clear();
        }
        ClearList(stage2[i][j]);
        CloseGap(stage2[i], j);
        ClearList(stage2[i][kSlots - 1]);
        break;
    default:
        stage0[i].Clear();
        ClearList(stage1[i]);
        ClearLists(stage2[i]);
        CloseGap(stage0, i);
        CloseGap(stage1, i);
        CloseGap(stage2, i);
        stage0[kSlots - 1].Clear();
        ClearList(stage1[kSlots - 1]);
        ClearLists(stage2[kSlots - 1]);
        break;
    }
}

void MacroLibrary::DeleteAll()
{
    // Every slot, not only up to the first free one: a file may have left gaps.
    ClearList(stage0);
    ClearLists(stage1);
    for (Stage1& lists : stage2) {
        ClearLists(lists);
    }
}

int32_t MacroLibrary::CountVisibleItems() const
{
    int32_t count = 0;
    WalkVisible(*this, [&count](const MacroItemLocation&) {
        ++count;
        return false;
    });
    return count;
}

MacroItemLocation MacroLibrary::ItemFromRow(int32_t row) const
{
    MacroItemLocation found;
    if (row < 0) {
        return found;
    }
    int32_t current = 0;
    WalkVisible(*this, [&](const MacroItemLocation& location) {
        if (current++ == row) {
            found = location;
            return true;
        }
        return false;
    });
    return found;
}

int32_t MacroLibrary::RowFromItem(const MacroItemLocation& location) const
{
    if (!location.IsValid()) {
        return -1;
    }
    const MacroItemLocation wanted = Normalized(location);
    int32_t row = 0;
    const bool shown = WalkVisible(*this, [&](const MacroItemLocation& candidate) {
        if (candidate == wanted) {
            return true;
        }
        ++row;
        return false;
    });
    return shown ? row : -1;
}

void MacroLibrary::CollapseAllFolders()
{
    const auto collapse = [](Stage0& list) {
        if (list.IsMade()) { // a list never made holds no folder
            for (MacroItem& item : list) {
                item.isOpen = 0;
            }
        }
    };
    collapse(stage0);
    for (Stage0& list : stage1) {
        collapse(list);
    }
}

bool MacroLibrary::LibraryContainsMacroKey(int32_t keyIndex, const MacroItemLocation& location) const
{
    const MacroItem* item = ItemAt(location);
    if (item == nullptr || !item->IsUsed()) {
        return false;
    }
    if (item->macro) {
        return item->macro->keyIndex == keyIndex;
    }
    if (item->isFolder == 0) {
        return false;
    }
    const int32_t i = location.stage0Index;
    if (location.stage == 1) {
        return ListHasKey(stage2[i][location.stage1Index], keyIndex);
    }
    if (location.stage != 0) {
        return false;
    }
    if (ListHasKey(stage1[i], keyIndex)) {
        return true;
    }
    for (int32_t j = 0; j < kSlots; ++j) {
        if (stage1[i][j].IsUsed() && stage1[i][j].isFolder != 0 && ListHasKey(stage2[i][j], keyIndex)) {
            return true;
        }
    }
    return false;
}

bool MacroLibrary::NameExistsAtRoot(std::u16string_view name) const
{
    return ListHasName(stage0, name);
}

bool MacroLibrary::NameExistsInFolder(std::u16string_view name, int32_t i) const
{
    return InRange(i) && ListHasName(stage1[i], name);
}

bool MacroLibrary::NameExistsInSubfolder(std::u16string_view name, int32_t i, int32_t j) const
{
    return InRange(i) && InRange(j) && ListHasName(stage2[i][j], name);
}

bool MacroLibrary::NameExistsAtLevel(std::u16string_view name, const MacroItemLocation& location) const
{
    if (!location.IsValid() || location.stage == 0) {
        return NameExistsAtRoot(name);
    }
    if (location.stage == 1) {
        return NameExistsInFolder(name, location.stage0Index);
    }
    return NameExistsInSubfolder(name, location.stage0Index, location.stage1Index);
}

bool MacroLibrary::NameExistsAtTarget(std::u16string_view name, const MacroItemLocation& location) const
{
    if (FolderAt(location) == nullptr) {
        return NameExistsAtRoot(name);
    }
    if (location.stage == 0) {
        return NameExistsInFolder(name, location.stage0Index);
    }
    return NameExistsInSubfolder(name, location.stage0Index, location.stage1Index);
}

MacroItemLocation MacroLibrary::AddMacroAtRoot(std::u16string_view name)
{
    return AddMacroTo(stage0, name, MacroItemLocation::AtStage0(0));
}

MacroItemLocation MacroLibrary::AddMacroInFolder(std::u16string_view name, int32_t i)
{
    if (!InRange(i)) {
        return MacroItemLocation::None();
    }
    return AddMacroTo(stage1[i], name, MacroItemLocation::AtStage1(i, 0));
}

MacroItemLocation MacroLibrary::AddMacroInSubfolder(std::u16string_view name, int32_t i, int32_t j)
{
    if (!InRange(i) || !InRange(j)) {
        return MacroItemLocation::None();
    }
    return AddMacroTo(stage2[i][j], name, MacroItemLocation::AtStage2(i, j, 0));
}

MacroItemLocation MacroLibrary::AddFolderAtRoot(std::u16string_view name)
{
    return AddFolderTo(stage0, name, MacroItemLocation::AtStage0(0));
}

MacroItemLocation MacroLibrary::AddFolderInFolder(std::u16string_view name, int32_t i)
{
    if (!InRange(i)) {
        return MacroItemLocation::None();
    }
    return AddFolderTo(stage1[i], name, MacroItemLocation::AtStage1(i, 0));
}

int MacroLibrary::AddMacroAtSelection(std::u16string_view name, MacroItemLocation& location)
{
    if (NameExistsAtTarget(name, location)) {
        return 1;
    }
    MacroItemLocation added;
    if (FolderAt(location) == nullptr) {
        added = AddMacroAtRoot(name);
    } else if (location.stage == 0) {
        added = AddMacroInFolder(name, location.stage0Index);
    } else {
        added = AddMacroInSubfolder(name, location.stage0Index, location.stage1Index);
    }
    if (added.stage != -1) {
        location = added;
    }
    return 0;
}

int MacroLibrary::AddFolderAtSelection(std::u16string_view name, MacroItemLocation& location)
{
    const MacroItem* folder = FolderAt(location);
    if (folder != nullptr && location.stage == 1) {
        return 0; // folders nest two levels deep only
    }
    if (NameExistsAtTarget(name, location)) {
        return 1;
    }
    const MacroItemLocation added =
        folder != nullptr ? AddFolderInFolder(name, location.stage0Index) : AddFolderAtRoot(name);
    if (added.stage != -1) {
        location = added;
    }
    return 0;
}

const MacroItem* MacroLibrary::FolderAt(const MacroItemLocation& location) const
{
    const MacroItem* item = ItemAt(location);
    if (item == nullptr || !item->IsUsed() || item->isFolder == 0 || location.stage > 1) {
        return nullptr;
    }
    return item;
}

MacroItemLocation MacroLibrary::AddMacroTo(Stage0& list, std::u16string_view name, MacroItemLocation location)
{
    auto slot = std::find_if(list.begin(), list.end(), [](const MacroItem& item) { return !item.IsUsed(); });
    // INT32_MAX is never handed out: reaching it means no index is left, and handing one out
    // twice would make a button play another macro.
    if (name.empty() || slot == list.end() || nextMacroKeyIndex < 1 || nextMacroKeyIndex == INT32_MAX) {
        return MacroItemLocation::None();
    }
    slot->name = std::u16string(name);
    slot->macro = std::make_unique<MacroKey>(std::u16string(name));
    slot->macro->keyIndex = nextMacroKeyIndex++;
    slot->isFolder = 0;
    slot->isOpen = 0;
    const auto index = static_cast<int32_t>(slot - list.begin());
    (location.stage == 0   ? location.stage0Index
     : location.stage == 1 ? location.stage1Index
                           : location.stage2Index) = index;
    return location;
}

MacroItemLocation MacroLibrary::AddFolderTo(Stage0& list, std::u16string_view name, MacroItemLocation location)
{
    auto slot = std::find_if(list.begin(), list.end(), [](const MacroItem& item) { return !item.IsUsed(); });
    if (name.empty() || slot == list.end()) {
        return MacroItemLocation::None();
    }
    slot->name = std::u16string(name);
    slot->macro.reset();
    slot->isFolder = 1;
    const auto index = static_cast<int32_t>(slot - list.begin());
    (location.stage == 0 ? location.stage0Index : location.stage1Index) = index;
    return location;
}

int32_t RowFromItem(const MacroItemLocation& location)
{
    return g_MacroLibrary.RowFromItem(location);
}

void CollapseAllFolders()
{
    g_MacroLibrary.CollapseAllFolders();
}

bool LibraryContainsMacroKey(int32_t keyIndex, const MacroItemLocation& location)
{
    return g_MacroLibrary.LibraryContainsMacroKey(keyIndex, location);
}

bool MacroNameExistsAtRoot(std::u16string_view name)
{
    return g_MacroLibrary.NameExistsAtRoot(name);
}

bool MacroNameExistsInFolder(std::u16string_view name, int32_t i)
{
    return g_MacroLibrary.NameExistsInFolder(name, i);
}

bool MacroNameExistsInSubfolder(std::u16string_view name, int32_t i, int32_t j)
{
    return g_MacroLibrary.NameExistsInSubfolder(name, i, j);
}

MacroItemLocation AddMacroAtRoot(std::u16string_view name)
{
    return g_MacroLibrary.AddMacroAtRoot(name);
}

MacroItemLocation AddMacroInFolder(std::u16string_view name, int32_t i)
{
    return g_MacroLibrary.AddMacroInFolder(name, i);
}

MacroItemLocation AddMacroInSubfolder(std::u16string_view name, int32_t i, int32_t j)
{
    return g_MacroLibrary.AddMacroInSubfolder(name, i, j);
}

MacroItemLocation AddFolderAtRoot(std::u16string_view name)
{
    return g_MacroLibrary.AddFolderAtRoot(name);
}

MacroItemLocation AddFolderInFolder(std::u16string_view name, int32_t i)
{
    return g_MacroLibrary.AddFolderInFolder(name, i);
}

int AddMacroAtSelection(std::u16string_view name, MacroItemLocation& location)
{
    return g_MacroLibrary.AddMacroAtSelection(name, location);
}

int AddFolderAtSelection(std::u16string_view name, MacroItemLocation& location)
{
    return g_MacroLibrary.AddFolderAtSelection(name, location);
}
