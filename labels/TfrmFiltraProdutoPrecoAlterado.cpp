/*
 * Asks for a period and hands the products whose price changed within it to a ChangedPricesTarget.
 * The two date fields start at the first and last days of the current month, and Enter steps from
 * the start date to the end date to Confirmar. On confirm both dates are checked,
 * qrProdutoAlterado runs with the period, and each row that passes the target's filter goes to
 * appendChangedPrice. changedPricesAppended is then called once before the dialog is accepted.
 * With no matching rows, a message is shown and the dialog stays open.
 */
#include "TfrmFiltraProdutoPrecoAlterado.h"

#include "core/DatabaseFailure.h"
#include "core/DateEntry.h"
#include "core/SqlValues.h"
#include "core/TDMSqls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/RegionalSettings.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// The server form compares DATA_MUDANCA_PRECO directly. The SQLite form aliases PRODUTO as p and
// wraps the column and both parameters in datetime(), so the stored text is compared as times.
// Rows come ordered by product code.
QString changedPricesText(bool sqlite)
{
    return QStringLiteral(
               "SELECT COD_PROD, CODIGO_BARRAS, DESCRICAO, FLG_UNIDADE_VENDA, VLR_PRECO, REFERENCIA_FORN,\n"
               "%1 AS PCO,\n"
               "%2 AS PROMOCAO\n"
               "FROM PRODUTO%3\n"
               "WHERE %4 between %5 and %6\n"
               "ORDER BY 1")
        .arg(product_query::unitPriceTextColumn(sqlite, sqlite ? QStringLiteral("p.VLR_PRECO") : QStringLiteral("VLR_PRECO")),
             product_query::promotionColumn(sqlite), sqlite ? QStringLiteral(" p") : QString(),
             sqlite ? QStringLiteral("datetime(p.DATA_MUDANCA_PRECO)") : QStringLiteral("DATA_MUDANCA_PRECO"),
             sqlite ? QStringLiteral("datetime(:dtIni)") : QStringLiteral(":dtIni"),
             sqlite ? QStringLiteral("datetime(:dtFin)") : QStringLiteral(":dtFin"));
}

} // namespace

// Both texts are built once, when the statement is initialised.
const SqlStatement qrProdutoAlterado{QStringLiteral("qrProdutoAlterado"), DbConnection::Server, changedPricesText(false),
                                     changedPricesText(true)};

TfrmFiltraProdutoPrecoAlterado::TfrmFiltraProdutoPrecoAlterado(TDMSqls &dm, ChangedPricesTarget &target, QWidget *parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_target(target)
{
    setObjectName(QStringLiteral("TfrmFiltraProdutoPrecoAlterado"));
    setWindowTitle(QStringLiteral("Preços Alterados"));

    const auto &regional = platform::RegionalSettings::current();
    // Each date field starts with a date in the regional format and reports its keys to
    // eventFilter.
    const auto dateField = [this, &regional](const QString &name, const QDate &date) {
        auto *field = newDateEntry(name, this);
        field->setText(regional.formatDate(date));
        field->installEventFilter(this);
        return field;
    };
    const QDate today = platform::terminalToday();
    const QDate firstDay(today.year(), today.month(), 1);
    m_edDtIni = dateField(QStringLiteral("edDtIni"), firstDay);
    // Adding a month to the 1st and going back a day gives the month's last day whatever its
    // length. In a non-leap February the period is the 1st to the 28th.
    m_edDtFin = dateField(QStringLiteral("edDtFin"), firstDay.addMonths(1).addDays(-1));

    auto *period = new QGroupBox(QStringLiteral("Período"), this);
    auto *fields = new QFormLayout(period);
    fields->addRow(QStringLiteral("Inicial"), m_edDtIni);
    fields->addRow(QStringLiteral("Final"), m_edDtFin);

    m_btConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    m_btConfirmar->setObjectName(QStringLiteral("btConfirmar"));
    m_btConfirmar->setDefault(true);
    auto *btSai = new QPushButton(QStringLiteral("Sair"), this);
    btSai->setObjectName(QStringLiteral("btSai"));
    btSai->setToolTip(QStringLiteral("Sair"));
    btSai->setAutoDefault(false);
    connect(m_btConfirmar, &QPushButton::clicked, this, &TfrmFiltraProdutoPrecoAlterado::btConfirmarClick);
    connect(btSai, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btConfirmar);
    buttons->addWidget(btSai);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(period);
    layout->addLayout(buttons);
}

QString TfrmFiltraProdutoPrecoAlterado::priceText(const QSqlRecord &product)
{
    // A price that sqlNumber cannot read is written as 0. The result has no space after R$, for
    // example "R$12,50".
    const double price = sqlNumber(product.value(QStringLiteral("VLR_PRECO"))).value_or(0);
    return QStringLiteral("R$") + platform::RegionalSettings::current().formatFixed(price, 2);
}

void TfrmFiltraProdutoPrecoAlterado::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The start date takes the focus each time the dialog is shown.
    m_edDtIni->setFocus();
}

bool TfrmFiltraProdutoPrecoAlterado::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            (watched == m_edDtIni ? static_cast<QWidget *>(m_edDtFin) : m_btConfirmar)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmFiltraProdutoPrecoAlterado::btConfirmarClick()
{
    // The start date is checked first. An invalid date puts the focus back on its field and stops
    // before any query.
    const QDate from = typedDate(m_edDtIni);
    if (!from.isValid()) {
        m_edDtIni->setFocus();
        platform::showMessage(QStringLiteral("Data inicial Inválida!"));
        return;
    }
    const QDate to = typedDate(m_edDtFin);
    if (!to.isValid()) {
        m_edDtFin->setFocus();
        platform::showMessage(QStringLiteral("Data final Inválida!"));
        return;
    }

    QSqlQuery query = m_dm.prepare(qrProdutoAlterado);
    // Both bounds are bound as midnight of their day through the server connection's date
    // conversion.
    query.bindValue(QStringLiteral(":dtIni"), m_dm.dateValue(DbConnection::Server, from.startOfDay()));
    query.bindValue(QStringLiteral(":dtFin"), m_dm.dateValue(DbConnection::Server, to.startOfDay()));
    if (!query.exec()) {
        // On a query failure the database message is shown and the dialog stays open.
        platform::showMessage(databaseFailureMessage(query), platform::MessageIcon::Error);
        return;
    }
    int appended = 0;
    while (query.next()) {
        // The target's filter is asked for each row, so rows it rejects are skipped and not
        // counted.
        if (!product_query::passes(m_target.changedPricesFilter(), query.record()))
            continue;
        m_target.appendChangedPrice(query.record());
        ++appended;
    }
    if (appended == 0) {
        // When nothing passed, changedPricesAppended is not called and the dialog stays open for
        // another period.
        platform::showMessage(QStringLiteral("Não foram encontrados registros neste período!"));
        return;
    }
    m_target.changedPricesAppended();
    accept();
}
