/*
 * Chooses the web link's target and caption from the same trimmed build address, so the two switch
 * to the documentation together when that address is blank.
 */
#include "app/WebLink.h"

#include "settings/Globals.h"
#include "settings/Language.h"

#include <QUrl>

#ifndef QUELLIX_WEB_ADDRESS
#define QUELLIX_WEB_ADDRESS ""
#endif

namespace {

constexpr int kDocumentationText = 330;

QString BuildAddress()
{
    return QString::fromUtf8(QUELLIX_WEB_ADDRESS).trimmed();
}

} // namespace

QString WebLinkTarget()
{
    const QString address = BuildAddress();
    if (!address.isEmpty()) {
        return address;
    }
    // The file name is appended as it stands, so g_ExeFolder must end in '/'.
    return QUrl::fromLocalFile(QString::fromStdU16String(g_ExeFolder) + QStringLiteral("README.md")).toString();
}

QString WebLinkCaption()
{
    const QString address = BuildAddress();
    return !address.isEmpty() ? address : QString::fromStdU16String(LanguageText(kDocumentationText));
}
