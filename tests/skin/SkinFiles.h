#pragma once

#include "tests/skin/SyntheticImages.h"

#include <QColor>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

/// A temporary program folder whose skins/ holds small synthetic images made by the test.
class SkinFiles
{
public:
    SkinFiles() { QDir(m_dir.path()).mkpath(QStringLiteral("skins")); }

    /// The folder as g_ExeFolder wants it: ending in '/'.
    QString Folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString Path(const QString& name) const { return m_dir.path() + QStringLiteral("/skins/") + name; }

    /// A solid w x h image (ARGB, so a colour's alpha is kept) under skins/.
    QString Solid(const QString& name, int w, int h, QColor colour) const
    {
        BandedImage(w, h, {colour}).save(Path(name));
        return Path(name);
    }

    /// A w x h image whose left half is `left` and right half is `right`.
    QString Halves(const QString& name, int w, int h, QColor left, QColor right) const
    {
        BandedImage(w, h, {left, right}).save(Path(name));
        return Path(name);
    }

private:
    QTemporaryDir m_dir;
};
