/*
 * Checks the two ways storage labels are printed against recording fakes. printStorageLabelsZpl is
 * checked against a RecordingEtq and printStorageLabelsElgin against a RecordingElginControl, each
 * logging its calls as strings so a whole job compares in one QCOMPARE. Both take the labels, a
 * StorageLabelConfig and the packing date, and return an empty string on success or an error text.
 * Two tests drive the real screen from start to finish. One swaps in a recording control through
 * useElginControl; the other writes ZPL to a temporary file that an external renderer draws and
 * zbarimg decodes. noColumnsSendsNothing swaps in a printer through useLabelPrinter.
 */
#include "labels/ElginOutput.h"
#include "labels/LabelFixture.h"
#include "platform/ZplLabelPrinter.h"
#include "sheets/storage/StorageElginOutput.h"
#include "sheets/storage/StorageZplOutput.h"
#include "sheets/storage/TfrmEtiquetaArmazenaFrio.h"
#include "support/RecordingEtq.h"
#include "support/RecordingMakers.h"
#include "support/RecordingMessages.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Every label is selected (CHK_SELECT "T") with lot 120 and validity 15 May. Copies are optional
// so tests can pass a count, 0 or std::nullopt.
storage::Label label(int code, const QString &barcode, std::optional<int> copies, const QString &observation = {})
{
    storage::Label l;
    l.COD_PROD = code;
    l.DESCRICAO = QStringLiteral("PÃO");
    l.CODIGO_BARRAS = barcode;
    l.QTDE_IMP = copies;
    l.LOTE = 120;
    l.VALIDADE = QDate(2024, 5, 15);
    l.OBS_ETQ = observation;
    l.CHK_SELECT = QStringLiteral("T");
    return l;
}

// Only the description, the barcode and the observation are placed.
StorageLabelConfig layout(int colunas, int distancia)
{
    // fileFound is set as if an INI had been read. Each position is {font, line, column}, so the
    // description's {2, 5, 3} shows up in the ZPL calls as "2x2 v5 h3".
    StorageLabelConfig config;
    config.fileFound = true;
    config.Driver_Name = QStringLiteral("USB:ZD220");
    config.description = {QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("3")};
    config.barcode = {QStringLiteral("2"), QStringLiteral("20"), QStringLiteral("4")};
    config.observation = {QStringLiteral("1"), QStringLiteral("40"), QStringLiteral("3")};
    // The 13 words of the first label wrap into three lines, and only two are printed.
    config.QtdeLinhasObs = 2;
    config.QtdeCaracteresPLinha = 1;
    config.Colunas = colunas;
    config.DistanciaV = distancia;
    return config;
}

// The activation the ZPL path is expected to send before printing. It carries Driver_Name as its
// port.
const QString kActivation = QStringLiteral("Ativar dpi=203 zplii=1 porta=USB:ZD220 limpar=1 temperatura=10 velocidade=-1 "
                                           "backfeed=255 mm=1 margem=10 origem=255 cp850=1");

} // namespace

class TestStorageOutput : public QObject {
    Q_OBJECT

private slots:
    // With Colunas 2 and DistanciaV 400, each label draws its elements twice, the second set 400
    // further along h (3 becomes 403, 4 becomes 404). Observation lines step down by 10 (40, 50).
    // The first label prints 3 copies. The second has 0 copies yet prints 1, and its elements are
    // issued before the activation that precedes its print.
    void zplCallsPerLabel()
    {
        RecordingEtq etq;
        const QString words = QStringLiteral("abcdefgh ").repeated(13);
        const QString five = QStringLiteral("abcdefgh ").repeated(5).trimmed();
        QCOMPARE(printStorageLabelsZpl(etq, {label(1, QStringLiteral("78912346"), 3, words), label(2, QStringLiteral("7891234567895"), 0)},
                                       layout(2, 400), QDate(2024, 5, 10)),
                 QString());
        QCOMPARE(etq.calls, (QStringList{
                                "Desativar", kActivation,
                                // Both sets in one label, the second 400 mm to the right; EAN-13 for 8 digits too.
                                "ImprimirTexto S 2x2 v5 h3 [PAO] sub0", "ImprimirBarras EAN13 2/2 v20 h4 [78912346] altura10 SIM",
                                "ImprimirTexto S 1x1 v40 h3 [" + five + "] sub0", "ImprimirTexto S 1x1 v50 h3 [" + five + "] sub0",
                                "ImprimirTexto S 2x2 v5 h403 [PAO] sub0", "ImprimirBarras EAN13 2/2 v20 h404 [78912346] altura10 SIM",
                                "ImprimirTexto S 1x1 v40 h403 [" + five + "] sub0", "ImprimirTexto S 1x1 v50 h403 [" + five + "] sub0",
                                "Imprimir 3 0", "Desativar",
                                // Printing opens the connection again for the next label.
                                "ImprimirTexto S 2x2 v5 h3 [PAO] sub0", "ImprimirBarras EAN13 2/2 v20 h4 [7891234567895] altura10 SIM",
                                "ImprimirTexto S 2x2 v5 h403 [PAO] sub0", "ImprimirBarras EAN13 2/2 v20 h404 [7891234567895] altura10 SIM",
                                kActivation, "Imprimir 1 0", "Desativar"}));
    }

    // Here each column becomes its own StartLabel/EmitLabel pair inside one StartJob/EndJob. An
    // 8-digit barcode goes as E80 and a 13-digit one as E30, with LargBar 3 and TamaBar 60 in
    // every barcode call. Observation lines step 25 (40, 65), and std::nullopt copies emit 1.
    void elginCallsPerLabel()
    {
        RecordingElginControl control;
        StorageLabelConfig config = layout(2, 400);
        config.LargBar = QStringLiteral("3");
        config.TamaBar = QStringLiteral("60");
        const QString words = QStringLiteral("abcdefgh ").repeated(13);
        const QString five = QStringLiteral("abcdefgh ").repeated(5).trimmed();
        QCOMPARE(printStorageLabelsElgin(control, 7, {label(1, QStringLiteral("78912346"), 3, words), label(2, QStringLiteral("7891234567895"), std::nullopt)},
                                         config, QDate(2024, 5, 10)),
                 QString());
        QCOMPARE(control.calls, (QStringList{
                                    "SetupLabel 7 832 480 100 1 1", "StartJob 7",
                                    // Each set across is a label of its own, 400 dots further right.
                                    "StartLabel 7", "PrintText 7 [PAO] 3 5 0 2 2 2 0", "PrintBarcode 7 [78912346] 4 20 0 E80 2 3 60 1",
                                    "PrintText 7 [" + five + "] 3 40 0 1 1 1 0", "PrintText 7 [" + five + "] 3 65 0 1 1 1 0",
                                    "EmitLabel 7 3 0",
                                    "StartLabel 7", "PrintText 7 [PAO] 403 5 0 2 2 2 0", "PrintBarcode 7 [78912346] 404 20 0 E80 2 3 60 1",
                                    "PrintText 7 [" + five + "] 403 40 0 1 1 1 0", "PrintText 7 [" + five + "] 403 65 0 1 1 1 0",
                                    "EmitLabel 7 3 0",
                                    "StartLabel 7", "PrintText 7 [PAO] 3 5 0 2 2 2 0", "PrintBarcode 7 [7891234567895] 4 20 0 E30 2 3 60 1",
                                    "EmitLabel 7 1 0",
                                    "StartLabel 7", "PrintText 7 [PAO] 403 5 0 2 2 2 0", "PrintBarcode 7 [7891234567895] 404 20 0 E30 2 3 60 1",
                                    "EmitLabel 7 1 0", "EndJob 7"}));

        // With failingEmit set, the error text comes back and EndJob is never sent.
        RecordingElginControl refusing;
        refusing.failingEmit = 1;
        QCOMPARE(printStorageLabelsElgin(refusing, 7, {label(1, QString(), 1)}, config, QDate(2024, 5, 10)),
                 QStringLiteral("Erro ao imprimir etiquetas para ELGIN-L42 porta fora"));
        QVERIFY(!refusing.calls.contains(QStringLiteral("EndJob 7")));
    }

    // The Elgin model from the real screen: two selected labels of 3 and 0 copies.
    void elginFromTheScreen()
    {
        LabelFixture fixture;
        RecordingMessages messages;
        fixture.store.writeIni(QStringLiteral("[EtqArmazemento]\nModelo=ELGINL42DT\n[ELGINL42DT GONDOLA]\nDriver_Name=ELGIN\n"
                                              "ColunaDes=10\nLinhaDes=20\nFonteDes=3\n"),
                               QStringLiteral("EtiquetaArmazena.INI"));
        TfrmEtiquetaArmazenaFrio screen(fixture.context);
        // The opening connected a control of its own, silently; this one stands in for it.
        auto control = std::make_unique<RecordingElginControl>();
        control->portInfo = QStringLiteral("USB001@Elgin L42");
        // The control is connected to the ELGIN driver before being handed over, and its log is
        // cleared so only the print job is compared.
        QCOMPARE(connectElginDriver(*control, QStringLiteral("ELGIN")), QString());
        // The log pointer is taken before the control moves into the screen, which then owns it.
        auto *calls = &control->calls;
        calls->clear();
        screen.useElginControl(std::move(control));
        screen.labelTable().appendLabel(label(1, QString(), 3));
        screen.labelTable().appendLabel(label(2, QString(), 0));
        storage::Label unselected = label(3, QString(), 5);
        unselected.CHK_SELECT = QStringLiteral("F");
        screen.labelTable().appendLabel(unselected);
        screen.show();
        QTest::mouseClick(screen.findChild<QToolButton *>(QStringLiteral("ToolButton6")), Qt::LeftButton);
        // Keeps every non-Print call and the description text, so only the job frame and one text
        // per label are compared.
        QStringList job;
        for (const QString &call : *calls)
            if (!call.startsWith(QLatin1String("Print")) || call.contains(QLatin1String("[PAO]")))
                job << call;
        // Only selected labels print: 3 copies, then 1 for the label with 0. The "F" label is
        // skipped. The description lands at ColunaDes 10 and LinhaDes 20 with FonteDes 3.
        QCOMPARE(job, (QStringList{"SetupLabel 7 832 480 100 1 1", "StartJob 7",
                                   "StartLabel 7", "PrintText 7 [PAO] 10 20 0 3 2 2 0", "EmitLabel 7 3 0",
                                   "StartLabel 7", "PrintText 7 [PAO] 10 20 0 3 2 2 0", "EmitLabel 7 1 0", "EndJob 7"}));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Impressão Concluida !")});
        // After this print the table is no longer restricted and all three rows stay, unlike after
        // the ZPL print in zplFromTheScreen.
        QVERIFY(!screen.labelTable().isRestricted());
        QCOMPARE(screen.labelTable().rowCount(), 3);
    }

    void zplWithoutBarcodeOrPrice()
    {
        RecordingEtq etq;
        StorageLabelConfig config = layout(1, 0);
        config.barcode = {};
        config.price = {};
        config.lot = {QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("6")};
        printStorageLabelsZpl(etq, {label(1, QStringLiteral("7891234567895"), 1)}, config, QDate(2024, 5, 10));
        QCOMPARE(etq.calls.mid(2), (QStringList{"ImprimirTexto S 2x2 v5 h3 [PAO] sub0", "ImprimirTexto S 1x1 v12 h6 [Lote:120] sub0",
                                                "Imprimir 1 0", "Desativar"}));
    }

    void zplFailures()
    {
        RecordingEtq etq;
        StorageLabelConfig config = layout(1, 0);
        // A non-numeric description line makes the call fail before any Imprimir is sent.
        config.description.line = QStringLiteral("X");
        QCOMPARE(printStorageLabelsZpl(etq, {label(1, QString(), 1)}, config, QDate(2024, 5, 10)),
                 QStringLiteral("Erro ao imprimir na ZebraUsb"));
        QVERIFY(!etq.calls.contains(QStringLiteral("Imprimir 1 0")));

        RecordingEtq refusing;
        // The second Imprimir fails, so two are logged, the failing one included, and the third
        // label is never printed.
        refusing.failingImprimir = 2;
        const QString error = printStorageLabelsZpl(refusing, {label(1, QString(), 1), label(2, QString(), 1), label(3, QString(), 1)},
                                                    layout(1, 0), QDate(2024, 5, 10));
        QCOMPARE(error, QStringLiteral("Erro ao imprimir na ZebraUsb porta fora"));
        QCOMPARE(refusing.calls.count(QStringLiteral("Imprimir 1 0")), 2);
    }

    // From the real screen to a file port; the independent renderer draws it and zbar reads it.
    void zplFromTheScreen()
    {
        LabelFixture fixture;
        RecordingMessages messages;
        QTemporaryDir dir;
        const QString port = dir.filePath(QStringLiteral("armazena.zpl"));
        // Values are upper-cased as read: the port name is pointed at the file.
        qputenv("CONSULTA_PORTA_USB_ZD220", QFile::encodeName(port));
        fixture.store.writeIni(QStringLiteral("[EtqArmazemento]\nModelo=ZEBRAZD220USB\n[ZEBRAZD220USB GONDOLA]\nDriver_Name=usb:zd220"
                                              "\nFonteDes=1\nLinhaDes=2\nColunaDes=0\nFontValidade=1\nLinValidade=8\nColValidade=0\n"
                                                    "FontDataDia=1\nLinDataDia=13\nColDataDia=0\nFontBar=2\nLinBar=20\nColBar=0\n"
                                                    "LinQtdeUn=40\nColQtdeUn=0\nLinQtdeKG=45\nColQtdeKG=0\nLinLOTE=50\nColLOTE=0\n"
                                                    "LinCod=40\nColCod=50\nLinPreco=45\nColPreco=50\nLinObs=50\nColObs=50\n"),
                               QStringLiteral("EtiquetaArmazena.INI"));
        fixture.product(123, QStringLiteral("7891234567895"), QStringLiteral("PÃO DE QUEIJO"), 39.9);
        fixture.store.insert(QStringLiteral("RECEITA"), {{"COD_PROD", 123}, {"VALIDADE", 5}});
        fixture.settings.CodLoja = 1;
        TfrmEtiquetaArmazenaFrio screen(fixture.context);
        screen.show();
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        QTest::mouseClick(screen.findChild<QToolButton *>(QStringLiteral("tooNovoEtq")), Qt::LeftButton);
        for (const char *entry : {"123", "2", "", "", "", "1"}) {
            QTest::keyClicks(QApplication::focusWidget(), QLatin1String(entry));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QTest::mouseClick(screen.findChild<QToolButton *>(QStringLiteral("tooCancelarEtq")), Qt::LeftButton);
        QCOMPARE(screen.labelTable().rowCount(), 1);
        QTest::mouseClick(screen.findChild<QToolButton *>(QStringLiteral("ToolButton6")), Qt::LeftButton);
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('\n'))));

        // Cleared once the print has run, so later tests do not send to this file.
        qunsetenv("CONSULTA_PORTA_USB_ZD220");
        QFile file(port);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray zpl = file.readAll();
        // The file must hold the validity (10 May plus the recipe's 5 days), the packing date and
        // the description without its accent.
        QVERIFY(zpl.contains("^FDValidade:15/05/2024^FS"));
        QVERIFY(zpl.contains("^FDDataEmb:10/05/2024^FS"));
        QVERIFY(zpl.contains("^FDPAO DE QUEIJO^FS"));

        // CONSULTA_SOURCE_DIR locates tests/tools, where render-zpl.js draws the ZPL file to a
        // PNG. zbarimg -q --raw then prints only the decoded data, which must equal product 123's
        // barcode.
        const QString tools = qEnvironmentVariable("CONSULTA_SOURCE_DIR") + QStringLiteral("/tests/tools");
        const QString png = dir.filePath(QStringLiteral("armazena.png"));
        QProcess render;
        render.setWorkingDirectory(tools);
        render.start(QStringLiteral("node"), {tools + QStringLiteral("/render-zpl.js"), port, png, QStringLiteral("100"), QStringLiteral("60")});
        QVERIFY(render.waitForFinished(60000));
        QVERIFY2(render.exitCode() == 0, render.readAllStandardError().constData());
        QProcess zbar;
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), png});
        QVERIFY(zbar.waitForFinished(30000));
        QCOMPARE(zbar.readAllStandardOutput().trimmed(), QByteArray("7891234567895"));

        // The selection stays shown after a ZPL print.
        QVERIFY(screen.labelTable().isRestricted());
    }

    // Colunas=0 makes printing stop before any printer call, with a message naming the key, and
    // the table stays unrestricted.
    void noColumnsSendsNothing()
    {
        LabelFixture fixture;
        RecordingMessages messages;
        fixture.store.writeIni(QStringLiteral("[EtqArmazemento]\nModelo=ZEBRA\n[ZEBRA GONDOLA]\nColunas=0\n"),
                               QStringLiteral("EtiquetaArmazena.INI"));
        TfrmEtiquetaArmazenaFrio screen(fixture.context);
        auto etq = std::make_unique<RecordingEtq>();
        auto *calls = &etq->calls;
        screen.useLabelPrinter(std::move(etq));
        screen.labelTable().appendLabel(label(1, QString(), 1));
        screen.show();
        QTest::mouseClick(screen.findChild<QToolButton *>(QStringLiteral("ToolButton6")), Qt::LeftButton);
        QCOMPARE(*calls, QStringList{});
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Nenhuma etiqueta foi enviada: \"Colunas\" de EtiquetaArmazena.INI deve ser 1 ou mais.")});
        QVERIFY(!screen.labelTable().isRestricted());
    }
};

QTEST_MAIN(TestStorageOutput)
#include "tst_storage_output.moc"
