#include "resources/Resources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE must stand outside any namespace.
static void InitResourceFile()
{
    Q_INIT_RESOURCE(quellix_res);
}

void InitQuellixResources()
{
    static const bool done = (InitResourceFile(), true);
    (void)done;
}
