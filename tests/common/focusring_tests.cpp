// The focus rings of common/focusring.h on a window of the test's own,
// worked with the keyboard and the mouse as a user works them.
#include "common/focusring.h"
#include "tests/common/focusmarks.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class FocusRing : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new QLineEdit(&window);
        combo = new QComboBox(&window);
        combo->addItems({"one", "two", "three"});
        list = new QListWidget(&window);
        list->addItems({"first", "second", "third", "fourth"});
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(combo), static_cast<QWidget*>(list)})
            layout->addWidget(w);
        ShowFocusRing(combo);
        ShowFocusedLine(list);
        window.resize(240, 260);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus(Qt::MouseFocusReason);
    }
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
    QRect Line(int row) const
    {
        return list->visualItemRect(list->item(row)).translated(list->viewport()->pos());
    }

    QWidget window;
    QLineEdit* edit = nullptr;
    QComboBox* combo = nullptr;
    QListWidget* list = nullptr;
};

TEST_F(FocusRing, TabShowsTheFocusOnTheControlAndOnTheListsCurrentLine)
{
    const QImage comboWithout = Picture(*combo);
    const QImage listWithout = Picture(*list);
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), combo);
    EXPECT_TRUE(Framed(comboWithout, Picture(*combo), combo->rect()));
    EXPECT_FALSE(Framed(listWithout, Picture(*list), list->rect())) << "only what has the focus";

    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list);
    ASSERT_EQ(list->currentRow(), 0) << "Tab made the first line current";
    EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{list->item(0)}) << "and selected it";
    const QImage listWith = Picture(*list);
    EXPECT_FALSE(Framed(comboWithout, Picture(*combo), combo->rect())) << "the combo's ring went";
    EXPECT_TRUE(Framed(listWithout, listWith, list->rect()));
    // Against the line selected without the focus.
    Press(Qt::Key_Tab);
    EXPECT_TRUE(Framed(Picture(*list), listWith, Line(0)));

    // The arrows move the current line, and the selection with it.
    list->setFocus(Qt::MouseFocusReason);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{list->item(2)});
}

// The ring lies over the whole control; clicks go through it to the lines.
TEST_F(FocusRing, ClicksGoThroughTheRing)
{
    list->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(list->hasFocus());
    for (const int row : {1, 3}) {
        // Through the window system, so the click lands where a user's
        // would: on the topmost widget under it.
        const QPoint at = list->mapTo(&window, Line(row).center());
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(list->currentRow(), row);
        EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{list->item(row)});
    }
}

} // namespace
