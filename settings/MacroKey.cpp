#include "settings/MacroKey.h"

#include <algorithm>

bool MacroKey::SetAction(uint32_t index, MacroAction action)
{
    if (index >= static_cast<uint32_t>(kMaxActions)) {
        return false;
    }
    actions[index] = action;
    return true;
}

bool MacroKey::InsertAction(uint32_t position, MacroAction action)
{
    const int32_t count = ValidActionCount();
    if (count >= kMaxActions) {
        return false;
    }
    const uint32_t at = std::min(position, static_cast<uint32_t>(count));
    std::move_backward(actions.begin() + at, actions.begin() + count, actions.begin() + count + 1);
    actions[at] = action;
    actionCount = count + 1;
    return true;
}

bool MacroKey::RemoveAction(uint32_t index)
{
    const int32_t count = ValidActionCount();
    if (index >= static_cast<uint32_t>(count)) {
        return false;
    }
    std::move(actions.begin() + index + 1, actions.end(), actions.begin() + index);
    actions[kMaxActions - 1] = MacroAction();
    actionCount = count - 1;
    return true;
}

MacroAction MacroKey::GetAction(uint32_t index) const
{
    return index < static_cast<uint32_t>(kMaxActions) ? actions[index] : actions[0];
}

int32_t MacroKey::ValidActionCount() const
{
    return std::clamp(actionCount, 0, kMaxActions);
}

int32_t MacroKey::CountCommandActions() const
{
    const int32_t count = ValidActionCount();
    return static_cast<int32_t>(
        std::count_if(actions.begin(), actions.begin() + count, [](MacroAction a) { return !a.IsDelay(); }));
}
