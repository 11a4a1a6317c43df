/*
 * Tests how printer and serial port names are turned into targets, and how bytes reach them.
 * `platform::resolvePort` maps each setting to a device path or a printer queue. An environment
 * variable named `CONSULTA_PORTA_` plus the port name can point any port somewhere else.
 * `SerialLine` picks a COM port and writes through it, and `platform::sendToPort` sends a whole
 * job and reports failures in an error string. Pseudo-terminal pairs stand in for real devices,
 * and temporary folders stand in for files.
 */
#include "platform/PortConnection.h"
#include "platform/PortResolver.h"
#include "platform/SerialLine.h"
#include "support/PtyPair.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::ResolvedPort;

class TestPorts : public QObject {
    Q_OBJECT

private slots:
    void resolve_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("environment"); // "VARIABLE=value" or empty
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("target");

        // The enum values are stored as ints so they can travel in the data table and be compared
        // with `port.kind`.
        const int path = int(ResolvedPort::Kind::Path);
        const int queue = int(ResolvedPort::Kind::PrinterQueue);
        // COM and LPT numbers count from 1 while the devices count from 0. For example, COM7
        // becomes `/dev/ttyS6` and LPT2 becomes `/dev/lp1`.
        QTest::newRow("COM1") << "COM1" << "" << path << "/dev/ttyS0";
        QTest::newRow("COM7") << "COM7" << "" << path << "/dev/ttyS6";
        QTest::newRow("lower case com") << "com2" << "" << path << "/dev/ttyS1";
        QTest::newRow("LPT2") << "LPT2" << "" << path << "/dev/lp1";
        QTest::newRow("USB device name") << "USB:lp0" << "" << path << "/dev/usb/lp0";
        QTest::newRow("USB path") << "USB:/dev/usb/lp3" << "" << path << "/dev/usb/lp3";
        // A `RAW:` name is the only form expected to give a printer queue, and the text after the
        // colon is kept as it is, spaces included.
        QTest::newRow("RAW printer") << "RAW:Zebra ZD220" << "" << queue << "Zebra ZD220";
        QTest::newRow("plain path") << "/tmp/etiquetas.prn" << "" << path << "/tmp/etiquetas.prn";
        // A Windows drive path is placed under the home folder, with the drive dropped and
        // backslashes turned into slashes.
        QTest::newRow("Windows path under the home folder") << "C:\\Argox\\PPLA_Example.Prn" << "" << path
                                                            << QDir::home().filePath(QStringLiteral("Argox/PPLA_Example.Prn"));
        // The variable name is the setting upper-cased with every other character made "_". For
        // example, `C:\Argox\PPLA_Example.Prn` gives `C__ARGOX_PPLA_EXAMPLE_PRN`.
        QTest::newRow("Windows path override") << "C:\\Argox\\PPLA_Example.Prn" << "CONSULTA_PORTA_C__ARGOX_PPLA_EXAMPLE_PRN=/tmp/a.prn"
                                               << path << "/tmp/a.prn";
        QTest::newRow("the USB printer, pointed elsewhere") << "usb" << "CONSULTA_PORTA_USB=/tmp/usb.prn" << path << "/tmp/usb.prn";
        QTest::newRow("COM override") << "COM1" << "CONSULTA_PORTA_COM1=/dev/pts/7" << path << "/dev/pts/7";
        QTest::newRow("LPT override") << "LPT1" << "CONSULTA_PORTA_LPT1=/tmp/lpt1.txt" << path << "/tmp/lpt1.txt";
        // An override turns even a printer queue into a plain path.
        QTest::newRow("RAW override becomes a path") << "RAW:Zebra ZD220" << "CONSULTA_PORTA_RAW_ZEBRA_ZD220=/tmp/zebra.zpl"
                                                      << path << "/tmp/zebra.zpl";
        // Only the variable built from this port's own name counts: COM2 ignores COM1's override.
        QTest::newRow("override of another port ignored") << "COM2" << "CONSULTA_PORTA_COM1=/dev/pts/7" << path << "/dev/ttyS1";
    }

    void resolve()
    {
        QFETCH(QString, name);
        QFETCH(QString, environment);
        QFETCH(int, kind);
        QFETCH(QString, target);
        const QString variable = environment.section(QLatin1Char('='), 0, 0);
        // The value is taken from after the first "=" only, so a value that contains "=" itself is
        // kept whole.
        if (!environment.isEmpty())
            qputenv(variable.toLatin1().constData(), environment.section(QLatin1Char('='), 1).toLocal8Bit());
        const ResolvedPort port = platform::resolvePort(name);
        // The variable is removed before the comparisons, because a failed `QCOMPARE` returns
        // early and would otherwise leave it set for the next rows.
        if (!environment.isEmpty())
            qunsetenv(variable.toLatin1().constData());
        QCOMPARE(int(port.kind), kind);
        QCOMPARE(port.target, target);
    }

    void selectPort_data()
    {
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("selected");
        QTest::newRow("COM1") << "COM1" << "COM1";
        QTest::newRow("COM7") << "COM7" << "COM7";
        // Only COM1 to COM7 are accepted; any other value, blank included, falls back to COM1
        // after surrounding spaces are trimmed.
        QTest::newRow("COM8 is not a choice") << "COM8" << "COM1";
        QTest::newRow("LPT1 is not serial") << "LPT1" << "COM1";
        QTest::newRow("blank") << "" << "COM1";
        QTest::newRow("trimmed") << " COM3 " << "COM3";
    }

    void selectPort()
    {
        QFETCH(QString, porta);
        QFETCH(QString, selected);
        QCOMPARE(platform::SerialLine::selectPort(porta), selected);
    }

    void bytesReachTheOtherEnd()
    {
        PtyPair pty;
        QVERIFY(pty.isReady());
        // The override points COM3 at the pseudo-terminal, so the other end can read back exactly
        // what the line wrote.
        qputenv("CONSULTA_PORTA_COM3", pty.writeEnd().toLocal8Bit());
        platform::SerialLine line;
        QVERIFY(line.open(QStringLiteral("COM3")));
        // The bytes mix control characters and non-ASCII values, so the comparison shows that they
        // pass through unchanged.
        const QByteArray bytes("\x02L\rD11\r\xE7\xE3o\r", 10);
        line.write(bytes);
        // The line is closed before the read, so everything written has been handed to the
        // pseudo-terminal by then.
        line.close();
        qunsetenv("CONSULTA_PORTA_COM3");
        QCOMPARE(pty.readAll(), bytes);
    }

    void missingDeviceDoesNotOpen()
    {
        qputenv("CONSULTA_PORTA_COM2", "/dev/nonexistent-printer");
        platform::SerialLine line;
        QVERIFY(!line.open(QStringLiteral("COM2")));
        QVERIFY(!line.isOpen());
        // Writing to a line that failed to open must be harmless; the test only needs it to
        // return.
        line.write("ignored");
        qunsetenv("CONSULTA_PORTA_COM2");
    }

    void missingPrinterDeviceIsAFailureNotAFile()
    {
        qputenv("CONSULTA_PORTA_LPT1", "/dev/nonexistent-printer");
        QString error;
        // An LPT target that does not exist must fail rather than be created as a regular file.
        QVERIFY(!platform::sendToPort(QStringLiteral("LPT1"), "N\r\nP1\r\n", &error));
        qunsetenv("CONSULTA_PORTA_LPT1");
        // The error starts with the device path followed by ": ", so the user can see which device
        // was missing.
        QVERIFY(error.startsWith(QStringLiteral("/dev/nonexistent-printer: ")));
        QVERIFY(!QFile::exists(QStringLiteral("/dev/nonexistent-printer")));
    }

    void aPrinterThatStopsTakingBytesFailsTheWrite()
    {
        PtyPair printer; // nobody reads its other end: the line fills up and stalls
        QVERIFY(printer.isReady());
        qputenv("CONSULTA_PORTA_LPT1", printer.writeEnd().toLocal8Bit());
        QString error;
        // 8 MiB is far more than an unread pseudo-terminal buffers, so `sendToPort` must give up
        // and report a failure instead of blocking forever.
        const bool sent = platform::sendToPort(QStringLiteral("LPT1"), QByteArray(8 * 1024 * 1024, 'x'), &error);
        qunsetenv("CONSULTA_PORTA_LPT1");
        QVERIFY(!sent);
        QVERIFY2(error.endsWith(QStringLiteral("a impressora não recebe os dados")), qPrintable(error));
    }

    void upperCasedSettingsFindTheDevice()
    {
        QTemporaryDir folder;
        const QString device = folder.filePath(QStringLiteral("usb/lp0"));
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("usb"))));
        QFile file(device);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // As Consulta.INI gives it back: upper-cased.
        QCOMPARE(platform::resolvePort(QStringLiteral("USB:") + device.toUpper()).target, device);
        // Upper-cased paths are matched back to the existing file, with or without the `USB:`
        // prefix.
        QCOMPARE(platform::resolvePort(device.toUpper()).target, device);
        // A file that does not exist yet keeps the path exactly as given, since there is nothing
        // to match its case against.
        QCOMPARE(platform::resolvePort(folder.filePath(QStringLiteral("NOVO.PRN"))).target, folder.filePath(QStringLiteral("NOVO.PRN")));
    }

    void aFileStandingInForAPrinterGetsEveryJob()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("lpt1.prn"));
        qputenv("CONSULTA_PORTA_LPT1", file.toLocal8Bit());
        QString error;
        // Both jobs go to the same file. Reading "first second" back shows that the second job was
        // appended rather than replacing the first.
        QVERIFY(platform::sendToPort(QStringLiteral("LPT1"), "first ", &error));
        QVERIFY(platform::sendToPort(QStringLiteral("LPT1"), "second", &error));
        qunsetenv("CONSULTA_PORTA_LPT1");
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("first second"));
    }
};

QTEST_GUILESS_MAIN(TestPorts)
#include "tst_ports.moc"
