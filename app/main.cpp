/*
 * Starts the lookup terminal and runs it until the main screen asks to quit. The store library is
 * configured before the application object exists, and the data module is built from the
 * executable's folder. The main screen and its password form then go into one context, which the
 * core, label, operations and sheet screens are all registered with.
 */
#include "core/CoreScreens.h"
#include "core/EmbeddedStore.h"
#include "core/ScreenContext.h"
#include "core/TDMSqls.h"
#include "core/TfmConsProd.h"
#include "core/TfmMessageTimer.h"
#include "core/TfmSenhaFun.h"
#include "labels/LabelScreens.h"
#include "operations/OperationsScreens.h"
#include "sheets/SheetScreens.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    embedded_store::configureLibrary();
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Terminal de Consulta"));
    installTimedMessageDisplay();

    const auto dm = TDMSqls::create(QApplication::applicationDirPath());
    // A missing data module, or a main screen without its configuration, ends the program with
    // exit code 1 before any window is shown.
    if (!dm)
        return 1;

    TfmConsProd mainScreen(*dm, QApplication::applicationDirPath());
    if (!mainScreen.configurationFound())
        return 1;
    TfmSenhaFun passwordForm(*dm, mainScreen.settings(), &mainScreen);
    mainScreen.setAuthorization(passwordForm);

    const ScreenContext context{*dm, mainScreen.settings(), passwordForm};
    registerCoreScreens(context);
    registerLabelScreens(context);
    registerOperationsScreens(context, *mainScreen.tmInv());
    registerSheetScreens(context);
    QObject::connect(&mainScreen, &TfmConsProd::quitRequested, &app, &QApplication::quit);

    mainScreen.show();
    return QApplication::exec();
}
