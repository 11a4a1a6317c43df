/*
 * A modal dialog that identifies an employee by code, badge number or fingerprint. When authorize
 * is given a permission name, it also checks the employee's password row for that permission and
 * maps the exec result to a DialogAnswer. Each check returns a Check: Passed moves on to the next
 * field, Yes and No end the dialog through finish, and Stay and NotFound keep it open. openAdFun
 * and openAdSenha load the rows into m_dm.employeeRows(), and the later steps read them from
 * there, so codeCheck must run before passwordCheck or permissionGranted. Fingerprint
 * identification fills both fields and runs the same checks.
 */
#include "TfmSenhaFun.h"

#include "EmployeeRecords.h"
#include "TDMSqls.h"
#include "TerminalSettings.h"
#include "barcode/TABarra.h"
#include "platform/FingerprintKit.h"
#include "platform/TQORFinger.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using platform::DialogAnswer;

// A code of more characters than this is a badge number.
constexpr int kLongestCode = 6;

// A missing row gives an empty string, which passwordCheck then compares like any typed text.
QString recordText(const std::optional<QSqlRecord> &row, const QString &column)
{
    return row ? row->value(column).toString() : QString();
}

} // namespace

TfmSenhaFun::TfmSenhaFun(TDMSqls &dm, const TerminalSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_settings(settings)
    , edCodigo(new QLineEdit(this))
    , edSenha(new QLineEdit(this))
    , dbNome(new QLabel(this))
    , m_finger(new platform::TQORFinger(this))
{
    setObjectName(QStringLiteral("TfmSenhaFun"));
    setWindowTitle(QStringLiteral("Senha"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    // Digits only, of any length, including none.
    edCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edCodigo));
    // Runs on every change, so a seventh digit hides the whole number at once.
    connect(edCodigo, &QLineEdit::textChanged, this, &TfmSenhaFun::hideBadgeNumber);

    edSenha->setObjectName(QStringLiteral("edSenha"));
    // Passwords longer than 6 characters cannot be typed.
    edSenha->setMaxLength(6);
    edSenha->setEchoMode(QLineEdit::Password);
    edSenha->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 120; }")); // 'x'

    // Focus moves between the fields only through their keys, so that leaving a field
    // always runs its check.
    for (QLineEdit *field : {edCodigo, edSenha}) {
        field->setFocusPolicy(Qt::NoFocus);
        field->installEventFilter(this);
    }

    dbNome->setObjectName(QStringLiteral("dbNome"));
    QFont bold = dbNome->font();
    bold.setBold(true);
    dbNome->setFont(bold);

    auto *barcode = new TABarra(this);
    barcode->setObjectName(QStringLiteral("brCod"));
    barcode->setTipo(TTipo::cdEAN8);
    barcode->setCodigo(QStringLiteral("0000001"));
    barcode->setCorEspaco(QColor(0xC0, 0xC0, 0xC0));
    barcode->setLargura(2);
    barcode->setFixedHeight(40);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    for (const QString &text : {QStringLiteral("Digite seu código e senha"), QStringLiteral("[F8] para usar biometria")}) {
        auto *panel = new QLabel(text, status);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        status->addWidget(panel, 1);
    }

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Código"), edCodigo);
    fields->addRow(QStringLiteral("Senha"), edSenha);
    fields->addRow(dbNome);

    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(barcode, 0, Qt::AlignLeft);
    left->addLayout(fields);
    body->addLayout(left, 1);
    body->addWidget(m_finger, 0, Qt::AlignTop);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *content = new QVBoxLayout;
    content->setContentsMargins(12, 12, 12, 6);
    content->addLayout(body);
    layout->addLayout(content);
    layout->addWidget(status);
    // The width is fixed at 360 and the height is taken from the layout.
    setFixedSize(360, sizeHint().height());
}

DialogAnswer TfmSenhaFun::authorize(const QString &requiredPermission)
{
    // Stored for codeCheck. An empty name skips the permission check.
    m_requiredPermission = requiredPermission;
    switch (exec()) {
    case int(DialogAnswer::Yes):
        return DialogAnswer::Yes;
    case int(DialogAnswer::No):
        return DialogAnswer::No;
    // Any exec result other than Yes or No, including closing the window, counts as Cancel.
    default:
        return DialogAnswer::Cancel;
    }
}

void TfmSenhaFun::done(int result)
{
    // Stops the fingerprint reader whichever path closes the dialog.
    m_finger->stop();
    QDialog::done(result);
}

// The close button ends with Cancel, while Escape in a field ends with No.
void TfmSenhaFun::reject() { done(int(DialogAnswer::Cancel)); }

void TfmSenhaFun::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    edSenha->clear();
    enter(edCodigo);
    // Shows the name from whatever employee row is currently loaded in m_dm.
    showEmployeeName();
    if (m_settings.Biometria) {
        // Deferred so the dialog is shown before the reader blocks, and skipped if it has closed
        // in the meantime.
        QTimer::singleShot(1, this, [this] {
            if (isVisible())
                identifyByFingerprint(true);
        });
    }
}

bool TfmSenhaFun::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || (watched != edCodigo && watched != edSenha))
        return QDialog::eventFilter(watched, event);
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Escape:
        done(int(DialogAnswer::No));
        return true;
    case Qt::Key_F8:
        identifyByFingerprint(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Tab and Backtab are handled like Enter, so focus cannot leave a field without its check.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (watched == edCodigo)
            leaveCodigo();
        else
            leaveSenha();
        return true;
    default:
        // Other keys reach the line edit unchanged.
        return false;
    }
}

void TfmSenhaFun::enter(QLineEdit *field)
{
    field->clear();
    field->setFocus();
}

void TfmSenhaFun::hideBadgeNumber()
{
    // A badge number is not to be read over the employee's shoulder.
    QPalette palette = edCodigo->palette();
    // Text painted in the Base color is unreadable. With 7 digits the number is hidden, and with 6
    // it shows in black.
    palette.setColor(QPalette::Text, edCodigo->text().size() > kLongestCode ? palette.color(QPalette::Base)
                                                                            : QColor(Qt::black));
    edCodigo->setPalette(palette);
}

void TfmSenhaFun::showEmployeeName()
{
    dbNome->setText(recordText(m_dm.employeeRows().adFun, QStringLiteral("Nome")));
}

void TfmSenhaFun::leaveCodigo()
{
    const Check result = codeCheck();
    if (result == Check::Passed)
        enter(edSenha);
    else
        finish(result);
}

void TfmSenhaFun::leaveSenha()
{
    const Check result = passwordCheck(edSenha->text());
    if (result == Check::Passed)
        enter(edCodigo);
    else
        finish(result);
}

// Only Yes and No close the dialog. On Yes, the employee code is saved from the loaded row before
// closing.
void TfmSenhaFun::finish(Check result)
{
    if (result == Check::Yes) {
        m_authorizedEmployee = recordText(m_dm.employeeRows().adFun, QStringLiteral("COD_FUNC")).toInt();
        done(int(DialogAnswer::Yes));
    } else if (result == Check::No) {
        done(int(DialogAnswer::No));
    }
}

TfmSenhaFun::Check TfmSenhaFun::codeCheck()
{
    const QString text = edCodigo->text();
    // Empty text, "0" or "000" all have the value zero, so the field is cleared and the dialog
    // stays open.
    if (text.toDouble() == 0) {
        enter(edCodigo);
        return Check::Stay;
    }
    const bool badge = text.size() > kLongestCode;
    // For example, "1234567" is looked up by badge with code 0, and "123" by code 123 with no
    // badge. The name is refreshed whether or not the query works.
    const bool opened = openAdFun(m_dm, badge ? 0 : text.toInt(), badge ? text : QString());
    showEmployeeName();
    if (!opened)
        return Check::Stay;
    const std::optional<QSqlRecord> &employee = m_dm.employeeRows().adFun;
    if (!employee) {
        platform::showMessage(QStringLiteral("Código não Encontrado!"));
        enter(edCodigo);
        return Check::NotFound;
    }
    if (!openAdSenha(m_dm, employee->value(QStringLiteral("COD_FUNC")).toInt()))
        return Check::Stay;
    // A refused permission ends the dialog with No, not another try.
    if (!m_requiredPermission.isEmpty() && !permissionGranted())
        return Check::No;
    // A badge stands for the password.
    return badge ? Check::Yes : Check::Passed;
}

// A missing password row refuses the permission.
bool TfmSenhaFun::permissionGranted() const
{
    const std::optional<QSqlRecord> &senha = m_dm.employeeRows().adSenha;
    if (!senha) {
        platform::showMessage(QStringLiteral("Senha não Cadastrada!"));
        return false;
    }
    // Only 'F' refuses; empty or NULL grants. A flag the record does not hold refuses too.
    const int column = senha->indexOf(m_requiredPermission);
    if (column < 0 || senha->value(column).toString() == QLatin1String("F")) {
        platform::showMessage(QStringLiteral("Senha não Autorizada!"));
        return false;
    }
    return true;
}

TfmSenhaFun::Check TfmSenhaFun::passwordCheck(const QString &password)
{
    // An empty password returns Passed, which sends focus back to the code field and keeps the
    // dialog open.
    if (password.isEmpty())
        return Check::Passed;
    // An employee without a password row has an empty password.
    if (password != recordText(m_dm.employeeRows().adSenha, QStringLiteral("Senha"))) {
        platform::showMessage(QStringLiteral("Senha Inválida!"));
        enter(edSenha);
        return Check::Stay;
    }
    return Check::Yes;
}

void TfmSenhaFun::identifyByFingerprint(bool automatic)
{
    using platform::FingerprintKit;
    FingerprintKit &kit = platform::fingerprintKit();
    constexpr int slot = FingerprintKit::kTerminalSlot;
    try {
        // In automatic mode it keeps asking until an employee is identified, the reader fails to
        // open, or a capture fails. A failed capture then closes the dialog with Cancel. F8 tries
        // once.
        do {
            if (!kit.BioAbreLeitor(slot))
                return;
            if (!kit.BioCaptura(slot)) {
                if (automatic)
                    done(int(DialogAnswer::Cancel));
                return;
            }
            // Clears the code field before identifying, so a failed match leaves it empty.
            enter(edCodigo);
            const int employee = kit.BioIdentifica(slot).user;
            if (employee > 0) {
                acceptFingerprint(employee);
                return;
            }
            platform::showMessage(QStringLiteral("Biometria inválida!"));
        } while (automatic);
    } catch (const platform::FingerprintKitError &error) {
        platform::showMessage(QStringLiteral("Erro ao identificar funcionário por biometria! ")
                                  + QString::fromUtf8(error.what()),
                              platform::MessageIcon::Error);
    }
}

void TfmSenhaFun::acceptFingerprint(int employee)
{
    // As if the employee had typed the code and the stored password.
    if (!openAdSenha(m_dm, employee))
        return;
    const QString password = recordText(m_dm.employeeRows().adSenha, QStringLiteral("Senha"));
    edCodigo->setText(QString::number(employee));
    edSenha->setText(password);
    switch (codeCheck()) {
    case Check::Passed:
        finish(passwordCheck(password));
        break;
    case Check::Yes:
        finish(Check::Yes);
        break;
    case Check::NotFound:
    // Unlike a typed unknown code, a fingerprint code that matches no employee closes the dialog
    // with No. If the stored password is empty, passwordCheck returns Passed and finish leaves the
    // dialog open.
    case Check::No:
        finish(Check::No);
        break;
    case Check::Stay:
        break;
    }
}
