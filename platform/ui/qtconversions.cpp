/*
 * Translates between the program's own forms and Qt's: its multibyte strings, by way of UTF-16
 * text, its file filters, colours, shell targets, and message box icon and answer codes. Each
 * function is a stand-alone mapping with no shared state. The message box mappings run both ways,
 * so that CQtUiServices can build a box from a type and turn the clicked button back into an
 * answer.
 */
#include "platform/ui/qtconversions.h"

#include "platform/base/codepage.h"

#include <QFileInfo>
#include <QRegularExpression>

QString ToQt(const std::string& text)
{
    const std::u16string wide = MultiByteToWide(text);
    return QString::fromUtf16(wide.data(), qsizetype(wide.size()));
}

std::string FromQt(const QString& text)
{
    return WideToMultiByte(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())));
}

// Blank entries between semicolons are dropped. With no pattern left, the filter shows every file
// as "*".
QString QtNameFilter(const CFileFilter& filter)
{
    QStringList given;
    QStringList patterns;
    for (const QString& part : QString::fromUtf8(filter.patterns).split(u';')) {
        const QString pattern = part.trimmed();
        if (pattern.isEmpty())
            continue;
        given.append(pattern);
        // Qt reads "*.*" as names with a dot, so it becomes "*" to keep files without an extension
        // listed; the original stays in given for the comparison below.
        patterns.append(pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    if (patterns.isEmpty())
        patterns.append(QStringLiteral("*"));
    // A description that already names these patterns in parentheses at its
    // end ("HTML Files(*.htm;*.html)") gets them once, in the form Qt reads.
    const QString description = QString::fromUtf8(filter.description);
    const QString trimmed = description.trimmed();
    const qsizetype open = trimmed.lastIndexOf(u'(');
    // open > 0 keeps a description that is nothing but "(...)" from losing all its text. Example:
    // "HTML Files(*.htm;*.html)" with patterns "*.htm;*.html" becomes "HTML Files(*.htm *.html)".
    if (trimmed.endsWith(u')') && open > 0) {
        const QStringList named =
            trimmed.mid(open + 1, trimmed.size() - open - 2).split(QRegularExpression("[;, ]+"), Qt::SkipEmptyParts);
        if (named.join(u';').compare(given.join(u';'), Qt::CaseInsensitive) == 0)
            return trimmed.left(open) + u'(' + patterns.join(u' ') + u')';
    }
    // Patterns that differ from the named ones, or no parentheses at all, get the patterns
    // appended: "Text" with "*.txt" gives "Text (*.txt)".
    return description + QLatin1String(" (") + patterns.join(u' ') + u')';
}

QStringList QtNameFilters(const std::vector<CFileFilter>& filters)
{
    QStringList list;
    for (const CFileFilter& filter : filters)
        list.append(QtNameFilter(filter));
    return list;
}

QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF ToColorRef(const QColor& color)
{
    // An invalid colour maps to 0, the same value as black.
    if (!color.isValid())
        return 0;
    const QColor rgb = color.toRgb();
    return RGB(BYTE(rgb.red()), BYTE(rgb.green()), BYTE(rgb.blue()));
}

QUrl ShellOpenUrl(const std::string& target)
{
    const QString text = QString::fromUtf8(target);
    if (text.isEmpty())
        return QUrl();
    for (const char* scheme : {"http:", "https:", "file:", "mailto:"})
        if (text.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return QUrl(text, QUrl::TolerantMode);
    // Anything without one of these schemes is taken as a path, made absolute against the current
    // folder.
    return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
}

QMessageBox::Icon MessageBoxIcon(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton MessageBoxButton(int answer)
{
    switch (answer) {
    case IDOK:
        return QMessageBox::Ok;
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    case IDRETRY:
        return QMessageBox::Retry;
    default:
        return QMessageBox::NoButton;
    }
}

int MessageBoxAnswer(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Retry:
        return IDRETRY;
    default:
        // An answer of 0 is never one of the ID codes, so MessageBox can tell no button was
        // clicked and substitute the unattended answer.
        return 0;
    }
}
