// SPDX-License-Identifier: Apache-2.0
#include "VoucherWindow.h"

#include "RecordingPickHistory.h"

#include "nivlo/automation/Error.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace voucherentry {

namespace {

// The collect flag as the line shows it: a check mark the user cannot change.
QTableWidgetItem *collectItem(bool collect)
{
    auto *item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(collect ? Qt::Checked : Qt::Unchecked);
    return item;
}

// Nivlo, created by its registered name and called late-bound, as a ledger
// client calls it.
nivlo::automation::ObjectPtr explanationLibrary()
{
    return nivlo::automation::createObject(nivlo::framework::HostNames::kExpView);
}

// The editor of an explanation cell: a line edit that the window's
// completer completes in while it is open.
class ExplanationDelegate : public QStyledItemDelegate
{
public:
    ExplanationDelegate(nivlo::component::ExplanationCompleter &completer, QObject *parent)
        : QStyledItemDelegate(parent), m_completer(completer)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        m_completer.attach(editor);
        return editor;
    }

private:
    nivlo::component::ExplanationCompleter &m_completer;
};

}  // namespace

VoucherWindow::VoucherWindow(PickLog *pickLog, QWidget *parent)
    : QMainWindow(parent), m_lines(new QTableWidget(kLineCount, ColumnCount))
{
    setObjectName(QStringLiteral("VoucherWindow"));
    setWindowTitle(tr("记账凭证"));
    m_lines->setObjectName(QStringLiteral("lines"));
    m_lines->setHorizontalHeaderLabels(
        {tr("摘要"), tr("会计科目"), tr("借方金额"), tr("贷方金额"), tr("不参与汇总")});
    m_lines->horizontalHeader()->setSectionResizeMode(Explanation, QHeaderView::Stretch);
    // A double-click opens the library rather than the cell's editor; typing
    // still edits any cell.
    m_lines->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    for (int row = 0; row < kLineCount; ++row)
        m_lines->setItem(row, NoSummary, collectItem(false));
    m_lines->installEventFilter(this);
    connect(m_lines, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == Explanation)
            pickExplanation(row);
    });
    // Typing in an explanation cell completes it from the library.
    m_lines->setItemDelegateForColumn(Explanation, new ExplanationDelegate(m_completer, this));
    connect(&m_completer, &nivlo::component::ExplanationCompleter::accepted, this,
            [this] { showCollectFlag(m_lines->currentRow()); });

    if (!pickLog) {
        setCentralWidget(m_lines);
    } else {
        m_serviceCalls = new QListWidget;
        m_serviceCalls->setObjectName(QStringLiteral("serviceCalls"));
        m_serviceCalls->addItems(pickLog->calls());
        connect(pickLog, &PickLog::callAdded, m_serviceCalls,
                qOverload<const QString &>(&QListWidget::addItem));
        auto *calls = new QGroupBox(tr("本程序自己的选用记录服务收到的调用"));
        (new QVBoxLayout(calls))->addWidget(m_serviceCalls);
        auto *split = new QSplitter(Qt::Vertical);
        split->addWidget(m_lines);
        split->addWidget(calls);
        split->setStretchFactor(0, 2);
        setCentralWidget(split);
    }
    m_lines->setCurrentCell(0, Explanation);
    m_lines->setFocus();
    resize(760, 520);
}

void VoucherWindow::pickExplanation(int row)
{
    try {
        // LoadNivlo shows the library modally, its search on what the cell
        // holds, and returns the confirmed explanation's text, or nothing
        // on cancel. A cell being edited ends its edit, keeping what was
        // typed, as the library takes the focus.
        const nivlo::automation::ObjectPtr view = explanationLibrary();
        view->put(QStringLiteral("InitialQuery"), explanationShown(row));
        const QString text = view->call(QStringLiteral("LoadNivlo")).toString();
        if (text.isEmpty())
            return;
        m_lines->setItem(row, Explanation, new QTableWidgetItem(text));
        showCollectFlag(row);
        m_lines->setCurrentCell(row, Account);
    } catch (const nivlo::automation::Error &error) {
        QMessageBox::warning(this, windowTitle(), error.description());
    }
}

QString VoucherWindow::explanationShown(int row) const
{
    if (QLineEdit *editor = m_completer.editor(); editor && editor->isVisible())
        return editor->text();
    const QTableWidgetItem *item = m_lines->item(row, Explanation);
    return item ? item->text() : QString();
}

void VoucherWindow::showCollectFlag(int row)
{
    try {
        // The flag belongs to the last pick taken, so it is read only after one.
        const bool collect = explanationLibrary()->call(QStringLiteral("NivloIsCollect")).toBool();
        m_lines->setItem(row, NoSummary, collectItem(collect));
    } catch (const nivlo::automation::Error &error) {
        QMessageBox::warning(this, windowTitle(), error.description());
    }
}

bool VoucherWindow::eventFilter(QObject *watched, QEvent *event)
{
    // F7 in the grid, also while a cell is being edited (the editor passes
    // keys it does not use on to the grid).
    if (watched == m_lines && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F7 &&
        m_lines->currentColumn() == Explanation) {
        pickExplanation(m_lines->currentRow());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace voucherentry
