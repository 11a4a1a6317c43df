/*
 * Moves checkout sales into the local stock journal inside one write transaction on the Comandas
 * connection. A first statement finds the start of the window, an insert adds the exits and
 * reversing entries not yet journaled since that start, and an update flags the items that now
 * have a journal row. runSalesSynchronization does one such run on whatever TDMSqls it is given.
 * SalesSynchronization calls it either on a worker thread when tmInv fires, or directly on the
 * caller's thread through tmInvTimer. The timer is stopped while a run is under way and started
 * again when it ends. m_worker is set from a worker's start until its finished handler runs, which
 * keeps two timer runs from overlapping.
 */
#include "SalesSynchronization.h"

#include "WriteTransaction.h"
#include "core/DatabaseFailure.h"
#include "core/TDMSqls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

#include <QSqlQuery>
#include <QThread>
#include <QTimer>

namespace {

// Window start: the earlier of the first count of the newest lot and seven days ago on the
// server; NULL before the first count ever recorded, or when the newest lot has no count.
const SqlStatement adMovVendaJanela{
    QStringLiteral("adMovVendaJanela"), DbConnection::Comandas,
    QStringLiteral("select case when exists (select top 1 1 from PRODUTO_MOVIMENTACAO_LOCAL where FLG_TIPO_MOV = 'I')\n"
                   " then (select top 1 data from (select min(data) as data from PRODUTO_MOVIMENTACAO_LOCAL\n"
                   "                               where FLG_TIPO_MOV = 'I'\n"
                   "                                 and lote_inv = (select max(lote_inv) from PRODUTO_MOVIMENTACAO_LOCAL)\n"
                   "                               union select (getdate() - 7) as data) as w order by data)\n"
                   " end as JANELA"),
    QStringLiteral("select case when exists (select 1 from PRODUTO_MOVIMENTACAO_LOCAL where FLG_TIPO_MOV = 'I')\n"
                   " then (select data from (select min(DATA) as data from PRODUTO_MOVIMENTACAO_LOCAL\n"
                   "                         where FLG_TIPO_MOV = 'I'\n"
                   "                           and LOTE_INV = (select max(LOTE_INV) from PRODUTO_MOVIMENTACAO_LOCAL)\n"
                   "                         union select datetime(GETDATE(), '-7 days') as data) order by data limit 1)\n"
                   " end as JANELA")};

// Exits for the items not carried yet, entries for the cancelled ones not reversed yet; the
// time of the sale itself on both. The not-exists tests hold their key ranges until the
// commit, so that a second terminal waits and then finds these rows.
const SqlStatement adMovVenda{
    QStringLiteral("adMovVenda"), DbConnection::Comandas,
    QStringLiteral(
        "insert into PRODUTO_MOVIMENTACAO_LOCAL (DATA, COD_ESTOQUE, COD_PROD, QUANTIDADE, FLG_TIPO_MOV, ORIGEM_TELA,\n"
        "                                        DOCUMENTO_NOTA, DOCUMENTO_ITEM, ORIGEM_TABELA)\n"
        "select vi.DATA_SAIDA + cast(convert(time, vi.HORA_SAIDA, 108) as datetime), 1, vi.COD_PROD, vi.QTDE_SAIDA, 'S',\n"
        "       'CXA_VENDA', vi.COD_VND_NOTA, vi.COD_VND_ITEM, 2\n"
        "from VND_ITEM as vi inner join PRODUTO as p on vi.cod_prod = p.cod_prod\n"
        "     inner join departamento d on p.cod_depart = d.cod_depart\n"
        "where d.CHK_ESTOQUE_LOCAL = 'T' and ISNULL(vi.CHK_ESTOQUE_LOCAL, 'F') = 'F' and vi.data_saida >= :pdJanela\n"
        "  and not exists (select 1 from PRODUTO_MOVIMENTACAO_LOCAL with (updlock, holdlock)\n"
        "                  where DOCUMENTO_ITEM = vi.cod_vnd_item and origem_tabela = 2 and flg_tipo_mov = 'S')\n"
        "union all\n"
        "select vi.DATA_SAIDA + cast(convert(time, vi.HORA_SAIDA, 108) as datetime), 1, vi.COD_PROD, vi.QTDE_SAIDA, 'E',\n"
        "       'CXA_VENDA', vi.COD_VND_NOTA, vi.COD_VND_ITEM, 2\n"
        "from VND_ITEM as vi inner join PRODUTO as p on vi.cod_prod = p.cod_prod\n"
        "     inner join departamento d on p.cod_depart = d.cod_depart\n"
        "     inner join VND_NOTA as vn on vn.COD_VND_NOTA = vi.COD_VND_NOTA\n"
        "where d.CHK_ESTOQUE_LOCAL = 'T' and vi.data_saida >= :pdJanela\n"
        "  and ((vn.CHK_CUPOM_EXCLUIDO = 'T') or (vi.CHK_EXCLUIDO = 'T'))\n"
        "  and not exists (select 1 from PRODUTO_MOVIMENTACAO_LOCAL with (updlock, holdlock)\n"
        "                  where DOCUMENTO_ITEM = vi.cod_vnd_item and origem_tabela = 2 and flg_tipo_mov = 'E')"),
    // The cancelled items are found through their own indexes (cancelled items, cancelled
    // receipts, the latter kept as the outer loop by CROSS JOIN), and those already reversed
    // are dropped there, index against index, before any item, product or department is read:
    // a run with nothing new touches only indexes.
    QStringLiteral(
        "INSERT INTO PRODUTO_MOVIMENTACAO_LOCAL (DATA, COD_ESTOQUE, COD_PROD, QUANTIDADE, FLG_TIPO_MOV, ORIGEM_TELA,\n"
        "                                        DOCUMENTO_NOTA, DOCUMENTO_ITEM, ORIGEM_TABELA)\n"
        "SELECT date(vi.DATA_SAIDA) || ' ' || time(vi.HORA_SAIDA), 1, vi.COD_PROD, vi.QTDE_SAIDA, 'S', 'CXA_VENDA',\n"
        "       vi.COD_VND_NOTA, vi.COD_VND_ITEM, 2\n"
        "FROM VND_ITEM AS vi INNER JOIN PRODUTO AS p ON vi.COD_PROD = p.COD_PROD\n"
        "     INNER JOIN DEPARTAMENTO AS d ON p.COD_DEPART = d.COD_DEPART\n"
        "WHERE d.CHK_ESTOQUE_LOCAL = 'T' AND ifnull(vi.CHK_ESTOQUE_LOCAL, 'F') = 'F' AND vi.DATA_SAIDA >= :pdJanela\n"
        "  AND NOT EXISTS (SELECT 1 FROM PRODUTO_MOVIMENTACAO_LOCAL\n"
        "                  WHERE DOCUMENTO_ITEM = vi.COD_VND_ITEM AND ORIGEM_TABELA = 2 AND FLG_TIPO_MOV = 'S')\n"
        "UNION ALL\n"
        "SELECT date(vi.DATA_SAIDA) || ' ' || time(vi.HORA_SAIDA), 1, vi.COD_PROD, vi.QTDE_SAIDA, 'E', 'CXA_VENDA',\n"
        "       vi.COD_VND_NOTA, vi.COD_VND_ITEM, 2\n"
        "FROM VND_ITEM AS vi INNER JOIN PRODUTO AS p ON vi.COD_PROD = p.COD_PROD\n"
        "     INNER JOIN DEPARTAMENTO AS d ON p.COD_DEPART = d.COD_DEPART\n"
        "WHERE vi.COD_VND_ITEM IN (SELECT c.COD_VND_ITEM FROM VND_ITEM AS c WHERE c.CHK_EXCLUIDO = 'T' AND c.DATA_SAIDA >= :pdJanela\n"
        "                            AND NOT EXISTS (SELECT 1 FROM PRODUTO_MOVIMENTACAO_LOCAL WHERE DOCUMENTO_ITEM = c.COD_VND_ITEM\n"
        "                                            AND ORIGEM_TABELA = 2 AND FLG_TIPO_MOV = 'E')\n"
        "                          UNION\n"
        "                          SELECT i.COD_VND_ITEM FROM VND_NOTA AS n CROSS JOIN VND_ITEM AS i ON i.COD_VND_NOTA = n.COD_VND_NOTA\n"
        "                          WHERE n.CHK_CUPOM_EXCLUIDO = 'T' AND i.DATA_SAIDA >= :pdJanela\n"
        "                            AND NOT EXISTS (SELECT 1 FROM PRODUTO_MOVIMENTACAO_LOCAL WHERE DOCUMENTO_ITEM = i.COD_VND_ITEM\n"
        "                                            AND ORIGEM_TABELA = 2 AND FLG_TIPO_MOV = 'E'))\n"
        "  AND d.CHK_ESTOQUE_LOCAL = 'T'")};

// Sets the flag on every item in the window that has any journal row from the sales table, whether
// exit or entry. The insert's first branch skips flagged items, but its second branch ignores the
// flag, so a flagged item that is cancelled later still gets its reversing entry.
const SqlStatement adMovVendaMarca{
    QStringLiteral("adMovVendaMarca"), DbConnection::Comandas,
    QStringLiteral("update vnd_item set CHK_ESTOQUE_LOCAL = 'T'\n"
                   "where ISNULL(CHK_ESTOQUE_LOCAL, 'F') = 'F' and data_saida >= :pdJanela\n"
                   "  and exists (select 1 from PRODUTO_MOVIMENTACAO_LOCAL where DOCUMENTO_ITEM = cod_vnd_item and origem_tabela = 2)"),
    QStringLiteral("UPDATE VND_ITEM SET CHK_ESTOQUE_LOCAL = 'T'\n"
                   "WHERE ifnull(CHK_ESTOQUE_LOCAL, 'F') = 'F' AND DATA_SAIDA >= :pdJanela\n"
                   "  AND EXISTS (SELECT 1 FROM PRODUTO_MOVIMENTACAO_LOCAL\n"
                   "              WHERE DOCUMENTO_ITEM = VND_ITEM.COD_VND_ITEM AND ORIGEM_TABELA = 2)")};

} // namespace

bool runSalesSynchronization(TDMSqls &dm, QString *error)
{
    // Every failure path returns through this. The text reaches the caller only when a pointer was
    // given, and the result is always false.
    const auto failed = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    WriteTransaction transaction(dm, DbConnection::Comandas);
    if (!transaction.begin())
        return failed(transaction.lastError());
    QSqlQuery window = dm.prepare(adMovVendaJanela);
    // The window statement has no FROM at its top level, so it yields one row even on an empty
    // journal; no row here means the read itself failed.
    if (!window.exec() || !window.next())
        return failed(databaseFailureMessage(window));
    const QVariant start = window.value(0);
    // Releases the window result before the insert and the update run on the same connection.
    window.finish();
    // A NULL start means there is no count to measure from, so nothing is carried and the
    // transaction is committed empty. Example: if the newest lot was first counted ten days ago,
    // the start is ten days ago; if it was first counted yesterday, the start is seven days ago,
    // the earlier of the two.
    if (!start.isNull()) {
        // The insert must run first. The update flags only items that already have a journal row,
        // so in the other order the items carried in this run would stay unflagged until the next
        // run.
        for (const SqlStatement *statement : {&adMovVenda, &adMovVendaMarca}) {
            QSqlQuery query = dm.prepare(*statement);
            // The start is bound exactly as read, so the insert and the update work on the same
            // window.
            query.bindValue(QStringLiteral(":pdJanela"), start);
            if (!query.exec())
                return failed(databaseFailureMessage(query));
        }
    }
    // The || calls failed only when the commit reports an error; a commit that succeeds returns
    // true directly.
    return transaction.commit() || failed(transaction.lastError());
}

SalesSynchronization::SalesSynchronization(TDMSqls &dm, QTimer &tmInv)
    : QObject(&tmInv)
    , m_dm(dm)
    , m_tmInv(tmInv)
{
    // Each timeout of the timer goes to timerFired.
    connect(&m_tmInv, &QTimer::timeout, this, &SalesSynchronization::timerFired);
}

// A QThread must not be destroyed while it is still running, so a run in progress is awaited
// before the worker is deleted.
SalesSynchronization::~SalesSynchronization()
{
    waitForWorker();
    delete m_worker;
}

// Blocks the calling thread until a worker's run has returned; does nothing when no worker exists.
void SalesSynchronization::waitForWorker()
{
    if (m_worker)
        m_worker->wait();
}

// Stopping the timer first keeps a tick from starting a worker during this run, and the wait keeps
// a worker's run from overlapping it. The run uses the data module's connection on the caller's
// thread, and the timer is restarted whatever the result. After the wait, the worker's finished
// handler is still queued: it runs later, starts the timer again and shows any error from that
// run.
bool SalesSynchronization::tmInvTimer(QString *error)
{
    m_tmInv.stop();
    waitForWorker();
    emit runStarted(platform::terminalNow());
    const bool ok = runSalesSynchronization(m_dm, error);
    m_tmInv.start();
    return ok;
}

void SalesSynchronization::timerFired()
{
    // Stopped at once so that no tick arrives during the run; the finished handler starts it
    // again. m_worker stays set until that handler runs. So a tick that arrives between a worker's
    // end and its handler, after tmInvTimer has restarted the timer, returns here with the timer
    // stopped, and the handler restarts it.
    m_tmInv.stop();
    if (m_worker)
        return;
    emit runStarted(platform::terminalNow());
    // A new string for each run. The worker's lambda owns a copy of the pointer and writes the
    // error there, and the handler reads it only after the thread has finished.
    m_workerError = std::make_shared<QString>();
    // The worker is handed its own TDMSqls, own, to run on. A failure that comes with no text gets
    // a fixed message, so an empty string in the handler always means success.
    m_worker = m_dm.workerThread([error = m_workerError](TDMSqls &own) {
        if (!runSalesSynchronization(own, error.get()) && error->isEmpty())
            *error = QStringLiteral("Falha na sincronização de vendas.");
    });
    // Connected with this as context, so the handler runs on this object's thread after the worker
    // has finished. deleteLater is used because the thread object is still emitting finished when
    // the handler runs. Clearing m_worker lets the next tick start a new run.
    connect(m_worker, &QThread::finished, this, [this] {
        m_worker->deleteLater();
        m_worker = nullptr;
        // Restarted only here, so the next tick comes a full interval after the run has ended.
        m_tmInv.start();
        if (!m_workerError->isEmpty())
            platform::showMessage(*m_workerError, platform::MessageIcon::Error);
    });
    // Started after the connect, so finished can never arrive before its handler is attached.
    m_worker->start();
}
