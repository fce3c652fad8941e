/*
 * Builds the guide page from the constant tables below: each rule, heading, text and button is
 * created at its dialog-unit place, converted to pixels, and texts grow when the desktop font
 * needs more room. A button click goes out as its command through MainCommands. The view's own
 * command map turns those commands into frame commands, publishing calls, help, or the view's
 * Configure and Rename. OnInitialUpdate must follow construction, since only then do buttons get
 * their pictures and size and the page its colour. The player under the steps reads the document's
 * pagelet through an input source that keeps the last pictures in m_showPictures for its picture
 * loader, and resizeEvent keeps the form centred.
 */
#include "host/output/pallimatoolview.h"

#include <algorithm>

#include "common/colorlabel.h"
#include "common/showview.h"
#include "host/document/widgetshow.h"
#include "host/commandids.h"
#include "platform/ui/dialogresource.h"
#include "platform/ui/qtconversions.h"
#include "host/document/pallimatooldoc.h"
#include "host/document/widgetnamedlg.h"
#include "common/bitmapbutton.h"
#include "host/output/hostpictures.h"
#include "host/output/outputcommands.h"
#include "platform/ui/uiservices.h"
#include "resources/host/hostresources.h"

#include <QFrame>
#include <QResizeEvent>
#include <QSlider>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPen>

namespace {

// Places in dialog units.
struct CFormRect {
    int left, top, width, height;
};

// DialogUnitsToPixels returns a QSize even for a corner, so the origin is rebuilt as a point from
// its width and height. The corner and the size are converted separately.
QRect ToPixels(const CFormRect& r)
{
    const QSize origin = DialogUnitsToPixels(r.left, r.top);
    return QRect(QPoint(origin.width(), origin.height()), DialogUnitsToPixels(r.width, r.height));
}

// The steps, and under them the widget playing.
constexpr CFormRect kFormSize{0, 0, 300, 290};
// The band starts at unit 215, just below the last rule at 210, and ends at 287, inside the
// 290-unit form.
constexpr CFormRect kShowBand{8, 215, 284, 72};
// The picture room is as wide as the band but only 56 of its 72 units high.
constexpr CFormRect kShowRoom{0, 0, 284, 56};

struct CRuleInfo {
    CFormRect place;
};
// Each rule's height is forced to one pixel when it is built, so only left, top and width matter
// here. The first and last rules span the full 300-unit form.
constexpr CRuleInfo kRules[] = {{{0, 0, 300, 1}}, {{8, 56, 280, 1}}, {{8, 101, 280, 1}}, {{0, 210, 300, 1}}};

struct CHeadingInfo {
    UINT picture;
    CFormRect place;
};
// The size here is used only when the picture fails to load; otherwise the heading takes the
// picture's own size.
constexpr CHeadingInfo kHeadings[] = {
    {IDB_HEADING_NEW, {5, 4, 133, 15}},
    {IDB_HEADING_MAKE, {6, 60, 20, 20}},
    {IDB_HEADING_ADD, {6, 105, 173, 15}},
};

// The constructor stores the texts by index into m_labels, so kLabels must keep the order the
// header lists. Label finds them by control-id name, not by index.
struct CLabelInfo {
    UINT id;
    const char* text;
    CFormRect place;
};
// In member order.
constexpr CLabelInfo kLabels[] = {
    {1051, "3. Open an existing web page and insert Glintra into it.", {23, 170, 196, 16}},
    {1050, "2. Create a web page which only contains the Glintra.", {23, 151, 197, 15}},
    {1049, "1. Copy HTML code and paste into web page later.", {23, 132, 192, 10}},
    {1048, "You can use one of these methods:", {23, 122, 191, 10}},
    {1047, "Configure the Glintra to meet your requirements.", {22, 78, 183, 20}},
    {1046, "You can create a new Glintra from the pre-made templates or open a previous saved Glintra.",
     {21, 22, 184, 27}},
};

// The name serves both as the accessible name and, without its ellipsis, as the tooltip. The id is
// also the command the button sends when clicked.
struct CButtonInfo {
    UINT id;
    const char* name;
    CFormRect place;
};
// In member order.
constexpr CButtonInfo kButtons[] = {
    {IDC_OPEN, "Open...", {224, 31, 58, 17}},
    {IDC_NEW_PAGE, "New Page...", {225, 148, 58, 17}},
    {IDC_NEW, "New...", {224, 6, 58, 17}},
    {IDC_MORE_INFO, "More Information...", {24, 190, 54, 15}},
    {IDC_INSERT_INTO, "Insert into...", {225, 186, 58, 17}},
    {IDC_CONFIGURE, "Configure...", {224, 69, 58, 17}},
    {IDC_COPY_CODE, "Copy Code...", {225, 110, 58, 17}},
};

// The focused picture is not listed here; it is derived from the normal one by WithFocusRing.
struct CPictureInfo {
    UINT button;
    UINT normal;
    UINT pressed;
};
// In loading order.
constexpr CPictureInfo kPictures[] = {
    {IDC_NEW, IDB_NEW, IDB_NEW_DOWN},
    {IDC_OPEN, IDB_OPEN, IDB_OPEN_DOWN},
    {IDC_CONFIGURE, IDB_CONFIGURE, IDB_CONFIGURE_DOWN},
    {IDC_COPY_CODE, IDB_COPYCODE, IDB_COPYCODE_DOWN},
    {IDC_NEW_PAGE, IDB_NEWPAGE, IDB_NEWPAGE_DOWN},
    {IDC_INSERT_INTO, IDB_INSERT, IDB_INSERT_DOWN},
    {IDC_MORE_INFO, IDB_MOREINFO, IDB_MOREINFO_DOWN},
};

// The buttons' column: texts may grow up to a little short of it.
constexpr int kButtonColumn = 224;

// A text's place, grown when the desktop's font needs more room than the
// form gives: first wider, up to the buttons, then taller.
QRect FitText(const QLabel& label, QRect place)
{
    // The limit is measured from the label's own left edge to 6 pixels short of the button column.
    // For example, a label at unit 23 may reach the column's pixel x minus 6, minus its own pixel
    // x.
    const int widest = DialogUnitsToPixels(kButtonColumn, 0).width() - 6 - place.left();
    const int oneLine = label.fontMetrics().horizontalAdvance(label.text()) + 2;
    // The text widens only when it does not fit on one line at the form width and wrapping at that
    // width is taller than the form allows. The new width is the one-line width capped at widest,
    // and never less than the old width. For example, a 200-pixel text in a place 180 wide and 20
    // high that wraps to 30 widens to min(200, widest).
    if (oneLine > place.width() && label.heightForWidth(place.width()) > place.height())
        place.setWidth(std::max(place.width(), std::min(oneLine, widest)));
    // The height then grows to what wrapping at the final width needs, but it never shrinks below
    // the form's height.
    place.setHeight(std::max(place.height(), label.heightForWidth(place.width())));
    return place;
}

// The picture of a button with the keyboard focus: its own with a solid
// ring in the highlight colour where the picture has its margin, so the
// focus shows on the page's colour without the dotted rectangle.
QPixmap WithFocusRing(const QPixmap& normal, const QColor& ring)
{
    // A QPixmap is implicitly shared, so painting on the copy detaches it and leaves the normal
    // picture unchanged.
    QPixmap focused = normal;
    QPainter painter(&focused);
    QPen pen(ring, 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    const QSizeF size = normal.deviceIndependentSize();
    // The device-independent size keeps the ring at the edge of high-DPI pixmaps. A 2-pixel pen
    // centred on a rectangle inset by 1 covers the outermost 2 pixels.
    painter.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));
    return focused;
}

} // namespace

CPallimaToolView::CPallimaToolView(CPallimaToolDoc& document, QWidget* parent)
    : CColorFormView(IDD, parent), m_document(document)
{
    // The page never shrinks below the form; a larger window is handled by centring in
    // resizeEvent.
    setMinimumSize(FormSize());
    // The form's font: 8 points of the desktop's own face.
    QFont formFont = font();
    // Only the point size changes. It is set before any child is made, so FitText measures with
    // this font.
    formFont.setPointSize(8);
    setFont(formFont);

    for (const CRuleInfo& rule : kRules) {
        auto* line = new QFrame(this);
        line->setFrameStyle(QFrame::Box | QFrame::Sunken);
        line->setLineWidth(1);
        line->setStyleSheet("color: black;");
        QRect place = ToPixels(rule.place);
        // The line is exactly one pixel high, whatever the table's unit height converts to.
        place.setHeight(1);
        line->setGeometry(place);
    }
    for (const CHeadingInfo& heading : kHeadings) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QString("heading%1").arg(heading.picture));
        const QPixmap image = HostPicture(heading.picture);
        picture->setPixmap(image);
        // A picture control takes the size of its picture.
        picture->setGeometry(QRect(ToPixels(heading.place).topLeft(),
                                   image.isNull() ? ToPixels(heading.place).size() : image.size()));
    }
    for (size_t i = 0; i < std::size(kLabels); ++i) {
        // WithControlId names the label after its id, which is how Label finds it later.
        auto* label = WithControlId(new CColorLabel(QString::fromUtf8(kLabels[i].text), this), int(kLabels[i].id));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The geometry comes last because FitText needs the label's text and font already in
        // place.
        label->setGeometry(FitText(*label, ToPixels(kLabels[i].place)));
        m_labels[i] = label;
    }
    m_pClipboardEdit = WithControlId(new QLineEdit(this), IDC_CLIPBOARD_EDIT);
    m_pClipboardEdit->setGeometry(ToPixels({138, 190, 68, 12}));
    m_pClipboardEdit->hide();

    for (size_t i = 0; i < std::size(kButtons); ++i) {
        auto* button = WithControlId(new CBitmapButton(this), int(kButtons[i].id));
        button->setAccessibleName(QString::fromUtf8(kButtons[i].name));
        // The tooltip drops the ellipsis, so "Open..." shows as "Open".
        button->setToolTip(QString::fromUtf8(kButtons[i].name).remove("..."));
        button->setGeometry(ToPixels(kButtons[i].place));
        const UINT id = kButtons[i].id;
        // A button's click is its command, routed like a menu item's.
        connect(button, &QAbstractButton::clicked, this, [id] { MainCommands().Send(id); });
        m_buttons[i] = button;
    }
    // The widget plays under the steps, where it does not stand between
    // the user and the texts; Pause stops it.
    m_pShow = new CShowView(this);
    m_pShow->setObjectName("ShowView");
    m_pShow->SetPictureRoom(ToPixels(kShowRoom).size());
    m_pShow->setGeometry(ToPixels(kShowBand));
    // The loader reads m_showPictures at call time, so it serves the pictures of whatever input
    // the source last produced. Before any read it gives an empty image.
    m_pShow->SetPictureLoader([this](const std::string& path) {
        return m_showPictures ? m_showPictures(path) : QImage();
    });
    // Each read fetches the widget afresh from the pagelet and replaces m_showPictures, moving the
    // pictures out before the input. Without a pagelet, both come back empty.
    m_pShow->SetInputSource([this] {
        std::optional<CWidgetShow> show;
        if (HasPagelet())
            show = WidgetShowOf(*m_document.m_pPagelet);
        m_showPictures = show ? std::move(show->pictures) : nullptr;
        return show ? std::move(show->input) : CShowInput();
    });

    // The tab order follows the steps, then the player.
    const UINT order[] = {IDC_NEW, IDC_OPEN, IDC_CONFIGURE, IDC_COPY_CODE, IDC_NEW_PAGE, IDC_INSERT_INTO, IDC_MORE_INFO};
    // Each step chains a pair of neighbours. Every id here must be in kButtons, or Button would
    // hand a null to setTabOrder.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(Button(order[i - 1]), Button(order[i]));
    setTabOrder(Button(IDC_MORE_INFO), m_pShow->PlayButton());
    setTabOrder(m_pShow->PlayButton(), m_pShow->PositionSlider());

    // The first three step buttons forward to the frame's File and Edit commands, so the page and
    // the menu run the same action.
    m_commands.On(IDC_NEW, [] { MainCommands().Send(ID_FILE_NEW); });
    m_commands.On(IDC_OPEN, [] { MainCommands().Send(ID_FILE_OPEN); });
    m_commands.On(IDC_CONFIGURE, [] { MainCommands().Send(ID_EDIT_CONFIGURE); });
    // The options are asked for at each click, so a changed publish setting counts at once; when
    // unset, default options are used.
    const auto publish = [this] { return m_publishOptions ? m_publishOptions() : CPublishOptions{}; };
    // Using window() as parent makes the dialogs belong to the top-level window rather than to the
    // view.
    m_commands.On(IDC_COPY_CODE, [this, publish] { ::OnCopyCode(m_document, window(), publish()); });
    m_commands.On(IDC_NEW_PAGE, [this, publish] { ::OnNewPage(m_document, window(), publish()); });
    m_commands.On(IDC_INSERT_INTO, [this, publish] { ::OnInsertInto(m_document, window(), publish()); });
    m_commands.On(IDC_MORE_INFO, [] { UiServices().ShowHelp(EHelpCommand::Context, HELP_CONTEXT_MORE_INFO); });
    m_commands.On(ID_EDIT_CONFIGURE, [this] { OnConfigure(); });
    m_commands.On(ID_EDIT_RENAME, [this] { OnRename(); });
}

CPallimaToolView::~CPallimaToolView()
{
    // The player reads the document through the view: it goes first.
    delete m_pShow;
}

void CPallimaToolView::resizeEvent(QResizeEvent* event)
{
    CColorFormView::resizeEvent(event);
    const QSize spare = size() - FormSize();
    // The offset is half the spare room, clamped at zero. For example, a 700x600 window around a
    // 600x580 form gives (50, 10), and a window smaller than the form keeps the page at the
    // corner.
    const QPoint offset(std::max(0, spare.width() / 2), std::max(0, spare.height() / 2));
    // Children move by the difference from the last offset, so repeated resizes never add up; when
    // there is no change, nothing moves.
    const QPoint shift = offset - m_formOffset;
    if (shift.isNull())
        return;
    // Only direct children are moved; their own children go with them.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->move(child->pos() + shift);
    m_formOffset = offset;
}

QSize CPallimaToolView::FormSize()
{
    return ToPixels(kFormSize).size();
}

CColorLabel* CPallimaToolView::Label(UINT id) const
{
    // This is a linear search by object name and returns null when no label has that id.
    for (CColorLabel* label : m_labels)
        if (label->objectName() == ControlIdName(int(id)))
            return label;
    return nullptr;
}

CBitmapButton* CPallimaToolView::Button(UINT id) const
{
    for (CBitmapButton* button : m_buttons)
        if (button->objectName() == ControlIdName(int(id)))
            return button;
    return nullptr;
}

void CPallimaToolView::OnInitialUpdate()
{
    // The guard stops a second call from loading the pictures and setting the colours again.
    if (m_bInitialUpdateDone)
        return;
    m_bInitialUpdateDone = true;
    for (const CPictureInfo& pictures : kPictures) {
        CBitmapButton* button = Button(pictures.button);
        const QPixmap normal = HostPicture(pictures.normal);
        // The ring's colour is read from the palette once, at this point.
        button->LoadBitmaps(normal, HostPicture(pictures.pressed), WithFocusRing(normal, palette().color(QPalette::Highlight)));
        // From here the button's size follows its picture, not its table place.
        button->SizeToContent();
    }
    // The texts take the page colour as their background, so they sit on the page without a
    // different box.
    for (CColorLabel* label : m_labels)
        label->SetBackColor(kGuidePageColor);
    SetBackgroundColor(kGuidePageColor);
}

bool CPallimaToolView::HasPagelet() const
{
    // A pagelet pointer alone is not enough; the pagelet must also be created.
    return m_document.m_pPagelet && m_document.m_pPagelet->IsCreated();
}

void CPallimaToolView::OnConfigure()
{
    if (!HasPagelet())
        return;
    // The wizard runs inside the call; TRUE when the user finished it.
    if (m_document.m_pPagelet->Config()) {
        // Only a finished wizard marks the document modified and makes the player read the widget
        // again; cancelling leaves both untouched.
        m_document.SetModifiedFlag(true);
        WidgetChanged();
    }
}

void CPallimaToolView::WidgetChanged()
{
    // The player is only told here; it reads the pagelet again through its input source before its
    // next frame.
    m_pShow->InputChanged();
}

void CPallimaToolView::OnRename()
{
    if (!HasPagelet())
        return;
    CPagelet& pagelet = *m_document.m_pPagelet;
    // The dialog starts from the current title and description.
    CWidgetNameDlg dialog(pagelet.GetTitle(), pagelet.GetDescription(), window());
    if (UiServices().RunModal(dialog) != QDialog::Accepted)
        return;
    // Nothing changes unless the dialog was accepted. Unlike Configure, Rename marks the document
    // modified without calling WidgetChanged.
    pagelet.SetTitle(dialog.m_strName);
    pagelet.SetDescription(dialog.m_strDescription);
    m_document.SetModifiedFlag(true);
}
