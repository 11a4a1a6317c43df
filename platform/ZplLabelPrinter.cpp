#include "ZplLabelPrinter.h"

#include "Windows1252.h"

#include <QtMath>

namespace platform {
namespace {

// Character cells (height, width) of the printer's bitmapped fonts at 203 dpi; ^A takes
// the multiplied cell. Font 0 is the scalable one.
struct FontCell {
    char name;
    int height;
    int width;
};
constexpr FontCell kFonts[] = {{'A', 9, 5},   {'B', 11, 7},  {'C', 18, 10}, {'D', 18, 10}, {'E', 28, 15},
                               {'F', 26, 13}, {'G', 60, 40}, {'H', 21, 13}, {'P', 20, 18}, {'Q', 28, 24},
                               {'R', 35, 31}, {'S', 40, 35}, {'T', 48, 42}, {'U', 59, 53}, {'V', 80, 71},
                               {'0', 15, 12}};

FontCell fontCell(const QString &name)
{
    const char wanted = name.isEmpty() ? '0' : name.front().toUpper().toLatin1();
    for (const FontCell &cell : kFonts) {
        if (cell.name == wanted)
            return cell;
    }
    return {wanted, 15, 12};
}

int dotsPerInch(TACBrETQ::Dpi dpi)
{
    switch (dpi) {
    case TACBrETQ::Dpi::dpi203:
        return 203;
    case TACBrETQ::Dpi::dpi300:
        return 300;
    case TACBrETQ::Dpi::dpi600:
        return 600;
    }
    return 203;
}

// Field data through ^FH: the characters that start commands are written as _hex.
QByteArray fieldData(const QString &text)
{
    QByteArray data;
    for (const char byte : toCodePage850(text)) {
        if (byte == '^' || byte == '~' || byte == '_')
            data += '_' + QByteArray::number(uchar(byte), 16).toUpper();
        else
            data += byte;
    }
    return "^FH^FD" + data + "^FS";
}

} // namespace

int ZplLabelPrinter::dots(int value) const
{
    const int dpi = dotsPerInch(m_active.DPI);
    switch (m_active.unidade) {
    case Unidade::etqMilimetros:
        return qRound(value * dpi / 25.4);
    case Unidade::etqPolegadas:
        return value * dpi;
    case Unidade::etqDots:
        return value;
    }
    return value;
}

bool ZplLabelPrinter::Ativar()
{
    if (settings.BackFeed != kSemComando || settings.Origem != kSemComando) {
        m_error = QStringLiteral("recuo e origem da etiqueta não são suportados");
        return false;
    }
    m_active = settings;
    if (m_port.isOpen())
        return true;
    if (!m_port.open(m_active.Porta)) {
        m_error = m_port.errorString();
        return false;
    }
    return true;
}

bool ZplLabelPrinter::Desativar()
{
    m_fields.clear();
    if (m_port.isOpen() && !m_port.close()) {
        m_error = m_port.errorString();
        return false;
    }
    return true;
}

void ZplLabelPrinter::ImprimirTexto(Orientacao, const QString &fonte, int multiplicadorH, int multiplicadorV, int vertical,
                                    int horizontal, const QString &texto, int, bool imprimirReverso)
{
    // The sub-font belongs to other printer languages; ZPL has none.
    const FontCell cell = fontCell(fonte);
    m_fields += QStringLiteral("^FO%1,%2").arg(dotsAcross(horizontal)).arg(dots(vertical)).toLatin1();
    if (imprimirReverso)
        m_fields += "^FR";
    m_fields += QStringLiteral("^A%1N,%2,%3")
                    .arg(QLatin1Char(cell.name))
                    .arg(cell.height * qMax(1, multiplicadorV))
                    .arg(cell.width * qMax(1, multiplicadorH))
                    .toLatin1();
    m_fields += fieldData(texto) + "\r\n";
}

void ZplLabelPrinter::ImprimirBarras(Orientacao, TipoBarras, int barraLarga, int barraFina, int vertical, int horizontal,
                                     const QString &dados, int altura, ExibeCodigo exibeCodigo)
{
    // ^BY: module width, wide-to-narrow ratio (2.0 to 3.0), height; EAN-13 (^BE) takes twelve
    // digits, the printer adds the check digit (and zeros in front of a shorter code).
    const int module = qMax(1, barraFina);
    const double ratio = qBound(2.0, double(qMax(barraLarga, module)) / module, 3.0);
    const int height = dots(altura);
    m_fields += QStringLiteral("^FO%1,%2^BY%3,%4,%5^BEN,%5,%6,N")
                    .arg(dotsAcross(horizontal))
                    .arg(dots(vertical))
                    .arg(module)
                    .arg(ratio, 0, 'f', 1)
                    .arg(height)
                    .arg(exibeCodigo == ExibeCodigo::becSIM ? QLatin1Char('Y') : QLatin1Char('N'))
                    .toLatin1();
    m_fields += fieldData(dados.left(12)) + "\r\n";
}

QByteArray ZplLabelPrinter::labelBytes(int copias, int avancoEtiqueta) const
{
    QByteArray label;
    // ~SD: darkness (the component's temperature), 00 to 30.
    label += QStringLiteral("~SD%1\r\n").arg(m_active.Temperatura, 2, 10, QLatin1Char('0')).toLatin1();
    label += "^XA\r\n";
    label += "^CI13\r\n"; // code page 850
    if (m_active.Velocidade >= 0)
        label += QStringLiteral("^PR%1\r\n").arg(m_active.Velocidade).toLatin1();
    label += m_fields;
    label += QStringLiteral("^PQ%1\r\n").arg(qMax(1, copias)).toLatin1();
    if (avancoEtiqueta > 0) // feed after the label, in dot rows
        label += QStringLiteral("^PF%1\r\n").arg(dots(avancoEtiqueta)).toLatin1();
    // ^MCY: the image is cleared once printed, so the next label starts blank.
    if (m_active.LimparMemoria)
        label += "^MCY\r\n";
    label += "^XZ\r\n";
    return label;
}

bool ZplLabelPrinter::Imprimir(int copias, int avancoEtiqueta)
{
    if (!m_port.isOpen() && !Ativar())
        return false;
    const QByteArray label = labelBytes(copias, avancoEtiqueta);
    m_fields.clear();
    if (!m_port.write(label)) {
        m_error = m_port.errorString();
        return false;
    }
    return true;
}

} // namespace platform
