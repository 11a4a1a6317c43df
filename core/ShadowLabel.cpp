/*
 * A widget that paints its text twice over a transparent background: first in the shadow colour,
 * shifted by kShadowOffset, then in the main colour. An accessibility factory, installed once per
 * process by the first label, reports each label as static text named by its text. setText
 * announces each change of that name.
 */
#include "ShadowLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

// Pixels the shadow is shifted right and down; both size hints reserve this space.
constexpr int kShadowOffset = 2;

// Painted text is invisible to assistive technology unless told: the label reads as static
// text named by what it shows.
class AccessibleShadowLabel final : public QAccessibleWidget {
public:
    explicit AccessibleShadowLabel(QWidget *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const ShadowLabel *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *accessibleShadowLabel(const QString &className, QObject *object)
{
    // Qt asks the factory about every class; returning null for the others leaves them to Qt's own
    // interfaces.
    if (className == QLatin1String("ShadowLabel") && object->isWidgetType())
        return new AccessibleShadowLabel(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

ShadowLabel::ShadowLabel(const QString &objectName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_TranslucentBackground);
    // A function-local static, so the factory is installed only by the first label constructed.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleShadowLabel);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

void ShadowLabel::setText(const QString &text)
{
    // The same text returns early, with no repaint and no accessibility event.
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void ShadowLabel::setColors(const QColor &color, const QColor &shadow)
{
    m_color = color;
    m_shadow = shadow;
    update();
}

void ShadowLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QSize ShadowLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Text width plus the offset plus 4 pixels of margin. minimumSizeHint allows width 0, so the
    // layout may clip the text.
    return {metrics.horizontalAdvance(m_text) + kShadowOffset + 4, metrics.height() + kShadowOffset};
}

QSize ShadowLabel::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    return {0, metrics.height() + kShadowOffset};
}

void ShadowLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Both passes share a rect shrunk by the offset, so the shifted shadow still fits inside the
    // widget.
    const QRect area = rect().adjusted(0, 0, -kShadowOffset, -kShadowOffset);
    painter.setPen(m_shadow);
    painter.drawText(area.translated(kShadowOffset, kShadowOffset), static_cast<int>(m_alignment), m_text);
    painter.setPen(m_color);
    painter.drawText(area, static_cast<int>(m_alignment), m_text);
}
