/*
 * Builds the modeless version box once, with fixed positions, and fits its height to the holiday
 * data text at each showing. The constructor lays out the labels for a single line of that text;
 * ShowInFront fills it in and moves what lies below.
 */
#include "About.h"

#include "ProgramIcon.h"
#include "Version.h"
#include "widgets/AccessibleName.h"
#include "widgets/DialogFrame.h"
#include "settings/HolidayData.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    SetUpFixedDialog(*this, QStringLiteral("AboutBox"), QStringLiteral("バージョン情報"), 263, 167);
    QFont system = font();
    system.setPixelSize(13);
    setFont(system);

    Panel1 = Place(new QFrame(this), QStringLiteral("Panel1"), 8, 8, 249, 89);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    ProgramIcon = Place(new QLabel(Panel1), QStringLiteral("ProgramIcon"), 8, 8, 41, 41);
    // The leading :: reaches the free function, which the label member of the same name hides
    // here.
    ProgramIcon->setPixmap(::ProgramIcon().pixmap(41, 41));
    ProgramIcon->setScaledContents(true);
    SetAccessibleName(ProgramIcon, QStringLiteral("ゼンダリのアイコン"));
    ProductName = Place(new QLabel(QStringLiteral("ゼンダリ"), Panel1), QStringLiteral("ProductName"), 56, 8, 180, 18);
    Version = Place(new QLabel(QStringLiteral("Version %1").arg(QLatin1String(ZendalyVersion)), Panel1), QStringLiteral("Version"), 152, 32, 90, 18);
    Copyright = Place(new QLabel(QStringLiteral("X"), Panel1), QStringLiteral("Copyright"), 8, 56, 236, 18);
    HolidayData = Place(new QLabel(this), QStringLiteral("HolidayData"), 8, 102, 249, 18);
    // Wrapping lets heightForWidth in ShowInFront answer with the height of several lines.
    HolidayData->setWordWrap(true);
    OKButton = Place(new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this),
                     QStringLiteral("OKButton"), 87, 126, 90, 31);
    OKButton->setDefault(true);
    // Hiding keeps the box and its labels, so ShowInFront can show it again.
    connect(OKButton, &QPushButton::clicked, this, &QWidget::hide);
    FormCreate();
}

void TAboutBox::FormCreate()
{
    Copyright->setText(QStringLiteral("著作権 © 2026 ゼンダリ開発者"));
}

void TAboutBox::ShowInFront()
{
    // Set at each showing, so the text follows the holiday data active then.
    HolidayData->setText(HolidayDataText(ActiveHolidayData()));
    // A holiday list's text takes two lines: the box grows below it rather
    // than the label cutting its lines at the top and bottom.
    const int textHeight = std::max(18, HolidayData->heightForWidth(HolidayData->width()));
    HolidayData->resize(HolidayData->width(), textHeight);
    OKButton->move(OKButton->x(), HolidayData->y() + textHeight + 6);
    // 167 already holds one line of 18: a text 36 high puts the button at 144 and makes the box
    // 185 high.
    setFixedSize(263, 167 + textHeight - 18);
    ShowModeless(*this);
    OKButton->setFocus();
}
