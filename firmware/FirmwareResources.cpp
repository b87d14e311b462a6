#include "firmware/FirmwareResources.h"

#include <QFile>
#include <QString>

std::vector<uint8_t> ReadFirmwareResource(int resource)
{
    QFile file(QStringLiteral(":/res/BIN/%1.bin").arg(resource));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}
