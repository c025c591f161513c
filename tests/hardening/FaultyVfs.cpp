// SPDX-License-Identifier: Apache-2.0
#include "tests/hardening/FaultyVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace nivlo::testing {

namespace {

// Stands between SQLite and the platform's VFS, forwards the calls, and counts, fails or
// interrupts those that change files. A single Plan holds the counters, the fault and the hook;
// FaultyVfs objects only set and read it, so it outlives them and applies to every open file.
// SQLite enters through xOpen, which puts the real file behind ours and installs Methods; from
// then on writes, truncations, syncs and deletions pass through change() before they reach the
// real VFS. The real VFS has to be in the plan before faultyVfs() is first called, because the
// table takes its sizes from it.
struct Plan
{
    sqlite3_vfs *real = nullptr;
    int changes = 0;
    int syncs = 0;
    int failFrom = 0;  // 0: never
    int failResult = SQLITE_OK;
    int hookAt = 0;  // 0: never
    std::function<void()> hook;
};

Plan &plan()
{
    static Plan p;
    return p;
}

// Counts one changing call; a result other than SQLITE_OK is the fault to give.
int change()
{
    Plan &p = plan();
    // The count goes up first, so calls are numbered from 1 and failed ones are counted too. After
    // failFrom(3, SQLITE_FULL) on a fresh count, calls 1 and 2 go through and every one from 3 on
    // returns SQLITE_FULL.
    ++p.changes;
    // Equality makes the hook run at that one number only. It runs before the fault is looked at
    // and before the real call, so the file does not hold this change yet.
    if (p.hookAt == p.changes && p.hook)
        p.hook();
    if (p.failFrom > 0 && p.changes >= p.failFrom)
        return p.failResult;
    return SQLITE_OK;
}

// Our file: its method table first, the real VFS's file right behind it.
struct File
{
    sqlite3_file base;
    // The address just past our own struct. It is valid only because szOsFile asks SQLite for room
    // for both files in one block.
    sqlite3_file *real() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};

sqlite3_file *realOf(sqlite3_file *file)
{
    // SQLite hands back the pointer that xOpen was given, and base is the first member of File, so
    // the cast finds our struct again.
    return reinterpret_cast<File *>(file)->real();
}

int xClose(sqlite3_file *f)
{
    // Only the real file is closed here; the block that holds both files belongs to SQLite.
    return realOf(f)->pMethods->xClose(realOf(f));
}
int xRead(sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset)
{
    return realOf(f)->pMethods->xRead(realOf(f), buffer, amount, offset);
}
int xWrite(sqlite3_file *f, const void *buffer, int amount, sqlite3_int64 offset)
{
    // A fault returns before the real file is touched, so a failed write leaves it wholly
    // unchanged and never half written.
    if (const int fault = change())
        return fault;
    return realOf(f)->pMethods->xWrite(realOf(f), buffer, amount, offset);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    if (const int fault = change())
        return fault;
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int xSync(sqlite3_file *f, int flags)
{
    // Counted before the fault is looked at, so a sync that fails still shows in both syncs() and
    // changes().
    ++plan().syncs;
    if (const int fault = change())
        return fault;
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int xFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int xLock(sqlite3_file *f, int lock)
{
    return realOf(f)->pMethods->xLock(realOf(f), lock);
}
int xUnlock(sqlite3_file *f, int lock)
{
    return realOf(f)->pMethods->xUnlock(realOf(f), lock);
}
int xCheckReservedLock(sqlite3_file *f, int *out)
{
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int xFileControl(sqlite3_file *f, int op, void *arg)
{
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int xSectorSize(sqlite3_file *f)
{
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int xDeviceCharacteristics(sqlite3_file *f)
{
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}
int xShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out)
{
    return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int xShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file *f)
{
    realOf(f)->pMethods->xShmBarrier(realOf(f));
}
int xShmUnmap(sqlite3_file *f, int deleteFlag)
{
    return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
}
// Memory-mapped access would write pages behind our back; refuse it so
// that SQLite takes the xRead and xWrite path.
int xFetch(sqlite3_file *, sqlite3_int64, int, void **out)
{
    *out = nullptr;
    return SQLITE_OK;
}
int xUnfetch(sqlite3_file *, sqlite3_int64, void *)
{
    // xFetch never hands out a mapping, so there is nothing to release.
    return SQLITE_OK;
}

// The entries are matched by position, in the order of sqlite3_io_methods. The leading 3 is the
// version of the table, which tells SQLite that the xShm and xFetch entries are there.
const sqlite3_io_methods Methods = {3,
                                    xClose,
                                    xRead,
                                    xWrite,
                                    xTruncate,
                                    xSync,
                                    xFileSize,
                                    xLock,
                                    xUnlock,
                                    xCheckReservedLock,
                                    xFileControl,
                                    xSectorSize,
                                    xDeviceCharacteristics,
                                    xShmMap,
                                    xShmLock,
                                    xShmBarrier,
                                    xShmUnmap,
                                    xFetch,
                                    xUnfetch};

int xOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    sqlite3_vfs *real = plan().real;
    auto *ours = reinterpret_cast<File *>(file);
    // SQLite calls xClose on any file whose pMethods is set, even after a failed open, so it has
    // to be null until the real open has run.
    ours->base.pMethods = nullptr;
    const int result = real->xOpen(real, name, ours->real(), flags, outFlags);
    // This asks whether the real file needs closing and not whether the open succeeded: a failed
    // open that set its methods must still get its xClose through ours.
    if (ours->real()->pMethods)
        ours->base.pMethods = &Methods;
    return result;
}
int xDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    // A deletion counts as a change as well: in SQLite's default journal mode, deleting the
    // journal is what commits a transaction.
    if (const int fault = change())
        return fault;
    return plan().real->xDelete(plan().real, name, syncDir);
}
int xAccess(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return plan().real->xAccess(plan().real, name, flags, out);
}
int xFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return plan().real->xFullPathname(plan().real, name, size, out);
}
void *xDlOpen(sqlite3_vfs *, const char *name)
{
    return plan().real->xDlOpen(plan().real, name);
}
void xDlError(sqlite3_vfs *, int size, char *out)
{
    plan().real->xDlError(plan().real, size, out);
}
void (*xDlSym(sqlite3_vfs *, void *handle, const char *symbol))(void)
{
    return plan().real->xDlSym(plan().real, handle, symbol);
}
void xDlClose(sqlite3_vfs *, void *handle)
{
    plan().real->xDlClose(plan().real, handle);
}
int xRandomness(sqlite3_vfs *, int size, char *out)
{
    return plan().real->xRandomness(plan().real, size, out);
}
int xSleep(sqlite3_vfs *, int microseconds)
{
    return plan().real->xSleep(plan().real, microseconds);
}
int xCurrentTime(sqlite3_vfs *, double *out)
{
    return plan().real->xCurrentTime(plan().real, out);
}
int xGetLastError(sqlite3_vfs *, int size, char *out)
{
    return plan().real->xGetLastError(plan().real, size, out);
}
int xCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out)
{
    return plan().real->xCurrentTimeInt64(plan().real, out);
}

sqlite3_vfs &faultyVfs()
{
    // SQLite keeps the pointer it is given at registration, so the table has to live as long as
    // the process. It is filled once, at the first call.
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs v;
        std::memset(&v, 0, sizeof v);
        // Version 2 ends with xCurrentTimeInt64; the system call entries of version 3 stay null
        // and are not announced.
        v.iVersion = 2;
        // Room for both files: if File takes 8 bytes and the real VFS asks for 120, SQLite
        // allocates 128 for each open file.
        v.szOsFile = int(sizeof(File)) + plan().real->szOsFile;
        v.mxPathname = plan().real->mxPathname;
        v.zName = "nivlo-faulty";
        v.xOpen = xOpen;
        v.xDelete = xDelete;
        v.xAccess = xAccess;
        v.xFullPathname = xFullPathname;
        v.xDlOpen = xDlOpen;
        v.xDlError = xDlError;
        v.xDlSym = xDlSym;
        v.xDlClose = xDlClose;
        v.xRandomness = xRandomness;
        v.xSleep = xSleep;
        v.xCurrentTime = xCurrentTime;
        v.xGetLastError = xGetLastError;
        v.xCurrentTimeInt64 = xCurrentTimeInt64;
        return v;
    }();
    return vfs;
}

}  // namespace

FaultyVfs::FaultyVfs() : m_previousDefault(sqlite3_vfs_find(nullptr))
{
    // Taken once and then kept: the table's sizes come from this VFS, and an object made while
    // ours is the default would otherwise have it forward to itself.
    if (!plan().real)
        plan().real = m_previousDefault;
    // The plan outlives each object, so a fault or hook left from earlier use is dropped before
    // SQLite can reach it.
    heal();
    resetCount();
    if (sqlite3_vfs_register(&faultyVfs(), 1) != SQLITE_OK)
        throw std::runtime_error("cannot register the faulty VFS");
}

FaultyVfs::~FaultyVfs()
{
    heal();
    sqlite3_vfs_unregister(&faultyVfs());
    // Registering a VFS again is allowed in SQLite; the 1 makes it the default once more.
    sqlite3_vfs_register(m_previousDefault, 1);
}

int FaultyVfs::changes() const
{
    return plan().changes;
}

int FaultyVfs::syncs() const
{
    return plan().syncs;
}

void FaultyVfs::resetCount()
{
    // Only the numbering starts again; a fault or hook that is set stays and applies to the new
    // numbers.
    plan().changes = 0;
    plan().syncs = 0;
}

void FaultyVfs::failFrom(int call, int result)
{
    // The count is not reset: if five calls were already made, failFrom(3, ...) fails the very
    // next one.
    plan().failFrom = call;
    plan().failResult = result;
}

void FaultyVfs::atChange(int call, std::function<void()> hook)
{
    // A number already passed does not fire until resetCount() starts the numbering again.
    plan().hookAt = call;
    plan().hook = std::move(hook);
}

void FaultyVfs::heal()
{
    plan().failFrom = 0;
    plan().failResult = SQLITE_OK;
    plan().hookAt = 0;
    plan().hook = nullptr;
}

}  // namespace nivlo::testing
