#pragma once

#include <QDate>
#include <QString>

class QLineEdit;
class QWidget;

// The terminal's date entry: day, month and four-digit year typed over a mask.
QLineEdit *newDateEntry(const QString &objectName, QWidget *parent);
// The typed date; invalid when the field is empty or holds no real date.
QDate typedDate(const QLineEdit *field);
// True when no digit has been typed.
bool isDateEntryEmpty(const QLineEdit *field);
