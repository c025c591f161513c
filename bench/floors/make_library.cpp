// SPDX-License-Identifier: Apache-2.0
// make_library LIBRARY COUNT: fills a library file that a program made (and
// whatever version of it) with COUNT explanations of a bookkeeper's library
// in 40 groups, in place of whatever it held, straight through SQLite.
#include "bench/floors/BareSqlite.h"
#include "bench/search/BookkeepingTexts.h"

#include <vector>

using namespace nivlo::bench;
using namespace nivlo::bench::floors;

namespace {

constexpr int kGroups = 40;

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_library LIBRARY COUNT\n");
        return 2;
    }
    const std::vector<MadeExplanation> made = makeBookkeepingLibrary(std::atoi(argv[2]), kGroups);
    Database db(argv[1], SQLITE_OPEN_READWRITE);
    db.execute("BEGIN IMMEDIATE; DELETE FROM explanations; DELETE FROM explanation_groups");
    Statement addGroup(db, "INSERT INTO explanation_groups (name) VALUES (?1)");
    std::vector<sqlite3_int64> groups;
    for (int group = 0; group < kGroups; ++group) {
        addGroup.bind(1, QStringLiteral("类别%1").arg(group).toStdString());
        addGroup.run();
        groups.push_back(sqlite3_last_insert_rowid(db.handle()));
    }
    Statement add(db, "INSERT INTO explanations (code, text, group_id, is_collect) "
                      "VALUES (?1, ?2, ?3, ?4)");
    for (std::size_t i = 0; i < made.size(); ++i) {
        add.bind(1, made[i].code.toStdString());
        add.bind(2, made[i].text.toStdString());
        add.bind(3, groups[std::size_t(made[i].group)]);
        add.bind(4, sqlite3_int64(i % 7 == 0));
        add.run();
    }
    db.execute("COMMIT");
    return 0;
}
