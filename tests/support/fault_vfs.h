// tests/support/fault_vfs.h
// A SQLite file layer for tests that passes everything to the system's own, except the one fault a
// test switches on: the disk full, writes or reads failing with an I/O error, a file that opens
// only for reading, or a folder where no file can be made or removed. It stands in for what root
// (who runs the tests) cannot be refused by file permissions, and for disks the machine cannot fill.
#pragma once

#include <atomic>

namespace fault_vfs {
enum class Fault {
    None,            // the system's behaviour
    DiskFull,        // every write and truncation: SQLITE_FULL
    WriteError,      // every write, truncation and sync: an I/O error
    ReadError,       // every read of the settings file: an I/O error
    ReadOnlyFile,    // the settings file opens only for reading
    ReadOnlyFolder,  // no file can be created or deleted beside it (Permission denied)
};

inline constexpr const char* kName = "towerhop-fault";  // the layer's name for sqlite3_open_v2

// Registers the layer once (not as the default one); safe to call from every test.
void install();
// The fault every file of the layer shows from now on.
void set(Fault f);
}  // namespace fault_vfs
