/*
 * Shows a model as a table whose rows all have one height, so that a row's place is found by
 * arithmetic and a million rows cost no more than the few on screen. Columns are left to a
 * QHeaderView, whose section positions, widths and offset are used for hit tests, painting and
 * scrolling. The vertical scroll bar counts rows and the horizontal one pixels; verticalOffset()
 * turns the former into pixels, and painting, hit tests and selection all go through it. For
 * screen readers, interfaces for the table and its cells answer from the same view, model and
 * selection model.
 */
#include "UniformRowTable.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The grid line below and right of every cell, drawn inside the cell's room.
constexpr int GridWidth = 1;

// For screen readers, the table and its cells as QTableView's are: rows,
// columns, the cell of the current index, the rows selected.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // A cell may outlive both its table and its row, as screen readers hold on to it. The QPointer
    // becomes null with the view and the persistent index becomes invalid when its row is removed,
    // so isValid() must come before the view is used.
    CellAccessible(UniformRowTable* view, const QModelIndex& index) : view_(view), index_(index) {}

    bool isValid() const override { return view_ && index_.isValid(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid()) return {};
        switch (t) {
        // The model may give a cell a spoken text of its own; where that is empty, the displayed
        // text is read.
        case QAccessible::Name: return index_.data(Qt::AccessibleTextRole).toString().isEmpty()
                                           ? index_.data(Qt::DisplayRole).toString()
                                           : index_.data(Qt::AccessibleTextRole).toString();
        case QAccessible::Description: return index_.data(Qt::AccessibleDescriptionRole).toString();
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid()) return {};
        // visualRect() counts from the viewport's corner, below the header, so the viewport and
        // not the view must map it to the screen.
        const QRect area = view_->visualRect(index_);
        return area.translated(view_->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) return state;
        state.selectable = true;
        state.multiSelectable = view_->selectionMode() == QAbstractItemView::ExtendedSelection ||
                                view_->selectionMode() == QAbstractItemView::MultiSelection;
        state.selected = isSelected();
        state.focusable = true;
        state.focused = view_->hasFocus() && view_->currentIndex() == index_;
        // A cell scrolled away has a rectangle outside the viewport and one in a hidden column has
        // an empty rectangle; neither intersects, so both are reported invisible.
        state.invisible = !view_->visualRect(index_).intersects(view_->viewport()->rect());
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The caller casts the void pointer straight to the table cell interface. With two base
        // classes that base lies at another address than the object's start, so the static_cast
        // has to adjust the pointer first.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return isValid() && view_->selectionModel()->isSelected(index_); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return index_.column(); }
    int rowIndex() const override { return index_.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<UniformRowTable> view_;
    QPersistentModelIndex index_;
};

// The table's own interface. Cells are made when first asked for and registered with QAccessible,
// which then owns them; only their ids are kept here, so that the same position gives the same
// interface until the model changes. ForgetCells() is what releases them.
class TableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TableAccessible(UniformRowTable* view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~TableAccessible() override { ForgetCells(); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    // The children are the cells, row by row.
    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const int columns = columnCount();
        // The reverse of indexOfChild(): with 4 columns, child 9 is row 2, column 1. The test for
        // no columns also keeps the division from failing; an index past the end is turned away by
        // cellAt().
        return index < 0 || columns == 0 ? nullptr : cellAt(index / columns, index % columns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Only the cells made here are children.
        const auto* cell = dynamic_cast<const CellAccessible*>(child);
        return cell && cell->isValid() ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point comes in screen coordinates, while indexAt() wants those of the viewport.
        const QModelIndex index = View()->indexAt(View()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = View()->currentIndex();
        return current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override
    {
        return Model() ? Model()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return Model() ? Model()->columnCount(View()->rootIndex()) : 0; }
    int rowCount() const override { return Model() ? Model()->rowCount(View()->rootIndex()) : 0; }

    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
        // The same numbering as the child index, widened before multiplying so that a large table
        // does not overflow an int.
        const long long key = (long long)row * columnCount() + column;
        if (const auto found = cells_.constFind(key); found != cells_.constEnd()) return QAccessible::accessibleInterface(*found);
        auto* cell = new CellAccessible(View(), Model()->index(row, column, View()->rootIndex()));
        // Registering hands the cell to QAccessible, so it must be released by its id and never
        // deleted directly.
        cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    // The selection is of whole rows; the lists stop at a screenful's worth
    // of a thousand rows, not at a million.
    int selectedCellCount() const override { return SelectedRowCount() * columnCount(); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (int row : selectedRows())
            for (int column = 0; column < columnCount(); ++column) cells << cellAt(row, column);
        return cells;
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return SelectedRowCount(); }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        for (int column = 0; column < columnCount(); ++column)
            if (isColumnSelected(column)) columns << column;
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (const auto& [top, bottom] : SelectedSpans())
            for (int row = top; row <= bottom && rows.size() < ListLimit; ++row) rows << row;
        return rows;
    }
    bool isColumnSelected(int column) const override
    {
        // With no rows there is nothing to call selected, and since rowCount() is also 0 without a
        // model, the selection model is not touched then.
        return rowCount() > 0 && View()->selectionModel()->isColumnSelected(column, View()->rootIndex());
    }
    bool isRowSelected(int row) const override { return View()->selectionModel()->isRowSelected(row, View()->rootIndex()); }
    bool selectRow(int row) override
    {
        if (row < 0 || row >= rowCount() || View()->selectionMode() == QAbstractItemView::NoSelection) return false;
        // A single selection must drop the old row before it takes the new one; the other modes
        // add to what is selected. The Rows flag below widens the cell in column 0 to the whole
        // row.
        const auto command = View()->selectionMode() == QAbstractItemView::SingleSelection ? QItemSelectionModel::ClearAndSelect
                                                                                          : QItemSelectionModel::Select;
        View()->selectionModel()->select(Model()->index(row, 0, View()->rootIndex()), command | QItemSelectionModel::Rows);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override
    {
        if (row < 0 || row >= rowCount()) return false;
        View()->selectionModel()->select(Model()->index(row, 0, View()->rootIndex()),
                                         QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }
    bool unselectColumn(int) override { return false; }
    // A cell's persistent index moves with its row but its key does not. With 3 columns, the cell
    // at row 2, column 0 has key 6; after a row is inserted above, it is at row 3 while key 6
    // would still find it. So all cells are dropped and made anew on demand.
    void modelChange(QAccessibleTableModelChangeEvent*) override { ForgetCells(); }

private:
    static constexpr qsizetype ListLimit = 1000;

    // The cast holds because the constructor takes nothing but a UniformRowTable.
    UniformRowTable* View() const { return static_cast<UniformRowTable*>(widget()); }
    QAbstractItemModel* Model() const { return View()->model(); }

    // The selected rows as spans, ascending, without overlaps.
    std::vector<std::pair<int, int>> SelectedSpans() const
    {
        // A selection may hold several ranges over the same rows, for instance of different
        // columns, and in any order. Sorting by the top row lets one pass join those that overlap
        // or touch: 7-9, 0-4 and 3-6 become 0-9, which counts as 10 rows instead of 12.
        std::vector<std::pair<int, int>> spans;
        if (!View()->selectionModel()) return spans;
        for (const QItemSelectionRange& range : View()->selectionModel()->selection())
            if (range.parent() == View()->rootIndex()) spans.emplace_back(range.top(), range.bottom());
        std::sort(spans.begin(), spans.end());
        std::vector<std::pair<int, int>> merged;
        for (const auto& span : spans)
            if (!merged.empty() && span.first <= merged.back().second + 1)
                merged.back().second = std::max(merged.back().second, span.second);
            else
                merged.push_back(span);
        return merged;
    }
    int SelectedRowCount() const
    {
        int rows = 0;
        for (const auto& [top, bottom] : SelectedSpans()) rows += bottom - top + 1;
        return rows;
    }
    void ForgetCells()
    {
        // Deleting by id takes the interface out of QAccessible's register as well as freeing it;
        // the ids are worthless afterwards, hence the clear.
        for (QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }

    // From position key to registered id; mutable because the const cellAt() fills it.
    mutable QHash<long long, QAccessible::Id> cells_;
};

// QAccessible offers each class name in an object's inheritance chain to the factories. Null for
// other names lets the remaining factories, and Qt's own, answer for them.
QAccessibleInterface* TableAccessibleFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String(UniformRowTable::staticMetaObject.className())) return nullptr;
    return new TableAccessible(static_cast<UniformRowTable*>(object));
}

}  // namespace

UniformRowTable::UniformRowTable(QWidget* parent)
    : QAbstractItemView(parent), header_(new QHeaderView(Qt::Horizontal, this)), rowHeight_(fontMetrics().height() + 4)
{
    // As QTableView's: pressed sections, and those of the selection in bold.
    header_->setSectionsClickable(true);
    // The bold sections depend on the header sharing the view's selection model, which
    // setSelectionModel() sees to.
    header_->setHighlightSections(true);
    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectRows);
    // Tab (and Ctrl+Tab) leave the table for the next control, as from a
    // list: the arrow keys move within it, and the buttons beside stay in reach.
    setTabKeyNavigation(false);
    // Without this attribute the viewport gets no hover events, and viewportEvent() could not
    // follow the row under the mouse.
    viewport()->setAttribute(Qt::WA_Hover);
    // A new width changes the header's total length, and so the horizontal range, and moves the
    // columns beside it; hence both the new layout and the full repaint.
    connect(header_, &QHeaderView::sectionResized, this, [this] {
        updateGeometries();
        viewport()->update();
    });
    connect(header_, &QHeaderView::geometriesChanged, this, &UniformRowTable::updateGeometries);
    // A static is initialised once, so the factory is installed with the first table and not again
    // for later ones.
    static const bool accessible = (QAccessible::installFactory(TableAccessibleFactory), true);
    Q_UNUSED(accessible);
}

void UniformRowTable::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QAbstractItemView::currentChanged(current, previous);
    // The view's own event names the table; a screen reader wants the cell.
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        // The number must be the one TableAccessible::child() takes apart again: row 2, column 1
        // of 4 columns is 9. Any other order would make the screen reader read another cell.
        event.setChild(current.row() * ColumnCount() + current.column());
        QAccessible::updateAccessibility(&event);
    }
}

void UniformRowTable::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    // The first cell of each change, as QTableView tells it.
    if (!QAccessible::isActive()) return;
    for (const auto& [selection, kind] : {std::pair{&selected, QAccessible::SelectionAdd}, std::pair{&deselected, QAccessible::SelectionRemove}}) {
        // first() may not be called on an empty list, and one of the two selections is often
        // empty: a first click only adds, a clearing only removes.
        if (selection->isEmpty() || !selection->first().isValid()) continue;
        const QModelIndex first = selection->first().topLeft();
        QAccessibleEvent event(this, kind);
        event.setChild(first.row() * ColumnCount() + first.column());
        QAccessible::updateAccessibility(&event);
    }
}

// The header reports a changed width through sectionResized, which updates the scroll range and
// repaints, so nothing more is needed here.
void UniformRowTable::setColumnWidth(int column, int width) { header_->resizeSection(column, width); }

void UniformRowTable::setRowHeight(int height)
{
    // No lower than QTableView's row header allows: the text and the style's margins.
    rowHeight_ = std::max(height, fontMetrics().height() + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header_));
    updateGeometries();
    viewport()->update();
}

void UniformRowTable::setModel(QAbstractItemModel* model)
{
    // The header first: the selection model the view then makes is handed to it.
    header_->setModel(model);
    QAbstractItemView::setModel(model);
}

void UniformRowTable::setSelectionModel(QItemSelectionModel* selectionModel)
{
    QAbstractItemView::setSelectionModel(selectionModel);
    // The header accepts only a selection model that works on its own model, which is why
    // setModel() gives it the model beforehand.
    header_->setSelectionModel(selectionModel);
}

void UniformRowTable::initViewItemOption(QStyleOptionViewItem* option) const
{
    QAbstractItemView::initViewItemOption(option);
    // A selected cell is highlighted whole, as in QTableView.
    option->showDecorationSelected = true;
}

int UniformRowTable::RowCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }
int UniformRowTable::ColumnCount() const { return model() ? model()->columnCount(rootIndex()) : 0; }
// A row cut off at the bottom does not count: 95 pixels with rows of 20 give 4. At least 1, so
// that the page keys and the scroll bar's page step still move in a viewport lower than one row.
int UniformRowTable::WholeRowsShown() const { return std::max(viewport()->height() / rowHeight_, 1); }

// Heights above the viewport too: a selection reaches rows scrolled away.
int UniformRowTable::RowAt(int y) const
{
    const long long position = (long long)y + verticalOffset();
    // This must come before the division, which rounds toward zero: position -5 with rows of 20
    // would give row 0 instead of none.
    if (position < 0) return -1;
    const long long row = position / rowHeight_;
    return row < RowCount() ? int(row) : -1;
}

int UniformRowTable::horizontalOffset() const { return horizontalScrollBar()->value(); }
// The scroll bar counts rows, as QTableView's does, and at its end the last
// row lies on the bottom edge.
int UniformRowTable::verticalOffset() const
{
    const QScrollBar* bar = verticalScrollBar();
    // 10 rows of 20 pixels in a viewport of 90 give 4 whole rows and a maximum of 6. There the
    // offset is 200 - 90 = 110, not 6 * 20 = 120, which would leave 10 blank pixels under the last
    // row. A maximum of 0 means that all rows fit, and the offset stays 0.
    if (bar->value() == bar->maximum() && bar->maximum() > 0)
        return int(std::max<long long>((long long)RowCount() * rowHeight_ - viewport()->height(), 0));
    return bar->value() * rowHeight_;
}
bool UniformRowTable::isIndexHidden(const QModelIndex& index) const { return header_->isSectionHidden(index.column()); }

QModelIndex UniformRowTable::indexAt(const QPoint& point) const
{
    const int row = RowAt(point.y());
    const int column = header_->logicalIndexAt(point.x());
    if (row < 0 || column < 0) return {};
    return model()->index(row, column, rootIndex());
}

QRect UniformRowTable::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || isIndexHidden(index)) return {};
    // The rectangle leaves out the grid's pixel on the right and at the bottom, so that a delegate
    // filling its cell does not reach the lines: with rows of 20, the first covers heights 0 to 18
    // and the line lies on 19.
    return QRect(header_->sectionViewportPosition(index.column()), index.row() * rowHeight_ - verticalOffset(),
                 header_->sectionSize(index.column()) - GridWidth, rowHeight_ - GridWidth);
}

void UniformRowTable::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid() || index.parent() != rootIndex()) return;
    // The values set below are rows and may fall outside the range, as row - shown + 1 does for
    // the first rows; the scroll bar limits them itself.
    const int row = index.row(), shown = WholeRowsShown(), top = verticalScrollBar()->value();
    switch (hint) {
    case PositionAtTop: verticalScrollBar()->setValue(row); break;
    case PositionAtBottom: verticalScrollBar()->setValue(row - shown + 1); break;
    // The rows above that fit with the row in the upper half, as QTableView counts them.
    case PositionAtCenter: verticalScrollBar()->setValue(row - std::max(viewport()->height() / 2 / rowHeight_ - 1, 0)); break;
    // Scrolls as little as possible: with 5 rows shown from row 10, row 17 sets the bar to 13, so
    // that 13 to 17 are seen, while rows 10 to 14 move nothing.
    case EnsureVisible:
        if (row < top)
            verticalScrollBar()->setValue(row);
        else if (row >= top + shown)
            verticalScrollBar()->setValue(row - shown + 1);
        break;
    }
    const int left = header_->sectionPosition(index.column()), right = left + header_->sectionSize(index.column());
    const int offset = horizontalOffset(), width = viewport()->width();
    if (left < offset)
        horizontalScrollBar()->setValue(left);
    else if (right > offset + width)
        horizontalScrollBar()->setValue(std::min(left, right - width));
}

// The keys move as in QTableView: a row, a page, a cell; Home and End to the
// row's first and last cell, with Ctrl to the first and last row; Tab on to
// the next cell, round to the first.
QModelIndex UniformRowTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const int rows = RowCount(), columns = ColumnCount();
    if (rows == 0 || columns == 0) return {};
    const QModelIndex current = currentIndex();
    // With no current cell yet, whichever key is pressed goes to the first cell.
    if (!current.isValid()) return model()->index(0, 0, rootIndex());
    int row = current.row(), column = current.column();
    switch (action) {
    case MoveUp: row = std::max(row - 1, 0); break;
    case MoveDown: row = std::min(row + 1, rows - 1); break;
    case MovePageUp: row = std::max(row - WholeRowsShown(), 0); break;
    case MovePageDown: row = std::min(row + WholeRowsShown(), rows - 1); break;
    case MoveHome:
        column = 0;
        if (modifiers & Qt::ControlModifier) row = 0;
        break;
    case MoveEnd:
        column = columns - 1;
        if (modifiers & Qt::ControlModifier) row = rows - 1;
        break;
    case MoveLeft: column = std::max(column - 1, 0); break;
    case MoveRight: column = std::min(column + 1, columns - 1); break;
    case MovePrevious:
        // Stepping back from column 0 goes to the last column of the row above, and from the very
        // first cell to the very last. MoveNext mirrors it: in 5 rows of 3 columns, row 4, column
        // 2 leads to row 0, column 0.
        if (--column < 0) {
            column = columns - 1;
            row = row > 0 ? row - 1 : rows - 1;
        }
        break;
    case MoveNext:
        if (++column == columns) {
            column = 0;
            row = row + 1 < rows ? row + 1 : 0;
        }
        break;
    }
    return model()->index(row, column, rootIndex());
}

void UniformRowTable::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    // A drag up or to the left gives a rectangle with negative width or height; normalized, its
    // corners are the real top left and bottom right, as a selection range needs them.
    const QRect area = rect.normalized();
    const QModelIndex topLeft = indexAt(area.topLeft()), bottomRight = indexAt(area.bottomRight());
    // A corner outside the cells gives an invalid index, and the selection is then left as it was.
    if (!selectionModel() || !topLeft.isValid() || !bottomRight.isValid()) return;
    // Rows selected whole take the command's Rows flag from the selection behaviour.
    selectionModel()->select(QItemSelection(topLeft, bottomRight), command);
}

QRegion UniformRowTable::visualRegionForSelection(const QItemSelection& selection) const
{
    // Only the rows on screen: a selection may hold a million.
    const int first = std::max(RowAt(0), 0), shownLast = RowAt(viewport()->height() - 1);
    // RowAt() gives -1 when the viewport reaches below the last row; the region then runs to the
    // last row.
    const int last = shownLast < 0 ? RowCount() - 1 : shownLast;
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.parent() != rootIndex()) continue;
        // Cuts the range to the rows on screen: of a selection from 2 to 999999 with rows 40 to 60
        // showing, one rectangle over 40 to 60 remains. It takes whole row heights, so the grid
        // lines are repainted too.
        const int top = std::max(range.top(), first), bottom = std::min(range.bottom(), last);
        if (top > bottom) continue;
        const int left = header_->sectionViewportPosition(range.left());
        const int right = header_->sectionViewportPosition(range.right()) + header_->sectionSize(range.right());
        region += QRect(left, top * rowHeight_ - verticalOffset(), right - left, (bottom - top + 1) * rowHeight_);
    }
    return region;
}

void UniformRowTable::updateGeometries()
{
    // Placing the header makes it report new geometries, which come back here.
    if (placingHeader_) return;
    placingHeader_ = true;
    // The order matters: the margin first makes room above the viewport, and only then is the
    // viewport's geometry read, since the header is placed in that room and given the viewport's
    // width.
    const int headerHeight = std::max(header_->minimumHeight(), header_->sizeHint().height());
    setViewportMargins(0, headerHeight, 0, 0);
    const QRect area = viewport()->geometry();
    header_->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);
    placingHeader_ = false;

    const int shown = WholeRowsShown();
    // The highest value is the first row of the last full page: 100 rows with 4 shown give 96.
    // When all rows fit it is 0.
    verticalScrollBar()->setRange(0, std::max(RowCount() - shown, 0));
    verticalScrollBar()->setPageStep(shown);
    verticalScrollBar()->setSingleStep(1);
    // In pixels, unlike the vertical bar: columns 900 wide in a viewport of 400 give a maximum of
    // 500.
    horizontalScrollBar()->setRange(0, std::max(header_->length() - area.width(), 0));
    horizontalScrollBar()->setPageStep(area.width());
    horizontalScrollBar()->setSingleStep(std::max(area.width() / 20, 2));
    // A changed range may have moved the bar's value, and the header has to stand at the same
    // offset as the cells below it.
    header_->setOffset(horizontalOffset());
    QAbstractItemView::updateGeometries();
}

void UniformRowTable::scrollContentsBy(int, int)
{
    // The distances passed in are ignored: vertically they count rows, and the step to the end may
    // be less than a row high, so the pixels cannot simply be shifted by them. The header follows
    // and the viewport is painted anew.
    header_->setOffset(horizontalOffset());
    viewport()->update();
}

bool UniformRowTable::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave: {
        // Leaving the viewport, or pointing below the last row, gives -1, for no row.
        const int row = event->type() == QEvent::HoverLeave ? -1 : RowAt(static_cast<QHoverEvent*>(event)->position().toPoint().y());
        if (row != hoverRow_) {
            // Only the row left and the row entered change their look, so just these two strips
            // are repainted; moving within a row repaints nothing here.
            for (int changed : {hoverRow_, row})
                if (changed >= 0)
                    viewport()->update(0, changed * rowHeight_ - verticalOffset(), viewport()->width(), rowHeight_);
            hoverRow_ = row;
        }
        break;
    }
    default: break;
    }
    return QAbstractItemView::viewportEvent(event);
}

void UniformRowTable::paintEvent(QPaintEvent* event)
{
    const int columns = ColumnCount();
    const QRect dirty = event->rect();
    // No row at the top of the dirty area means that the whole area lies below the last row, or
    // that the table is empty, so there is nothing to draw.
    const int first = RowAt(std::max(dirty.top(), 0));
    if (columns == 0 || first < 0) return;
    const int shownLast = RowAt(dirty.bottom());
    const int last = shownLast < 0 ? RowCount() - 1 : shownLast;

    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QItemSelectionModel* selection = selectionModel();
    QPainter painter(viewport());
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QModelIndex index = model()->index(row, column, rootIndex());
            // A fresh copy for each cell, as the state flags set below must not carry over to the
            // next one.
            QStyleOptionViewItem cell = option;
            cell.rect = visualRect(index);
            // Skips hidden columns, whose rectangle is empty, and cells that the dirty area does
            // not touch.
            if (cell.rect.isEmpty() || !cell.rect.intersects(dirty)) continue;
            if (selection && selection->isSelected(index)) cell.state |= QStyle::State_Selected;
            if (row == hoverRow_) cell.state |= QStyle::State_MouseOver;
            if (focus && index == current) cell.state |= QStyle::State_HasFocus;
            if (alternatingRowColors() && row % 2) cell.features |= QStyleOptionViewItem::Alternate;
            // The style's row background goes first, as the delegate paints the cell's content
            // over it.
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &cell, &painter, this);
            itemDelegateForIndex(index)->paint(&painter, cell, index);
        }
    }

    // The grid: a line below every row and right of every column, down to the last row.
    const QColor gridColor = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    painter.setPen(QPen(gridColor, 0, Qt::SolidLine));
    // Stops the column lines at the last row: 3 rows of 20 pixels from the top end at 59, even
    // when the dirty area reaches down to 99.
    const int bottom = std::min(dirty.bottom(), (last + 1) * rowHeight_ - verticalOffset() - 1);
    for (int row = first; row <= last; ++row) {
        const int y = (row + 1) * rowHeight_ - verticalOffset() - GridWidth;
        painter.drawLine(dirty.left(), y, dirty.right(), y);
    }
    for (int column = 0; column < columns; ++column) {
        if (header_->isSectionHidden(column)) continue;
        const int x = header_->sectionViewportPosition(column) + header_->sectionSize(column) - GridWidth;
        painter.drawLine(x, dirty.top(), x, bottom);
    }
}

void UniformRowTable::keyPressEvent(QKeyEvent* event)
{
    // QWidget moves the focus itself on a plain Tab, but one with Ctrl arrives here as an ordinary
    // key. Shift may come as Backtab or as Tab with the modifier, so both are read as backwards.
    // If no other widget takes the focus, the key goes on to the base class.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        if (focusNextPrevChild(!back)) return event->accept();
    }
    QAbstractItemView::keyPressEvent(event);
}
