#include "FailingDisk.h"

#include <sqlite3.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <string>

namespace {

std::atomic<bool> failing{false};
std::mutex armedLock;
// What the next statements are counted for: the nth one holding `armed` fails alone
// (FailingDisk::failStatement), or the nth of all and every one after it (failFrom).
enum class Arming { None, One, From };
Arming arming = Arming::None;
std::string armed;          // the text the one statement holds; empty: any
int toGo = 0;               // the statements still to pass before the failing one
int begun = 0;              // statements begun since the last arming
bool failingOne = false;    // the disk fails for the armed statement only, which is running
sqlite3_vfs *below = nullptr;   // the operating system's layer
sqlite3_vfs layer;
bool installed = false;

// A file of the layer: the handle of the layer below follows it in the same allocation.
struct File {
    sqlite3_file base;
    sqlite3_file *real;
};

sqlite3_file *realOf(sqlite3_file *file)
{
    return reinterpret_cast<File *>(file)->real;
}

int fileClose(sqlite3_file *file)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

int fileRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    if (failing)
        return SQLITE_IOERR_READ;
    sqlite3_file *real = realOf(file);
    return real->pMethods->xRead(real, buffer, amount, offset);
}

int fileWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    if (failing)
        return SQLITE_IOERR_WRITE;
    sqlite3_file *real = realOf(file);
    return real->pMethods->xWrite(real, buffer, amount, offset);
}

int fileTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    if (failing)
        return SQLITE_IOERR_TRUNCATE;
    sqlite3_file *real = realOf(file);
    return real->pMethods->xTruncate(real, size);
}

int fileSync(sqlite3_file *file, int flags)
{
    if (failing)
        return SQLITE_IOERR_FSYNC;
    sqlite3_file *real = realOf(file);
    return real->pMethods->xSync(real, flags);
}

int fileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    if (failing)
        return SQLITE_IOERR_FSTAT;
    sqlite3_file *real = realOf(file);
    return real->pMethods->xFileSize(real, size);
}

int fileLock(sqlite3_file *file, int level)
{
    if (failing)
        return SQLITE_IOERR_LOCK;
    sqlite3_file *real = realOf(file);
    return real->pMethods->xLock(real, level);
}

int fileUnlock(sqlite3_file *file, int level)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods->xUnlock(real, level);
}

int fileCheckReservedLock(sqlite3_file *file, int *out)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods->xCheckReservedLock(real, out);
}

int fileControl(sqlite3_file *file, int op, void *arg)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods->xFileControl(real, op, arg);
}

int fileSectorSize(sqlite3_file *file)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods->xSectorSize(real);
}

int fileDeviceCharacteristics(sqlite3_file *file)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods->xDeviceCharacteristics(real);
}

int fileShmMap(sqlite3_file *file, int region, int size, int extend, void volatile **pages)
{
    if (failing)
        return SQLITE_IOERR_SHMMAP;
    sqlite3_file *real = realOf(file);
    return real->pMethods->xShmMap(real, region, size, extend, pages);
}

int fileShmLock(sqlite3_file *file, int offset, int n, int flags)
{
    // Taking a lock fails; giving one back never does, so the engine can always let go.
    if (failing && (flags & SQLITE_SHM_LOCK))
        return SQLITE_IOERR_SHMLOCK;
    sqlite3_file *real = realOf(file);
    return real->pMethods->xShmLock(real, offset, n, flags);
}

void fileShmBarrier(sqlite3_file *file)
{
    sqlite3_file *real = realOf(file);
    real->pMethods->xShmBarrier(real);
}

int fileShmUnmap(sqlite3_file *file, int deleteFlag)
{
    sqlite3_file *real = realOf(file);
    return real->pMethods->xShmUnmap(real, deleteFlag);
}

int fileFetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **pages)
{
    // No page is handed out of a memory map: every read goes through fileRead().
    *pages = nullptr;
    (void)file;
    (void)offset;
    (void)amount;
    return SQLITE_OK;
}

int fileUnfetch(sqlite3_file *file, sqlite3_int64 offset, void *pages)
{
    (void)pages;
    sqlite3_file *real = realOf(file);
    return real->pMethods->iVersion >= 3 ? real->pMethods->xUnfetch(real, offset, nullptr) : SQLITE_OK;
}

const sqlite3_io_methods methods = {
    3,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    fileFetch,
    fileUnfetch,
};

int layerOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *own = reinterpret_cast<File *>(file);
    own->base.pMethods = nullptr;
    own->real = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(file) + sizeof(File));
    std::memset(own->real, 0, static_cast<std::size_t>(below->szOsFile));
    const int rc = below->xOpen(below, name, own->real, flags, outFlags);
    // A file the layer below set up is closed through this layer, even after a failed open.
    own->base.pMethods = own->real->pMethods ? &methods : nullptr;
    return rc;
}

// Each statement as it begins to run, before it reads: the armed one finds the disk bad, and the
// one after it finds it sound again.
int onStatement(unsigned type, void *, void *, void *text)
{
    if (type != SQLITE_TRACE_STMT || !text)
        return 0;
    const std::lock_guard<std::mutex> hold(armedLock);
    ++begun;
    if (failingOne) {
        failingOne = false;
        failing = false;
    }
    const bool counts = arming == Arming::From
                        || (arming == Arming::One
                            && (armed.empty() || std::strstr(static_cast<const char *>(text), armed.c_str())));
    if (counts && --toGo == 0) {
        failingOne = arming == Arming::One;
        arming = Arming::None;
        armed.clear();
        failing = true;
    }
    return 0;
}

// Every connection opened from now on tells its statements to onStatement().
int watchStatements(sqlite3 *db, const char **, const sqlite3_api_routines *)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, nullptr);
    return SQLITE_OK;
}

} // namespace

FailingDisk::FailingDisk()
{
    if (!installed) {
        below = sqlite3_vfs_find(nullptr);
        if (below) {
            layer = *below;
            layer.zName = "qlsw-failing-disk";
            layer.szOsFile = static_cast<int>(sizeof(File)) + below->szOsFile;
            layer.xOpen = layerOpen;
            installed = sqlite3_vfs_register(&layer, 1) == SQLITE_OK
                        && sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchStatements)) == SQLITE_OK;
        }
    }
    heal();
}

FailingDisk::~FailingDisk()
{
    heal();
}

namespace {
void arm(Arming how, const std::string &text, int nth)
{
    const std::lock_guard<std::mutex> hold(armedLock);
    arming = nth > 0 ? how : Arming::None;
    armed = text;
    toGo = nth;
    begun = 0;
    failingOne = false;
    failing = false;
}
} // namespace

void FailingDisk::fail()
{
    arm(Arming::None, {}, 0);
    failing = true;
}

void FailingDisk::failFrom(int nth)
{
    arm(Arming::From, {}, nth);
}

void FailingDisk::failStatement(const QString &sql, int nth)
{
    arm(Arming::One, sql.toStdString(), nth);
}

void FailingDisk::heal()
{
    arm(Arming::None, {}, 0);
}

int FailingDisk::statements() const
{
    const std::lock_guard<std::mutex> hold(armedLock);
    return begun;
}

bool FailingDisk::isInstalled() const
{
    return installed && sqlite3_vfs_find(nullptr) == &layer;
}
