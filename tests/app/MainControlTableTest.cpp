/*
 * Pins the shape of the table that the main window's controls come from: the number of controls in
 * each group, the order of the groups, and the ids that may occur more than once.
 */
#include "app/MainControlTable.h"
#include "app/ControlIds.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(MainControlTableTest, HoldsTheFrameAndTheNinePanelsInCreationOrder)
{
    std::map<int, int> perGroup;
    std::vector<int> groupOrder;
    for (const ControlSpec& c : MainControlTable()) {
        ++perGroup[c.group];
        // A group is recorded whenever it differs from the one before, so a group split into two
        // runs would appear twice and fail, though its count stayed right.
        if (groupOrder.empty() || groupOrder.back() != c.group) {
            groupOrder.push_back(c.group);
        }
    }
    const std::map<int, int> expected = {{0, 76}, {1, 40}, {2, 21}, {3, 19}, {4, 23},
                                         {5, 4},  {6, 3},  {7, 1},  {8, 6},  {9, 1}};
    EXPECT_EQ(perGroup, expected);
    // Group 8 comes before group 7.
    EXPECT_EQ(groupOrder, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8, 7, 9}));
}

TEST(MainControlTableTest, OnlyTheSharedIdsRepeat)
{
    std::map<int, int> count;
    for (const ControlSpec& c : MainControlTable()) {
        ++count[c.id];
    }
    EXPECT_EQ(count[IDC_STATIC_IMAGE], 13);
    EXPECT_EQ(count[IDC_BATTERY_DOT], 3);
    EXPECT_EQ(count[IDC_STATIC_LABEL], 4);
    for (const auto& [id, n] : count) {
        if (id != IDC_STATIC_IMAGE && id != IDC_BATTERY_DOT && id != IDC_STATIC_LABEL) {
            EXPECT_EQ(n, 1) << id;
        }
    }
}

} // namespace
