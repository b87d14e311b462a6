#include "firmware/images/StandInImages.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE must stand outside any namespace.
static void InitImageResourceFile()
{
    Q_INIT_RESOURCE(quellix_firmware_images);
}

void InitStandInFirmwareImages()
{
    static const bool done = (InitImageResourceFile(), true);
    (void)done;
}
