// SPDX-License-Identifier: Apache-2.0
// floor_export LIBRARY FILE: the floor of `nivlo export` to CSV. Reads every
// explanation of a library file with its group's name in library order
// straight through SQLite and writes them to the file as "group,code,text,
// flag" lines, nothing quoted or guarded, then flushes the file to the disk.
#include "bench/floors/BareSqlite.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

using namespace nivlo::bench::floors;

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: floor_export LIBRARY FILE\n");
        return 2;
    }
    const Database db(argv[1], SQLITE_OPEN_READONLY);
    Statement rows(db,
                   "SELECT g.name, e.code, e.text, e.is_collect FROM explanations e "
                   "JOIN explanation_groups g ON g.id = e.group_id ORDER BY e.group_id, e.code");
    std::string out = "\xEF\xBB\xBFgroup,code,text,collect\r\n";
    while (rows.next()) {
        for (int column = 0; column < 3; ++column)
            out.append(rows.text(column)).push_back(',');
        out.append(rows.integer(3) ? "1\r\n" : "0\r\n");
    }
    const int fd = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, out.data(), out.size()) != ssize_t(out.size()) || ::fsync(fd) != 0) {
        std::perror(argv[2]);
        return 4;
    }
    ::close(fd);
    return 0;
}
