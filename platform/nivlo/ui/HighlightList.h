#pragma once

#include <QList>
#include <QListView>
#include <QString>

#include <vector>

namespace nivlo::ui {

// A run of characters of a row's text, in UTF-16 positions.
struct TextSpan
{
    qsizetype start;
    qsizetype length;

    friend bool operator==(const TextSpan &, const TextSpan &) = default;
};

// One row of a HighlightList: its text with the spans drawn emphasised, and
// a detail drawn dimmed at the right edge.
struct HighlightRow
{
    QString text;
    QString detail;
    QList<TextSpan> spans;
};

// A flat list of rows whose matched parts stand out, for showing what a
// search found. The current row is the selected one; a double-click on a row
// makes it current and emits rowDoubleClicked.
class HighlightList : public QListView
{
    Q_OBJECT

public:
    explicit HighlightList(QWidget *parent = nullptr);

    // Replaces the rows; the first row, if any, becomes current.
    void setRows(std::vector<HighlightRow> rows);
    int rowCount() const;
    const HighlightRow &row(int row) const;
    // The current row, -1 for none.
    int currentRow() const;
    void setCurrentRow(int row);

Q_SIGNALS:
    void currentRowChanged(int row);
    void rowDoubleClicked(int row);

private:
    class Model;
    Model *m_model;
};

}  // namespace nivlo::ui
