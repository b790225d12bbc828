/*
 * Builds the frame of the sign-in dialog, a title row above a stack of three pages, and moves
 * between the pages. The constructor creates all the widgets without an account, and setNetWork
 * later attaches one and picks the first page. From then on a change of page reaches
 * stackCurrentChanged, which fits the title row to it. The button at the left of that row names
 * the region on the sign-in page and leads back from the region page.
 */
#include "Control/loginwidget.h"

#include "Common/theme.h"
#include "Common/trace.h"
#include "Control/labels.h"
#include "Control/loginapi.h"

#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>

namespace {

constexpr QSize dialogSize(686, 609);
constexpr char dialogColour[] = "#2D2E33";
constexpr int dialogMargin = 20;
constexpr int dialogSpacing = 16;

constexpr int titleSpacing = 5;
constexpr QSize titleIconSize(40, 40);

} // namespace

LogInWidget::LogInWidget(QWidget *parent)
    : RadiusDialog(parent)
    , m_pictureManager(new QNetworkAccessManager(this))
{
    Theme::apply(this);
    initUi();
    connect(m_pictureManager, &QNetworkAccessManager::finished, this, &LogInWidget::replyfinished);
}

LogInWidget::~LogInWidget()
{
    TV_TRACE();
    // A download that ends with its manager must not find the pages half destroyed.
    delete m_pictureManager;
}

void LogInWidget::initUi()
{
    TV_TRACE();
    setFixedSize(dialogSize);
    setBackgroundColor(QColor(dialogColour));

    m_stackedLayout = new QStackedLayout;
    m_stackedLayout->setContentsMargins(0, 0, 0, 0);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(dialogMargin, dialogMargin, dialogMargin, dialogMargin);
    grid->setSpacing(dialogSpacing);
    grid->addLayout(buildTitleRow(), 0, 0);
    grid->addLayout(m_stackedLayout, 1, 0);
    grid->setRowStretch(1, 1);

    // The pages are numbered by the Page enum and have to be built in its order. An index past the
    // end is cut to the end, so building the account page and then the region page into an empty
    // stack would leave the account in front.
    initLoginWidget();
    initTurkeyWidget();
    LogOutWidget();
    // Sets texts on widgets of all three pages, so it must follow the three builders.
    retranslateUi();
    m_userName->setFocus();
    // Connected last, because the first page put into the stack becomes current and would already
    // call the slot during the build.
    connect(m_stackedLayout, &QStackedLayout::currentChanged, this, &LogInWidget::stackCurrentChanged);
}

QLayout *LogInWidget::buildTitleRow()
{
    m_pushTurkey = new QPushButton(this);
    m_pushTurkey->setObjectName("m_pushTurkey");
    m_pushTurkey->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_pushTurkey->setContentsMargins(titleSpacing, titleSpacing, titleSpacing, titleSpacing);
    m_pushTurkey->setFocusPolicy(Qt::NoFocus);
    m_pushTurkey->setIconSize(titleIconSize);
    connect(m_pushTurkey, &QPushButton::clicked, this, &LogInWidget::switchWidget);

    // Hidden by hand, since stackCurrentChanged is not connected yet and the dialog starts on the
    // sign-in page.
    m_reginTitle = plainLabel("m_reginTitle", this);
    m_reginTitle->hide();

    auto *closeButton = new QToolButton(this);
    closeButton->setObjectName("closeButton");
    closeButton->setFixedSize(titleIconSize);
    closeButton->setIcon(QIcon(":/images/close_icon.png"));
    closeButton->setIconSize(titleIconSize);
    connect(closeButton, &QToolButton::clicked, this, &LogInWidget::closeWidget);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(titleSpacing);
    row->addWidget(m_pushTurkey);
    row->addStretch();
    row->addWidget(m_reginTitle);
    row->addStretch();
    row->addWidget(closeButton);
    return row;
}

void LogInWidget::setNetWork(const QSharedPointer<LoginApi> &netWork)
{
    TV_TRACE();
    if (!netWork)
        return;

    m_netWork = netWork;
    connect(m_netWork.data(), &LoginApi::verificationLoginSignal, this, &LogInWidget::showVerification);
    connect(m_netWork.data(), &LoginApi::privilegeChangedSignal, this, &LogInWidget::showEnvironment);

    m_stackedLayout->setCurrentIndex(m_netWork->isLoggedin() ? AccountPage : SignInPage);
    // If the sign-in page was already current, no change is signalled, and the button would keep
    // the text it got before there was an account.
    nameRegionButton();
    setRegionList(m_netWork->getRegionList(), m_netWork->getCurrentRegion());
}

void LogInWidget::open()
{
    // The parent is the main window and the container is whatever holds it. If either is absent,
    // the dialog stays closed.
    const QWidget *container = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    if (container && container->isActiveWindow())
        RadiusDialog::open();
}

void LogInWidget::closeWidget()
{
    // Leaves the region page first, so that the next opening starts with the sign-in form.
    if (m_stackedLayout->currentIndex() == RegionPage)
        m_stackedLayout->setCurrentIndex(SignInPage);
    close();
    m_errorLabel->clear();
}

void LogInWidget::setcurrentIndex(int index)
{
    TV_TRACE();
    m_stackedLayout->setCurrentIndex(index);
}

void LogInWidget::switchWidget()
{
    TV_TRACE();
    // The button is hidden on the account page, so a click only swaps the sign-in and region
    // pages.
    m_stackedLayout->setCurrentIndex(m_stackedLayout->currentIndex() == RegionPage ? SignInPage : RegionPage);
}

void LogInWidget::stackCurrentChanged(int index)
{
    m_reginTitle->setVisible(index == RegionPage);
    m_pushTurkey->setVisible(index != AccountPage);
    if (index == RegionPage) {
        m_pushTurkey->setIcon(QIcon(":/images/back_icon.png"));
        m_pushTurkey->setText(QString());
    } else {
        m_pushTurkey->setIcon(QIcon());
        nameRegionButton();
    }
}

// Empty until setNetWork has run, which lets initUi name the button before there is an account.
QString LogInWidget::currentRegion() const
{
    return m_netWork ? m_netWork->getCurrentRegion() : QString();
}

void LogInWidget::nameRegionButton()
{
    // A button would take a single ampersand for the mark of a shortcut.
    const QString region = currentRegion().replace('&', "&&");
    // A region "A & B" is set as "A && B >>" and shows one ampersand. Without a region the button
    // reads "Region >>".
    m_pushTurkey->setText((region.isEmpty() ? tr("Region") : region) + " >>");
}

void LogInWidget::changeEvent(QEvent *event)
{
    TV_TRACE();
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    RadiusDialog::changeEvent(event);
}

void LogInWidget::retranslateUi()
{
    nameRegionButton();
    m_reginTitle->setText(tr("Region"));
    retranslateSignInPage();
    retranslateRegionPage();
    retranslateAccountPage();
}
