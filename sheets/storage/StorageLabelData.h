#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// The rows of the storage label screen's three in-memory tables.
namespace storage {

struct Order {
    int NUMERO = 0;
    QDateTime DATA_LANCAMENTO;
    QString HORA;
    QString NOME;
    QString FLG_STATUS;
    QString CHK_PEDIDO_CONCLUIDO; // "T": its items are included
    QDateTime DATA_PRODUCAO;
    int COD_RESPONSAVEL = 0;
};

struct Item {
    double VLR_PRECO = 0;
    int NUM_PEDIDO = 0;
    int COD_PROD = 0;
    QString DESCRICAO;
    QString CHK_SELECT;
    QString FLG_UNIDADE;
    int LOTE = 0;
    QString CODIGO_BARRAS;
    QString OBS_ETQ; // at most 30 characters
};

struct Label {
    std::optional<double> VLR_PRECO;
    int NUM_PEDIDO = 0;
    int COD_PROD = 0;
    QString DESCRICAO;
    QString CHK_SELECT; // "T": selected for printing
    QString FLG_UNIDADE;
    int LOTE = 0;
    std::optional<int> QTDE_UN;
    std::optional<double> QTDE_KG;
    QDate VALIDADE;
    std::optional<int> QTDE_IMP;
    QString CODIGO_BARRAS;
    QString OBS_ETQ;
};

constexpr int kItemObservationLength = 30;
constexpr int kLabelObservationLength = 300;

} // namespace storage
