#pragma once

#include "settings/MacroKey.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

/// A place in the macro tree. `stage` is -1 (none), 0, 1 or 2; the indices the stage does not
/// use are 0. Values come from files and callers, so every user checks them (IsValid).
struct MacroItemLocation
{
    int32_t stage = -1;
    int32_t stage0Index = 0;
    int32_t stage1Index = 0;
    int32_t stage2Index = 0;

    /// True when the stage is 0..2 and every index the stage uses is 0..59.
    bool IsValid() const;

    static MacroItemLocation None() { return {}; }
    static MacroItemLocation AtStage0(int32_t i) { return {0, i, 0, 0}; }
    static MacroItemLocation AtStage1(int32_t i, int32_t j) { return {1, i, j, 0}; }
    static MacroItemLocation AtStage2(int32_t i, int32_t j, int32_t k) { return {2, i, j, k}; }

    friend bool operator==(const MacroItemLocation&, const MacroItemLocation&) = default;
};

/// One slot of the tree: free when the name is empty; a folder, or a macro it owns.
struct MacroItem
{
    std::u16string name;
    std::unique_ptr<MacroKey> macro; // null for a folder and for a free slot
    int32_t isFolder = 0;
    int32_t isOpen = 0; // the folder is expanded in the tree view

    bool IsUsed() const { return !name.empty(); }
    /// Frees the slot and deletes its macro.
    void Clear();
};

/// One sibling list of the tree: 60 slots, made on the first access that may change one. Until
/// then, and after Clear, every slot reads as free, so a library holds memory only for the lists
/// that hold items (or were written to).
class MacroItemList
{
public:
    static constexpr int32_t kSlots = 60;
    using Slots = std::array<MacroItem, kSlots>;

    MacroItemList() = default;
    MacroItemList(MacroItemList&&) noexcept = default;
    MacroItemList& operator=(MacroItemList&&) noexcept = default;

    static constexpr size_t size() { return kSlots; }
    MacroItem& operator[](size_t i) { return Made()[i]; }
    const MacroItem& operator[](size_t i) const { return Read()[i]; }
    MacroItem* begin() { return Made().data(); }
    MacroItem* end() { return Made().data() + kSlots; }
    const MacroItem* begin() const { return Read().data(); }
    const MacroItem* end() const { return Read().data() + kSlots; }

    /// Frees every slot, and the list's memory with them.
    void Clear() { m_slots.reset(); }
    /// Whether the slots exist (a list that was never written to reads as free without them).
    bool IsMade() const { return m_slots != nullptr; }

private:
    Slots& Made();
    const Slots& Read() const;

    std::unique_ptr<Slots> m_slots;
};

/// The macro library: a fixed tree of 60 top-level slots, 60 children each and 60 grandchildren
/// each (219,660 slots). Only the sibling lists in use take memory. It is never copied.
/// In a sibling list the used slots come first; only stages 0 and 1 hold folders. A file may
/// leave gaps, which every operation tolerates. Locations from outside are checked: an invalid
/// one names no slot.
class MacroLibrary
{
public:
    static constexpr int32_t kSlots = MacroItemList::kSlots;

    using Stage0 = MacroItemList;
    using Stage1 = std::array<Stage0, kSlots>;
    using Stage2 = std::array<Stage1, kSlots>;

    MacroLibrary();
    MacroLibrary(const MacroLibrary&) = delete;
    MacroLibrary& operator=(const MacroLibrary&) = delete;
    ~MacroLibrary();

    /// The slot at `location`, or null when the location is not valid.
    MacroItem* ItemAt(const MacroItemLocation& location);
    const MacroItem* ItemAt(const MacroItemLocation& location) const;

    /// Stores a macro (taking ownership) or a folder in the slot at `location`, replacing what was
    /// there. An invalid location stores nothing (the macro is deleted).
    void SetMacroItem(const MacroItemLocation& location, std::u16string name, std::unique_ptr<MacroKey> macro);
    void SetFolderItem(const MacroItemLocation& location, std::u16string name, int32_t isOpen);

    /// Deletes the item and everything below it; its later siblings move down one slot, each with
    /// its children. An invalid location deletes nothing.
    void DeleteItem(const MacroItemLocation& location);
    /// Frees every slot; `nextMacroKeyIndex` stays.
    void DeleteAll();

    /// Rows of the tree view: used top-level slots, the used children of open folders, and the
    /// used grandchildren of open folders inside open folders.
    int32_t CountVisibleItems() const;
    /// The location of shown row `row` in tree order, or stage -1 when there is no such row.
    MacroItemLocation ItemFromRow(int32_t row) const;
    /// The row of the item at `location`, or -1 when it is hidden or names no used slot.
    int32_t RowFromItem(const MacroItemLocation& location) const;
    /// Closes every folder of stages 0 and 1.
    void CollapseAllFolders();
    /// True when the macro at `location`, or a macro below the folder there, has `keyIndex`.
    bool LibraryContainsMacroKey(int32_t keyIndex, const MacroItemLocation& location) const;

    // Name tests: exact, case-sensitive comparison of whole names.
    bool NameExistsAtRoot(std::u16string_view name) const;
    bool NameExistsInFolder(std::u16string_view name, int32_t i) const;
    bool NameExistsInSubfolder(std::u16string_view name, int32_t i, int32_t j) const;
    /// Over the siblings of `location` (the top level for stage -1 or an invalid location).
    bool NameExistsAtLevel(std::u16string_view name, const MacroItemLocation& location) const;
    /// Over the list a new item added at `location` would join (see AddMacroAtSelection).
    bool NameExistsAtTarget(std::u16string_view name, const MacroItemLocation& location) const;

    /// Adds in the first free slot of a list and returns the new location, or stage -1 when the
    /// list is full, the parent indices are out of range or the name is empty (nothing changes).
    /// A new macro gets `nextMacroKeyIndex`, which is then incremented; a macro add also fails
    /// like a full list once no key index is left (`nextMacroKeyIndex` at INT32_MAX, or below 1).
    MacroItemLocation AddMacroAtRoot(std::u16string_view name);
    MacroItemLocation AddMacroInFolder(std::u16string_view name, int32_t i);
    MacroItemLocation AddMacroInSubfolder(std::u16string_view name, int32_t i, int32_t j);
    MacroItemLocation AddFolderAtRoot(std::u16string_view name);
    MacroItemLocation AddFolderInFolder(std::u16string_view name, int32_t i);

    /// Adds a macro inside the folder at `location`, else at the top level. Returns 1 when the
    /// name exists in that list (nothing added), else 0; on an add `location` becomes the new
    /// item's, on a full list it stays.
    int AddMacroAtSelection(std::u16string_view name, MacroItemLocation& location);
    /// As AddMacroAtSelection for a folder, except that a folder at stage 1 takes no folder:
    /// then nothing happens and the result is 0.
    int AddFolderAtSelection(std::u16string_view name, MacroItemLocation& location);

    Stage0 stage0;
    Stage1 stage1;
    Stage2 stage2;
    int32_t nextMacroKeyIndex = 1;

private:
    /// The folder at `location`, when it names a used folder of stage 0 or 1.
    const MacroItem* FolderAt(const MacroItemLocation& location) const;
    MacroItemLocation AddMacroTo(Stage0& list, std::u16string_view name, MacroItemLocation location);
    MacroItemLocation AddFolderTo(Stage0& list, std::u16string_view name, MacroItemLocation location);
};

// The library objects are UI thread only, like the rest of the settings state.

/// The program's library, loaded from and saved to the library file. Heap-allocated, one instance.
extern MacroLibrary& g_MacroLibrary;
/// The scratch library that imported files are read into before their items are copied: made
/// when an import runs and freed when it ends, null otherwise.
extern std::unique_ptr<MacroLibrary> g_ImportMacroLibrary;
/// The selection of the macro tree, shared by the macro manager, the picker and the main window.
extern MacroItemLocation g_SelectedMacroLocation;
/// The selection line of the file ReadMacroLibraryFile read last (stage -1 when it held none).
extern MacroItemLocation g_ImportedSelectLocation;
/// The names typed into the macro and folder name prompts.
extern std::u16string g_MacroNameDlgText;
extern std::u16string g_MacroRenameDlgText;

// The operations of the program that always act on g_MacroLibrary.
int32_t RowFromItem(const MacroItemLocation& location);
void CollapseAllFolders();
bool LibraryContainsMacroKey(int32_t keyIndex, const MacroItemLocation& location);
bool MacroNameExistsAtRoot(std::u16string_view name);
bool MacroNameExistsInFolder(std::u16string_view name, int32_t i);
bool MacroNameExistsInSubfolder(std::u16string_view name, int32_t i, int32_t j);
MacroItemLocation AddMacroAtRoot(std::u16string_view name);
MacroItemLocation AddMacroInFolder(std::u16string_view name, int32_t i);
MacroItemLocation AddMacroInSubfolder(std::u16string_view name, int32_t i, int32_t j);
MacroItemLocation AddFolderAtRoot(std::u16string_view name);
MacroItemLocation AddFolderInFolder(std::u16string_view name, int32_t i);
int AddMacroAtSelection(std::u16string_view name, MacroItemLocation& location);
int AddFolderAtSelection(std::u16string_view name, MacroItemLocation& location);
