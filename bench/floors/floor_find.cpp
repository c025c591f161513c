// SPDX-License-Identifier: Apache-2.0
// floor_find LIBRARY QUERY: the floor of `nivlo find`. Reads every code and
// text of a library file in library order straight through SQLite and
// prints, as "code - text", the first 20 whose code begins with the query or
// whose text holds it, byte for byte: no folding, no pinyin, no ranking.
#include "bench/floors/BareSqlite.h"

#include <string>
#include <vector>

using namespace nivlo::bench::floors;

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: floor_find LIBRARY QUERY\n");
        return 2;
    }
    const std::string_view query = argv[2];
    const Database db(argv[1], SQLITE_OPEN_READONLY);
    Statement rows(db, "SELECT code, text FROM explanations ORDER BY group_id, code");
    std::vector<std::string> found;
    while (rows.next()) {
        const std::string_view code = rows.text(0);
        const std::string_view text = rows.text(1);
        if (found.size() < 20 &&
            (code.starts_with(query) || text.find(query) != std::string_view::npos))
            found.push_back(std::string(code) + " - " + std::string(text));
    }
    for (const std::string &line : found)
        std::printf("%s\n", line.c_str());
    return found.empty() ? 1 : 0;
}
