#pragma once

#include "platform/Types.h"

#include <functional>

class CWnd;

/// The message of a library or export file that could not be written.
constexpr int kMacroSaveFailedText = 157;
/// An import file that could not be read or proved damaged: nothing was imported.
constexpr int kMacroFileUnreadableText = 158;
/// A list of the tree that already holds its 60 items.
constexpr int kMacroLevelFullText = 160;
/// A macro that already holds its 250 steps.
constexpr int kMacroFullText = 161;
/// A folder asked for inside a second-level folder.
constexpr int kMacroFolderTooDeepText = 164;

/// Shows the program's message box with language text `textId` (title text 150), modal over
/// `owner`, and returns how it ended (IDOK or IDCANCEL).
INT_PTR MacroMessageBox(CWnd* owner, int textId);

/// Tests answer the message boxes here instead (given the text number); null restores the box.
void SetMacroMessageBoxForTest(std::function<INT_PTR(int textId)> answer);
