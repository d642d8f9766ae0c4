/*
 * Checks a table widget whose rows all have one height, both on its own and against QTableView.
 * One fixture gives it a million rows from a model that makes its texts on demand and notes which
 * rows were asked for; this shows that scrolling, clicking and painting work far down and touch
 * only what is on screen. The other fixture puts it beside a QTableView on the same model, plays
 * the same keys, clicks and scrolls to both, and compares current cell, selection and scroll
 * position. The expected behaviour there is whatever QTableView does. The last test reads the
 * table through Qt's accessibility interfaces.
 */
#include "widgets/UniformRowTable.h"

#include <gtest/gtest.h>

#include <QAbstractTableModel>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <array>
#include <climits>
#include <functional>
#include <string>

namespace {

// Rows "row,column" made when asked, with the lowest and highest row asked.
class NumberedRows : public QAbstractTableModel {
public:
    explicit NumberedRows(int rows) : rows_(rows) {}
    // Zero for a valid parent, here and for the columns: the cells of a flat table have no
    // children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Leaves before anything is noted, so the range covers requests for text only and not
        // those for colours, fonts or alignment.
        if (role != Qt::DisplayRole) return {};
        lowestAsked = std::min(lowestAsked, index.row());
        highestAsked = std::max(highestAsked, index.row());
        return QStringLiteral("%1,%2").arg(index.row()).arg(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        return QStringLiteral("column %1").arg(section);
    }
    void ForgetAsked()
    {
        // The empty range: the first request replaces both ends, so asking for row 7 alone gives 7
        // and 7. If nothing is asked, the ends stay as they are here and fail a comparison with
        // any real row.
        lowestAsked = INT_MAX;
        highestAsked = -1;
    }
    // Mutable because data() is const and still has to note the request.
    mutable int lowestAsked = INT_MAX, highestAsked = -1;

private:
    int rows_;
};

class UniformRowTableTest : public testing::Test {
protected:
    // GoogleTest creates fixtures without arguments, so the row count needs its default. A million
    // rows are cheap, since the model stores only their number.
    explicit UniformRowTableTest(int rows = 1'000'000) : model(rows)
    {
        table.setModel(&model);
        table.setEditTriggers(QAbstractItemView::NoEditTriggers);
        table.setRowHeight(20);
        table.resize(300, 300);
        table.show();
        // Key presses go to the widget with the focus, and that needs an active window.
        QApplication::setActiveWindow(&table);
        table.setFocus();
        // Lets the showing and the layout take place, so that the viewport has its final size
        // before a test measures it.
        QCoreApplication::processEvents();
        table.selectionModel()->setCurrentIndex(model.index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    QList<int> SelectedRows() const
    {
        QList<int> rows;
        for (const QModelIndex& index : table.selectionModel()->selectedRows()) rows << index.row();
        // Selected rows come in the order in which ranges were selected; sorting makes the lists
        // comparable.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // Declared before the table and therefore destroyed after it, so the table never outlives its
    // model.
    NumberedRows model;
    UniformRowTable table;
};

// The same rows in a QTableView as the breakdown window had it, for what
// the keys and the pointer do.
class BesideATableView : public testing::Test {
protected:
    // 300 rows of 20 pixels in a window 300 high: at most 15 are in view, so keys and clicks have
    // to scroll to reach the rest.
    BesideATableView() : model(300)
    {
        reference.verticalHeader()->hide();
        // Fixed at 20 pixels to match setRowHeight below. With another row height the page steps
        // and scroll positions could not agree.
        reference.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        reference.verticalHeader()->setDefaultSectionSize(20);
        // Tab leaves both for the next control rather than stepping through cells.
        reference.setTabKeyNavigation(false);
        table.setRowHeight(20);
        for (QAbstractItemView* view : Views()) {
            // One model for both, but each view gets a selection model of its own, so neither sees
            // what is selected in the other.
            view->setModel(&model);
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            view->setEditTriggers(QAbstractItemView::NoEditTriggers);
            view->resize(300, 300);
            view->show();
        }
        QCoreApplication::processEvents();
    }
    std::array<QAbstractItemView*, 2> Views() { return {&table, &reference}; }
    // Each view in turn from the first row selected, at the top, in front.
    void Each(const std::function<void(QAbstractItemView&)>& act)
    {
        for (QAbstractItemView* view : Views()) {
            QApplication::setActiveWindow(view);
            view->setFocus();
            // Not setCurrentIndex: it reads the modifiers the last key left behind.
            view->selectionModel()->setCurrentIndex(model.index(0, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            view->scrollToTop();
            act(*view);
        }
    }
    static QList<int> SelectedRows(const QAbstractItemView& view)
    {
        QList<int> rows;
        for (const QModelIndex& index : view.selectionModel()->selectedRows()) rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    void ExpectAlike(const std::string& name)
    {
        EXPECT_EQ(table.currentIndex(), reference.currentIndex()) << name;
        EXPECT_EQ(SelectedRows(table), SelectedRows(reference)) << name;
        // QTableView scrolls by whole rows unless told otherwise, so the value is the number of
        // the top row. Equal values demand the same unit from the other table, and the next line
        // checks that the same cell really is at the top.
        EXPECT_EQ(table.verticalScrollBar()->value(), reference.verticalScrollBar()->value()) << name;
        EXPECT_EQ(table.indexAt(QPoint(5, 5)), reference.indexAt(QPoint(5, 5))) << name;
    }

    NumberedRows model;
    UniformRowTable table;
    QTableView reference;
};

TEST_F(BesideATableView, KeysMoveAndSelectAlike)
{
    using Keys = QList<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
    // The first variable is an empty set of modifiers.
    const Qt::KeyboardModifiers none, shift = Qt::ShiftModifier, control = Qt::ControlModifier;
    // In "control moves, space selects", for example, QTableView selects row 1 with the first key,
    // moves the current cell on to row 3 without selecting, and then adds row 3, which leaves rows
    // 1 and 3.
    const std::pair<std::string, Keys> rows[] = {
        {"down", {{Qt::Key_Down, none}}},
        {"up at the top", {{Qt::Key_Up, none}}},
        {"pages down and up", {{Qt::Key_PageDown, none}, {Qt::Key_PageDown, none}, {Qt::Key_PageUp, none}}},
        {"to the last row and back", {{Qt::Key_End, control}, {Qt::Key_Home, control}}},
        {"the last row, a page up", {{Qt::Key_End, control}, {Qt::Key_PageUp, none}}},
        {"end and home of a row", {{Qt::Key_Down, none}, {Qt::Key_End, none}, {Qt::Key_Left, none}, {Qt::Key_Home, none}}},
        {"tab and back tab", {{Qt::Key_End, none}, {Qt::Key_Tab, none}, {Qt::Key_Backtab, shift}, {Qt::Key_Backtab, shift}}},
        {"shift extends past the screen", {{Qt::Key_Down, shift}, {Qt::Key_Down, shift}, {Qt::Key_PageDown, shift}}},
        {"shift extends back up", {{Qt::Key_PageDown, none}, {Qt::Key_PageDown, none}, {Qt::Key_PageUp, shift}, {Qt::Key_Home, shift | control}}},
        {"control moves, space selects",
         {{Qt::Key_Down, none}, {Qt::Key_Down, control}, {Qt::Key_Down, control}, {Qt::Key_Space, control}}},
        {"select all", {{Qt::Key_A, control}}},
    };
    for (const auto& [name, keys] : rows) {
        // The whole sequence goes to one view before the other gets its turn, since a change of
        // focus between keys would disturb it.
        Each([&keys](QAbstractItemView& view) {
            for (const auto& [key, modifiers] : keys) QTest::keyClick(&view, key, modifiers);
        });
        ExpectAlike(name);
    }
}

TEST_F(BesideATableView, ClicksAndDragsSelectAlike)
{
    struct Click {
        int row, column;
        Qt::KeyboardModifiers modifiers;
    };
    const Qt::KeyboardModifiers none, shift = Qt::ShiftModifier, control = Qt::ControlModifier;
    // Control toggles: 4, then 7 and 9 join, then 7 leaves, so 4 and 9 remain. Shift reaches from
    // the last click, and scrolling in between must not move that start: from row 2 to row 11
    // makes ten rows.
    const std::pair<std::string, QList<Click>> rows[] = {
        {"a click", {{4, 1, none}}},
        {"control adds and takes away", {{4, 1, none}, {7, 0, control}, {9, 2, control}, {7, 2, control}}},
        {"shift reaches", {{3, 0, none}, {10, 2, shift}}},
        {"shift from a scrolled row", {{2, 0, none}, {-1, 0, none}, {11, 1, shift}}},
        {"the last row", {{2, 0, none}, {299, 1, none}}},
    };
    for (const auto& [name, clicks] : rows) {
        Each([&clicks, this](QAbstractItemView& view) {
            for (const Click& c : clicks) {
                // Row -1 scrolls five rows down.
                if (c.row == -1) {
                    view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() + 5);
                    continue;
                }
                // Brings the row into view first, because a click at the place of a row that is
                // off screen would land outside the viewport.
                view.scrollTo(model.index(c.row, c.column));
                QTest::mouseClick(view.viewport(), Qt::LeftButton, c.modifiers, view.visualRect(model.index(c.row, c.column)).center());
            }
        });
        ExpectAlike(name);
    }
    Each([this](QAbstractItemView& view) {
        // From the middle of row 2 to the middle of row 6, both ends included.
        const QPoint from = view.visualRect(model.index(2, 0)).center(), to = view.visualRect(model.index(6, 2)).center();
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
        // Built by hand to say exactly what a drag is: no button changes during the move, but the
        // left one is held.
        QMouseEvent move(QEvent::MouseMove, to, view.viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &move);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, to);
    });
    ExpectAlike("a drag over five rows");
}

TEST_F(BesideATableView, ScrollsToARowAlike)
{
    using Hint = QAbstractItemView::ScrollHint;
    // Four hints and five rows make twenty cases. All start with row 100 at the top, where none of
    // the five rows is in view, so each case has to scroll, up for 0 and 5 and down for the
    // others. The rows near the ends also check that the position stops at the limits of the
    // scroll bar.
    for (Hint hint : {Hint::EnsureVisible, Hint::PositionAtTop, Hint::PositionAtBottom, Hint::PositionAtCenter})
        for (int row : {0, 5, 150, 290, 299}) {
            Each([&](QAbstractItemView& view) {
                view.verticalScrollBar()->setValue(100);
                view.scrollTo(model.index(row, 1), hint);
            });
            ExpectAlike("hint " + std::to_string(int(hint)) + ", row " + std::to_string(row));
        }
}

TEST_F(UniformRowTableTest, ClicksSelectTheRowsUnderThePointer)
{
    // Puts rows 500,002 to 500,005 on screen, so that the clicks need no scrolling of their own.
    table.scrollTo(model.index(500'000, 0), QAbstractItemView::PositionAtTop);
    const auto click = [this](int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(table.viewport(), Qt::LeftButton, modifiers, table.visualRect(model.index(row, 1)).center());
    };
    click(500'002);
    EXPECT_EQ(table.currentIndex(), model.index(500'002, 1));
    EXPECT_EQ(SelectedRows(), QList<int>{500'002});
    click(500'005, Qt::ControlModifier);
    EXPECT_EQ(SelectedRows(), (QList<int>{500'002, 500'005}));
    // Shift reaches from the last row clicked, 500,005, up to 500,003. Row 500,002 was selected
    // before that and stays.
    click(500'003, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(), (QList<int>{500'002, 500'003, 500'004, 500'005}));
}

// A row's place is its number times the height: found and painted where it
// is, near the first row and a million rows on, and only the rows on screen
// are asked of the model.
TEST_F(UniformRowTableTest, OnlyTheRowsOnScreenAreAskedWhereverTheyAre)
{
    // The scroll bar counts rows: the largest value is the row count less the rows that fit. With
    // a viewport of 260 pixels that is 1,000,000 - 13 = 999,987.
    EXPECT_EQ(table.verticalScrollBar()->maximum(), 1'000'000 - table.viewport()->height() / 20);
    for (int row : {0, 7, 999'000, 999'999}) {
        table.scrollTo(model.index(row, 2), QAbstractItemView::PositionAtTop);
        const QRect place = table.visualRect(model.index(row, 2));
        // Only required to be inside the viewport, not at its top edge: the last rows cannot rise
        // that far, because the scroll bar ends before them.
        EXPECT_TRUE(table.viewport()->rect().contains(place)) << row;
        EXPECT_EQ(table.indexAt(place.center()), model.index(row, 2)) << row;
        // After the scrolling and right before the repaint, so that only the requests made by
        // painting are counted.
        model.ForgetAsked();
        table.viewport()->repaint();
        const int top = table.indexAt(QPoint(0, 0)).row();
        EXPECT_GE(model.lowestAsked, top) << row;
        // One row more than the full rows, for the one cut off at the lower edge. A viewport of
        // 250 pixels shows rows top to top + 12, and the limit is top + 13.
        EXPECT_LE(model.highestAsked, top + table.viewport()->height() / 20 + 1) << row;
        // The lower and upper limits alone would not show that the row itself was painted; these
        // two checks demand that it lies within the range asked.
        EXPECT_LE(model.lowestAsked, row) << row;
        EXPECT_GE(model.highestAsked, row) << row;
    }
}

TEST_F(UniformRowTableTest, ScreenReadersSeeATableOfCells)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&table);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Table);
    QAccessibleTableInterface* cells = accessible->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), 1'000'000);
    EXPECT_EQ(cells->columnCount(), 3);
    EXPECT_EQ(cells->columnDescription(1), QStringLiteral("column 1"));
    QAccessibleInterface* cell = cells->cellAt(123'456, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("123456,2"));
    // Children are numbered along the rows, three to a row and with no numbers for headers:
    // 123,456 * 3 + 2 = 370,370. Asking for that child must give the very same interface as
    // cellAt, not a second one for the same cell.
    EXPECT_EQ(accessible->indexOfChild(cell), 123'456 * 3 + 2);
    EXPECT_EQ(accessible->child(123'456 * 3 + 2), cell);

    // From row 0, where the fixture put the current cell, to row 1, which becomes the focused
    // child and the selected row.
    QTest::keyClick(&table, Qt::Key_Down);
    ASSERT_NE(accessible->focusChild(), nullptr);
    EXPECT_EQ(accessible->focusChild()->text(QAccessible::Name), QStringLiteral("1,0"));
    EXPECT_TRUE(cells->isRowSelected(1));
    // Adds row 40 to the selection without dropping row 1, as the two lines after it show.
    EXPECT_TRUE(cells->selectRow(40));
    EXPECT_EQ(cells->selectedRowCount(), 2);
    EXPECT_EQ(cells->selectedRows(), (QList<int>{1, 40}));

    // All of a million rows: counted whole, listed a thousand at most.
    table.selectAll();
    // The counts are exact, 1,000,000 rows of three cells each, while the list stops at 1000
    // entries. A caller that needs the true size has to use the count and not the length of the
    // list.
    EXPECT_EQ(cells->selectedRowCount(), 1'000'000);
    EXPECT_EQ(cells->selectedCellCount(), 3'000'000);
    EXPECT_EQ(cells->selectedRows().size(), 1000);
    EXPECT_EQ(cells->selectedColumns(), (QList<int>{0, 1, 2}));
}

}  // namespace
