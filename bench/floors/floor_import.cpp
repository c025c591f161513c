// SPDX-License-Identifier: Apache-2.0
// floor_import LIBRARY CSV: the floor of `nivlo import`. Reads a file that
// `nivlo export` wrote (a byte-order mark, a header row, then group, code,
// text and collect flag a row, no cell quoted) and inserts its groups and
// explanations into an empty library file, one INSERT each, in one
// transaction, at the library's own durability: no checks, no plan, no
// claim. Cells are split at every comma, so it takes only files without
// commas in their texts, as the benchmark's are.
#include "bench/floors/BareSqlite.h"

#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

using namespace nivlo::bench::floors;

namespace {

std::vector<std::string_view> cellsOf(std::string_view line)
{
    std::vector<std::string_view> cells;
    for (std::size_t comma; (comma = line.find(',')) != std::string_view::npos;) {
        cells.push_back(line.substr(0, comma));
        line.remove_prefix(comma + 1);
    }
    cells.push_back(line);
    return cells;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: floor_import LIBRARY CSV\n");
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    const std::string file = content.str();
    Database db(argv[1], SQLITE_OPEN_READWRITE);
    db.execute("BEGIN IMMEDIATE");
    Statement addGroup(db, "INSERT INTO explanation_groups (name) VALUES (?1)");
    Statement add(db, "INSERT INTO explanations (code, text, group_id, is_collect) "
                      "VALUES (?1, ?2, ?3, ?4)");
    std::unordered_map<std::string_view, sqlite3_int64> groups;
    std::string_view rest(file);
    rest.remove_prefix(rest.find('\n') + 1);  // the header row, with the byte-order mark
    while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n");
        const std::vector<std::string_view> cells = cellsOf(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
        auto group = groups.find(cells[0]);
        if (group == groups.end()) {
            addGroup.bind(1, cells[0]);
            addGroup.run();
            group = groups.emplace(cells[0], sqlite3_last_insert_rowid(db.handle())).first;
        }
        add.bind(1, cells[1]);
        add.bind(2, cells[2]);
        add.bind(3, group->second);
        add.bind(4, sqlite3_int64(cells[3] == "1"));
        add.run();
    }
    db.execute("COMMIT");
    return 0;
}
