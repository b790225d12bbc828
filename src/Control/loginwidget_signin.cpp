/*
 * Builds the sign-in page and runs it from the first key press to the log-in's result.
 * initLoginWidget() assembles the page from the build functions, which create the widgets without
 * texts; retranslateSignInPage() fills those in, so it has to run after them. loginIn() checks the
 * input and emits login(), and the outcome comes back through loginResult(), loginError() and
 * showVerification(). The captcha row, its id and the grid's spacing change together in
 * showVerification() and dropCaptcha().
 */
#include "Control/loginwidget.h"

#include "Common/settings.h"
#include "Common/theme.h"
#include "Common/trace.h"
#include "Control/captchapicture.h"
#include "Control/labels.h"
#include "host/line.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QToolButton>

namespace {

constexpr QSize logoSize(82, 82);
constexpr QSize fieldSize(492, 40);
constexpr QSize fieldIconSize(16, 16);
constexpr QMargins fieldRowMargins(2, 0, 10, 0);
constexpr QSize errorLabelSize(380, 36);
constexpr QSize captchaSize(112, 40);
constexpr QSize signInSize(352, 48);
constexpr int lineWidth = 686;
constexpr char lineColour[] = "#69696C";

constexpr int pageSpacing = 56;
constexpr int pageSpacingWithCaptcha = 40;
constexpr int formSpacing = 18;
constexpr int fieldSpacing = 40;
constexpr int errorSpacing = 8;
constexpr int signUpSpacing = 20;

constexpr char hiddenIcon[] = ":/images/fdm_hidden_icon_s.png";
constexpr char shownIcon[] = ":/images/fdm_eye_icon_n.png";

bool isEmailAddress(const QString &text)
{
    const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(R"([A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,64})"));
    return pattern.match(text).hasMatch();
}

QString accountSiteAnchor(const QString &pathAndQuery)
{
    // Leaves the anchor open, so the caller adds the link's text and the closing tag. Passing both
    // arguments in one call keeps a percent sign in the first from being taken for a place marker.
    return QString("<a href=\"https://%1%2\">").arg(Settings::instance().accountHost, pathAndQuery);
}

QVBoxLayout *column(int spacing)
{
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QLineEdit *field(const QString &objectName)
{
    // Has no parent yet. It gets one when the layout that holds it is installed on a widget, which
    // then owns it.
    auto *edit = new QLineEdit;
    edit->setObjectName(objectName);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    Theme::dimPlaceholder(edit);
    return edit;
}

QToolButton *fieldButton(const QString &objectName, const QString &icon)
{
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setIcon(QIcon(icon));
    button->setIconSize(fieldIconSize);
    return button;
}

/// A box that looks like one field, and holds a field with its extras.
QFrame *fieldRow(std::initializer_list<QWidget *> widgets)
{
    // Both the password row and the captcha row carry this object name, so whatever selects by it
    // reaches both.
    auto *frame = new QFrame;
    frame->setObjectName("passwordFrame");
    frame->setFixedSize(fieldSize);

    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(fieldRowMargins);
    row->setSpacing(0);
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    return frame;
}

} // namespace

// Needs m_stackedLayout to exist. The members set here and in the build functions are used
// unchecked by the rest of the class, so this has to run before any of it.
void LogInWidget::initLoginWidget()
{
    TV_TRACE();
    auto *page = new QWidget(this);

    m_signInGrid = new QGridLayout(page);
    m_signInGrid->setContentsMargins(0, 0, 0, 0);
    m_signInGrid->setVerticalSpacing(pageSpacing);
    m_signInGrid->addWidget(pictureLabel(":/images/logo_icon.png", logoSize, page), 0, 0, Qt::AlignHCenter);
    m_signInGrid->addLayout(buildForm(), 1, 0, Qt::AlignCenter);

    m_signIn = new QPushButton(page);
    m_signIn->setObjectName("m_signIn");
    m_signIn->setFixedSize(signInSize);
    m_signIn->setDefault(true);
    connect(m_signIn, &QPushButton::clicked, this, &LogInWidget::loginIn);
    m_signInGrid->addWidget(m_signIn, 2, 0, Qt::AlignHCenter);
    m_signInGrid->addLayout(buildSignUpColumn(), 3, 0, Qt::AlignHCenter);

    // An index past the end appends the page instead, so the pages before this one must already be
    // in the layout for SignInPage to lead here.
    m_stackedLayout->insertWidget(SignInPage, page);
}

// Nests two columns, because the gaps differ: 40 between the user name and the password block, but
// 18 above the captcha row. While that row is hidden, the layout gives it neither height nor gap.
QLayout *LogInWidget::buildForm()
{
    m_userName = field("m_userName");
    m_userName->setFixedSize(fieldSize);

    QVBoxLayout *fields = column(fieldSpacing);
    fields->addWidget(m_userName, 1, Qt::AlignHCenter);
    fields->addLayout(buildPasswordBlock());

    buildCaptchaRow();

    QVBoxLayout *form = column(formSpacing);
    form->addLayout(fields);
    form->addWidget(m_captchaRow, 0, Qt::AlignHCenter);
    return form;
}

QLayout *LogInWidget::buildPasswordBlock()
{
    m_password = field("m_password");
    // The echo mode and the button's first icon must agree, since passwordModeChange() derives the
    // next icon from the echo mode alone.
    m_password->setEchoMode(QLineEdit::Password);

    QToolButton *visibility = fieldButton("visibilityButton", hiddenIcon);
    connect(visibility, &QToolButton::clicked, this, &LogInWidget::passwordModeChange);

    m_errorLabel = plainLabel("m_errorLabel", this);
    m_errorLabel->setMinimumSize(errorLabelSize);
    m_errorLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_errorLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_errorLabel->setWordWrap(true);

    m_forgotPassword = new QLabel(this);
    m_forgotPassword->setObjectName("forgotPassword");
    m_forgotPassword->setOpenExternalLinks(true);
    m_forgotPassword->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // 492 - 380 = 112, so the two labels together are as wide as the field above them, and the
    // link ends at its right edge. It is only a minimum, because a translation may need more.
    m_forgotPassword->setMinimumWidth(fieldSize.width() - errorLabelSize.width());

    auto *line = new QHBoxLayout;
    line->setSpacing(0);
    line->addStretch(1);
    line->addWidget(m_errorLabel, 0, Qt::AlignLeft | Qt::AlignTop);
    line->addWidget(m_forgotPassword);
    line->addStretch(1);

    QVBoxLayout *block = column(errorSpacing);
    block->addWidget(fieldRow({m_password, visibility}), 0, Qt::AlignHCenter);
    block->addLayout(line);
    return block;
}

void LogInWidget::buildCaptchaRow()
{
    // It shares the password field's name, and so its style.
    m_captchaAnswer = field("m_password");

    m_captchaPicture = new QLabel;
    m_captchaPicture->setObjectName("captchaPicture");
    m_captchaPicture->setFixedSize(captchaSize);

    QToolButton *refresh = fieldButton("captchaRefreshButton", ":/images/reset.png");
    connect(refresh, &QToolButton::clicked, this, &LogInWidget::resetVerification);

    m_captchaRow = fieldRow({m_captchaAnswer, m_captchaPicture, refresh});
    // An explicit hide() also holds when the page itself is shown, so the row stays away until
    // showVerification() asks for it.
    m_captchaRow->hide();
}

QLayout *LogInWidget::buildSignUpColumn()
{
    auto *line = new Line(this, lineColour, QFrame::HLine);
    line->setFixedWidth(lineWidth);

    m_createAcount = new QLabel(this);
    m_createAcount->setObjectName("createAcount");
    m_createAcount->setOpenExternalLinks(true);

    QVBoxLayout *signUp = column(signUpSpacing);
    signUp->addWidget(line);
    signUp->addWidget(m_createAcount, 0, Qt::AlignHCenter);
    return signUp;
}

// Can run again after a change of language, as it replaces each text. A message already in
// m_errorLabel is left in its old language.
void LogInWidget::retranslateSignInPage()
{
    m_userName->setPlaceholderText(tr("Email"));
    m_password->setPlaceholderText(tr("Password"));
    m_captchaAnswer->setPlaceholderText(tr("Verification Code"));
    m_signIn->setText(tr("Sign In"));
    m_createAcount->setText("<body>" + tr("No Account?") + ' ' + accountSiteAnchor("/?app=kestrafab&tab=register")
                            + "<font color = #61D37D><>" + tr("Sign Up") + "</a></body>");
    m_forgotPassword->setText(accountSiteAnchor("/forgot?app=kestrafab") + "<font color = #61D37D><font size = 14px>"
                              + tr("Forget Password") + "</a>");
    // The label's size depends on the text just set, so this has to come last.
    m_forgotPassword->adjustSize();
}

// Reports only the first obstacle, in this order: no region, which leads to the region page
// instead of a message, then a malformed address, then an empty password. An empty captcha answer
// is not held back here. Without a captcha, login() carries the empty id that dropCaptcha()
// leaves.
void LogInWidget::loginIn()
{
    TV_TRACE();
    if (currentRegion().isEmpty())
        m_stackedLayout->setCurrentIndex(RegionPage);
    else if (!isEmailAddress(m_userName->text()))
        m_errorLabel->setText(tr("Invalid email format. Try again."));
    else if (m_password->text().isEmpty())
        m_errorLabel->setText(tr("Enter password."));
    else
        emit login(m_userName->text(), m_password->text(), m_captchaId, m_captchaAnswer->text());
}

void LogInWidget::loginResult(bool login)
{
    // Done for success and failure alike, so a captcha serves one attempt. A new one for the next
    // attempt has to arrive after this call, or it would be hidden at once.
    dropCaptcha();
    m_captchaAnswer->clear();
    if (!login) {
        clearPassword();
        return;
    }

    // The flag makes this happen once: a later log-in does not emit showPrint() unless the flag
    // has been set again.
    if (m_aKeyPrintPending) {
        emit showPrint(QString());
        m_aKeyPrintPending = false;
    }
    m_stackedLayout->setCurrentIndex(AccountPage);
    fillAccountPage();
}

void LogInWidget::loginError(const QString &str)
{
    // Shares its label with the checks in loginIn(), so the latest message replaces the one
    // before.
    m_errorLabel->setText(str);
}

void LogInWidget::loginBtnEnbaleSlot(bool enable)
{
    TV_TRACE();
    m_signIn->setEnabled(enable);
}

void LogInWidget::clearPassword()
{
    // Unlike clear(), this leaves nothing for Undo to bring back.
    m_password->setText(QString());
}

void LogInWidget::passwordModeChange()
{
    TV_TRACE();
    // Read before the mode changes, since it decides both the new mode and the icon.
    const bool show = m_password->echoMode() == QLineEdit::Password;
    m_password->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
    // sender() is the button only while its signal is being handled. After a direct call the cast
    // gives null, and the icon stays as it was.
    if (auto *button = qobject_cast<QToolButton *>(sender()))
        button->setIcon(QIcon(show ? shownIcon : hiddenIcon));
}

void LogInWidget::showVerification(const QString &captchaId, const QString &image)
{
    m_captchaRow->show();
    // Makes room for the row. The form grows by 18 + 40 = 58, and the three gaps between the
    // grid's four rows give back 3 * (56 - 40) = 48. This also sets the horizontal spacing, which
    // has no effect in a grid of one column.
    m_signInGrid->setSpacing(pageSpacingWithCaptcha);
    m_captchaId = captchaId;

    const QPixmap picture = captchaPicture(image);
    // Scaling a null pixmap makes Qt print a warning, so one is passed on as it is and empties the
    // label. Any other is stretched to 112 x 40, whatever its proportions.
    m_captchaPicture->setPixmap(picture.isNull() ? picture : picture.scaled(captchaSize));
}

void LogInWidget::dropCaptcha()
{
    m_captchaRow->hide();
    m_signInGrid->setVerticalSpacing(pageSpacing);
    m_captchaId.clear();
}
