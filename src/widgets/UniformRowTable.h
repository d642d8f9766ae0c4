#pragma once

#include <QAbstractItemView>

class QHeaderView;

// A table of a flat model whose rows all have one height, as QTableView
// shows it (column header, grid, whole rows selected) but without a row
// header: QTableView keeps a section per row, 8 bytes and a step of set-up
// each, which a model of millions of rows pays on every reset. Here a row's
// place is its number times the height, so a model of any length costs the
// same as a short one.
class UniformRowTable : public QAbstractItemView {
    Q_OBJECT
public:
    explicit UniformRowTable(QWidget* parent = nullptr);

    QHeaderView* horizontalHeader() const { return header_; }
    void setColumnWidth(int column, int width);
    int rowHeight() const { return rowHeight_; }
    void setRowHeight(int height);

    void setModel(QAbstractItemModel* model) override;
    void setSelectionModel(QItemSelectionModel* selectionModel) override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int RowCount() const;
    int ColumnCount() const;
    // The rows shown whole in the viewport (at least one).
    int WholeRowsShown() const;
    // The row at a viewport height, or -1 past the first or the last one.
    int RowAt(int y) const;

    QHeaderView* header_;
    int rowHeight_;
    int hoverRow_ = -1;
    bool placingHeader_ = false;
};
