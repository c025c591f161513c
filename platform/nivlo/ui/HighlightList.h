// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QFontMetrics>
#include <QList>
#include <QListView>
#include <QRect>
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

// Where the parts of a row are drawn: the detail in a column of its own at
// the right edge, the text in the room left of it, each elided in the middle
// when it does not fit, with the spans moved onto what is shown of the text.
struct HighlightRowLayout
{
    QRect textRect;
    QRect detailRect;
    QString shownText;
    QList<TextSpan> shownSpans;
    QString shownDetail;
    // Whether the text or the detail is not shown whole.
    bool elided = false;
};

HighlightRowLayout layOutHighlightRow(const HighlightRow &row, const QFontMetrics &metrics,
                                      const QRect &area, int detailColumn);

// A flat list of rows whose matched parts stand out, for showing what a
// search found. The details of all rows line up in one column at the right,
// as wide as the widest of them up to a third of the list; a text that does
// not fit is elided in the middle, and its whole text (with the detail) is
// the row's tooltip. The list never scrolls sideways, so no scroll bar hides
// its last row. The current row is the selected one; a double-click on a row
// makes it current and emits rowDoubleClicked.
class NIVLO_PLATFORM_EXPORT HighlightList : public QListView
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

    // The width of the details' column in a row of that width.
    int detailColumnWidth(int rowWidth) const;
    // Where the row's parts are drawn, as the list draws it now.
    HighlightRowLayout rowLayout(int row) const;

Q_SIGNALS:
    void currentRowChanged(int row);
    void rowDoubleClicked(int row);

protected:
    void changeEvent(QEvent *event) override;

private:
    class Model;
    Model *m_model;
    // The width of the widest detail in the list's font; -1 until measured.
    mutable int m_widestDetail = -1;
};

}  // namespace nivlo::ui
