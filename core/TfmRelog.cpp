/*
 * A time-clock dialog: it shows a live analog and digital clock, takes an employee code or badge
 * and then a password, and records the next punch of that employee's work day. Focus drives the
 * flow. The event filter turns focus entering and leaving edCod and edSen into the Enter and Exit
 * handlers, so leaving the code field looks up the employee and its day, and leaving the password
 * field checks the password and saves the punch. What the lookup stores (m_employee, m_workDay,
 * m_selector, m_day) is what the password step relies on, and forgetEmployee resets it at the
 * start of each lookup.
 */
#include "TfmRelog.h"

#include "AnalogClock.h"
#include "barcode/TABarra.h"
#include "EmployeeAuthorization.h"
#include "EmployeeRecords.h"
#include "LongDateText.h"
#include "PunchTrack.h"
#include "TDMSqls.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/RegionalSettings.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QEventLoop>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QColor kNavy(0, 0, 128);
// Wait in milliseconds before the single retry of a failed punch save in savePunch.
constexpr int kRetryDelayMs = 1333;

// Sets both WindowText, read by labels, and Text, read by line edits, so the helper works for
// either kind of widget.
void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

// A pointSize of zero or less keeps the widget's own size, as the captions use.
QFont boldFont(const QWidget *widget, int pointSize = 0)
{
    QFont font = widget->font();
    font.setBold(true);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    return font;
}

void showInformation(const QString &text) { platform::showMessage(text); }

void showDatabaseError(const QString &error) { platform::showMessage(error, platform::MessageIcon::Error); }

} // namespace

// The screen is built first because tick writes to relogio and lbHora, which buildScreen creates.
TfmRelog::TfmRelog(TDMSqls &dm, EmployeeAuthorization &authorization, QWidget *parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_store(dm)
    , m_authorization(authorization)
{
    setObjectName(QStringLiteral("TfmRelog"));
    setWindowTitle(QStringLiteral("Relógio de Ponto"));
    buildScreen();

    tmRelogio = new QTimer(this);
    tmRelogio->setObjectName(QStringLiteral("tmRelogio"));
    tmRelogio->setInterval(1000);
    connect(tmRelogio, &QTimer::timeout, this, &TfmRelog::tick);
    tmRelogio->start();
    // The first timeout comes only after one second, so this direct call fills the clock labels at
    // once.
    tick();
}

void TfmRelog::buildScreen()
{
    relogio = new AnalogClock(this);
    relogio->setObjectName(QStringLiteral("relogio"));
    relogio->setFixedSize(170, 170);

    lbHora = new QLabel(this);
    lbHora->setObjectName(QStringLiteral("lbHora"));
    lbHora->setAlignment(Qt::AlignCenter);
    lbHora->setFont(boldFont(lbHora, 40));
    lbHora->setAutoFillBackground(true);
    QPalette clockFace = lbHora->palette();
    clockFace.setColor(QPalette::Window, Qt::black);
    clockFace.setColor(QPalette::WindowText, Qt::red);
    lbHora->setPalette(clockFace);
    lbHora->setMinimumWidth(300);

    lbData = new QLabel(this);
    lbData->setObjectName(QStringLiteral("lbData"));
    lbData->setAlignment(Qt::AlignCenter);
    lbData->setFont(boldFont(lbData, 13));
    setTextColor(lbData, kNavy);

    edCod = new QLineEdit(this);
    edCod->setObjectName(QStringLiteral("edCod"));
    // Typed codes and badge numbers are cut at 8 characters.
    edCod->setMaxLength(8);
    edCod->setFont(boldFont(edCod, 14));
    dbNome = new QLabel(this);
    dbNome->setObjectName(QStringLiteral("dbNome"));
    dbNome->setFont(boldFont(dbNome, 11));
    setTextColor(dbNome, kNavy);
    auto *employeeGroup = new QGroupBox(QStringLiteral(" Funcionário "), this);
    auto *employeeLayout = new QVBoxLayout(employeeGroup);
    employeeLayout->addWidget(edCod);
    employeeLayout->addWidget(dbNome);

    edSen = new QLineEdit(this);
    edSen->setObjectName(QStringLiteral("edSen"));
    edSen->setEchoMode(QLineEdit::Password);
    // Sets the mask character of the password field by its code point.
    edSen->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    edSen->setFont(boldFont(edSen, 14));
    auto *passwordGroup = new QGroupBox(QStringLiteral(" Senha "), this);
    auto *passwordLayout = new QHBoxLayout(passwordGroup);
    passwordLayout->addWidget(edSen, 1);
    auto *barcode = new TABarra(passwordGroup);
    barcode->setObjectName(QStringLiteral("brCod"));
    barcode->setLargura(2);
    barcode->setMinimumHeight(40);
    passwordLayout->addWidget(barcode);

    calendario = new QCalendarWidget(this);
    calendario->setObjectName(QStringLiteral("calendario"));
    // Disabled so it only displays; showEvent sets its date, and each selection change rewrites
    // the date line through showDateLine.
    calendario->setEnabled(false);
    calendario->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendario->setMaximumWidth(280);
    connect(calendario, &QCalendarWidget::selectionChanged, this,
            [this] { showDateLine(calendario->selectedDate()); });

    dbMovimento = new QLineEdit(this);
    dbMovimento->setObjectName(QStringLiteral("dbMovimento"));
    dbMovimento->setReadOnly(true);
    dbMovimento->setMaximumWidth(120);
    dbMovimento->setAlignment(Qt::AlignCenter);
    tbPonto = new PunchTrack(this);
    tbPonto->setObjectName(QStringLiteral("tbPonto"));
    auto *dayGroup = new QGroupBox(QStringLiteral(" Ponto do Dia "), this);
    auto *dayLayout = new QGridLayout(dayGroup);
    dayLayout->addWidget(dbMovimento, 0, 0, 1, 4, Qt::AlignHCenter);
    dayLayout->addWidget(tbPonto, 1, 0, 1, 4);
    // These three arrays are index-aligned: column i is the i-th punch of the day, shown from
    // m_day.punches[i] in showPunchDay and highlighted when the selector value is i + 1 in
    // AtualizaBar.
    const std::array<QString, 4> captions{QStringLiteral("Entrada"), QStringLiteral("Intervalo\nSaida"),
                                          QStringLiteral("Intervalo\nVolta"), QStringLiteral("Saida")};
    const std::array<QString, 4> captionNames{QStringLiteral("lbEntrada"), QStringLiteral("lbIntervaloSaida"),
                                              QStringLiteral("lbIntervaloVolta"), QStringLiteral("lbSaida")};
    const std::array<QString, 4> timeNames{QStringLiteral("dbHoraEntrada"), QStringLiteral("dbEntInter"),
                                           QStringLiteral("dbSaiInter"), QStringLiteral("dbHoraSaida")};
    // Each column puts its caption in row 2 and its time in row 3, under dbMovimento in row 0 and
    // tbPonto in row 1, which both span all four columns.
    for (int i = 0; i < 4; ++i) {
        QLabel *caption = new QLabel(captions.at(i), dayGroup);
        caption->setObjectName(captionNames.at(i));
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        caption->setFont(boldFont(caption));
        m_captions.at(i) = caption;
        QLabel *time = new QLabel(dayGroup);
        time->setObjectName(timeNames.at(i));
        time->setAlignment(Qt::AlignCenter);
        time->setFont(boldFont(time, 12));
        setTextColor(time, Qt::red);
        m_times.at(i) = time;
        dayLayout->addWidget(caption, 2, i);
        dayLayout->addWidget(time, 3, i);
        dayLayout->setColumnStretch(i, 1);
    }

    lbStatus = new QLabel(this);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    lbStatus->setFont(boldFont(lbStatus, 12));
    setTextColor(lbStatus, Qt::red);

    btSair = new QPushButton(QStringLiteral("&Sair"), this);
    btSair->setObjectName(QStringLiteral("btSair"));
    btSair->setToolTip(QStringLiteral("Sair"));
    // Enter in the fields belongs to the fields, never to this button.
    btSair->setAutoDefault(false);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);

    auto *clockColumn = new QVBoxLayout;
    clockColumn->addWidget(lbHora);
    clockColumn->addWidget(lbData);
    auto *top = new QHBoxLayout;
    top->addWidget(relogio);
    top->addLayout(clockColumn, 1);

    auto *fields = new QVBoxLayout;
    fields->addWidget(employeeGroup);
    fields->addWidget(passwordGroup);
    auto *middle = new QHBoxLayout;
    middle->addLayout(fields, 1);
    middle->addWidget(calendario);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lbStatus, 1);
    bottom->addWidget(btSair);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addWidget(dayGroup);
    layout->addLayout(bottom);

    // Only the fields, the work day and the exit button take the focus.
    for (QWidget *child : findChildren<QWidget *>())
        child->setFocusPolicy(Qt::NoFocus);
    // dbMovimento is read-only but still focusable, because it is where Enter in the password
    // field sends focus, and that FocusOut is what triggers the save.
    for (QWidget *field : std::initializer_list<QWidget *>{edCod, edSen, dbMovimento, btSair})
        field->setFocusPolicy(Qt::StrongFocus);
    // Tab order runs code, password, work day, exit.
    setTabOrder(edCod, edSen);
    setTabOrder(edSen, dbMovimento);
    setTabOrder(dbMovimento, btSair);

    // Without these filters no lookup, password check or save would run, since all of them start
    // from focus and key events on the two fields.
    edCod->installEventFilter(this);
    edSen->installEventFilter(this);
    // Draws the selector with its initial values before any employee has been found.
    AtualizaBar();
}

void TfmRelog::tick()
{
    // Uses the same terminal time source as the punches, so the time on screen matches what gets
    // recorded.
    const QTime now = platform::terminalNow().time();
    relogio->setTime(now);
    lbHora->setText(platform::RegionalSettings::current().formatLongTime(now));
}

// The leading newline puts a blank line before the long date.
void TfmRelog::showDateLine(const QDate &date) { lbData->setText(QLatin1Char('\n') + longDateText(date)); }

void TfmRelog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events coming from the window system are skipped, so only the dialog's own show resets
    // the date and the focus.
    if (event->spontaneous())
        return;
    const QDate today = platform::terminalToday();
    calendario->setSelectedDate(today);
    // Called directly as well, since selecting the date that is already selected need not emit
    // selectionChanged.
    showDateLine(today);
    edCod->setFocus();
    // Called directly because setFocus gives no FocusIn while the window is not yet active, and
    // the prompt must still appear.
    edCodEnter();
}

void TfmRelog::done(int result)
{
    // Set before the base class closes the window, so the FocusOut events sent while closing run
    // no lookup or save.
    m_closing = true;
    QDialog::done(result);
}

bool TfmRelog::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        // Focus coming back when a popup closes is not treated as entering the field, so what was
        // typed is kept.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            watched == edCod ? edCodEnter() : edSenEnter();
        break;
    case QEvent::FocusOut: {
        // Only a move inside this window counts as leaving a field: not another window
        // coming up, nor the screen closing, nor the exit button.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || m_closing || !isVisible())
            break;
        // By the time FocusOut is delivered, focusWidget already names the widget that is taking
        // the focus.
        QWidget *next = QApplication::focusWidget();
        if (next == btSair)
            break;
        // Leaving the code field for anything but the exit button runs the lookup. Going from the
        // password field back to the code field, as Escape does, records nothing.
        if (watched == edCod)
            edCodExit();
        else if (next != edCod)
            edSenExit();
        break;
    }
    case QEvent::KeyPress:
        // The return value of keyPressed decides whether the key is consumed or still reaches the
        // field.
        return keyPressed(watched, static_cast<QKeyEvent *>(event)->key());
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Returns true only for the keys it handles. In the code field, Enter moves on to the password
// field, which runs the lookup through FocusOut, and Escape closes the dialog.
bool TfmRelog::keyPressed(QObject *field, int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (field == edCod) {
        if (enter)
            edSen->setFocus();
        else if (key == Qt::Key_Escape)
            reject();
        return enter || key == Qt::Key_Escape;
    }
    if (enter) {
        // Leaving the password field records the punch.
        dbMovimento->setFocus();
        return true;
    }
    if (key == Qt::Key_Escape) {
        edCod->setFocus();
        return true;
    }
    // Arrow keys move the punch selector only while the password is empty, so in typed text they
    // still move the cursor. AtualizaBar then clamps the value and redraws it.
    if (edSen->text().isEmpty() && (key == Qt::Key_Right || key == Qt::Key_Left)) {
        m_selector.step(key == Qt::Key_Right ? 1 : -1);
        AtualizaBar();
        return true;
    }
    return false;
}

void TfmRelog::edCodEnter()
{
    // Clears the password so nothing typed for the previous employee carries over.
    edSen->clear();
    lbStatus->setText(QStringLiteral("Digite seu código ou passe o cartão!"));
}

// After this, m_employee is empty, so edSenExit does nothing until a lookup fully succeeds.
void TfmRelog::forgetEmployee()
{
    m_employee.reset();
    m_day = PunchDay{};
    m_workDay = QDate();
    dbNome->clear();
    dbMovimento->clear();
    showPunchDay();
}

void TfmRelog::edCodExit()
{
    const QString typed = edCod->text().trimmed();
    // An empty code puts focus back, so the employee cannot move on without one.
    if (typed.isEmpty()) {
        edCod->setFocus();
        return;
    }
    forgetEmployee();
    std::optional<TimeClockStore::Employee> employee;
    // A false return means the query failed. A code that matches nobody returns true and leaves
    // the optional empty.
    if (!m_store.findEmployee(typed, employee)) {
        showDatabaseError(m_store.lastError());
        edCod->setFocus();
        return;
    }
    if (!employee) {
        showInformation(QStringLiteral("Código não encontrado!"));
        edCod->setFocus();
        return;
    }
    if (!employee->schedule) {
        showInformation(QStringLiteral("O horário de trabalho não esta preenchido corretamente!"));
        edCod->setFocus();
        return;
    }
    dbNome->setText(employee->name);

    const QDateTime now = platform::terminalNow();
    // The work day is worked out by the employee's schedule from the current moment. It is the day
    // the punches are read for, shown in dbMovimento and saved against.
    const QDate workDay = employee->schedule->workDay(now);
    dbMovimento->setText(platform::RegionalSettings::current().formatDate(workDay));
    PunchDay day;
    if (!m_store.readPunchDay(employee->code, workDay, day)) {
        showDatabaseError(m_store.lastError());
        edCod->setFocus();
        return;
    }
    m_day = day;
    showPunchDay();
    // Returns nothing once no punch is left to record. The day is still shown first, so the
    // employee sees the completed times.
    const auto selector = nextPunches(day, employee->schedule->punchesBreak, now.date());
    if (!selector) {
        showInformation(QStringLiteral("Já foi Registrado Entrada e Saida !"));
        edCod->setFocus();
        return;
    }
    m_employee = employee;
    m_workDay = workDay;
    m_selector = *selector;
    // Only a day with no stored punches forces focus into the password field.
    if (!day.exists)
        edSen->setFocus();
    AtualizaBar();
}

void TfmRelog::edSenEnter()
{
    edSen->clear();
    // If the code field holds the employee's badge number, the badge was scanned, so the prompt
    // asks for it to be passed again. passwordAccepted takes a second pass as the password.
    const bool badgeTyped = m_employee && !m_employee->badge.isEmpty()
        && edCod->text().trimmed() == m_employee->badge;
    lbStatus->setText(badgeTyped ? QStringLiteral("Passe o cartão novamente!") : QStringLiteral("Digite sua senha!"));
}

// Needs m_employee to be set, which edSenExit checks. A badge match needs no database read. A
// failed openAdSenha returns false with no message here, while a missing password row or a wrong
// password shows one.
bool TfmRelog::passwordAccepted(const QString &typed)
{
    // Passing the badge again stands for the password.
    if (!m_employee->badge.isEmpty() && typed == m_employee->badge)
        return true;
    if (!openAdSenha(m_dm, m_employee->code))
        return false;
    const auto &password = m_dm.employeeRows().adSenha;
    if (!password || typed != password->value(QStringLiteral("Senha")).toString()) {
        platform::showMessage(QStringLiteral("Senha Inválida!!"), platform::MessageIcon::None, QStringLiteral("Senha"));
        return false;
    }
    return true;
}

void TfmRelog::edSenExit()
{
    const QString typed = edSen->text();
    // An empty password or no looked-up employee records nothing, and focus stays where it went.
    if (typed.isEmpty() || !m_employee)
        return;
    if (!passwordAccepted(typed)) {
        edSen->setFocus();
        return;
    }
    const Punch punch = m_selector.punch();
    // A punch outside the schedule's tolerance needs another employee to grant the CHK_SANGRIAS
    // permission. Any answer other than Yes sends the employee back to the password field.
    if (m_employee->schedule->outsideTolerance(punch, m_workDay, platform::terminalNow().time())) {
        showInformation(QStringLiteral("Ponto fora do limite de tolerância !"));
        if (m_authorization.authorize(QStringLiteral("CHK_SANGRIAS")) != platform::DialogAnswer::Yes) {
            edSen->setFocus();
            return;
        }
    }
    // The time is read again after any dialogs, so the saved moment is when the punch is stored,
    // not when the password was typed.
    const QDateTime moment = platform::terminalNow();
    if (!savePunch(punch, moment))
        return;
    m_day.exists = true;
    // The day shown is updated in memory from the saved punch, without reading it back.
    m_day.at(punch) = moment;
    showPunchDay();
    showInformation(QStringLiteral("Ponto Registrado !"));
    edCod->clear();
    // Focusing the code field runs edCodEnter through FocusIn, which clears the password and
    // restores the prompt.
    edCod->setFocus();
}

// Returns false only after both attempts fail, and the caller then leaves the screen as it was.
bool TfmRelog::savePunch(Punch punch, const QDateTime &moment)
{
    if (m_store.savePunch(m_employee->code, m_workDay, moment, punch))
        return true;
    // Another terminal may hold the row for a moment: wait, keeping the clock running but
    // taking no keys, and try once more.
    QEventLoop wait;
    QTimer::singleShot(kRetryDelayMs, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    if (m_store.savePunch(m_employee->code, m_workDay, moment, punch))
        return true;
    showDatabaseError(m_store.lastError());
    return false;
}

void TfmRelog::AtualizaBar()
{
    // The selector is clamped to its bounds before drawing. For example, value 3 paints caption
    // index 2 red and the other three black.
    m_selector.clamp();
    tbPonto->setSelection(m_selector.value, m_selector.lower, m_selector.upper);
    for (int i = 0; i < 4; ++i)
        setTextColor(m_captions.at(i), i + 1 == m_selector.value ? QColor(Qt::red) : QColor(Qt::black));
}

void TfmRelog::showPunchDay()
{
    const auto &settings = platform::RegionalSettings::current();
    // Each time label i shows punch i of m_day in the regional short time format.
    for (int i = 0; i < 4; ++i)
        m_times.at(i)->setText(settings.formatShortTime(m_day.punches.at(i).time()));
}
