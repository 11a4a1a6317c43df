/*
 * Turns the text typed or scanned into the code field into an internal product code. The lookups
 * run in a fixed order: internal code, scale label, barcode, supplier reference, linked barcode
 * and package barcode, each only while no row has been found. Any database failure ends the search
 * with nullopt. Finding nothing shows a message and returns a result with code 0. Scale labels and
 * package barcodes also yield a read quantity.
 */
#include "ProductResolution.h"

#include "core/MyRound.h"
#include "core/SqlStatement.h"
#include "core/TDMSqls.h"
#include "platform/Messages.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The same text on both backends; the typed text is always a bound parameter.
struct SameText : SqlStatement {
    SameText(const char *name, const char *text)
        : SqlStatement(QString::fromLatin1(name), DbConnection::Server, QString::fromLatin1(text), QString::fromLatin1(text))
    {
    }
};

const SameText sqlLocalizaCodigo{
    "LocalizaProduto codigo",
    "SELECT * FROM PRODUTO WHERE CHK_ATIVO='T' AND COD_LOJA = :piLoja and UPPER(COD_PROD) = :psTexto"};
const SameText sqlLocalizaBalanca{"LocalizaProduto balanca",
                                  "SELECT * FROM PRODUTO WHERE CHK_ATIVO='T' AND COD_LOJA = :piLoja and COD_PROD = :piCod"};
const SameText sqlLocalizaBarras{"LocalizaProduto barras",
                                 "SELECT * FROM PRODUTO WHERE CHK_ATIVO='T' AND COD_LOJA = :piLoja and CODIGO_BARRAS = :psTexto"};
const SameText sqlLocalizaReferencia{
    "LocalizaProduto referencia",
    "SELECT * FROM PRODUTO WHERE CHK_ATIVO='T' AND COD_LOJA = :piLoja and REFERENCIA_FORN = :psTexto"};
const SameText sqlLocalizaVinculada{"LocalizaProduto vinculada",
                                    "SELECT * FROM BARRAS_VINCULADA WHERE COD_LOJA = :piLoja and CODIGO_BARRAS = :psTexto"};
const SameText sqlLocalizaEmbalagem{
    "LocalizaProduto embalagem",
    "SELECT * FROM PRODUTO WHERE CHK_ATIVO='T' AND COD_LOJA = :piLoja and BARRAS_EMBALAGEM = :psTexto"};

bool allDigits(const QString &text)
{
    // Empty text is not all digits, so an empty label slice fails the scale check.
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// One step: the first row found, an empty record when none, nullopt when the database failed.
std::optional<QSqlRecord> firstRow(TDMSqls &dm, const SqlStatement &statement, int codLoja, const QVariant &value)
{
    QSqlQuery query = dm.prepare(statement);
    query.bindValue(QStringLiteral(":piLoja"), codLoja);
    // The parameter follows the value's type: an int binds :piCod, which only the scale lookup
    // passes, and anything else binds :psTexto.
    query.bindValue(value.typeId() == QMetaType::Int ? QStringLiteral(":piCod") : QStringLiteral(":psTexto"), value);
    if (!query.exec())
        return std::nullopt;
    return query.next() ? query.record() : QSqlRecord();
}

int codProdOf(const QSqlRecord &row) { return row.value(QStringLiteral("COD_PROD")).toInt(); }

} // namespace

std::optional<ResolvedProduct> LocalizaProduto(TDMSqls &dm, const ResolutionSettings &settings, const QString &text)
{
    // Empty text returns a default result without any query or message.
    ResolvedProduct result;
    if (text.isEmpty())
        return result;
    const auto size = text.size();
    const bool reference = text.startsWith(QLatin1Char('R'));
    const bool scaleStart = text.startsWith(QLatin1Char('2'));
    QSqlRecord found;
    // run keeps the last row in found, even an empty record, and is false only when the database
    // failed.
    const auto run = [&](const SqlStatement &statement, const QVariant &value) {
        const auto row = firstRow(dm, statement, settings.codLoja, value);
        if (row)
            found = *row;
        return row.has_value();
    };

    // Texts of up to 7 characters that do not start with R are first tried as an internal code.
    if (size <= 7 && !reference && !run(sqlLocalizaCodigo, text))
        return std::nullopt;

    const int n = settings.codBal;
    const QString labelCode = text.mid(1, n);
    // With codBal 5 and text "2123450012345", labelCode is "12345" and labelAmount is "001234",
    // giving an amount of 12.34; the last character is not used.
    const QString labelAmount = text.mid(n + 1, 11 - n);
    if (found.isEmpty() && size == 13 && scaleStart && n > 0 && n < 11 && allDigits(labelCode) && allDigits(labelAmount)) {
        const double amount = labelAmount.toLongLong() / 100.0;
        if (settings.scaleLabel == ScaleLabelValue::Quantity)
            result.qtdeLida = amount;
        if (!run(sqlLocalizaBalanca, labelCode.toInt()))
            return std::nullopt;
        if (!found.isEmpty() && settings.scaleLabel == ScaleLabelValue::PriceOfQuantity) {
            const double price = found.value(QStringLiteral("VLR_PRECO")).toDouble();
            // A label of a product without a price cannot be turned into a quantity.
            if (price <= 0)
                return std::nullopt;
            // With an amount of 12.34 and a price of 4.00 the quotient 3.085 is passed through
            // MyRound with 4 and then with 3.
            result.qtdeLida = MyRound(3, false, MyRound(4, false, amount / price));
        }
    }
    // Only texts over 6 characters starting with neither 2 nor R are tried as barcodes, so a label
    // starting with 2 that the scale step missed goes on to the linked barcodes.
    if (found.isEmpty() && size > 6 && !scaleStart && !reference && !run(sqlLocalizaBarras, text))
        return std::nullopt;
    if (found.isEmpty() && reference && !run(sqlLocalizaReferencia, text))
        return std::nullopt;
    if (found.isEmpty() && !reference && !run(sqlLocalizaVinculada, text))
        return std::nullopt;
    if (found.isEmpty()) {
        if (!run(sqlLocalizaEmbalagem, text))
            return std::nullopt;
        const double factor = found.value(QStringLiteral("VLR_FATOR_CONV_COMPRA")).toDouble();
        // A factor of zero or less keeps any quantity already taken from a scale label.
        if (!found.isEmpty() && factor > 0)
            result.qtdeLida = factor;
    }
    if (found.isEmpty()) {
        platform::showMessage(QStringLiteral("Informação.!\nNenhum registro encontrado com [ %1 ]").arg(text));
        // Code 0 with a message tells callers that nothing was found, as opposed to nullopt for a
        // database failure.
        return ResolvedProduct{};
    }
    result.codProd = codProdOf(found);
    return result;
}
