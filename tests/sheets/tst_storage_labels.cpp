/*
 * Drives the storage label screen (TfrmEtiquetaArmazenaFrio) and its helpers through Qt Test. Each
 * slot starts from a fresh LabelFixture built in init: five products, recipes for two of them,
 * employee 7 and an INI file. StorageStore is checked directly for validity dates and
 * unit/kilogram conversions. The screen, opened through openScreen, is driven with clicks and key
 * presses and read back through its named child widgets and its labelTable, while m_messages
 * collects the texts it reports. The pure helpers (StorageLabelConfig::read, wrapObservation,
 * labelElements, copiesOf) get built inputs and their whole results compared.
 */
#include "labels/LabelFixture.h"
#include "sheets/storage/StorageLabelContent.h"
#include "sheets/storage/StorageStore.h"
#include "sheets/storage/TfrmEtiquetaArmazenaFrio.h"
#include "support/RecordingMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using storage::Element;

namespace {

// Finds a widget by object name anywhere under parent. An unknown name aborts the whole run with
// qFatal instead of failing one check, so a renamed widget shows at once.
template <typename T>
T *child(const QObject *parent, const char *name)
{
    auto *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// Clicks the check box of a cell.
void tick(QTableView *view, int row, int column)
{
    // Aims 10 pixels in from the cell's left edge at mid height, where the check box is drawn,
    // instead of at the cell centre.
    const QRect cell = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 10, cell.center().y()));
}

// Flattens a model to one string per row with the chosen columns joined by '|', so a whole grid
// compares in one QCOMPARE. For example, columns {0, 1} of order 120 give "120|03/05/2024". An
// empty model gives an empty list.
QStringList columnTexts(const QAbstractItemModel *model, QList<int> columns)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column : columns)
            cells << model->index(row, column).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The model and driver values are written in lower case so that configurationFile can check they
// come back upper-cased. Only the barcode position is given, so every other position falls back to
// its default.
const QString kIni = QStringLiteral("[EtqArmazemento]\nModelo=zebrazd220usb\n\n"
                                    "[ZEBRAZD220USB GONDOLA]\nDriver_Name=usb:zd220\nColBar=10\nLinBar=20\nFontBar=2\n");

} // namespace

// Qt Test calls init before each private slot and cleanup after it, so no test sees rows, INI
// contents or messages left by another.
class TestStorageLabels : public QObject {
    Q_OBJECT

    std::unique_ptr<LabelFixture> m_fixture;
    // texts() returns what the screen reported since init or the last clear(), which is why tests
    // clear it between steps.
    std::unique_ptr<RecordingMessages> m_messages;

    // Waits for the window to become active because the focus checks read
    // QApplication::focusWidget(). A window that never activates only warns, so the focus checks
    // that follow are what fail. The caller owns the screen and keeps it alive through its checks.
    std::unique_ptr<TfrmEtiquetaArmazenaFrio> openScreen()
    {
        auto screen = std::make_unique<TfrmEtiquetaArmazenaFrio>(m_fixture->context);
        screen->show();
        screen->activateWindow();
        if (!QTest::qWaitForWindowActive(screen.get()))
            qWarning("screen not active");
        return screen;
    }

    // Adds a RECEITA row with the shelf life in days, how many units and kilograms one batch
    // makes, and a label observation. recipeRules shows VALIDADE being added to the date as days.
    // Default QVariants leave those columns null.
    void recipe(int code, QVariant validity, QVariant units = {}, QVariant kilograms = {}, const QString &observation = {})
    {
        m_fixture->store.insert(QStringLiteral("RECEITA"), {{"COD_PROD", code}, {"VALIDADE", validity}, {"QTDE_PRODUCAO_UND", units},
                                                           {"QTDE_PRODUCAO_KG", kilograms}, {"OBS_ETIQUETA", observation}});
    }

    // The header gets `produced` as both production and launch date, responsible employee 7 from
    // init, and CHK_CANCELADA as given. Each product code then becomes one PRODUCAO_PEDIDO_ITEM
    // row of that order.
    void order(int number, const QString &produced, const QVariant &cancelled, QList<int> products)
    {
        m_fixture->store.insert(QStringLiteral("producao_pedido_nota"),
                                {{"NUMERO", number}, {"DATA_PRODUCAO", produced}, {"DATA_LANCAMENTO", produced},
                                 {"HORA", "08:30:00"}, {"COD_RESPONSAVEL", 7}, {"CHK_CANCELADA", cancelled}});
        for (int product : products)
            m_fixture->store.insert(QStringLiteral("PRODUCAO_PEDIDO_ITEM"), {{"NUMERO", number}, {"COD_PROD", product}});
    }

    // Types into the focused field and presses Enter.
    static void enter(const QString &text)
    {
        // A line edit's text is selected first so the typed text replaces it. Focus is read again
        // before Return because typing can move it.
        QWidget *field = QApplication::focusWidget();
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

private slots:
    // The StorageStore instances and the screen read store 1. Product 123 is KG with a
    // 45-character observation, 124 is UN, and 125 has a 7-digit barcode that the barcode fallback
    // in enteringLabelsByHand finds.
    void init()
    {
        m_fixture = std::make_unique<LabelFixture>();
        m_fixture->settings.CodLoja = 1;
        m_fixture->store.writeIni(kIni, QStringLiteral("EtiquetaArmazena.INI"));
        m_messages = std::make_unique<RecordingMessages>();
        m_fixture->store.insert(QStringLiteral("Funcionario"), {{"Cod_func", 7}, {"Nome", "ANA"}});
        m_fixture->product(123, QStringLiteral("7891234567895"), QStringLiteral("PÃO DE QUEIJO"), 39.9, QStringLiteral("KG"),
                           {{"OBS_ETIQUETA", QString(45, QLatin1Char('o'))}, {"COD_TIPO_PROD", 3}});
        m_fixture->product(124, QStringLiteral("78912346"), QStringLiteral("BOLO DE FUBA"), 18.5, QStringLiteral("UN"),
                           {{"COD_TIPO_PROD", 1}});
        m_fixture->product(125, QStringLiteral("9999999"), QStringLiteral("SONHO"), 2.5);
        m_fixture->product(126, QStringLiteral("7890000000017"), QStringLiteral("BROA"), 1.2);
        m_fixture->product(127, QStringLiteral("7890000000024"), QStringLiteral("ROSCA"), 9.9);
        // Recipe 123 means 10 units make 2.5 kg, so 0.25 kg per unit, with 5 days of validity.
        // Recipe 124 has 0 days and 0 units, so its conversions take the no-units rule.
        recipe(123, 5, 10, 2.5, QStringLiteral("Manter refrigerado"));
        recipe(124, 0, 0, 3);
    }

    void cleanup()
    {
        m_messages.reset();
        m_fixture.reset();
    }

    // The rows trace as follows. Row 1: 4 × 0.25 = 1.0 kg, and 0.75 / 0.25 = 3 units. Row 2: 0.01
    // kg is 0.04 units, yet the expected result is 1. Row 3: recipe 124 has no units, so any count
    // gives 1 kg and kilograms give 0 units. Row 4: product 125 has no recipe, so validity is the
    // date itself.
    void recipeRules_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("units");
        QTest::addColumn<double>("kilograms");
        QTest::addColumn<double>("kilogramsIn");
        QTest::addColumn<int>("unitsOut");
        QTest::newRow("10 units make 2.5 kg; type 3 counts units") << 123 << 5 << 4 << 1.0 << 0.75 << 3;
        QTest::newRow("a small weight is still one unit") << 123 << 5 << 1 << 0.25 << 0.01 << 1;
        QTest::newRow("no units in the recipe: 1 kg; type 1 has no units") << 124 << 0 << 7 << 1.0 << 2.0 << 0;
        QTest::newRow("no recipe: today, 0 kg; type 0 counts one unit") << 125 << 0 << 4 << 0.0 << 3.0 << 1;
    }

    void recipeRules()
    {
        QFETCH(int, product);
        QFETCH(int, days);
        QFETCH(int, units);
        QFETCH(double, kilograms);
        QFETCH(double, kilogramsIn);
        QFETCH(int, unitsOut);
        StorageStore store(m_fixture->store.dm(), 1);
        // Each method returns std::optional, so a nullopt fails these checks just as a wrong
        // number would.
        QCOMPARE(store.validity(product, QDate(2024, 5, 10)), std::optional<QDate>(QDate(2024, 5, 10).addDays(days)));
        QCOMPARE(store.kilogramsFromUnits(product, units), std::optional<double>(kilograms));
        QCOMPARE(store.unitsFromKilograms(product, kilogramsIn), std::optional<int>(unitsOut));
    }

    // Here 3 units make 1 kg, so one unit is 0.3333… kg. Results are expected rounded to three
    // decimals: 0.333 for one unit and 0.667 for two (0.6666…).
    void kilogramsToTheThirdDecimal()
    {
        recipe(126, 0, 3, 1);
        StorageStore store(m_fixture->store.dm(), 1);
        QCOMPARE(store.kilogramsFromUnits(126, 1), std::optional<double>(0.333));
        QCOMPARE(store.kilogramsFromUnits(126, 2), std::optional<double>(0.667));
    }

    // Order 118 is dated 30 April, before the range the date fields start with. Order 119 has flag
    // "T" and order 120 a null flag, and both are expected in the list.
    void ordersOfTheRange()
    {
        order(118, QStringLiteral("2024-04-30 00:00:00"), "F", {});
        order(119, QStringLiteral("2024-05-02 00:00:00"), "T", {});
        order(120, QStringLiteral("2024-05-03 00:00:00"), QVariant(QMetaType(QMetaType::QString)), {123, 124, 126});
        const auto screen = openScreen();
        QCOMPARE(child<QLineEdit>(screen.get(), "edDataIni")->text(), QStringLiteral("01/05/2024"));
        QCOMPARE(child<QLineEdit>(screen.get(), "edDataFin")->text(), QStringLiteral("31/05/2024"));
        QTest::mouseClick(child<QPushButton>(screen.get(), "btSeek"), Qt::LeftButton);
        auto *orders = child<QTableView>(screen.get(), "dbgPedidos");
        // The order nobody ever cancelled (NULL) is listed, newest first.
        QCOMPARE(columnTexts(orders->model(), {0, 1}), (QStringList{"120|03/05/2024", "119|02/05/2024"}));
        QCOMPARE(m_messages->texts(), QStringList{});

        // Ticked, unticked, ticked again: exactly its three items come and go.
        auto *items = child<QTableView>(screen.get(), "dbgItens");
        child<QTabWidget>(screen.get(), "pcEtiquetas")->setCurrentIndex(0);
        const QStringList three{"120|123|PÃO DE QUEIJO|KG", "120|124|BOLO DE FUBA|UN", "120|126|BROA|UN"};
        // Column 2 of the orders grid holds the tick. Ticking row 0 (order 120) brings its three
        // items. Ticking row 1 (order 119, which has no items) adds none. Unticking 120 removes
        // exactly its rows.
        tick(orders, 0, 2);
        QCOMPARE(columnTexts(items->model(), {0, 1, 2, 3}), three);
        tick(orders, 1, 2);
        QCOMPARE(items->model()->rowCount(), 3);
        tick(orders, 0, 2);
        QCOMPARE(columnTexts(items->model(), {0, 1, 2, 3}), QStringList{});
        tick(orders, 0, 2);
        QCOMPARE(columnTexts(items->model(), {0, 1, 2, 3}), three);

        // "Inicial" after "Final".
        child<QLineEdit>(screen.get(), "edDataIni")->setText(QStringLiteral("31/05/2024"));
        child<QLineEdit>(screen.get(), "edDataFin")->setText(QStringLiteral("01/05/2024"));
        QTest::mouseClick(child<QPushButton>(screen.get(), "btSeek"), Qt::LeftButton);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Nenhum registro foi econtrado!")});
        QCOMPARE(orders->model()->rowCount(), 0);
        QCOMPARE(items->model()->rowCount(), 0);

        m_messages->clear();
        child<QLineEdit>(screen.get(), "edDataFin")->setText(QStringLiteral("31/02/2024"));
        QTest::mouseClick(child<QPushButton>(screen.get(), "btSeek"), Qt::LeftButton);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Data Inválida!")});
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edDataFin"));
    }

    // Two orders are listed newest first, so row 1 is order 120. It is ticked while row 0 (order
    // 121) is made current.
    void confirmingItemsMakesLabels()
    {
        order(120, QStringLiteral("2024-05-03 00:00:00"), "F", {123, 124, 125, 126, 127});
        order(121, QStringLiteral("2024-05-04 00:00:00"), "F", {});
        const auto screen = openScreen();
        QTest::mouseClick(child<QPushButton>(screen.get(), "btSeek"), Qt::LeftButton);
        auto *orders = child<QTableView>(screen.get(), "dbgPedidos");
        tick(orders, 1, 2);
        // Another order current in the grid must not give its number to 120's items.
        orders->setCurrentIndex(orders->model()->index(0, 0));
        auto *items = child<QTableView>(screen.get(), "dbgItens");
        child<QTabWidget>(screen.get(), "pcEtiquetas")->setCurrentIndex(0);
        QCOMPARE(items->model()->index(0, 0).data().toString(), QStringLiteral("120"));
        // Column 4 of the items grid ticks an item. Rows 0 and 3 are products 123 and 126, and
        // TBSalvarPed turns the ticked items into labels and takes them out of the grid.
        tick(items, 0, 4);
        tick(items, 3, 4);
        QTest::mouseClick(child<QToolButton>(screen.get(), "TBSalvarPed"), Qt::LeftButton);
        QCOMPARE(columnTexts(items->model(), {1}), (QStringList{"124", "125", "127"}));

        // Both validities are 10 May 2024 plus the recipe's days: 5 for 123, none for 126, which
        // has no recipe. The order's own date of 3 May would have given 8 May. The observation is
        // product 123's 45-character text cut to 30 characters, and quantities, copies, price and
        // the selection flag stay unset.
        const auto &labels = screen->labelTable();
        QCOMPARE(labels.rowCount(), 2);
        const storage::Label first = labels.label(0);
        QCOMPARE(first.COD_PROD, 123);
        QCOMPARE(first.NUM_PEDIDO, 120);
        QCOMPARE(first.LOTE, 120);
        QCOMPARE(first.VALIDADE, QDate(2024, 5, 15));
        QCOMPARE(first.OBS_ETQ, QString(30, QLatin1Char('o'))); // the product's 45 characters, cut
        QCOMPARE(first.CHK_SELECT, QString());
        QVERIFY(!first.QTDE_UN && !first.QTDE_KG && !first.QTDE_IMP && !first.VLR_PRECO);
        QCOMPARE(labels.label(1).COD_PROD, 126);
        QCOMPARE(labels.label(1).VALIDADE, QDate(2024, 5, 10));

        // Delete removes the current item.
        items->setFocus();
        items->setCurrentIndex(items->model()->index(1, 1));
        QTest::keyClick(items, Qt::Key_Delete);
        QCOMPARE(columnTexts(items->model(), {1}), (QStringList{"124", "127"}));
    }

    // The product group is disabled until tooNovoEtq opens an insert. From then on, each Return
    // moves focus along code, units, kilograms, lot, one further field and copies. Return on
    // copies saves the label and opens the next insert.
    void enteringLabelsByHand()
    {
        const auto screen = openScreen();
        auto *group = child<QGroupBox>(screen.get(), "gbProduto");
        QVERIFY(!group->isEnabled());
        QTest::mouseClick(child<QToolButton>(screen.get(), "tooNovoEtq"), Qt::LeftButton);
        QVERIFY(group->isEnabled() && !child<QToolButton>(screen.get(), "tooNovoEtq")->isEnabled());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edCOD_PROD"));

        // A weighed product: 4 units by the recipe make 1 kg, and 1 kg makes the units back.
        enter(QStringLiteral("123"));
        QCOMPARE(child<QLineEdit>(screen.get(), "edDescricao")->text(), QStringLiteral("PÃO DE QUEIJO"));
        QCOMPARE(child<QLineEdit>(screen.get(), "dbeValidade")->text(), QStringLiteral("15/05/2024"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("dbeqtdeUn"));
        enter(QStringLiteral("4"));
        QCOMPARE(child<QLineEdit>(screen.get(), "dbeqtdeKG")->text(), QStringLiteral("1,000"));
        QCOMPARE(child<QLineEdit>(screen.get(), "dbeqtdeUn")->text(), QStringLiteral("4"));
        // Letters never reach the kilograms; a point reads as the decimal comma.
        enter(QStringLiteral("2x.5"));
        QCOMPARE(child<QLineEdit>(screen.get(), "dbeqtdeKG")->text(), QStringLiteral("2,500"));
        QCOMPARE(child<QLineEdit>(screen.get(), "dbeqtdeUn")->text(), QStringLiteral("10"));
        // 77 fills the lot, which the saved label also carries as its order number. The empty
        // entry only moves focus on to the copies field.
        enter(QStringLiteral("77"));
        enter(QString());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("dbeQTDE_IMP"));
        enter(QStringLiteral("3"));

        // Saved, selected, and a new label is being entered.
        auto &labels = screen->labelTable();
        QCOMPARE(labels.rowCount(), 2);
        const storage::Label saved = labels.label(0);
        QCOMPARE(saved.COD_PROD, 123);
        QCOMPARE(saved.CHK_SELECT, QStringLiteral("T"));
        QCOMPARE(saved.QTDE_UN, std::optional<int>(10));
        QCOMPARE(saved.QTDE_KG, std::optional<double>(2.5));
        QCOMPARE(saved.LOTE, 77);
        QCOMPARE(saved.NUM_PEDIDO, 77);
        QCOMPARE(saved.QTDE_IMP, std::optional<int>(3));
        QCOMPARE(saved.VLR_PRECO, std::optional<double>(39.9));
        QCOMPARE(saved.CODIGO_BARRAS, QStringLiteral("7891234567895"));
        QCOMPARE(saved.OBS_ETQ, QStringLiteral("Manter refrigerado"));
        QCOMPARE(labels.state(), storage::LabelTable::State::Inserting);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edCOD_PROD"));

        // 7 digits not found as a code are tried as a barcode.
        enter(QStringLiteral("9999999"));
        QCOMPARE(child<QLineEdit>(screen.get(), "edCOD_PROD")->text(), QStringLiteral("125"));
        QCOMPARE(m_messages->texts(), QStringList{});
        child<QLineEdit>(screen.get(), "edCOD_PROD")->setFocus();
        enter(QStringLiteral("8888888"));
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Informação.!\rNenhum registro encontrado com [ 8888888 ]")});
        QCOMPARE(child<QLineEdit>(screen.get(), "edCOD_PROD")->text(), QStringLiteral("0"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edCOD_PROD"));

        m_messages->clear();
        // Saving with code 0 fails with a message and leaves the insert open. Cancelling then
        // drops the unsaved row, which leaves the one saved label, disables the group and clears
        // the code.
        QTest::mouseClick(child<QToolButton>(screen.get(), "TooGravarEtq"), Qt::LeftButton);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Erro ao gravar o produto")});
        QCOMPARE(labels.state(), storage::LabelTable::State::Inserting);

        QTest::mouseClick(child<QToolButton>(screen.get(), "tooCancelarEtq"), Qt::LeftButton);
        QCOMPARE(labels.rowCount(), 1);
        QVERIFY(!group->isEnabled());
        QCOMPARE(child<QLineEdit>(screen.get(), "edCOD_PROD")->text(), QString());
    }

    // A label appended with no CHK_SELECT counts as unselected, so printing stops with a message
    // and leaves the table unrestricted with its row.
    void printingNeedsASelection()
    {
        const auto screen = openScreen();
        auto &labels = screen->labelTable();
        labels.appendLabel({});
        QTest::mouseClick(child<QToolButton>(screen.get(), "ToolButton6"), Qt::LeftButton);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Nenhum registro foi selecionado!")});
        QVERIFY(!labels.isRestricted());
        QCOMPARE(labels.rowCount(), 1);
    }

    void configurationFile()
    {
        // Values from kIni are expected upper-cased. An absent position key reads as "1", LargBar
        // as empty, Colunas as 1 and DistanciaV as 0.
        const StorageLabelConfig config = StorageLabelConfig::read(m_fixture->store.folder());
        QCOMPARE(config.Modelo, QStringLiteral("ZEBRAZD220USB"));
        QCOMPARE(config.Driver_Name, QStringLiteral("USB:ZD220"));
        QCOMPARE(config.description.column, QStringLiteral("1")); // missing keys take "1"
        QCOMPARE(config.barcode.column, QStringLiteral("10"));
        QCOMPARE(config.LargBar, QString());
        QCOMPARE(config.Colunas, 1);
        QCOMPARE(config.DistanciaV, 0);

        // A non-numeric QtdeCaracteresPLinha reads as 0. The keys after it (Colunas=2, ColPreco=5)
        // are expected at 0 and empty, as if reading stopped at the bad value, while QtdeLinhasObs
        // before it keeps its 3.
        m_fixture->store.writeIni(QStringLiteral("[EtqArmazemento]\nModelo=ELGINL42DT\n[ELGINL42DT GONDOLA]\n"
                                                 "QtdeLinhasObs=3\nQtdeCaracteresPLinha=dez\nColunas=2\nColPreco=5\n"),
                                  QStringLiteral("EtiquetaArmazena.INI"));
        const StorageLabelConfig stopped = StorageLabelConfig::read(m_fixture->store.folder());
        QCOMPARE(stopped.QtdeLinhasObs, 3);
        QCOMPARE(stopped.QtdeCaracteresPLinha, 0);
        QCOMPARE(stopped.Colunas, 0);
        QCOMPARE(stopped.price.column, QString());

        // With no INI, the screen reports it once on opening and keeps a config whose description
        // is off and whose Colunas is 0.
        QFile::remove(m_fixture->store.folder() + QStringLiteral("/EtiquetaArmazena.INI"));
        const auto screen = openScreen();
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Arquivo de Configuração não encontrado !")});
        QVERIFY(!screen->config().description.isOn());
        QCOMPARE(screen->config().Colunas, 0);
    }

    void zebraPortPanel()
    {
        // An empty Driver_Name makes the screen show the port panel. The file also has a comment
        // line and CRLF endings so the rewrite can be checked byte for byte.
        const QString ini = QStringLiteral("; loja 1\r\n[EtqArmazemento]\r\nModelo=ZEBRAZD220USB\r\n\r\n"
                                           "[ZEBRAZD220USB GONDOLA]\r\nDriver_Name=\r\nColunaDes=30\r\n");
        m_fixture->store.writeIni(ini, QStringLiteral("EtiquetaArmazena.INI"));
        auto screen = openScreen();
        auto *panel = child<QFrame>(screen.get(), "pnDriverZebraUsb");
        QVERIFY(panel->isVisible());
        auto *box = child<QComboBox>(screen.get(), "cbPorta");
        QCOMPARE(box->itemText(0), QStringLiteral("LPT1"));
        QCOMPARE(box->currentText(), QStringLiteral("LPT1"));
        // LPT1 is first and selected, and the text "Digite a porta" sits at index 7 of the list.
        QVERIFY(box->findText(QStringLiteral("Digite a porta")) == 7);

        // A blank port is refused with a message and the panel stays shown.
        box->setCurrentText(QStringLiteral("  "));
        QTest::mouseClick(child<QPushButton>(screen.get(), "BitBtn2"), Qt::LeftButton);
        QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Nenhuma porta foi selecionada!")});
        QVERIFY(panel->isVisible());

        m_messages->clear();
        // A typed port is written into Driver_Name in place, the rest of the file is kept
        // unchanged byte for byte, and the panel hides after the message.
        box->setCurrentText(QStringLiteral("USB:zd220"));
        QTest::mouseClick(child<QPushButton>(screen.get(), "BitBtn2"), Qt::LeftButton);
        QCOMPARE(m_messages->texts(),
                 QStringList{QStringLiteral("Porta configurada com sucesso é necessário reinicializar à aplicação.  ")});
        QVERIFY(!panel->isVisible());
        QFile file(m_fixture->store.folder() + QStringLiteral("/EtiquetaArmazena.INI"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QString(ini).replace(QStringLiteral("Driver_Name="), QStringLiteral("Driver_Name=USB:zd220")).toLatin1());

        // A fresh screen reads the saved driver back upper-cased and, now that a driver is set,
        // keeps the panel hidden.
        screen = openScreen();
        QCOMPARE(screen->config().Driver_Name, QStringLiteral("USB:ZD220"));
        QVERIFY(!child<QFrame>(screen.get(), "pnDriverZebraUsb")->isVisible());
    }

    // Five 8-letter words with their spaces (44 characters) fit on a line and a sixth does not, so
    // 13 words wrap 5, 5, 3. A longer word gets a line of its own and is not cut. CR, LF and tab
    // are dropped without leaving a space. Only the first 250 characters count, so 200 "a " pairs
    // give 125 letters, which make 5 lines of 25.
    void observationWrapping_data()
    {
        QTest::addColumn<QString>("observation");
        QTest::addColumn<QStringList>("lines");
        const QString word = QStringLiteral("abcdefgh ");
        const QString five = (word.repeated(5)).trimmed();
        QTest::newRow("13 words of 8 letters") << word.repeated(13).trimmed() << QStringList{five, five, word.repeated(3).trimmed()};
        QTest::newRow("a word longer than a line")
            << QStringLiteral("curto ") + QString(55, QLatin1Char('x')) + QStringLiteral(" fim")
            << QStringList{QStringLiteral("curto"), QString(55, QLatin1Char('x')), QStringLiteral("fim")};
        QTest::newRow("control characters dropped") << QStringLiteral("linha\r\num\tdois") << QStringList{QStringLiteral("linhaumdois")};
        QTest::newRow("empty") << QString() << QStringList{};
        QTest::newRow("only the first 250 characters")
            << QStringLiteral("a ").repeated(200) << QStringList(5, QStringLiteral("a ").repeated(25).trimmed());
    }

    void observationWrapping()
    {
        QFETCH(QString, observation);
        QFETCH(QStringList, lines);
        QCOMPARE(storage::wrapObservation(observation), lines);
    }

    void labelElements()
    {
        m_fixture->store.writeIni(QStringLiteral("[EtqArmazemento]\nModelo=ZEBRA\n[ZEBRA GONDOLA]\nColPreco=\nColBar=\n"
                                                 "FonteDes=3\nLinhaDes=5\nColunaDes=7\nLinObs=40\nColObs=2\nFontObs=1\n"
                                                 "QtdeLinhasObs=2\nQtdeCaracteresPLinha=45\n"),
                                  QStringLiteral("EtiquetaArmazena.INI"));
        const StorageLabelConfig config = StorageLabelConfig::read(m_fixture->store.folder());
        storage::Label label;
        label.COD_PROD = 123;
        label.DESCRICAO = QStringLiteral("PÃO DE QUEIJO");
        label.VALIDADE = QDate(2024, 5, 15);
        label.QTDE_KG = 2.5;
        label.LOTE = 120;
        label.CODIGO_BARRAS = QStringLiteral("7891234567895");
        label.OBS_ETQ = QStringLiteral("abcdefgh ").repeated(13);
        QStringList elements;
        for (const Element &element : storage::labelElements(label, config, QDate(2024, 5, 10)))
            elements << QStringLiteral("%1 %2@%3,%4 [%5]")
                            .arg(int(element.kind))
                            .arg(element.place.font, element.place.line, element.place.column, element.text)
                     + (element.kind == Element::Kind::ObservationLine ? QString::number(element.lineIndex) : QString());
        // Five words joined by spaces, then padded with spaces to QtdeCaracteresPLinha.
        const QString line = QStringLiteral("abcdefgh ").repeated(5).trimmed().leftJustified(45);
        // An empty ColPreco reads as its default, so the price prints; ColBar has none.
        QCOMPARE(elements, (QStringList{"0 1@1,1 [Pco:0,00]", "0 1@1,1 [Cod:123]", "1 3@5,7 [PAO DE QUEIJO]", "0 1@1,1 [Validade:15/05/2024]",
                                        "0 1@1,1 [DataEmb:10/05/2024]", "0 1@1,1 [QtdeUn:]", "0 1@1,1 [QtdeKg:2,500]",
                                        "0 1@1,1 [Lote:120]", "3 1@40,2 [" + line + "]0", "3 1@40,2 [" + line + "]1"}));
        // An unset QTDE_IMP counts as one copy.
        QCOMPARE(storage::copiesOf(label), 1);
        label.QTDE_IMP = 3;
        QCOMPARE(storage::copiesOf(label), 3);
    }
};

QTEST_MAIN(TestStorageLabels)
#include "tst_storage_labels.moc"
