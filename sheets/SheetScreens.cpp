/*
 * Registers three label screens with the screen navigator under their class names, each factory
 * holding a copy of the shared screen context.
 */
#include "SheetScreens.h"

#include "TfmGondola.h"
#include "TfmPreco.h"
#include "core/ScreenContext.h"
#include "platform/ScreenNavigator.h"
#include "storage/TfrmEtiquetaArmazenaFrio.h"

void registerSheetScreens(const ScreenContext &context)
{
    auto &navigator = platform::ScreenNavigator::instance();
    navigator.registerScreen(QStringLiteral("TfrmEtiquetaArmazenaFrio"), [context](QWidget *parent, const QVariantMap &) {
        return std::make_unique<TfrmEtiquetaArmazenaFrio>(context, parent);
    });
    navigator.registerScreen(QStringLiteral("TfmGondola"), [context](QWidget *parent, const QVariantMap &) {
        auto screen = std::make_unique<TfmGondola>(context, parent);
        // A gondola screen whose print control purge failed is dropped, so the navigator receives
        // null instead of a dialog.
        return screen->opened() ? std::unique_ptr<QDialog>(std::move(screen)) : nullptr;
    });
    navigator.registerScreen(QStringLiteral("TfmPreco"), [context](QWidget *parent, const QVariantMap &) {
        return std::unique_ptr<QDialog>(std::make_unique<TfmPreco>(context, parent));
    });
}
