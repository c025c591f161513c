// SPDX-License-Identifier: Apache-2.0
// floor_show LIBRARY: the floor of opening the picker. Reads the groups and
// the explanations of a library file in the picker's order straight through
// SQLite, puts them into a bare QTreeWidget in a dialog, every group with
// its explanations as "code - text" under it, and shows the dialog until Esc
// (exit 1) or Enter (exit 0).
#include "bench/floors/BareSqlite.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QPixmap>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace nivlo::bench::floors;

namespace {

QString textOf(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: floor_show LIBRARY\n");
        return 2;
    }
    const Database db(argv[1], SQLITE_OPEN_READONLY);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("凭证摘要库"));
    auto *tree = new QTreeWidget(&dialog);
    tree->setHeaderHidden(true);
    tree->setUniformRowHeights(true);
    (new QVBoxLayout(&dialog))->addWidget(tree);
    const QIcon groupIcon(QPixmap(16, 16));
    const QIcon itemIcon(QPixmap(16, 16));

    QHash<sqlite3_int64, QTreeWidgetItem *> groups;
    Statement groupRows(db, "SELECT id, name FROM explanation_groups ORDER BY id");
    while (groupRows.next()) {
        auto *item = new QTreeWidgetItem(tree, {textOf(groupRows.text(1))});
        item->setIcon(0, groupIcon);
        groups.insert(groupRows.integer(0), item);
    }
    Statement rows(db, "SELECT group_id, code, text FROM explanations ORDER BY group_id, code");
    while (rows.next()) {
        auto *item = new QTreeWidgetItem(groups.value(rows.integer(0)),
                                         {textOf(rows.text(1)) + QStringLiteral(" - ") +
                                          textOf(rows.text(2))});
        item->setIcon(0, itemIcon);
    }
    dialog.resize(526, 312);
    return dialog.exec() == QDialog::Accepted ? 0 : 1;
}
