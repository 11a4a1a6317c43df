#include "SheetScreens.h"

#include "core/ScreenContext.h"
#include "platform/ScreenNavigator.h"
#include "storage/TfrmEtiquetaArmazenaFrio.h"

void registerSheetScreens(const ScreenContext &context)
{
    auto &navigator = platform::ScreenNavigator::instance();
    navigator.registerScreen(QStringLiteral("TfrmEtiquetaArmazenaFrio"), [context](QWidget *parent, const QVariantMap &) {
        return std::make_unique<TfrmEtiquetaArmazenaFrio>(context, parent);
    });
}
