#include "settings/MacroKey.h"

#include "settings/TextParse.h"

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

std::u16string ActionsText(const MacroKey& macro)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string out;
    out.reserve(macro.actions.size() * 8);
    for (const MacroAction action : macro.actions) {
        for (unsigned b = 0; b < 4; ++b) {
            const uint8_t byte = action.Byte(b);
            out.push_back(kDigits[byte >> 4]);
            out.push_back(kDigits[byte & 0xF]);
        }
    }
    return out;
}

bool ReadActionsText(std::u16string_view text, MacroKey& macro)
{
    if (text.size() != macro.actions.size() * 8) {
        return false;
    }
    const auto byteAt = [text](size_t at) { return static_cast<uint8_t>(ParseHex(text.substr(at, 2))); };
    for (size_t i = 0; i < macro.actions.size(); ++i) {
        const size_t at = 8 * i;
        macro.actions[i] = MacroAction::FromBytes(byteAt(at), byteAt(at + 2), byteAt(at + 4), byteAt(at + 6));
    }
    return true;
}
