/*
 * Runs the promotion screen: the shared date and product fields, a button that previews the
 * promotion report, and two buttons that open the batch and the individual change screens after an
 * employee authorization. Each activation of the dialog fills empty or too-low fields with
 * defaults and puts the focus on the start date. The report button validates the period and asks
 * the store for the lines of that period and range. It opens a preview only when there are lines
 * and the PDF could be built.
 */
#include "TfmEmRelPromo.h"

#include "PromotionReport.h"
#include "core/DateEntry.h"
#include "core/EmployeeAuthorization.h"
#include "core/EnterOrder.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/RegionalSettings.h"
#include "platform/ScreenNavigator.h"
#include "operations/reports/ReportPreview.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The largest code that the nine-digit product field accepts, used as the default end of the
// range.
constexpr qint64 kLastProduct = 999999999;

} // namespace

TfmEmRelPromo::TfmEmRelPromo(TDMSqls &dm, EmployeeAuthorization &authorization, QWidget *parent)
    : QDialog(parent)
    , m_authorization(authorization)
    , m_store(dm)
    , m_fields(this)
{
    setObjectName(QStringLiteral("TfmEmRelPromo"));
    setWindowTitle(QStringLiteral("Promoção"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    buildScreen();
    // The size is fixed to what the finished layout asks for, so buildScreen must run first.
    setFixedSize(sizeHint());
}

void TfmEmRelPromo::buildScreen()
{
    btVisualizar = newPictureButton(QStringLiteral("btVisualizar"), QStyle::SP_FileDialogContentsView, QStringLiteral("Visualizar impressão"), this);
    // Enter on the report button, the end of the Enter order, opens the report.
    btVisualizar->setAutoDefault(true);
    auto *btSair = newPictureButton(QStringLiteral("btSair"), QStyle::SP_DialogCloseButton, QStringLiteral("Sair"), this);
    auto *btAltLote = newPictureButton(QStringLiteral("btAltLote"), QStyle::SP_FileDialogListView, QStringLiteral("Alterar Promoção em lote"), this);
    auto *btAltIndividual =
        newPictureButton(QStringLiteral("btAltIndividual"), QStyle::SP_FileDialogDetailedView, QStringLiteral("Alterar Promoção individual"), this);
    connect(btVisualizar, &QPushButton::clicked, this, &TfmEmRelPromo::btVisualizarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btAltLote, &QPushButton::clicked, this, &TfmEmRelPromo::btAltLoteClick);
    connect(btAltIndividual, &QPushButton::clicked, this, &TfmEmRelPromo::btAltIndividualClick);

    // The Enter order runs through the four filter fields in reading order and ends on the report
    // button.
    new EnterOrder(m_fields.fields() << btVisualizar, this);

    auto *groups = new QHBoxLayout;
    groups->addWidget(m_fields.dateGroup);
    groups->addWidget(m_fields.productGroup);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {btVisualizar, btAltLote, btAltIndividual, btSair})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
}

void TfmEmRelPromo::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // This runs each time the dialog becomes the active window, not only the first time, so the
    // defaults and the focus are applied again on every activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfmEmRelPromo::FormActivate()
{
    const QString today = platform::RegionalSettings::current().formatDate(platform::terminalToday());
    for (QLineEdit *field : {m_fields.edDataIni, m_fields.edDataFim})
        if (isDateEntryEmpty(field))
            field->setText(today);
    // A product bound of 1 or less, including an empty field that reads 0, becomes the full range:
    // start 1, end 999999999. An end typed as 1 is also widened, so a range of 1 to 1 becomes 1 to
    // 999999999.
    if (m_fields.edProdIni->text().toLongLong() <= 1)
        m_fields.edProdIni->setText(QStringLiteral("1"));
    if (m_fields.edProdFim->text().toLongLong() <= 1)
        m_fields.edProdFim->setText(QString::number(kLastProduct));
    m_fields.edDataIni->setFocus();
}

void TfmEmRelPromo::btVisualizarClick()
{
    const auto period = m_fields.period();
    if (!period)
        return;
    QList<PromotionStore::ReportLine> lines;
    if (!m_store.reportLines(*period, m_fields.range(), lines)) {
        platform::showMessage(m_store.lastError(), platform::MessageIcon::Error);
        return;
    }
    if (lines.isEmpty()) {
        platform::showMessage(QStringLiteral("Nenhum produto em promoção neste período."));
        return;
    }
    // The heading repeats the fields' text as typed, not the parsed dates and codes.
    const PromotionReportHeading heading{m_fields.edDataIni->text(), m_fields.edDataFim->text(), m_fields.edProdIni->text(),
                                         m_fields.edProdFim->text()};
    // The preview is modal and lives on the stack; it is shown only when its PDF was written and
    // loaded.
    ReportPreview preview(promotionReport(heading, lines), QStringLiteral("Promoção"), this);
    if (!preview.ready()) {
        platform::showMessage(QStringLiteral("Não foi possível gerar o relatório."), platform::MessageIcon::Error);
        return;
    }
    preview.exec();
}

bool TfmEmRelPromo::authorized()
{
    // Only a Yes answer authorizes. Any other answer sends the focus back to the start date and
    // returns false.
    if (m_authorization.authorize(QStringLiteral("CHK_SANGRIAS")) == platform::DialogAnswer::Yes)
        return true;
    m_fields.edDataIni->setFocus();
    return false;
}

void TfmEmRelPromo::btAltLoteClick()
{
    if (!authorized())
        return;
    // The batch screen gets the raw text of the four fields with no date check here; it validates
    // them when a change is made.
    platform::ScreenNavigator::instance().open(QStringLiteral("TfmManPromo"), this,
                                               {{QStringLiteral("DataIni"), m_fields.edDataIni->text()},
                                                {QStringLiteral("DataFim"), m_fields.edDataFim->text()},
                                                {QStringLiteral("ProdIni"), m_fields.edProdIni->text()},
                                                {QStringLiteral("ProdFim"), m_fields.edProdFim->text()}});
}

void TfmEmRelPromo::btAltIndividualClick()
{
    // The period is validated before asking for authorization, so a bad date is refused without a
    // prompt. The individual screen receives parsed dates rather than text.
    const auto period = m_fields.period();
    if (!period || !authorized())
        return;
    platform::ScreenNavigator::instance().open(QStringLiteral("TFDuplicata"), this,
                                               {{QStringLiteral("DataIni"), period->start}, {QStringLiteral("DataFim"), period->end}});
}
