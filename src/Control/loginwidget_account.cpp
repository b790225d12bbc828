/*
 * Builds the account page, fills it from LoginApi and signs the user out. fillAccountPage copies
 * the name, email, region and server choice, then starts the download of the picture. The reply
 * comes back through replyfinished, and showAccountPicture scales the image and has pixmapToRound
 * cut it to a circle. Choosing another server also ends in logout, which resets the sign-in form
 * before it emits logOutSignal.
 */
#include "Control/loginwidget.h"

#include "Common/trace.h"
#include "Common/webaddress.h"
#include "Control/elidedlabel.h"
#include "Control/labels.h"
#include "Control/loginapi.h"

#include <QBitmap>
#include <QComboBox>
#include <QGridLayout>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyledItemDelegate>

namespace {

constexpr QMargins pageMargins(0, 20, 0, 44);
constexpr int pageSpacing = 60;
constexpr int pictureRadius = 47;
constexpr QSize pictureSize(2 * pictureRadius, 2 * pictureRadius);
constexpr qreal maskCornerRadius = 99;
constexpr int nameWidth = 600;
constexpr int detailsMaximumHeight = 136;
constexpr int detailsRowSpacing = 8;
constexpr int detailsColumnSpacing = 35;
constexpr QSize serverChoiceSize(185, 38);
constexpr QSize logOutSize(352, 48);

constexpr char defaultPicture[] = ":/images/acount_icon.png";

QLabel *captionLabel(const QString &objectName, QWidget *parent)
{
    QLabel *label = plainLabel(objectName, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel *valueLabel(const QString &objectName, QWidget *parent)
{
    QLabel *label = plainLabel(objectName, parent);
    label->setAlignment(Qt::AlignLeft);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return label;
}

} // namespace

// Only builds the page and signs nobody out, which is the work of logout(). It needs
// m_stackedLayout to exist.
void LogInWidget::LogOutWidget()
{
    TV_TRACE();
    auto *page = new QWidget(this);

    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(pageMargins);
    grid->setSpacing(pageSpacing);
    // The header and the details are created without a parent. Adding them to the page's grid
    // makes the page their owner.
    grid->addWidget(buildAccountHeader(), 0, 0, Qt::AlignHCenter);
    grid->addWidget(buildAccountDetails(), 1, 0, Qt::AlignHCenter);

    m_logOut = new QPushButton(page);
    m_logOut->setObjectName("m_logOut");
    m_logOut->setFixedSize(logOutSize);
    connect(m_logOut, &QPushButton::clicked, this, &LogInWidget::logout);
    grid->addWidget(m_logOut, 2, 0, Qt::AlignHCenter);

    m_stackedLayout->insertWidget(AccountPage, page);
}

QWidget *LogInWidget::buildAccountHeader()
{
    auto *header = new QWidget;

    m_acountIcon = pictureLabel(QString(), pictureSize, header);
    m_acountIcon->setObjectName("m_acountIcon");
    // Draws into m_acountIcon, so the label must already exist.
    showAccountPicture(QPixmap(defaultPicture));

    m_acountName = new ElidedLabel(nameWidth, header);
    m_acountName->setObjectName("m_acountName");
    m_acountName->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto *grid = new QGridLayout(header);
    grid->addWidget(m_acountIcon, 0, 0, Qt::AlignHCenter);
    grid->addWidget(m_acountName, 1, 0, Qt::AlignHCenter);
    return header;
}

QWidget *LogInWidget::buildAccountDetails()
{
    auto *details = new QWidget;
    details->setMaximumHeight(detailsMaximumHeight);

    m_emailLabel = captionLabel("emailLabel", details);
    m_acountEmail = valueLabel("m_acountEmail", details);
    m_regionLabel = captionLabel("regionLabel", details);
    m_currentRegion = valueLabel("m_currentRegion", details);
    m_serverLabel = captionLabel("serverLabel", details);

    m_serverCombox = new QComboBox(details);
    m_serverCombox->setObjectName("m_serverCombox");
    m_serverCombox->setFixedSize(serverChoiceSize);
    // A combo box's own delegate ignores the style sheet's rules for its entries.
    m_serverCombox->setItemDelegate(new QStyledItemDelegate(m_serverCombox));
    // activated reports only a choice made by the user. With currentIndexChanged, filling the box
    // in fillAccountPage would sign the user out.
    connect(m_serverCombox, qOverload<int>(&QComboBox::activated), this, &LogInWidget::selectedEnvironment);
    // The server row stays hidden until privilegeChangedSignal, connected in setNetWork, shows it.
    showEnvironment(false);

    auto *grid = new QGridLayout(details);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(detailsRowSpacing);
    grid->setHorizontalSpacing(detailsColumnSpacing);
    grid->addWidget(m_emailLabel, 0, 0);
    grid->addWidget(m_acountEmail, 0, 1);
    grid->addWidget(m_regionLabel, 1, 0);
    grid->addWidget(m_currentRegion, 1, 1);
    grid->addWidget(m_serverLabel, 2, 0);
    grid->addWidget(m_serverCombox, 2, 1);
    return details;
}

void LogInWidget::retranslateAccountPage()
{
    m_emailLabel->setText(tr("Email") + ": ");
    m_regionLabel->setText(tr("Region") + ": ");
    m_serverLabel->setText(tr("Server") + ": ");
    m_logOut->setText(tr("Log Out"));
}

void LogInWidget::fillAccountPage()
{
    if (!m_netWork)
        return;

    m_acountName->setFullText(m_netWork->getUserName());
    m_acountEmail->setText(m_netWork->getUserEmail());
    m_currentRegion->setText(m_netWork->getCurrentRegion());

    // Refilled each time, because the choices depend on the user's email.
    m_serverCombox->clear();
    m_serverCombox->addItems(m_netWork->getAllEnvironment());
    m_serverCombox->setCurrentIndex(m_netWork->getCurrentEnvironment());

    fetchAccountPicture();
}

// Needs m_netWork, which fillAccountPage has checked. Aborting makes the manager report the old
// reply as finished with an error, so replyfinished discards it without touching the picture. The
// pointer turns null by itself once a reply is deleted.
void LogInWidget::fetchAccountPicture()
{
    // The previous user's picture must not arrive after this one's.
    if (m_pictureReply)
        m_pictureReply->abort();

    const QUrl address = m_netWork->getUserImage();
    // An address that is refused here costs no request, and the default picture stands in.
    if (!isWebAddress(address)) {
        showAccountPicture(QPixmap(defaultPicture));
        return;
    }

    qDebug() << " iconUrl ==" << address;
    m_pictureReply = m_pictureManager->get(QNetworkRequest(address));
    // Blanks the icon for the time of the download, so the previous user's picture is not shown
    // beside the new name.
    showAccountPicture(QPixmap());
}

void LogInWidget::replyfinished(QNetworkReply *reply)
{
    // Scheduled before the early return, so a failed reply is released too. It cannot be deleted
    // directly while its own finished signal is being handled.
    reply->deleteLater();
    qDebug() << "QNetworkReply error  ===" << reply->error();
    if (reply->error() != QNetworkReply::NoError)
        return;

    const QByteArray data = reply->readAll();
    qDebug() << "QNetworkReply data  ===" << data;
    QPixmap picture;
    // Data that is not an image leaves the icon as it is.
    if (picture.loadFromData(data))
        showAccountPicture(picture);
}

void LogInWidget::showAccountPicture(const QPixmap &picture)
{
    // Scales smoothly to 94 by 94 here, so the plain scaling in pixmapToRound has nothing left to
    // do. A null picture passes through and clears the icon.
    const QPixmap square =
        picture.isNull() ? picture : picture.scaled(pictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_acountIcon->setPixmap(pixmapToRound(square, pictureRadius));
}

QPixmap LogInWidget::pixmapToRound(const QPixmap &pixmap, int radius)
{
    if (pixmap.isNull())
        return {};

    const QSize size(2 * radius, 2 * radius);
    QBitmap mask(size);
    QPainter painter(&mask);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // In a mask, white pixels become transparent and black ones stay visible, so the black shape
    // is what remains of the picture.
    painter.fillRect(mask.rect(), Qt::white);
    painter.setBrush(Qt::black);
    // Qt limits a corner radius to half the side. For a side of 94 the 99 becomes 47, which turns
    // the rounded square into a circle.
    painter.drawRoundedRect(mask.rect(), maskCornerRadius, maskCornerRadius, Qt::AbsoluteSize);
    // The painter has to let go of the bitmap before it is used as a mask.
    painter.end();

    // setMask needs a mask of the same size as the pixmap, whatever size the caller passed in.
    QPixmap round = pixmap.scaled(size);
    round.setMask(mask);
    return round;
}

void LogInWidget::showEnvironment(bool flag)
{
    m_serverLabel->setVisible(flag);
    m_serverCombox->setVisible(flag);
}

void LogInWidget::selectedEnvironment(int index)
{
    // The new environment is announced before logout(), so receivers know it by the time
    // logOutSignal arrives.
    emit environmentChanged(index);
    logout();
}

void LogInWidget::logout()
{
    TV_TRACE();
    dropCaptcha();
    // The dialog is back on an emptied sign-in form before the signal goes out, so receivers find
    // it in its final state.
    m_stackedLayout->setCurrentIndex(SignInPage);
    clearPassword();
    m_errorLabel->clear();
    emit logOutSignal();
}
