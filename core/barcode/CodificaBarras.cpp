/*
 * Turns a code into a module string for EAN-13, EAN-8, UPC-A, Standard 2 of 5 or Code 39, and
 * returns kCodigoRejeitado when the length or the characters do not fit. CodificaBarras dispatches
 * on the type. The EAN and UPC path computes the check digit with eanCheckDigit and keeps it in
 * the file-wide g_ultimoDigito that UltimoDigito returns. Each encoding overwrites that one value,
 * and a rejected EAN or UPC code leaves the earlier value in place.
 */
#include "CodificaBarras.h"

#include <algorithm>
#include <array>

namespace {

QString g_ultimoDigito;

// EAN/UPC left-hand odd (L) patterns; the right-hand (R) patterns are their complements
// and the even (G) patterns the R patterns reversed.
constexpr std::array<const char *, 10> kL = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                             "0110001", "0101111", "0111011", "0110111", "0001011"};
// Parity of EAN-13 digits 2 to 7 by the first digit: 'L' odd, 'G' even.
constexpr std::array<const char *, 10> kParity = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                                  "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
// Standard 2 of 5: the five bars of each digit, '1' wide.
constexpr std::array<const char *, 10> k2de5 = {"00110", "10001", "01001", "11000", "00101",
                                                "10100", "01100", "00011", "10010", "01010"};

struct Code39Character {
    char character;
    const char *wide; // nine elements, bar first, '1' wide
};
constexpr std::array<Code39Character, 44> kCode39 = {{
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"}, {'4', "000110001"},
    {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"}, {'8', "100100100"}, {'9', "001100100"},
    {'A', "100001001"}, {'B', "001001001"}, {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"},
    {'F', "001011000"}, {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"}, {'O', "100010010"},
    {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"}, {'S', "001000110"}, {'T', "000010110"},
    {'U', "110000001"}, {'V', "011000001"}, {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"},
    {'Z', "011010000"}, {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'*', "010010100"},
    {'$', "010101000"}, {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"},
}};

constexpr int kLongest2de5 = 13;
constexpr int kLongestCode39 = 17;

bool allDigits(QStringView code)
{
    for (const QChar c : code) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

int digitAt(QStringView code, qsizetype i) { return code.at(i).unicode() - u'0'; }

QString left(int digit) { return QString::fromLatin1(kL[digit]); }

QString right(int digit)
{
    QString pattern = left(digit);
    for (QChar &c : pattern)
        c = c == u'0' ? u'1' : u'0';
    return pattern;
}

QString even(int digit)
{
    QString pattern = right(digit);
    std::reverse(pattern.begin(), pattern.end());
    return pattern;
}

// EAN-13 (12 digits), EAN-8 (7) and UPC-A (11): guards, the halves and the check digit.
QString encodeEanUpc(TTipo tipo, const QString &code)
{
    const qsizetype length = tipo == TTipo::cdEAN13 ? 12 : tipo == TTipo::cdEAN8 ? 7 : 11;
    if (code.size() != length || !allDigits(code))
        return kCodigoRejeitado;
    // Example EAN-13 of 123456789012: the weights 3,1,3,... from the right sum to 92, the check
    // digit is 8, and digits becomes 1234567890128.
    const int check = eanCheckDigit(code);
    g_ultimoDigito = QString::number(check);
    const QString digits = code + g_ultimoDigito;

    // EAN-13's first digit is carried by the parity of the left half, not by bars.
    const qsizetype first = tipo == TTipo::cdEAN13 ? 1 : 0;
    // For 13 digits with first 1, half is 6: digits 2 to 7 go left and 8 to 13 go right, giving
    // 3+42+5+42+3 = 95 modules. EAN-8 splits 4 and 4, and UPC-A splits 6 and 6.
    const qsizetype half = (digits.size() - first) / 2;
    QString modules = QStringLiteral("101");
    for (qsizetype i = 0; i < half; ++i) {
        const int digit = digitAt(digits, first + i);
        // Only EAN-13 uses the G patterns; EAN-8 and UPC-A always take L on the left.
        const bool isEven = tipo == TTipo::cdEAN13 && kParity[digitAt(digits, 0)][i] == 'G';
        modules += isEven ? even(digit) : left(digit);
    }
    modules += QStringLiteral("01010");
    for (qsizetype i = first + half; i < digits.size(); ++i)
        modules += right(digitAt(digits, i));
    modules += QStringLiteral("101");
    return modules;
}

QString encode2de5(const QString &code)
{
    // An empty code passes both checks and encodes to the start and stop patterns alone.
    if (code.size() > kLongest2de5 || !allDigits(code))
        return kCodigoRejeitado;
    QString modules = QStringLiteral("110011001") + QStringLiteral("00");
    for (qsizetype i = 0; i < code.size(); ++i) {
        // A bar is two modules when wide and one when narrow, with two-module gaps between bars
        // and after the digit. Digit 0 (00110) gives 1 00 1 00 11 00 11 00 1 00.
        const char *bars = k2de5[digitAt(code, i)];
        for (int bar = 0; bar < 5; ++bar) {
            modules += bars[bar] == '1' ? QStringLiteral("11") : QStringLiteral("1");
            if (bar < 4)
                modules += QStringLiteral("00");
        }
        modules += QStringLiteral("00");
    }
    return modules + QStringLiteral("110010011");
}

const char *code39Elements(QChar c)
{
    for (const Code39Character &entry : kCode39) {
        if (c == QLatin1Char(entry.character))
            return entry.wide;
    }
    // Lower-case letters and any character outside the table give nullptr, which encode3x9 turns
    // into a rejection.
    return nullptr;
}

QString code39Character(const char *wide)
{
    QString modules;
    for (int element = 0; element < 9; ++element) {
        // Even elements are bars and odd ones spaces, and a wide element repeats its module, so
        // '*' (010010100) becomes 100101101101.
        const QChar module = element % 2 == 0 ? u'1' : u'0';
        modules += module;
        if (wide[element] == '1')
            modules += module;
    }
    return modules;
}

QString encode3x9(const QString &code)
{
    if (code.size() > kLongestCode39)
        return kCodigoRejeitado;
    const QString star = code39Character(code39Elements(u'*'));
    // One narrow space follows every character, the start star included, as the gap between
    // characters.
    QString modules = star + u'0';
    for (const QChar c : code) {
        const char *wide = code39Elements(c);
        if (!wide)
            return kCodigoRejeitado;
        modules += code39Character(wide) + u'0';
    }
    return modules + star;
}

} // namespace

QString CodificaBarras(TTipo tipo, const QString &code)
{
    switch (tipo) {
    case TTipo::cdEAN13:
    case TTipo::cdEAN8:
    case TTipo::cdUPC:
        return encodeEanUpc(tipo, code);
    case TTipo::cd2de5:
        // The blank is set before encoding, so it replaces the last check digit even when the code
        // is then rejected.
        g_ultimoDigito = QStringLiteral(" ");
        return encode2de5(code);
    case TTipo::cd3x9:
        g_ultimoDigito = QStringLiteral(" ");
        return encode3x9(code);
    }
    return kCodigoRejeitado;
}

QString UltimoDigito() { return g_ultimoDigito; }

int eanCheckDigit(QStringView digits)
{
    if (digits.isEmpty() || !allDigits(digits))
        return -1;
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digitAt(digits, i) * weight;
        weight = 4 - weight;
    }
    // The outer % 10 turns a sum already on a multiple of ten into 0 rather than 10: 1234567 sums
    // to 60 and gets 0.
    return (10 - sum % 10) % 10;
}

bool isValidEan(QStringView code)
{
    const qsizetype length = code.size();
    if (length != 8 && length != 12 && length != 13)
        return false;
    // The check is computed over all but the last character and compared with it. A non-digit
    // makes eanCheckDigit return -1 or leaves the last character unequal, so the code is invalid.
    const int check = eanCheckDigit(code.first(length - 1));
    return check >= 0 && code.back() == QChar(u'0' + check);
}
