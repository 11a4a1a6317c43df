#pragma once

#include "operations/inventory/SalesSynchronization.h"
#include "operations/inventory/TFrmInventario.h"
#include "platform/Clock.h"
#include "support/FixtureStore.h"
#include "support/RecordingMessages.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <memory>

// A small store for the inventory tests: department 1 counts, department 2 does not.
//   101 ARROZ 5KG (UN, barcode 7891000100103)   102 QUEIJO MINAS (KG, barcode 123456789)
//   103 FEIJAO (UN, inactive)                    201 PANELA (UN, department 2)
//   123456789 a product whose code is the 9-digit text of 102's barcode
// The terminal clock stands at 10/03/2025 09:00 unless a test moves it.
class InventoryFixture {
public:
    InventoryFixture()
    {
        tmInv.setInterval(30000);
        platform::setTerminalClock([this] { return now; });
        platform::setServerClock([this] { return now; });
        store.insert(QStringLiteral("DEPARTAMENTO"), {{"COD_DEPART", 1}, {"DESCRICAO", "MERCEARIA"}, {"CHK_ESTOQUE_LOCAL", "T"}});
        store.insert(QStringLiteral("DEPARTAMENTO"), {{"COD_DEPART", 2}, {"DESCRICAO", "BAZAR"}});
        product(101, "ARROZ 5KG", "UN", 1, "7891000100103");
        product(102, "QUEIJO MINAS", "KG", 1, "123456789");
        product(103, "FEIJAO", "UN", 1, "7891000100301", "F");
        product(201, "PANELA", "UN", 2, "7891000200100");
        product(123456789, "CODIGO LONGO", "UN", 1, "7891000999999");
    }
    ~InventoryFixture()
    {
        screen.reset();
        platform::setTerminalClock({});
        platform::setServerClock({});
    }

    void product(int code, const char *description, const char *unit, int department, const char *barcode,
                 const char *active = "T")
    {
        store.insert(QStringLiteral("PRODUTO"), {{"COD_PROD", code}, {"DESCRICAO", description}, {"FLG_UNIDADE_VENDA", unit},
                                                 {"COD_DEPART", department}, {"CODIGO_BARRAS", barcode}, {"CHK_ATIVO", active},
                                                 {"COD_SUBDEPART", 1}});
    }

    // Opens the screen for an employee, as F9 does, and makes it the active window.
    TFrmInventario &open(int codFunc = 7)
    {
        screen.reset();
        screen = std::make_unique<TFrmInventario>(store.dm(), synchronization, codFunc);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        return *screen;
    }

    template <typename T = QLineEdit>
    T *child(const char *name) const
    {
        T *widget = screen->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }

    // Types into a field that has the focus, as a user or a scanner does.
    void type(const char *fieldName, const QString &text, bool enter = true)
    {
        QLineEdit *edit = child(fieldName);
        edit->setFocus();
        for (const QChar c : text)
            QTest::keyClick(edit, c.toLatin1());
        if (enter)
            QTest::keyClick(edit, Qt::Key_Return);
    }

    // Product then quantity on one entry page ("" count, "Repo", "Reti").
    void enter(const QString &page, const QString &code, const QString &quantity)
    {
        type(qPrintable(QStringLiteral("edCodigo") + page), code);
        QLineEdit *qty = child(qPrintable(QStringLiteral("edQtde") + page));
        qty->selectAll();
        for (const QChar c : quantity)
            QTest::keyClick(qty, c.toLatin1());
        QTest::keyClick(qty, Qt::Key_Return);
    }

    void pressKey(int key)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : screen.get();
        QTest::keyClick(target, Qt::Key(key));
    }

    // One value of the store.
    QVariant scalar(const QString &sql)
    {
        QSqlQuery query(store.dm().database(DbConnection::Comandas));
        if (!query.exec(sql) || !query.next())
            return {};
        return query.value(0);
    }

    // Opens lot 1 on the screen (N, Yes).
    void openLotOne(TFrmInventario &form)
    {
        messages.answerNext(true);
        form.IniciaContagem(true);
    }

    QDateTime now{QDate(2025, 3, 10), QTime(9, 0)};
    FixtureStore store;
    RecordingMessages messages;
    QTimer tmInv;
    SalesSynchronization synchronization{store.dm(), tmInv};
    std::unique_ptr<TFrmInventario> screen;
};
