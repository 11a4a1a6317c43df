/*
 * Registers the operations screens with the navigator by name. Each factory captures a copy of the
 * context and builds its screen from the argument map. Dates, product ranges and the employee code
 * CodFunc are read from the map, and a missing key gives an empty, invalid or zero value.
 * TFDuplicata gives null when its opening stopped. One SalesSynchronization is made during
 * registration, and every inventory screen built later shares it.
 */
#include "OperationsScreens.h"

#include "core/ScreenContext.h"
#include "exchange/TfrmEstTrocaForn.h"
#include "inventory/SalesSynchronization.h"
#include "inventory/TFrmInventario.h"
#include "platform/ScreenNavigator.h"
#include "promotions/TFDuplicata.h"
#include "promotions/TfmEmRelPromo.h"
#include "promotions/TfmManPromo.h"
#include "withdrawal/TfrmRetiradaProduto.h"

void registerOperationsScreens(const ScreenContext &context, QTimer &tmInv)
{
    auto &navigator = platform::ScreenNavigator::instance();
    // The context is captured by value, so the factories do not depend on the caller's object
    // after registration.
    navigator.registerScreen(QStringLiteral("TfmEmRelPromo"), [context](QWidget *parent, const QVariantMap &) {
        return std::make_unique<TfmEmRelPromo>(context.dm, context.authorization, parent);
    });
    navigator.registerScreen(QStringLiteral("TfmManPromo"), [context](QWidget *parent, const QVariantMap &args) {
        // Dates and product bounds are passed to TfmManPromo as text, exactly as given in the
        // arguments.
        const TfmManPromo::Filter filter{args.value(QStringLiteral("DataIni")).toString(), args.value(QStringLiteral("DataFim")).toString(),
                                         args.value(QStringLiteral("ProdIni")).toString(), args.value(QStringLiteral("ProdFim")).toString()};
        return std::make_unique<TfmManPromo>(context.dm, filter, parent);
    });
    navigator.registerScreen(QStringLiteral("TFDuplicata"), [context](QWidget *parent, const QVariantMap &args) {
        const PromotionStore::Period period{args.value(QStringLiteral("DataIni")).toDate(), args.value(QStringLiteral("DataFim")).toDate()};
        auto screen = std::make_unique<TFDuplicata>(context.dm, period, parent);
        // When the screen's opening stopped, the factory gives null instead of the screen.
        return screen->opened() ? std::unique_ptr<QDialog>(std::move(screen)) : nullptr;
    });
    // A missing CodFunc reads as 0.
    const auto codFunc = [](const QVariantMap &args) { return args.value(QStringLiteral("CodFunc")).toInt(); };
    navigator.registerScreen(QStringLiteral("TfrmRetiradaProduto"), [context, codFunc](QWidget *parent, const QVariantMap &args) {
        return std::make_unique<TfrmRetiradaProduto>(context, codFunc(args), parent);
    });
    navigator.registerScreen(QStringLiteral("TfrmEstTrocaForn"), [context, codFunc](QWidget *parent, const QVariantMap &args) {
        return std::make_unique<TfrmEstTrocaForn>(context, codFunc(args), parent);
    });
    // The factory captures the pointer, so every TFrmInventario it builds works with this same
    // instance.
    auto *synchronization = new SalesSynchronization(context.dm, tmInv); // owned by the timer
    navigator.registerScreen(QStringLiteral("TFrmInventario"), [context, codFunc, synchronization](QWidget *parent,
                                                                                                    const QVariantMap &args) {
        return std::make_unique<TFrmInventario>(context.dm, *synchronization, codFunc(args), parent);
    });
}
