/*
 * Puts a layer between SQLite and the system's file layer that can refuse chosen operations.
 * install() copies the default layer, replaces its open and delete, and registers the copy under
 * kName, which must happen before a database is opened by that name. vOpen then builds a File that
 * holds the system's own file behind it, and the methods attached to it forward to that file. The
 * fault is one process-wide value read at each call, so set() also affects reads, writes and syncs
 * on files already open, while the read-only faults act when a file is opened or deleted.
 */
#include "support/fault_vfs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace fault_vfs {
namespace {
// Atomic, so a test can switch the fault while another thread is inside SQLite.
std::atomic<Fault> g_fault{Fault::None};
sqlite3_vfs* g_real = nullptr;
// SQLite keeps the pointer it is given at registration, so the layer needs static storage.
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;

struct File {
    // Must stay the first member: SQLite passes a pointer to it, and the methods cast that pointer
    // back to File.
    sqlite3_file base;   // what SQLite sees, with our methods
    sqlite3_file* real;  // the system layer's file, stored right after this struct
    bool mainDb;         // the database file itself (not its log or journal)
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}
Fault now() {
    return g_fault.load();
}
// A refusal as the system gives it: the error number SQLite reads back, and SQLite's result.
int fail(int error, int rc) {
    errno = error;
    return rc;
}

// Closes the system's file only; the memory of both structs belongs to SQLite.
int fClose(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
int fRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    // Limited to the database file, so reads of a log or journal still succeed under this fault.
    if (now() == Fault::ReadError && reinterpret_cast<File*>(f)->mainDb) return fail(EIO, SQLITE_IOERR_READ);
    return real(f)->pMethods->xRead(real(f), buf, n, at);
}
int fWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    // Refused before anything reaches the system's file, so no partial write is left; logs and
    // journals are refused too.
    if (now() == Fault::DiskFull) return fail(ENOSPC, SQLITE_FULL);
    if (now() == Fault::WriteError) return fail(EIO, SQLITE_IOERR_WRITE);
    return real(f)->pMethods->xWrite(real(f), buf, n, at);
}
int fTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (now() == Fault::DiskFull) return fail(ENOSPC, SQLITE_FULL);
    if (now() == Fault::WriteError) return fail(EIO, SQLITE_IOERR_TRUNCATE);
    return real(f)->pMethods->xTruncate(real(f), size);
}
int fSync(sqlite3_file* f, int flags) {
    // A full disk does not fail here: syncing adds no data, so only WriteError applies.
    if (now() == Fault::WriteError) return fail(EIO, SQLITE_IOERR_FSYNC);
    return real(f)->pMethods->xSync(real(f), flags);
}
int fFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int fLock(sqlite3_file* f, int lock) {
    return real(f)->pMethods->xLock(real(f), lock);
}
int fUnlock(sqlite3_file* f, int lock) {
    return real(f)->pMethods->xUnlock(real(f), lock);
}
int fCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int fFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int fSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int fDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int fShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int fShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void fShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int fShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int fFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return real(f)->pMethods->xFetch(real(f), at, n, out);
}
int fUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return real(f)->pMethods->xUnfetch(real(f), at, p);
}

int vOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<File*>(file);
    // SQLite closes a file whose methods are set even when opening failed, so they stay null on
    // the refusals below.
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    // Only the creation of a missing file is refused; existing files still open. The name is null
    // for temporary files, hence the check before access().
    if (now() == Fault::ReadOnlyFolder && name && (flags & SQLITE_OPEN_CREATE) && access(name, F_OK) != 0) {
        errno = EACCES;
        return SQLITE_CANTOPEN;
    }
    // Turns a read-write open into a read-only one: flags 0x106 (main database, create,
    // read-write) become 0x101. The system layer reports the mode it used through outFlags.
    if (now() == Fault::ReadOnlyFile && f->mainDb && (flags & SQLITE_OPEN_READWRITE))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = g_real->xOpen(g_real, name, f->real, flags, outFlags);
    // Follows the system's file rather than rc: if it has methods it needs closing, and SQLite
    // does that only through ours.
    if (f->real->pMethods) f->base.pMethods = &g_methods;
    return rc;
}

int vDelete(sqlite3_vfs*, const char* name, int syncDir) {
    if (now() == Fault::ReadOnlyFolder) {
        errno = EACCES;
        return SQLITE_IOERR_DELETE;
    }
    return g_real->xDelete(g_real, name, syncDir);
}

void registerOnce() {
    g_real = sqlite3_vfs_find(nullptr);
    // The entries not replaced below, such as the path and time functions, stay the system's.
    g_vfs = *g_real;
    g_vfs.zName = kName;
    // SQLite allocates this many bytes per file; without the added part, the system's file behind
    // File would run past the block.
    g_vfs.szOsFile = int(sizeof(File)) + g_real->szOsFile;
    g_vfs.xOpen = vOpen;
    g_vfs.xDelete = vDelete;
    g_vfs.pNext = nullptr;
    // Version 3 tells SQLite that the shared-memory and fetch methods are present. The entries are
    // positional and must keep the order of SQLite's struct.
    g_methods = {3,
                 fClose,
                 fRead,
                 fWrite,
                 fTruncate,
                 fSync,
                 fFileSize,
                 fLock,
                 fUnlock,
                 fCheckReservedLock,
                 fFileControl,
                 fSectorSize,
                 fDeviceCharacteristics,
                 fShmMap,
                 fShmLock,
                 fShmBarrier,
                 fShmUnmap,
                 fFetch,
                 fUnfetch};
    sqlite3_vfs_register(&g_vfs, 0);
}
}  // namespace

void install() {
    static std::once_flag once;
    std::call_once(once, registerOnce);
}

void set(Fault f) {
    // Stays in force until the next call, across tests in the same process, so a test has to set
    // None again when it is done.
    g_fault = f;
}
}  // namespace fault_vfs
