/*
 * Makes masked date fields and reads them back: typedDate parses the text with the terminal's
 * regional short date format, and a field counts as empty when no digit was typed, whatever mask
 * characters remain.
 */
#include "DateEntry.h"

#include "platform/RegionalSettings.h"

#include <QLineEdit>

#include <algorithm>

QLineEdit *newDateEntry(const QString &objectName, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setInputMask(QStringLiteral("99/99/9999;_"));
    return field;
}

QDate typedDate(const QLineEdit *field)
{
    return QDate::fromString(field->text(), platform::RegionalSettings::current().shortDateFormat);
}

bool isDateEntryEmpty(const QLineEdit *field)
{
    const QString text = field->text();
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}
