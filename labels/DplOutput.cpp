/*
 * Builds DPL label jobs as PrinterJob writes, one write per printed label, without sending
 * anything. Each record is a text converted to Windows-1252 and ended by a carriage return; a
 * label opens with kLabelStart and kDotSize and is closed by kPrint. Layout settings used as
 * positions or sizes are first rewritten as zero-padded whole numbers, so each takes a fixed width
 * in its record. Gondola labels take their positions from the layout and mark each product after
 * its label; product labels are laid three across; production labels repeat a fixed frame.
 */
#include "DplOutput.h"

#include "platform/Windows1252.h"

#include <optional>

namespace {

const QByteArray kStx("\x02");
const QByteArray kFormStop = kStx + "f340\r";
const QByteArray kSystemJ = kStx + "j\r";
const QByteArray kLabelStart = kStx + "L\r";
const QByteArray kDotSize = "D11\r";
const QByteArray kPrint = "E";

QByteArray record(const QString &text) { return platform::toWindows1252(text) + '\r'; }

// Whitespace counts as blank, so a setting of only spaces switches its element off.
bool blank(const QString &value) { return value.trimmed().isEmpty(); }

// A whole number written with leading zeros; nullopt when the value is not one.
std::optional<QString> zeroPadded(const QString &value, int digits)
{
    bool ok = false;
    // Surrounding spaces are ignored, so " 35 " is read as 35.
    const qlonglong number = value.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // The sign goes in front of the padding: -12 with 4 digits gives "-0012" and 7 gives "0007"; a
    // longer number such as 12345 is kept whole, not cut.
    const QString padded = QString::number(number < 0 ? -number : number).rightJustified(digits, QLatin1Char('0'));
    return number < 0 ? QLatin1Char('-') + padded : padded;
}

// Rewrites the non-blank values of the keys with leading zeros; the first value that is
// not a whole number is the error.
bool padKeys(LabelLayout &layout, const QStringList &keys, int digits, QString *error)
{
    // Keys are handled in list order, so the error names the first bad value in that order; both
    // callers here pass a copy of the layout, so earlier rewrites do not leak out.
    for (const QString &key : keys) {
        const QString value = layout.value(key);
        // Blank values stay blank, so the on() checks still see their element as switched off.
        if (blank(value))
            continue;
        const auto padded = zeroPadded(value, digits);
        if (!padded) {
            *error = invalidValueMessage(value);
            return false;
        }
        layout.insert(key, *padded);
    }
    return true;
}

// Row and column keys of the gondola elements, padded to four digits.
const QStringList kGondolaPositions = {
    QStringLiteral("LinhaCodProduto"), QStringLiteral("ColunaCodProduto"),
    QStringLiteral("LinhaDes"), QStringLiteral("ColunaDes"),
    QStringLiteral("LinhaUnidade"), QStringLiteral("ColunaUnidade"),
    QStringLiteral("LinhaPre"), QStringLiteral("ColunaPre"),
    QStringLiteral("LinhaDescPrecoCheio"), QStringLiteral("ColunaDescPrecoCheio"),
    QStringLiteral("LinhaTextoPromocao"), QStringLiteral("ColunaTextoPromocao"),
    QStringLiteral("LinhaBar"), QStringLiteral("ColunaBar"),
    QStringLiteral("LinhaEmp"), QStringLiteral("ColunaEmp"),
    QStringLiteral("LinhaObsBar"), QStringLiteral("ColunaObsBar"),
    QStringLiteral("LinhaQdrBar"), QStringLiteral("ColunaQdrBar"),
    QStringLiteral("LinhaQdrPco"), QStringLiteral("ColunaQdrPco"),
};
// Box width and height keys, padded to three digits.
const QStringList kGondolaBoxSizes = {
    QStringLiteral("LargQdrBar"), QStringLiteral("AltQdrBar"),
    QStringLiteral("LargQdrPco"), QStringLiteral("AltQdrPco"),
};

} // namespace

PrinterJob dplGondolaLabels(const GondolaPrint &print, const LabelLayout &settings)
{
    PrinterJob job;
    // An empty list gives an empty job with no error and no bytes, not even the form stop.
    if (print.labels.isEmpty())
        return job;

    LabelLayout layout = settings;
    // Padding runs once on the copy before anything is written, so a bad setting yields a job
    // holding only the error.
    if (!padKeys(layout, kGondolaPositions, 4, &job.error) || !padKeys(layout, kGondolaBoxSizes, 3, &job.error))
        return job;
    // at reads a layout value by key; on treats an element as enabled whenever its row key is not
    // blank.
    const auto at = [&layout](const char *key) { return layout.value(QLatin1String(key)); };
    const auto on = [&at](const char *key) { return !blank(at(key)); };
    // A text record is '1', the font setting, the given fixed string, the padded row and column,
    // then the value.
    const auto text = [&at](const char *font, const char *size, const char *row, const char *column, const QString &value) {
        return record(QLatin1Char('1') + at(font) + QLatin1String(size) + at(row) + at(column) + value);
    };
    // A box record holds the padded row and column, 'B' and the three-digit width and height
    // between fixed strings.
    const auto box = [&at](const char *row, const char *column, const char *width, const char *height) {
        return record(QStringLiteral("1X11000") + at(row) + at(column) + QLatin1Char('B') + at(width) + at(height)
                      + QStringLiteral("001002"));
    };

    // The form stop is sent once, ahead of all gondola labels.
    job.write(kFormStop);
    for (const QStringList &label : print.labels) {
        const auto cell = [&label](GondolaPrint::Column column) { return GondolaPrint::cell(label, column); };
        QString unit = cell(GondolaPrint::Unit);
        std::optional<QString> price = cell(GondolaPrint::Price);
        // With per100g on, a product whose unit reads KG shows " 100g " and a tenth of its price;
        // a price that cannot be parsed becomes nullopt here and ends the job below.
        if (print.per100g && soldByKilo(label)) {
            unit = QStringLiteral(" 100g ");
            price = pricePer100g(*price);
        }
        // moneyIn8 right-aligns the amount in eight characters; the error message quotes the
        // original price cell, not the converted text.
        if (price)
            price = moneyIn8(*price);
        if (!price) {
            job.error = invalidValueMessage(cell(GondolaPrint::Price));
            return job;
        }
        // When the unit price text is off, a single space takes its place, so its record is still
        // written if its row is set.
        const QString unitPriceText = print.showUnitPriceText ? cell(GondolaPrint::UnitPriceText) : QStringLiteral(" ");
        const QString promotionText = cell(GondolaPrint::PromotionText);
        const QString barcode = cell(GondolaPrint::Barcode);

        QByteArray bytes = kLabelStart + kDotSize;
        if (on("LinhaCodProduto"))
            bytes += text("FonteCodProduto", "11008", "LinhaCodProduto", "ColunaCodProduto", cell(GondolaPrint::ProductCode));
        // Descriptions are cut to 39 characters.
        if (on("LinhaDes"))
            bytes += text("FonteDes", "11008", "LinhaDes", "ColunaDes", cell(GondolaPrint::Description).left(39));
        if (on("LinhaUnidade"))
            bytes += text("FonteUnidade", "11008", "LinhaUnidade", "ColunaUnidade", unit);
        if (on("LinhaPre"))
            bytes += text("FontePre", "11008", "LinhaPre", "ColunaPre", *price);
        if (on("LinhaDescPrecoCheio"))
            bytes += text("FonteDescPrecoCheio", "11008", "LinhaDescPrecoCheio", "ColunaDescPrecoCheio", unitPriceText);
        // The promotion text is the only element also skipped when its value is blank.
        if (on("LinhaTextoPromocao") && !blank(promotionText))
            bytes += text("FonteTextoPromocao", "11008", "LinhaTextoPromocao", "ColunaTextoPromocao", promotionText);
        if (on("LinhaBar")) {
            // The font key carries the last two digits of the bar height.
            const QString type = barcode.size() <= 8 ? QStringLiteral("1G620") : QStringLiteral("1F620");
            // Codes of up to 8 characters take the first type string, longer ones the second.
            bytes += record(type + at("FonteBar") + at("LinhaBar") + at("ColunaBar") + barcode);
        }
        if (on("LinhaEmp"))
            bytes += text("FonteEmp", "11000", "LinhaEmp", "ColunaEmp", print.storeName);
        if (on("LinhaObsBar"))
            bytes += text("FonteObsBar", "11008", "LinhaObsBar", "ColunaObsBar", at("ObsBar"));
        if (on("LinhaQdrBar"))
            bytes += box("LinhaQdrBar", "ColunaQdrBar", "LargQdrBar", "AltQdrBar");
        if (on("LinhaQdrPco"))
            bytes += box("LinhaQdrPco", "ColunaQdrPco", "LargQdrPco", "AltQdrPco");
        // Each label is its own write followed by its product's mark, so every mark follows the
        // bytes of its label and a later price error leaves earlier labels and marks in the job.
        job.write(bytes + kPrint);
        job.markPrinted(cell(GondolaPrint::ProductCode));
    }
    return job;
}

PrinterJob dplProductLabels(const QList<QStringList> &labels, const QString &storeName, const LabelLayout &settings)
{
    PrinterJob job;
    LabelLayout layout = settings;
    const QList<std::pair<QString, QString>> defaults = {
        {QStringLiteral("LinhaDes"), QStringLiteral("0080")},
        {QStringLiteral("LinhaBar"), QStringLiteral("0030")},
        {QStringLiteral("LinhaEmp"), QStringLiteral("0010")},
        {QStringLiteral("LinhaReferencia"), QStringLiteral("0015")},
    };
    // Missing rows get the defaults; a value under four characters is padded, so "80" becomes
    // "0080", while four or more characters are used unchecked. Only these four keys are touched.
    for (const auto &[key, value] : defaults) {
        if (blank(layout.value(key)))
            layout.insert(key, value);
        if (layout.value(key).trimmed().size() < 4 && !padKeys(layout, {key}, 4, &job.error))
            return job;
    }

    // A missing or unreadable Margem counts as zero.
    bool marginOk = false;
    const int margin = layout.value(QStringLiteral("Margem")).trimmed().toInt(&marginOk);
    const QString row = layout.value(QStringLiteral("LinhaEmp"));
    QByteArray bytes = kLabelStart + kDotSize;
    // Labels are grouped in threes into one print: after the third of a row, the bytes are written
    // with kPrint and a new label start is begun.
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const qsizetype across = i % 3;
        // Columns step 130 from the margin: with Margem 10 the three labels of a row start at
        // "0014", "0144" and "0274".
        const QString column = QString::number((marginOk ? margin : 0) + 130 * across + 4).rightJustified(4, QLatin1Char('0'));
        const QStringList &label = labels.at(i);
        // Each label gets the store name, the barcode from its first cell and the description from
        // its second cut to 19 characters; QList::value gives an empty string for a missing cell.
        bytes += record(QStringLiteral("1211000") + row + column + storeName);
        bytes += record(QStringLiteral("1F62040") + layout.value(QStringLiteral("LinhaBar")) + column + label.value(0));
        bytes += record(QStringLiteral("1211000") + layout.value(QStringLiteral("LinhaDes")) + column + label.value(1).left(19));
        if (across == 2) {
            job.write(bytes + kPrint);
            bytes = kLabelStart + kDotSize;
        }
    }
    // A full last row is already printed; no label is left open after it.
    if (labels.isEmpty() || labels.size() % 3 != 0)
        job.write(bytes + kPrint);
    return job;
}

PrinterJob dplProductionLabels(qsizetype labelCount, const LabelLayout &layout)
{
    static const QList<QStringList> frameLines = {
        {QStringLiteral("Linha_Horizontal_1"), QStringLiteral("ColunaHorizontal_1"), QStringLiteral("LarguraHorizontal_1"), QStringLiteral("AlturaHorizontal_1")},
        {QStringLiteral("LinhaHorizontal_2"), QStringLiteral("ColunaHorizontal_2"), QStringLiteral("LarguraHorizontal_2"), QStringLiteral("AlturaHorizontal_2")},
        {QStringLiteral("LinhaHorizontal_3"), QStringLiteral("ColunaHorizontal_3"), QStringLiteral("LarguraHorizontal_3"), QStringLiteral("AlturaHorizontal_3")},
        {QStringLiteral("LinhaHorizontal_4"), QStringLiteral("ColunaHorizontal_4"), QStringLiteral("LarguraHorizontal_4"), QStringLiteral("AlturaHorizontal_4")},
        {QStringLiteral("LinhaVerticalEsq_1"), QStringLiteral("ColunaVerticalEsq_1"), QStringLiteral("LarguraVerticalEsq_1"), QStringLiteral("AlturaVerticalEsq_1")},
        {QStringLiteral("LinhaVerticalDir_3"), QStringLiteral("ColunaVerticalDir_3"), QStringLiteral("LarguraVerticalDir_3"), QStringLiteral("AlturaVerticalDir_3")},
    };
    static const QStringList nutritionFrame = {
        QStringLiteral("1X1100000970187L001089"),
        QStringLiteral("1X1100000970127L001089"),
        QStringLiteral("121100802130079Pao Carioquinha"),
        QStringLiteral("111100802030079Informacao Nutricional"),
        QStringLiteral("101100800900020* Valores Diarios de referencia com base em uma dieta de calorias."),
        QStringLiteral("111100801900030Porcao de 100g 0 e 1/2 Bife(s)"),
        QStringLiteral("111100801770199VDR%"),
        QStringLiteral("111100801770150Qtde."),
        QStringLiteral("111100801770029Nutrientes"),
    };
    PrinterJob job;
    for (qsizetype i = 0; i < labelCount; ++i) {
        // Each label takes two writes, first the form stop with kSystemJ, then the label itself; a
        // count of zero or less gives an empty job.
        job.write(kFormStop + kSystemJ);
        QByteArray bytes = kLabelStart + kDotSize;
        // The six frame lines take their four values straight from the layout, without padding or
        // checks.
        for (const QStringList &line : frameLines) {
            bytes += record(QStringLiteral("1X11000") + layout.value(line.at(0)) + layout.value(line.at(1)) + QLatin1Char('L')
                            + layout.value(line.at(2)) + layout.value(line.at(3)));
        }
        // The nutrition records are fixed texts, the same on every label.
        for (const QString &fixed : nutritionFrame)
            bytes += record(fixed);
        job.write(bytes + kPrint);
    }
    return job;
}
