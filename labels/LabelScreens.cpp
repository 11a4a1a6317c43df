/*
 * Registers the label menu and three label screens with the screen navigator under their names.
 * Each factory captures the screen context by value.
 */
#include "LabelScreens.h"

#include "TfmEtiqueta.h"
#include "TfmGondolaAlegro.h"
#include "TfmMenuEtq.h"
#include "TfmProduProAlegro.h"
#include "platform/ScreenNavigator.h"

namespace {

// A label screen whose opening stopped is not shown.
template <typename Screen>
platform::ScreenNavigator::Factory openedScreen(const ScreenContext &context)
{
    // The factory returns no dialog when the new screen's opened() is false, so such a screen is
    // never shown.
    return [context](QWidget *parent, const QVariantMap &) -> std::unique_ptr<QDialog> {
        auto screen = std::make_unique<Screen>(context, parent);
        if (!screen->opened())
            return nullptr;
        return screen;
    };
}

} // namespace

void registerLabelScreens(const ScreenContext &context)
{
    auto &navigator = platform::ScreenNavigator::instance();
    // The menu is always created, with the Caption argument as its title; the title is empty when
    // no Caption is given.
    navigator.registerScreen(QStringLiteral("TfmMenuEtq"), [context](QWidget *parent, const QVariantMap &args) {
        auto menu = std::make_unique<TfmMenuEtq>(context, parent);
        menu->setWindowTitle(args.value(QStringLiteral("Caption")).toString());
        return std::unique_ptr<QDialog>(std::move(menu));
    });
    navigator.registerScreen(QStringLiteral("TfmGondolaAlegro"), openedScreen<TfmGondolaAlegro>(context));
    navigator.registerScreen(QStringLiteral("TfmProduProAlegro"), openedScreen<TfmProduProAlegro>(context));
    navigator.registerScreen(QStringLiteral("TfmEtiqueta"), openedScreen<TfmEtiqueta>(context));
}
