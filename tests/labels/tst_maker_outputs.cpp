/*
 * Checks the Elgin, Bematech and Argox gondola-label back ends against recording objects that log
 * each driver or library call as text. A test compares the exact call order, the arguments, the
 * returned error text, and which labels were marked. Label rows are the eight columns built by
 * label(), and layouts come from layoutOf with INI-style key lists. recordingMarks writes into the
 * same log, so each mark shows where in the sequence a label counted as printed. The Elgin
 * connection lives in the shared elginConnection(), which init clears before each test.
 */
#include "support/LabelTestHelpers.h"
#include "labels/ArgoxOutput.h"
#include "labels/BematechOutput.h"
#include "labels/ElginOutput.h"
#include "support/RecordingMakers.h"
#include "support/RecordingMessages.h"

#include <QTest>

// Lets LabelLayout travel through QTest data columns.
Q_DECLARE_METATYPE(LabelLayout)

namespace {


// barcode, description, price, unit, reference, code, unit-price text, promotion text
QStringList label(const QString &barcode, const QString &code, const QString &price = QStringLiteral("R$ 12,90"),
                  const QString &unit = QStringLiteral("UN"))
{
    // The description, the unit-price text and kStore contain accents. The Elgin and Bematech
    // calls expect them stripped (FEIJAO, PRECO, SAO), while the Argox calls keep them. The
    // reference column is always empty.
    return {barcode, QStringLiteral("FEIJÃO CARIOCA"), price, unit, QString(), code, QStringLiteral("PREÇO KG R$ 12,90"),
            QStringLiteral("OFERTA")};
}



const QString kStore = QStringLiteral("LOJA SÃO JOÃO");

// Builds a mark callback that appends "mark <code>" to the component's own call log. It always
// reports success and never touches the error text.
template <typename Component>
MarkPrinted recordingMarks(Component &component)
{
    return [&component](const QString &code, QString *) {
        component.calls.append(QStringLiteral("mark ") + code);
        return true;
    };
}

} // namespace

class TestMakerOutputs : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        ::elginConnection() = {};
        m_messages = std::make_unique<RecordingMessages>();
    }
    void cleanup() { m_messages.reset(); }

    // Covers how connectElginDriver picks its port from the reported port count and port info.
    void elginConnecting_data()
    {
        QTest::addColumn<int>("portCount");
        QTest::addColumn<QString>("portInfo");
        QTest::addColumn<QString>("previousPort");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("port");

        // With one port, DriverPortInfo is read and the text before the first @ (USB001) becomes
        // the port passed to ConnectPort.
        QTest::newRow("the port is the information before the first @")
            << 1 << "USB001@Elgin L42@x" << QString()
            << QStringList{"DriverPortCount ELGIN", "DriverPortInfo ELGIN", "ConnectPort [USB001]"} << "USB001";
        QTest::newRow("no @ at the first connection: an empty port")
            << 1 << "USB001" << QString() << QStringList{"DriverPortCount ELGIN", "DriverPortInfo ELGIN", "ConnectPort []"}
            << QString();
        // With a count of 0, DriverPortInfo is never called and the port stored by the previous
        // connection is reused.
        QTest::newRow("no printer of that name: the port of the last connection")
            << 0 << "ignored@" << "RAW:ELGIN" << QStringList{"DriverPortCount ELGIN", "ConnectPort [RAW:ELGIN]"} << "RAW:ELGIN";
    }

    void elginConnecting()
    {
        QFETCH(int, portCount);
        QFETCH(QString, portInfo);
        QFETCH(QString, previousPort);
        QFETCH(QStringList, calls);
        QFETCH(QString, port);
        ::elginConnection().port = previousPort;
        // previousPort was just written into elginConnection. The control reports this row's port
        // count and info.
        RecordingElginControl control;
        control.portCount = portCount;
        control.portInfo = portInfo;
        // An empty string means success. The handle 7 from the control is kept in elginConnection
        // for later print calls.
        QCOMPARE(connectElginDriver(control, QStringLiteral("ELGIN")), QString());
        QCOMPARE(control.calls, calls);
        QCOMPARE(::elginConnection().port, port);
        QCOMPARE(::elginConnection().handle, 7);
    }

    void elginLabels_data()
    {
        QTest::addColumn<QList<QStringList>>("labels");
        QTest::addColumn<bool>("per100g");
        QTest::addColumn<LabelLayout>("layout");
        QTest::addColumn<int>("failingEmit");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("error");

        // Every run that is not refused opens with SetupLabel and StartJob on handle 7. EndJob
        // follows only once every label was emitted.
        const QStringList job = {"SetupLabel 7 832 480 100 1 1", "StartJob 7"};
        // per100g turns the KG price R$ 12,90 into R$1,29, a tenth, and the unit into g. The
        // accent in code 12É is dropped, so the mark reads 12E too.
        QTest::newRow("every element, per 100 g")
            << QList<QStringList>{label("7891234567895", "12É", "R$ 12,90", "KG")} << true << layoutOf(kMakerColumnKeys) << 0
            << job + QStringList{"StartLabel 7", "PrintText 7 [FEIJAO CARIOCA] 15 20 0 3 2 2 0", "PrintText 7 [R$1,29] 200 60 0 4 2 5 0",
                                 "PrintText 7 [ g ] 380 60 0 2 2 2 0", "PrintText 7 [LOJA SAO JOAO] 250 5 0 1 1 1 0",
                                 "PrintBarcode 7 [7891234567895] 30 100 0 E30 2 3 50 1", "PrintText 7 [12E] 15 170 0 1 1 1 0",
                                 "PrintText 7 [PRECO KG R$ 12,90] 15 190 0 1 1 1 0", "EmitLabel 7 1 0", "mark 12E", "EndJob 7"}
            << QString();

        const QString description = QStringLiteral("LinhaDes=20;ColunaDes=10;FonteDes=3");
        // Even-numbered labels move right by DistanciaV, so x 10 becomes 310. Each label still
        // gets its own StartLabel, EmitLabel and mark.
        QTest::newRow("Colunas 2, DistanciaV 300: labels 2 and 4 shifted, each emitted")
            << QList<QStringList>{label("1", "1"), label("2", "2"), label("3", "3"), label("4", "4")} << false
            << layoutOf(description + ";Colunas=2;DistanciaV=300") << 0
            << job + QStringList{"StartLabel 7", "PrintText 7 [FEIJAO CARIOCA] 10 20 0 3 2 2 0", "EmitLabel 7 1 0", "mark 1",
                                 "StartLabel 7", "PrintText 7 [FEIJAO CARIOCA] 310 20 0 3 2 2 0", "EmitLabel 7 1 0", "mark 2",
                                 "StartLabel 7", "PrintText 7 [FEIJAO CARIOCA] 10 20 0 3 2 2 0", "EmitLabel 7 1 0", "mark 3",
                                 "StartLabel 7", "PrintText 7 [FEIJAO CARIOCA] 310 20 0 3 2 2 0", "EmitLabel 7 1 0", "mark 4",
                                 "EndJob 7"}
            << QString();
        // An 8-digit barcode goes out as E80, while the 13-digit one above goes out as E30.
        QTest::newRow("an 8-digit code is EAN-8")
            << QList<QStringList>{label("78912346", "1")} << false << layoutOf("LinhaBar=100;ColunaBar=30;LarguraBar=3;TamanhoBar=50")
            << 0 << job + QStringList{"StartLabel 7", "PrintBarcode 7 [78912346] 30 100 0 E80 2 3 50 1", "EmitLabel 7 1 0", "mark 1", "EndJob 7"}
            << QString();
        QTest::newRow("empty list") << QList<QStringList>{} << false << layoutOf(kMakerColumnKeys) << 0 << job + QStringList{"EndJob 7"}
                                    << QString();
        // When the second EmitLabel fails, the run stops there. Label 2 is not marked, EndJob is
        // not called, and the error names the printer and the control's failure text.
        QTest::newRow("the second label not emitted: only the first marked")
            << QList<QStringList>{label("1", "1"), label("2", "2")} << false << layoutOf(description) << 2
            << job + QStringList{"StartLabel 7", "PrintText 7 [FEIJAO CARIOCA] 10 20 0 3 2 2 0", "EmitLabel 7 1 0", "mark 1",
                                 "StartLabel 7", "PrintText 7 [FEIJAO CARIOCA] 10 20 0 3 2 2 0", "EmitLabel 7 1 0"}
            << QStringLiteral("Erro ao imprimir etiquetas para ELGIN-L42 porta fora");
        // Colunas must be a whole number above zero. A 0 is rejected before SetupLabel, so nothing
        // is logged.
        QTest::newRow("Colunas 0 refused before any call")
            << QList<QStringList>{label("1", "1")} << false << layoutOf(description + ";Colunas=0") << 0 << QStringList{}
            << QStringLiteral("Erro ao imprimir etiquetas para ELGIN-L42 A configuração Colunas da etiqueta deve ser um número "
                              "inteiro maior que zero (está \"0\").");
    }

    void elginLabels()
    {
        QFETCH(QList<QStringList>, labels);
        QFETCH(bool, per100g);
        QFETCH(LabelLayout, layout);
        QFETCH(int, failingEmit);
        QFETCH(QStringList, calls);
        QFETCH(QString, error);
        ::elginConnection().handle = 7;
        RecordingElginControl control;
        control.failingEmit = failingEmit;
        // per100g comes from the row, while the store and showUnitPriceText are the same for every
        // row.
        QCOMPARE(printElginGondolaLabels(control, {labels, per100g, kStore, true}, layout, recordingMarks(control)), error);
        QCOMPARE(control.calls, calls);
    }

    void bematechLabels_data()
    {
        QTest::addColumn<QList<QStringList>>("labels");
        QTest::addColumn<LabelLayout>("layout");
        QTest::addColumn<bool>("openFails");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("error");

        // Sent before every label, not once per run, so the two-label row repeats it.
        const QStringList labelStart = {"setup 110 21 3.0 12 1 1 0", "sendcommand [SET TEAR ON]", "sendcommand [DIRECTION 1]",
                                        "sendcommand [SIZE 60 mm,40 mm ]", "clearbuffer"};
        QTest::newRow("one label with every key: the order of the calls")
            << QList<QStringList>{label("7891234567895", "12É")} << layoutOf(kMakerColumnKeys) << false
            << QStringList{"openport usb"} + labelStart
                   + QStringList{"windowsfont 15 20 30 0 2 0 arial [FEIJAO CARIOCA]", "windowsfont 250 5 10 0 2 0 arial [LOJA SAO JOAO]",
                                 "windowsfont 15 170 10 0 2 0 arial [12E]", "windowsfont 200 60 40 0 2 0 arial [R$ 12,90]",
                                 "windowsfont 380 60 20 0 2 0 arial [UN]", "barcode 30 100 EAN13 50 1 0 2 2 [7891234567895]",
                                 "printlabel 1 1", "mark 12E", "closeport"}
            << QString();
        // The second label's barcode x moves from 30 to 430 by DistanciaV 400. The 8-digit code
        // still goes out as EAN13 here.
        QTest::newRow("Colunas 2, DistanciaV 400: the second label shifted")
            << QList<QStringList>{label("1", "1"), label("78912346", "2")}
            << layoutOf("LinhaBar=100;ColunaBar=30;FonteBar=5;EtiquetaLargura=60;EtiquetaAltura=40;Colunas=2;DistanciaV=400") << false
            << QStringList{"openport usb"} + labelStart + QStringList{"barcode 30 100 EAN13 50 1 0 2 2 [1]", "printlabel 1 1", "mark 1"}
                   + labelStart + QStringList{"barcode 430 100 EAN13 50 1 0 2 2 [78912346]", "printlabel 1 1", "mark 2", "closeport"}
            << QString();
        QTest::newRow("empty list") << QList<QStringList>{} << layoutOf(kMakerColumnKeys) << false
                                    << QStringList{"openport usb", "closeport"} << QString();
        // A failing openport ends the run at once: no closeport, nothing marked, and the port
        // message is returned.
        QTest::newRow("no printer: the port message, nothing marked")
            << QList<QStringList>{label("1", "1")} << layoutOf(kMakerColumnKeys) << true << QStringList{"openport usb"}
            << QStringLiteral("Porta de comunicação com problemas");
    }

    void bematechLabels()
    {
        QFETCH(QList<QStringList>, labels);
        QFETCH(LabelLayout, layout);
        QFETCH(bool, openFails);
        QFETCH(QStringList, calls);
        QFETCH(QString, error);
        RecordingGenericLib library;
        library.openFails = openFails;
        QCOMPARE(printBematechGondolaLabels(library, {labels, false, kStore, true}, layout, recordingMarks(library)), error);
        QCOMPARE(library.calls, calls);
    }

    void argoxLabels_data()
    {
        QTest::addColumn<QList<QStringList>>("labels");
        QTest::addColumn<bool>("per100g");
        QTest::addColumn<bool>("showUnitPriceText");
        QTest::addColumn<QString>("usbDevice");
        QTest::addColumn<int>("failingCreate");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("messages");

        // Setup repeats inside every label round.
        const QStringList setup = {"A_Set_DebugDialog 1", "A_Set_Unit n", "A_Set_Syssetting 1 0 0 0 0", "A_Set_Darkness 8",
                                   "A_Del_Graphic 1 *", "A_Clear_Memory", "A_WriteData 0 [nop_middle<CR><LF>] 12",
                                   "A_WriteData 1 [nop_front<CR><LF>] 11"};
        // With no USB device path, each round opens the fixed Prn file path.
        const QStringList toFile = {"A_Get_DLL_Version 0", "A_GetUSBBufferLen", "A_CreatePrn 0 C:\\Argox\\PPLA_Example.Prn"};
        // Builds one label's element calls. The unit-price text line appears only when
        // unitPriceText is true, while OFERTA is always sent.
        const auto elements = [](const QString &code, const QString &unit, const QString &price, bool unitPriceText) {
            QStringList calls = {QStringLiteral("A_Prn_Text 20 10 1 2 0 1 1 N 2 [%1]").arg(code),
                                 "A_Prn_Text 15 35 1 3 0 1 1 N 2 [FEIJÃO CARIOCA]",
                                 QStringLiteral("A_Prn_Text 300 40 1 2 0 1 1 N 2 [%1]").arg(unit),
                                 QStringLiteral("A_Prn_Text 200 60 1 4 0 1 1 N 2 [%1]").arg(price),
                                 "A_Prn_Barcode 30 100 1 A 0 0 50 B 1 [7891234567895]"};
            if (unitPriceText)
                calls.append("A_Prn_Text 15 80 1 1 0 1 1 N 2 [PREÇO KG R$ 12,90]");
            calls.append("A_Prn_Text 15 95 1 1 0 1 1 N 2 [OFERTA]");
            return calls;
        };
        const QStringList printed = {"A_Print_Out 1 1 1 1", "A_ClosePrn"};

        QStringList three;
        // Each label is a full round: open, setup, elements, print, close, then mark.
        for (const char *code : {"1", "2", "3"})
            three += toFile + setup + elements(code, "UN", "R$ 12,90", true) + printed + QStringList{QStringLiteral("mark ") + code};
        QTest::newRow("three labels: three rounds into the job file, three messages")
            << QList<QStringList>{label("7891234567895", "1"), label("7891234567895", "2"), label("7891234567895", "3")} << false
            << true << QString() << 0 << three << 3;
        // per100g gives the unit " 100g " and the price " R$ 1,29". A USB device path adds
        // A_EnumUSB and A_GetUSBDeviceInfo and opens that path instead of the file.
        QTest::newRow("a USB printer, unit-price text hidden, per 100 g")
            << QList<QStringList>{label("7891234567895", "1", "R$ 12,90", "KG")} << true << false << "/dev/usb/lp0" << 0
            << QStringList{"A_Get_DLL_Version 0", "A_GetUSBBufferLen", "A_EnumUSB", "A_GetUSBDeviceInfo 1 128 128",
                           "A_CreatePrn 12 /dev/usb/lp0"}
                   + setup + elements("1", " 100g ", " R$ 1,29", false) + printed + QStringList{"mark 1"}
            << 1;
        // The second A_CreatePrn fails, and the round stops right after it. Label 2 stays
        // unmarked, only one success message is shown, and the function still returns an empty
        // string.
        QTest::newRow("a printer that cannot be opened: nothing more, that label not marked")
            << QList<QStringList>{label("7891234567895", "1"), label("7891234567895", "2")} << false << true << QString() << 2
            << toFile + setup + elements("1", "UN", "R$ 12,90", true) + printed + QStringList{"mark 1"} + toFile << 1;
    }

    void argoxLabels()
    {
        QFETCH(QList<QStringList>, labels);
        QFETCH(bool, per100g);
        QFETCH(bool, showUnitPriceText);
        QFETCH(QString, usbDevice);
        QFETCH(int, failingCreate);
        QFETCH(QStringList, calls);
        QFETCH(int, messages);
        RecordingArgox library;
        library.usbDevicePath = usbDevice;
        library.failingCreate = failingCreate;
        QCOMPARE(printArgoxGondolaLabels(library, {labels, per100g, kStore, showUnitPriceText}, layoutOf(kArgoxRowKeys),
                                         recordingMarks(library)),
                 QString());
        QCOMPARE(library.calls, calls);
        // One success message per printed label: QStringList(n, text) repeats the text n times.
        QCOMPARE(m_messages->texts(), QStringList(messages, QStringLiteral("Operação concluída com sucesso!")));
    }

private:
    std::unique_ptr<RecordingMessages> m_messages;
};

QTEST_GUILESS_MAIN(TestMakerOutputs)
#include "tst_maker_outputs.moc"
