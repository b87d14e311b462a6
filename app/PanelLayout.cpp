/*
 * Stacks the right column by giving each header a fixed position for the all-closed state and
 * adding the body heights of the open panels above it. ComputePanelLayout does this for a paint
 * and also collects the frame pictures and profile tab boxes; ApplyAccordion decides from a table
 * which headers a click closes. Both work on HeaderStates passed in and return a new value, so the
 * caller has to carry the result over to the controls.
 */
#include "app/PanelLayout.h"

#include "app/ControlIds.h"

#include <algorithm>

namespace {

struct AccordionLists
{
    int clicked;
    // Order is priority: the first checked id stays open and the checked ones after it close.
    std::vector<int> keep;
    std::vector<int> close;
};

// Each row names the other eight headers once across its two lists and leaves out the clicked one,
// which therefore stays open. A new header needs a place in every row.
const std::vector<AccordionLists>& AccordionTable()
{
    static const std::vector<AccordionLists> table = {
        {3001, {3002, 3004, 3011, 3012, 3003}, {3014, 3013, 3015}},
        {3002, {3001, 3004, 3011, 3012, 3003}, {3014, 3013, 3015}},
        {3004, {3001, 3002, 3011, 3012, 3003}, {3014, 3013, 3015}},
        {3011, {3001, 3002, 3004, 3012, 3003}, {3014, 3013, 3015}},
        {3012, {3001, 3002, 3004, 3011, 3003}, {3014, 3013, 3015}},
        {3003, {3001, 3002, 3004, 3011, 3012}, {3014, 3013, 3015}},
        {3014, {3001, 3002, 3004, 3011, 3003}, {3012, 3013, 3015}},
        {3013, {3001, 3002, 3004, 3011, 3003}, {3012, 3014, 3015}},
        {3015, {3001, 3002, 3004, 3011, 3003, 3012}, {3014, 3013}},
    };
    return table;
}

// Adds the body heights of the checked headers among `groups`.
float Pushed(const HeaderStates& h, std::initializer_list<int> groups)
{
    // A header that does not exist counts as unchecked and adds nothing. With DPI and lighting
    // open the sum is 196 + 170 = 366.
    float y = 0;
    for (int g : groups) {
        if (h.Checked(g)) {
            y += PanelBodyHeight(g);
        }
    }
    return y;
}

// The body argument has to equal PanelBodyHeight(group), or the frame drawn here and the room left
// by Pushed no longer match. Frames are appended, so the order of the calls is the paint order.
HeaderPlacement PlaceHeader(PanelLayout& out, const HeaderStates& h, int group, float x, float y, float body)
{
    HeaderPlacement p{true, {x, y}};
    if (h.Checked(group)) {
        out.frames.push_back({x, y + kHeaderHeight, kHeaderWidth, body});
    }
    return p;
}

} // namespace

float PanelBodyHeight(int group)
{
    switch (group) {
    case kGroupDpi:
        return 196;
    case kGroupLighting:
        return 170;
    case kGroupPolling:
        return 180;
    case kGroupLiftOff:
    case kGroupDebounce:
    case kGroupSensor:
        return 85;
    case kGroupPointer:
        return 110;
    default:
        return 0;
    }
}

PanelLayout ComputePanelLayout(const PanelLayoutInput& in)
{
    const HeaderStates& h = in.headers;
    const float a = in.originX;
    const float b = in.originY;
    PanelLayout out;

    // The clamp keeps i inside the five entries of showList. A tab listed twice ends up at its
    // later position, and one not listed keeps an empty optional.
    const int count = std::clamp(in.showCount, 0, 5);
    for (int i = 0; i < count; ++i) {
        const int tab = std::clamp(in.showList[i], 0, 4);
        const float top = b + 480 + 25.0f * float(i);
        out.tabs[tab] = DesignBox{a + 300, top, a + 462, top + 21};
    }
    // Room for three tabs is kept even when fewer show: one tab puts the button at b + 558, five
    // put it at b + 608.
    const float n = float(std::max(count, 3));
    out.addButton = {a + 300, b + 483 + 25 * n, a + 346, b + 503 + 25 * n};

    out.frames.push_back({36, 62, 230, 292});
    if (!in.variant3205) {
        out.frames.push_back({36, 361, 230, 43});
    }
    out.frames.push_back({36, 435, 230, 82});
    out.frames.push_back({36, 550, 230, 146});
    if (h.Checked(kGroupDpi)) {
        out.frames.push_back({846, 62, 262, 196});
    }

    const float x = a + kColumnLeft;
    // Closed headers sit 30 units apart, so each of these terms closes one gap. With both in
    // effect and no panel open, the sensor header moves from b + 187 to b + 127.
    const float variantUp = in.variant3205 ? 30 : 0;
    const float noLiftOffUp = in.liftOffOption ? 0 : 30;
    if (h.Exists(kGroupLighting)) {
        // 263 is 67 plus the DPI body of 196, the same push the other headers get from Pushed.
        const float y = b + (h.Checked(kGroupDpi) ? 263 : 67);
        out.lighting = PlaceHeader(out, h, kGroupLighting, x, y, 170);
    }
    if (h.Exists(kGroupPolling)) {
        const float y = b + 97 - variantUp + Pushed(h, {kGroupDpi, kGroupLighting});
        out.polling = PlaceHeader(out, h, kGroupPolling, x, y, 180);
    }
    if (!in.liftOffOption) {
        out.hideLiftOffHeader = true;
    } else if (h.Exists(kGroupLiftOff)) {
        const float y = b + 127 - variantUp + Pushed(h, {kGroupDpi, kGroupLighting, kGroupPolling});
        out.liftOff = PlaceHeader(out, h, kGroupLiftOff, x, y, 85);
    }
    if (h.Exists(kGroupPointer)) {
        const float y = b + 157 - noLiftOffUp - variantUp +
                        Pushed(h, {kGroupDpi, kGroupLighting, kGroupPolling, kGroupLiftOff, kGroupDebounce});
        out.pointer = PlaceHeader(out, h, kGroupPointer, x, y, 110);
    }
    if (h.Exists(kGroupSensor)) {
        const float y =
            b + 187 - noLiftOffUp - variantUp +
            Pushed(h, {kGroupDpi, kGroupLighting, kGroupPolling, kGroupLiftOff, kGroupDebounce, kGroupPointer});
        out.sensor = PlaceHeader(out, h, kGroupSensor, x, y, 85);
    }
    return out;
}

HeaderStates ApplyAccordion(int clickedHeader, HeaderStates states)
{
    const int clicked = PanelGroupOfHeader(clickedHeader);
    // The negative group has to be turned away first, because Checked indexes its arrays with
    // group - 1.
    if (clicked < 0 || !std::all_of(states.exists.begin(), states.exists.end(), [](bool e) { return e; }) ||
        !states.Checked(clicked)) {
        return states;
    }
    for (const AccordionLists& row : AccordionTable()) {
        if (row.clicked != clickedHeader) {
            continue;
        }
        const auto kept = std::find_if(row.keep.begin(), row.keep.end(),
                                       [&](int id) { return states.Checked(PanelGroupOfHeader(id)); });
        // With no keep header open, the close list is not applied either: opening 3014 beside an
        // open 3013 leaves both open.
        if (kept == row.keep.end()) {
            return states;
        }
        // Clicking 3001 with 3004, 3003 and 3014 open keeps 3004, closes 3003 here and 3014 in the
        // loop below.
        for (auto it = kept + 1; it != row.keep.end(); ++it) {
            states.checked[PanelGroupOfHeader(*it) - 1] = false;
        }
        for (int id : row.close) {
            states.checked[PanelGroupOfHeader(id) - 1] = false;
        }
    }
    return states;
}
