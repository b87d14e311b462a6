/*
 * Works in memory first: the source is read whole, filtered and checked, and the target is touched
 * only once the encoded bytes are complete. ConvertTextFile drives the run and passes the lines
 * after a "[Setting]" header to CheckLanguageLine, which shares one set of seen numbers across
 * them. The first failure fills the error text and ends the run.
 */
#include "LanguageFile.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QStringList>

namespace {
constexpr int kTextCount = 500;

bool CheckLanguageLine(const QString& line, QSet<int>& seen, QString& error)
{
    const qsizetype eq = line.indexOf(u'=');
    // A missing '=' gives -1; "5=" has eq 1 and size 2, so its empty text fails too.
    if (eq < 1 || eq >= line.size() - 1) {
        error = QStringLiteral("needs \"n=text\" with a text");
        return false;
    }
    bool ok = false;
    const int n = line.left(eq).toInt(&ok, 10);
    // Comparing with the reprinted number rejects forms toInt accepts, such as "007" or "+7".
    if (!ok || n < 0 || n >= kTextCount || line.left(eq) != QString::number(n)) {
        error = QStringLiteral("number outside 0..%1").arg(kTextCount - 1);
        return false;
    }
    if (seen.contains(n)) {
        error = QStringLiteral("text %1 written twice").arg(n);
        return false;
    }
    seen.insert(n);
    return true;
}
} // namespace

bool ConvertTextFile(const QString& source, const QString& target, QString& error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        error = source + QStringLiteral(": cannot be read");
        return false;
    }
    const QByteArray bytes = in.readAll();
    const QString text = QString::fromUtf8(bytes);
    // fromUtf8 turns invalid bytes into U+FFFD, so finding that character reveals them.
    if (text.contains(QChar::ReplacementCharacter) || text.contains(u'\r')) {
        error = source + QStringLiteral(": not plain UTF-8 with LF line ends");
        return false;
    }
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        if (!line.isEmpty() && !line.startsWith(u'#')) {
            lines.append(line);
        }
    }
    if (lines.isEmpty()) {
        error = source + QStringLiteral(": empty");
        return false;
    }
    if (lines.first() == QStringLiteral("[Setting]")) {
        QSet<int> seen;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            QString why;
            if (!CheckLanguageLine(lines[i], seen, why)) {
                error = QStringLiteral("%1: \"%2\": %3").arg(source, lines[i], why);
                return false;
            }
        }
    }

    QByteArray out("\xFF\xFE", 2);
    for (const QString& line : lines) {
        const QString withEnd = line + u'\n';
        for (QChar c : withEnd) {
            const char16_t unit = c.unicode();
            out.append(char(unit & 0xFF));
            out.append(char(unit >> 8));
        }
    }
    // QSaveFile writes to a temporary file until commit(), so a failed write leaves an earlier
    // target untouched.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        error = target + QStringLiteral(": cannot be written");
        return false;
    }
    return true;
}
