#include "Control/devicetips.h"

#include "Common/theme.h"
#include "Control/labels.h"
#include "host/line.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int minimumBubbleHeight = 100;
constexpr double cornerRadius = 8.0;
constexpr int padding = 12;
constexpr char bubbleColour[] = "#393A3D";
constexpr char lineColour[] = "#565656";

} // namespace

DeviceTips::DeviceTips(QWidget *parent)
    : control::BubbleWidget(parent, Qt::NoArrow)
    , m_titleLabel(plainLabel("m_tipsTitle", this))
    , m_descriptionLabel(plainLabel("m_tipsDescription", this))
{
    Theme::apply(this);
    setMinimumHeight(minimumBubbleHeight);
    setBackgroundColor(QColor(bubbleColour));
    setRadius(cornerRadius);
    setArrowType(Qt::LeftArrow);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);

    m_descriptionLabel->setWordWrap(true);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(padding, padding, padding, padding);
    grid->setSpacing(padding);
    grid->addWidget(m_titleLabel, 0, 0);
    grid->addWidget(new Line(this, lineColour, QFrame::HLine), 1, 0);
    grid->addWidget(m_descriptionLabel, 2, 0);
}

void DeviceTips::setText(const QString &title, const QString &description)
{
    qDebug() << "title == " + title + "description ==" + description;
    m_titleLabel->setText(title);
    m_descriptionLabel->setText(description);
}
