/*
 * Provides a title bar for windows that have no system frame. The close button merely emits
 * closeCurrentWidget(), so the owner has to connect it to something that closes the window.
 * Dragging is kept in m_grabOffset, which a left press sets, moves read and a release clears.
 */
#include "host/titlewidget.h"

#include "host/dialogparts.h"
#include "host/radiusdialog.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int barHeight = 40;
constexpr int closeButtonSize = 24;
constexpr int sideMargin = 12;

// Has no Q_OBJECT of its own, so it borrows the translation context of TitleWidget and the clicked
// signal of its base.
class CloseButton : public QAbstractButton
{
public:
    explicit CloseButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setObjectName("titleCloseButton");
        // The button shows a drawn cross and no text, so a screen reader needs this name.
        setAccessibleName(TitleWidget::tr("Close"));
        // Repaints the button when the pointer enters or leaves; paintEvent() picks its colour by
        // underMouse() and would otherwise show a stale one.
        setAttribute(Qt::WA_Hover);
        // A click on the cross leaves the keyboard focus where it was.
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(closeButtonSize, closeButtonSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(
            QPen(underMouse() ? QColor(Qt::white) : QColor(0xB4, 0xB6, 0xBA), 1.6, Qt::SolidLine, Qt::RoundCap));
        // An inset of 7 on a 24-pixel button leaves a cross 10 pixels wide.
        const QRectF cross = QRectF(rect()).adjusted(7, 7, -7, -7);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
    }
};

} // namespace

TitleWidget::TitleWidget(QWidget *parent)
    : QWidget(parent)
    , m_titleLabel(DialogParts::makeLabel(this))
{
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The bar has a fixed height, so a second line would not fit.
    m_titleLabel->setWordWrap(false);

    auto *closeButton = new CloseButton(this);
    connect(closeButton, &QAbstractButton::clicked, this, &TitleWidget::closeCurrentWidget);

    auto *layout = new QHBoxLayout(this);
    // The left margin mirrors the button, so that the title is centred on the bar.
    layout->setContentsMargins(sideMargin + closeButtonSize, 0, sideMargin, 0);
    // Both sides of the title take 36 pixels, 12 + 24; any spacing would add to the right side
    // alone and push the title off centre.
    layout->setSpacing(0);
    layout->addWidget(m_titleLabel, 1);
    layout->addWidget(closeButton);
}

void TitleWidget::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
}

void TitleWidget::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void TitleWidget::paintEvent(QPaintEvent *)
{
    // Looked up at each paint, so a radius changed later is followed once the bar repaints. The
    // dialog must be the direct parent; otherwise the default radius applies.
    const auto *dialog = qobject_cast<const RadiusDialog *>(parentWidget());
    const int radius = dialog ? dialog->radius() : RadiusDialog::defaultRadius;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_backgroundColor);
    // The shape runs past the lower edge, which leaves only its upper corners round.
    painter.drawRoundedRect(rect().adjusted(1, 1, -1, radius), radius, radius);
}

void TitleWidget::mousePressEvent(QMouseEvent *event)
{
    // With the pointer at 500,300 and the window at 400,280 the offset is 100,20. Moving the
    // pointer to 510,300 then puts the window at 410,280, so it keeps its place under the pointer.
    if (event->button() == Qt::LeftButton)
        m_grabOffset = event->globalPos() - window()->pos();
}

void TitleWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Empty unless a left press came first, so dragging with another button moves nothing.
    if (m_grabOffset)
        window()->move(event->globalPos() - *m_grabOffset);
}

void TitleWidget::mouseReleaseEvent(QMouseEvent *)
{
    // The release of any button ends the drag, not just the left one.
    m_grabOffset.reset();
}
