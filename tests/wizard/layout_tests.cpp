// The wizard's pages and dialogs as a user meets them at the default font:
// no text is cut off, Tab reaches every control in the order of the layout,
// and every field is named by its label. The same tests run again at 192
// dpi (see CMakeLists.txt).
#include "wizardfixture.h"

#include "common/bitmapbutton.h"
#include "common/showview.h"
#include "tests/common/focusmarks.h"
#include "wizard/backgroundimagedlg.h"
#include "wizard/dialogdata.h"
#include "wizard/directiondlg.h"
#include "wizard/directionpartsdlg.h"
#include "wizard/directiontimedlg.h"
#include "wizard/loadingmessagedlg.h"
#include "wizard/movingspeeddlg.h"
#include "wizard/textfontdlg.h"
#include "wizard/timedlg.h"
#include "wizard/webpathfiledialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionFrame>

#include <map>
#include <memory>

namespace {

using Layout = WizardFixture;

// Checks the wizard's pages and detail dialogs as laid out on screen. Helpers walk a window's
// children and return lists of texts that do not fit, number fields too narrow for their bounds,
// and fields with neither an accessible name nor a buddy label; each test expects those lists to
// be empty. TabOrder follows the focus chain and reports the control numbers it meets, for
// comparison with the order of the layout. Controls are recognised by numeric object names. Shown
// counts a widget as visible only if it and each ancestor below the given top are visible. Wizard
// tests run inside Run on the fixture's design, while dialog tests queue a callback that inspects
// the dialog and rejects it.
bool Shown(const QWidget* widget, const QWidget* top)
{
    for (const QWidget* w = widget; w && w != top; w = w->parentWidget())
        if (!w->isVisible())
            return false;
    return true;
}

// Texts that do not fit where they are shown.
std::vector<std::string> Clipped(QWidget& top)
{
    std::vector<std::string> clipped;
    // Only labels showing text without word wrap, buttons and group box titles are measured; a
    // widget whose text is empty is skipped.
    for (QWidget* widget : top.findChildren<QWidget*>()) {
        if (!Shown(widget, &top))
            continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->pixmap().isNull() && !label->wordWrap())
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            text = box->title();
        if (text.isEmpty())
            continue;
        // A push button's own minimum is the style's, wider than a short
        // text needs; what matters is its text.
        QSize needed = widget->minimumSizeHint();
        if (auto* button = qobject_cast<QPushButton*>(widget))
            needed.setWidth(button->fontMetrics().horizontalAdvance(QString(text).remove(u'&')) + 8);
        // Either dimension falling short reports the text with its sizes, for example "OK (20x23 <
        // 28x23)".
        if (widget->width() < needed.width() || widget->height() < needed.height())
            clipped.push_back(text.toStdString() + " (" + std::to_string(widget->width()) + "x" +
                              std::to_string(widget->height()) + " < " + std::to_string(needed.width()) + "x" +
                              std::to_string(needed.height()) + ")");
    }
    return clipped;
}

// The room a line edit leaves for its text, as it lays out its text when
// painting: the contents inside the frame, less the text margins, 2 pixels
// a side, and the cursor after the last digit.
int TextRoom(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.contentsRect();
    // The frame width is filled in only for a framed edit, as the line edit does when it builds
    // its own paint option.
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                               .marginsRemoved(edit.textMargins());
    const int cursor = edit.style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, &edit);
    // Example: contents 50 pixels wide with a 1-pixel cursor leave 50 - 4 - 1 - 1 = 44 pixels for
    // the digits.
    return contents.width() - 2 * 2 - 1 - cursor;
}

// Number fields too narrow for the numbers they take: each must show its
// widest values whole (its up-down's bounds; five digits for a field
// without one), with its frame and its up-down beside it inside the
// window.
std::vector<std::string> CutNumbers(QWidget& top)
{
    std::vector<std::string> cut;
    for (CIntegerEdit* edit : top.findChildren<CIntegerEdit*>()) {
        if (!Shown(edit, &top))
            continue;
        const std::string name = edit->objectName().toStdString();
        QStringList widest = {"99999"};
        QWidget* field = edit;
        // With an up-down beside it, the field's widest values are the up-down's bounds, and the
        // parent holding both must fit in the window.
        if (auto* spin = edit->parentWidget()->findChild<CUpDown*>(QString(), Qt::FindDirectChildrenOnly)) {
            widest = {QString::number(spin->Upper()), QString::number(spin->Lower())};
            field = edit->parentWidget();
            // Both geometries are in the same parent. A spin narrower than its hint, or starting
            // at or before the edit's right edge, counts as squeezed.
            if (spin->width() < spin->minimumSizeHint().width() || spin->geometry().left() <= edit->geometry().right())
                cut.push_back(name + ": the up-down is squeezed");
        }
        const QRect inTop(field->mapTo(&top, QPoint(0, 0)), field->size());
        if (!top.rect().contains(inTop))
            cut.push_back(name + ": the field is not inside the window");
        const QString kept = edit->text();
        for (const QString& number : widest) {
            // Each widest value is set into the edit so the style measures the real text; the
            // original text is put back after the loop.
            edit->setText(number);
            const int needed = edit->fontMetrics().horizontalAdvance(number);
            // Bounds 0..9999 try "9999" and "0"; a negative lower bound is measured with its minus
            // sign.
            if (TextRoom(*edit) < needed)
                cut.push_back(name + ": " + number.toStdString() + " needs " + std::to_string(needed) + " pixels, has " +
                              std::to_string(TextRoom(*edit)));
        }
        edit->setText(kept);
    }
    return cut;
}

// Fields a screen reader could not name.
std::vector<std::string> Unnamed(QWidget& top)
{
    std::vector<std::string> unnamed;
    for (QWidget* widget : top.findChildren<QWidget*>()) {
        const bool field = qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                           qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QListView*>(widget) ||
                           qobject_cast<QSlider*>(widget);
        // Controls that take no focus are not fields a user reaches, so they need no name.
        if (!field || !Shown(widget, &top) || widget->focusPolicy() == Qt::NoFocus)
            continue;
        bool numbered = false;
        widget->objectName().toInt(&numbered);
        if (!numbered)
            continue;  // parts of Qt's own controls, the file browser's say
        bool named = !widget->accessibleName().isEmpty();
        // A label whose buddy is the widget names it, as does an accessible name.
        for (QLabel* label : top.findChildren<QLabel*>())
            named = named || label->buddy() == widget;
        if (!named)
            unnamed.push_back(widget->objectName().toStdString());
    }
    return unnamed;
}

// The control numbers Tab visits from the first, up to the wizard's own
// buttons: the focusable, shown, enabled controls in chain order.
std::vector<int> TabOrder(QWidget& top, QWidget* first, QWidget* stop)
{
    std::vector<int> order;
    QWidget* w = first;
    // The guard of 200 steps ends a focus chain that loops without reaching stop.
    for (int guard = 0; w && w != stop && guard < 200; ++guard, w = w->nextInFocusChain()) {
        // A widget with a focus proxy is skipped, since Tab lands on its proxy, which is visited
        // on its own.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !Shown(w, &top) || w->focusProxy())
            continue;
        bool ok = false;
        const int id = w->objectName().toInt(&ok);
        if (ok)
            order.push_back(id);
    }
    return order;
}

TEST_F(Layout, PagesFitTheirTextsAndTabInLayoutOrder)
{
    design = Titled({"A", "B", "C"});
    design.m_nCurPage = 1;  // both move buttons usable
    design.m_appBorderType = 4;  // the border image's field and button enabled
    design.m_aBackgrounds[1].m_PgBKType = 0;
    design.m_aTexts[1].m_TextAnimateType = 2;
    Run([&](CGlintraPrpSheet& sheet) {
        QWidget* next = sheet.button(QWizard::NextButton);
        struct Page {
            const char* shot;
            std::vector<int> tabs;
        };
        const Page pages[] = {
            {"wizard-general",
             {1014, 1015, 1001, 1003, 4040, 1055, 1056, 1005, 1018, 1017, 1007, 4015, 4041, 4044, 4017, 1071, 4030, 4031}},
            {"wizard-background", {1032, 1009, 1011, 1012, 1013, 1036, 1010, 1015, 1034, 1027, 1028, 4030, 4031}},
            {"wizard-text", {1032, 1009, 1011, 1012, 1013, 1036, 1040, 1041, 1038, 1037, 1039, 1022, 4030, 4031}},
        };
        for (const Page& page : pages) {
            SCOPED_TRACE(page.shot);
            SaveShot(sheet, page.shot);
            QWidget* current = sheet.currentPage();
            // Texts and numbers are checked across the whole sheet, but names only on the current
            // page.
            EXPECT_EQ(Clipped(sheet), std::vector<std::string>{});
            EXPECT_EQ(CutNumbers(sheet), std::vector<std::string>{});
            EXPECT_EQ(Unnamed(*current), std::vector<std::string>{});
            QWidget* first = Ctl<QWidget>(*current, page.tabs.front());
            // The walk starts at the page's first expected control and stops at the wizard's Back
            // button.
            std::vector<int> order = TabOrder(sheet, first, sheet.button(QWizard::BackButton));
            // Trimmed to the expected length, so controls beyond the list are ignored; a shorter
            // walk still differs and fails.
            order.resize(std::min(order.size(), page.tabs.size()));
            EXPECT_EQ(order, page.tabs);
            // Next is clicked only before the text page, so the loop ends on it.
            if (sheet.currentId() < CGlintraPrpSheet::TextPageId)
                UserClick(qobject_cast<QAbstractButton*>(next));
        }
        Cancel(sheet);
    });
}

// The pictures and tips of the pages: the side picture, the icon, the
// bold headings, and the banner list buttons in their four states.
// The design playing under the page takes a band of its own: no control of
// the page lies over it or is cut by it, and hiding it moves no control.
TEST_F(Layout, ThePreviewBandLeavesEveryControlWhereItWas)
{
    design = Titled({"A", "B", "C"});
    Run([&](CGlintraPrpSheet& sheet) {
        for (int id = CGlintraPrpSheet::GeneralPageId; id <= CGlintraPrpSheet::TextPageId; ++id) {
            SCOPED_TRACE(id);
            auto* page = static_cast<CPropertyPage*>(sheet.currentPage());
            QWidget* band = page->PreviewSlot();
            ASSERT_TRUE(band->isVisible());
            // Both areas are mapped into sheet coordinates so every child's area compares with
            // them directly.
            const QRect bandArea(band->mapTo(&sheet, QPoint()), band->size());
            const QRect pageArea(page->mapTo(&sheet, QPoint()), page->size());
            std::map<std::string, QRect> places;
            for (QWidget* w : page->findChildren<QWidget*>()) {
                if (!Shown(w, page))
                    continue;
                const QRect area(w->mapTo(&sheet, QPoint()), w->size());
                const std::string name = w->metaObject()->className() + std::string(" ") + w->objectName().toStdString();
                if (band->isAncestorOf(w)) {
                    EXPECT_TRUE(bandArea.contains(area)) << name << " out of the band";
                    continue;
                }
                if (w == band)
                    continue;
                EXPECT_FALSE(area.intersects(bandArea)) << name << " under the preview";
                EXPECT_TRUE(pageArea.contains(area)) << name << " cut";
                // Only numbered controls are remembered, to compare their places after the band is
                // hidden.
                bool control = false;
                w->objectName().toInt(&control);
                if (control)
                    places[name] = area;
            }
            // The player is whole: its button, slider and time.
            CShowView& view = *sheet.ShowView();
            for (QWidget* part : {static_cast<QWidget*>(view.PlayButton()), static_cast<QWidget*>(view.PositionSlider()),
                                  static_cast<QWidget*>(view.TimeLabel()), view.Picture()}) {
                EXPECT_GE(part->width(), part->minimumSizeHint().width()) << part->objectName().toStdString();
                EXPECT_GE(part->height(), part->minimumSizeHint().height()) << part->objectName().toStdString();
            }
            SaveShot(sheet, ("preview-page" + std::to_string(id)).c_str());
            // Clicking the live preview box hides the band; the second click below shows it again
            // before moving on.
            UserClick(sheet.LivePreviewBox());
            QApplication::processEvents();
            EXPECT_FALSE(band->isVisible());
            for (const auto& [name, area] : places) {
                QWidget* w = nullptr;
                // Each widget is found again by its class name plus object name, the map's key; if
                // two match, the last one found is used.
                for (QWidget* c : page->findChildren<QWidget*>())
                    if (c->metaObject()->className() + std::string(" ") + c->objectName().toStdString() == name)
                        w = c;
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(QRect(w->mapTo(&sheet, QPoint()), w->size()), area) << name << " moved";
            }
            UserClick(sheet.LivePreviewBox());
            QApplication::processEvents();
            if (id < CGlintraPrpSheet::TextPageId)
                Next(sheet);
        }
        Cancel(sheet);
    });
}

TEST_F(Layout, PicturesTipsAndHeadings)
{
    design = Titled({"A", "B"});
    Run([&](CGlintraPrpSheet& sheet) {
        auto* side = Ctl<QLabel>(General(sheet), CGeneralPage::IDC_SIDE_PICTURE);
        EXPECT_EQ(side->pixmap().size(), QSize(116, 245));
        const struct {
            CPropertyPage* page;
            const char* heading;
        } pages[] = {
            {&General(sheet), "Set Applet General Parameters"},
            {&Background(sheet), "Set Glintra's Backgrounds Style"},
            {&Text(sheet), "Set Glintra's Foreground Texts Style"},
        };
        for (const auto& p : pages) {
            auto* heading = Ctl<QLabel>(*p.page, 1000);
            EXPECT_EQ(heading->text(), p.heading);
            EXPECT_EQ(heading->font().weight(), QFont::Bold);
        }
        for (CBannerListPage* page : {static_cast<CBannerListPage*>(&Background(sheet)),
                                      static_cast<CBannerListPage*>(&Text(sheet))}) {
            EXPECT_FALSE(Ctl<QLabel>(*page, IDI_PAGELET)->pixmap().isNull());
            const struct {
                int id;
                const char* tip;
            } buttons[] = {{CBannerListPage::IDC_INSERT, "Insert a new banner"},
                           {CBannerListPage::IDC_DELETE, "Delete this banner"},
                           {CBannerListPage::IDC_MOVEUP, "Move up this banner"},
                           {CBannerListPage::IDC_MOVEDOWN, "Move down this banner"}};
            for (const auto& b : buttons) {
                auto* button = Ctl<CBitmapButton>(*page, b.id);
                EXPECT_EQ(button->toolTip(), b.tip);
                EXPECT_EQ(button->size(), QSize(30, 26));
            }
        }
        // The picture follows the state: normal, disabled, focused, pressed.
        Next(sheet);
        CBackgroundPage& page = Background(sheet);
        auto* up = Ctl<CBitmapButton>(page, CBannerListPage::IDC_MOVEUP);
        auto* down = Ctl<CBitmapButton>(page, CBannerListPage::IDC_MOVEDOWN);
        // The Move Up picture is taken while that button is disabled on the page's first line.
        const QImage disabled = up->CurrentPicture().toImage();
        ASSERT_FALSE(up->isEnabled());
        const QImage normal = down->CurrentPicture().toImage();
        down->setFocus(Qt::TabFocusReason);
        const QImage focused = down->CurrentPicture().toImage();
        // setDown shows the pressed picture without running a click.
        down->setDown(true);
        const QImage pressed = down->CurrentPicture().toImage();
        down->setDown(false);
        EXPECT_NE(normal, focused);
        EXPECT_NE(normal, pressed);
        EXPECT_NE(focused, pressed);
        SelectLine(page, 1);
        EXPECT_NE(down->CurrentPicture().toImage(), normal) << "disabled now";
        EXPECT_NE(up->CurrentPicture().toImage(), disabled) << "enabled now";
        Cancel(sheet);
    });
}

// Where the wizard and its dialogs put the focus when they open, it shows:
// a ring around the control that a picture without the focus lacks.
TEST_F(Layout, TheFocusShowsWhereAWindowPutsItWhenItOpens)
{
    Run([&](CGlintraPrpSheet& sheet) {
        auto* align = Ctl<QComboBox>(General(sheet), CGeneralPage::IDC_ALIGN);
        ASSERT_EQ(QApplication::focusWidget(), align) << "the wizard opens on Align";
        const QImage focused = Picture(*align);
        SaveShot(*align, "focus-align");
        // The focus moves away with a mouse reason, and the new picture of Align must lack the
        // ring that the focused one had.
        Ctl<QWidget>(General(sheet), CGeneralPage::IDC_WIDTH)->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(Framed(Picture(*align), focused, align->rect()));
        Cancel(sheet);
    });
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QDialog>()>>> dialogs = {
        {"direction", [] { return std::make_unique<CDirectionDlg>(); }},
        {"direction and parts", [] { return std::make_unique<CDirectionPartsDlg>(); }},
        {"direction and time", [] { return std::make_unique<CDirectionTimeDlg>(); }},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        std::unique_ptr<QDialog> dialog = make();
        ui.QueueDialog([&](QDialog& d) {
            // The dialog is activated and events run so it has a focus widget to report.
            d.activateWindow();
            QApplication::processEvents();
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_EQ(focus->objectName(), "1066") << "the dialog opens on its drop-down list";
            const QImage focused = Picture(*focus);
            Ctl<QWidget>(d, IDOK)->setFocus(Qt::MouseFocusReason);
            EXPECT_TRUE(Framed(Picture(*focus), focused, focus->rect()));
            d.reject();
        });
        UiServices().RunModal(*dialog);
    }
    // Anything the scripted services flagged while the dialogs ran is reported with the full
    // transcript.
    EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
}

TEST_F(Layout, WizardButtonsPerPage)
{
    Run([&](CGlintraPrpSheet& sheet) {
        struct Expected {
            bool back, next, finish;
        };
        // The first page has no Back, the last has Finish instead of Next, and Cancel is usable on
        // every page.
        const Expected pages[] = {{false, true, false}, {true, true, false}, {true, false, true}};
        for (int page = 0; page < 3; ++page) {
            SCOPED_TRACE(page);
            EXPECT_EQ(sheet.windowTitle(), "Pallima Glintra 1.5 Wizard");
            // A button counts only if it is both visible and enabled.
            auto usable = [&](QWizard::WizardButton which) {
                return sheet.button(which)->isVisible() && sheet.button(which)->isEnabled();
            };
            EXPECT_EQ(usable(QWizard::BackButton), pages[page].back);
            EXPECT_EQ(usable(QWizard::NextButton), pages[page].next);
            EXPECT_EQ(usable(QWizard::FinishButton), pages[page].finish);
            EXPECT_TRUE(usable(QWizard::CancelButton));
            if (page < 2)
                Next(sheet);
        }
        Cancel(sheet);
    });
}

// Every detail dialog, as its owner opens it: no text cut off, every
// number field wide enough for its widest number.
TEST_F(Layout, DetailDialogsFitTheirTexts)
{
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QDialog>()>>> dialogs = {
        {"dialog-background-image", [] { return std::make_unique<CBackgroundImageDlg>(); }},
        {"dialog-font", [] { return std::make_unique<CTextFontDlg>(); }},
        {"dialog-time",
         [] {
             auto d = std::make_unique<CTimeDlg>();
             // The description is set as an owner would, so its label has text to measure.
             d->m_strDescription = "Delay of every screen:";
             return d;
         }},
        {"dialog-direction", [] { return std::make_unique<CDirectionDlg>(); }},
        {"dialog-direction-parts", [] { return std::make_unique<CDirectionPartsDlg>(); }},
        {"dialog-direction-time", [] { return std::make_unique<CDirectionTimeDlg>(); }},
        {"dialog-moving-speed", [] { return std::make_unique<CMovingSpeedDlg>(); }},
        {"dialog-loading-message", [] { return std::make_unique<CLoadingMessageDlg>(); }},
        {"dialog-web-path", [] { return std::make_unique<CWebPathFileDialog>("/tmp/sky.gif", "img/", kImageFileFilter); }},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        std::unique_ptr<QDialog> dialog = make();
        // A structured binding cannot be captured before C++20, so name is copied in through an
        // init-capture.
        ui.QueueDialog([&, name = name](QDialog& d) {
            SaveShot(d, name);
            EXPECT_EQ(Clipped(d), std::vector<std::string>{});
            EXPECT_EQ(CutNumbers(d), std::vector<std::string>{});
            EXPECT_EQ(Unnamed(d), std::vector<std::string>{});
            d.reject();
        });
        // The dialog runs through the installed UI services, which hand it to the queued callback.
        UiServices().RunModal(*dialog);
    }
    EXPECT_TRUE(ui.Problems().empty()) << ui.Transcript();
}

} // namespace
