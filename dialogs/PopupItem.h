#pragma once

#include "platform/Types.h"

#include <QString>

/// One row of a popup list, in the order the rows were added.
struct PopupItem
{
    int id = 0;              // the row's number in its list's row table
    QString text;            // caption
    CRect rect;              // client coordinates, set by the list's layout
    BOOL hasSubList = FALSE; // leads to a sub-list: drawn with the sub-list images
};
