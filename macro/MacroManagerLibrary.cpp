// The library commands of the manager: new, rename, delete, import, export and exit.
#include "macro/MacroManagerDlg.h"

#include "macro/MacroFileDialog.h"
#include "macro/MacroKeyOrFolderNameDlg.h"
#include "macro/MacroKeyRenameDlg.h"
#include "macro/MacroMessageBox.h"
#include "settings/Language.h"
#include "settings/MacroLibraryFile.h"
#include "settings/ProfileRecord.h"
#include "skin/EditShowList.h"

#include <QDir>

#include <vector>

namespace {

bool IsFolder(const MacroItem* item)
{
    return item != nullptr && item->IsUsed() && item->isFolder != 0;
}

bool IsMacro(const MacroItem* item)
{
    return item != nullptr && item->IsUsed() && item->isFolder == 0 && item->macro != nullptr;
}

/// A file name proposed from an item's name: no folder separator, so it stays one name.
QString ProposedFileName(const std::u16string& name, const QString& suffix)
{
    QString file = QString::fromStdU16String(name);
    file.replace(QLatin1Char('/'), QLatin1Char('_'));
    return file + suffix;
}

MacroFileRequest FileRequest(bool save, const QString& suffix, const QString& initialName, int title)
{
    MacroFileRequest request;
    request.save = save;
    request.defaultSuffix = suffix;
    request.initialName = initialName;
    request.filter = QStringLiteral("%1 file(*.%1)").arg(suffix);
    request.title = QString::fromStdU16String(LanguageText(title));
    request.folder = QDir::currentPath();
    return request;
}

/// The location of slot `k` of the list that `parent`'s children fill (stage -1: the top level).
MacroItemLocation ChildLocation(const MacroItemLocation& parent, int32_t k)
{
    switch (parent.stage) {
    case -1:
        return MacroItemLocation::AtStage0(k);
    case 0:
        return MacroItemLocation::AtStage1(parent.stage0Index, k);
    case 1:
        return MacroItemLocation::AtStage2(parent.stage0Index, parent.stage1Index, k);
    default:
        return MacroItemLocation::None();
    }
}

/// The parent whose children list holds `location` (stage -1 for the top level).
MacroItemLocation ParentOf(const MacroItemLocation& location)
{
    switch (location.stage) {
    case 1:
        return MacroItemLocation::AtStage0(location.stage0Index);
    case 2:
        return MacroItemLocation::AtStage1(location.stage0Index, location.stage1Index);
    default:
        return MacroItemLocation::None();
    }
}

/// The items of a list from `first` on, up to its first free slot.
std::vector<MacroItemLocation> RunFrom(const MacroLibrary& library, const MacroItemLocation& parent, int32_t first)
{
    std::vector<MacroItemLocation> run;
    for (int32_t k = std::max(first, 0); k < MacroLibrary::kSlots; ++k) {
        const MacroItemLocation location = ChildLocation(parent, k);
        const MacroItem* item = library.ItemAt(location);
        if (item == nullptr || !item->IsUsed()) {
            break;
        }
        run.push_back(location);
    }
    return run;
}

int32_t IndexIn(const MacroItemLocation& location)
{
    return location.stage == 0   ? location.stage0Index
           : location.stage == 1 ? location.stage1Index
                                 : location.stage2Index;
}

} // namespace

void CMacroManagerDlg::RunTreeMenuCommand(uint8_t command)
{
    switch (command) {
    case TreeNewMacro:
        NewMacro();
        break;
    case TreeNewFolder:
        NewFolder();
        break;
    case TreeExportMacro:
        ExportMacro();
        break;
    case TreeImportMacro:
        ImportMacro();
        break;
    case TreeRename:
        RenameItem();
        break;
    case TreeDelete:
        DeleteItem();
        break;
    case TreeImportBundle:
        ImportBundle();
        break;
    case TreeExportBundle:
        ExportBundle();
        break;
    default:
        break;
    }
}

void CMacroManagerDlg::Exit()
{
    g_SelectedMacroLocation.stage = -1;
    if (!WriteMacroLibraryFile(MacroLibraryFilePath(), MacroItemLocation::None())) {
        // Closing now would lose the edits: the main window rereads the file.
        Message(kMacroSaveFailedText);
        return;
    }
    ReleaseControlImages();
    EndDialog(IDCANCEL);
}

void CMacroManagerDlg::SelectTreeRow(const MacroItemLocation& location)
{
    if (CEditShowList* tree = Tree()) {
        tree->m_selectedRow = location.stage < 0 ? -1 : g_MacroLibrary.RowFromItem(location);
        tree->EnsureSelectionVisible();
        InvalidateControl(tree);
    }
}

void CMacroManagerDlg::NewMacro()
{
    CMacroKeyOrFolderNameDlg prompt(FALSE, this);
    if (prompt.DoModal() != IDOK) {
        return;
    }
    if (g_MacroNameDlgText.empty()) {
        Message(242);
        return;
    }
    const MacroItemLocation target = g_SelectedMacroLocation;
    if (AddMacroAtSelection(g_MacroNameDlgText, g_SelectedMacroLocation) == 1) {
        Message(241);
    } else if (g_SelectedMacroLocation == target) {
        Message(kMacroLevelFullText); // the list it would join holds 60 items
    } else {
        if (MacroItem* folder = g_MacroLibrary.ItemAt(target); IsFolder(folder)) {
            folder->isOpen = 1;
        }
        SelectTreeRow(g_SelectedMacroLocation);
    }
    LoadSelectedMacro();
    UpdateLoopCountEdit();
    Invalidate();
}

void CMacroManagerDlg::NewFolder()
{
    CMacroKeyOrFolderNameDlg prompt(TRUE, this);
    if (prompt.DoModal() != IDOK) {
        return;
    }
    if (g_MacroNameDlgText.empty()) {
        Message(242);
        return;
    }
    const MacroItemLocation target = g_SelectedMacroLocation;
    if (AddFolderAtSelection(g_MacroNameDlgText, g_SelectedMacroLocation) == 1) {
        Message(241);
    } else if (g_SelectedMacroLocation == target) {
        // Nothing placed: folders go two levels deep, and a list holds 60 items.
        const bool tooDeep = target.stage == 1 && IsFolder(g_MacroLibrary.ItemAt(target));
        Message(tooDeep ? kMacroFolderTooDeepText : kMacroLevelFullText);
    } else {
        if (MacroItem* folder = g_MacroLibrary.ItemAt(target); IsFolder(folder)) {
            folder->isOpen = 1;
        }
        SelectTreeRow(g_SelectedMacroLocation);
    }
    LoadSelectedMacro();
    Invalidate();
}

void CMacroManagerDlg::RenameItem()
{
    MacroItem* item = g_MacroLibrary.ItemAt(g_SelectedMacroLocation);
    const bool used = item != nullptr && item->IsUsed();
    CMacroKeyRenameDlg prompt(used ? QString::fromStdU16String(item->name) : QString(), this);
    if (prompt.DoModal() != IDOK) {
        return;
    }
    if (g_MacroRenameDlgText.empty()) {
        Message(242);
    } else if (g_MacroLibrary.NameExistsAtLevel(g_MacroRenameDlgText, g_SelectedMacroLocation)) {
        Message(241);
    } else if (used) {
        item->name = g_MacroRenameDlgText; // the name inside its macro record stays
        Invalidate();
    }
}

void CMacroManagerDlg::DeleteItem()
{
    const MacroItem* item = g_MacroLibrary.ItemAt(g_SelectedMacroLocation);
    if (item == nullptr || !item->IsUsed()) {
        Message(233);
        return;
    }
    if (Message(232) != IDOK) {
        return;
    }
    for (const KeyMapEntry& key : CurrentProfileRecord().keys) {
        if (key.KeyFunctionCode[0] == KEYFN_MACRO &&
            LibraryContainsMacroKey(key.MacroKeyIndex, g_SelectedMacroLocation)) {
            Message(257);
            return;
        }
    }
    g_MacroLibrary.DeleteItem(g_SelectedMacroLocation);
    g_SelectedMacroLocation.stage = -1;
    SelectTreeRow(MacroItemLocation::None());
    LoadSelectedMacro();
    UpdateLoopCountEdit();
    Invalidate();
}

// ---- export ----

void CMacroManagerDlg::ExportMacro()
{
    const MacroItem* item = g_MacroLibrary.ItemAt(g_SelectedMacroLocation);
    if (!IsMacro(item)) {
        return;
    }
    const QString path = CMacroFileDialog::Run(
        this, FileRequest(true, QStringLiteral("mkf"), ProposedFileName(item->name, QStringLiteral(".mkf")), 253));
    if (path.isEmpty()) {
        return;
    }
    if (!WriteMacroLibraryFile(path.toStdU16String(), g_SelectedMacroLocation)) {
        Message(kMacroSaveFailedText);
    }
}

void CMacroManagerDlg::ExportBundle()
{
    const MacroItem* item = g_MacroLibrary.ItemAt(g_SelectedMacroLocation);
    const QString name = item != nullptr && item->IsUsed() ? ProposedFileName(item->name, QStringLiteral(".mbf"))
                                                           : QStringLiteral("AllMacroKey.mbf");
    const QString path = CMacroFileDialog::Run(this, FileRequest(true, QStringLiteral("mbf"), name, 255));
    if (path.isEmpty()) {
        return;
    }
    if (!WriteMacroLibraryFile(path.toStdU16String(), g_SelectedMacroLocation)) {
        Message(kMacroSaveFailedText);
    }
}

// ---- import ----

void CMacroManagerDlg::CopyMacroContents(const MacroKey& source, const MacroItemLocation& target)
{
    MacroItem* item = g_MacroLibrary.ItemAt(target);
    if (!IsMacro(item)) {
        return;
    }
    MacroKey& macro = *item->macro;
    macro.commandActionNum = source.commandActionNum;
    macro.loopNum = source.loopNum;
    macro.loopType = source.loopType;
    macro.name = source.name;
    macro.actionCount = source.ValidActionCount();
    macro.actions = source.actions; // keyIndex stays the new unique number
}

void CMacroManagerDlg::AfterImport()
{
    LoadSelectedMacro();
    UpdateLoopCountEdit();
    Invalidate();
    g_ImportMacroLibrary.reset();
}

void CMacroManagerDlg::ImportMacro()
{
    const QString path =
        CMacroFileDialog::Run(this, FileRequest(false, QStringLiteral("mkf"), QStringLiteral(".mkf"), 254));
    if (path.isEmpty()) {
        return;
    }
    g_ImportMacroLibrary = std::make_unique<MacroLibrary>();
    const bool read = ReadMacroLibraryFile(path.toStdU16String(), *g_ImportMacroLibrary);
    const MacroItem* source = g_ImportMacroLibrary->ItemAt(g_ImportedSelectLocation);
    // A damaged file imports nothing; and only a macro can be imported as one: a folder has no
    // steps to copy.
    if (!read || !IsMacro(source)) {
        Message(kMacroFileUnreadableText);
    } else {
        const MacroItemLocation target = g_SelectedMacroLocation;
        if (AddMacroAtSelection(source->name, g_SelectedMacroLocation) == 1) {
            Message(241);
        } else if (g_SelectedMacroLocation == target) {
            Message(kMacroLevelFullText);
        } else {
            if (MacroItem* folder = g_MacroLibrary.ItemAt(target); IsFolder(folder)) {
                folder->isOpen = 1;
            }
            CopyMacroContents(*source->macro, g_SelectedMacroLocation);
            SelectTreeRow(g_SelectedMacroLocation);
        }
    }
    AfterImport();
}

MacroItemLocation CMacroManagerDlg::AddImportedItem(const MacroItem& source, const MacroItemLocation& sourceLocation,
                                                    const MacroItemLocation& target, bool withSubfolders)
{
    MacroItemLocation where = target;
    if (!source.isFolder) {
        if (source.macro != nullptr && AddMacroAtSelection(source.name, where) == 0) {
            if (where != target) {
                CopyMacroContents(*source.macro, where);
            } else {
                m_bImportLevelFull = true;
            }
        }
        return where;
    }
    const int clash = AddFolderAtSelection(source.name, where);
    if (clash != 0 || where == target) {
        // The folder was not placed: its items are left out rather than spilled where it would go.
        m_bImportLevelFull = m_bImportLevelFull || clash == 0;
        return where;
    }
    for (const MacroItemLocation& child : RunFrom(*g_ImportMacroLibrary, sourceLocation, 0)) {
        const MacroItem* item = g_ImportMacroLibrary->ItemAt(child);
        if (item->isFolder && !withSubfolders) {
            continue;
        }
        AddImportedItem(*item, child, where, false);
    }
    return where;
}

void CMacroManagerDlg::ImportBundle()
{
    const QString path =
        CMacroFileDialog::Run(this, FileRequest(false, QStringLiteral("mbf"), QStringLiteral(".mbf"), 256));
    if (path.isEmpty()) {
        return;
    }
    g_ImportMacroLibrary = std::make_unique<MacroLibrary>();
    if (!ReadMacroLibraryFile(path.toStdU16String(), *g_ImportMacroLibrary)) {
        Message(kMacroFileUnreadableText); // a damaged file imports nothing
        AfterImport();
        return;
    }
    const MacroItemLocation source =
        g_ImportedSelectLocation.IsValid() ? g_ImportedSelectLocation : MacroItemLocation::None();
    const MacroItemLocation target = g_SelectedMacroLocation;
    std::vector<MacroItemLocation> run = source.stage < 0
                                             ? RunFrom(*g_ImportMacroLibrary, MacroItemLocation::None(), 0)
                                             : RunFrom(*g_ImportMacroLibrary, ParentOf(source), IndexIn(source));
    const bool sourceIsFolder = IsFolder(g_ImportMacroLibrary->ItemAt(source));

    // Nothing is added when a name clashes where it would go.
    const std::vector<MacroItemLocation> checked = sourceIsFolder ? std::vector<MacroItemLocation>{source} : run;
    for (const MacroItemLocation& location : checked) {
        if (g_MacroLibrary.NameExistsAtTarget(g_ImportMacroLibrary->ItemAt(location)->name, target)) {
            Message(241);
            AfterImport();
            return;
        }
    }

    MacroItem* targetFolder = g_MacroLibrary.ItemAt(target);
    const bool intoFolder = IsFolder(targetFolder);
    if (!intoFolder && sourceIsFolder) {
        run = {source};
    }
    if (intoFolder) {
        targetFolder->isOpen = 1;
    }
    MacroItemLocation last = target;
    m_bImportLevelFull = false;
    for (const MacroItemLocation& location : run) {
        const MacroItem* item = g_ImportMacroLibrary->ItemAt(location);
        if (intoFolder && item->isFolder && target.stage != 0) {
            last = target; // a folder inside a second-level folder would be a third level
            continue;
        }
        // Into a top-level folder a folder brings its macros only; at the top level, everything.
        last = AddImportedItem(*item, location, target, !intoFolder);
    }
    g_SelectedMacroLocation = last;
    SelectTreeRow(last);
    if (m_bImportLevelFull) {
        Message(kMacroLevelFullText); // what fitted was added; the rest had no free slot
    }
    AfterImport();
}
