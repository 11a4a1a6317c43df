#pragma once

#include <QString>

// The label printer component of the ZPL II printers (Zebra ZD220 gondola labels and the
// storage labels): its settings, text and barcode calls gathered into one label, printed
// by Imprimir on the port of the settings.
namespace platform {

class TACBrETQ {
public:
    enum class Dpi { dpi203, dpi300, dpi600 };
    enum class Modelo { etqZPLII };
    enum class Unidade { etqMilimetros, etqPolegadas, etqDots };
    enum class PaginaDeCodigo { pce850 };
    enum class Orientacao { orNormal };
    enum class TipoBarras { barEAN13 };
    enum class ExibeCodigo { becSIM, becNAO };
    // BackFeed and Origem set outside their choices: the component writes no command for them.
    static constexpr int kSemComando = 255;

    struct Settings {
        Dpi DPI = Dpi::dpi203;
        Modelo modelo = Modelo::etqZPLII;
        QString Porta;
        bool LimparMemoria = false;
        int Temperatura = 10;
        int Velocidade = -1; // the printer's own speed
        int BackFeed = kSemComando;
        Unidade unidade = Unidade::etqMilimetros;
        int MargemEsquerda = 0; // added to every horizontal position, in the unit
        int Origem = kSemComando;
        PaginaDeCodigo paginaDeCodigo = PaginaDeCodigo::pce850;

        bool operator==(const Settings &) const = default;
    };

    virtual ~TACBrETQ() = default;

    // Settings take effect at the next activation.
    Settings settings;

    // Opens the connection to the port; false with errorString() when it cannot.
    virtual bool Ativar() = 0;
    // Closes the connection; a label not printed yet is dropped. False with errorString()
    // when the port would not close.
    virtual bool Desativar() = 0;
    virtual void ImprimirTexto(Orientacao orientacao, const QString &fonte, int multiplicadorH, int multiplicadorV,
                               int vertical, int horizontal, const QString &texto, int subFonte = 0,
                               bool imprimirReverso = false) = 0;
    virtual void ImprimirBarras(Orientacao orientacao, TipoBarras tipo, int barraLarga, int barraFina, int vertical,
                                int horizontal, const QString &dados, int altura, ExibeCodigo exibeCodigo) = 0;
    // Prints the label gathered so far (activating again when the connection is closed);
    // false with errorString() when the port did not take it.
    virtual bool Imprimir(int copias = 1, int avancoEtiqueta = 0) = 0;
    virtual QString errorString() const = 0;
};

} // namespace platform
