/*
 * Works out the interface scale and the main window's rectangle from screen sizes, finds the
 * program folder, and fills gaps in the user's language files. The functions share no state; each
 * result depends on the arguments and, for the last two, on what is on disk.
 */
#include "app/WindowPlacement.h"

#include "app/ControlIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

float UiScaleForScreen(int width, int height)
{
    // Both sides must exceed their limits: 2560 x 1600 fails here on its height and gets 1.5.
    if (width > 2400 && height > 1600) {
        return 2.0f;
    }
    if (width > 1800 && height > 1200) {
        return 1.5f;
    }
    return 1.0f;
}

CRect MainWindowRect(int x, int y, int width, int height, float scale)
{
    // The offsets come from the unrounded size: 2560 - 1690.5 halves to 434.
    const float w = float(kMainDesignWidth) * scale;
    const float h = float(kMainDesignHeight) * scale;
    const int left = x + (float(width) > w ? int((float(width) - w) / 2.0f) : 0);
    const int top = y + (float(height) > h ? int((float(height) - h) / 2.0f) : 0);
    // The size is cut to whole pixels only here: at scale 1.5, 1690.5 x 1110 becomes 1690 x 1110.
    return {left, top, left + int(w), top + int(h)};
}

QString ProgramFolder(const QString& executableFolder)
{
    const QDir own(executableFolder);
    // A skins folder beside the executable wins over the installed one. With neither present the
    // executable's own folder is returned, so callers can get a folder without skins.
    if (!own.exists(QStringLiteral("skins"))) {
        const QString installed = own.absoluteFilePath(QStringLiteral("../share/quellix"));
        if (QFileInfo(installed).isDir()) {
            return QDir::cleanPath(installed) + '/';
        }
    }
    return QDir::cleanPath(own.absolutePath()) + '/';
}

int CopyDefaultLanguageFiles(const QString& programFolder, const QString& dataFolder)
{
    const QDir config(QDir(dataFolder).filePath(QStringLiteral("config")));
    int copied = 0;
    for (const char* name : {"Lan_En.txt", "Lan_Tu.txt", "LanSetting.ini"}) {
        const QString target = config.filePath(QString::fromLatin1(name));
        const QString source = QDir(programFolder).filePath(QString::fromLatin1(name));
        if (QFileInfo::exists(target) || !QFileInfo::exists(source)) {
            continue;
        }
        // The config folder is not created here; while it is missing the copy fails and is not
        // counted.
        if (QFile::copy(source, target)) {
            // The copy is the user's own file from now on, whatever the installed file's mode.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
            ++copied;
        }
    }
    return copied;
}
