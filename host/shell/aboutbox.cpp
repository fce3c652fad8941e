/*
 * Builds the About dialog: a fixed-size scrolling credits area above a grid of the maker's web
 * link, support mail and postal address, with OK below. kAboutCredits is one string whose lines
 * are parted by '|'. A picture line is resolved by the credits' bitmap loader, which answers only
 * one name. The constructor only builds and lays out; InitDialog, run after it, sets up the
 * credits and starts the scroll.
 */
#include "host/shell/aboutbox.h"

#include "common/linklabel.h"
#include "host/output/hostpictures.h"
#include "host/shell/scrollingcredits.h"
#include "platform/ui/dialogresource.h"
#include "platform/ui/uiservices.h"
#include "resources/host/hostresources.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// From the top: an empty line, the logo, the product as the main title, an
// empty line, two lines about it, two empty lines, four credit groups (a
// group title, an empty line, the people, two empty lines), the notice of
// ownership, and eight empty lines before it all starts again.
const char* const kAboutCredits =
    "|"
    "IDBGLINTRA^|"
    "Pallima Glintra 1.5\t|"
    "|"
    "Text banners that move,|"
    "made for your web pages.|"
    "||"
    "Design and Programming\r|"
    "|"
    "Ilsa Merrowby|"
    "Tomas Quillfeather|"
    "||"
    "Artwork\r|"
    "|"
    "Wren Castellow|"
    "||"
    "Testing\r|"
    "|"
    "Odile Brankmoor|"
    "Jasper Fenwhistle|"
    "||"
    "Special Thanks\r|"
    "|"
    "Everyone who sent us a banner|"
    "||"
    "Pallima Glintra is Norvane's.|"
    "Copyright (c) Norvane.|"
    "|||||||";

const char* const kMakerWebAddress = "https://www.norvane.example/glintra/";
const char* const kMakerSupportMail = "support@norvane.example";
const char* const kMakerPostalAddress = "Norvane, 12 Harbour Lane, Port Example";

CAboutBox::CAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(ControlIdName(IDD));
    setWindowTitle("About Pallima Glintra");

    m_pCredits = WithControlId(new CScrollingCredits(this), IDC_CREDITS);
    m_pCredits->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pCredits->setLineWidth(1);
    const QSize area = DialogUnitsToPixels(220, 120);
    // The area is 220 by 120 dialog units in pixels and fixed, so the layout never stretches it.
    m_pCredits->setFixedSize(area);
    // The loader gives the logo for its one name and an empty image for any other.
    m_pCredits->m_loadBitmap = [](const std::string& name) {
        return name == "IDBGLINTRA" ? HostPicture(IDB_GLINTRA_LOGO).toImage() : QImage();
    };

    // The lambda makes a new separator at each call, because one frame cannot sit in the layout
    // twice.
    const auto etched = [this] {
        auto* line = new QFrame(this);
        line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        return line;
    };
    m_pWeb = WithControlId(new CLinkLabel(QString::fromUtf8(kMakerWebAddress), this), IDC_WEB);
    auto* webLabel = new QLabel("Web:", this);
    auto* mailLabel = new QLabel("Tech Support:", this);
    auto* postLabel = new QLabel("Postal Mail:", this);
    auto* mail = new QLabel(QString::fromUtf8(kMakerSupportMail), this);
    auto* post = new QLabel(QString::fromUtf8(kMakerPostalAddress), this);
    // The mail and postal texts are selectable so they can be copied; the web line is a link
    // instead.
    for (QLabel* text : {mail, post})
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* ok = WithControlId(new QPushButton("OK", this), IDOK);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* addresses = new QGridLayout;
    addresses->addWidget(webLabel, 0, 0);
    addresses->addWidget(m_pWeb, 0, 1);
    addresses->addWidget(mailLabel, 1, 0);
    addresses->addWidget(mail, 1, 1);
    addresses->addWidget(postLabel, 2, 0);
    addresses->addWidget(post, 2, 1);
    // Column 1 takes the spare width, so the values widen rather than the captions.
    addresses->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pCredits, 0, Qt::AlignHCenter);
    layout->addWidget(etched());
    layout->addLayout(addresses);
    layout->addWidget(etched());
    layout->addLayout(buttons);
    // With this constraint the dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CAboutBox::InitDialog()
{
    // The link opens the same address it shows.
    m_pWeb->SetLinkTarget(kMakerWebAddress);
    // Lines are split on '|', so two '|' in a row make an empty line.
    m_pCredits->SetLines(kAboutCredits, '|');
    m_pCredits->SelectSpeed(2, 0);
    // Slot colours are set by index: slots 1 and 3 get the same colour, and slot 2 is not set
    // here.
    m_pCredits->SetSlotColor(0, RGB(13, 47, 109));
    m_pCredits->SetSlotColor(1, RGB(248, 200, 8));
    m_pCredits->SetSlotColor(3, RGB(248, 200, 8));
    m_pCredits->SetSlotColor(4, RGB(255, 255, 255));
    m_pCredits->SetTransparentBitmaps(true);
    // The scroll starts last, once lines, speed and colours are in place.
    m_pCredits->StartScroll();
}
